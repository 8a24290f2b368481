// Catalogue methods: the item search with the customer's prices, the new and campaign item
// lists (the same rows), and item pictures.
#include "server/methods/kullanici.h"
#include "server/methods/listesayilari.h"
#include "server/methods/metotlar.h"
#include "server/store/arama.h"
#include "server/store/fiyat.h"
#include "server/store/veritabani.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <array>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <type_traits>

using datasnap::TFieldDef;
using datasnap::TFieldType;
using datasnap::TJsonWriter;

namespace {

// A search answers at most this many items, so that a short text cannot flood the client.
constexpr int kAramaSiniri = 1000;
// The new and campaign lists are not searched; they are bounded all the same.
constexpr int kListeSiniri = 2000;
// No search text is this long; a longer one is refused instead of being normalised.
constexpr int kAramaUzunlugu = 200;

// The item columns as the lists read them, in this order.
const char* const kStokSutunlari =
    "SELECT S.STOK_STOKNO, S.BARKOD, S.ADI, S.MARKA, S.MODEL, S.OEM1, S.OEM2, S.OEM3, S.OEM4, S.FINISHKOD, "
    "S.URETICIKODU, S.DIGERADI, S.OEMNO, S.BIRIM, S.ANAGRUP, S.OZELKOD, S.KALAN, S.PKOD, S.DPKOD, "
    "S.BARKOD_BARKODNO, S.KDV, S.ALINANSIPARIS, S.VERILENSIPARIS, S.LISTEFIYAT1, S.KAMPFIYAT, S.K, S.Y, "
    "S.RESIM, S.DURUM ";

enum TSecimSutunu {
    sNo,
    sBarkod,
    sAdi,
    sMarka,
    sModel,
    sOem1,
    sOem2,
    sOem3,
    sOem4,
    sFinishKod,
    sUreticiKodu,
    sDigerAdi,
    sOemNo,
    sBirim,
    sAnaGrup,
    sOzelKod,
    sKalan,
    sPKod,
    sDpKod,
    sBarkodNo,
    sKdv,
    sAlinan,
    sVerilen,
    sListe,
    sKampanya,
    sK,
    sY,
    sResim,
    sDurum,
};

// The columns of the packet: every column the stock grid, the item dialog and the new and
// campaign grids read.
QList<TFieldDef> StokSutunlari() {
    const auto yazi = [](const char* ad) { return TFieldDef{QString::fromLatin1(ad), TFieldType::WideString, 0}; };
    const auto tam = [](const char* ad) { return TFieldDef{QString::fromLatin1(ad), TFieldType::Int32, 0}; };
    const auto ondalik = [](const char* ad) { return TFieldDef{QString::fromLatin1(ad), TFieldType::Double, 0}; };
    return {tam("STOK_STOKNO"),
            yazi("BARKOD"),
            yazi("ADI"),
            yazi("MARKA"),
            yazi("MODEL"),
            yazi("OEM1"),
            yazi("OEM2"),
            yazi("OEM3"),
            yazi("OEM4"),
            yazi("FINISHKOD"),
            yazi("URETICIKODU"),
            yazi("DIGERADI"),
            yazi("OEMNO"),
            yazi("BIRIM"),
            yazi("ANAGRUP"),
            yazi("OZELKOD"),
            ondalik("KALAN"),
            yazi("PKOD"),
            yazi("DPKOD"),
            tam("BARKOD_BARKODNO"),
            ondalik("KDV"),
            ondalik("ALINANSIPARIS"),
            ondalik("VERILENSIPARIS"),
            ondalik("LISTEFIYAT1"),
            ondalik("ESKIFIYAT"),
            ondalik("KAMPFIYAT"),
            ondalik("FIYAT"),
            ondalik("NETFIYAT"),
            ondalik("KDVDAHIL"),
            tam("Y"),
            tam("K"),
            tam("RESIM"),
            yazi("INDIRIMYAZI"),
            ondalik("INDIRIM"),
            ondalik("IND1"),
            ondalik("IND2"),
            ondalik("IND3"),
            ondalik("IND4"),
            tam("DURUM")};
}

// The items of the new and the campaign lists, on STOKLAR S.
const char* const kYeniKosulu = "S.Y = 1";
const char* const kKampanyaKosulu = "S.K > 0 AND S.KAMPFIYAT > 0";

// A statement run through SQLite's own interface on the worker's connection. The item lists
// read their rows this way: Qt SQL turns every value of every row into a QVariant and every
// text into UTF-16, which took most of the time of a 1,000-row answer; here a text goes from
// the file to the answer in UTF-8 as it is.
class TSqliteSorgusu {
public:
    TSqliteSorgusu(const QSqlDatabase& db, const QByteArray& sql)
        : m_db(Tutamac(db)) {
        if (sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &m_sorgu, nullptr) != SQLITE_OK)
            Hata(sql.constData());
    }
    ~TSqliteSorgusu() { sqlite3_finalize(m_sorgu); }
    Q_DISABLE_COPY_MOVE(TSqliteSorgusu)

