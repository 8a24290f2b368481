// Who is calling: credentials on every request, authorisation on every method, the login's
// session record, the lockout after failed logins, passwords only as hashes, TLS, and idle
// clients that must not hold the workers, against a real server process.
#include "client/remote/metotlar.h"
#include "client/remote/proxim.h"
#include "platform/datasnap/dsexception.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace datasnap;
using namespace Qt::StringLiterals;

namespace {

// Account numbers as seeded in the test database. The table rows use them to name either another
// dealer's account or the caller's own.
constexpr int kBayi3Cari = 1; // BAYI3's account; BAYI4 has account 2
constexpr int kBayi4Cari = 2;

// A fingerprint of every table's content, to show that a request changed nothing.
QByteArray Parmakizi(const TTestVeritabani& v) {
    // Each value of every row of every test table is fed to one SHA-256 as UTF-8 text with no
    // separators. The digest only shows whether anything changed between two calls on the same
    // database.
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    const QStringList adlar = TestTablolari(v.Db());
    for (const QString& ad : adlar) {
        QSqlQuery q = v.Sorgu(u"SELECT * FROM \"%1\""_s.arg(ad));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                ozet.addData(q.value(i).toString().toUtf8());
    }
    return ozet.result();
}

// Copies the caller's session record and replaces only its account number. The request then
// carries BAYI4's own login fields but names the given account. The record passed in is left
// untouched.
QJsonValue Oturum(const TSonucBilgisi& s, int cariNo) {
    TSonucBilgisi kopya;
    kopya.Kopyala(s);
    kopya.SetCARINO(cariNo);
    return KayitJson(kopya);
}

// A self-signed certificate for 127.0.0.1 and its key, made with the openssl command.
bool SertifikaYap(const QString& klasor, const QString& ad) {
    QProcess p;
    p.start(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"1"_s,
                           u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s,
                           klasor + u"/"_s + ad + u".key"_s, u"-out"_s, klasor + u"/"_s + ad + u".pem"_s});
    // False if openssl does not finish within 60 seconds or exits with a nonzero code.
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// A loopback socket that sent one keep-alive request, read its answer and now stays idle.
int BostaBaglanti(int port) {
    // Returns the connected descriptor, or -1 if creating the socket, connecting, sending or the
    // first read fails.
    const int soket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_port = htons(static_cast<uint16_t>(port));
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (soket < 0 || ::connect(soket, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0)
        return -1;
    const char istek[] = "GET /ip.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
    // sizeof istek - 1 leaves out the array's terminating NUL, so only the request text goes on
    // the wire.
    if (::send(soket, istek, sizeof istek - 1, 0) <= 0)
        return -1;
    char cevap[512];
    // A single read of at most 512 bytes is enough to see that the server answered. The socket is
    // then left open with keep-alive, so the server still holds the connection.
    return ::recv(soket, cevap, sizeof cevap, 0) > 0 ? soket : -1;
}

} // namespace

// Runs against a server process started once in initTestCase; some tests start their own server
// with other options. The fields hold identifiers read from the server's database, so the
// data-driven rows can name BAYI3's basket line, order line and documents.
class TstSunucuYetki : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<TTestVeritabani> m_db;
    // BAYI4's session record from the login, the base for the session arguments built in the table
    // rows.
    TSonucBilgisi m_bayi4;
    int m_satir = 0;                     // a basket line of BAYI3's account
    int m_siparis = 0;                   // an order of BAYI3's account
    std::pair<int, int> m_siparisSatiri; // an open line of it: the number it had in the basket, its own
    int m_fatura = 0;                    // an invoice, a collection and a card payment of BAYI3's account
    int m_tahsilat = 0;
    int m_posNo = 0;

