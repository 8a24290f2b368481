/*
 * Builds the server's method table once and guards the integer arguments that point at
 * customer-owned records. ArgumanYetkileri merges a method record's explicitly named roles with
 * any integer input named like a customer number. AdlananlariDenetle then runs before the method:
 * it requires each session-record input, and maps every listed number to its owning customer,
 * checking that the caller may see it.
 */
#include "server/methods/metotlar.h"

#include "client/remote/baglantiu.h"
#include "server/store/veritabani.h"

#include <algorithm>

const TMetotTablosu& SunucuMetotlari() {
    // The lambda runs once, on the first call; a function-local static is initialised
    // thread-safely, so concurrent first calls still build one table.
    static const TMetotTablosu tablo = [] {
        TMetotTablosu t;
        OturumMetotlari(t);
        KatalogMetotlari(t);
        SepetMetotlari(t);
        CariMetotlari(t);
        HesapMetotlari(t);
        PostaMetotlari(t);
        RaporMetotlari(t);
        IcerikMetotlari(t);
        SiparisMetotlari(t);
        return t;
    }();
    return tablo;
}

namespace {

bool CariNumarasiAdi(QString ad) {
    // Leading underscores are stripped, so "__CariNo" matches; "cario" is accepted alongside
    // "carino".
    while (ad.startsWith(QLatin1Char('_')))
        ad.remove(0, 1);
    return ad.compare(QLatin1String("carino"), Qt::CaseInsensitive) == 0 ||
           ad.compare(QLatin1String("cario"), Qt::CaseInsensitive) == 0;
}

const QString kYetkisizCari = QStringLiteral("Bu cariye ait bilgilere erişim yetkiniz yok");

// The customer behind a record number, 0 when there is no such record.
int Sahibi(const QSqlDatabase& db, TArgumanRolu rol, int no) {
    // Non-positive numbers own nothing, and AdlananlariDenetle treats an owner of 0 as visible.
    if (no <= 0)
        return 0;
    switch (rol) {
    case TArgumanRolu::Cari:
        return no;
    case TArgumanRolu::SepetSatiri:
        return TekDeger(db, QStringLiteral("SELECT CARINO FROM SEPET WHERE SIRANO = ?"), {no}).toInt();
    case TArgumanRolu::Siparis:
        return TekDeger(db, QStringLiteral("SELECT CARINO FROM SIPARISLER WHERE IDNO = ?"), {no}).toInt();
    case TArgumanRolu::SiparisSatiri:
        return TekDeger(db,
                        QStringLiteral("SELECT S.CARINO FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                                       "WHERE L.SIRANO = ?"),
                        {no})
            .toInt();
    case TArgumanRolu::Hareket:
        return TekDeger(db, QStringLiteral("SELECT CARINO FROM CARI_HAREKETLER WHERE IDNO = ?"), {no}).toInt();
    case TArgumanRolu::SanalPos:
        return TekDeger(db,
                        QStringLiteral("SELECT H.CARINO FROM SANALPOS_ODEMELERI P JOIN CARI_HAREKETLER H ON H.IDNO = "
                                       "P.IDNO WHERE P.SIRANO = ?"),
                        {no})
            .toInt();
    // KullaniciNo names no customer; AdlananlariDenetle skips that role before calling here.
    case TArgumanRolu::KullaniciNo:
        break;
    }
    return 0;
}

} // namespace

std::vector<TArgumanYetkisi> ArgumanYetkileri(const datasnap::TDSMethodSignature& imza, const TMetotKaydi& kayit) {
    std::vector<TArgumanYetkisi> yetkiler = kayit.adlananlar;
    for (int k = 0; k < imza.params.size(); ++k) {
        const datasnap::TDSParamSig& p = imza.params[k];
        if (p.out)
            continue;
        // A role named explicitly for position k wins; only unlisted integer inputs are matched by
        // their name.
        const bool listede =
            std::any_of(yetkiler.cbegin(), yetkiler.cend(), [k](const TArgumanYetkisi& y) { return y.konum == k; });
        if (!listede && p.type == datasnap::TDSType::Integer && CariNumarasiAdi(p.name))
            yetkiler.push_back({k, TArgumanRolu::Cari});
    }
    // Sorted by position, so the checks run in argument order.
    std::sort(yetkiler.begin(), yetkiler.end(),
              [](const TArgumanYetkisi& a, const TArgumanYetkisi& b) { return a.konum < b.konum; });
    return yetkiler;
}

void AdlananlariDenetle(const TCagriBaglami& c, const std::vector<TArgumanYetkisi>& yetkiler) {
    const QSqlDatabase db = c.Db();
    // A zero owner passes, so a record number that matches nothing is left to the method itself.
    const auto gorur = [&c](int cariNo) { return cariNo <= 0 || c.CariyiGorur(cariNo); };
    // Session records: one must be there, and the customer it names is checked like a customer
    // number.
    for (int k = 0; k < c.Imza().params.size(); ++k) {
        const datasnap::TDSParamSig& p = c.Imza().params[k];
        if (p.type != datasnap::TDSType::Record || p.out || p.recordClass != TSonucBilgisi::Sinif().qualifiedName)
            continue;
        const TSonucBilgisi* kayit = c.Kayit<TSonucBilgisi>(k);
        if (!kayit)
            throw TIstekHatasi(QStringLiteral("Parameter %1 needs a session record").arg(p.name));
        if (!gorur(kayit->CARINO()))
            throw TYetkiHatasi(kYetkisizCari);
    }
    for (const TArgumanYetkisi& y : yetkiler) {
        if (y.rol == TArgumanRolu::KullaniciNo)
            continue;
        // Each number costs one query for its owner, for example an order line's SIRANO joined to
        // SIPARISLER to read CARINO.
        if (!gorur(Sahibi(db, y.rol, c.Tam(y.konum))))
            throw TYetkiHatasi(kYetkisizCari);
    }
}
