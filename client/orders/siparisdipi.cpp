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
    etiket->setAlignment(hiza | Qt::AlignVCenter);
    etiket->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return etiket;
}

} // namespace

TSiparisDipPaneli::TSiparisDipPaneli(QWidget* sahip)
    : QWidget(sahip) {
    setObjectName(u"siparisdipi"_s);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(4, 2, 4, 4);
    duzen->setSpacing(6);
    duzen->addWidget(TutarKutusu(), 2);
    duzen->addWidget(BilgiKutusu(), 3);
    duzen->addWidget(NotKutusu(u"Mesajınız:"_s, u"_sizin"_s, &_sizin), 3);
    duzen->addWidget(NotKutusu(u"Siparişi Alanın Notu:"_s, u"_bizim"_s, &_bizim), 3);
    auto* dugmeler = new QVBoxLayout;
    Button1 = kit::Dugme(this, u"Button1"_s, u"Kapat"_s, dugmeler);
    Button2 = kit::Dugme(this, u"Button2"_s, u"Excel Kaydet"_s, dugmeler);
    for (QPushButton* d : {Button1, Button2}) {
        d->setAutoDefault(false);
        d->setMinimumSize(120, 40);
    }
    dugmeler->addStretch(1);
    duzen->addLayout(dugmeler);
    ToplamlariYaz({});
}

TSiparisDipPaneli::~TSiparisDipPaneli() = default;

QWidget* TSiparisDipPaneli::TutarKutusu() {
    auto* kutu = new QGroupBox(u"Tutar"_s, this);
    auto* izgara = new QGridLayout(kutu);
    izgara->setContentsMargins(6, 2, 6, 2);
    izgara->setVerticalSpacing(1);
    aratoplaml = Deger(kutu, u"aratoplaml"_s, Qt::AlignRight);
    indiriml = Deger(kutu, u"indiriml"_s, Qt::AlignRight);
    nettutarl = Deger(kutu, u"nettutarl"_s, Qt::AlignRight);
    vergil = Deger(kutu, u"vergil"_s, Qt::AlignRight);
    geneltoplaml = Deger(kutu, u"geneltoplaml"_s, Qt::AlignRight);
    kit::EtiketliAlan(izgara, 0, u"Toplam:"_s, aratoplaml);
    kit::EtiketliAlan(izgara, 1, u"İndirim Toplam:"_s, indiriml);
    kit::EtiketliAlan(izgara, 2, u"Ara Toplam:"_s, nettutarl);
    kit::EtiketliAlan(izgara, 3, u"Vergi:"_s, vergil);
    QFont kalin = geneltoplaml->font();
    kalin.setBold(true);
    kit::EtiketliAlan(izgara, 4, u"Genel Toplam:"_s, geneltoplaml)->setFont(kalin);
    geneltoplaml->setFont(kalin);
    izgara->setColumnStretch(1, 1);
    return kutu;
}

QWidget* TSiparisDipPaneli::BilgiKutusu() {
    auto* kutu = new QGroupBox(u"Sipariş Bilgileri"_s, this);
    auto* izgara = new QGridLayout(kutu);
    izgara->setContentsMargins(6, 2, 6, 2);
    izgara->setVerticalSpacing(1);
    _sipdurun = Deger(kutu, u"_sipdurun"_s, Qt::AlignLeft);
    _teslimcinsi = Deger(kutu, u"_teslimcinsi"_s, Qt::AlignLeft);
    _kargocinsi = Deger(kutu, u"_kargocinsi"_s, Qt::AlignLeft);
    _kargo = Deger(kutu, u"_kargo"_s, Qt::AlignLeft);
    _veren = Deger(kutu, u"_veren"_s, Qt::AlignLeft);
    kit::EtiketliAlan(izgara, 0, u"Sipariş Durumu:"_s, _sipdurun);
    kit::EtiketliAlan(izgara, 1, u"Teslim Cinsi:"_s, _teslimcinsi);
    kit::EtiketliAlan(izgara, 2, u"Kargo Cinsi:"_s, _kargocinsi);
    kit::EtiketliAlan(izgara, 3, u"Kargo:"_s, _kargo);
    kit::EtiketliAlan(izgara, 4, u"Veren:"_s, _veren);
    izgara->setColumnStretch(1, 1);
    return kutu;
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
    if (saticiNotuyla && !dip.SaticiNotu().trimmed().isEmpty()) {
        if (!bizim.isEmpty())
            bizim += u'\n';
        bizim += u"----------------------\nSatıcı Notu:\n"_s + dip.SaticiNotu();
    }
    _bizim->setPlainText(bizim);
}

void TSiparisDipPaneli::DipBosalt() {
    DipYaz(TSiparisDipAyrinti(), false);
}
