// The reference server's protocol against the client's own remote layer and against hostile
// requests, with a real server process and its own database.
#include "client/remote/proxim.h"
#include "platform/datasnap/dsexception.h"
#include "server/seed/tohum.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <httplib.h>
#include <thread>

using namespace datasnap;

namespace {

// A fingerprint of every table's content, to show that a request changed nothing.
QByteArray Parmakizi(const QString& dosya) {
    // The digest is kept outside the inner block so that every QSqlDatabase and QSqlQuery using
    // the "parmakizi" connection is destroyed before removeDatabase runs below; Qt warns if the
    // connection is still in use when it is removed.
    QByteArray izi;
    {
        QSqlDatabase db = TestBaglantisi(dosya, QStringLiteral("parmakizi"));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // Every row of every table that TestTablolari lists goes into one SHA-256, so any changed,
        // added or removed value gives a different digest.
        const QStringList adlar = TestTablolari(db);
        for (const QString& ad : adlar) {
            QSqlQuery q(QStringLiteral("SELECT * FROM \"%1\"").arg(ad), db);
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    hash.addData(q.value(i).toString().toUtf8());
        }
        // The 32-byte SHA-256 digest of all values read, compared byte for byte by the callers.
        izi = hash.result();
        db.close();
    }
    // The connection name is released after each call, so the next fingerprint can open
    // "parmakizi" again.
    QSqlDatabase::removeDatabase(QStringLiteral("parmakizi"));
    return izi;
}

} // namespace

