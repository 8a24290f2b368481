// The customer-selection methods, the notification counters and the PDF reports of the reference
// server, through the client's proxy against a real server process, checked against the seeded
// database and a fixture of known content.
#include "client/remote/proxim.h"
#include "platform/datasnap/dsexception.h"
#include "server/seed/tohum.h"
#include "tests/support/carifiksturu.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>

using namespace datasnap;
using namespace Qt::Literals::StringLiterals;
namespace fx = carifiksturu;

namespace {

// Returns the computer ID that the fixed machine list holds for a user. The name must match
// exactly, including case. An unknown user gets an empty string, and Oturum passes that on to
// BuyukGetir unchanged.
QString Makine(const char* kullanici) {
    for (const TSabitMakine& m : SabitMakineler())
        if (QLatin1String(m.kullanici) == QLatin1String(kullanici))
            return QString::fromLatin1(m.bilgisayarId);
    return {};
}

// Integers of a query on the test's own read-only view of the database.
QSet<int> Sayilar(const QString& dosya, const QString& sql) {
    // Duplicates collapse and row order is lost, so callers compare sets. A NULL value is counted
    // as 0 by toInt.
    QSet<int> sonuc;
    {
        // Each call opens and drops the connection named "denetim", so these helpers must not be
        // nested or overlap.
        QSqlDatabase db = TestBaglantisi(dosya, QStringLiteral("denetim"));
        QSqlQuery q(sql, db);
        while (q.next())
            sonuc.insert(q.value(0).toInt());
        db.close();
    }
    // This runs after the inner block, so the QSqlDatabase handle and the query are already
    // destroyed. Removing a named connection that a handle still uses makes Qt warn.
    QSqlDatabase::removeDatabase(QStringLiteral("denetim"));
    return sonuc;
}

// Only the first column of the first row is read. With no row the result is an empty string, which
// the callers check for.
QString Yazi(const QString& dosya, const QString& sql) {
    QString sonuc;
    {
        QSqlDatabase db = TestBaglantisi(dosya, QStringLiteral("denetim"));
        QSqlQuery q(sql, db);
        if (q.next())
            sonuc = q.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("denetim"));
    return sonuc;
}

// For a COUNT(*) query the set holds exactly one value, the count: a count of 3 gives {3} and
// returns 3. A query with no rows returns -1, which no real count equals, so the comparison fails.
// With several distinct values, the one returned depends on QSet's iteration order.
int Tek(const QString& dosya, const QString& sql) {
    const QSet<int> s = Sayilar(dosya, sql);
    return s.isEmpty() ? -1 : *s.begin();
}

// Writes the bytes to a temporary file and reads the text back from pdftotext. With -layout it
// keeps the columns, and "-" sends the text to standard output. The result is an empty string if
// the file cannot open, the process runs past 30 seconds or it exits non-zero; the later contains
// checks then fail and print that empty text.
QString PdfMetni(const QByteArray& pdf) {
    QTemporaryFile dosya;
    if (!dosya.open())
        return {};
    dosya.write(pdf);
    // Flushing is needed because the file stays open. The external process reads it from disk and
    // would otherwise see only part of the bytes.
    dosya.flush();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dosya.fileName(), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One report download: pdf holds the bytes read from the returned stream, and boy is the size
// variable given to RaporGetir. The tests require boy to equal the number of bytes read.
struct TRapor {
    QByteArray pdf;
    qint64 boy = 0;
};

} // namespace

// One server process, started with the fixture, plus one open connection and one proxy shared by
// every test. Each call first puts a user's credentials on that connection, so a call acts as
// whichever user was set last.
class TstSunucuCari : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<TSQLConnection> m_bag;
    std::unique_ptr<TServerMethods1Client> m_p;

    // Filled by Oturum and read by P and Rapor. Rapor's value(idno) gives an empty name for a
    // record number that was never logged in.
    QHash<int, QString> m_adlar; // demo users by record number

    // The connection carries a demo user's credentials (password 1234), as after its login.
    void Kimlik(const QString& kullanici) {
        // Changes the parameters of the connection that is already open. Every later call through
        // m_p carries these credentials until the next Kimlik.
        m_bag->Params().SetValues(QStringLiteral("DSAuthUser"), kullanici);
        m_bag->Params().SetValues(QStringLiteral("DSAuthPassword"), QStringLiteral("1234"));
    }

