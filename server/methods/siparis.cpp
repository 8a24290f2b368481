// Order methods: a customer's previous orders, the lines and the footer of one order, the open
// back-order balances with their deletion and their changes of quantity and price, and the order
// movements of an item.
//
// The lines of an order, the balances and the movements are one table of the same columns, read
// by one query that differs only in which lines it keeps and in their order. A balance is the
// undelivered part of a line (MIKTAR - TESLIMEDILEN) while the line is not closed. Every change
// of a balance is one transaction that keeps the item's quantity on customers' orders
// (STOKLAR.ALINANSIPARIS, the sum of the open balances) in step, as the order itself does.
#include "client/remote/baglantiu.h"
#include "platform/datasnap/tablecodec.h"
#include "server/methods/kullanici.h"
#include "server/methods/listesayilari.h"
#include "server/methods/metotlar.h"
#include "server/store/fiyat.h"
#include "server/store/veritabani.h"

#include <QSqlQuery>
#include <cmath>
#include <iterator>
#include <string_view>

using datasnap::TFieldDef;
using datasnap::TFieldType;
using datasnap::TJsonWriter;

namespace {

// ---------------------------------------------------------------------------------------------
// The order-line table

struct TSatirSutunu {
    const char* ad;
    TFieldType tur;
    const char* ifade; // what the query reads for it
};

// A line with an open balance, and that balance (0 for a closed or delivered line).
constexpr char kAcikSatir[] = "L.KAPANDI = 0 AND L.MIKTAR - L.TESLIMEDILEN > 0.0001";
constexpr char kAcikBakiye[] =
    "CASE WHEN L.KAPANDI = 0 AND L.MIKTAR - L.TESLIMEDILEN > 0.0001 THEN L.MIKTAR - L.TESLIMEDILEN ELSE 0 END";

// SIRANO is the number the line had in the basket (an order line keeps it), STOKHAR_NO the order
// line's own number: the changes of a balance name the line by both. ELDEKI is the stock in
// hand, DURUM the item's stock state.
constexpr TSatirSutunu kSatirSutunlari[] = {
    {"VERILISTARIHI", TFieldType::DateTime, "L.TARIH"},
    {"BARKOD", TFieldType::WideString, "L.BARKOD"},
    {"FINISHKOD", TFieldType::WideString, "K.FINISHKOD"},
    {"OEMNO", TFieldType::WideString, "K.OEMNO"},
    {"STOKADI", TFieldType::WideString, "L.STOKADI"},
    {"MIKTAR", TFieldType::Double, "L.MIKTAR"},
    {"BIRIMFIYAT", TFieldType::Double, "L.BIRIMFIYAT"},
    {"TUTAR", TFieldType::Double, "L.TUTAR"},
    {"INDIRIMYAZI", TFieldType::WideString, "''"}, // written from the rates
    {"NETBIRIMFIYAT", TFieldType::Double, "L.NETBIRIMFIYAT"},
    {"KDV", TFieldType::Double, "L.KDV"},
    {"VERGITUTARI", TFieldType::Double, "L.VERGITUTARI"},
    {"NETTUTAR", TFieldType::Double, "L.NETTUTAR"},
    {"VEREN", TFieldType::WideString, "L.VEREN"},
    {"TESLIMEDILEN", TFieldType::Double, "L.TESLIMEDILEN"},
    {"KALAN", TFieldType::Double, kAcikBakiye},
    {"DURUM", TFieldType::Int32, "K.DURUM"},
    {"ILKFIYAT", TFieldType::Double, "L.ILKFIYAT"},
    {"ELDEKI", TFieldType::Double, "K.KALAN"},
    {"ALINANSIPARIS", TFieldType::Double, "K.ALINANSIPARIS"},
    {"VERILENSIPARIS", TFieldType::Double, "K.VERILENSIPARIS"},
    {"SIRANO", TFieldType::Int32, "L.SEPETSIRANO"},
    {"SIPARISNO", TFieldType::Int32, "L.IDNO"},
    {"CARINO", TFieldType::Int32, "S.CARINO"},
    {"TARIH", TFieldType::Date, "CAST(L.TARIH AS INTEGER)"},
    {"AKTAR", TFieldType::Int32, "0"},
    {"STOKNO", TFieldType::Int32, "L.STOK_STOKNO"},
    {"INDIRIMORANI1", TFieldType::Double, "L.INDIRIMORANI1"},
    {"INDIRIMORANI2", TFieldType::Double, "L.INDIRIMORANI2"},
    {"INDIRIMORANI3", TFieldType::Double, "L.INDIRIMORANI3"},
    {"INDIRIMORANI4", TFieldType::Double, "L.INDIRIMORANI4"},
    {"INDIRIMTUTAR", TFieldType::Double, "L.INDIRIMTUTAR"},
    {"KUR", TFieldType::WideString, "L.KUR"},
    {"KURTL", TFieldType::Double, "L.KURTL"},
    {"VERENIDNO", TFieldType::Int32, "L.VERENIDNO"},
    {"SAAT", TFieldType::WideString, "L.SAAT"},
    {"TESLIMID", TFieldType::Int32, "S.TESLIMID"},
    {"KARGOID", TFieldType::Int32, "S.KARGOID"},
    {"ACIKLAMA", TFieldType::WideString, "L.ACIKLAMA"},
    {"IDNO", TFieldType::Int32, "L.IDNO"},
    {"VERENSIRANO", TFieldType::Int32, "L.VERENSIRANO"},
    {"CARIKOD", TFieldType::WideString, "C.CARIKOD"},
    {"CARIADI", TFieldType::WideString, "C.CARIADI"},
    {"OEM1", TFieldType::WideString, "K.OEM1"},
    {"OEM2", TFieldType::WideString, "K.OEM2"},
    {"OEM3", TFieldType::WideString, "K.OEM3"},
    {"OEM4", TFieldType::WideString, "K.OEM4"},
    {"STOK_STOKNO", TFieldType::Int32, "L.STOK_STOKNO"},
    {"URETICIKODU", TFieldType::WideString, "K.URETICIKODU"},
    {"DIGERADI", TFieldType::WideString, "K.DIGERADI"},
    {"DPKOD", TFieldType::WideString, "K.DPKOD"},
    {"MARKA", TFieldType::WideString, "K.MARKA"},
    {"MODEL", TFieldType::WideString, "K.MODEL"},
    {"ANAGRUP", TFieldType::WideString, "K.ANAGRUP"},
    {"OZELKOD", TFieldType::WideString, "K.OZELKOD"},
    {"PKOD", TFieldType::WideString, "K.PKOD"},
    {"TESLIM", TFieldType::WideString, "T.ADI"},
    {"KARGO", TFieldType::WideString, "KT.ADI"},
    {"STOKHAR_NO", TFieldType::Int32, "L.SIRANO"},
    {"KDVLITUTAR", TFieldType::Double, "L.KDVLITUTAR"},
    {"KAPANDI", TFieldType::Int32, "L.KAPANDI"},
};

// The position of a column in the table.
constexpr int SutunSirasi(std::string_view ad) {
    for (int i = 0; i < static_cast<int>(std::size(kSatirSutunlari)); ++i)
        if (ad == kSatirSutunlari[i].ad)
            return i;
    return -1;
}

QList<TFieldDef> SatirSutunlari() {
    QList<TFieldDef> sutunlar;
    for (const TSatirSutunu& s : kSatirSutunlari)
        sutunlar.push_back({QString::fromLatin1(s.ad), s.tur, 0});
    return sutunlar;
}

// Which lines of a customer a table holds, and in which order.
enum class TSatirSecimi {
    Siparis,   // the lines of one order (its number is the second value), in line order
    Bakiyeler, // the open balances, by order and line
    Hareketler // every line, of one item or (item number 0) of all, newest order first
};

QString SatirSorgusu(TSatirSecimi secim) {
    QStringList ifadeler;
    for (const TSatirSutunu& s : kSatirSutunlari)
        ifadeler << QString::fromLatin1(s.ifade);
    QString kosul, sira;
    switch (secim) {
    case TSatirSecimi::Siparis:
        kosul = QStringLiteral("L.IDNO = ?");
        sira = QStringLiteral("L.SIRANO");
        break;
    case TSatirSecimi::Bakiyeler:
        kosul = QString::fromLatin1(kAcikSatir);
        sira = QStringLiteral("L.IDNO, L.SIRANO");
        break;
    case TSatirSecimi::Hareketler:
        kosul = QStringLiteral("(? = 0 OR L.STOK_STOKNO = ?)");
        sira = QStringLiteral("L.IDNO DESC, L.SIRANO");
        break;
    }
    return QStringLiteral("SELECT %1 FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                          "JOIN STOKLAR K ON K.STOK_STOKNO = L.STOK_STOKNO JOIN CARILER C ON C.CARINO = S.CARINO "
                          "LEFT JOIN TESLIM_SEKILLERI T ON T.TESLIMID = S.TESLIMID "
                          "LEFT JOIN KARGO_TURLERI KT ON KT.KARGOTURID = S.KARGOTURID "
                          "WHERE S.CARINO = ? AND %2 ORDER BY %3")
        .arg(ifadeler.join(QStringLiteral(", ")), kosul, sira);
}

// The rows of an order-line query, written straight into the answer; INDIRIMYAZI from the rates.
void SatirlariYaz(TCagriBaglami& c, QSqlQuery& q) {
    const QList<TFieldDef> sutunlar = SatirSutunlari();
    constexpr int yazi = SutunSirasi("INDIRIMYAZI");
    constexpr int oran1 = SutunSirasi("INDIRIMORANI1"); // the four rates follow each other
    static_assert(yazi >= 0 && oran1 >= 0 && SutunSirasi("INDIRIMORANI4") == oran1 + 3);
    c.SonucTablo(sutunlar, [&](TJsonWriter& w) {
        while (q.next()) {
            w.BeginArray();
            for (int i = 0; i < sutunlar.size(); ++i) {
                if (i != yazi) {
                    datasnap::WriteCell(w, sutunlar[i].type, q.value(i));
                    continue;
                }
                TIndirimOranlari oranlar;
                for (int r = 0; r < 4; ++r)
                    oranlar.oran[static_cast<size_t>(r)] = q.value(oran1 + r).toDouble();
                w.String(oranlar.Yazi());
            }
            w.EndArray();
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Reading

TFieldDef Sutun(const char* ad, TFieldType tur) {
    return TFieldDef{QString::fromLatin1(ad), tur, 0};
}

// OncekiSiparisler(carino): the customer's orders, newest first, with the sums of their lines
// (TUTAR before discount, NETTUTAR after it, VERGI the tax), each rounded to the cent.
void OncekiSiparisler(TCagriBaglami& c) {
    using enum TFieldType;
    const QList<TFieldDef> sutunlar = {Sutun("CARINO", Int32),           Sutun("IDNO", Int32),
                                       Sutun("TARIH", DateTime),         Sutun("KUR", WideString),
                                       Sutun("KURTL", Double),           Sutun("VERENIDNO", Int32),
                                       Sutun("KARGO", WideString),       Sutun("TESLIM", WideString),
                                       Sutun("VEREN", WideString),       Sutun("CARIKOD", WideString),
                                       Sutun("CARIADI", WideString),     Sutun("VERGI", Double),
                                       Sutun("NETTUTAR", Double),        Sutun("TUTAR", Double),
                                       Sutun("DURUM", WideString),       Sutun("KARGOADI", WideString),
                                       Sutun("VERENINNOTU", WideString), Sutun("ALANNOTU", WideString)};
    const int cariNo = c.Tam(0);
    QSqlQuery q = Calistir(
        c.Db(),
        QStringLiteral("SELECT S.CARINO, S.IDNO, S.TARIH, S.KUR, S.KURTL, S.VERENIDNO, KT.ADI, T.ADI, S.VEREN, "
                       "C.CARIKOD, C.CARIADI, COALESCE(A.VERGI, 0), COALESCE(A.NETTUTAR, 0), COALESCE(A.TUTAR, 0), "
                       "D.DURUMADI, KF.ADI, S.VERENINNOTU, S.ALANNOTU "
                       "FROM SIPARISLER S JOIN CARILER C ON C.CARINO = S.CARINO "
                       "LEFT JOIN (SELECT L.IDNO, SUM(L.VERGITUTARI) AS VERGI, SUM(L.NETTUTAR) AS NETTUTAR, "
                       "SUM(L.TUTAR) AS TUTAR FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S2 ON S2.IDNO = L.IDNO "
                       "WHERE S2.CARINO = ? GROUP BY L.IDNO) A ON A.IDNO = S.IDNO "
                       "LEFT JOIN SIPARIS_DURUMLARI D ON D.DURUMNO = S.DURUM "
                       "LEFT JOIN TESLIM_SEKILLERI T ON T.TESLIMID = S.TESLIMID "
                       "LEFT JOIN KARGO_TURLERI KT ON KT.KARGOTURID = S.KARGOTURID "
                       "LEFT JOIN KARGO_FIRMALARI KF ON KF.SIRANO = S.KARGOID "
                       "WHERE S.CARINO = ? ORDER BY S.IDNO DESC"),
        {cariNo, cariNo});
    const auto tutar = [&sutunlar](int i) {
        const QString& ad = sutunlar[i].name;
        return ad == QLatin1String("VERGI") || ad == QLatin1String("NETTUTAR") || ad == QLatin1String("TUTAR");
    };
    c.SonucTablo(sutunlar, [&](TJsonWriter& w) {
        while (q.next()) {
            w.BeginArray();
            for (int i = 0; i < sutunlar.size(); ++i) {
                if (tutar(i))
                    w.Double(Yuvarla2(q.value(i).toDouble()));
                else
                    datasnap::WriteCell(w, sutunlar[i].type, q.value(i));
            }
            w.EndArray();
        }
    });
}

// SiparisAyrintisi2(carino, idnosu): the lines of the customer's order `idnosu`; none when the
// order is another customer's.
void SiparisAyrintisi2(TCagriBaglami& c) {
    QSqlQuery q = Calistir(c.Db(), SatirSorgusu(TSatirSecimi::Siparis), {c.Tam(0), c.Tam(1)});
    SatirlariYaz(c, q);
}

// SiparisAytintisiDip(carino, siranosu): the footer of order `siranosu` (the client sends 0 as
// the customer; another number must be the order's customer). No record for an unknown order.
void SiparisAytintisiDip(TCagriBaglami& c) {
    const int cariNo = c.Tam(0);
    QSqlQuery q = Calistir(c.Db(),
                           QStringLiteral("SELECT S.VERENINNOTU, D.DURUMADI, S.VEREN, KF.ADI, S.ALANNOTU, T.ADI, "
                                          "KT.ADI, S.SATICINOTU FROM SIPARISLER S "
                                          "LEFT JOIN SIPARIS_DURUMLARI D ON D.DURUMNO = S.DURUM "
                                          "LEFT JOIN TESLIM_SEKILLERI T ON T.TESLIMID = S.TESLIMID "
                                          "LEFT JOIN KARGO_TURLERI KT ON KT.KARGOTURID = S.KARGOTURID "
                                          "LEFT JOIN KARGO_FIRMALARI KF ON KF.SIRANO = S.KARGOID "
                                          "WHERE S.IDNO = ? AND (? = 0 OR S.CARINO = ?)"),
                           {c.Tam(1), cariNo, cariNo});
    if (!q.next()) {
        c.SonucKayit(nullptr);
        return;
    }
    TSiparisDipAyrinti dip;
    dip.SetSizinMesaj(q.value(0).toString());
    dip.SetDurumu(q.value(1).toString());
    dip.SetVeren(q.value(2).toString());
    dip.SetKargo(q.value(3).toString());
    dip.SetBizimMesaj(q.value(4).toString());
    dip.SetTeslimCinsi(q.value(5).toString());
    dip.SetKargoCinsi(q.value(6).toString());
    dip.SetSaticiNotu(q.value(7).toString());
    c.SonucKayit(&dip);
}

// BakiyelerVer2(carino): the customer's open back-order balances.
void BakiyelerVer2(TCagriBaglami& c) {
    QSqlQuery q = Calistir(c.Db(), SatirSorgusu(TSatirSecimi::Bakiyeler), {c.Tam(0)});
    SatirlariYaz(c, q);
}

// TumSiparislerVer(carino, stokno): every order line of the customer for item `stokno`, or for
// all items when it is 0, with what was ordered, delivered and is still open.
void TumSiparislerVer(TCagriBaglami& c) {
    const int stokNo = c.Tam(1);
    QSqlQuery q = Calistir(c.Db(), SatirSorgusu(TSatirSecimi::Hareketler), {c.Tam(0), stokNo, stokNo});
    SatirlariYaz(c, q);
}

// ---------------------------------------------------------------------------------------------
// Changing a balance

// Argument positions shared by BakiyeDuzenle, BakiyeDegistir and BakiyeFiyatDegistir.
enum TBakiyeArgumani { kOturum = 0, kStokNo, kSepetSiraNo, kSiparisSiraNo, kAdet, kBakiye, kBarkod, kFiyat, kIndirim };

constexpr double kEnFazlaMiktar = 1'000'000;
constexpr double kEnFazlaFiyat = 1'000'000'000;
constexpr int kKisaYazi = 1000;
constexpr int kDegisti = 1;

// An open balance line, as the changes need it.
struct TBakiyeSatiri {
    int siraNo = 0;
    int stokNo = 0;
    double miktar = 0;
    double teslimEdilen = 0;
    double birimFiyat = 0;
    TIndirimOranlari indirim;
    double kdv = 0;

    double Acik() const { return miktar - teslimEdilen; }
};

// The customer's line that both numbers name (and, when `stokNo` is not 0, of that item). A line
// of another customer is not found. Throws when there is no such line or it has no open balance.
TBakiyeSatiri BakiyeSatiri(const QSqlDatabase& db, int cariNo, int sepetSiraNo, int siparisSiraNo, int stokNo) {
    QSqlQuery q = Calistir(db,
                           QStringLiteral("SELECT L.SIRANO, L.STOK_STOKNO, L.MIKTAR, L.TESLIMEDILEN, L.KAPANDI, "
                                          "L.BIRIMFIYAT, L.INDIRIMORANI1, L.INDIRIMORANI2, L.INDIRIMORANI3, "
                                          "L.INDIRIMORANI4, L.KDV FROM SIPARIS_SATIRLARI L "
                                          "JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                                          "WHERE L.SIRANO = ? AND L.SEPETSIRANO = ? AND S.CARINO = ? "
                                          "AND (? = 0 OR L.STOK_STOKNO = ?)"),
                           {siparisSiraNo, sepetSiraNo, cariNo, stokNo, stokNo});
    if (cariNo <= 0 || !q.next())
        throw TIstekHatasi(QStringLiteral("Sipariş bakiyesi bulunamadı."));
    TBakiyeSatiri s;
    s.siraNo = q.value(0).toInt();
    s.stokNo = q.value(1).toInt();
    s.miktar = q.value(2).toDouble();
    s.teslimEdilen = q.value(3).toDouble();
    for (int i = 0; i < 4; ++i)
        s.indirim.oran[static_cast<size_t>(i)] = q.value(6 + i).toDouble();
    s.birimFiyat = q.value(5).toDouble();
    s.kdv = q.value(10).toDouble();
    if (q.value(4).toInt() != 0 || s.Acik() <= 0.0001)
        throw TIstekHatasi(QStringLiteral("Bu satırın açık bakiyesi kalmamış."));
    return s;
}

// The customer the session works for, for the calling user, after the checks of the arguments
// every change shares.
int BakiyeCarisi(const TCagriBaglami& c) {
    SinirliYazi(c, kBarkod, kKisaYazi);
    for (const int k : {kAdet, kBakiye})
        if (!std::isfinite(c.Ondalik(k)))
            throw TIstekHatasi(QStringLiteral("Miktar bir sayı olmalıdır."));
    return OturumCarisi(c, kOturum);
}

void AlinanSiparisEkle(const QSqlDatabase& db, int stokNo, double fark) {
    Calistir(db, QStringLiteral("UPDATE STOKLAR SET ALINANSIPARIS = ALINANSIPARIS + ? WHERE STOK_STOKNO = ?"),
             {fark, stokNo});
}

void TutarlariYaz(const QSqlDatabase& db, const TBakiyeSatiri& s, double miktar, const TSatirTutarlari& t) {
    const auto& o = s.indirim.oran;
    Calistir(db,
             QStringLiteral("UPDATE SIPARIS_SATIRLARI SET MIKTAR = ?, BIRIMFIYAT = ?, INDIRIMORANI1 = ?, "
                            "INDIRIMORANI2 = ?, INDIRIMORANI3 = ?, INDIRIMORANI4 = ?, NETBIRIMFIYAT = ?, TUTAR = ?, "
                            "INDIRIMTUTAR = ?, NETTUTAR = ?, VERGITUTARI = ?, KDVLITUTAR = ? WHERE SIRANO = ?"),
             {miktar, s.birimFiyat, o[0], o[1], o[2], o[3], t.netBirimFiyat, t.tutar, t.indirimTutar, t.netTutar,
              t.vergiTutari, t.kdvliTutar, s.siraNo});
}

// BakiyeDuzenle(k, stokno, sepetsirano, siparissirano, Adet, Bakiye, barkod): deletes the open
// balance of the line: the line is closed and its undelivered quantity leaves the item's orders.
// 1 when done. `Adet`, `Bakiye` and `barkod` only describe the line to a person.
void BakiyeDuzenle(TCagriBaglami& c) {
    const int cariNo = BakiyeCarisi(c);
    const QSqlDatabase db = c.Db();
    TIslem islem(db);
    const TBakiyeSatiri s = BakiyeSatiri(db, cariNo, c.Tam(kSepetSiraNo), c.Tam(kSiparisSiraNo), c.Tam(kStokNo));
    Calistir(db, QStringLiteral("UPDATE SIPARIS_SATIRLARI SET KAPANDI = 1 WHERE SIRANO = ?"), {s.siraNo});
    AlinanSiparisEkle(db, s.stokNo, -s.Acik());
    islem.Onayla();
    c.Sonuc(kDegisti);
}

// BakiyeDegistir(k, stokno, sepetsirano, siparissirano, Adet, Bakiye, barkod): the line's open
// balance becomes `Bakiye`: what was delivered stays, the ordered quantity becomes delivered +
// `Bakiye`, the amounts follow at the line's prices. 1 when done.
void BakiyeDegistir(TCagriBaglami& c) {
    const int cariNo = BakiyeCarisi(c);
    const double bakiye = c.Ondalik(kBakiye);
    if (bakiye <= 0 || bakiye > kEnFazlaMiktar)
        throw TIstekHatasi(QStringLiteral("Yeni bakiye 0'dan büyük ve en çok 1.000.000 olmalıdır."));
    const QSqlDatabase db = c.Db();
    TIslem islem(db);
    const TBakiyeSatiri s = BakiyeSatiri(db, cariNo, c.Tam(kSepetSiraNo), c.Tam(kSiparisSiraNo), c.Tam(kStokNo));
    const double miktar = s.teslimEdilen + bakiye;
    TutarlariYaz(db, s, miktar, SatirTutarlariHesapla(miktar, s.birimFiyat, s.indirim, s.kdv));
    AlinanSiparisEkle(db, s.stokNo, bakiye - s.Acik());
    islem.Onayla();
    c.Sonuc(kDegisti);
}

// BakiyeFiyatDegistir(k, stokno, sepetsirano, siparissirano, Adet, Bakiye, barkod, fiyat, ind):
// the line gets the unit price `fiyat` and the one discount rate `ind`, its other rates 0, so its
// net unit price is fiyat - ind × fiyat / 100 rounded to the cent: the figure the price dialog
// shows. The price of an order is the distributor's: only sales staff change it. 1 when done.
void BakiyeFiyatDegistir(TCagriBaglami& c) {
    const int cariNo = BakiyeCarisi(c);
    const double fiyat = c.Ondalik(kFiyat);
    const double oran = c.Ondalik(kIndirim);
    if (!std::isfinite(fiyat) || fiyat < 0 || fiyat > kEnFazlaFiyat)
        throw TIstekHatasi(QStringLiteral("Fiyat 0 ile 1.000.000.000 arasında olmalıdır."));
    if (!std::isfinite(oran) || oran < 0 || oran > 100)
        throw TIstekHatasi(QStringLiteral("İndirim oranı 0 ile 100 arasında olmalıdır."));
    if (!c.Arayan().Personel())
        throw TYetkiHatasi(QStringLiteral("Fiyatı yalnızca satış personeli değiştirebilir."));
    const QSqlDatabase db = c.Db();
    TIslem islem(db);
    TBakiyeSatiri s = BakiyeSatiri(db, cariNo, c.Tam(kSepetSiraNo), c.Tam(kSiparisSiraNo), c.Tam(kStokNo));
    s.birimFiyat = fiyat;
    s.indirim = TIndirimOranlari{{oran, 0, 0, 0}};
    const double net = oran > 0 ? fiyat - oran * fiyat / 100 : fiyat;
    TutarlariYaz(db, s, s.miktar, SatirTutarlariHesapla(s.miktar, fiyat, net, s.kdv));
    islem.Onayla();
    c.Sonuc(kDegisti);
}

} // namespace

int AcikBakiyeSayisi(const QSqlDatabase& db, int cariNo) {
    return TekDeger(db, QStringLiteral("SELECT COUNT(*) FROM (%1) AS B").arg(SatirSorgusu(TSatirSecimi::Bakiyeler)),
                    {cariNo})
        .toInt();
}

// Besides the customer numbers and the session records, which every method has checked: the
// order of the lines or the footer, and the order line of a balance change.
void SiparisMetotlari(TMetotTablosu& tablo) {
    using enum TArgumanRolu;
    tablo.insert(QStringLiteral("OncekiSiparisler"), {OncekiSiparisler});
    tablo.insert(QStringLiteral("SiparisAyrintisi2"), {SiparisAyrintisi2, {{1, Siparis}}});
    tablo.insert(QStringLiteral("SiparisAytintisiDip"), {SiparisAytintisiDip, {{1, Siparis}}});
    tablo.insert(QStringLiteral("BakiyelerVer2"), {BakiyelerVer2});
    tablo.insert(QStringLiteral("TumSiparislerVer"), {TumSiparislerVer});
    tablo.insert(QStringLiteral("BakiyeDuzenle"), {BakiyeDuzenle, {{kSiparisSiraNo, SiparisSatiri}}});
    tablo.insert(QStringLiteral("BakiyeDegistir"), {BakiyeDegistir, {{kSiparisSiraNo, SiparisSatiri}}});
    tablo.insert(QStringLiteral("BakiyeFiyatDegistir"), {BakiyeFiyatDegistir, {{kSiparisSiraNo, SiparisSatiri}}});
}