class TstSunucuProtokol : public QObject {
    Q_OBJECT
private:
    // One server process serves every test function of the class and is started once in
    // initTestCase, so data stored by one test stays in the database for the later ones.
    std::unique_ptr<TSunucuSureci> m_sunucu;

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        // Record classes are registered before any proxy decodes an answer that carries records.
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        // A failed start in initTestCase stops every test of the class.
        QVERIFY(m_sunucu->Baslat());
    }

    void cleanupTestCase() { m_sunucu.reset(); }

    void handshakeAndSessionOfABoundMachine() {
        auto b = BaglantiAc(m_sunucu->Port());
        TServerMethods1Client p(b.get());
        const QString kimlik = MakineKimligi("BAYI3");
        QVERIFY(!kimlik.isEmpty());
        const TSonucBilgisi s = OturumAl(p, "BAYI3");
        QVERIFY(s.Varmi());
        QCOMPARE(s.ADI(), QStringLiteral("BAYI3"));
        // The password, customer type, active flag and version are the values the seeded BAYI3
        // account must report.
        QCOMPARE(s.SIFRE(), QStringLiteral("1234"));
        QCOMPARE(s.MusteriTipi(), 3);
        QCOMPARE(s.AKTIF(), 1);
        QCOMPARE(s.Version(), 2);
        QVERIFY(s.CARINO() > 0);
        QVERIFY(!s.CariAdi().isEmpty());
        QVERIFY(s.Sirano() > 0);
        QCOMPARE(s.BILGISAYARID(), kimlik);
    }

    void unknownMachineGetsARecordWithoutAccount() {
        auto b = BaglantiAc(m_sunucu->Port());
        TServerMethods1Client p(b.get());
        TSonucBilgisi* s = p.BuyukGetir(QStringLiteral("BILINMEYEN-MAKINE"));
        QVERIFY(s); // never null: the login reads Version first
        QVERIFY(!s->Varmi());
        // Even an empty record carries the version, which the default start reports as 2.
        QCOMPARE(s->Version(), 2);
        QCOMPARE(s->ADI(), QString());
        QCOMPARE(s->CARINO(), 0);
    }

    void accountDataOfAMachine() {
        auto b = BaglantiAc(m_sunucu->Port(), "BAYI4");
        TServerMethods1Client p(b.get());
        TMobilCariBilgisi bilgi;
        // The answer is copied into a local record, and the fields are read from that copy.
        bilgi.Kopyala(*p.MobilCariBilgisiGetir(0, MakineKimligi("BAYI4")));
        QCOMPARE(bilgi.KULLANICIADI(), QStringLiteral("BAYI4"));
        QVERIFY(!bilgi.CARIADI().isEmpty());
        QVERIFY(bilgi.CARINO() > 0);
    }

    void echoesKeepTurkishText() {
        auto b = BaglantiAc(m_sunucu->Port());
        TServerMethods1Client p(b.get());
        // Turkish dotted and dotless letters, quotes, a backslash and a character outside the
        // basic plane, which is a surrogate pair in UTF-16, must all come back unchanged.
        const QString metin = QStringLiteral("Çağrı İşçi ğüşıöç ĞÜŞİÖÇ \"tırnak\" \\ 😀");
        QCOMPARE(p.EchoString(metin), metin);
        // Reversal is by code point: "abç😀" gives "😀çba" with the emoji whole, not its two UTF-16
        // halves swapped.
        QCOMPARE(p.ReverseString(QStringLiteral("abç😀")), QStringLiteral("😀çba"));
    }

    void unimplementedMethodIsAClearError() {
        auto b = BaglantiAc(m_sunucu->Port(), "BAYI3");
        TServerMethods1Client p(b.get());
        double usd = 0, eur = 0;
        try {
            p.KurlariAl(usd, eur);
            // Reached only if KurlariAl returns instead of throwing.
            QFAIL("no exception");
        } catch (const TDSException& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("not implemented")), qPrintable(e.Message()));
        }
    }

    void hostileRequestsGetTheir4xxAndChangeNothing_data() {
        QTest::addColumn<QString>("yol"); // the method part of the path, as sent
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("durum");
        // The name is wrapped in percent-encoded double quotes, so "EchoString" is sent as
        // %22EchoString%22.
        const auto m = [](const char* ad) { return QStringLiteral("%22%1%22").arg(QLatin1String(ad)); };
        QTest::newRow("malformed JSON") << m("EchoString") << QByteArray("{\"_parameters\": [") << 400;
        QTest::newRow("not an object") << m("EchoString") << QByteArray("[1]") << 400;
        QTest::newRow("no _parameters") << m("EchoString") << QByteArray("{}") << 400;
        // EchoString takes one string, so two are too many.
        QTest::newRow("too many parameters") << m("EchoString") << QByteArray(R"({"_parameters":["a","b"]})") << 400;
        QTest::newRow("too few parameters") << m("BuyukGetir") << QByteArray(R"({"_parameters":[]})") << 400;
        QTest::newRow("number for string") << m("BuyukGetir") << QByteArray(R"({"_parameters":[5]})") << 400;
        QTest::newRow("fraction for Integer")
            << m("MobilCariBilgisiGetir") << QByteArray(R"({"_parameters":[1.5,"x"]})") << 400;
        // 4294967296 is 2^32, one past the largest unsigned 32-bit value.
        QTest::newRow("Integer out of range")
            << m("MobilCariBilgisiGetir") << QByteArray(R"({"_parameters":[4294967296,"x"]})") << 400;
        QTest::newRow("value in an out place")
            << m("SifremiUnuttum") << QByteArray(R"({"_parameters":["x",5]})") << 400;
        // A record whose type name the server has not registered.
        QTest::newRow("unknown record class")
            << m("StokAraGetir")
            << QByteArray(R"({"_parameters":["fren",{"type":"baglantiu.TSahte","id":1,"fields":{}}]})") << 400;
        QTest::newRow("record field of wrong type")
            << m("StokAraGetir")
            << QByteArray(R"({"_parameters":["fren",{"type":"baglantiu.TSonucBilgisi","fields":{"FCARINO":"x"}}]})")
            << 400;
        // Method names are matched with their case, so an unknown name and a lower-case known name
        // both give 404.
        QTest::newRow("unknown method") << m("Yok") << QByteArray(R"({"_parameters":[]})") << 404;
        QTest::newRow("method name in another case")
            << m("echostring") << QByteArray(R"({"_parameters":["a"]})") << 404;
        // 17 MiB of text plus the JSON wrapper is over 16 MiB, so the row expects 413.
        QTest::newRow("body over 16 MiB")
            << m("EchoString")
            << QByteArray(R"({"_parameters":[")") + QByteArray(17 * 1024 * 1024, 'a') + QByteArray(R"("]})") << 413;
    }

    void hostileRequestsGetTheir4xxAndChangeNothing() {
        QFETCH(QString, yol);
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        // The fingerprint is taken before the request, so any change the request made would show
        // as a different digest below.
        const QByteArray once = Parmakizi(m_sunucu->Veritabani());
        const THamCevap cevap = HamGovde(m_sunucu->Port(), yol, govde, {"BAYI3"});
        QCOMPARE(cevap.durum, durum);
        QVERIFY2(!cevap.govde.value(u"error").toString().isEmpty(), "an error answer carries its message");
        QCOMPARE(Parmakizi(m_sunucu->Veritabani()), once);

        auto b = BaglantiAc(m_sunucu->Port()); // and the server goes on serving
        TServerMethods1Client p(b.get());
        QCOMPARE(p.EchoString(QStringLiteral("hala burada")), QStringLiteral("hala burada"));
    }

    void sqlMetacharactersAreJustText() {
        const QByteArray once = Parmakizi(m_sunucu->Veritabani());
        auto b = BaglantiAc(m_sunucu->Port());
        TServerMethods1Client p(b.get());
        // Each text would change an SQL statement if it were pasted into its text; as a machine id
        // it must match no machine, and the echo must return it as sent.
        for (const QString& kotu : {QStringLiteral("' OR '1'='1"), QStringLiteral("x'; DROP TABLE KULLANICILAR; --"),
                                    QStringLiteral("%"), QStringLiteral("\"; DELETE FROM MAKINELER; --")}) {
            TSonucBilgisi* s = p.BuyukGetir(kotu);
            QVERIFY(s && !s->Varmi());
            QCOMPARE(p.EchoString(kotu), kotu);
        }
        // A single fingerprint after all four texts shows that no table changed.
        QCOMPARE(Parmakizi(m_sunucu->Veritabani()), once);
    }

    void webAddresses() {
        httplib::Client c("127.0.0.1", m_sunucu->Port());
        auto ip = c.Get("/ip.php");
        QVERIFY(ip);
        // The client connects over loopback, so the address echoed back is 127.0.0.1.
        QCOMPARE(QString::fromStdString(ip->body), QStringLiteral("127.0.0.1"));
        auto ana = c.Get("/");
        QVERIFY(ana && ana->status == 200);
        QVERIFY(QString::fromStdString(ana->body).contains(QStringLiteral("Tevrano")));
        // %3C and %3E are < and >, so the page must show the id with both escaped.
        auto form = c.Get("/formmailgonder.aspx?carino=0&kullanici=ALI&id=ABC%3Cb%3E");
        QVERIFY(form && form->status == 200);
        QVERIFY(QString::fromStdString(form->body).contains(QStringLiteral("ABC&lt;b&gt;"))); // escaped
        auto kurulum = c.Get("/exe/TevranoSetup.exe");
        QVERIFY(kurulum);
        QCOMPARE(kurulum->status, 404); // no installer given
    }

    void requestFormStoresTheRequest() {
        httplib::Client c("127.0.0.1", m_sunucu->Port());
        // Empty firm and contact fields are refused with 400.
        auto bos = c.Post("/formmailgonder.aspx", "firmaadi=&yetkili=", "application/x-www-form-urlencoded");
        QVERIFY(bos);
        QCOMPARE(bos->status, 400);
        // The body is percent-encoded UTF-8 with + for spaces; the compares check the decoded
        // Turkish letters.
        auto r = c.Post("/formmailgonder.aspx",
                        "id=MAKINE-9&kullanici=ALI&firmaadi=%C3%87A%C4%9ERI+OTO&yetkili=Ali+Veli&sehir=%C4%B0zmir",
                        "application/x-www-form-urlencoded");
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        // A separate named connection reads the server's database directly.
        QSqlDatabase db = TestBaglantisi(m_sunucu->Veritabani(), QStringLiteral("form"));
        QVERIFY(db.isOpen());
        {
            QSqlQuery q(QStringLiteral("SELECT FIRMAADI, YETKILI, SEHIR, KULLANICIADI, TUR FROM MAILLER WHERE "
                                       "BILGISAYARID = 'MAKINE-9'"),
                        db);
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ÇAĞRI OTO"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("İzmir"));
            QCOMPARE(q.value(4).toString(), QStringLiteral("FORM"));
            // Exactly one row may belong to MAKINE-9.
            QVERIFY(!q.next());
        }
        // Close, drop the last handle, then remove: removing while a handle is still held makes Qt
        // warn that the connection is in use.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("form"));
    }

    void manyClientsAtOnceGetCorrectAnswers() {
        // 16 clients with 40 calls each must give 640 right answers and none wrong.
        constexpr int istemciler = 16;
        constexpr int cagrilar = 40;
        std::atomic<int> dogru{0};
        std::atomic<int> yanlis{0};
        const QString kimlik = MakineKimligi("TEMSILCI1");
        std::vector<std::thread> isler;
        for (int i = 0; i < istemciler; ++i) {
            // Each thread has its own connection and proxy; the counters are atomic because all
            // threads add to them.
            isler.emplace_back([&, i] {
                try {
                    auto b = BaglantiAc(m_sunucu->Port(), "TEMSILCI1");
                    TServerMethods1Client p(b.get());
                    for (int n = 0; n < cagrilar; ++n) {
                        const QString metin = QStringLiteral("istemci %1 çağrı %2").arg(i).arg(n);
                        // Each call's text holds the client and call number, so an answer meant
                        // for another call would not compare equal.
                        const bool ok = p.EchoString(metin) == metin && p.BuyukGetir(kimlik)->ADI() == u"TEMSILCI1";
                        (ok ? dogru : yanlis)++;
                    }
                } catch (...) {
                    // Any exception counts once as wrong; letting it leave a std::thread body
                    // would call std::terminate.
                    yanlis++;
                }
            });
        }
        for (auto& is : isler)
            is.join();
        QCOMPARE(yanlis.load(), 0);
        QCOMPARE(dogru.load(), istemciler * cagrilar);
    }

    void idleKeepAliveClientsDoNotStarveOthers() {
        // Idle clients each hold a connection open; a newcomer must still be answered well before
        // the idle ones' keep-alive time (5 s) runs out.
        std::vector<std::unique_ptr<httplib::Client>> bosta;
        // Each idle client makes one request and then keeps its connection open.
        for (int i = 0; i < 16; ++i) {
            auto c = std::make_unique<httplib::Client>("127.0.0.1", m_sunucu->Port());
            c->set_keep_alive(true);
            QVERIFY(c->Get("/ip.php"));
            bosta.push_back(std::move(c));
        }
        httplib::Client yeni("127.0.0.1", m_sunucu->Port());
        // Both timeouts are 2 s, well under the idle clients' 5 s keep-alive, so an answer only
        // after their connections time out fails the check.
        yeni.set_read_timeout(2, 0);
        yeni.set_connection_timeout(2, 0);
        auto r = yeni.Get("/ip.php");
        QVERIFY2(r, "a newcomer starved behind idle keep-alive clients");
    }

    void reportedClientVersionComesFromTheCommandLine() {
        // A second server with its own database, seeded here with 50 items; Tohumla must return 0.
        TSunucuSureci ikinci(0);
        QCOMPARE(ikinci.Tohumla({QStringLiteral("--items"), QStringLiteral("50")}), 0);
        QVERIFY(ikinci.Baslat({QStringLiteral("--client-version"), QStringLiteral("3")}));
        auto b = BaglantiAc(ikinci.Port(), "BAYI3");
        TServerMethods1Client p(b.get());
        // Both an unknown machine and a known one report the version given with --client-version.
        QCOMPARE(p.BuyukGetir(QStringLiteral("YOK"))->Version(), 3);
        QCOMPARE(p.BuyukGetir(MakineKimligi("BAYI3"))->Version(), 3);
    }
};

QTEST_GUILESS_MAIN(TstSunucuProtokol)
#include "tst_sunucu_protokol.moc"