    // The session record of a demo user, logged in as that user.
    TSonucBilgisi Oturum(const char* kullanici) {
        Kimlik(QString::fromLatin1(kullanici));
        TSonucBilgisi s;
        // The record is copied out of the returned object. Its number and name are remembered so
        // that P and Rapor can switch back to this user later.
        s.Kopyala(*m_p->BuyukGetir(Makine(kullanici)));
        m_adlar.insert(s.Sirano(), s.ADI());
        return s;
    }

    // The proxy, calling as the user of a session record.
    TServerMethods1Client& P(const TSonucBilgisi& s) {
        // The user is looked up by the record's number and falls back to the record's own name. A
        // record whose number belongs to another logged-in user therefore switches the call to
        // that user.
        Kimlik(m_adlar.value(s.Sirano(), s.ADI()));
        return *m_p;
    }

    static QSet<int> CariNolari(const TDSTable& t) {
        QSet<int> s;
        // The column index is looked up once; each row then contributes its CARINO to the set.
        const int k = t.ColumnIndex(u"CARINO");
        for (const auto& satir : t.rows)
            s.insert(satir.at(k).toInt());
        return s;
    }

    static QVariant Hucre(const TDSTable& t, int satir, QStringView sutun) {
        // at() throws for a row or column out of range, so a missing cell fails loudly instead of
        // reading garbage.
        return t.rows.at(static_cast<size_t>(satir)).at(t.ColumnIndex(sutun));
    }

    // Searches as the record's user, sending a copy of the record.
    TDSTable Ara(const TSonucBilgisi& s, const QString& metin) { return Tablo(P(s).CariAra(OturumKopyasi(s), metin)); }

    TRapor Rapor(int no, int idno, int cari, const QString& satici, double t1, double t2) {
        TRapor r;
        // Credentials come from the name stored for idno, not from a session record.
        Kimlik(m_adlar.value(idno));
        // The report number goes in both of the first two arguments.
        QIODevice* akis = m_p->RaporGetir(no, no, idno, cari, satici, t1, t2, r.boy);
        if (akis) {
            // Seeking to the start makes readAll return the whole report whatever the stream's
            // position. A null stream leaves pdf empty.
            akis->seek(0);
            r.pdf = akis->readAll();
        }
        return r;
    }

    QString Db() const { return m_sunucu->Veritabani(); }

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        // The number is only passed to the server-process helper.
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        // The fixture rows are inserted before the server starts, so it serves them from its first
        // call.
        QVERIFY(fx::Ekle(m_sunucu->Veritabani()));
        QVERIFY(m_sunucu->Baslat());
        m_bag = std::make_unique<TSQLConnection>();
        m_bag->Params().SetValues(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        m_bag->Params().SetValues(QStringLiteral("Port"), QString::number(m_sunucu->Port()));
        // The connection is opened once without credentials; Kimlik adds them before each call.
        m_bag->Open();
        m_p = std::make_unique<TServerMethods1Client>(m_bag.get());
    }

    // The proxy holds a raw pointer to m_bag, so it goes first; the server process goes last.
    void cleanupTestCase() {
        m_p.reset();
        m_bag.reset();
        m_sunucu.reset();
    }

    // Who sees which customers: the representative its own, the manager all, a dealer itself.
    void searchWithBlanksListsTheCustomersOfTheUser_data() {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("beklenenSql");
        QTest::newRow("type 1: own customers")
            << u"TEMSILCI1"_s << u"SELECT CARINO FROM CARILER WHERE AKTIF = 1 AND SATICINO = 1"_s;
        QTest::newRow("type 2: every customer") << u"TEMSILCI2"_s << u"SELECT CARINO FROM CARILER WHERE AKTIF = 1"_s;
        QTest::newRow("dealer: its own account")
            << u"BAYI3"_s << u"SELECT CARINO FROM KULLANICILAR WHERE ADI = 'BAYI3'"_s;
    }
    // Blanks and an empty string must both list the same customers. The expected set comes from
    // the database itself.
    void searchWithBlanksListsTheCustomersOfTheUser() {
        QFETCH(QString, kullanici);
        QFETCH(QString, beklenenSql);
        // The user names in the rows are plain ASCII, so the Latin-1 bytes are the names.
        const TSonucBilgisi s = Oturum(kullanici.toLatin1().constData());
        const QSet<int> beklenen = Sayilar(Db(), beklenenSql);
        // A non-empty expected set keeps the test from passing with two empty sets.
        QVERIFY(beklenen.size() >= 1);
        QCOMPARE(CariNolari(Ara(s, QStringLiteral("   "))), beklenen);
        QCOMPARE(CariNolari(Ara(s, QString())), beklenen);
    }

