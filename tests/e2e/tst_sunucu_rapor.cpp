// The sales staff's reports on the reference server: the received orders and the sold items for a
// range of whole days, checked row by row and group by group against queries of the database;
// who may call them and what each caller sees.
#include "platform/datasnap/command.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QMap>
#include <QSet>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;
using datasnap::TClientDataSet;

namespace {

// Orders of the fixture lie in January 2030, away from the seeded ones.
const double kGun = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(2030, 1, 15)));
// IDNO of the first of the four fixture orders. The others are kIlkSiparis + 1 to + 3, and the
// tests find their rows by these numbers.
constexpr int kIlkSiparis = 900001;

// The seeded range and beyond.
const double kBastan = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(2020, 1, 1)));
// kBastan and kSona, like kGun, are day counts from 1899-12-30, where the fraction is the time of
// day. The whole-range tests compare the reports with database queries that have no date filter,
// so they agree only while every order lies between these two days.
const double kSona = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(2031, 12, 31)));

// Rounds to two decimals with std::round, which rounds halves away from zero: 1.234 → 123.4 → 123
// → 1.23. This lets a database sum be compared with the report's two-decimal TUTAR.
double Yuvarla2(double x) {
    return std::round(x * 100.0) / 100.0;
}

// One report's rows, copied into a client dataset. The dataset sits behind a unique_ptr, so a
// TRapor can be moved out of Rapor but not copied.
struct TRapor {
    std::unique_ptr<TClientDataSet> veri = std::make_unique<TClientDataSet>();
    // Looks the field up by name on every call. An unknown name yields an invalid QVariant, which
    // reads as 0 or an empty string, so a missing column fails the comparison that uses it.
    QVariant Deger(int satir, QStringView alan) const {
        const datasnap::TField* f = veri->FindField(alan);
        return f ? veri->ValueAt(satir, f->Index()) : QVariant();
    }
    int Sayi() const { return veri->RecordCount(); }
};

} // namespace

// Every test function shares one server process and one database. The four fixture orders are
// inserted before the server starts, and no test function changes orders, so each sees the same
// data.
class TstSunucuRapor : public QObject {
    Q_OBJECT
private:
    // The server process under test. m_db opens that process's database directly, and the tests
    // query it to get expected values.
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<TTestVeritabani> m_db;
    // The proxy below keeps a raw pointer to this connection, so the connection must outlive it;
    // cleanupTestCase resets them in that order.
    std::unique_ptr<datasnap::TSQLConnection> m_baglanti;
    std::unique_ptr<TServerMethods1Client> m_vekil;
    int m_temsilci1Carisi = 0; // a customer of TEMSILCI1 (representative 1)
    int m_baskaCari = 0;       // a customer of another representative

    using TCagri = datasnap::TDBXReader* (TServerMethods1Client::*)(std::unique_ptr<TSonucBilgisi>, double, double);

    // Logs in as kullanici right before the call, so the report is filtered for that user. It then
    // calls the chosen proxy method through the member pointer with a copy of the session. A null
    // reader leaves the dataset empty, so Sayi() is 0.
    TRapor Rapor(TCagri cagri, const char* kullanici, double t1, double t2) {
        const TSonucBilgisi s = OturumAl(*m_vekil, kullanici);
        TRapor r;
        datasnap::TDBXReader* okuyucu = (m_vekil.get()->*cagri)(OturumKopyasi(s), t1, t2);
        if (okuyucu)
            CopyReaderToClientDataSet(*okuyucu, *r.veri);
        return r;
    }
    TRapor Siparisler(const char* kullanici, double t1, double t2) {
        return Rapor(&TServerMethods1Client::RaporAlinanSiparisler, kullanici, t1, t2);
    }
    TRapor Stoklar(const char* kullanici, double t1, double t2) {
        return Rapor(&TServerMethods1Client::RaporEnCokSatilanStoklar, kullanici, t1, t2);
    }

