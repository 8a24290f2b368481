// Previous orders, order lines and footers, back-order balances with their changes, and the order
// movements of an item, through the client's proxy against a real server process, checked in its
// database.
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <cmath>
#include <thread>

using namespace Qt::StringLiterals;
using datasnap::TDSTable;

namespace {

// Customer numbers of the two demo dealers. The balance changes below work on BAYI3's lines, and
// BAYI4's number serves as the wrong customer for an order or a line.
constexpr int kBayi3Cari = 1;
constexpr int kBayi4Cari = 2;
// A line is open when it is not closed and its undelivered part is above 0.0001, so a floating
// remainder does not count as open. For example, MIKTAR 5 and TESLIMEDILEN 4.99995 leave 0.00005,
// which is not open.
constexpr char kAcik[] = "L.KAPANDI = 0 AND L.MIKTAR - L.TESLIMEDILEN > 0.0001";

// Collects the first column of every result row as an int. Comparing sets ignores row order and
// duplicates.
QSet<int> Kume(const TTestVeritabani& v, const QString& sql, const QVariantList& degerler = {}) {
    QSet<int> k;
    QSqlQuery q = v.Sorgu(sql, degerler);
    while (q.next())
        k.insert(q.value(0).toInt());
    return k;
}

// Collects one column of every row of a server table, so it can be compared with the database sets
// above.
QSet<int> Kume(const TDSTable& t, QStringView sutun) {
    QSet<int> k;
    for (size_t r = 0; r < t.rows.size(); ++r)
        k.insert(Hucre(t, r, sutun).toInt());
    return k;
}

// A fingerprint of the tables the balance changes write.
QByteArray Parmakizi(const TTestVeritabani& v) {
    // Hashes every value of the three tables as text, each followed by '|'. The separator keeps
    // "1","23" apart from "12","3", and ORDER BY 1 keeps the row order stable, so equal contents
    // give equal hashes.
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& tablo : {u"SIPARISLER"_s, u"SIPARIS_SATIRLARI"_s, u"STOKLAR"_s}) {
        QSqlQuery q = v.Sorgu(u"SELECT * FROM %1 ORDER BY 1"_s.arg(tablo));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                h.addData(q.value(i).toString().toUtf8() + '|');
    }
    return h.result();
}

// An order line as the changes name it.
struct TSatir {
    int siraNo = 0;      // STOKHAR_NO
    int sepetSiraNo = 0; // SIRANO
    int stokNo = 0;
    // Ordered quantity (MIKTAR) and delivered quantity (TESLIMEDILEN) of the line.
    double miktar = 0, teslim = 0;
};

} // namespace

// One server process, one connection with its proxy and one direct database handle serve every
// slot. Qt runs the slots in declaration order on that shared database, so a later test sees what
// an earlier one changed. For example, the line deletingABalance closes is no longer open for
// changingABalance.
class TstSunucuSiparis : public QObject {
    Q_OBJECT
private:
    // Process under test; it is started once in initTestCase and lives for the whole case.
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<datasnap::TSQLConnection> m_baglanti;
    // Proxy built on a raw pointer to m_baglanti, so it must go before that connection.
    std::unique_ptr<TServerMethods1Client> m_vekil;
    std::unique_ptr<TTestVeritabani> m_db;

    // Logs in, and if cariNo is positive, puts that customer number in the session. A
    // representative session then names the customer it acts for.
    TSonucBilgisi Oturum(const char* kullanici, int cariNo = 0) {
        TSonucBilgisi s = OturumAl(*m_vekil, kullanici);
        if (cariNo > 0)
            s.SetCARINO(cariNo);
        return s;
    }