    // Placeholders count from 1.
    void Bagla(int sira, QByteArrayView utf8) {
        if (sqlite3_bind_text(m_sorgu, sira, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            Hata(sqlite3_sql(m_sorgu));
    }
    void Bagla(int sira, int deger) {
        if (sqlite3_bind_int(m_sorgu, sira, deger) != SQLITE_OK)
            Hata(sqlite3_sql(m_sorgu));
    }

    bool Sonraki() {
        const int sonuc = sqlite3_step(m_sorgu);
        if (sonuc == SQLITE_ROW)
            return true;
        if (sonuc != SQLITE_DONE)
            Hata(sqlite3_sql(m_sorgu));
        return false;
    }

    // Columns of the current row, from 0; a NULL reads as 0 or as an empty text.
    int Tam(int s) const { return sqlite3_column_int(m_sorgu, s); }
    double Ondalik(int s) const { return sqlite3_column_double(m_sorgu, s); }
    bool Bos(int s) const { return sqlite3_column_type(m_sorgu, s) == SQLITE_NULL; }
    sqlite3_stmt* Tutamac() const { return m_sorgu; }
    QByteArrayView Yazi(int s) const {
        const auto* metin = reinterpret_cast<const char*>(sqlite3_column_text(m_sorgu, s));
        return QByteArrayView(metin, sqlite3_column_bytes(m_sorgu, s));
    }

private:
    // The server's connections are Qt's SQLite driver, which uses the system's SQLite library.
    static sqlite3* Tutamac(const QSqlDatabase& db) {
        const QVariant tutamac = db.driver()->handle();
        if (!tutamac.isValid() || qstrcmp(tutamac.typeName(), "sqlite3*") != 0)
            throw TVeritabaniHatasi(QStringLiteral("The item lists need an SQLite connection"));
        sqlite3* const baglanti = *static_cast<sqlite3* const*>(tutamac.constData());
        if (!baglanti)
            throw TVeritabaniHatasi(QStringLiteral("The database connection is not open"));
        return baglanti;
    }

    [[noreturn]] void Hata(const char* sql) const {
        throw TVeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" [") +
                                QString::fromUtf8(sql) + QLatin1Char(']'));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_sorgu = nullptr;
};

// The same reading for PostgreSQL: the statement runs through Qt's driver, and the rows are read
// from the driver's libpq result as the texts the server sent (UTF-8), without a QVariant and two
// text conversions per value.
class TPgSorgusu {
public:
    TPgSorgusu(const QSqlDatabase& db, const QByteArray& sql)
        : m_db(db)
        , m_sql(QString::fromUtf8(sql)) {}

    // Placeholders count from 1.
    void Bagla(int sira, QByteArrayView utf8) { Deger(sira) = QString::fromUtf8(utf8); }
    void Bagla(int sira, int deger) { Deger(sira) = deger; }

