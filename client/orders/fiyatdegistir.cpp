#include "client/orders/fiyatdegistir.h"

#include "client/orders/siparissatirlari.h"
#include "platform/datasnap/numberformat.h"
#include "platform/widgets/parakutusu.h"
#include "platform/widgets/pencerekiti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What a money field holds now: the text being typed when it reads as a number (by the regional
// settings, or with a point), else the field's amount; 0 when neither is a number.
double Okunan(const widgets::TParaKutusu& kutu) {
    const QString yazi = kutu.text().trimmed();
    bool sayi = false;
    double deger = kutu.locale().toDouble(yazi, &sayi);
    if (!sayi)
        deger = QLocale::c().toDouble(yazi, &sayi);
    if (sayi && std::isfinite(deger))
        return deger;
    return std::isfinite(kutu.Deger()) ? kutu.Deger() : 0;
}

} // namespace

double IndirimliFiyat(double fiyat, double oran) {
    return oran > 0 ? fiyat - oran * fiyat / 100 : fiyat;
}

Tfiyatdegistir::Tfiyatdegistir(QWidget* sahip, double fiyat, double oran)
    : QDialog(sahip, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"fiyatdegistir"_s);
    setWindowTitle(u"Fiyat Değiştir"_s);
    LBLNET = kit::Etiket(this, u"LBLNET"_s);
    LABELKDV = kit::Etiket(this, u"LABELKDV"_s);
    for (QLabel* etiket : {LBLNET, LABELKDV})
        etiket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _fiyat = kit::Adli(new widgets::TParaKutusu(this), u"_fiyat"_s);
    _iskonto = kit::Adli(new widgets::TParaKutusu(this), u"_iskonto"_s);
    for (widgets::TParaKutusu* kutu : {_fiyat, _iskonto}) {
        kutu->SetBicim(ParaBicimi);
        kutu->setMinimumWidth(160);
        connect(kutu, &QLineEdit::textEdited, this, &Tfiyatdegistir::NetFiyatHesapla);
        connect(kutu, &widgets::TParaKutusu::DegerDegisti, this, &Tfiyatdegistir::NetFiyatHesapla);
    }
    _fiyat->SetDeger(fiyat);
    _iskonto->SetDeger(std::clamp(oran, 0.0, EnFazlaOran));
    // The rate is a share: a typed one beyond 0 to 100 is brought back into that range.
    connect(_iskonto, &widgets::TParaKutusu::DegerDegisti, this, [this](double deger) {
        if (deger < 0 || deger > EnFazlaOran)
            _iskonto->SetDeger(std::clamp(deger, 0.0, EnFazlaOran));
    });

    auto* izgara = new QGridLayout;
    kit::EtiketliAlan(izgara, 0, u"Fiyat:"_s, _fiyat);
    kit::EtiketliAlan(izgara, 1, u"İndirim Oranı %:"_s, _iskonto);
    kit::EtiketliAlan(izgara, 2, u"Net Fiyat:"_s, LBLNET);
    kit::EtiketliAlan(izgara, 3, u"KDV Dahil Fiyat:"_s, LABELKDV);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    Button1 = kit::Dugme(this, u"Button1"_s, u"Değiştir"_s, dugmeler);
    Button2 = kit::Dugme(this, u"Button2"_s, u"Vazgeç"_s, dugmeler);
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* duzen = new QVBoxLayout(this);
    duzen->setSizeConstraint(QLayout::SetFixedSize);
    duzen->addLayout(izgara);
    duzen->addLayout(dugmeler);
    NetFiyatHesapla();
}

Tfiyatdegistir::~Tfiyatdegistir() = default;

double Tfiyatdegistir::Fiyat() const {
    return Okunan(*_fiyat);
}

double Tfiyatdegistir::Oran() const {
    return std::clamp(Okunan(*_iskonto), 0.0, EnFazlaOran);
}

// The net price and the price with a flat 20 % VAT, at least two digits before the decimal sign.
void Tfiyatdegistir::NetFiyatHesapla() {
    const double net = IndirimliFiyat(Fiyat(), Oran());
    LBLNET->setText(datasnap::FormatFloat(siparis::GenelToplamBicimi, net, locale()));
    LABELKDV->setText(datasnap::FormatFloat(siparis::GenelToplamBicimi, net * 1.2, locale()));
}
