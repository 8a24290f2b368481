/*
 * Tells tab pages of a QTabWidget when they come into view or leave it. SekmeleriIzle remembers
 * the current TSekmeSayfasi and, on each tab change, hides the old page and shows the new one.
 */
#include "platform/widgets/sekmesayfasi.h"

#include "platform/widgets/mesgulgostergesi.h"

#include <QTabWidget>
#include <memory>

namespace widgets {

TSekmeSayfasi::TSekmeSayfasi(QWidget* sahip)
    : QWidget(sahip) {}

TSekmeSayfasi::~TSekmeSayfasi() = default;

void TSekmeSayfasi::SetGosteriliyor(bool gosteriliyor) {
    if (m_gosteriliyor == gosteriliyor)
        return;
    m_gosteriliyor = gosteriliyor;
    if (gosteriliyor)
        emit Gosterildi();
    else
        emit Gizlendi();
}

void SekmeleriIzle(QTabWidget* sekmeler) {
    // A QPointer clears itself if the page is deleted, and pages of other types give null, so they
    // get no calls.
    auto onceki = std::make_shared<QPointer<TSekmeSayfasi>>(qobject_cast<TSekmeSayfasi*>(sekmeler->currentWidget()));
    if (*onceki)
        (*onceki)->SetGosteriliyor(true);
    QObject::connect(sekmeler, &QTabWidget::currentChanged, sekmeler, [sekmeler, onceki](int) {
        QPointer<TSekmeSayfasi> yeni = qobject_cast<TSekmeSayfasi*>(sekmeler->currentWidget());
        if (*onceki && *onceki != yeni)
            (*onceki)->SetGosteriliyor(false);
        *onceki = yeni;
        if (yeni)
            yeni->SetGosteriliyor(true);
    });
}

} // namespace widgets