    bool Sonraki() {
        if (!m_sonuc) {
            m_sorgu = Calistir(m_db, m_sql, m_degerler); // the whole result, read at once
            m_sonuc = Sonuc(m_sorgu);
            m_satirSayisi = PQntuples(m_sonuc);
        }
        return ++m_satir < m_satirSayisi;
    }

    // Columns of the current row, from 0; a NULL reads as 0 or as an empty text.
    int Tam(int s) const { return Sayi<int>(s); }
    double Ondalik(int s) const { return Sayi<double>(s); }
    bool Bos(int s) const { return PQgetisnull(m_sonuc, m_satir, s) != 0; }
    QByteArrayView Yazi(int s) const { return {PQgetvalue(m_sonuc, m_satir, s), PQgetlength(m_sonuc, m_satir, s)}; }

private:
    QVariant& Deger(int sira) {
        if (m_degerler.size() < sira)
            m_degerler.resize(sira);
        return m_degerler[sira - 1];
    }

    template <class T> T Sayi(int s) const {
        const QByteArrayView metin = Yazi(s);
        T deger{};
        std::from_chars(metin.data(), metin.data() + metin.size(), deger);
        return deger;
    }

    static const PGresult* Sonuc(const QSqlQuery& sorgu) {
        const QVariant tutamac = sorgu.result()->handle();
        // Qt names the type by the struct behind libpq's typedef.
        const char* const tur = tutamac.isValid() ? tutamac.typeName() : "";
        if (qstrcmp(tur, "pg_result*") != 0 && qstrcmp(tur, "PGresult*") != 0)
            throw TVeritabaniHatasi(QStringLiteral("The item lists need a PostgreSQL result"));
        const PGresult* const sonuc = *static_cast<PGresult* const*>(tutamac.constData());
        if (!sonuc)
            throw TVeritabaniHatasi(QStringLiteral("The item list statement gave no result"));
        return sonuc;
    }

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_degerler;
    QSqlQuery m_sorgu;
    const PGresult* m_sonuc = nullptr;
    int m_satirSayisi = 0;
    int m_satir = -1;
};

// Writes one packet row (the columns of StokSutunlari) from a row of kStokSutunlari, priced for
// the customer.
template <class TSorgu> void StokSatiriYaz(TJsonWriter& w, const TSorgu& q, const TCariIndirimleri& indirimler) {
    const auto yazi = [&q, &w](int s) { w.Utf8String(q.Yazi(s)); };
    const auto ondalik = [&q, &w](int s) { w.Double(q.Ondalik(s)); };
    const auto tam = [&q, &w](int s) { w.Int(q.Tam(s)); };
    const double liste = q.Ondalik(sListe);
    const double kdv = q.Ondalik(sKdv);
    const int k = q.Tam(sK);
    const double kampanya = q.Ondalik(sKampanya);
    const TStokFiyati f =
        StokFiyatiHesapla(k, liste, kampanya, kdv, indirimler.BulUtf8(q.Yazi(sMarka), q.Yazi(sAnaGrup)));
    // A campaign price shows only where the campaign applies, so the price cell never offers a
    // price the basket would not give.
    const bool kampanyali = k > 0 && kampanya > 0;
    // The whole reduction from the list price in per cent, for the lists that show it.
    const double indirim = liste > 0 ? std::round((1.0 - f.netFiyat / liste) * 10000.0) / 100.0 : 0.0;

    w.BeginArray();
    tam(sNo);
    for (int s = sBarkod; s <= sOzelKod; ++s)
        yazi(s);
    ondalik(sKalan);
    yazi(sPKod);
    yazi(sDpKod);
    tam(sBarkodNo);
    w.Double(kdv);
    ondalik(sAlinan);
    ondalik(sVerilen);
    w.Double(liste); // LISTEFIYAT1
    w.Double(liste); // ESKIFIYAT
    w.Double(kampanyali ? kampanya : 0.0);
    w.Double(f.fiyat);
    w.Double(f.netFiyat);
    w.Double(f.kdvDahil);
    tam(sY);
    w.Int(k);
    tam(sResim);
    w.String(f.indirimYazi);
    w.Double(indirim);
    for (const double oran : f.indirim.oran)
        w.Double(oran);
    if (q.Bos(sDurum))
        w.Null();
    else
        tam(sDurum);
    w.EndArray();
}

// Room for about this many bytes per item row, so that the answer grows once, not row by row.
constexpr qsizetype kSatirBoyutu = 320;

// The unsorted statement gave a row out of the list's order.
struct TSiraBozuldu {};

// The item rows of a statement over kStokSutunlari as the table answer, priced for the customer.
// With `siraSutunu` >= 0 that column must grow row by row, else TSiraBozuldu is thrown before
// the answer is set.
template <class TSorgu>
void StokSatirlariniYaz(TCagriBaglami& c, TSorgu& q, const TCariIndirimleri& indirimler, qsizetype tahminiSatir,
                        int siraSutunu = -1) {
    c.SonucTablo(StokSutunlari(), [&](TJsonWriter& w) {
        w.Reserve(tahminiSatir * kSatirBoyutu);
        qint64 onceki = -1;
        while (q.Sonraki()) {
            if (siraSutunu >= 0) {
                const qint64 sira = q.Tam(siraSutunu);
                if (sira <= onceki)
                    throw TSiraBozuldu{};
                onceki = sira;
            }
            StokSatiriYaz(w, q, indirimler);
        }
    });
}

// The listed items in the given order (items gone or inactive meanwhile are left out).
template <class TSorgu> void StokTablosuYaz(TCagriBaglami& c, int cariNo, const std::vector<int>& stokNolari) {
    if (stokNolari.empty()) {
        c.SonucTablo(StokSutunlari(), [](TJsonWriter&) {});
        return;
    }
    // One statement for all items: the numbers travel as one list, whose position is the order of
    // the answer.
    const QSqlDatabase db = c.Db();
    const TSiraliBirlesim birlesim =
        SiraliListeyleBirlestir(db, QStringLiteral("STOKLAR"), QStringLiteral("S"), QStringLiteral("STOK_STOKNO"));
    const QByteArray liste = SiraliListe(db, stokNolari);
    const QByteArray sorgu = QByteArray(kStokSutunlari) + ", " + birlesim.sira.toUtf8() + " FROM " +
                             birlesim.kaynak.toUtf8() + " WHERE S.AKTIF = 1";
    const TCariIndirimleri indirimler = TCariIndirimleri::Yukle(db, cariNo);
    const auto satirSayisi = static_cast<qsizetype>(stokNolari.size());
    // On SQLite the list drives the join (CROSS JOIN keeps it the outer loop), so the rows come in
    // its order without sorting them through a temporary B-tree; the position is checked all the
    // same, and should the plan ever change, the sorted statement answers instead.
    if constexpr (std::is_same_v<TSorgu, TSqliteSorgusu>) {
        try {
            TSorgu q(db, sorgu);
            q.Bagla(1, liste);
            StokSatirlariniYaz(c, q, indirimler, satirSayisi, sDurum + 1);
            return;
        } catch (const TSiraBozuldu&) {
            // out of order: the sorted statement below answers
        }
    }
    TSorgu q(db, sorgu + " ORDER BY " + birlesim.sira.toUtf8());
    q.Bagla(1, liste);
    StokSatirlariniYaz(c, q, indirimler, satirSayisi);
}

// The items that satisfy a condition on STOKLAR S, in item order, bounded.
template <class TSorgu> void KosulluStokTablosuYaz(TCagriBaglami& c, int cariNo, const char* kosul) {
    TSorgu q(c.Db(), QByteArray(kStokSutunlari) + "FROM STOKLAR S WHERE S.AKTIF = 1 AND " + kosul +
                         " ORDER BY S.STOK_STOKNO LIMIT ?");
    q.Bagla(1, kListeSiniri);
    StokSatirlariniYaz(c, q, TCariIndirimleri::Yukle(c.Db(), cariNo), kListeSiniri / 4);
}

// Each engine's rows are read through its own interface.
bool SqliteMi(const TCagriBaglami& c) {
    return Motor(c.Db()) == TMotor::Sqlite;
}

void StokTablosuYaz(TCagriBaglami& c, int cariNo, const std::vector<int>& stokNolari) {
    if (SqliteMi(c))
        StokTablosuYaz<TSqliteSorgusu>(c, cariNo, stokNolari);
    else
        StokTablosuYaz<TPgSorgusu>(c, cariNo, stokNolari);
}

void KosulluStokTablosuYaz(TCagriBaglami& c, int cariNo, const char* kosul) {
    if (SqliteMi(c))
        KosulluStokTablosuYaz<TSqliteSorgusu>(c, cariNo, kosul);
    else
        KosulluStokTablosuYaz<TPgSorgusu>(c, cariNo, kosul);
}

// The number of rows KosulluStokTablosuYaz answers for a condition.
int KosulluStokSayisi(const QSqlDatabase& db, const char* kosul) {
    return TekDeger(db,
                    QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM STOKLAR S WHERE S.AKTIF = 1 AND ") +
                        QString::fromLatin1(kosul) + QStringLiteral(" LIMIT ?) T"),
                    {kListeSiniri})
        .toInt();
}

// Items matching a free text (codes ignoring blanks and punctuation, words of the names):
// exact code hits first, then code prefixes, then the rest; priced for the session's customer.
// The text may come untrimmed; one that normalises to nothing finds nothing.
void StokAraGetir(TCagriBaglami& c) {
    const QString kod = SinirliYazi(c, 0, kAramaUzunlugu);
    const QSqlDatabase db = c.Db();
    const int cariNo = OturumCarisi(c, 1);
    const TStokAramaSonucu bulunan = StokAra(db, kod, kAramaSiniri);
    StokTablosuYaz(c, cariNo, bulunan.stokNolari);
}

// New items, priced for the customer (one the caller may see: checked before the method runs).
void YenilerVer2(TCagriBaglami& c) {
    KosulluStokTablosuYaz(c, c.Tam(0), kYeniKosulu);
}

// Campaign items, priced for the customer. The user type (`satici`) does not change the list:
// a campaign price is the same for everyone.
void KampanyaliVer2(TCagriBaglami& c) {
    KosulluStokTablosuYaz(c, c.Tam(0), kKampanyaKosulu);
}

// The item's picture (JPEG) and its size; an item without one gets an empty stream and size 0.
void ResimVer5(TCagriBaglami& c) {
    const QVariant resim =
        TekDeger(c.Db(), QStringLiteral("SELECT RESIM FROM STOK_RESIMLERI WHERE STOK_STOKNO = ?"), {c.Tam(0)});
    const QByteArray baytlar = resim.toByteArray();
    c.Cikti(1, static_cast<qint64>(baytlar.size()));
    c.SonucAkis(baytlar);
}

} // namespace

int YeniStokSayisi(const QSqlDatabase& db) {
    return KosulluStokSayisi(db, kYeniKosulu);
}

int KampanyaliStokSayisi(const QSqlDatabase& db) {
    return KosulluStokSayisi(db, kKampanyaKosulu);
}

void KatalogMetotlari(TMetotTablosu& tablo) {
    tablo.insert(QStringLiteral("StokAraGetir"), {StokAraGetir});
    tablo.insert(QStringLiteral("YenilerVer2"), {YenilerVer2});
    tablo.insert(QStringLiteral("KampanyaliVer2"), {KampanyaliVer2});
    tablo.insert(QStringLiteral("ResimVer5"), {ResimVer5});
}
