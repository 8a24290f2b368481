/*
 * Implements the balance-change dialog. Read-only labels show the line's item and figures; the
 * "Elimizde" row is shown only when `eldekiGorunur` is true. A number box `adet` takes the new
 * balance in the range 1 to 1000. "Değiştir" commits the typed text and accepts, "Vazgeç" rejects,
 * and Enter inside the box goes through eventFilter. The caller reads the result from YeniBakiye
 * after the dialog is accepted.
 */
#include "client/orders/bakiyedegistir.h"

#include "platform/widgets/pencerekiti.h"
#include "platform/widgets/sayikutusu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The range of the new balance, also used by eventFilter to clamp a typed value.
constexpr int kEnAz = 1;
constexpr int kEnCok = 1000;

// A figure in its plain shortest form ("5", "2,5"), not grouped.
QString Kisa(double deger) {
    // Uses the default locale's decimal sign. Fifteen significant digits keep a value such as 0.1
    // from showing a long binary tail.
    QLocale yerel;
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    return yerel.toString(deger, 'g', 15);
}

} // namespace

Tbakiyedegistir::Tbakiyedegistir(QWidget* sahip, const TBakiyeSatirBilgisi& satir, bool eldekiGorunur)
    : QDialog(sahip, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"bakiyedegistir"_s);
    setWindowTitle(u"Bakiye Değiştir"_s);
    auto* izgara = new QGridLayout;
    int sira = 0;
    const auto satirEkle = [&](const QString& baslik, const QString& ad, const QString& deger) {
        QLabel* etiket = kit::Etiket(this, ad, deger);
        // Plain text, so item names are never read as rich-text markup.
        etiket->setTextFormat(Qt::PlainText);
        QLabel* yazi = kit::EtiketliAlan(izgara, sira++, baslik, etiket);
        return std::pair{yazi, etiket};
    };
    satirEkle(u"Barkod:"_s, u"barkod"_s, satir.barkod);
    satirEkle(u"Açıklama:"_s, u"adi"_s, satir.adi);
    satirEkle(u"Finish Kod:"_s, u"finishkod"_s, satir.finishkod);
    satirEkle(u"Marka:"_s, u"marka"_s, satir.marka);
    satirEkle(u"Model:"_s, u"model"_s, satir.model);
    satirEkle(u"Alınan sipariş:"_s, u"alinansiparis"_s, Kisa(satir.alinanSiparis));
    satirEkle(u"Teslim Edilen:"_s, u"teslimedilen"_s, Kisa(satir.teslimEdilen));
    // The label and its value are hidden together when the quantity on hand is not to be shown.
    const auto [elimizdeYazisi, elimizdeDegeri] = satirEkle(u"Elimizde:"_s, u"elimizde"_s, Kisa(satir.eldeki));
    elimizde = elimizdeDegeri;
    elimizdeYazisi->setVisible(eldekiGorunur);
    elimizde->setVisible(eldekiGorunur);
    satirEkle(u"Eski bakiye:"_s, u"eskibakiye"_s, Kisa(satir.eskiBakiye));

    adet = kit::Adli(new widgets::TSayiKutusu(this), u"adet"_s);
    adet->setRange(kEnAz, kEnCok);
    adet->setValue(kEnAz);
    kit::EtiketliAlan(izgara, sira++, u"Yeni bakiye:"_s, adet);
    // The filter sits on the line edit inside the number box, so Enter is caught before the box or
    // the dialog handles it.
    if (auto* yazi = adet->findChild<QLineEdit*>())
        yazi->installEventFilter(this);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    Button1 = kit::Dugme(this, u"Button1"_s, u"Değiştir"_s, dugmeler);
    Button2 = kit::Dugme(this, u"Button2"_s, u"Vazgeç"_s, dugmeler);
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Commits text that was typed but not yet taken into the box's value, so YeniBakiye sees
        // it.
        adet->interpretText();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* duzen = new QVBoxLayout(this);
    duzen->setSizeConstraint(QLayout::SetFixedSize);
    duzen->addLayout(izgara);
    duzen->addLayout(dugmeler);
}

Tbakiyedegistir::~Tbakiyedegistir() = default;

int Tbakiyedegistir::YeniBakiye() const {
    return adet->TamDeger();
}

void Tbakiyedegistir::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // Focus and full selection let the user type the new balance straight away.
    adet->setFocus(Qt::ActiveWindowFocusReason);
    adet->selectAll();
}

// Enter in "Yeni bakiye" accepts a quantity above 0 (one above 1000 becomes 1000); with 0, an
// empty box or no number it does nothing.
bool Tbakiyedegistir::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::KeyPress) {
        const auto* tus = static_cast<QKeyEvent*>(olay);
        if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
            bool sayi = false;
            // The box's text without its prefix or suffix is parsed in the box's locale; `sayi`
            // stays false for an empty box or a non-number.
            const double deger = adet->locale().toDouble(adet->cleanText().trimmed(), &sayi);
            if (sayi && deger > 0) {
                // Examples: 1500 becomes 1000, and 0.4 becomes 1.
                adet->setValue(qBound<double>(kEnAz, deger, kEnCok));
                accept();
            }
            // The key is consumed whether or not the dialog was accepted, so Enter never reaches
            // the box or the dialog's default handling.
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}
