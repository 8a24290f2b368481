/*
 * Resolves the customer a call works for and validates single arguments before use; every failure
 * is a TIstekHatasi that names the parameter as the method's signature spells it.
 */
#include "server/methods/kullanici.h"

#include "server/store/veritabani.h"

#include <cmath>

namespace {

QString ParametreAdi(const TCagriBaglami& c, int k) {
    return c.Imza().params.at(k).name;
}

} // namespace

const TSonucBilgisi& OturumKaydi(const TCagriBaglami& c, int k) {
    const TSonucBilgisi* kayit = c.Kayit<TSonucBilgisi>(k);
    if (!kayit)
        throw TIstekHatasi(QStringLiteral("Parameter %1 needs a session record").arg(ParametreAdi(c, k)));
    return *kayit;
}

int OturumCarisi(const TCagriBaglami& c, int k) {
    const int cariNo = c.Arayan().Personel() ? OturumKaydi(c, k).CARINO() : c.Arayan().cariNo;
    // A customer the caller may not see yields 0 instead of an error.
    return c.CariyiGorur(cariNo) ? cariNo : 0;
}

QString SinirliYazi(const TCagriBaglami& c, int k, int enFazla) {
    QString yazi = c.Yazi(k);
    if (yazi.size() > enFazla)
        throw TIstekHatasi(
            QStringLiteral("Parameter %1 is longer than %2 characters").arg(ParametreAdi(c, k)).arg(enFazla));
    return yazi;
}

double SonluSayi(const TCagriBaglami& c, int k, double enAz, double enCok) {
    const double deger = c.Ondalik(k);
    // isfinite comes first because NaN fails both range comparisons and would otherwise pass this
    // test.
    if (!std::isfinite(deger) || deger < enAz || deger > enCok)
        throw TIstekHatasi(QStringLiteral("Parameter %1 must lie between %2 and %3")
                               .arg(ParametreAdi(c, k))
                               .arg(enAz, 0, 'f', 0)
                               .arg(enCok, 0, 'f', 0));
    return deger;
}