    // An order of `cariNo` at `tarih` with lines of (item, quantity, net, tax) each.
    void SiparisEkle(int idno, int cariNo, double tarih,
                     const QList<std::tuple<int, double, double, double>>& satirlar) {
        // INSERT ... SELECT takes CARINO and SATICINO from the customer row, so the order belongs
        // to that customer's representative. If no customer has cariNo, no order row is written,
        // but the line inserts below still run.
        m_db->Komut(u"INSERT INTO SIPARISLER (IDNO, CARINO, TARIH, DURUM, TESLIMID, KARGOTURID, KARGOID, VEREN, "
                    "VERENIDNO, SATICINO) SELECT ?, CARINO, ?, 2, 1, 1, 1, 'TEST', 1, SATICINO FROM CARILER "
                    "WHERE CARINO = ?"_s,
                    {idno, tarih, cariNo});
        // TUTAR and NETTUTAR both get the net amount, and KDVLITUTAR gets net + tax. Order
        // 900001's lines (100.10 + 20.02) and (50 + 10) sum to 120.12 + 60 = 180.12.
        for (const auto& [stok, miktar, net, vergi] : satirlar)
            m_db->Komut(u"INSERT INTO SIPARIS_SATIRLARI (IDNO, STOK_STOKNO, MIKTAR, ILKFIYAT, BIRIMFIYAT, "
                        "NETBIRIMFIYAT, TUTAR, INDIRIMTUTAR, NETTUTAR, KDV, VERGITUTARI, KDVLITUTAR, TARIH) "
                        "VALUES (?, ?, ?, 1, 1, 1, ?, 0, ?, 20, ?, ?, ?)"_s,
                        {idno, stok, miktar, net, net, vergi, net + vergi, tarih});
    }

