// The sales staff's reports over a date range, computed from the orders in the database: the
// orders received, by the sales representative of each order, and the items sold. A report
// covers whole days, from the first day of the range to the end of its last day; the two dates
// may come in either order. Staff see the orders of the customers they may see (the one rule of
// arayan.h); dealers get no reports (403). The session record's own claims are not read.
#include "server/methods/kullanici.h"
#include "server/methods/metotlar.h"
#include "server/store/lehce.h"
#include "server/store/veritabani.h"

#include <QSqlQuery>
#include <cmath>

using datasnap::TDSTable;
using datasnap::TFieldDef;
using datasnap::TFieldType;

namespace {

// OLE dates from 1 January 1900 to 31 December 9999.
constexpr double kEnErkenTarih = 2;
constexpr double kEnGecTarih = 2958465;

TFieldDef Sutun(const char* ad, TFieldType tur, int boy = 0) {
    return TFieldDef{QString::fromLatin1(ad), tur, boy};
}

// What a report is asked for: the condition on the customers (alias C) the caller may see, with
// its values, and the range [bas, son) of whole days.
struct TRaporKapsami {
    QString kosul;
    QVariantList degerler;
    double bas = 0;
    double son = 0;
};

TRaporKapsami Kapsam(const TCagriBaglami& c) {
    const TOturumKullanicisi& u = c.Arayan();
    if (!u.Personel())
        throw TYetkiHatasi(QStringLiteral("Raporlar yalnızca satış personeline açıktır"));
    const double t1 = SonluSayi(c, 1, kEnErkenTarih, kEnGecTarih);
    const double t2 = SonluSayi(c, 2, kEnErkenTarih, kEnGecTarih);
    TRaporKapsami k;
    k.kosul = u.CariKosulu(k.degerler);
    k.bas = std::floor(std::min(t1, t2));
    k.son = std::floor(std::max(t1, t2)) + 1;
    k.degerler << k.bas << k.son;
    return k;
}

QList<TFieldDef> SiparisSutunlari() {
    using enum TFieldType;
    return {Sutun("SATICIADI", WideString, 50),
            Sutun("IDNO", Double),
            Sutun("CARINO", Int32),
            Sutun("TARIH", Date),
            Sutun("KUR", WideString, 5),
            Sutun("KURTL", Double),
            Sutun("VERENIDNO", Int32),
            Sutun("KARGO", WideString, 50),
            Sutun("TESLIM", WideString, 50),
            Sutun("VEREN", WideString, 50),
            Sutun("CARIKOD", WideString, 25),
            Sutun("CARIADI", WideString, 100),
            Sutun("DURUM", WideString, 100),
            Sutun("KARGOADI", WideString, 50),
            Sutun("VERGI", Double),
            Sutun("NETTUTAR", Double),
            Sutun("TUTAR", Double)};
}

// RaporAlinanSiparisler(bilgi, tarih1, tarih2): the orders received in the range, one row each
// with its totals (the sums of its lines: tax, net and gross amount), by representative and date.
void RaporAlinanSiparisler(TCagriBaglami& c) {
    const TRaporKapsami k = Kapsam(c);
    const QSqlDatabase db = c.Db();
    QSqlQuery q = Calistir(
        db,
        QStringLiteral(
            "SELECT COALESCE(S.SATICIADI, ''), SI.IDNO, SI.CARINO, SI.TARIH, SI.KUR, SI.KURTL, SI.VERENIDNO, "
            "COALESCE(KT.ADI, ''), COALESCE(TS.ADI, ''), SI.VEREN, C.CARIKOD, C.CARIADI, COALESCE(D.DURUMADI, ''), "
            "COALESCE(KF.ADI, ''), %1, %2, %3 ")
                .arg(Yuvarla(db, QStringLiteral("COALESCE(T.VERGI, 0)"), 2),
                     Yuvarla(db, QStringLiteral("COALESCE(T.NETTUTAR, 0)"), 2),
                     Yuvarla(db, QStringLiteral("COALESCE(T.TUTAR, 0)"), 2)) +
            QStringLiteral("FROM SIPARISLER SI JOIN CARILER C ON C.CARINO = SI.CARINO "
                           "LEFT JOIN SATICILAR S ON S.SATICINO = SI.SATICINO "
                           "LEFT JOIN KARGO_TURLERI KT ON KT.KARGOTURID = SI.KARGOTURID "
                           "LEFT JOIN TESLIM_SEKILLERI TS ON TS.TESLIMID = SI.TESLIMID "
                           "LEFT JOIN KARGO_FIRMALARI KF ON KF.SIRANO = SI.KARGOID "
                           "LEFT JOIN SIPARIS_DURUMLARI D ON D.DURUMNO = SI.DURUM "
                           "LEFT JOIN (SELECT IDNO, SUM(VERGITUTARI) AS VERGI, SUM(NETTUTAR) AS NETTUTAR, "
                           "SUM(KDVLITUTAR) AS TUTAR "
                           "FROM SIPARIS_SATIRLARI GROUP BY IDNO) T ON T.IDNO = SI.IDNO WHERE ") +
            k.kosul + QStringLiteral(" AND SI.TARIH >= ? AND SI.TARIH < ? ORDER BY 1, SI.TARIH, SI.IDNO"),
        k.degerler);
    c.SonucTablo(SorguTablosu(q, SiparisSutunlari()));
}

QList<TFieldDef> StokSutunlari() {
    using enum TFieldType;
    return {Sutun("BARKOD", WideString, 50),    Sutun("KOD", WideString, 50), Sutun("ADI", WideString, 100),
            Sutun("DEPARTMAN", WideString, 50), Sutun("MIKTAR", Double),      Sutun("NETTUTAR", Double),
            Sutun("TLVERGI", Double),           Sutun("TUTAR", Double)};
}

// RaporEnCokSatilanStoklar(bilgi, tarih1, tarih2): the items ordered in the range, one row each
// with the quantity and the amounts of its order lines, the most sold first.
void RaporEnCokSatilanStoklar(TCagriBaglami& c) {
    const TRaporKapsami k = Kapsam(c);
    const QSqlDatabase db = c.Db();
    QSqlQuery q = Calistir(
        db,
        QStringLiteral("SELECT ST.BARKOD, ST.KOD, ST.ADI, ST.DEPARTMAN, SUM(SS.MIKTAR) AS MIKTAR, %1, %2, "
                       "%3 AS TUTAR ")
                .arg(Yuvarla(db, QStringLiteral("SUM(SS.NETTUTAR)"), 2),
                     Yuvarla(db, QStringLiteral("SUM(SS.VERGITUTARI)"), 2),
                     Yuvarla(db, QStringLiteral("SUM(SS.KDVLITUTAR)"), 2)) +
            QStringLiteral("FROM SIPARIS_SATIRLARI SS JOIN SIPARISLER SI ON SI.IDNO = SS.IDNO "
                           "JOIN CARILER C ON C.CARINO = SI.CARINO JOIN STOKLAR ST ON ST.STOK_STOKNO = SS.STOK_STOKNO "
                           "WHERE ") +
            k.kosul +
            QStringLiteral(" AND SI.TARIH >= ? AND SI.TARIH < ? GROUP BY ST.STOK_STOKNO "
                           "ORDER BY MIKTAR DESC, TUTAR DESC, ST.KOD"),
        k.degerler);
    c.SonucTablo(SorguTablosu(q, StokSutunlari()));
}

} // namespace

void RaporMetotlari(TMetotTablosu& tablo) {
    tablo.insert(QStringLiteral("RaporAlinanSiparisler"), {RaporAlinanSiparisler});
    tablo.insert(QStringLiteral("RaporEnCokSatilanStoklar"), {RaporEnCokSatilanStoklar});
}