    // The whole column list is compared in order, so adding, dropping or moving a column fails
    // this test.
    void customerTableHasTheColumnsOfTheSelectionWindow() {
        const TDSTable t = Ara(Oturum("TEMSILCI1"), QString());
        const QStringList adlar = {u"CARIKOD"_s,
                                   u"CARIADI"_s,
                                   u"SATICISI"_s,
                                   u"TLBAKIYE"_s,
                                   u"DURUM"_s,
                                   u"SEPET"_s,
                                   u"ALINDI"_s,
                                   u"ONAYLANDI"_s,
                                   u"GORULDU"_s,
                                   u"HAZIRLANDI"_s,
                                   u"PARCALIHAZIRLANDI"_s,
                                   u"CARINO"_s,
                                   u"OZELKOD"_s,
                                   u"KOD1"_s,
                                   u"KOD2"_s,
                                   u"KOD3"_s,
                                   u"KOD4"_s,
                                   u"KOD5"_s,
                                   u"TEL1"_s,
                                   u"TEL2"_s,
                                   u"ILCE"_s,
                                   u"IL"_s,
                                   u"GSM"_s,
                                   u"YETKILI"_s,
                                   u"INDIRIM"_s,
                                   u"VADE"_s,
                                   u"VADEKONTROLGUN"_s,
                                   u"VADEKONTROLAY"_s,
                                   u"VERGIDAIRESI"_s,
                                   u"VERGINO"_s,
                                   u"ADRES1"_s,
                                   u"ADRES2"_s,
                                   u"ANAGRUP"_s,
                                   u"ALTGRUP"_s,
                                   u"FAX1"_s,
                                   u"FAX2"_s,
                                   u"EMAIL"_s};
        QStringList gelen;
        for (const TFieldDef& c : t.columns)
            gelen << c.name;
        QCOMPARE(gelen, adlar);
        QCOMPARE(t.columns[t.ColumnIndex(u"TLBAKIYE")].type, TFieldType::Double);
        QCOMPARE(t.columns[t.ColumnIndex(u"INDIRIM")].type, TFieldType::Double);
        QCOMPARE(t.columns[t.ColumnIndex(u"CARINO")].type, TFieldType::Int32);
        QCOMPARE(t.columns[t.ColumnIndex(u"SEPET")].type, TFieldType::Int32);
        QCOMPARE(t.columns[t.ColumnIndex(u"VADE")].type, TFieldType::Int32);
    }

    // The fixture customer's row: its counts per basket and order state and its balance.
    void fixtureRowCarriesItsCountsAndBalance() {
        // The fixture's code must match exactly one row, so the cell checks below read row 0.
        const TDSTable t = Ara(Oturum("TEMSILCI1"), fx::kCariKod);
        QCOMPARE(t.rows.size(), size_t(1));
        QCOMPARE(Hucre(t, 0, u"CARINO").toInt(), fx::kCari);
        QCOMPARE(Hucre(t, 0, u"CARIADI").toString(), fx::kCariAdi);
        QCOMPARE(Hucre(t, 0, u"SATICISI").toString(), fx::kTemsilci1Adi);
        QCOMPARE(Hucre(t, 0, u"SEPET").toInt(), 2);
        QCOMPARE(Hucre(t, 0, u"ALINDI").toInt(), 1);
        QCOMPARE(Hucre(t, 0, u"ONAYLANDI").toInt(), 2);
        QCOMPARE(Hucre(t, 0, u"GORULDU").toInt(), 0);
        QCOMPARE(Hucre(t, 0, u"PARCALIHAZIRLANDI").toInt(), 1);
        QCOMPARE(Hucre(t, 0, u"HAZIRLANDI").toInt(), 0);
        QCOMPARE(Hucre(t, 0, u"TLBAKIYE").toDouble(), 250.5);
        QCOMPARE(Hucre(t, 0, u"DURUM").toString(), QStringLiteral("Alacaklı"));
        QCOMPARE(Hucre(t, 0, u"INDIRIM").toDouble(), 12.5);
        QCOMPARE(Hucre(t, 0, u"VADE").toInt(), 45);
    }

