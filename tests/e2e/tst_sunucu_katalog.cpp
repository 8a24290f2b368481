// The item search, its prices for the session's customer, the new and campaign lists and the
// item pictures, through the client's proxy against a real server process.
#include "platform/datasnap/dsexception.h"
#include "server/store/arama.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;
using datasnap::TDSTable;

namespace {

// Items the tests know in full, numbered above the seeded ones.
constexpr int kBalata = 900001;      // BOSCH, FİLTRE: customer 1 gets 20 + 10 %
constexpr int kKampanya = 900002;    // a campaign item
constexpr int kDenemeMarka = 900003; // a brand and group without rules: the general rate applies
constexpr int kAltDizi = 900010;     // "ABC123" inside a longer OEM number
constexpr int kOnek = 900011;        // code "ABC1234": "ABC123" is its prefix
constexpr int kTam = 900012;         // code "ABC123"
constexpr int kGaripMetin = 900020;  // texts that need escaping, and bytes that are not UTF-8
// Items 910001 to 911105, all sharing one name, so a search on that name matches more rows than
// the bound allows.
constexpr int kSinirIlk = 910001;    // 1105 items of the same name, beyond the bound
constexpr int kSinirAdedi = 1105;
// Must equal the server's row limit: bounded searches are expected to return exactly this many
// rows.
constexpr int kAramaSiniri = 1000;

// 5006 bytes in all (4 + 5000 + 2). pictureWithItsSize compares both the size and the bytes
// against this.
const QByteArray kResim = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(5000, 'j') + QByteArray("\xFF\xD9", 2);

// Column names and values are appended together while iterating the map, so each value stays at
// its column's position. The placeholder list gets one ? per column; three extra keys, for
// example, give six columns and six ?s. StokDiziniYenile runs for the item only after the row is
// inserted.
void StokEkle(const TTestVeritabani& v, int no, const QString& kod, const QString& adi, const QVariantMap& ekler = {}) {
    QStringList sutunlar{u"STOK_STOKNO"_s, u"KOD"_s, u"ADI"_s};
    QVariantList degerler{no, kod, adi};
    for (auto i = ekler.cbegin(); i != ekler.cend(); ++i) {
        sutunlar << i.key();
        degerler << i.value();
    }
    v.Komut(u"INSERT INTO STOKLAR (%1) VALUES (%2)"_s.arg(sutunlar.join(u','),
                                                          QStringList(sutunlar.size(), u"?"_s).join(u',')),
            degerler);
    StokDiziniYenile(v.Db(), no);
}

// Two-decimal rounding, halves away from zero, written out here so the test does not lean on
// the server's own helper.
double R(double x) {
    // The 1e-9 lifts values such as 234.4999… that are meant to be a half. For example, R(2.345)
    // gives floor(234.5 + 0.5) / 100 = 2.35, and copysign makes R(-2.345) equal -2.35.
    return std::copysign(std::floor(std::fabs(x) * 100.0 + 0.5 + 1e-9) / 100.0, x);
}

// Returns the index of the first row with this item number, or -1 if no row has it.
int SatirNo(const TDSTable& t, int stokNo) {
    for (size_t i = 0; i < t.rows.size(); ++i)
        if (Hucre(t, i, u"STOK_STOKNO").toInt() == stokNo)
            return static_cast<int>(i);
    return -1;
}

// Returns the item numbers in the order the rows arrived, so order comparisons can use it.
QList<int> Numaralar(const TDSTable& t) {
    QList<int> n;
    for (size_t i = 0; i < t.rows.size(); ++i)
        n << Hucre(t, i, u"STOK_STOKNO").toInt();
    return n;
}

} // namespace