    // Gathers the first column as ints. Comparing as sets ignores row order and repeated values.
    QSet<int> Kume(const QString& sql, const QVariantList& degerler = {}) const {
        QSet<int> k;
        QSqlQuery q = m_db->Sorgu(sql, degerler);
        while (q.next())
            k.insert(q.value(0).toInt());
        return k;
    }

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
        // MIN over no rows gives NULL, which toInt() turns into 0; the QVERIFY below catches that.
        m_temsilci1Carisi = m_db->Deger(u"SELECT MIN(CARINO) FROM CARILER WHERE SATICINO = 1 AND AKTIF = 1"_s).toInt();
        m_baskaCari = m_db->Deger(u"SELECT MIN(CARINO) FROM CARILER WHERE SATICINO = 2 AND AKTIF = 1"_s).toInt();
        QVERIFY(m_temsilci1Carisi > 0 && m_baskaCari > 0);
        // The 15th at one second past midnight and at 23:59, the 16th at midnight; and one order
        // of another representative's customer on the 15th.
        SiparisEkle(kIlkSiparis, m_temsilci1Carisi, kGun + 1.0 / 86400, {{1, 2, 100.10, 20.02}, {2, 1, 50, 10}});
        // 23/24 + 59/1440 of a day is 23:59, the last minute of the 15th.
        SiparisEkle(kIlkSiparis + 1, m_temsilci1Carisi, kGun + 23.0 / 24 + 59.0 / 1440, {{1, 3, 150.15, 30.03}});
        // Exactly midnight of the 16th: a range of the 15th alone must leave it out.
        SiparisEkle(kIlkSiparis + 2, m_temsilci1Carisi, kGun + 1, {{3, 7, 70, 14}});
        // Noon of the 15th, for SATICINO 2's customer. A range of the 15th includes it, but
        // TEMSILCI1 must not see it.
        SiparisEkle(kIlkSiparis + 3, m_baskaCari, kGun + 0.5, {{2, 4, 200, 40}});
        // The fixture rows are written before the server process starts.
        QVERIFY(m_sunucu->Baslat());
        m_baglanti = BaglantiAc(m_sunucu->Port());
        m_vekil = std::make_unique<TServerMethods1Client>(m_baglanti.get());
    }

    // Resets in reverse order of creation, proxy first, because it points into m_baglanti.
    void cleanupTestCase() {
        m_vekil.reset();
        m_baglanti.reset();
        m_db.reset();
        m_sunucu.reset();
    }

    // For the sales manager every order of an active customer in the range is a row, with the
    // sums of its lines; each representative's group adds up to what the database holds.
    void receivedOrdersEqualTheDatabase() {
        // Covers the whole range, so the result can be compared with unfiltered database queries.
        const TRapor r = Siparisler("TEMSILCI2", kBastan, kSona);
        QSet<int> satirlar;
        QMap<QString, std::pair<int, double>> gruplar; // representative: count, sum of TUTAR
        for (int i = 0; i < r.Sayi(); ++i) {
            const int idno = r.Deger(i, u"IDNO").toInt();
            satirlar.insert(idno);
            const double tutar = r.Deger(i, u"TUTAR").toDouble();
            QCOMPARE(tutar, Yuvarla2(m_db->Deger(u"SELECT COALESCE(SUM(KDVLITUTAR), 0) FROM SIPARIS_SATIRLARI "
                                                 "WHERE IDNO = ?"_s,
                                                 {idno})
                                         .toDouble()));
            // Fuzzy double comparison: net plus tax must give the total within QCOMPARE's relative
            // tolerance.
            QCOMPARE(r.Deger(i, u"NETTUTAR").toDouble() + r.Deger(i, u"VERGI").toDouble(), tutar);
            // operator[] creates the group as (0, 0.0) the first time a name appears.
            auto& g = gruplar[r.Deger(i, u"SATICIADI").toString()];
            ++g.first;
            g.second += tutar;
        }
        // Same IDNOs as every order of an active customer. The per-group counts below also catch
        // an order listed twice.
        QCOMPARE(satirlar, Kume(u"SELECT SI.IDNO FROM SIPARISLER SI JOIN CARILER C ON C.CARINO = SI.CARINO "
                                "WHERE C.AKTIF = 1"_s));
        // Per representative name, with '' when no SATICILAR row matches, gives the count of
        // orders and the sum of their totals. The inner T totals each order's lines; its LEFT JOIN
        // counts an order without lines as 0.
        QSqlQuery q = m_db->Sorgu(u"SELECT COALESCE(S.SATICIADI, ''), COUNT(*), SUM(T.TOPLAM) FROM SIPARISLER SI "
                                  "JOIN CARILER C ON C.CARINO = SI.CARINO LEFT JOIN SATICILAR S ON S.SATICINO = "
                                  "SI.SATICINO JOIN (SELECT O.IDNO, COALESCE(SUM(L.KDVLITUTAR), 0) AS TOPLAM FROM "
                                  "SIPARISLER O LEFT JOIN SIPARIS_SATIRLARI L ON L.IDNO = O.IDNO GROUP BY O.IDNO) T "
                                  "ON T.IDNO = SI.IDNO WHERE C.AKTIF = 1 GROUP BY 1"_s);
        int grupSayisi = 0;
        while (q.next()) {
            ++grupSayisi;
            // A name the report lacks comes back as (0, 0.0) and fails the count comparison.
            const auto g = gruplar.value(q.value(0).toString());
            QCOMPARE(g.first, q.value(1).toInt());
            // The report sums rounded order totals while the database sums unrounded ones, so they
            // may differ by less than half a cent. The group's name labels a failure.
            QVERIFY2(std::abs(g.second - q.value(2).toDouble()) < 0.005, qPrintable(q.value(0).toString()));
        }
        // Every database group matched, and the group counts are equal, so the report has no extra
        // group.
        QCOMPARE(grupSayisi, gruplar.size());
        // The fixture has customers of SATICINO 1 and 2, so there are at least two groups and the
        // grouping is really exercised.
        QVERIFY(grupSayisi > 1);

        // Rows come by representative, then date.
        for (int i = 1; i < r.Sayi(); ++i) {
            // QString's < compares UTF-16 code units, not by locale. Within one name, TARIH must
            // not decrease.
            const QString a = r.Deger(i - 1, u"SATICIADI").toString(), b = r.Deger(i, u"SATICIADI").toString();
            QVERIFY(a < b || (a == b && r.Deger(i - 1, u"TARIH").toDouble() <= r.Deger(i, u"TARIH").toDouble()));
        }
    }

    // The columns of the received orders, with the names the order's codes stand for.
    void receivedOrderRowCarriesItsNames() {
        // Both ends on the 15th select that whole day.
        const TRapor r = Siparisler("TEMSILCI2", kGun, kGun);
        // The exact column names and their order.
        const QStringList beklenen{u"SATICIADI"_s, u"IDNO"_s,      u"CARINO"_s, u"TARIH"_s,    u"KUR"_s,
                                   u"KURTL"_s,     u"VERENIDNO"_s, u"KARGO"_s,  u"TESLIM"_s,   u"VEREN"_s,
                                   u"CARIKOD"_s,   u"CARIADI"_s,   u"DURUM"_s,  u"KARGOADI"_s, u"VERGI"_s,
                                   u"NETTUTAR"_s,  u"TUTAR"_s};
        QStringList alanlar;
        for (int i = 0; i < r.veri->FieldCount(); ++i)
            alanlar << r.veri->Fields(i)->FieldName();
        QCOMPARE(alanlar, beklenen);
        // Keeps the last row with IDNO kIlkSiparis; -1 means no such row, and the check below
        // fails.
        int satir = -1;
        for (int i = 0; i < r.Sayi(); ++i)
            if (r.Deger(i, u"IDNO").toInt() == kIlkSiparis)
                satir = i;
        QVERIFY(satir >= 0);
        QCOMPARE(r.Deger(satir, u"CARINO").toInt(), m_temsilci1Carisi);
        QCOMPARE(r.Deger(satir, u"SATICIADI").toString(), u"AHMET YILMAZ"_s);
        QCOMPARE(r.Deger(satir, u"DURUM").toString(), u"Onaylandı"_s);
        // TESLIMID, KARGOTURID and KARGOID were all written as 1 by SiparisEkle, so the expected
        // names are read from rows with id 1.
        QCOMPARE(r.Deger(satir, u"TESLIM").toString(),
                 m_db->Deger(u"SELECT ADI FROM TESLIM_SEKILLERI WHERE TESLIMID = 1"_s).toString());
        QCOMPARE(r.Deger(satir, u"KARGO").toString(),
                 m_db->Deger(u"SELECT ADI FROM KARGO_TURLERI WHERE KARGOTURID = 1"_s).toString());
        QCOMPARE(r.Deger(satir, u"KARGOADI").toString(),
                 m_db->Deger(u"SELECT ADI FROM KARGO_FIRMALARI WHERE SIRANO = 1"_s).toString());
        QCOMPARE(r.Deger(satir, u"CARIADI").toString(),
                 m_db->Deger(u"SELECT CARIADI FROM CARILER WHERE CARINO = ?"_s, {m_temsilci1Carisi}).toString());
        // 100.10 + 50 = 150.10 net, 20.02 + 10 = 30.02 tax, 180.12 total.
        QCOMPARE(r.Deger(satir, u"NETTUTAR").toDouble(), 150.10);
        QCOMPARE(r.Deger(satir, u"VERGI").toDouble(), 30.02);
        QCOMPARE(r.Deger(satir, u"TUTAR").toDouble(), 180.12);
    }

    // A date stands for its whole day, whatever its time of day, and the two dates may come in
    // either order.
    void rangeCoversWholeDays_data() {
        QTest::addColumn<double>("t1");
        QTest::addColumn<double>("t2");
        QTest::addColumn<QSet<int>>("beklenen");
        // On the 15th: 00:00:01, 23:59 and noon. Order + 2, at 00:00 on the 16th, is not there.
        const QSet<int> onBes{kIlkSiparis, kIlkSiparis + 1, kIlkSiparis + 3};
        QTest::newRow("the 15th at noon") << kGun + 0.5 << kGun + 0.5 << onBes;
        QTest::newRow("the 15th at midnight") << kGun << kGun << onBes;
        // t1 is after t2, but both are on the 15th.
        QTest::newRow("the 15th late") << kGun + 0.99 << kGun + 0.2 << onBes;
        QTest::newRow("the 16th") << kGun + 1.7 << kGun + 1.01 << QSet<int>{kIlkSiparis + 2};
        // Reversed ends, the 16th then the 15th: both days are covered, so all four orders appear.
        QTest::newRow("16th to 15th") << kGun + 1.3 << kGun + 0.9
                                      << QSet<int>{kIlkSiparis, kIlkSiparis + 1, kIlkSiparis + 2, kIlkSiparis + 3};
        // kGun - 0.0001 is about 8.6 seconds before midnight, still the 14th. The order at
        // 00:00:01 on the 15th stays out.
        QTest::newRow("the 14th") << kGun - 1 << kGun - 0.0001 << QSet<int>{};
    }
    void rangeCoversWholeDays() {
        QFETCH(double, t1);
        QFETCH(double, t2);
        QFETCH(QSet<int>, beklenen);
        const TRapor r = Siparisler("TEMSILCI2", t1, t2);
        QSet<int> idler;
        for (int i = 0; i < r.Sayi(); ++i)
            idler.insert(r.Deger(i, u"IDNO").toInt());
        QCOMPARE(idler, beklenen);
    }

    // A representative sees the orders of the customers it represents, and no others.
    void representativeSeesItsOwnCustomers() {
        // TEMSILCI1's customers have SATICINO 1, as used to pick m_temsilci1Carisi.
        const TRapor r = Siparisler("TEMSILCI1", kBastan, kSona);
        QSet<int> idler;
        for (int i = 0; i < r.Sayi(); ++i)
            idler.insert(r.Deger(i, u"IDNO").toInt());
        QCOMPARE(idler, Kume(u"SELECT SI.IDNO FROM SIPARISLER SI JOIN CARILER C ON C.CARINO = SI.CARINO "
                             "WHERE C.AKTIF = 1 AND C.SATICINO = 1"_s));
        QVERIFY(idler.contains(kIlkSiparis));
        QVERIFY(!idler.contains(kIlkSiparis + 3));
        // Sold items of the 15th only. Order + 2's 7 pieces fall on the 16th and are out.
        const TRapor s = Stoklar("TEMSILCI1", kGun, kGun);
        double miktar = 0;
        for (int i = 0; i < s.Sayi(); ++i)
            miktar += s.Deger(i, u"MIKTAR").toDouble();
        QCOMPARE(miktar, 6.0); // 2 + 1 + 3 of its customer; the other customer's 4 are not there
    }

    // Sold items: one row per item with the sums of its order lines in the range, the most sold
    // first; the totals equal the database's.
    void soldItemsEqualTheDatabase() {
        const TRapor r = Stoklar("TEMSILCI2", kBastan, kSona);
        // Expected per item code: summed quantity, net, tax and total of all order lines of active
        // customers, with no date filter.
        QSqlQuery q = m_db->Sorgu(u"SELECT ST.KOD, SUM(SS.MIKTAR), SUM(SS.NETTUTAR), SUM(SS.VERGITUTARI), "
                                  "SUM(SS.KDVLITUTAR) FROM SIPARIS_SATIRLARI SS JOIN SIPARISLER SI ON SI.IDNO = "
                                  "SS.IDNO JOIN CARILER C ON C.CARINO = SI.CARINO JOIN STOKLAR ST ON ST.STOK_STOKNO = "
                                  "SS.STOK_STOKNO WHERE C.AKTIF = 1 GROUP BY ST.STOK_STOKNO"_s);
        QMap<QString, QList<double>> beklenen;
        while (q.next())
            beklenen.insert(q.value(0).toString(), {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                                                    q.value(4).toDouble()});
        // Exactly one report row per item that the database query returned.
        QCOMPARE(r.Sayi(), beklenen.size());
        for (int i = 0; i < r.Sayi(); ++i) {
            // An unknown KOD gives an empty list, so the size check on the next line fails before
            // b is indexed.
            const QList<double> b = beklenen.value(r.Deger(i, u"KOD").toString());
            QCOMPARE(b.size(), 4);
            QCOMPARE(r.Deger(i, u"MIKTAR").toDouble(), b[0]);
            QVERIFY(std::abs(r.Deger(i, u"NETTUTAR").toDouble() - b[1]) < 0.005);
            // The report's TLVERGI is compared with the summed VERGITUTARI.
            QVERIFY(std::abs(r.Deger(i, u"TLVERGI").toDouble() - b[2]) < 0.005);
            QVERIFY(std::abs(r.Deger(i, u"TUTAR").toDouble() - b[3]) < 0.005);
            // Quantities must not increase from row to row; equal quantities may appear in either
            // order.
            if (i > 0)
                QVERIFY(r.Deger(i - 1, u"MIKTAR").toDouble() >= r.Deger(i, u"MIKTAR").toDouble());
        }
        // Row 0 exists because the fixture orders contain items.
        QVERIFY(!r.Deger(0, u"ADI").toString().isEmpty());
    }

    // Dealers get no reports (403); a date outside the calendar is refused (400); without
    // credentials nobody gets one (401).
    void refusals_data() {
        QTest::addColumn<QByteArray>("kullanici");
        QTest::addColumn<double>("t1");
        QTest::addColumn<int>("durum");
        QTest::newRow("dealer") << QByteArray("BAYI3") << kGun << 403;
        QTest::newRow("reduced dealer") << QByteArray("BAYI4") << kGun << 403;
        // -5.0 is five days before 1899-12-30.
        QTest::newRow("date before 1900") << QByteArray("TEMSILCI2") << -5.0 << 400;
        // 3.0e6 days is beyond 2958465, the day count of 9999-12-31.
        QTest::newRow("date after 9999") << QByteArray("TEMSILCI2") << 3.0e6 << 400;
    }
    void refusals() {
        QFETCH(QByteArray, kullanici);
        QFETCH(double, t1);
        QFETCH(int, durum);
        // The session record comes through the proxy. The calls below then go raw, so the HTTP
        // status can be checked.
        const TSonucBilgisi s = OturumAl(*m_vekil, kullanici.constData());
        for (const QString& metot : {u"RaporAlinanSiparisler"_s, u"RaporEnCokSatilanStoklar"_s}) {
            // For the dealer rows t1 is a valid date, so their 403 comes from who the caller is.
            const QJsonArray argumanlar{KayitJson(s), t1, kGun};
            const THamCevap c = HamCagri(m_sunucu->Port(), metot, argumanlar, {kullanici.constData()});
            QCOMPARE(c.durum, durum);
            QVERIFY(!c.govde.value(u"error").toString().isEmpty());
            // The same arguments, including a valid session record, without the user's
            // credentials: the body alone does not authenticate.
            QCOMPARE(HamCagri(m_sunucu->Port(), metot, argumanlar).durum, 401);
        }
    }
};

// Provides main() with a QCoreApplication and runs every slot of TstSunucuRapor.
QTEST_GUILESS_MAIN(TstSunucuRapor)
#include "tst_sunucu_rapor.moc"
