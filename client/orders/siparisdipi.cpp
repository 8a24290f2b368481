/*
 * Builds the footer panel that the order windows share: four group boxes side by side (amounts,
 * order information and two read-only notes) and a column with two buttons. DegerKutusu creates
 * each value label and stores it through the pointer in its row, so the panel's label members are
 * set while the constructor runs and are never null afterwards. ToplamlariYaz passes the five
 * amount labels to SepetToplamlariniGoster. DipYaz fills the information labels and both notes,
 * and DipBosalt does the same with a default footer record. The constructor finishes by writing
 * zero totals, so the amount labels show zeros until real totals arrive.
 */
#include "client/orders/siparisdipi.h"

#include "client/orders/sepettoplamlari.h"
#include "client/orders/siparissatirlari.h"
#include "client/remote/baglantiu.h"
#include "platform/widgets/pencerekiti.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A value label: plain text (an ampersand shows as itself), selectable.
QLabel* Deger(QWidget* sahip, const QString& ad, Qt::Alignment hiza) {
    QLabel* etiket = kit::Etiket(sahip, ad);
    etiket->setTextFormat(Qt::PlainText);
    // The caller picks the horizontal side, and vertical centring is always added to it.
    etiket->setAlignment(hiza | Qt::AlignVCenter);
    etiket->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return etiket;
}

// One row for DegerKutusu: the caption, the object name of the value label, and the address where
// the new label is stored. `deger` must point at a member that outlives the call, because it is
// written through without a null check.
struct TDegerSatiri {
    QString etiket, ad;
    QLabel** deger;
};

// A titled box of labelled value rows, one under the other; its grid, for further rows.
QGridLayout* DegerKutusu(QWidget* sahip, const QString& baslik, Qt::Alignment hiza,
                         std::initializer_list<TDegerSatiri> satirlar) {
    // The box is parented to `sahip`, and the function returns only the grid, so callers get the
    // box back through the grid's parentWidget().
    auto* kutu = new QGroupBox(baslik, sahip);
    auto* izgara = new QGridLayout(kutu);
    izgara->setContentsMargins(6, 2, 6, 2);
    izgara->setVerticalSpacing(1);
    // Only column 1 stretches, so any spare width goes to that column.
    izgara->setColumnStretch(1, 1);
    // Rows are numbered from 0 in the order the list gives them. TutarKutusu relies on this when
    // it puts its fifth row at index 4 after four rows.
    int satir = 0;
    for (const TDegerSatiri& s : satirlar) {
        *s.deger = Deger(kutu, s.ad, hiza);
        kit::EtiketliAlan(izgara, satir++, s.etiket, *s.deger);
    }
    return izgara;
}

} // namespace

TSiparisDipPaneli::TSiparisDipPaneli(QWidget* sahip)
    : QWidget(sahip) {
    setObjectName(u"siparisdipi"_s);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(4, 2, 4, 4);
    duzen->setSpacing(6);
    // The four boxes share the width in the ratio 2:3:3:3. The button column is added later
    // without a stretch factor.
    duzen->addWidget(TutarKutusu(), 2);
    duzen->addWidget(BilgiKutusu(), 3);
    // NotKutusu stores each note editor in _sizin or _bizim through its out-parameter.
    duzen->addWidget(NotKutusu(u"Mesajınız:"_s, u"_sizin"_s, &_sizin), 3);
    duzen->addWidget(NotKutusu(u"Siparişi Alanın Notu:"_s, u"_bizim"_s, &_bizim), 3);
    auto* dugmeler = new QVBoxLayout;
    Button1 = kit::Dugme(this, u"Button1"_s, u"Kapat"_s, dugmeler);
    Button2 = kit::Dugme(this, u"Button2"_s, u"Excel Kaydet"_s, dugmeler);
    // With autoDefault off, these buttons do not become the default button of an enclosing dialog
    // when they take focus.
    for (QPushButton* d : {Button1, Button2}) {
        d->setAutoDefault(false);
        d->setMinimumSize(120, 40);
    }
    dugmeler->addStretch(1);
    duzen->addLayout(dugmeler);
    // Every label exists by this point. Writing a zero-filled TSepetToplamlari makes the block
    // show formatted zeros instead of empty labels.
    ToplamlariYaz({});
}