    int Port() const { return m_sunucu->Port(); }

private slots:
    // The order matters. The server must be started before its database is opened, and BAYI4 logs
    // in before the ids are read. A failed check here stops every test in the class.
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        QVERIFY(m_sunucu->Baslat());
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
        auto b = BaglantiAc(Port());
        TServerMethods1Client p(b.get());
        m_bayi4 = OturumAl(p, "BAYI4");
        QCOMPARE(m_bayi4.CARINO(), kBayi4Cari);
        // MIN over no rows gives NULL, which toInt turns into 0. The check below therefore fails
        // when BAYI3 has no basket line.
        m_satir = m_db->Deger(u"SELECT MIN(SIRANO) FROM SEPET WHERE CARINO = ?"_s, {kBayi3Cari}).toInt();
        QVERIFY(m_satir > 0);
        // Picks BAYI3's first order line that is not closed and still has undelivered quantity.
        // The balance-editing rows act on this kind of line.
        QSqlQuery l = m_db->Sorgu(u"SELECT L.IDNO, L.SEPETSIRANO, L.SIRANO FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S "
                                  "ON S.IDNO = L.IDNO WHERE S.CARINO = ? AND L.KAPANDI = 0 AND "
                                  "L.MIKTAR > L.TESLIMEDILEN ORDER BY L.SIRANO LIMIT 1"_s,
                                  {kBayi3Cari});
        QVERIFY(l.next());
        m_siparis = l.value(0).toInt();
        m_siparisSatiri = {l.value(1).toInt(), l.value(2).toInt()};
        // The test data must also give BAYI4 basket lines of its own.
        QVERIFY(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {kBayi4Cari}).toInt() > 0);
        // Binds BAYI3's account as the only query parameter. A missing document yields 0, which
        // the check after these lookups rejects.
        const auto belge = [this](const QString& sql) { return m_db->Deger(sql, {kBayi3Cari}).toInt(); };
        m_fatura = belge(u"SELECT MIN(IDNO) FROM CARI_HAREKETLER WHERE CARINO = ? AND TURADI = 'Satış Faturası'"_s);
        m_tahsilat = belge(u"SELECT MIN(IDNO) FROM CARI_HAREKETLER WHERE CARINO = ? AND TURADI = 'Tahsilat'"_s);
        m_posNo = belge(u"SELECT MIN(P.SIRANO) FROM SANALPOS_ODEMELERI P JOIN CARI_HAREKETLER H ON H.IDNO = P.IDNO "
                        "WHERE H.CARINO = ?"_s);
        QVERIFY(m_fatura > 0 && m_tahsilat > 0 && m_posNo > 0);
    }

    void cleanupTestCase() {
        m_db.reset();
        m_sunucu.reset();
    }

    // Every implemented method (a method added later joins this table), called by dealer BAYI4 with what names BAYI3's
    // account, its basket line or its documents: 403 and nothing changes. A method that names no customer answers.
    // Without credentials, or with a wrong password, every one is 401 and nothing changes.
    void everyMethodAnswersForTheCallerOnly_data() {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QJsonArray>("parametreler");
        QTest::addColumn<int>("durum"); // as BAYI4
        // Both values carry BAYI4's login fields. The first names BAYI3's account, the second
        // BAYI4's own.
        const QJsonValue baskasininOturumu = Oturum(m_bayi4, kBayi3Cari);
        const QJsonValue kendiOturumu = Oturum(m_bayi4, kBayi4Cari);
        const QJsonValue bos(QJsonValue::Null);
        const int veren = 1; // a user number: the caller's own is taken instead
        QTest::newRow("MobilCariBilgisiGetir")
            << u"MobilCariBilgisiGetir"_s << QJsonArray{3, u"TEST-MAKINE-3"_s} << 200;
        QTest::newRow("CariAra") << u"CariAra"_s << QJsonArray{baskasininOturumu, u""_s} << 403;
        QTest::newRow("CariSepetVer") << u"CariSepetVer"_s << QJsonArray{baskasininOturumu, 1} << 403;
        QTest::newRow("SepetSayisi") << u"SepetSayisi"_s << QJsonArray{baskasininOturumu} << 403;
        QTest::newRow("TusSonuclariVer") << u"TusSonuclariVer"_s << QJsonArray{baskasininOturumu} << 403;
        QTest::newRow("BalonGetir") << u"BalonGetir"_s << QJsonArray{baskasininOturumu} << 403;
        QTest::newRow("RaporGetir") << u"RaporGetir"_s << QJsonArray{6, 6, veren, kBayi3Cari, u"."_s, 45810, 45810, bos}
                                    << 403;
        QTest::newRow("StokAraGetir") << u"StokAraGetir"_s << QJsonArray{u"FREN"_s, baskasininOturumu} << 403;
        QTest::newRow("ResimVer5") << u"ResimVer5"_s << QJsonArray{1, bos} << 200;
        QTest::newRow("YenilerVer2") << u"YenilerVer2"_s << QJsonArray{kBayi3Cari} << 403;
        QTest::newRow("KampanyaliVer2") << u"KampanyaliVer2"_s << QJsonArray{kBayi3Cari, 3} << 403;
        QTest::newRow("SepetVer2") << u"SepetVer2"_s << QJsonArray{kBayi3Cari} << 403;
        QTest::newRow("SepetEkle2")
            << u"SepetEkle2"_s
            << QJsonArray{baskasininOturumu, kBayi3Cari, 1, u""_s, u""_s, 1, 20, 1, 0, veren, 0, 0, 0, 0} << 403;
        // Own session and own account, but the line number is BAYI3's. The refusal must therefore
        // come from the line's owner, not from the named account.
        QTest::newRow("SepetGuncelle2") << u"SepetGuncelle2"_s
                                        << QJsonArray{kendiOturumu, kBayi4Cari, 0, u""_s, u""_s, 7, 20, 1, 0,
                                                      veren,        m_satir,    0, 0,     0}
                                        << 403;
        // As above, the session is BAYI4's own and only the basket line belongs to BAYI3.
        QTest::newRow("SepetSatirSil") << u"SepetSatirSil"_s << QJsonArray{kendiOturumu, m_satir, u"x"_s} << 403;
        QTest::newRow("SepetHepsiniSil") << u"SepetHepsiniSil"_s << QJsonArray{baskasininOturumu} << 403;
        // No session argument at all: only BAYI3's line number decides the refusal.
        QTest::newRow("SepetSecimGuncelle") << u"SepetSecimGuncelle"_s << QJsonArray{m_satir, 1} << 403;
        QTest::newRow("TeslimVer") << u"TeslimVer"_s << QJsonArray{} << 200;
        QTest::newRow("KargoVer") << u"KargoVer"_s << QJsonArray{} << 200;
        QTest::newRow("KargolarVer") << u"KargolarVer"_s << QJsonArray{1} << 200;
        QTest::newRow("SiparisKaydet") << u"SiparisKaydet"_s
                                       << QJsonArray{baskasininOturumu, kBayi3Cari, 1, 1, u""_s, veren, 1} << 403;
        QTest::newRow("CariVadeGunGecmismiBul") << u"CariVadeGunGecmismiBul"_s << QJsonArray{kBayi3Cari} << 403;
        QTest::newRow("CariEkstreVer") << u"CariEkstreVer"_s << QJsonArray{kBayi3Cari} << 403;
        QTest::newRow("FaturaGetir") << u"FaturaGetir"_s << QJsonArray{kBayi3Cari, m_fatura} << 403;
        // The named account is the caller's own, but the invoice is BAYI3's, so the document's
        // owner is what is checked.
        QTest::newRow("FaturaGetir, own account") << u"FaturaGetir"_s << QJsonArray{kBayi4Cari, m_fatura} << 403;
        QTest::newRow("FaturaAltGetir") << u"FaturaAltGetir"_s << QJsonArray{m_fatura} << 403;
        QTest::newRow("Tahsilat") << u"Tahsilat"_s << QJsonArray{m_tahsilat} << 403;
        QTest::newRow("SanalposSiranoVer") << u"SanalposSiranoVer"_s << QJsonArray{m_tahsilat} << 403;
        QTest::newRow("SAnalPosPdfVer") << u"SAnalPosPdfVer"_s << QJsonArray{m_posNo, bos} << 403;
        // A mail naming BAYI3's computer; reports, which dealers do not get.
        QJsonArray mail{
            u"TEST-MAKINE-3"_s, u"Başlık"_s, u"FİRMA"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
            u"Yetkili"_s,       u""_s,       u"1234"_s,  u""_s, u""_s};
        QTest::newRow("MailGonserCari") << u"MailGonserCari"_s << mail << 403;
        // The Normal variant takes one more argument, appended to the same array after the first
        // row was added.
        mail.append(u"metin"_s);
        QTest::newRow("MailGonserCariNormal") << u"MailGonserCariNormal"_s << mail << 403;
        QTest::newRow("RaporAlinanSiparisler")
            << u"RaporAlinanSiparisler"_s << QJsonArray{kendiOturumu, 45000, 46000} << 403;
        QTest::newRow("RaporEnCokSatilanStoklar")
            << u"RaporEnCokSatilanStoklar"_s << QJsonArray{baskasininOturumu, 45000, 46000} << 403;
        // Content: the same for every caller, named by nobody; credentials are still needed.
        QTest::newRow("AcilisEkranlarVer2") << u"AcilisEkranlarVer2"_s << QJsonArray{} << 200;
        QTest::newRow("AcilisReklamAdet") << u"AcilisReklamAdet"_s << QJsonArray{} << 200;
        QTest::newRow("AcilisREklamVer") << u"AcilisREklamVer"_s << QJsonArray{0} << 200;
        QTest::newRow("BannerResimVer") << u"BannerResimVer"_s << QJsonArray{bos} << 200;
        QTest::newRow("BannerResimVer2") << u"BannerResimVer2"_s << QJsonArray{bos} << 200;
        QTest::newRow("BannerResimVer3") << u"BannerResimVer3"_s << QJsonArray{bos} << 200;
        QTest::newRow("KayanYaziGetir") << u"KayanYaziGetir"_s << QJsonArray{} << 200;
        QTest::newRow("OncekiSiparisler") << u"OncekiSiparisler"_s << QJsonArray{kBayi3Cari} << 403;
        QTest::newRow("SiparisAyrintisi2") << u"SiparisAyrintisi2"_s << QJsonArray{kBayi4Cari, m_siparis} << 403;
        // Zero is passed where the other methods pass an account number, with BAYI3's order.
        QTest::newRow("SiparisAytintisiDip") << u"SiparisAytintisiDip"_s << QJsonArray{0, m_siparis} << 403;
        QTest::newRow("BakiyelerVer2") << u"BakiyelerVer2"_s << QJsonArray{kBayi3Cari} << 403;
        QTest::newRow("TumSiparislerVer") << u"TumSiparislerVer"_s << QJsonArray{kBayi3Cari, 0} << 403;
        // Both methods get the same arguments: BAYI4's own session with the basket and own numbers
        // of BAYI3's open order line.
        for (const char* metot : {"BakiyeDuzenle", "BakiyeDegistir"})
            QTest::newRow(metot) << QString::fromLatin1(metot)
                                 << QJsonArray{kendiOturumu, 0, m_siparisSatiri.first, m_siparisSatiri.second, 1, 1,
                                               u""_s}
                                 << 403;
        QTest::newRow("BakiyeFiyatDegistir")
            << u"BakiyeFiyatDegistir"_s
            << QJsonArray{kendiOturumu, 0, m_siparisSatiri.first, m_siparisSatiri.second, 1, 1, u""_s, 1, 0} << 403;
    }
    // Flow: BAYI3's basket is marked selected, the data is fingerprinted, and the call is made as
    // BAYI4. The status is compared, and any refusal must carry an error text. Then come three
    // unauthenticated variants, and finally a fingerprint that must match.
    void everyMethodAnswersForTheCallerOnly() {
        QFETCH(QString, metot);
        QFETCH(QJsonArray, parametreler);
        QFETCH(int, durum);
        // Selecting BAYI3's basket lines means an order-saving call that slipped through would
        // really write data, so the fingerprint would catch it. The fingerprint is taken after
        // this update, so the update itself is not counted.
        m_db->Komut(u"UPDATE SEPET SET SEC = 1 WHERE CARINO = ?"_s, {kBayi3Cari}); // an order could be made
        const QByteArray once = Parmakizi(*m_db);
        const THamCevap cevap = HamCagri(Port(), metot, parametreler, {"BAYI4"});
        QCOMPARE(cevap.durum, durum);
        if (durum != 200)
            QVERIFY(!cevap.govde.value(u"error").toString().isEmpty());
        // No credentials at all.
        QCOMPARE(HamCagri(Port(), metot, parametreler).durum, 401);
        QCOMPARE(HamCagri(Port(), metot, parametreler, {"BAYI4", u"12345"_s}).durum, 401);
        // A name that belongs to no user.
        QCOMPARE(HamCagri(Port(), metot, parametreler, {"YOKBOYLE"}).durum, 401);
        // The check covers the rows expected to answer 200 as well.
        QCOMPARE(Parmakizi(*m_db), once);
        // Resets the selection on every basket row, not only BAYI3's, so each row starts from the
        // same state.
        m_db->Komut(u"UPDATE SEPET SET SEC = 0"_s);
    }

    // Every method but the public ones (the login's session record and the echoes) needs
    // credentials, also one not implemented yet.
    void everyOtherMethodNeedsCredentials() {
        // Every signature is called with one null per parameter. Only the credential gate is
        // tested, so for public methods any status but 401 passes, whatever the nulls cause.
        for (const TDSMethodSignature& imza : ServerMethods1Imzalari()) {
            QJsonArray bos;
            for (int i = 0; i < imza.params.size(); ++i)
                bos.append(QJsonValue::Null);
            const int durum = HamCagri(Port(), imza.name, bos).durum;
            if (HerkeseAcikMi(imza.name))
                QVERIFY2(durum != 401, qPrintable(imza.name));
            else
                QVERIFY2(durum == 401, qPrintable(imza.name));
        }
    }

    // The three answers of the login's session record.
    void sessionRecordOfTheLogin_data() {
        QTest::addColumn<QString>("makine");
        QTest::addColumn<QByteArray>("kullanici");
        QTest::addColumn<QString>("sifre");
        // Unbound machine gives Varmi false. A full record needs the machine's bound user with the
        // right password. Any other caller on a bound machine gets Varmi true with nothing of the
        // account.
        QTest::addColumn<int>("durum"); // 0 machine bound to nobody, 1 full record, 2 nothing of the account
        QTest::newRow("unbound machine") << u"BILINMEYEN"_s << QByteArray() << QString() << 0;
        QTest::newRow("unbound machine, with credentials") << u"BILINMEYEN"_s << QByteArray("BAYI3") << u"1234"_s << 0;
        QTest::newRow("the bound user") << u"TEST-MAKINE-3"_s << QByteArray("BAYI3") << u"1234"_s << 1;
        QTest::newRow("the bound user, inactive") << u"TEST-MAKINE-5"_s << QByteArray("BAYIPASIF") << u"1234"_s << 1;
        QTest::newRow("no credentials") << u"TEST-MAKINE-3"_s << QByteArray() << QString() << 2;
        QTest::newRow("another user") << u"TEST-MAKINE-3"_s << QByteArray("BAYI4") << u"1234"_s << 2;
        QTest::newRow("wrong password") << u"TEST-MAKINE-3"_s << QByteArray("BAYI3") << u"4321"_s << 2;
        QTest::newRow("unknown user") << u"TEST-MAKINE-3"_s << QByteArray("KIMSE") << u"1234"_s << 2;
    }
    void sessionRecordOfTheLogin() {
        QFETCH(QString, makine);
        QFETCH(QByteArray, kullanici);
        QFETCH(QString, sifre);
        QFETCH(int, durum);
        auto b = BaglantiAc(Port());
        // With an empty user name the connection carries no credentials.
        if (!kullanici.isEmpty())
            KimlikVer(*b, QString::fromLatin1(kullanici), sifre);
        TServerMethods1Client p(b.get());
        TSonucBilgisi s;
        s.Kopyala(*p.BuyukGetir(makine));
        // Every answer, whatever its case, reports version 2.
        QCOMPARE(s.Version(), 2);
        // Varmi is false only for a machine bound to nobody.
        QCOMPARE(s.Varmi(), durum != 0);
        if (durum == 1) {
            QCOMPARE(s.ADI(), QString::fromLatin1(kullanici));
            QCOMPARE(s.SIFRE(), sifre); // what the request carried: the server keeps no password
            QCOMPARE(s.BILGISAYARID(), makine);
            QVERIFY(s.Sirano() > 0 && s.CARINO() > 0);
            // An inactive user still gets the full record, with AKTIF 0. Refusal of inactive users
            // happens on the other methods.
            QCOMPARE(s.AKTIF(), kullanici == "BAYIPASIF" ? 0 : 1);
            return;
        }
        // Every other field at its default.
        TSonucBilgisi varsayilan;
        varsayilan.SetVarmi(s.Varmi());
        varsayilan.SetVersion(s.Version());
        QCOMPARE(KayitJson(s), KayitJson(varsayilan));
    }

    void inactiveUserIsForbidden() {
        // The credentials are right but the user is inactive, so the answer is 403 rather than
        // 401: authentication passes and authorisation does not.
        const THamCevap cevap = HamCagri(Port(), u"TeslimVer"_s, {}, {"BAYIPASIF"});
        QCOMPARE(cevap.durum, 403);
    }

    // Five failures for one name from one address lock that name there, right password or not,
    // for the lock time (shortened for the test); other users go on; each failure and the lock
    // are logged, never with the password tried.
    void failedLoginsLockTheNameForAWhile() {
        // A separate server, so the lock does not affect the shared one used by the other tests.
        TSunucuSureci sunucu(50);
        QVERIFY(sunucu.Baslat({u"--lockout-seconds"_s, u"3"_s}));
        // Five different wrong passwords, each refused with 401. Every one is distinct, so the log
        // check below can look for the "yanlis-" prefix.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(HamCagri(sunucu.Port(), u"TeslimVer"_s, {}, {"BAYI4", u"yanlis-%1"_s.arg(i)}).durum, 401);
        // With the usual credentials the name is now refused. The error text names the attempts,
        // which tells this refusal apart from a plain wrong password.
        const THamCevap kilitli = HamCagri(sunucu.Port(), u"TeslimVer"_s, {}, {"BAYI4"});
        QCOMPARE(kilitli.durum, 401);
        QVERIFY(kilitli.govde.value(u"error").toString().contains(u"deneme"));
        {
            // The login's session record while locked: the machine is found, but no user data is
            // returned.
            auto b = BaglantiAc(sunucu.Port(), "BAYI4");
            TServerMethods1Client p(b.get());
            const TSonucBilgisi s = OturumAl(p, "BAYI4");
            QVERIFY(s.Varmi());
            QVERIFY(s.ADI().isEmpty()); // the login learns nothing while locked
        }
        // Only BAYI4 is locked, so BAYI3 from the same address still gets through.
        QCOMPARE(HamCagri(sunucu.Port(), u"TeslimVer"_s, {}, {"BAYI3"}).durum, 200);
        // Retries for up to 10 seconds until the 3-second lock set at start-up has expired.
        QTRY_COMPARE_WITH_TIMEOUT(HamCagri(sunucu.Port(), u"TeslimVer"_s, {}, {"BAYI4"}).durum, 200, 10000);

        const QByteArray gunluk = sunucu.Gunluk();
        // Exactly five failure lines, then the lock itself and the refusal during the lock.
        QCOMPARE(gunluk.count("BAYI4 auth: failed"), 5);
        QVERIFY(gunluk.contains("BAYI4 auth: locked"));
        QVERIFY(gunluk.contains("BAYI4 auth: refused, locked"));
        // Neither the tried passwords nor the demo password may appear anywhere in the log.
        QVERIFY(!gunluk.contains("yanlis-"));
        QVERIFY(!gunluk.contains("1234"));
        QVERIFY(gunluk.contains(" BAYI3 TeslimVer 200 ")); // one line per request: address, user, method, status
    }

    // No text anywhere in the demo database holds the demo password; the users' hold its hash.
    void databaseHoldsNoPasswordInClear() {
        YALNIZ_SQLITE();
        QSqlQuery tablolar = m_db->Sorgu(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
        QStringList adlar;
        while (tablolar.next())
            adlar << tablolar.value(0).toString();
        QStringList bulunan;
        for (const QString& tablo : adlar) {
            QSqlQuery sutunlar = m_db->Sorgu(u"SELECT name FROM pragma_table_info(?)"_s, {tablo});
            while (sutunlar.next()) {
                const QString sutun = sutunlar.value(0).toString();
                // typeof restricts the count to values stored as text, so numeric columns are not
                // matched by LIKE.
                const int adet = m_db->Deger(u"SELECT COUNT(*) FROM \"%1\" WHERE typeof(\"%2\") = 'text' AND "
                                             "\"%2\" LIKE '%1234%'"_s.arg(tablo, sutun))
                                     .toInt();
                if (adet > 0)
                    bulunan << tablo + u"."_s + sutun;
            }
        }
        QCOMPARE(bulunan, QStringList());
        // Every stored password must carry the argon2id hash prefix.
        QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM KULLANICILAR WHERE SIFRE NOT LIKE '$argon2id$%'"_s).toInt(), 0);
    }

    // Idle keep-alive clients do not hold up a new dealer: its login and search are answered
    // within a second while 200 connections sit idle.
    void idleConnectionsDoNotDelayANewDealer() {
        // All 200 idle sockets stay open until the end of the test.
        std::vector<int> bostakiler;
        for (int i = 0; i < 200; ++i) {
            const int soket = BostaBaglanti(Port());
            QVERIFY(soket >= 0);
            bostakiler.push_back(soket);
        }
        // A plain HTTP client with one-second connect and read timeouts. Any wait behind the idle
        // connections makes the request fail instead of being slow.
        httplib::Client yeni("127.0.0.1", Port());
        yeni.set_connection_timeout(1, 0);
        yeni.set_read_timeout(1, 0);
        yeni.set_basic_auth("BAYI3", "1234");
        // The body uses the REST form with the argument list under _parameters; BuyukGetir gets
        // BAYI3's machine.
        const QByteArray govde = QJsonDocument(QJsonObject{{u"_parameters"_s, QJsonArray{u"TEST-MAKINE-3"_s}}})
                                     .toJson(QJsonDocument::Compact);
        auto oturum = yeni.Post("/datasnap/rest/TServerMethods1/BuyukGetir", govde.constData(),
                                static_cast<size_t>(govde.size()), "application/json");
        QVERIFY2(oturum && oturum->status == 200, "the login waited behind idle clients");
        // The first element of result is the session record. It is passed back unchanged as
        // StokAraGetir's second argument.
        const QJsonValue kayit =
            QJsonDocument::fromJson(QByteArray::fromStdString(oturum->body)).object().value(u"result").toArray().at(0);
        const QByteArray arama =
            QJsonDocument(QJsonObject{{u"_parameters"_s, QJsonArray{u"FREN"_s, kayit}}}).toJson(QJsonDocument::Compact);
        auto sonuc = yeni.Post("/datasnap/rest/TServerMethods1/StokAraGetir", arama.constData(),
                               static_cast<size_t>(arama.size()), "application/json");
        QVERIFY2(sonuc && sonuc->status == 200, "the search waited behind idle clients");
        for (const int soket : bostakiler)
            ::close(soket);
    }

    // HTTPS with a throw-away certificate: the client that trusts it calls as usual; one that does
    // not (the system's store, or another authority) refuses to connect.
    void tlsWithATrustedCertificateAndRefusalOfAnUntrustedOne() {
        // A separate server started with the TLS options.
        TSunucuSureci sunucu(50);
        QVERIFY(SertifikaYap(sunucu.Klasor(), u"sunucu"_s));
        // A second, unrelated self-signed certificate, used as a foreign authority.
        QVERIFY(SertifikaYap(sunucu.Klasor(), u"baska"_s));
        QVERIFY(sunucu.Baslat(
            {u"--tls-cert"_s, sunucu.Klasor() + u"/sunucu.pem"_s, u"--tls-key"_s, sunucu.Klasor() + u"/sunucu.key"_s}));
        // Builds an HTTPS connection as BAYI3 that trusts only the given CA file.
        const auto baglanti = [&](const QString& ca) {
            auto b = std::make_unique<TSQLConnection>();
            b->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
            b->Params().SetValues(u"Port"_s, QString::number(sunucu.Port()));
            b->Params().SetValues(u"CommunicationProtocol"_s, u"https"_s);
            b->Params().SetValues(u"CAFile"_s, ca);
            KimlikVer(*b, u"BAYI3"_s);
            return b;
        };
        auto guvenilen = baglanti(sunucu.Klasor() + u"/sunucu.pem"_s);
        guvenilen->Open();
        TServerMethods1Client p(guvenilen.get());
        QCOMPARE(p.EchoString(u"güvenli"_s), u"güvenli"_s);
        QCOMPARE(OturumAl(p, "BAYI3").ADI(), u"BAYI3"_s);
        QCOMPARE(p.SepetVer2(kBayi3Cari).table.columns.isEmpty(), false);

        // An empty CA file leaves the client with the system's store, which does not hold the
        // self-signed certificate, so opening throws.
        auto sistemin = baglanti(QString());
        QVERIFY_THROWS_EXCEPTION(TDSException, sistemin->Open());
        auto baskasinin = baglanti(sunucu.Klasor() + u"/baska.pem"_s);
        QVERIFY_THROWS_EXCEPTION(TDSException, baskasinin->Open());
        // Even over TLS the server log must not hold the password.
        QVERIFY(!sunucu.Gunluk().contains("1234"));
    }

private:
    // The names the server must answer without credentials. It must match the server's own list,
    // or the credential test fails.
    static bool HerkeseAcikMi(const QString& ad) {
        return ad == u"BuyukGetir" || ad == u"EchoString" || ad == u"ReverseString";
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstSunucuYetki)
#include "tst_sunucu_yetki.moc"