    // The `sira`-th open line of a customer (by line number), whose item has no other open line,
    // so that the item's ordered quantity shows this line's change alone.
    TSatir AcikSatir(int cariNo, int sira = 0) const {
        // First looks for open lines that already have deliveries, so changes that keep the
        // delivered part are checked against a nonzero value. The offset `sira` picks the n-th
        // such line by SIRANO.
        QSqlQuery q = m_db->Sorgu(
            u"SELECT L.SIRANO, L.SEPETSIRANO, L.STOK_STOKNO, L.MIKTAR, L.TESLIMEDILEN FROM SIPARIS_SATIRLARI L "
            "JOIN SIPARISLER S ON S.IDNO = L.IDNO WHERE S.CARINO = ? AND %1 AND L.TESLIMEDILEN > 0 "
            "ORDER BY L.SIRANO LIMIT 1 OFFSET ?"_s.arg(QLatin1String(kAcik)),
            {cariNo, sira});
        // Without such a line, counts from the highest SIRANO among any open lines instead. If
        // none is found either, the default TSatir with siraNo 0 is returned, which callers reject
        // with QVERIFY.
        if (!q.next()) {
            q = m_db->Sorgu(u"SELECT L.SIRANO, L.SEPETSIRANO, L.STOK_STOKNO, L.MIKTAR, L.TESLIMEDILEN FROM "
                            "SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO WHERE S.CARINO = ? AND %1 "
                            "ORDER BY L.SIRANO DESC LIMIT 1 OFFSET ?"_s.arg(QLatin1String(kAcik)),
                            {cariNo, sira});
            if (!q.next())
                return {};
        }
        // The column order of the query matches the field order of TSatir.
        return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(),
                q.value(4).toDouble()};
    }

    // The item's ordered quantity, which deleting or changing a balance moves by the change in the
    // open quantity.
    double Alinan(int stokNo) const {
        return m_db->Deger(u"SELECT ALINANSIPARIS FROM STOKLAR WHERE STOK_STOKNO = ?"_s, {stokNo}).toDouble();
    }
    // Reads one column of a line by its SIRANO. The column name is put straight into the SQL text,
    // so only the literal names of these tests go in.
    QVariant Satirda(int siraNo, const char* sutun) const {
        return m_db->Deger(u"SELECT %1 FROM SIPARIS_SATIRLARI WHERE SIRANO = ?"_s.arg(QLatin1String(sutun)), {siraNo});
    }

    // The raw parameters of a balance change (for the status and the message of a refusal).
    static QJsonArray Parametreler(const TSonucBilgisi& s, int stokNo, const TSatir& l, double adet, double bakiye) {
        // Parameters in the order the balance calls take them: session record, item, basket
        // number, line number, quantity, new balance, barcode. For BakiyeFiyatDegistir the price
        // and the rate are appended after these.
        return {KayitJson(s), stokNo, l.sepetSiraNo, l.siraNo, adet, bakiye, u"BARKOD"_s};
    }

