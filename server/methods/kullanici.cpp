#include "server/methods/kullanici.h"

#include "server/store/veritabani.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace {

QString ParametreAdi(const TCagriBaglami& c, int k) {
    return c.Imza().params.at(k).name;
}

// The name a user knows a parameter by, for the messages a user can meet.
const QLocale& Turkce() {
    static const QLocale yerel(QLocale::Turkish, QLocale::Turkey);
    return yerel;
}

QString AlanAdi(const TCagriBaglami& c, int k) {
    static const QHash<QString, QString> adlar{
        {QStringLiteral("miktar"), QStringLiteral("Miktar")},
        {QStringLiteral("fiyat"), QStringLiteral("Birim fiyat")},
        {QStringLiteral("kdv"), QStringLiteral("KDV oranı")},
        {QStringLiteral("ind1"), QStringLiteral("İndirim oranı")},
        {QStringLiteral("ind2"), QStringLiteral("İndirim oranı")},
        {QStringLiteral("ind3"), QStringLiteral("İndirim oranı")},
        {QStringLiteral("ind4"), QStringLiteral("İndirim oranı")},
        {QStringLiteral("barkod"), QStringLiteral("Barkod")},
        {QStringLiteral("stokadi"), QStringLiteral("Ürün adı")},
        {QStringLiteral("aciklama"), QStringLiteral("Açıklama")},
    };
    const QString ad = ParametreAdi(c, k);
    return adlar.value(ad.toLower(), ad);
}

} // namespace

const TSonucBilgisi& OturumKaydi(const TCagriBaglami& c, int k) {
    const TSonucBilgisi* kayit = c.Kayit<TSonucBilgisi>(k);
    if (!kayit)
        throw TIstekHatasi(QStringLiteral("Oturum bilgisi eksik (%1).").arg(ParametreAdi(c, k)));
    return *kayit;
}

int OturumCarisi(const TCagriBaglami& c, int k) {
    const int cariNo = c.Arayan().Personel() ? OturumKaydi(c, k).CARINO() : c.Arayan().cariNo;
    return c.CariyiGorur(cariNo) ? cariNo : 0;
}

QString SinirliYazi(const TCagriBaglami& c, int k, int enFazla) {
    QString yazi = c.Yazi(k);
    if (yazi.size() > enFazla)
        throw TIstekHatasi(QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(AlanAdi(c, k)).arg(enFazla));
    return yazi;
}

double SonluSayi(const TCagriBaglami& c, int k, double enAz, double enCok) {
    const double deger = c.Ondalik(k);
    if (!std::isfinite(deger) || deger < enAz || deger > enCok)
        throw TIstekHatasi(QStringLiteral("%1 %2 ile %3 arasında olmalıdır.")
                               .arg(AlanAdi(c, k), Turkce().toString(enAz, 'f', 0), Turkce().toString(enCok, 'f', 0)));
    return deger;
}
