// The basket, its marks, the delivery and cargo choices, the order and the overdue warning,
// through the client's proxy against a real server process, checked in its database.
#include "server/store/arama.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using datasnap::TDSTable;

namespace {

// Worked through the expected values: 1000 × 0.80 × 0.90 = 720 net per piece, checked in
// dealerGetsTheServersAmounts.
constexpr int kBalata = 900001; // BOSCH, FİLTRE, list price 1000, VAT 20: customer 1 gets 20 + 10 %
// The accounts the logins BAYI3 and BAYI4 act on. dealerGetsTheServersAmounts checks that BAYI3's
// line gets CARINO 1.
constexpr int kBayi3Cari = 1;
constexpr int kBayi4Cari = 2;

// Adds the test item, with DURUM 3, which basketPacketCarriesTheGridsColumns reads back. It then
// calls StokDiziniYenile for that item on the same database.
void DenemeStoguEkle(const TTestVeritabani& v) {
    v.Komut(u"INSERT INTO STOKLAR (STOK_STOKNO, KOD, ADI, BARKOD, MARKA, ANAGRUP, LISTEFIYAT1, KDV, DURUM) "
            "VALUES (?, 'TST.900001', 'FREN BALATASI TEST', '8690000900001', 'BOSCH', 'FİLTRE', 1000, 20, 3)"_s,
            {kBalata});
    StokDiziniYenile(v.Db(), kBalata);
}

// Today, by the local calendar, as a day count from 1899-12-30 with no time part. overdueWarning's
// dates are offsets from it.
double OleBugun() {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

// A fingerprint of the tables the basket and order methods write.
QByteArray Parmakizi(const TTestVeritabani& v) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& tablo : {u"SEPET"_s, u"SIPARISLER"_s, u"SIPARIS_SATIRLARI"_s, u"STOKLAR"_s}) {
        QSqlQuery q = v.Sorgu(u"SELECT * FROM %1 ORDER BY 1"_s.arg(tablo));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                h.addData(q.value(i).toString().toUtf8() + '|');
    }
    return h.result();
}

// First column as a set of ints, so row order does not matter.
QSet<int> Kume(const TTestVeritabani& v, const QString& sql, const QVariantList& degerler = {}) {
    QSet<int> k;
    QSqlQuery q = v.Sorgu(sql, degerler);
    while (q.next())
        k.insert(q.value(0).toInt());
    return k;
}

} // namespace

