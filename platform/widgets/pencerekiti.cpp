/*
 * Small factories for hand-built windows: each control is created with its parent and, through
 * Adli, its object name, and can be placed in a layout.
 */
#include "platform/widgets/pencerekiti.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace kit {

QFont YaziTipi(const QString& aile, int piksel, bool kalin) {
    QFont yazi(aile);
    yazi.setPixelSize(piksel);
    yazi.setBold(kalin);
    return yazi;
}

QPushButton* Dugme(QWidget* sahip, const QString& ad, const QString& baslik, QLayout* duzen) {
    auto* dugme = Adli(new QPushButton(baslik, sahip), ad);
    if (duzen)
        duzen->addWidget(dugme);
    return dugme;
}

QLabel* Etiket(QWidget* sahip, const QString& ad, const QString& yazi) {
    return Adli(new QLabel(yazi, sahip), ad);
}

QLabel* EtiketliAlan(QGridLayout* duzen, int satir, const QString& baslik, QWidget* alan) {
    // The caption shares the field's parent and is its buddy, so the caption's mnemonic moves
    // focus to the field.
    auto* etiket = new QLabel(baslik, alan->parentWidget());
    etiket->setBuddy(alan);
    duzen->addWidget(etiket, satir, 0);
    duzen->addWidget(alan, satir, 1);
    return etiket;
}

QLabel* Resim(QWidget* sahip, const QString& yol, QSize boyut) {
    auto* etiket = new QLabel(sahip);
    etiket->setFixedSize(boyut);
    etiket->setAlignment(Qt::AlignCenter);
    // QIcon renders the file at exactly the label's fixed size.
    etiket->setPixmap(QIcon(yol).pixmap(boyut));
    return etiket;
}

} // namespace kit