class TstSunucuKatalog : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<datasnap::TSQLConnection> m_baglanti;
    std::unique_ptr<TServerMethods1Client> m_vekil;
    int m_digerCari = 0; // a customer of another representative, general rate 7 %

    // Sends a copy of the session and keeps only the table from the answer. Errors reach the
    // caller as exceptions.
    TDSTable Ara(const QString& metin, const TSonucBilgisi& oturum) {
        return m_vekil->StokAraGetir(metin, OturumKopyasi(oturum)).table;
    }
    TSonucBilgisi Oturum(const char* kullanici) { return OturumAl(*m_vekil, kullanici); }
    TSonucBilgisi TemsilciOturumu(const char* kullanici, int cariNo) {
        TSonucBilgisi s = Oturum(kullanici);
        s.SetCARINO(cariNo);
        return s;
    }
    // Makes a raw call that returns only the HTTP status, so refusals can be checked without the
    // proxy's exception.
    int Durum(const QString& metin, const QJsonValue& oturum) {
        return HamCagri(m_sunucu->Port(), u"StokAraGetir"_s, {metin, oturum}, {"BAYI3"}).durum;
    }

    // Runs against the database before Baslat, so every test sees these items and the customer
    // change from the start.
    void KatalogHazirla() {
        TTestVeritabani v(m_sunucu->Veritabani());
        StokEkle(v, kBalata, u"TST.900001"_s, u"FREN BALATASI ÖN TESTİ"_s,
                 {{u"OEM1"_s, u"1K0 698 151 A"_s},
                  {u"MARKA"_s, u"BOSCH"_s},
                  {u"ANAGRUP"_s, u"FİLTRE"_s},
                  {u"LISTEFIYAT1"_s, 1000.0},
                  {u"KDV"_s, 20.0},
                  {u"RESIM"_s, 1},
                  {u"DURUM"_s, 1}});
        // Only kBalata gets a stored picture. kDenemeMarka has none, which noPictureIsSizeZero
        // relies on.
        v.Komut(u"INSERT INTO STOK_RESIMLERI (STOK_STOKNO, RESIM) VALUES (?, ?)"_s, {kBalata, kResim});
        StokEkle(v, kKampanya, u"TST.900002"_s, u"KAMPANYA DENEME PARÇASI"_s,
                 {{u"MARKA"_s, u"BOSCH"_s},
                  {u"ANAGRUP"_s, u"FİLTRE"_s},
                  {u"LISTEFIYAT1"_s, 200.0},
                  {u"KAMPFIYAT"_s, 150.0},
                  {u"K"_s, 1},
                  {u"KDV"_s, 20.0}});
        StokEkle(v, kDenemeMarka, u"TST.900003"_s, u"DENEME MARKALI PARÇA"_s,
                 {{u"MARKA"_s, u"DENEME"_s}, {u"ANAGRUP"_s, u"DENEME"_s}, {u"LISTEFIYAT1"_s, 100.0}, {u"KDV"_s, 20.0}});
        StokEkle(v, kAltDizi, u"TST.900010"_s, u"ALT DİZİ"_s, {{u"OEM1"_s, u"ZZABC123ZZ"_s}});
        StokEkle(v, kOnek, u"ABC1234"_s, u"ÖNEK"_s);
        StokEkle(v, kTam, u"ABC-123"_s, u"TAM KOD"_s);
        StokEkle(v, kGaripMetin, u"TST.900020"_s, u"TIRNAK \"ÇİFT\" \\ TERS\tSEKME\r\n"_s);
        // Bytes that are not UTF-8: SQLite stores them in a text column; PostgreSQL refuses them.
        if (!v.Postgres())
            v.Komut(u"UPDATE STOKLAR SET MODEL = CAST(X'41FF42' AS TEXT) WHERE STOK_STOKNO = ?"_s, {kGaripMetin});
        // Codes run from SNR.000000 to SNR.001104, padded to six digits, so SNR.001100 is item
        // kSinirIlk + 1100.
        for (int i = 0; i < kSinirAdedi; ++i)
            StokEkle(v, kSinirIlk + i, u"SNR.%1"_s.arg(i, 6, 10, QLatin1Char('0')), u"SINIR DENEMESİ %1"_s.arg(i));
        // A customer of another representative, with only a general rate.
        m_digerCari = v.Deger(u"SELECT MIN(CARINO) FROM CARILER WHERE SATICINO <> 1 AND AKTIF = 1"_s).toInt();
        // Removing the customer's own discount rows leaves only the general 7 %, so a list price
        // of 100 becomes 93.
        v.Komut(u"DELETE FROM CARI_INDIRIMLERI WHERE CARINO = ?"_s, {m_digerCari});
        v.Komut(u"UPDATE CARILER SET INDIRIM = 7 WHERE CARINO = ?"_s, {m_digerCari});
    }

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        KatalogHazirla();
        QVERIFY(m_digerCari > 0);
        QVERIFY(m_sunucu->Baslat());
        m_baglanti = BaglantiAc(m_sunucu->Port());
        m_vekil = std::make_unique<TServerMethods1Client>(m_baglanti.get());
    }

    void cleanupTestCase() {
        m_vekil.reset();
        m_baglanti.reset();
        m_sunucu.reset();
    }

    void packetCarriesEveryColumnTheGridsAndTheDialogRead() {
        const TDSTable t = Ara(u"TST.900001"_s, Oturum("BAYI3"));
        const char* const sutunlar[] = {"STOK_STOKNO",
                                        "BARKOD",
                                        "ADI",
                                        "MARKA",
                                        "MODEL",
                                        "OEM1",
                                        "OEM2",
                                        "OEM3",
                                        "OEM4",
                                        "FINISHKOD",
                                        "URETICIKODU",
                                        "DIGERADI",
                                        "OEMNO",
                                        "BIRIM",
                                        "ANAGRUP",
                                        "OZELKOD",
                                        "KALAN",
                                        "PKOD",
                                        "DPKOD",
                                        "BARKOD_BARKODNO",
                                        "KDV",
                                        "ALINANSIPARIS",
                                        "VERILENSIPARIS",
                                        "LISTEFIYAT1",
                                        "KAMPFIYAT",
                                        "FIYAT",
                                        "NETFIYAT",
                                        "KDVDAHIL",
                                        "Y",
                                        "K",
                                        "RESIM",
                                        "INDIRIMYAZI",
                                        "IND1",
                                        "IND2",
                                        "IND3",
                                        "IND4",
                                        "DURUM"};
        // QVERIFY2 reports the name of the missing column.
        for (const char* s : sutunlar)
            QVERIFY2(t.ColumnIndex(QString::fromLatin1(s)) >= 0, s);
        QCOMPARE(t.columns.at(t.ColumnIndex(u"FIYAT")).type, datasnap::TFieldType::Double);
        QCOMPARE(t.columns.at(t.ColumnIndex(u"DURUM")).type, datasnap::TFieldType::Int32);
        // An exact code search must return this one item and nothing else.
        QCOMPARE(Numaralar(t), QList<int>{kBalata});
        QCOMPARE(Hucre(t, 0, u"RESIM").toInt(), 1);
        QCOMPARE(Hucre(t, 0, u"DURUM").toInt(), 1);
    }

    void codesMatchIgnoringBlanksAndPunctuation_data() {
        QTest::addColumn<QString>("metin");
        // Each variant has to reduce to the stored OEM number "1K0 698 151 A" or to a part of it.
        QTest::newRow("dashes for blanks") << u"1K0-698-151A"_s;
        QTest::newRow("untrimmed, lower case") << u"   1k0 698 151 a  "_s;
        QTest::newRow("dots and slashes") << u"1K0.698/151.A"_s;
        QTest::newRow("fragment") << u"698151"_s;
    }
    void codesMatchIgnoringBlanksAndPunctuation() {
        QFETCH(QString, metin);
        QVERIFY(Numaralar(Ara(metin, Oturum("BAYI3"))).contains(kBalata));
    }

    void nameWordsMatchTurkishAware_data() {
        QTest::addColumn<QString>("metin");
        QTest::newRow("Turkish lower case") << u"balatası"_s;
        QTest::newRow("dotted capital I") << u"testi"_s;
        QTest::newRow("words in another order") << u"testi balata"_s;
        QTest::newRow("words glued") << u"frenbalatasi"_s;
    }
    void nameWordsMatchTurkishAware() {
        QFETCH(QString, metin);
        QVERIFY(Numaralar(Ara(metin, Oturum("BAYI3"))).contains(kBalata));
    }

    void exactCodeFirstThenPrefixThenTheRest() {
        // "abc 123" matches kTam's code "ABC-123" exactly, kOnek's code "ABC1234" as a prefix, and
        // kAltDizi's OEM number "ZZABC123ZZ" inside a longer number, ranked in that order.
        const QList<int> n = Numaralar(Ara(u"abc 123"_s, Oturum("BAYI3")));
        QVERIFY(n.size() >= 3);
        QCOMPARE(n.mid(0, 3), (QList<int>{kTam, kOnek, kAltDizi}));
    }

    // The answer is in the order of the search itself, not the order of the item numbers; an
    // item made inactive meanwhile is left out and the others keep their places.
    void answerKeepsTheSearchOrderWithoutInactiveItems() {
        TTestVeritabani v(m_sunucu->Veritabani());
        v.Komut(u"UPDATE STOKLAR SET AKTIF = 0 WHERE STOK_STOKNO = ?"_s, {kOnek});
        const QList<int> n = Numaralar(Ara(u"abc 123"_s, Oturum("BAYI3")));
        // The item is reactivated before any check runs, so a failing comparison, which leaves the
        // function, cannot leave it inactive for later tests.
        v.Komut(u"UPDATE STOKLAR SET AKTIF = 1 WHERE STOK_STOKNO = ?"_s, {kOnek});
        QList<int> beklenen;
        // The expected order comes from the search itself, run on the same database, with only the
        // deactivated item removed.
        for (const int no : StokAra(v.Db(), u"abc 123", kAramaSiniri).stokNolari)
            if (no != kOnek)
                beklenen << no;
        QCOMPARE(n, beklenen);
        // With kOnek gone, kAltDizi moves up to second place behind the exact code.
        QCOMPARE(n.mid(0, 2), (QList<int>{kTam, kAltDizi}));
    }

    // Quotes, backslashes and control characters come back as they were stored; bytes that are
    // not UTF-8 become U+FFFD instead of spoiling the whole answer.
    void textsNeedingEscapesAndBrokenBytesArriveIntact() {
        const TDSTable t = Ara(u"TST.900020"_s, Oturum("BAYI3"));
        const int i = SatirNo(t, kGaripMetin);
        QVERIFY(i >= 0);
        QCOMPARE(Hucre(t, i, u"ADI").toString(), u"TIRNAK \"ÇİFT\" \\ TERS\tSEKME\r\n"_s);
        // Only SQLite received the broken bytes, because PostgreSQL was never sent them during
        // seeding.
        if (!TSunucuSureci::Postgres())
            QCOMPARE(Hucre(t, i, u"MODEL").toString(), u"A\uFFFDB"_s);
    }

    void resultIsBounded() {
        const TSonucBilgisi s = Oturum("BAYI3");
        // "sınır" matches all 1105 seeded names, and the answer must stop at the bound.
        QCOMPARE(static_cast<int>(Ara(u"sınır"_s, s).rows.size()), kAramaSiniri);
        // Two characters go through the code prefixes only; still bounded.
        QCOMPARE(static_cast<int>(Ara(u"SN"_s, s).rows.size()), kAramaSiniri);
        // An exact code hit is there even when the text also matches more than the bound.
        const QList<int> tam = Numaralar(Ara(u"SNR.001100"_s, s));
        // The item numbered kSinirIlk + 1100 has code SNR.001100 and must be first, even among
        // more matches than the bound allows.
        QCOMPARE(tam.value(0), kSinirIlk + 1100);
    }

    void textThatNormalisesToNothingGivesAnEmptyTableWithColumns_data() {
        QTest::addColumn<QString>("metin");
        QTest::newRow("dashes") << u"--"_s;
        QTest::newRow("blanks") << u"     "_s;
        QTest::newRow("empty") << QString();
    }
    void textThatNormalisesToNothingGivesAnEmptyTableWithColumns() {
        QFETCH(QString, metin);
        const TDSTable t = Ara(metin, Oturum("BAYI3"));
        QCOMPARE(t.rows.size(), size_t(0));
        // An empty answer must still carry its columns, checked here through KDVDAHIL.
        QVERIFY(t.ColumnIndex(u"KDVDAHIL") >= 0);
    }

    // Worked figures: 1000 less 20 % is 800, and less another 10 % is 720 net. Adding 20 % VAT
    // gives 864. FIYAT stays at the list price.
    void cascadedDiscountsOfTheCustomer() {
        const TDSTable t = Ara(u"TST.900001"_s, Oturum("BAYI3"));
        // Customer 1: brand and group rule BOSCH + FİLTRE = 20 then 10 per cent.
        QCOMPARE(Hucre(t, 0, u"FIYAT").toDouble(), 1000.0);
        QCOMPARE(Hucre(t, 0, u"LISTEFIYAT1").toDouble(), 1000.0);
        QCOMPARE(Hucre(t, 0, u"IND1").toDouble(), 20.0);
        QCOMPARE(Hucre(t, 0, u"IND2").toDouble(), 10.0);
        QCOMPARE(Hucre(t, 0, u"IND3").toDouble(), 0.0);
        QCOMPARE(Hucre(t, 0, u"NETFIYAT").toDouble(), 720.0);
        QCOMPARE(Hucre(t, 0, u"KDVDAHIL").toDouble(), 864.0);
        QCOMPARE(Hucre(t, 0, u"INDIRIMYAZI").toString(), u"20+10"_s);
        QCOMPARE(Hucre(t, 0, u"K").toInt(), 0);
        QCOMPARE(Hucre(t, 0, u"KAMPFIYAT").toDouble(), 0.0);
    }

    // Both customers get the same campaign figures, so their own discounts do not apply here. With
    // 20 % VAT, 150 becomes 180. The text "%25" matches (200 - 150) / 200.
    void campaignItemIsSoldAtItsCampaignPrice() {
        for (const char* kullanici : {"BAYI3", "BAYI4"}) {
            const TDSTable t = Ara(u"TST.900002"_s, Oturum(kullanici));
            QCOMPARE(Hucre(t, 0, u"K").toInt(), 1);
            QCOMPARE(Hucre(t, 0, u"LISTEFIYAT1").toDouble(), 200.0);
            QCOMPARE(Hucre(t, 0, u"KAMPFIYAT").toDouble(), 150.0);
            QCOMPARE(Hucre(t, 0, u"FIYAT").toDouble(), 150.0);
            QCOMPARE(Hucre(t, 0, u"IND1").toDouble(), 0.0);
            QCOMPARE(Hucre(t, 0, u"NETFIYAT").toDouble(), 150.0);
            QCOMPARE(Hucre(t, 0, u"KDVDAHIL").toDouble(), 180.0);
            QCOMPARE(Hucre(t, 0, u"INDIRIMYAZI").toString(), u"%25"_s);
        }
    }

    // Customer 2 (BAYI4): SACHS items 12 + 3 + 2 per cent, anything else 5 per cent; checked on
    // seeded items found by their barcode.
    void seededItemsArePricedForTheCustomer() {
        TTestVeritabani v(m_sunucu->Veritabani());
        // Takes the lowest-numbered non-campaign seeded item of each brand and finds it by
        // barcode. The final count of 2 requires the seed to hold both brands.
        QSqlQuery q = v.Sorgu(u"SELECT STOK_STOKNO, BARKOD, MARKA, LISTEFIYAT1, KDV FROM STOKLAR WHERE STOK_STOKNO IN "
                              "(SELECT MIN(STOK_STOKNO) FROM STOKLAR WHERE K = 0 AND STOK_STOKNO < 900000 AND "
                              "MARKA IN ('SACHS', 'MAHLE') GROUP BY MARKA)"_s);
        int denenen = 0;
        while (q.next()) {
            const double liste = q.value(3).toDouble();
            const double kdv = q.value(4).toDouble();
            const bool sachs = q.value(2).toString() == u"SACHS"_s;
            // Worked example for list price 100: SACHS gives 100 × 0.88 × 0.97 × 0.98 = 83.6528,
            // which R rounds to 83.65. Any other brand gives 95.
            const double net = sachs ? R(liste * 0.88 * 0.97 * 0.98) : R(liste * 0.95);
            const TDSTable t = Ara(q.value(1).toString(), Oturum("BAYI4"));
            const int i = SatirNo(t, q.value(0).toInt());
            QVERIFY(i >= 0);
            QCOMPARE(Hucre(t, i, u"NETFIYAT").toDouble(), net);
            QCOMPARE(Hucre(t, i, u"KDVDAHIL").toDouble(), R(net * (1 + kdv / 100)));
            QCOMPARE(Hucre(t, i, u"INDIRIMYAZI").toString(), sachs ? u"12+3+2"_s : u"5"_s);
            ++denenen;
        }
        QCOMPARE(denenen, 2);
    }

    // Whose prices a session sees: a dealer always its own account's; staff the chosen
    // customer's when they may work for it (a representative of type 1 for his own customers).
    void pricesFollowTheCustomerTheServerAllows_data() {
        QTest::addColumn<QByteArray>("kullanici");
        QTest::addColumn<int>("kayittakiCari"); // 0: the customer the test looks up
        QTest::addColumn<int>("kayittakiTip");  // 0: as the login gave it
        QTest::addColumn<double>("net");        // -1: refused (403)
        // The item priced here is kDenemeMarka, list price 100. The 93 row is m_digerCari's 7 %,
        // and the 100 row is the bare list price.
        QTest::newRow("dealer") << QByteArray("BAYI3") << 1 << 0 << 90.0;
        QTest::newRow("dealer claiming to be staff") << QByteArray("BAYI3") << 1 << 1 << 90.0;
        QTest::newRow("dealer naming another account, claiming to be staff") << QByteArray("BAYI3") << 0 << 1 << -1.0;
        QTest::newRow("representative, own customer") << QByteArray("TEMSILCI1") << 1 << 0 << 90.0;
        QTest::newRow("representative, another's customer") << QByteArray("TEMSILCI1") << 0 << 0 << -1.0;
        QTest::newRow("type 2, any customer") << QByteArray("TEMSILCI2") << 0 << 0 << 93.0;
        QTest::newRow("staff, no customer chosen: list price") << QByteArray("TEMSILCI2") << -1 << 0 << 100.0;
    }
    void pricesFollowTheCustomerTheServerAllows() {
        QFETCH(QByteArray, kullanici);
        QFETCH(int, kayittakiCari);
        QFETCH(int, kayittakiTip);
        QFETCH(double, net);
        TSonucBilgisi s = Oturum(kullanici.constData());
        // A test value of 0 picks m_digerCari, a positive value names that customer, and -1
        // becomes 0 through max, meaning no customer.
        s.SetCARINO(kayittakiCari == 0 ? m_digerCari : std::max(kayittakiCari, 0));
        if (kayittakiTip)
            s.SetMusteriTipi(kayittakiTip);
        if (net < 0) {
            // For refused cases the proxy must raise TDSException instead of returning a table.
            QVERIFY_THROWS_EXCEPTION(datasnap::TDSException, Ara(u"TST.900003"_s, s));
            return;
        }
        const TDSTable t = Ara(u"TST.900003"_s, s);
        QCOMPARE(Hucre(t, 0, u"NETFIYAT").toDouble(), net);
    }

    void refusedRequestsAre400_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QByteArray>("oturum");
        // "yok" sends a JSON null instead of a session. The other row sends a real session with
        // 201 characters of text.
        QTest::newRow("no session") << u"FREN"_s << QByteArray("yok");
        QTest::newRow("text too long") << QString(201, u'A') << QByteArray("dogru");
    }
    void refusedRequestsAre400() {
        QFETCH(QString, metin);
        QFETCH(QByteArray, oturum);
        const TSonucBilgisi s = Oturum("BAYI3");
        QCOMPARE(Durum(metin, oturum == "yok" ? QJsonValue(QJsonValue::Null) : KayitJson(s)), 400);
        // The proxy raises it as an error.
        if (oturum == "yok")
            QVERIFY_THROWS_EXCEPTION(datasnap::TDSException, m_vekil->StokAraGetir(metin, nullptr));
    }

    void pictureWithItsSize() {
        qint64 boy = -1;
        QIODevice* akis = m_vekil->ResimVer5(kBalata, boy);
        QCOMPARE(boy, qint64(kResim.size()));
        QVERIFY(akis);
        QCOMPARE(akis->readAll(), kResim);
    }

    void noPictureIsSizeZero_data() {
        QTest::addColumn<int>("stokNo");
        QTest::newRow("item without picture") << kDenemeMarka;
        // Item 0 is not in the catalog, and it must answer like an item without a picture.
        QTest::newRow("unknown item") << 0;
    }
    void noPictureIsSizeZero() {
        QFETCH(int, stokNo);
        qint64 boy = -1;
        QIODevice* akis = m_vekil->ResimVer5(stokNo, boy);
        QCOMPARE(boy, qint64(0));
        QVERIFY(!akis || akis->readAll().isEmpty());
    }

    void newAndCampaignListsShareTheRows() {
        TTestVeritabani v(m_sunucu->Veritabani());
        // Every row in the new-items list must have Y = 1, and the count must equal the active Y =
        // 1 rows in the database.
        const TDSTable yeniler = m_vekil->YenilerVer2(1).table;
        QCOMPARE(static_cast<qint64>(yeniler.rows.size()),
                 v.Deger(u"SELECT COUNT(*) FROM STOKLAR WHERE Y = 1 AND AKTIF = 1"_s).toLongLong());
        for (size_t i = 0; i < yeniler.rows.size(); ++i)
            QCOMPARE(Hucre(yeniler, i, u"Y").toInt(), 1);

        const TDSTable kampanyali = m_vekil->KampanyaliVer2(1, 3).table;
        QCOMPARE(static_cast<qint64>(kampanyali.rows.size()),
                 v.Deger(u"SELECT COUNT(*) FROM STOKLAR WHERE K > 0 AND KAMPFIYAT > 0 AND AKTIF = 1"_s).toLongLong());
        const int i = SatirNo(kampanyali, kKampanya);
        QVERIFY(i >= 0);
        // In the campaign list, FIYAT is the campaign price, and ESKIFIYAT carries the 200 list
        // price.
        QCOMPARE(Hucre(kampanyali, i, u"FIYAT").toDouble(), 150.0);
        QCOMPARE(Hucre(kampanyali, i, u"ESKIFIYAT").toDouble(), 200.0);
        QCOMPARE(Hucre(kampanyali, i, u"KDVDAHIL").toDouble(), 180.0);
    }
};

QTEST_GUILESS_MAIN(TstSunucuKatalog)
#include "tst_sunucu_katalog.moc"