// Basket lines that one test function adds stay for the functions after it, since QtTest runs the
// slots in declaration order. So functions find their own line with SonSatir, or compare
// fingerprints, instead of assuming an empty basket.
class TstSunucuSepet : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<datasnap::TSQLConnection> m_baglanti;
    std::unique_ptr<TServerMethods1Client> m_vekil;
    std::unique_ptr<TTestVeritabani> m_db;
    // Set in initTestCase to the lowest active customer whose SATICINO is not 1.
    int m_digerCari = 0; // a customer of another representative

    TSonucBilgisi Oturum(const char* kullanici) { return OturumAl(*m_vekil, kullanici); }
    // Sets CARINO only on the local session record, so a representative's calls name the customer
    // they act for.
    TSonucBilgisi TemsilciOturumu(const char* kullanici, int cariNo) {
        TSonucBilgisi s = Oturum(kullanici);
        s.SetCARINO(cariNo);
        return s;
    }

    // SepetEkle2 of kBalata with the given client-side values.
    int Ekle(const TSonucBilgisi& s, double miktar, double fiyat, double ind1 = 0, int stokNo = kBalata) {
        return m_vekil->SepetEkle2(OturumKopyasi(s), s.CARINO(), stokNo, u"BASKA BARKOD"_s, u"BASKA AD"_s, miktar, 0.0,
                                   fiyat, ind1, s.Sirano(), 1, 50.0, 0.0, 0.0);
    }
    // The argument after Sirano() names the line to change. Stock 0, the names and the 75 sent
    // there must not overwrite the stored item or rates.
    int Guncelle(const TSonucBilgisi& s, int satir, double miktar, double fiyat) {
        return m_vekil->SepetGuncelle2(OturumKopyasi(s), s.CARINO(), 0, u"X"_s, u"Y"_s, miktar, 0.0, fiyat, 75.0,
                                       s.Sirano(), satir, 0.0, 0.0, 0.0);
    }
    // Highest SIRANO in the whole table. It is the line just added only while numbers grow, which
    // lineNumbersAreNotReused checks.
    int SonSatir() const { return m_db->Deger(u"SELECT MAX(SIRANO) FROM SEPET"_s).toInt(); }
    // The column name is pasted into the SQL, so only fixed names from this file are passed. A
    // missing row gives an invalid QVariant.
    QVariant Sutun(int satir, const char* sutun) const {
        return m_db->Deger(u"SELECT %1 FROM SEPET WHERE SIRANO = ?"_s.arg(QLatin1String(sutun)), {satir});
    }
    TDSTable Sepet(int cariNo) { return m_vekil->SepetVer2(cariNo).table; }
    int SiparisSayisi() const { return m_db->Deger(u"SELECT COUNT(*) FROM SIPARISLER"_s).toInt(); }

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
        DenemeStoguEkle(*m_db);
        // A customer outside TEMSILCI1's set, used for "another's customer" cases and as the
        // overdueWarning customer.
        m_digerCari = m_db->Deger(u"SELECT MIN(CARINO) FROM CARILER WHERE SATICINO <> 1 AND AKTIF = 1"_s).toInt();
        QVERIFY(m_digerCari > 0);
        QVERIFY(m_sunucu->Baslat());
        m_baglanti = BaglantiAc(m_sunucu->Port());
        m_vekil = std::make_unique<TServerMethods1Client>(m_baglanti.get());
    }

    void cleanupTestCase() {
        m_vekil.reset();
        m_baglanti.reset();
        m_db.reset();
        m_sunucu.reset();
    }

    // A dealer's client that sends a wrong price, discount, VAT rate, code and name still gets
    // the server's: list price 1000 less 20 then 10 per cent, VAT 20, three pieces.
    void dealerGetsTheServersAmounts() {
        const TSonucBilgisi s = Oturum("BAYI3");
        // Price 1 and a first discount of 90 are sent; the server must use its own.
        QCOMPARE(Ekle(s, 3, 1.0, 90.0), 1);
        const int satir = SonSatir();
        QCOMPARE(Sutun(satir, "CARINO").toInt(), kBayi3Cari);
        QCOMPARE(Sutun(satir, "BIRIMFIYAT").toDouble(), 1000.0);
        QCOMPARE(Sutun(satir, "INDIRIMORANI1").toDouble(), 20.0);
        QCOMPARE(Sutun(satir, "INDIRIMORANI2").toDouble(), 10.0);
        QCOMPARE(Sutun(satir, "INDIRIMORANI3").toDouble(), 0.0);
        // 1000 × (1 - 0.20) × (1 - 0.10) = 720.
        QCOMPARE(Sutun(satir, "NETBIRIMFIYAT").toDouble(), 720.0);
        // Gross: 3 × 1000 = 3000. Net: 3 × 720 = 2160. Discount: 3000 - 2160 = 840.
        QCOMPARE(Sutun(satir, "TUTAR").toDouble(), 3000.0);
        QCOMPARE(Sutun(satir, "NETTUTAR").toDouble(), 2160.0);
        QCOMPARE(Sutun(satir, "INDIRIMTUTAR").toDouble(), 840.0);
        QCOMPARE(Sutun(satir, "KDV").toDouble(), 20.0);
        // 2160 × 20 % = 432; with tax, 2160 + 432 = 2592.
        QCOMPARE(Sutun(satir, "VERGITUTARI").toDouble(), 432.0);
        QCOMPARE(Sutun(satir, "KDVLITUTAR").toDouble(), 2592.0);
        QCOMPARE(Sutun(satir, "STOKADI").toString(), u"FREN BALATASI TEST"_s);
        QCOMPARE(Sutun(satir, "BARKOD").toString(), u"8690000900001"_s);
        QCOMPARE(Sutun(satir, "K").toInt(), 0);
        QCOMPARE(Sutun(satir, "SEC").toInt(), 0);
        QCOMPARE(Sutun(satir, "VEREN").toString(), u"BAYI3"_s);
        // VERENIDNO is the caller's Sirano. VERENSIRANO stays 0 because the caller is a dealer.
        QCOMPARE(Sutun(satir, "VERENIDNO").toInt(), s.Sirano());
        QCOMPARE(Sutun(satir, "VERENSIRANO").toInt(), 0);

        // A new quantity keeps the server's price whatever price the client sends.
        QCOMPARE(Guncelle(s, satir, 5, 1.0), 1);
        QCOMPARE(Sutun(satir, "MIKTAR").toDouble(), 5.0);
        QCOMPARE(Sutun(satir, "BIRIMFIYAT").toDouble(), 1000.0);
        QCOMPARE(Sutun(satir, "INDIRIMORANI1").toDouble(), 20.0);
        // 5 × 720 = 3600 net, and 3600 × 1.2 = 4320 with tax.
        QCOMPARE(Sutun(satir, "NETTUTAR").toDouble(), 3600.0);
        QCOMPARE(Sutun(satir, "KDVLITUTAR").toDouble(), 4320.0);
    }

    // Only a representative's unit price is taken (user type as the server holds it), with the
    // customer's rates; a dealer claiming to be staff is not.
    void representativesUnitPriceIsTakenForThatLine() {
        const TSonucBilgisi temsilci = TemsilciOturumu("TEMSILCI1", kBayi3Cari);
        // Price 500 and discount 90 are sent. The price is taken, but the rates stay the
        // customer's 20 and 10.
        QCOMPARE(Ekle(temsilci, 2, 500.0, 90.0), 1);
        const int satir = SonSatir();
        QCOMPARE(Sutun(satir, "BIRIMFIYAT").toDouble(), 500.0);
        // 500 × 0.8 × 0.9 = 360; for 2 pieces, 720.
        QCOMPARE(Sutun(satir, "NETBIRIMFIYAT").toDouble(), 360.0);
        QCOMPARE(Sutun(satir, "NETTUTAR").toDouble(), 720.0);
        QCOMPARE(Sutun(satir, "VEREN").toString(), u"TEMSILCI1"_s);
        QCOMPARE(Sutun(satir, "VERENSIRANO").toInt(), temsilci.SaticiNo());

        QCOMPARE(Guncelle(temsilci, satir, 2, 400.0), 1);
        QCOMPARE(Sutun(satir, "BIRIMFIYAT").toDouble(), 400.0);
        // 400 × 0.72 = 288 per piece; for 2 pieces, 576.
        QCOMPARE(Sutun(satir, "NETTUTAR").toDouble(), 576.0);
        // The dealer changes the quantity: the representative's price stays.
        QCOMPARE(Guncelle(Oturum("BAYI3"), satir, 4, 1.0), 1);
        QCOMPARE(Sutun(satir, "BIRIMFIYAT").toDouble(), 400.0);
        // The dealer's price of 1 is ignored: 4 × 288 = 1152.
        QCOMPARE(Sutun(satir, "NETTUTAR").toDouble(), 1152.0);

        // The user type is changed only in the session record sent. The server keeps the list
        // price of 1000, so it goes by its own record of the user.
        TSonucBilgisi sahte = Oturum("BAYI3");
        sahte.SetMusteriTipi(1);
        QCOMPARE(Ekle(sahte, 1, 1.0), 1);
        QCOMPARE(Sutun(SonSatir(), "BIRIMFIYAT").toDouble(), 1000.0);
    }

    void writesThatAreNotTheUsersAreRefused_data() {
        QTest::addColumn<QByteArray>("kullanici");
        QTest::addColumn<int>("cari"); // the session's CARINO (-1: as the login gave it, 0: another's customer)
        QTest::addColumn<int>("carinoArgumani");
        // Each row targets a BAYI3 line that the test adds. Even BAYI4 naming its own account
        // cannot touch it.
        QTest::newRow("another dealer, own account") << QByteArray("BAYI4") << -1 << kBayi4Cari;
        QTest::newRow("another dealer naming the account") << QByteArray("BAYI4") << -1 << kBayi3Cari;
        // The session record's CARINO is forged to BAYI3's account.
        QTest::newRow("dealer record naming the account") << QByteArray("BAYI4") << kBayi3Cari << kBayi3Cari;
        QTest::newRow("representative of other customers") << QByteArray("TEMSILCI1") << 0 << kBayi3Cari;
    }
    // Another customer's line can be neither changed nor deleted (403, nothing changes).
    void writesThatAreNotTheUsersAreRefused() {
        QFETCH(QByteArray, kullanici);
        QFETCH(int, cari);
        QFETCH(int, carinoArgumani);
        // Price 0 still gives the server's price, as in dealerGetsTheServersAmounts.
        QCOMPARE(Ekle(Oturum("BAYI3"), 1, 0), 1);
        const int satir = SonSatir();
        TSonucBilgisi s = Oturum(kullanici.constData());
        // -1 keeps the CARINO from the login; 0 means m_digerCari.
        if (cari >= 0)
            s.SetCARINO(cari == 0 ? m_digerCari : cari);
        const QByteArray once = Parmakizi(*m_db);
        QVERIFY_THROWS_EXCEPTION(datasnap::TDSException,
                                 m_vekil->SepetGuncelle2(OturumKopyasi(s), carinoArgumani, 0, u"X"_s, u"Y"_s, 9, 0.0,
                                                         1.0, 0.0, s.Sirano(), satir, 0.0, 0.0, 0.0));
        QVERIFY_THROWS_EXCEPTION(datasnap::TDSException, m_vekil->SepetSatirSil(OturumKopyasi(s), satir, u"X"_s));
        QCOMPARE(Parmakizi(*m_db), once);
        // The quantity of 9 sent in the update was not stored.
        QCOMPARE(Sutun(satir, "MIKTAR").toDouble(), 1.0);
    }

    void addingToAnAccountThatIsNotTheUsersIsRefused_data() {
        QTest::addColumn<QByteArray>("kullanici");
        QTest::addColumn<int>("cari");
        QTest::addColumn<int>("carinoArgumani");
        QTest::addColumn<bool>("yetkisiz"); // refused as not the caller's to see (403), else answered 0
        QTest::newRow("dealer naming another account") << QByteArray("BAYI4") << -1 << kBayi3Cari << true;
        QTest::newRow("dealer record naming another account")
            << QByteArray("BAYI4") << kBayi3Cari << kBayi3Cari << true;
        // carinoArgumani 0 makes the lambda send the session's CARINO, here m_digerCari.
        QTest::newRow("representative, another's customer") << QByteArray("TEMSILCI1") << 0 << 0 << true;
        // Not refused but answered 0, and still nothing is written.
        QTest::newRow("staff, no customer chosen") << QByteArray("TEMSILCI2") << -1 << 0 << false;
    }
    void addingToAnAccountThatIsNotTheUsersIsRefused() {
        QFETCH(QByteArray, kullanici);
        QFETCH(int, cari);
        QFETCH(int, carinoArgumani);
        QFETCH(bool, yetkisiz);
        TSonucBilgisi s = Oturum(kullanici.constData());
        if (cari >= 0)
            s.SetCARINO(cari == 0 ? m_digerCari : cari);
        const QByteArray once = Parmakizi(*m_db);
        // Line argument 0: a new line.
        const auto ekle = [&] {
            return m_vekil->SepetEkle2(OturumKopyasi(s), carinoArgumani == 0 ? s.CARINO() : carinoArgumani, kBalata,
                                       u"X"_s, u"Y"_s, 1, 20.0, 1.0, 0.0, s.Sirano(), 0, 0.0, 0.0, 0.0);
        };
        if (yetkisiz)
            QVERIFY_THROWS_EXCEPTION(datasnap::TDSException, ekle());
        else
            QCOMPARE(ekle(), 0);
        QCOMPARE(Parmakizi(*m_db), once);
    }

    // The placing user is the caller, whatever number the request gives.
    void placingUserIsTheCaller() {
        const TSonucBilgisi s = Oturum("BAYI3");
        // The request claims Sirano() + 1 as the placing user.
        QCOMPARE(m_vekil->SepetEkle2(OturumKopyasi(s), s.CARINO(), kBalata, u"X"_s, u"Y"_s, 1, 20.0, 1.0, 0.0,
                                     s.Sirano() + 1, 0, 0.0, 0.0, 0.0),
                 1);
        QCOMPARE(Sutun(SonSatir(), "VERENIDNO").toInt(), s.Sirano());
        // Deletes the line so the fingerprint below starts without it.
        QCOMPARE(m_vekil->SepetSatirSil(OturumKopyasi(s), SonSatir(), u"X"_s), 1);
        const QByteArray once = Parmakizi(*m_db);
        QCOMPARE(m_vekil->SepetEkle2(OturumKopyasi(s), s.CARINO(), 123456789, u"X"_s, u"Y"_s, 1, 20.0, 1.0, 0.0,
                                     s.Sirano(), 0, 0.0, 0.0, 0.0),
                 0); // an unknown item
        QCOMPARE(Parmakizi(*m_db), once);
    }

    void hostileArgumentsAre400AndChangeNothing_data() {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QByteArray>("bozuk");
        // bozuk says what to spoil: "miktar=" sets the quantity, "stokadi" makes 5000-character
        // strings, "oturum" sends a null session, "fiyat=" sends a representative's price of -5,
        // "not" makes a 20000-character note.
        QTest::newRow("negative quantity") << u"SepetEkle2"_s << QByteArray("miktar=-1");
        QTest::newRow("zero quantity") << u"SepetEkle2"_s << QByteArray("miktar=0");
        QTest::newRow("absurd quantity") << u"SepetEkle2"_s << QByteArray("miktar=1e12");
        QTest::newRow("huge name") << u"SepetEkle2"_s << QByteArray("stokadi");
        QTest::newRow("no session") << u"SepetEkle2"_s << QByteArray("oturum");
        QTest::newRow("negative staff price") << u"SepetEkle2"_s << QByteArray("temsilci fiyat=-5");
        QTest::newRow("update, negative quantity") << u"SepetGuncelle2"_s << QByteArray("miktar=-1");
        QTest::newRow("update, huge code") << u"SepetGuncelle2"_s << QByteArray("stokadi");
        QTest::newRow("delete, no session") << u"SepetSatirSil"_s << QByteArray("oturum");
        QTest::newRow("delete all, no session") << u"SepetHepsiniSil"_s << QByteArray("oturum");
        // Mark value 2, where the tests elsewhere only use 0 and 1.
        QTest::newRow("mark 2") << u"SepetSecimGuncelle"_s << QByteArray("secim=2");
        QTest::newRow("order, huge note") << u"SiparisKaydet"_s << QByteArray("not");
        QTest::newRow("order, no session") << u"SiparisKaydet"_s << QByteArray("oturum");
    }
    void hostileArgumentsAre400AndChangeNothing() {
        QFETCH(QString, metot);
        QFETCH(QByteArray, bozuk);
        // A marked BAYI3 line gives the delete, mark and order calls a real target.
        QCOMPARE(Ekle(Oturum("BAYI3"), 1, 0), 1);
        const int satir = SonSatir();
        m_vekil->SepetSecimGuncelle(satir, 1);
        const TSonucBilgisi s =
            bozuk.startsWith("temsilci") ? TemsilciOturumu("TEMSILCI1", kBayi3Cari) : Oturum("BAYI3");
        const QJsonValue oturum = bozuk == "oturum" ? QJsonValue(QJsonValue::Null) : KayitJson(s);
        // mid(7) skips "miktar=", leaving "-1", "0" or "1e12".
        const double miktar = bozuk.startsWith("miktar=") ? bozuk.mid(7).toDouble() : 1.0;
        const double fiyat = bozuk.contains("fiyat=") ? -5.0 : 1.0;
        // 5000 characters for the long-name rows, 10 for the others.
        const QString uzun(bozuk == "stokadi" ? 5000 : 10, u'X');
        QJsonArray p;
        // The fourteen arguments in SepetEkle2's order, as in Ekle. The line argument is 0 for an
        // add and the marked line for an update.
        if (metot == u"SepetEkle2"_s || metot == u"SepetGuncelle2"_s)
            p = {oturum,
                 s.CARINO(),
                 kBalata,
                 uzun,
                 uzun,
                 miktar,
                 20,
                 fiyat,
                 0,
                 s.Sirano(),
                 metot == u"SepetEkle2"_s ? 0 : satir,
                 0,
                 0,
                 0};
        else if (metot == u"SepetSatirSil"_s)
            p = {oturum, satir, u"X"_s};
        else if (metot == u"SepetHepsiniSil"_s)
            p = {oturum};
        else if (metot == u"SepetSecimGuncelle"_s)
            p = {satir, 2};
        else
            p = {oturum, s.CARINO(), 1, 1, QString(bozuk == "not" ? 20000 : 5, u'N'), s.Sirano(), 1};
        const QByteArray once = Parmakizi(*m_db);
        const QByteArray ad = s.ADI().toLatin1();
        // Sent raw with the session's user name as credentials, so only the spoiled value can
        // cause the 400.
        const THamCevap cevap = HamCagri(m_sunucu->Port(), metot, p, {ad.constData()});
        QCOMPARE(cevap.durum, 400);
        QVERIFY(!cevap.govde.value(u"error").toString().isEmpty());
        QCOMPARE(Parmakizi(*m_db), once);
    }

    // What a user can meet of the server's checks is Turkish, and names the field as the user
    // knows it.
    void quantityAndPriceMessagesAreTurkish_data() {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QString>("mesaj");
        // 2,000,000 is above the 1,000,000 bound. The message uses a dot as the thousands
        // separator.
        QTest::newRow("above a line's largest quantity")
            << 2000000.0 << u"Miktar 0 ile 1.000.000 arasında olmalıdır."_s;
        QTest::newRow("zero") << 0.0 << u"Miktar sıfırdan büyük olmalıdır."_s;
    }
    void quantityAndPriceMessagesAreTurkish() {
        QFETCH(double, miktar);
        QFETCH(QString, mesaj);
        const TSonucBilgisi s = Oturum("BAYI3");
        try {
            // The quantity must raise a TDSException. If the call returns, QFAIL ends the test.
            Ekle(s, miktar, 0);
            QFAIL("the server took the quantity");
        } catch (const datasnap::TDSException& hata) {
            // Exact text, so any change to the server's wording fails here.
            QCOMPARE(hata.Message(), mesaj);
        }
    }

    // A campaign line has no discount rates; the basket shows the same discount text as the
    // campaign list does for that item.
    void campaignLineShowsTheListsDiscountText() {
        const TSonucBilgisi s = Oturum("BAYI3");
        const TDSTable liste = m_vekil->KampanyaliVer2(kBayi3Cari, 0).table;
        int stokNo = 0;
        QString listeYazisi;
        // Takes the first campaign row whose INDIRIMYAZI starts with '%'. If none does, stokNo
        // stays 0 and the QVERIFY fails.
        for (const QList<QVariant>& satir : liste.rows) {
            listeYazisi = satir[liste.ColumnIndex(u"INDIRIMYAZI")].toString();
            if (listeYazisi.startsWith(u'%')) {
                stokNo = satir[liste.ColumnIndex(u"STOK_STOKNO")].toInt();
                break;
            }
        }
        QVERIFY(stokNo > 0);
        // Clears BAYI3's basket in the database so the next read holds exactly this one line.
        m_db->Komut(u"DELETE FROM SEPET WHERE CARINO = ?"_s, {kBayi3Cari});
        QCOMPARE(m_vekil->SepetEkle2(OturumKopyasi(s), s.CARINO(), stokNo, u"X"_s, u"Y"_s, 1, 0.0, 0.0, 0.0, s.Sirano(),
                                     1, 0.0, 0.0, 0.0),
                 1);
        const TDSTable sepet = Sepet(kBayi3Cari);
        QCOMPARE(sepet.rows.size(), 1);
        QCOMPARE(sepet.rows[0][sepet.ColumnIndex(u"INDIRIMYAZI")].toString(), listeYazisi);
        // Removed again so later slots do not meet the campaign line.
        m_db->Komut(u"DELETE FROM SEPET WHERE CARINO = ?"_s, {kBayi3Cari});
    }

    // Numbers JSON cannot carry, or that do not fit the declared type, never reach a method.
    void malformedNumbersAre400() {
        // The body is written by hand because NaN and 1e999 are not valid JSON numbers, and "3" is
        // a string where a number is declared. The other thirteen parameters follow Ekle's order.
        const QByteArray oturum = QJsonDocument(KayitJson(Oturum("BAYI3")).toObject()).toJson(QJsonDocument::Compact);
        const QByteArray once = Parmakizi(*m_db);
        for (const QByteArray& miktar : {QByteArray("NaN"), QByteArray("1e999"), QByteArray("\"3\"")}) {
            const QByteArray govde =
                "{\"_parameters\":[" + oturum + ",1,900001,\"\",\"\"," + miktar + ",20,1,0,3,0,0,0,0]}";
            QCOMPARE(HamGovde(m_sunucu->Port(), u"SepetEkle2"_s, govde, {"BAYI3"}).durum, 400);
        }
        QCOMPARE(Parmakizi(*m_db), once);
    }

    void marksFlipOnlyTheMark() {
        QCOMPARE(Ekle(Oturum("BAYI3"), 2, 0), 1);
        const int satir = SonSatir();
        // Changing the mark must leave the amounts as they were.
        const QVariant tutar = Sutun(satir, "NETTUTAR");
        m_vekil->SepetSecimGuncelle(satir, 1);
        QCOMPARE(Sutun(satir, "SEC").toInt(), 1);
        m_vekil->SepetSecimGuncelle(satir, 0);
        QCOMPARE(Sutun(satir, "SEC").toInt(), 0);
        QCOMPARE(Sutun(satir, "NETTUTAR"), tutar);
        const QByteArray once = Parmakizi(*m_db);
        // An unknown line number must neither write nor throw.
        m_vekil->SepetSecimGuncelle(987654321, 1); // no such line: nothing happens
        QCOMPARE(Parmakizi(*m_db), once);
    }

    void basketPacketCarriesTheGridsColumns() {
        QCOMPARE(Ekle(Oturum("BAYI3"), 2, 0), 1);
        const TDSTable t = Sepet(kBayi3Cari);
        const char* const sutunlar[] = {
            "SEC",           "VERILISTARIHI", "SIRANO",        "SIPARISNO",    "CARINO",        "TARIH",
            "AKTAR",         "STOKNO",        "BARKOD",        "FINISHKOD",    "OEMNO",         "STOKADI",
            "MIKTAR",        "BIRIMFIYAT",    "TUTAR",         "INDIRIMYAZI",  "INDIRIMORANI1", "INDIRIMORANI2",
            "INDIRIMORANI3", "INDIRIMTUTAR",  "NETBIRIMFIYAT", "KDV",          "VERGITUTARI",   "NETTUTAR",
            "KUR",           "KURTL",         "VERENIDNO",     "SAAT",         "TESLIMID",      "KARGOID",
            "ACIKLAMA",      "IDNO",          "VERENSIRANO",   "VEREN",        "CARIKOD",       "CARIADI",
            "OEM1",          "OEM2",          "OEM3",          "OEM4",         "STOK_STOKNO",   "URETICIKODU",
            "DIGERADI",      "DPKOD",         "MARKA",         "MODEL",        "ANAGRUP",       "OZELKOD",
            "PKOD",          "DURUM",         "KALAN",         "INDIRIMORANI4"};
        for (const char* s : sutunlar)
            QVERIFY2(t.ColumnIndex(QString::fromLatin1(s)) >= 0, s);
        // The packet holds exactly BAYI3's rows, in ascending SIRANO, so the last row is the line
        // just added.
        QCOMPARE(static_cast<qint64>(t.rows.size()),
                 m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {kBayi3Cari}).toLongLong());
        for (size_t i = 1; i < t.rows.size(); ++i)
            QVERIFY(Hucre(t, i - 1, u"SIRANO").toInt() < Hucre(t, i, u"SIRANO").toInt());
        const size_t son = t.rows.size() - 1;
        QCOMPARE(Hucre(t, son, u"STOKNO").toInt(), kBalata);
        // The customer's rates, 20 then 10, as text.
        QCOMPARE(Hucre(t, son, u"INDIRIMYAZI").toString(), u"20+10"_s);
        QCOMPARE(Hucre(t, son, u"DURUM").toInt(), 3);
        QCOMPARE(Hucre(t, son, u"MARKA").toString(), u"BOSCH"_s);
        // 2 × 1000 = 2000 gross. Discount: 2000 - 2 × 720 = 560.
        QCOMPARE(Hucre(t, son, u"TUTAR").toDouble(), 2000.0);
        QCOMPARE(Hucre(t, son, u"INDIRIMTUTAR").toDouble(), 560.0);
        QCOMPARE(t.columns.at(t.ColumnIndex(u"SEC")).type, datasnap::TFieldType::Int32);
        QCOMPARE(t.columns.at(t.ColumnIndex(u"TUTAR")).type, datasnap::TFieldType::Double);
        // No customer has number 123456, so the request is refused.
        QVERIFY_THROWS_EXCEPTION(datasnap::TDSException, Sepet(123456)); // no customer the caller may see
    }

    void deliveryAndCargoChoices() {
        datasnap::TDBXReader* r = m_vekil->TeslimVer();
        QCOMPARE(r->ColumnCount(), 2);
        QVERIFY(r->Next());
        QCOMPARE(r->Value(0).toInt(), 1);
        QCOMPARE(r->Value(1).toString(), u"Kargo ile"_s);
        r = m_vekil->KargoVer();
        QVERIFY(r->Next());
        QCOMPARE(r->Value(1).toString(), u"Anlaşmalı Kargo"_s);

        // Each copy replaces kargo's rows. Cargo type 3 lists one company, number 7, which
        // orderThatCannotBeMadeWritesNothing uses with cargo type 1.
        datasnap::TClientDataSet kargo;
        datasnap::CopyReaderToClientDataSet(*m_vekil->KargolarVer(3), kargo);
        QCOMPARE(kargo.RecordCount(), 1);
        QCOMPARE(kargo.FieldByName(u"ADI")->AsString(), u"Tevrano Dağıtım Aracı"_s);
        QCOMPARE(kargo.FieldByName(u"UYARI")->AsString(), u"Şehir içi dağıtım her gün 14:00'te yola çıkar."_s);
        QCOMPARE(kargo.FieldByName(u"SIRANO")->AsInteger(), 7);
        datasnap::CopyReaderToClientDataSet(*m_vekil->KargolarVer(1), kargo);
        QCOMPARE(kargo.RecordCount(), 4);
        // No company has type 99, but the columns are still there.
        datasnap::CopyReaderToClientDataSet(*m_vekil->KargolarVer(99), kargo);
        QCOMPARE(kargo.RecordCount(), 0);
        QVERIFY(kargo.FindField(u"UYARI"));
    }

    // The order takes exactly the marked lines, with their amounts; the basket keeps the others.
    void orderRecordsExactlyTheMarkedLines() {
        const TSonucBilgisi s = Oturum("BAYI4");
        // Three lines with quantities 1, 2 and 3; the price of 1 is ignored.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m_vekil->SepetEkle2(OturumKopyasi(s), kBayi4Cari, kBalata, u"X"_s, u"Y"_s, i + 1, 0.0, 1.0, 0.0,
                                         s.Sirano(), 0, 0.0, 0.0, 0.0),
                     1);
        // The order of QSet::values() is unspecified, so which lines get marked varies between
        // runs; both sets are tracked.
        const QList<int> satirlar = Kume(*m_db, u"SELECT SIRANO FROM SEPET WHERE CARINO = ?"_s, {kBayi4Cari}).values();
        QVERIFY(satirlar.size() >= 4);
        QSet<int> isaretli, isaretsiz;
        for (int i = 0; i < satirlar.size(); ++i) {
            // Odd positions are marked and even ones are not, so there are marked and unmarked
            // lines.
            m_vekil->SepetSecimGuncelle(satirlar[i], i % 2);
            (i % 2 ? isaretli : isaretsiz).insert(satirlar[i]);
        }
        const double alinanOnce =
            m_db->Deger(u"SELECT ALINANSIPARIS FROM STOKLAR WHERE STOK_STOKNO = ?"_s, {kBalata}).toDouble();
        // Only the marked quantity of kBalata must be added to ALINANSIPARIS.
        const double isaretliBalata = m_db->Deger(u"SELECT COALESCE(SUM(MIKTAR), 0) FROM SEPET WHERE CARINO = ? "
                                                  "AND SEC = 1 AND STOK_STOKNO = ?"_s,
                                                  {kBayi4Cari, kBalata})
                                          .toDouble();
        // Hash of the twelve amount columns of the marked lines, ordered by SIRANO. The order
        // lines, ordered by SEPETSIRANO, must give the same hash, so each keeps its basket number
        // and amounts.
        const QByteArray satirIzi = [&] {
            QCryptographicHash h(QCryptographicHash::Sha256);
            QSqlQuery q = m_db->Sorgu(u"SELECT SIRANO, STOK_STOKNO, MIKTAR, BIRIMFIYAT, INDIRIMORANI1, NETBIRIMFIYAT, "
                                      "TUTAR, INDIRIMTUTAR, NETTUTAR, KDV, VERGITUTARI, KDVLITUTAR FROM SEPET "
                                      "WHERE CARINO = ? AND SEC = 1 ORDER BY SIRANO"_s,
                                      {kBayi4Cari});
            while (q.next())
                for (int i = 0; i < 12; ++i)
                    h.addData(q.value(i).toString().toUtf8() + '|');
            return h.result();
        }();
        // CRLF line breaks and Turkish letters must come back unchanged.
        const QString not_ = u"Birinci satır\r\nİkinci satır\r\n"_s;
        const int once = SiparisSayisi();

        // Arguments: account, TESLIMID 2, KARGOTURID 1, note, Sirano, KARGOID 2, as the header
        // check below confirms.
        QVERIFY(m_vekil->SiparisKaydet(OturumKopyasi(s), kBayi4Cari, 2, 1, not_, s.Sirano(), 2));

        QCOMPARE(SiparisSayisi(), once + 1);
        // The new order has the highest IDNO.
        const int siparis = m_db->Deger(u"SELECT MAX(IDNO) FROM SIPARISLER"_s).toInt();
        QSqlQuery baslik = m_db->Sorgu(u"SELECT CARINO, TESLIMID, KARGOTURID, KARGOID, VERENINNOTU, VEREN, VERENIDNO, "
                                       "DURUM, SATICINO FROM SIPARISLER WHERE IDNO = ?"_s,
                                       {siparis});
        QVERIFY(baslik.next());
        QCOMPARE(baslik.value(0).toInt(), kBayi4Cari);
        QCOMPARE(baslik.value(1).toInt(), 2);
        QCOMPARE(baslik.value(2).toInt(), 1);
        QCOMPARE(baslik.value(3).toInt(), 2);
        QCOMPARE(baslik.value(4).toString(), not_);
        QCOMPARE(baslik.value(5).toString(), u"BAYI4"_s);
        QCOMPARE(baslik.value(6).toInt(), s.Sirano());
        QCOMPARE(baslik.value(7).toInt(), 1);
        QCOMPARE(baslik.value(8).toInt(), s.SaticiNo());

        QCOMPARE(Kume(*m_db, u"SELECT SEPETSIRANO FROM SIPARIS_SATIRLARI WHERE IDNO = ?"_s, {siparis}), isaretli);
        QCOMPARE(Kume(*m_db, u"SELECT SIRANO FROM SEPET WHERE CARINO = ?"_s, {kBayi4Cari}), isaretsiz);
        const QByteArray siparisIzi = [&] {
            QCryptographicHash h(QCryptographicHash::Sha256);
            QSqlQuery q = m_db->Sorgu(u"SELECT SEPETSIRANO, STOK_STOKNO, MIKTAR, BIRIMFIYAT, INDIRIMORANI1, "
                                      "NETBIRIMFIYAT, TUTAR, INDIRIMTUTAR, NETTUTAR, KDV, VERGITUTARI, KDVLITUTAR "
                                      "FROM SIPARIS_SATIRLARI WHERE IDNO = ? ORDER BY SEPETSIRANO"_s,
                                      {siparis});
            while (q.next())
                for (int i = 0; i < 12; ++i)
                    h.addData(q.value(i).toString().toUtf8() + '|');
            return h.result();
        }();
        QCOMPARE(siparisIzi, satirIzi);
        // Grows by exactly the marked kBalata quantity.
        QCOMPARE(m_db->Deger(u"SELECT ALINANSIPARIS FROM STOKLAR WHERE STOK_STOKNO = ?"_s, {kBalata}).toDouble(),
                 alinanOnce + isaretliBalata);

        // What the client reloads is what the server kept.
        QCOMPARE(static_cast<int>(Sepet(kBayi4Cari).rows.size()), static_cast<int>(isaretsiz.size()));
    }

    void orderThatCannotBeMadeWritesNothing_data() {
        QTest::addColumn<QByteArray>("durum");
        QTest::newRow("nothing marked") << QByteArray("isaretsiz");
        QTest::newRow("company of another cargo type") << QByteArray("kargo");
        QTest::newRow("unknown delivery") << QByteArray("teslim");
        QTest::newRow("another customer's account (403)") << QByteArray("cari");
        QTest::newRow("customer that takes no orders") << QByteArray("alinmaz");
    }
    void orderThatCannotBeMadeWritesNothing() {
        QFETCH(QByteArray, durum);
        TSonucBilgisi s = Oturum("BAYI3");
        QCOMPARE(Ekle(s, 1, 0), 1);
        const int satir = SonSatir();
        // Every BAYI3 line is marked, except in the "isaretsiz" case, where none is.
        m_db->Komut(u"UPDATE SEPET SET SEC = ? WHERE CARINO = ?"_s, {durum == "isaretsiz" ? 0 : 1, kBayi3Cari});
        if (durum == "alinmaz")
            m_db->Komut(u"UPDATE CARILER SET SIPARISALINIR = 0 WHERE CARINO = ?"_s, {kBayi3Cari});
        const QByteArray once = Parmakizi(*m_db);
        bool kaydedildi = false;
        try {
            // Each case spoils one argument: another account, TESLIMID 99, or cargo company 7,
            // which is listed only under cargo type 3.
            kaydedildi =
                m_vekil->SiparisKaydet(OturumKopyasi(s), durum == "cari" ? kBayi4Cari : kBayi3Cari,
                                       durum == "teslim" ? 99 : 1, 1, u"not"_s, s.Sirano(), durum == "kargo" ? 7 : 1);
            // Only the foreign account may throw; any other case must return.
            QVERIFY(durum != "cari");
        } catch (const datasnap::TDSException&) {
            QCOMPARE(durum, QByteArray("cari"));
        }
        // The fingerprint is taken before the customer and the marks are restored. The restore
        // runs before the QVERIFYs, so a failure, which returns from the function, cannot leave
        // BAYI3 blocked or marked for later slots.
        const QByteArray sonra = Parmakizi(*m_db);
        m_db->Komut(u"UPDATE CARILER SET SIPARISALINIR = 1 WHERE CARINO = ?"_s, {kBayi3Cari});
        m_db->Komut(u"UPDATE SEPET SET SEC = 0 WHERE CARINO = ?"_s, {kBayi3Cari});
        QVERIFY(!kaydedildi);
        QVERIFY(Sutun(satir, "SIRANO").isValid());
        QCOMPARE(sonra, once);
    }

    void deleteOneAndAllOfTheOwnAccountOnly() {
        const TSonucBilgisi bayi3 = Oturum("BAYI3");
        QCOMPARE(Ekle(bayi3, 1, 0), 1);
        const int satir = SonSatir();
        // The description text sent with the delete does not have to match for the delete to
        // succeed.
        QCOMPARE(m_vekil->SepetSatirSil(OturumKopyasi(bayi3), satir, u"8690000900001-FREN BALATASI TEST"_s), 1);
        QVERIFY(!Sutun(satir, "SIRANO").isValid());
        // A second delete of the same line returns 0.
        QCOMPARE(m_vekil->SepetSatirSil(OturumKopyasi(bayi3), satir, u"X"_s), 0); // gone already

        const TSonucBilgisi bayi4 = Oturum("BAYI4");
        // Puts at least one line on another account, so the count below is above zero.
        QCOMPARE(Ekle(bayi4, 1, 0), 1);
        const int digerleri = m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO <> ?"_s, {kBayi3Cari}).toInt();
        QVERIFY(digerleri > 0);
        // With only BAYI3's session record, delete-all is refused until KimlikVer sets BAYI3 as
        // the connection's identity.
        QVERIFY_THROWS_EXCEPTION(datasnap::TDSException, m_vekil->SepetHepsiniSil(OturumKopyasi(bayi3)));
        KimlikVer(*m_baglanti, u"BAYI3"_s);
        QCOMPARE(m_vekil->SepetHepsiniSil(OturumKopyasi(bayi3)), 1);
        QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {kBayi3Cari}).toInt(), 0);
        // Other accounts' lines are left untouched.
        QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO <> ?"_s, {kBayi3Cari}).toInt(), digerleri);
    }

    // A line number is never given again, also not after its line was ordered or deleted, so a
    // stale client cannot change a line that took an old line's number.
    void lineNumbersAreNotReused() {
        const TSonucBilgisi s = Oturum("BAYI3");
        QCOMPARE(Ekle(s, 1, 0), 1);
        const int satir = SonSatir();
        m_vekil->SepetSecimGuncelle(satir, 1);
        // Orders the marked line, which removes it from the basket.
        QVERIFY(m_vekil->SiparisKaydet(OturumKopyasi(s), kBayi3Cari, 1, 1, QString(), s.Sirano(), 1));
        QCOMPARE(Ekle(s, 1, 0), 1);
        const int sonraki = SonSatir();
        QVERIFY(sonraki > satir);
        QCOMPARE(m_vekil->SepetSatirSil(OturumKopyasi(s), sonraki, u"X"_s), 1);
        QCOMPARE(Ekle(s, 1, 0), 1);
        // After an order and a delete, a new line still does not take the ordered line's number.
        QVERIFY(SonSatir() != satir);
    }

    void overdueWarning_data() {
        QTest::addColumn<int>("tolerans");
        QTest::addColumn<double>("alacak");
        QTest::addColumn<QString>("uyari");
        // Debits of 1000 due 40 days ago, 500 due 20 days ago, 800 due in 10 days.
        QTest::newRow("part paid") << 0 << 300.0 << u"Vadesi geçmiş bakiye: 1.200,00 TL (en eski vade 40 gün geçti)"_s;
        // 1500 - 1000 leaves 500, whose due date passed 20 days ago.
        QTest::newRow("oldest paid off") << 0 << 1000.0
                                         << u"Vadesi geçmiş bakiye: 500,00 TL (en eski vade 20 gün geçti)"_s;
        // With 30 grace days, only the debit 40 days overdue counts: 1000.
        QTest::newRow("grace days") << 30 << 0.0 << u"Vadesi geçmiş bakiye: 1.000,00 TL (en eski vade 40 gün geçti)"_s;
        QTest::newRow("all that is due is paid") << 0 << 1500.0 << QString();
        // -1 writes no movements and stores 0 grace days.
        QTest::newRow("no movements") << -1 << 0.0 << QString();
    }
    void overdueWarning() {
        QFETCH(int, tolerans);
        QFETCH(double, alacak);
        QFETCH(QString, uyari);
        const int cari = m_digerCari;
        // Clears the customer's movements so each data row starts from nothing.
        m_db->Komut(u"DELETE FROM CARI_HAREKETLER WHERE CARINO = ?"_s, {cari});
        // max() keeps the -1 row from storing a negative number of days.
        m_db->Komut(u"UPDATE CARILER SET VADEKONTROLGUN = ? WHERE CARINO = ?"_s, {std::max(tolerans, 0), cari});
        if (tolerans >= 0) {
            const double bugun = OleBugun();
            const QString ekle = u"INSERT INTO CARI_HAREKETLER (CARINO, TARIH, VADETARIHI, TURADI, BORC, ALACAK) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"_s;
            m_db->Komut(ekle, {cari, bugun - 70, bugun - 40, u"Satış Faturası"_s, 1000.0, 0.0});
            m_db->Komut(ekle, {cari, bugun - 50, bugun - 20, u"Satış Faturası"_s, 500.0, 0.0});
            m_db->Komut(ekle, {cari, bugun - 20, bugun + 10, u"Satış Faturası"_s, 800.0, 0.0});
            if (alacak > 0)
                m_db->Komut(ekle, {cari, bugun - 1, bugun - 1, u"Tahsilat"_s, 0.0, alacak});
        }
        // The result is not used; the call is made for its login effect before the query.
        Oturum("TEMSILCI2"); // the sales manager sees every customer
        QCOMPARE(m_vekil->CariVadeGunGecmismiBul(cari), uyari);
        QVERIFY_THROWS_EXCEPTION(datasnap::TDSException, m_vekil->CariVadeGunGecmismiBul(987654)); // no such customer
    }

    // SIGKILL while the order is being written: afterwards either the whole order is there and
    // its lines have left the basket, or no order and the basket as it was.
    void killDuringAnOrderLeavesAllOrNothing() {
        // Uses its own server process, not m_sunucu, because this one is killed.
        const bool pg = TSunucuSureci::Postgres();
        TSunucuSureci sunucu(300);
        constexpr int kSatir = 200000; // far beyond a real basket, so the write lasts long enough to be cut
        int siparisOnce = 0;
        {
            TTestVeritabani v(sunucu.Veritabani());
            // The recursive CTE counts 1..kSatir. Items cycle through 1..300, and SEC = i % 2
            // marks every odd row, 100000 in all.
            v.Komut(
                u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO SEPET (CARINO, STOK_STOKNO, BARKOD, STOKADI, MIKTAR, BIRIMFIYAT, NETBIRIMFIYAT, TUTAR, "
                "INDIRIMTUTAR, NETTUTAR, KDV, VERGITUTARI, KDVLITUTAR, SEC, TARIH) "
                "SELECT ?, 1 + i % 300, 'B', 'BÜYÜK SEPET', 1, 10, 10, 10, 0, 10, 20, 2, 12, i % 2, 45000 FROM n"_s,
                {kSatir, kBayi3Cari});
            siparisOnce = v.Deger(u"SELECT COUNT(*) FROM SIPARISLER"_s).toInt();
            // For SQLite, the checkpoint empties the log file, so later growth measures the
            // order's write.
            if (!pg)
                v.Komut(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        }
        // This connection stays open across the kill and reads the result.
        TTestVeritabani okuyucu(sunucu.Veritabani());
        const int sepetOnce = okuyucu.Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {kBayi3Cari}).toInt();
        const int isaretli =
            okuyucu.Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ? AND SEC = 1"_s, {kBayi3Cari}).toInt();
        QVERIFY(isaretli >= kSatir / 2);
        QVERIFY(sunucu.Baslat());
        // The session comes through a short-lived connection, closed before the raw call.
        TSonucBilgisi s;
        {
            auto b = BaglantiAc(sunucu.Port());
            TServerMethods1Client p(b.get());
            s = OturumAl(p, "BAYI3");
        }
        // SQLite keeps its write-ahead log next to the database, with the "-wal" suffix.
        const QString wal = sunucu.Veritabani() + u"-wal"_s;
        const qint64 walOnce = QFileInfo(wal).size();
        // The raw order call blocks until the server answers or dies. Its result is not checked;
        // only the database is.
        std::thread istek([&] {
            HamCagri(sunucu.Port(), u"SiparisKaydet"_s, {KayitJson(s), kBayi3Cari, 1, 1, u"not"_s, s.Sirano(), 1},
                     {"BAYI3"});
        });
        // The write is under way once the transaction's pages pour into SQLite's log, or once the
        // server's PostgreSQL session holds a transaction that has written.
        const QString digerOturumlar = u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                       "AND pid <> pg_backend_pid()"_s;
        // PostgreSQL: another session has a transaction id, so it has written. SQLite: the log
        // grew by more than 4 MiB.
        const auto yaziyor = [&] {
            return pg ? okuyucu.Deger(digerOturumlar + u" AND backend_xid IS NOT NULL"_s).toInt() > 0
                      : QFileInfo(wal).size() > walOnce + 4 * 1024 * 1024;
        };
        // Also stops waiting if the server has already exited. The limit is 120 s.
        QTRY_VERIFY_WITH_TIMEOUT(yaziyor() || !sunucu.Calisiyor(), 120000);
        sunucu.Oldur();
        // Joined after the kill, because the request returns only when the connection ends.
        istek.join();

        if (pg) // the session of the killed server ends with its transaction rolled back
            QTRY_COMPARE_WITH_TIMEOUT(okuyucu.Deger(digerOturumlar).toInt(), 0, 60000);
        else
            QCOMPARE(okuyucu.Deger(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        const int siparisSonra = okuyucu.Deger(u"SELECT COUNT(*) FROM SIPARISLER"_s).toInt();
        const int sepetSonra = okuyucu.Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {kBayi3Cari}).toInt();
        // No new order: the basket is unchanged and no order line has this basket's item name.
        // Otherwise: exactly one new order, holding every marked line, with those lines gone from
        // the basket.
        if (siparisSonra == siparisOnce) {
            QCOMPARE(sepetSonra, sepetOnce);
            QCOMPARE(okuyucu.Deger(u"SELECT COUNT(*) FROM SIPARIS_SATIRLARI WHERE STOKADI = 'BÜYÜK SEPET'"_s).toInt(),
                     0);
        } else {
            qWarning("the order was committed before the kill landed");
            QCOMPARE(siparisSonra, siparisOnce + 1);
            QCOMPARE(sepetSonra, sepetOnce - isaretli);
            QCOMPARE(okuyucu
                         .Deger(u"SELECT COUNT(*) FROM SIPARIS_SATIRLARI WHERE IDNO = (SELECT MAX(IDNO) FROM "
                                "SIPARISLER)"_s)
                         .toInt(),
                     isaretli);
        }
    }
};

QTEST_GUILESS_MAIN(TstSunucuSepet)
#include "tst_sunucu_sepet.moc"