TSiparisDipPaneli::~TSiparisDipPaneli() = default;

QWidget* TSiparisDipPaneli::TutarKutusu() {
    QGridLayout* izgara = DegerKutusu(this, u"Tutar"_s, Qt::AlignRight,
                                      {{u"Toplam:"_s, u"aratoplaml"_s, &aratoplaml},
                                       {u"İndirim Toplam:"_s, u"indiriml"_s, &indiriml},
                                       {u"Ara Toplam:"_s, u"nettutarl"_s, &nettutarl},
                                       {u"Vergi:"_s, u"vergil"_s, &vergil}});
    // The grid DegerKutusu returns belongs to the group box, so parentWidget() gives back the box
    // itself.
    QWidget* kutu = izgara->parentWidget();
    // The grand total, in bold with its caption.
    geneltoplaml = Deger(kutu, u"geneltoplaml"_s, Qt::AlignRight);
    QFont kalin = geneltoplaml->font();
    kalin.setBold(true);
    // The grand total goes in row 4, below rows 0 to 3. The widget EtiketliAlan returns gets the
    // bold font.
    kit::EtiketliAlan(izgara, 4, u"Genel Toplam:"_s, geneltoplaml)->setFont(kalin);
    // The value label needs its own setFont call to be bold as well.
    geneltoplaml->setFont(kalin);
    return kutu;
}

QWidget* TSiparisDipPaneli::BilgiKutusu() {
    return DegerKutusu(this, u"Sipariş Bilgileri"_s, Qt::AlignLeft,
                       {{u"Sipariş Durumu:"_s, u"_sipdurun"_s, &_sipdurun},
                        {u"Teslim Cinsi:"_s, u"_teslimcinsi"_s, &_teslimcinsi},
                        {u"Kargo Cinsi:"_s, u"_kargocinsi"_s, &_kargocinsi},
                        {u"Kargo:"_s, u"_kargo"_s, &_kargo},
                        {u"Veren:"_s, u"_veren"_s, &_veren}})
        ->parentWidget();
}

QWidget* TSiparisDipPaneli::NotKutusu(const QString& baslik, const QString& ad, QPlainTextEdit** not_) {
    auto* kutu = new QGroupBox(baslik, this);
    auto* duzen = new QVBoxLayout(kutu);
    duzen->setContentsMargins(4, 2, 4, 2);
    *not_ = kit::Adli(new QPlainTextEdit(kutu), ad);
    (*not_)->setReadOnly(true);
    duzen->addWidget(*not_);
    return kutu;
}

void TSiparisDipPaneli::ToplamlariYaz(const TSepetToplamlari& toplamlar) {
    // The braces fill TSepetToplamEtiketleri in field order (aratoplaml, indiriml, nettutarl,
    // vergil, geneltoplaml). Swapping two names here would put amounts in the wrong labels.
    SepetToplamlariniGoster(toplamlar, {aratoplaml, indiriml, nettutarl, vergil, geneltoplaml},
                            siparis::GenelToplamBicimi);
}

void TSiparisDipPaneli::DipYaz(const TSiparisDipAyrinti& dip, bool saticiNotuyla) {
    _sipdurun->setText(dip.Durumu());
    _teslimcinsi->setText(dip.TeslimCinsi());
    _kargocinsi->setText(dip.KargoCinsi());
    _kargo->setText(dip.Kargo());
    _veren->setText(dip.Veren());
    _sizin->setPlainText(dip.SizinMesaj());
    QString bizim = dip.BizimMesaj();
    // A seller's note counts only if it still has text after trimming. The newline is added only
    // when a distributor's note comes before it. Example: with an empty distributor's note and a
    // seller's note "x", the text becomes the separator line, then "Satıcı Notu:", then "x".
    if (saticiNotuyla && !dip.SaticiNotu().trimmed().isEmpty()) {
        if (!bizim.isEmpty())
            bizim += u'\n';
        // The seller's note is appended as it is, untrimmed.
        bizim += u"----------------------\nSatıcı Notu:\n"_s + dip.SaticiNotu();
    }
    _bizim->setPlainText(bizim);
}

void TSiparisDipPaneli::DipBosalt() {
    // Writes a default-constructed footer record, always without the seller's note.
    DipYaz(TSiparisDipAyrinti(), false);
}