private slots:
    // Record classes are registered before any call. The database handle is opened on the server's
    // file before the start. The connection needs the port, which is read only after Baslat.
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
        QVERIFY(m_sunucu->Baslat());
        m_baglanti = BaglantiAc(m_sunucu->Port());
        m_vekil = std::make_unique<TServerMethods1Client>(m_baglanti.get());
    }

    // Tears down in reverse: the proxy before its connection, and the database handle before the
    // server process.
    void cleanupTestCase() {
        m_vekil.reset();
        m_baglanti.reset();
        m_db.reset();
        m_sunucu.reset();
    }

    // The previous orders are the customer's orders, newest first, each with the rounded sums of
    // its lines, its state, delivery, cargo type and company as names.
    void previousOrdersAreTheCustomersOrders() {
        Oturum("BAYI3");
        const TDSTable t = Tablo(m_vekil->OncekiSiparisler(kBayi3Cari));
        // Rebuilds the expected rows: names through the joins and line sums rounded to two places.
        // The CAST to NUMERIC lets ROUND take the sums.
        QSqlQuery q = m_db->Sorgu(
            u"SELECT S.IDNO, D.DURUMADI, T.ADI, KT.ADI, KF.ADI, S.VERENINNOTU, S.ALANNOTU, "
            "(SELECT ROUND(CAST(SUM(TUTAR) AS NUMERIC), 2) FROM SIPARIS_SATIRLARI WHERE IDNO = S.IDNO), "
            "(SELECT ROUND(CAST(SUM(NETTUTAR) AS NUMERIC), 2) FROM SIPARIS_SATIRLARI WHERE IDNO = S.IDNO), "
            "(SELECT ROUND(CAST(SUM(VERGITUTARI) AS NUMERIC), 2) FROM SIPARIS_SATIRLARI WHERE IDNO = S.IDNO) FROM "
            "SIPARISLER S "
            "JOIN SIPARIS_DURUMLARI D ON D.DURUMNO = S.DURUM JOIN TESLIM_SEKILLERI T ON T.TESLIMID = S.TESLIMID "
            "JOIN KARGO_TURLERI KT ON KT.KARGOTURID = S.KARGOTURID JOIN KARGO_FIRMALARI KF ON KF.SIRANO = S.KARGOID "
            "WHERE S.CARINO = ? ORDER BY S.IDNO DESC"_s,
            {kBayi3Cari});
        // r counts the database rows. Checking r against the table size before each Hucre keeps
        // the lookup in range.
        size_t r = 0;
        for (; q.next(); ++r) {
            QVERIFY(r < t.rows.size());
            QCOMPARE(Hucre(t, r, u"IDNO").toInt(), q.value(0).toInt());
            QCOMPARE(Hucre(t, r, u"CARINO").toInt(), kBayi3Cari);
            QCOMPARE(Hucre(t, r, u"DURUM").toString(), q.value(1).toString());
            QCOMPARE(Hucre(t, r, u"TESLIM").toString(), q.value(2).toString());
            QCOMPARE(Hucre(t, r, u"KARGO").toString(), q.value(3).toString());
            QCOMPARE(Hucre(t, r, u"KARGOADI").toString(), q.value(4).toString());
            QCOMPARE(Hucre(t, r, u"VERENINNOTU").toString(), q.value(5).toString());
            QCOMPARE(Hucre(t, r, u"ALANNOTU").toString(), q.value(6).toString());
            QCOMPARE(Hucre(t, r, u"TUTAR").toDouble(), q.value(7).toDouble());
            QCOMPARE(Hucre(t, r, u"NETTUTAR").toDouble(), q.value(8).toDouble());
            QCOMPARE(Hucre(t, r, u"VERGI").toDouble(), q.value(9).toDouble());
        }
        // Equal counts after the loop mean the server sent no extra rows. For example, 7 server
        // rows against 6 database rows fails here.
        QCOMPARE(t.rows.size(), r);
        QVERIFY(r >= 6); // the demo dealer has an order in every state
    }

    // The lines of an order, the balances and the movements come as one table of the same columns.
    void linesBalancesAndMovementsAreTheDatabasesRows() {
        Oturum("TEMSILCI2"); // sees every customer
        // The customer's newest order.
        const int siparis = m_db->Deger(u"SELECT MAX(IDNO) FROM SIPARISLER WHERE CARINO = ?"_s, {kBayi3Cari}).toInt();
        const TDSTable ayrinti = Tablo(m_vekil->SiparisAyrintisi2(kBayi3Cari, siparis));
        const TDSTable bakiyeler = Tablo(m_vekil->BakiyelerVer2(kBayi3Cari));
        const TDSTable hepsi = Tablo(m_vekil->TumSiparislerVer(kBayi3Cari, 0));
        // All three results must have the same number of columns. The names are compared between
        // the order lines and all movements.
        QCOMPARE(ayrinti.columns.size(), bakiyeler.columns.size());
        QCOMPARE(hepsi.columns.size(), bakiyeler.columns.size());
        for (int i = 0; i < ayrinti.columns.size(); ++i)
            QCOMPARE(ayrinti.columns[i].name, hepsi.columns[i].name);

        QCOMPARE(Kume(ayrinti, u"STOKHAR_NO"),
                 Kume(*m_db, u"SELECT SIRANO FROM SIPARIS_SATIRLARI WHERE IDNO = ?"_s, {siparis}));
        QCOMPARE(Kume(bakiyeler, u"STOKHAR_NO"),
                 Kume(*m_db,
                      u"SELECT L.SIRANO FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                      "WHERE S.CARINO = ? AND %1"_s.arg(QLatin1String(kAcik)),
                      {kBayi3Cari}));
        // Without an open line, the set comparison above would pass on two empty sets.
        QVERIFY(!bakiyeler.rows.empty());
        QCOMPARE(Kume(hepsi, u"STOKHAR_NO"),
                 Kume(*m_db,
                      u"SELECT L.SIRANO FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                      "WHERE S.CARINO = ?"_s,
                      {kBayi3Cari}));
        // The balance is the undelivered part of an open line, 0 otherwise; SIRANO the basket number.
        for (const TDSTable* t : {&bakiyeler, &hepsi}) {
            // KALAN is derived per line. MIKTAR 10, TESLIMEDILEN 4 and KAPANDI 0 give 6, while
            // KAPANDI 1 gives 0. The table's SIRANO holds the basket number, and the line number
            // comes as STOKHAR_NO.
            for (size_t r = 0; r < t->rows.size(); ++r) {
                const int no = Hucre(*t, r, u"STOKHAR_NO").toInt();
                QSqlQuery q = m_db->Sorgu(
                    u"SELECT CASE WHEN KAPANDI = 0 THEN MIKTAR - TESLIMEDILEN ELSE 0 END, SEPETSIRANO, TESLIMEDILEN "
                    "FROM SIPARIS_SATIRLARI WHERE SIRANO = ?"_s,
                    {no});
                QVERIFY(q.next());
                QCOMPARE(Hucre(*t, r, u"KALAN").toDouble(), q.value(0).toDouble());
                QCOMPARE(Hucre(*t, r, u"SIRANO").toInt(), q.value(1).toInt());
                QCOMPARE(Hucre(*t, r, u"TESLIMEDILEN").toDouble(), q.value(2).toDouble());
            }
        }
        // One item's movements are that item's lines.
        const int stok = Hucre(hepsi, 0, u"STOK_STOKNO").toInt();
        const TDSTable birStok = Tablo(m_vekil->TumSiparislerVer(kBayi3Cari, stok));
        QCOMPARE(Kume(birStok, u"STOKHAR_NO"),
                 Kume(*m_db,
                      u"SELECT L.SIRANO FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                      "WHERE S.CARINO = ? AND L.STOK_STOKNO = ?"_s,
                      {kBayi3Cari, stok}));
        QCOMPARE(Kume(birStok, u"STOK_STOKNO"), QSet<int>{stok});
        // An order under another customer's number shows no lines.
        QCOMPARE(Tablo(m_vekil->SiparisAyrintisi2(kBayi4Cari, siparis)).rows.size(), size_t(0));
    }

    void footerOfAnOrder() {
        Oturum("TEMSILCI2");
        // The customer's oldest order.
        const int siparis = m_db->Deger(u"SELECT MIN(IDNO) FROM SIPARISLER WHERE CARINO = ?"_s, {kBayi3Cari}).toInt();
        // Writes a known seller note directly into the database, so the comparison at SaticiNotu
        // checks real text rather than an empty value.
        m_db->Komut(u"UPDATE SIPARISLER SET SATICINOTU = 'Müşteri aranacak' WHERE IDNO = ?"_s, {siparis});
        // With customer 0 and a representative session, the footer of any order comes back. A
        // customer number that does not own the order gives a null answer, as the checks below
        // expect.
        const TSiparisDipAyrinti* dip = m_vekil->SiparisAytintisiDip(0, siparis);
        QVERIFY(dip);
        QSqlQuery q = m_db->Sorgu(u"SELECT D.DURUMADI, T.ADI, KT.ADI, KF.ADI, S.VEREN, S.VERENINNOTU, S.ALANNOTU "
                                  "FROM SIPARISLER S JOIN SIPARIS_DURUMLARI D ON D.DURUMNO = S.DURUM "
                                  "JOIN TESLIM_SEKILLERI T ON T.TESLIMID = S.TESLIMID "
                                  "JOIN KARGO_TURLERI KT ON KT.KARGOTURID = S.KARGOTURID "
                                  "JOIN KARGO_FIRMALARI KF ON KF.SIRANO = S.KARGOID WHERE S.IDNO = ?"_s,
                                  {siparis});
        QVERIFY(q.next());
        QCOMPARE(dip->Durumu(), q.value(0).toString());
        QCOMPARE(dip->TeslimCinsi(), q.value(1).toString());
        QCOMPARE(dip->KargoCinsi(), q.value(2).toString());
        QCOMPARE(dip->Kargo(), q.value(3).toString());
        QCOMPARE(dip->Veren(), q.value(4).toString());
        QCOMPARE(dip->SizinMesaj(), q.value(5).toString());
        QCOMPARE(dip->BizimMesaj(), q.value(6).toString());
        QCOMPARE(dip->SaticiNotu(), u"Müşteri aranacak"_s);
        QVERIFY(!m_vekil->SiparisAytintisiDip(kBayi4Cari, siparis)); // not that customer's order
        QVERIFY(!m_vekil->SiparisAytintisiDip(0, 987654));           // no such order
    }

    // Deleting a balance closes the line and takes its open quantity off the item's orders; the
    // reloaded list no longer has it.
    void deletingABalance() {
        // Worked case: MIKTAR 10, TESLIMEDILEN 4 and ALINANSIPARIS 50. The call passes quantity 10
        // and balance 6. The line stays at 10/4 but is closed, and the item drops to 44.
        const TSonucBilgisi s = Oturum("BAYI3");
        const TSatir l = AcikSatir(kBayi3Cari);
        QVERIFY(l.siraNo > 0);
        const double alinan = Alinan(l.stokNo);
        QCOMPARE(m_vekil->BakiyeDuzenle(OturumKopyasi(s), l.stokNo, l.sepetSiraNo, l.siraNo, l.miktar,
                                        l.miktar - l.teslim, u"BARKOD"_s),
                 1);
        QCOMPARE(Satirda(l.siraNo, "KAPANDI").toInt(), 1);
        QCOMPARE(Satirda(l.siraNo, "MIKTAR").toDouble(), l.miktar); // what was ordered and delivered stays
        QCOMPARE(Satirda(l.siraNo, "TESLIMEDILEN").toDouble(), l.teslim);
        QCOMPARE(Alinan(l.stokNo), alinan - (l.miktar - l.teslim));
        const QSet<int> kalanlar = Kume(Tablo(m_vekil->BakiyelerVer2(kBayi3Cari)), u"STOKHAR_NO");
        QVERIFY(!kalanlar.contains(l.siraNo));
    }

    // A new balance keeps what was delivered: ordered = delivered + the new balance, the amounts
    // at the line's prices, the item's ordered quantity moved by the difference.
    void changingABalance() {
        const TSonucBilgisi s = Oturum("BAYI3");
        const TSatir l = AcikSatir(kBayi3Cari);
        QVERIFY(l.siraNo > 0);
        const double alinan = Alinan(l.stokNo);
        const double fiyat = Satirda(l.siraNo, "BIRIMFIYAT").toDouble();
        const double net = Satirda(l.siraNo, "NETBIRIMFIYAT").toDouble();
        // Passes 7 as both quantity and new balance. With MIKTAR 10 and TESLIMEDILEN 4, the line
        // becomes 11. At a unit price of 2.5, TUTAR becomes 27.5. The item's 50 becomes 50 + 7 - 6
        // = 51.
        QCOMPARE(m_vekil->BakiyeDegistir(OturumKopyasi(s), l.stokNo, l.sepetSiraNo, l.siraNo, 7, 7, u"BARKOD"_s), 1);
        QCOMPARE(Satirda(l.siraNo, "MIKTAR").toDouble(), l.teslim + 7);
        QCOMPARE(Satirda(l.siraNo, "KAPANDI").toInt(), 0);
        QCOMPARE(Satirda(l.siraNo, "TUTAR").toDouble(), std::round((l.teslim + 7) * fiyat * 100) / 100);
        QCOMPARE(Satirda(l.siraNo, "NETTUTAR").toDouble(), std::round((l.teslim + 7) * net * 100) / 100);
        QCOMPARE(Alinan(l.stokNo), alinan + 7 - (l.miktar - l.teslim));
        // The reloaded list shows the new balance.
        const TDSTable bakiyeler = Tablo(m_vekil->BakiyelerVer2(kBayi3Cari));
        bool bulundu = false;
        // The line must appear in the reloaded balances with KALAN 7.
        for (size_t r = 0; r < bakiyeler.rows.size(); ++r) {
            if (Hucre(bakiyeler, r, u"STOKHAR_NO").toInt() == l.siraNo) {
                QCOMPARE(Hucre(bakiyeler, r, u"KALAN").toDouble(), 7.0);
                bulundu = true;
            }
        }
        QVERIFY(bulundu);
    }

    // The price dialog's one rate: the stored net unit price is the dialog's price less the rate,
    // rounded to the cent, whatever rates the line had; the first price stays.
    void changingAPrice_data() {
        // Expected net prices. "half cent up": 0.15 less 50% is 0.075, stored as 0.08. "an odd
        // rate": 1234.56 × 0.875 = 1080.24. "everything off" leaves 0.
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("net");
        QTest::newRow("200 less 10") << 200.0 << 10.0 << 180.0;
        QTest::newRow("no discount") << 99.99 << 0.0 << 99.99;
        QTest::newRow("half cent up") << 0.15 << 50.0 << 0.08;
        QTest::newRow("an odd rate") << 1234.56 << 12.5 << 1080.24;
        QTest::newRow("everything off") << 50.0 << 100.0 << 0.0;
        QTest::newRow("free of charge") << 0.0 << 0.0 << 0.0;
    }

    void changingAPrice() {
        QFETCH(double, fiyat);
        QFETCH(double, oran);
        QFETCH(double, net);
        // A representative session carrying BAYI3's number, since price changes are refused to
        // dealers. Offset 1 takes the second delivered line rather than the first.
        const TSonucBilgisi s = Oturum("TEMSILCI2", kBayi3Cari);
        const TSatir l = AcikSatir(kBayi3Cari, 1);
        QVERIFY(l.siraNo > 0);
        // Sets the second and third rates to nonzero values, so the check below shows the call
        // clears every rate but the first.
        m_db->Komut(u"UPDATE SIPARIS_SATIRLARI SET INDIRIMORANI2 = 5, INDIRIMORANI3 = 3 WHERE SIRANO = ?"_s,
                    {l.siraNo});
        // Read before each call, because every data row reuses the same line and the first price
        // must survive them all.
        const double ilk = Satirda(l.siraNo, "ILKFIYAT").toDouble();
        const double alinan = Alinan(l.stokNo);
        // Passes item 0, and the line's own MIKTAR as quantity and balance. A price change must
        // leave MIKTAR and the item's ordered quantity as they were.
        QCOMPARE(m_vekil->BakiyeFiyatDegistir(OturumKopyasi(s), 0, l.sepetSiraNo, l.siraNo, l.miktar, l.miktar,
                                              u"BARKOD"_s, fiyat, oran),
                 1);
        QCOMPARE(Satirda(l.siraNo, "BIRIMFIYAT").toDouble(), fiyat);
        QCOMPARE(Satirda(l.siraNo, "INDIRIMORANI1").toDouble(), oran);
        for (const char* sutun : {"INDIRIMORANI2", "INDIRIMORANI3", "INDIRIMORANI4"})
            QCOMPARE(Satirda(l.siraNo, sutun).toDouble(), 0.0);
        QCOMPARE(Satirda(l.siraNo, "NETBIRIMFIYAT").toDouble(), net);
        QCOMPARE(Satirda(l.siraNo, "NETTUTAR").toDouble(), std::round(l.miktar * net * 100) / 100);
        QCOMPARE(Satirda(l.siraNo, "MIKTAR").toDouble(), l.miktar);
        QCOMPARE(Satirda(l.siraNo, "ILKFIYAT").toDouble(), ilk);
        QCOMPARE(Alinan(l.stokNo), alinan);
    }

    // Refused changes answer a clear Turkish message and change nothing.
    void refusedChangesChangeNothing_data() {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<int>("cari");      // the customer whose line is named
        QTest::addColumn<QString>("bozma"); // what is wrong with the request
        QTest::addColumn<QString>("mesaj"); // a part of the answer's message
        QTest::addColumn<int>("durum");
        const QString bulunamadi = u"Sipariş bakiyesi bulunamadı."_s;
        const QString yetkisiz = u"erişim yetkiniz yok"_s;
        const auto satir = [](const char* ad, const QString& metot, const QString& kullanici, const QString& bozma,
                              const QString& mesaj, int durum) {
            QTest::newRow(ad) << metot << kullanici << kBayi3Cari << bozma << mesaj << durum;
        };
        const QString degistir = u"BakiyeDegistir"_s, sil = u"BakiyeDuzenle"_s, fiyat = u"BakiyeFiyatDegistir"_s;
        satir("zero balance", degistir, u"BAYI3"_s, u"bakiye 0"_s, u"Yeni bakiye 0'dan büyük"_s, 400);
        satir("negative balance", degistir, u"BAYI3"_s, u"bakiye -3"_s, u"Yeni bakiye 0'dan büyük"_s, 400);
        satir("negative price", fiyat, u"TEMSILCI2"_s, u"fiyat -1"_s, u"Fiyat 0 ile"_s, 400);
        satir("rate above 100", fiyat, u"TEMSILCI2"_s, u"oran 101"_s, u"İndirim oranı 0 ile 100"_s, 400);
        satir("negative rate", fiyat, u"TEMSILCI2"_s, u"oran -1"_s, u"İndirim oranı 0 ile 100"_s, 400);
        satir("a dealer's price", fiyat, u"BAYI3"_s, QString(), u"yalnızca satış personeli"_s, 403);
        satir("another dealer's line", degistir, u"BAYI4"_s, QString(), yetkisiz, 403);
        satir("another dealer's deletion", sil, u"BAYI4"_s, QString(), yetkisiz, 403);
        satir("numbers of two lines", sil, u"BAYI3"_s, u"sepetsirano"_s, bulunamadi, 400);
        satir("another item", sil, u"BAYI3"_s, u"stokno"_s, bulunamadi, 400);
        satir("a closed line", degistir, u"BAYI3"_s, u"kapali"_s, u"açık bakiyesi kalmamış"_s, 400);
    }

    void refusedChangesChangeNothing() {
        QFETCH(QString, metot);
        QFETCH(QString, kullanici);
        QFETCH(int, cari);
        QFETCH(QString, bozma);
        QFETCH(QString, mesaj);
        QFETCH(int, durum);
        // Only representative sessions carry a customer number; a dealer's session keeps its own.
        const TSonucBilgisi s = Oturum(kullanici.toLatin1().constData(), kullanici.startsWith(u"TEMSILCI") ? cari : 0);
        // Offset 2 selects the third delivered open line, which leaves the lines that are picked
        // at offsets 0 and 1 aside.
        TSatir l = AcikSatir(cari, 2);
        QVERIFY(l.siraNo > 0);
        // Swaps in a closed line of the same customer with its own basket and item numbers. The
        // QVERIFY fails the row if the customer has no closed line.
        if (bozma == u"kapali"_s) {
            l.siraNo = m_db->Deger(u"SELECT L.SIRANO FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                                   "WHERE S.CARINO = ? AND L.KAPANDI = 1"_s,
                                   {cari})
                           .toInt();
            QVERIFY(l.siraNo > 0);
            l.sepetSiraNo = Satirda(l.siraNo, "SEPETSIRANO").toInt();
            l.stokNo = Satirda(l.siraNo, "STOK_STOKNO").toInt();
        }
        // A basket number one higher no longer matches the line number, so the pair names no line.
        if (bozma == u"sepetsirano"_s)
            l.sepetSiraNo += 1;
        int stokNo = l.stokNo;
        if (bozma == u"stokno"_s)
            stokNo += 1;
        // Quantity 2. The balance comes from the text after the space, so "bakiye -3" gives -3;
        // otherwise the balance is 2.
        QJsonArray p =
            Parametreler(s, stokNo, l, 2, bozma.startsWith(u"bakiye") ? bozma.section(u' ', 1).toDouble() : 2);
        if (metot == u"BakiyeFiyatDegistir"_s) {
            // Price 100 and rate 10 unless the row spoils one. "oran 101" gives a rate of 101.
            p.append(bozma == u"fiyat -1"_s ? -1.0 : 100.0);
            p.append(bozma.startsWith(u"oran") ? bozma.section(u' ', 1).toDouble() : 10.0);
        }
        const QByteArray once = Parmakizi(*m_db);
        const QByteArray ad = kullanici.toLatin1();
        // A raw call bypasses the proxy, so the status and the error body can be read. `ad` holds
        // the bytes that constData points into for the whole call.
        const THamCevap cevap = HamCagri(m_sunucu->Port(), metot, p, {ad.constData()});
        QCOMPARE(cevap.durum, durum);
        QVERIFY2(cevap.govde.value(u"error"_s).toString().contains(mesaj),
                 qPrintable(cevap.govde.value(u"error"_s).toString()));
        // The fingerprint taken after the refused call must equal the one taken before it.
        QCOMPARE(Parmakizi(*m_db), once);
    }

    // SIGKILL while a balance change is being written: afterwards the line, the item's ordered
    // quantity and everything else the change wrote are either all there or all absent. Triggers
    // of the test make each of the change's statements write many pages, so that the kill lands
    // after the first statement and inside the second.
    void killDuringABalanceChangeLeavesAllOrNothing() {
        YALNIZ_SQLITE(); // SQLite's own files; on PostgreSQL: tst_sunucu_motorlar
        // A second server process of its own, so killing it leaves m_sunucu running for the rest
        // of the case.
        TSunucuSureci sunucu(300);
        TSatir l;
        {
            // The setup handle lives only in this block and is closed before the server starts.
            TTestVeritabani v(sunucu.Veritabani());
            v.Komut(u"CREATE TABLE YUK (NEREDEN TEXT, VERI BLOB)"_s);
            // Each UPDATE on the line table or the item table inserts 40000 rows of 1000 random
            // bytes tagged with the table's name, about 40 MB per statement.
            for (const QString& tablo : {u"SIPARIS_SATIRLARI"_s, u"STOKLAR"_s})
                v.Komut(
                    u"CREATE TRIGGER YUK_%1 AFTER UPDATE ON %1 BEGIN "
                    "INSERT INTO YUK WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                    "SELECT '%1', randomblob(1000) FROM n; END"_s.arg(tablo));
            // Empties the write-ahead log, so the growth measured later starts from a small file.
            v.Komut(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
            QSqlQuery q = v.Sorgu(u"SELECT L.SIRANO, L.SEPETSIRANO, L.STOK_STOKNO, L.MIKTAR, L.TESLIMEDILEN FROM "
                                  "SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO WHERE S.CARINO = ? AND %1 "
                                  "ORDER BY L.SIRANO LIMIT 1"_s.arg(QLatin1String(kAcik)),
                                  {kBayi3Cari});
            QVERIFY(q.next());
            l = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(),
                 q.value(4).toDouble()};
        }
        // Opened before the start and kept open through the kill, to read the state afterwards.
        TTestVeritabani okuyucu(sunucu.Veritabani());
        const double alinanOnce =
            okuyucu.Deger(u"SELECT ALINANSIPARIS FROM STOKLAR WHERE STOK_STOKNO = ?"_s, {l.stokNo}).toDouble();
        QVERIFY(sunucu.Baslat());
        TSonucBilgisi s;
        {
            // Logs in on a short-lived connection. Only the session record is carried into the raw
            // call.
            auto b = BaglantiAc(sunucu.Port(), "BAYI3");
            TServerMethods1Client p(b.get());
            s = OturumAl(p, "BAYI3");
        }
        // What the server has written: the log, and the database file that a checkpoint fills from
        // it after a commit.
        const auto yazilan = [dosya = sunucu.Veritabani()] {
            return QFileInfo(dosya).size() + QFileInfo(dosya + u"-wal"_s).size();
        };
        const qint64 once = yazilan();
        // The raw call blocks until the server answers or dies, so it runs on its own thread while
        // this one watches the file sizes. Its answer is not used.
        std::thread istek([&] {
            HamCagri(sunucu.Port(), u"BakiyeDegistir"_s,
                     {KayitJson(s), l.stokNo, l.sepetSiraNo, l.siraNo, 9, 9, u"BARKOD"_s}, {"BAYI3"});
        });
        // One statement's trigger writes some 40 MB; past 55 MB the second statement is under way.
        const bool ortasinda =
            QTest::qWaitFor([&] { return yazilan() > once + 55 * 1024 * 1024 || !sunucu.Calisiyor(); }, 120000);
        // Kills the server even after a timeout, so the request thread returns and can be joined.
        sunucu.Oldur();
        istek.join();
        QVERIFY(ortasinda);

        QCOMPARE(okuyucu.Deger(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        const double miktar =
            okuyucu.Deger(u"SELECT MIKTAR FROM SIPARIS_SATIRLARI WHERE SIRANO = ?"_s, {l.siraNo}).toDouble();
        const double alinan =
            okuyucu.Deger(u"SELECT ALINANSIPARIS FROM STOKLAR WHERE STOK_STOKNO = ?"_s, {l.stokNo}).toDouble();
        const int yuk = okuyucu.Deger(u"SELECT COUNT(*) FROM YUK"_s).toInt();
        // An unchanged MIKTAR means the whole change rolled back: the item's quantity must be
        // unchanged and no trigger rows may remain.
        if (miktar == l.miktar) {
            QCOMPARE(alinan, alinanOnce);
            QCOMPARE(yuk, 0);
        } else {
            qWarning("the change was committed before the kill landed");
            // A committed change has all of its writes. With MIKTAR 10, TESLIMEDILEN 4 and 50
            // ordered, the line becomes 13 and the item 50 + 9 - 6 = 53. The 80000 rows are two
            // triggers × 40000 rows.
            QCOMPARE(miktar, l.teslim + 9);
            QCOMPARE(alinan, alinanOnce + 9 - (l.miktar - l.teslim));
            QCOMPARE(yuk, 80000);
        }
    }
};

// Runs the slots in declaration order without a GUI. The tests above rely on that order because
// they share one database.
QTEST_GUILESS_MAIN(TstSunucuSiparis)
#include "tst_sunucu_siparis.moc"