    // Texts are compared by search key: case, Turkish letters and punctuation do not matter;
    // every word must be found.
    void searchMatchesCodeNamePhoneAndCity_data() {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<bool>("bulunur");
        QTest::newRow("name, lower case") << u"deneme oto"_s << true;
        QTest::newRow("city with Turkish letters") << u"eskişehir deneme"_s << true;
        QTest::newRow("city typed without them") << u"ESKISEHIR DENEME"_s << true;
        QTest::newRow("phone in pieces") << u"555 12 34"_s << true;
        QTest::newRow("code") << u"120.99.1234"_s << true;
        QTest::newRow("contact person") << u"ayse test"_s << true;
        QTest::newRow("one word missing") << u"deneme ankara"_s << false;
    }
    void searchMatchesCodeNamePhoneAndCity() {
        QFETCH(QString, aranan);
        QFETCH(bool, bulunur);
        // Other customers may match the same words, so only membership of the fixture customer is
        // checked.
        QCOMPARE(CariNolari(Ara(Oturum("TEMSILCI1"), aranan)).contains(fx::kCari), bulunur);
    }

    void representativeDoesNotFindAnotherRepresentativesCustomer() {
        QVERIFY(Ara(Oturum("TEMSILCI1"), fx::kBaskaCariAdi).rows.empty());
        // The same text finds nothing for representative 1 and exactly the other customer for
        // representative 2.
        QCOMPARE(CariNolari(Ara(Oturum("TEMSILCI2"), fx::kBaskaCariAdi)), QSet<int>{fx::kBaskaTemsilcininCarisi});
    }

    // The user type comes from the server's user, not from the record: a dealer cannot widen
    // its view by sending type 2.
    void forgedUserTypeIsIgnored() {
        TSonucBilgisi s = Oturum("BAYI3");
        s.SetMusteriTipi(2);
        // Only the record says type 2; the credentials are still BAYI3's, so the result stays at
        // the dealer's single account.
        QCOMPARE(CariNolari(Ara(s, QString())).size(), 1);
    }

    void missingSessionRecordIsRefused() {
        Oturum("TEMSILCI1");
        // A null session record must raise the server's exception, not a connection failure, as
        // the next line shows.
        QVERIFY_THROWS_EXCEPTION(TDSException, m_p->CariAra(nullptr, QString()));
        // the connection stays usable
        QVERIFY(!Ara(Oturum("TEMSILCI1"), QString()).rows.empty());
    }

    // The server acts for the user of the credentials: a record naming another user or another
    // machine changes nothing of what it answers.
    void recordClaimsOfUserAndMachineAreIgnored_data() {
        QTest::addColumn<int>("durum");
        QTest::newRow("record number of another user") << 1;
        QTest::newRow("unknown machine") << 2;
    }
    void recordClaimsOfUserAndMachineAreIgnored() {
        QFETCH(int, durum);
        const TSonucBilgisi temsilci = Oturum("TEMSILCI1");
        TSonucBilgisi s;
        s.Kopyala(temsilci);
        // Case 1 swaps in representative 2's record number; case 2 swaps in a machine ID the list
        // does not hold.
        if (durum == 1)
            s.SetSirano(Oturum("TEMSILCI2").Sirano());
        else
            s.SetBILGISAYARID(QStringLiteral("BILINMEYEN"));
        // Oturum("TEMSILCI2") switched the credentials, so they are set back here. The call goes
        // to m_p directly because P(s) would map the swapped number to representative 2's name.
        Kimlik(u"TEMSILCI1"_s);
        QCOMPARE(CariNolari(Tablo(m_p->CariAra(OturumKopyasi(s), QString()))), CariNolari(Ara(temsilci, QString())));
    }

    // Lists 1 to 7: the customers with basket lines, then with an order in state n - 1.
    void statusListsFollowTheBasketAndOrderStates_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("fiksturDahil");
        QTest::newRow("1 basket") << 1 << true;
        QTest::newRow("2 received") << 2 << true;
        QTest::newRow("3 approved") << 3 << true;
        QTest::newRow("4 seen") << 4 << false;
        QTest::newRow("5 partly prepared") << 5 << true;
        QTest::newRow("6 prepared") << 6 << false;
        QTest::newRow("7 shipped") << 7 << false;
    }
    void statusListsFollowTheBasketAndOrderStates() {
        QFETCH(int, n);
        QFETCH(bool, fiksturDahil);
        // List 1 means basket lines exist. Lists 2 to 7 mean an order in state n - 1: for n = 3
        // the condition is S.DURUM = 2.
        const QString kosul = n == 1 ? QStringLiteral("EXISTS (SELECT 1 FROM SEPET S WHERE S.CARINO = C.CARINO)")
                                     : QStringLiteral("EXISTS (SELECT 1 FROM SIPARISLER S WHERE S.CARINO = "
                                                      "C.CARINO AND S.DURUM = %1)")
                                           .arg(n - 1);
        const QSet<int> beklenen =
            Sayilar(Db(), QStringLiteral("SELECT CARINO FROM CARILER C WHERE AKTIF = 1 AND SATICINO = 1 AND ") + kosul);
        // Oturum has already set TEMSILCI1's credentials, so the direct call through m_p acts as
        // that user.
        const QSet<int> gelen = CariNolari(Tablo(m_p->CariSepetVer(OturumKopyasi(Oturum("TEMSILCI1")), n)));
        QCOMPARE(gelen, beklenen);
        QCOMPARE(gelen.contains(fx::kCari), fiksturDahil);
    }

    void statusListCodeOutsideOneToSevenIsRefused() {
        // A fresh session copy is sent for each code, and each of 0, 8 and -1 must throw.
        for (int n : {0, 8, -1})
            QVERIFY_THROWS_EXCEPTION(TDSException, m_p->CariSepetVer(OturumKopyasi(Oturum("TEMSILCI1")), n));
    }

    void buttonCountsCountBasketCustomersAndOrdersPerState() {
        const TSonucBilgisi s = Oturum("TEMSILCI1");
        // The basket count counts customers that have basket lines, not the lines themselves.
        QCOMPARE(P(s).SepetSayisi(OturumKopyasi(s)),
                 Tek(Db(), QStringLiteral("SELECT COUNT(*) FROM CARILER C WHERE AKTIF = 1 AND SATICINO = 1 AND "
                                          "EXISTS (SELECT 1 FROM SEPET S WHERE S.CARINO = C.CARINO)")));
        TTusSonuclari t;
        t.Kopyala(*P(s).TusSonuclariVer(OturumKopyasi(s)));
        // Counts orders, not customers, of representative 1's active customers in one state.
        // States 1 to 6 pair with Alindi through SevkEdildi.
        auto adet = [this](int durum) {
            return Tek(Db(), QStringLiteral("SELECT COUNT(*) FROM SIPARISLER S JOIN CARILER C ON C.CARINO = S.CARINO "
                                            "WHERE C.AKTIF = 1 AND C.SATICINO = 1 AND S.DURUM = %1")
                                 .arg(durum));
        };
        QCOMPARE(t.Alindi(), adet(1));
        QCOMPARE(t.Onaylandi(), adet(2));
        QCOMPARE(t.Goruldu(), adet(3));
        QCOMPARE(t.ParcaliHazirlandi(), adet(4));
        QCOMPARE(t.Hazirlandi(), adet(5));
        QCOMPARE(t.SevkEdildi(), adet(6));
        // These match the fixture row's own counts of one received order and two approved orders.
        QVERIFY(t.Alindi() >= 1 && t.Onaylandi() >= 2); // the fixture is among them
    }

    // The counter row: basket lines, new items, campaign items, announcements, open balances.
    void counterRowOfTheSessionsCustomer() {
        TSonucBilgisi s = Oturum("TEMSILCI1");
        // The fixture customer belongs to representative 1, so the server must answer for it.
        s.SetCARINO(fx::kCari);
        const TDSTable t = Tablo(P(s).BalonGetir(OturumKopyasi(s)));
        // Four Int32 counters and one Double balance count, in the order described above.
        QCOMPARE(t.columns.size(), 5);
        QCOMPARE(t.rows.size(), size_t(1));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(t.columns[i].type, TFieldType::Int32);
        QCOMPARE(t.columns[4].type, TFieldType::Double);
        const auto& r = t.rows[0];
        // Two matches the fixture's basket count in its customer-list row.
        QCOMPARE(r[0].toInt(), 2);
        QCOMPARE(r[1].toInt(), Tek(Db(), QStringLiteral("SELECT COUNT(*) FROM STOKLAR WHERE Y = 1 AND AKTIF = 1")));
        QCOMPARE(r[2].toInt(), Tek(Db(), QStringLiteral("SELECT COUNT(*) FROM STOKLAR WHERE K = 1 AND AKTIF = 1")));
        QCOMPARE(r[3].toInt(), Tek(Db(), QStringLiteral("SELECT COUNT(*) FROM DUYURULAR WHERE AKTIF = 1")));
        // Non-zero counts keep the comparisons above from passing as 0 = 0.
        QVERIFY(r[1].toInt() > 0 && r[2].toInt() > 0 && r[3].toInt() > 0);
        QCOMPARE(r[4].toDouble(), 1.0); // one open line; the cancelled and the delivered ones do not count
        QCOMPARE(Tablo(P(s).BakiyelerVer2(fx::kCari)).rows.size(), size_t(1)); // the list behind the counter
    }

    void dealerGetsTheCountersOfItsOwnAccount() {
        TSonucBilgisi s = Oturum("BAYI3");
        // The dealer's own account comes from its session record.
        const int kendi = s.CARINO();
        const TDSTable t = Tablo(P(s).BalonGetir(OturumKopyasi(s)));
        QCOMPARE(t.rows.at(0)[0].toInt(),
                 Tek(Db(), QStringLiteral("SELECT COUNT(*) FROM SEPET WHERE CARINO = %1").arg(kendi)));
        s.SetCARINO(fx::kCari); // not its account: refused
        QVERIFY_THROWS_EXCEPTION(TDSException, P(s).BalonGetir(OturumKopyasi(s)));
    }

    // Staff get the customer's counts only for a customer they may work for.
    void countersOfAnotherRepresentativesCustomerAreRefused() {
        TSonucBilgisi temsilci = Oturum("TEMSILCI1");
        // Representative 1 is refused for the other representative's customer. The manager, below,
        // gets that customer's row, whose first value is one basket line.
        temsilci.SetCARINO(fx::kBaskaTemsilcininCarisi);
        QVERIFY_THROWS_EXCEPTION(TDSException, P(temsilci).BalonGetir(OturumKopyasi(temsilci)));
        TSonucBilgisi yonetici = Oturum("TEMSILCI2");
        yonetici.SetCARINO(fx::kBaskaTemsilcininCarisi);
        QCOMPARE(Tablo(P(yonetici).BalonGetir(OturumKopyasi(yonetici))).rows.at(0)[0].toInt(), 1);
    }

    void customerSummaryIsAReadablePdfOfThatCustomer() {
        const TSonucBilgisi s = Oturum("TEMSILCI1");
        // Report 6 for one customer, with both dates set to the fixture's collection date.
        const TRapor r = Rapor(6, s.Sirano(), fx::kCari, fx::kTemsilci1Adi, fx::kTahsilatTarihi, fx::kTahsilatTarihi);
        QVERIFY(r.pdf.startsWith("%PDF"));
        // The reported size must equal the bytes actually read.
        QCOMPARE(r.boy, qint64(r.pdf.size()));
        const QString metin = PdfMetni(r.pdf);
        // QVERIFY2 prints the extracted text when the check fails, so a layout change can be seen
        // directly.
        QVERIFY2(metin.contains(u"CARİ ÖZETİ"), qPrintable(metin));
        QVERIFY(metin.contains(fx::kCariAdi));
        QVERIFY(metin.contains(fx::kCariKod));
        QVERIFY(metin.contains(fx::kTemsilci1Adi));
        // as of 20 May: the invoice and the first collection only
        QVERIFY2(metin.contains(u"600,00 Borçlu"), qPrintable(metin));
        QVERIFY(metin.contains(u"FTR-1234"));
        QVERIFY(!metin.contains(u"THS-1235"));
    }

    void salesTableCoversTheDatesInEitherOrder() {
        const TSonucBilgisi s = Oturum("TEMSILCI2");
        // The same two dates are sent in both orders, and each order must give the same figures.
        for (const auto& [t1, t2] : {std::pair{45778.0, 45798.0}, std::pair{45798.0, 45778.0}}) {
            const TRapor r = Rapor(7, s.Sirano(), fx::kCari, QString(), t1, t2);
            QCOMPARE(r.boy, qint64(r.pdf.size()));
            const QString metin = PdfMetni(r.pdf);
            QVERIFY2(metin.contains(u"CARİ ALIŞ SATIŞ TABLOSU (SATICILI)"), qPrintable(metin));
            QVERIFY(metin.contains(u"05.2025"));
            QVERIFY2(metin.contains(u"1.000,00"), qPrintable(metin));
            QVERIFY(metin.contains(u"400,00"));
            QVERIFY(!metin.contains(u"850,50")); // after the second date
        }
    }

    void collectiveDueDatesListTheCustomersOfTheSeller() {
        const TSonucBilgisi yonetici = Oturum("TEMSILCI2");
        // Customer 0 with seller "." asks for the collective list of every seller; the second call
        // names representative 1 only.
        const QString hepsi = PdfMetni(Rapor(6, yonetici.Sirano(), 0, QStringLiteral("."), 45810, 45810).pdf);
        QVERIFY2(hepsi.contains(u"CARİ TOPLU ALACAK VADELERİ"), qPrintable(hepsi));
        QVERIFY(hepsi.contains(u"Tüm Satıcılar"));
        QVERIFY(hepsi.contains(fx::kCariKod));
        const TSonucBilgisi temsilci = Oturum("TEMSILCI1");
        const QString kendi = PdfMetni(Rapor(6, temsilci.Sirano(), 0, temsilci.ADI(), 45810, 45810).pdf);
        QVERIFY(kendi.contains(fx::kCariKod));
        // Takes the first customer of seller 2 with a balance beyond 1. It must appear in the
        // all-sellers list and be absent from representative 1's list.
        const QString baskaninKodu = Yazi(Db(), QStringLiteral("SELECT CARIKOD FROM CARILER WHERE SATICINO = 2 AND "
                                                               "ABS(TLBAKIYE) > 1 ORDER BY CARINO LIMIT 1"));
        QVERIFY(!baskaninKodu.isEmpty());
        QVERIFY(hepsi.contains(baskaninKodu));
        QVERIFY(!kendi.contains(baskaninKodu));
    }

    // Each row must be refused: a dealer, report 99, report 7 without a customer, another
    // representative's customer, and a customer number the fixture does not use.
    void reportsAreRefusedOutsideTheirRules_data() {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<int>("rapor");
        QTest::addColumn<int>("cari");
        QTest::newRow("a dealer") << u"BAYI3"_s << 6 << 1;
        QTest::newRow("unknown report") << u"TEMSILCI2"_s << 99 << fx::kCari;
        QTest::newRow("report 7 without a customer") << u"TEMSILCI2"_s << 7 << 0;
        QTest::newRow("another representative's customer") << u"TEMSILCI1"_s << 6 << fx::kBaskaTemsilcininCarisi;
        QTest::newRow("unknown customer") << u"TEMSILCI2"_s << 6 << 999999;
    }
    void reportsAreRefusedOutsideTheirRules() {
        QFETCH(QString, kullanici);
        QFETCH(int, rapor);
        QFETCH(int, cari);
        const TSonucBilgisi s = Oturum(kullanici.toLatin1().constData());
        // A starting value of -1 makes any size written before the exception visible in a
        // debugger.
        qint64 boy = -1;
        QVERIFY_THROWS_EXCEPTION(
            TDSException, P(s).RaporGetir(rapor, rapor, s.Sirano(), cari, QStringLiteral("."), 45810, 45810, boy));
    }

    // A date far outside the calendar is refused before it reaches a date conversion.
    void reportDatesOutsideTheCalendarAreRefused() {
        const TSonucBilgisi s = Oturum("TEMSILCI2");
        // Three values far outside the calendar, each refused on its own call.
        for (const double tarih : {1e300, -1e9, 3e6}) {
            qint64 boy = -1;
            QVERIFY_THROWS_EXCEPTION(
                TDSException, P(s).RaporGetir(6, 6, s.Sirano(), fx::kCari, QStringLiteral("."), tarih, tarih, boy));
        }
        // A normal date still yields a report afterwards, so the refusals leave the connection and
        // server usable.
        QVERIFY(!Rapor(6, s.Sirano(), fx::kCari, QString(), 45810, 45810).pdf.isEmpty());
    }
};

// Runs without widgets, under a QCoreApplication.
QTEST_GUILESS_MAIN(TstSunucuCari)
#include "tst_sunucu_cari.moc"
