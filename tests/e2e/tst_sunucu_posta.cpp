// Mails and requests on the reference server: stored with the right user, customer and machine
// and never with a password; texts bounded; the anonymous request form limited per address; and
// the outbox that forwards every stored mail through an SMTP relay (a small listener of the
// test's own on loopback), once, also across restarts and while the relay is down.
#include "tests/support/oturumyardimi.h"
#include "tests/support/smtpdinleyici.h"
#include "tests/support/sunucusureci.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBayi3Cari = 1;
constexpr int kSure = 20000; // ms to wait for the postman
const QString kSifre = u"GizliParola-9f3"_s;

// The arguments of MailGonserCari (16) or, with `konu`, MailGonserCariNormal (17).
QJsonArray MailArgumanlari(const QString& makine, const QString& baslik, const QString& firma,
                           const std::optional<QString>& konu = std::nullopt) {
    QJsonArray a{makine,
                 baslik,
                 firma,
                 u"Atatürk Cad. 5"_s,
                 u""_s,
                 u"Çankaya"_s,
                 u"Ankara"_s,
                 u"0312 111"_s,
                 u"0312 112"_s,
                 u"Kavaklıdere"_s,
                 u"1234567890"_s,
                 u"Ayşe Kaya"_s,
                 u"BAYI3"_s,
                 kSifre,
                 u"ayse@ornek.com.tr"_s,
                 u"Yurtiçi"_s};
    if (konu)
        a.append(*konu);
    return a;
}

// Header `ad` of a message, unfolded.
QByteArray Baslik(const QByteArray& ileti, const QByteArray& ad) {
    const QByteArray basliklar = ileti.left(ileti.indexOf("\r\n\r\n")).replace("\r\n ", " ");
    for (const QByteArray& satir : basliklar.split('\n')) {
        const QByteArray s = satir.trimmed();
        if (s.startsWith(ad + ": "))
            return s.mid(ad.size() + 2);
    }
    return {};
}

// A header of RFC 2047 encoded words (UTF-8, base64) as text.
QString KodluCoz(const QByteArray& deger) {
    static const QRegularExpression kelime(u"=\\?UTF-8\\?B\\?([^?]*)\\?="_s);
    QByteArray utf8;
    auto it = kelime.globalMatch(QString::fromLatin1(deger));
    while (it.hasNext())
        utf8 += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(utf8);
}

QString Govde(const QByteArray& ileti) {
    return QString::fromUtf8(QByteArray::fromBase64(ileti.mid(ileti.indexOf("\r\n\r\n") + 4)));
}

} // namespace

class TstSunucuPosta : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<TTestVeritabani> m_db;

    int Sayi(const QString& sql, const QVariantList& degerler = {}) const { return m_db->Deger(sql, degerler).toInt(); }
    int MailSayisi() const { return Sayi(u"SELECT COUNT(*) FROM MAILLER"_s); }
    int SonMail() const { return Sayi(u"SELECT MAX(SIRANO) FROM MAILLER"_s); }
    QVariant Sutun(int mail, const char* sutun) const {
        return m_db->Deger(u"SELECT %1 FROM MAILLER WHERE SIRANO = ?"_s.arg(QLatin1String(sutun)), {mail});
    }
    // Whether any text column of the row holds `metin`.
    bool SatirdaVar(int mail, const QString& metin) const {
        QSqlQuery q = m_db->Sorgu(u"SELECT * FROM MAILLER WHERE SIRANO = ?"_s, {mail});
        if (!q.next())
            return false;
        for (int i = 0; i < q.record().count(); ++i)
            if (q.value(i).toString().contains(metin))
                return true;
        return false;
    }

    // Starts the server with the relay `smtp` (none: mails are only stored).
    bool Baslat(std::optional<int> smtp) {
        QStringList ekler;
        if (smtp)
            ekler << u"--smtp"_s << u"127.0.0.1:%1"_s.arg(*smtp) << u"--mail-to"_s << u"siparis@tevrano.example"_s
                  << u"--mail-from"_s << u"b2b@tevrano.example"_s << u"--smtp-retry"_s << u"1"_s;
        return m_sunucu->Baslat(ekler);
    }

    int Gonder(const QJsonArray& argumanlar) {
        const THamCevap c =
            HamCagri(m_sunucu->Port(), argumanlar.size() == 17 ? u"MailGonserCariNormal"_s : u"MailGonserCari"_s,
                     argumanlar, {"BAYI3"});
        if (c.durum != 200)
            qWarning("%d %s", c.durum, qPrintable(c.govde.value(u"error").toString()));
        return c.durum == 200 ? c.govde.value(u"result").toArray().at(0).toInt() : -c.durum;
    }

    int Bekleyen() const { return Sayi(u"SELECT COUNT(*) FROM GIDEN_POSTALAR WHERE DURUM = 0"_s); }

private slots:
    void initTestCase() { SUNUCU_MOTORU_HAZIR(); }

    void init() {
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(50);
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
    }

    void cleanup() {
        m_db.reset();
        m_sunucu.reset();
    }

    // A free mail is stored for the dealer whose computer sent it, with its text as sent; the
    // password the request carries is nowhere in it.
    void mailIsStoredForTheSenderWithoutPassword() {
        QVERIFY(Baslat(std::nullopt));
        const QString konu = u"\"Merhaba, fren balatası\",SİPARİŞ"_s;
        const int no = Gonder(MailArgumanlari(MakineKimligi("BAYI3"), u"Sipariş hakkında"_s, u"ÖRNEK OTO"_s, konu));
        QVERIFY(no > 0);
        QCOMPARE(Sutun(no, "TUR").toString(), u"NORMAL"_s);
        QCOMPARE(Sutun(no, "CARINO").toInt(), kBayi3Cari);
        QCOMPARE(Sutun(no, "KULLANICISIRANO").toInt(), Sayi(u"SELECT SIRANO FROM KULLANICILAR WHERE ADI = 'BAYI3'"_s));
        QCOMPARE(Sutun(no, "BILGISAYARID").toString(), MakineKimligi("BAYI3"));
        QCOMPARE(Sutun(no, "BASLIK").toString(), u"Sipariş hakkında"_s);
        QCOMPARE(Sutun(no, "FIRMAADI").toString(), u"ÖRNEK OTO"_s);
        QCOMPARE(Sutun(no, "KONU").toString(), konu);
        QCOMPARE(Sutun(no, "ISTEMCIADRESI").toString(), u"127.0.0.1"_s);
        QVERIFY(!SatirdaVar(no, kSifre));
        QCOMPARE(Sayi(u"SELECT COUNT(*) FROM GIDEN_POSTALAR WHERE MAILSIRANO = ? AND DURUM = 0"_s, {no}), 1);
    }

    // The password-change request likewise: stored as a request, its password dropped.
    void passwordRequestIsStoredWithoutPassword() {
        QVERIFY(Baslat(std::nullopt));
        const int no = Gonder(MailArgumanlari(MakineKimligi("BAYI3"), u"Şifre Değiştirme İsteği"_s, u"ÖRNEK OTO"_s));
        QVERIFY(no > 0);
        QCOMPARE(Sutun(no, "TUR").toString(), u"CARI"_s);
        QCOMPARE(Sutun(no, "CARINO").toInt(), kBayi3Cari);
        QCOMPARE(Sutun(no, "KULLANICIADI").toString(), u"BAYI3"_s);
        QCOMPARE(Sutun(no, "MAIL").toString(), u"ayse@ornek.com.tr"_s);
        QVERIFY(!SatirdaVar(no, kSifre));
    }

    // Oversized or missing texts are refused with a Turkish message that names the field, and
    // nothing is stored.
    void badTextsAreRefusedAndNothingStored_data() {
        QTest::addColumn<QJsonArray>("argumanlar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("durum");
        const QString makine = MakineKimligi("BAYI3");
        QTest::newRow("1 MiB mail") << MailArgumanlari(makine, u"Uzun"_s, u"F"_s, QString(1 << 20, u'x'))
                                    << u"Mesaj en fazla 50.000 karakter olabilir"_s << 400;
        QTest::newRow("long title") << MailArgumanlari(makine, QString(201, u'b'), u"F"_s, u"x"_s)
                                    << u"Başlık en fazla 200 karakter olabilir"_s << 400;
        QTest::newRow("long firm") << MailArgumanlari(makine, u"T"_s, QString(201, u'f'))
                                   << u"Firma Adı en fazla 200 karakter olabilir"_s << 400;
        QTest::newRow("blank title") << MailArgumanlari(makine, u"  "_s, u"F"_s, u"x"_s)
                                     << u"Mailin başlığı boş olamaz"_s << 400;
        QTest::newRow("empty mail") << MailArgumanlari(makine, u"T"_s, u"F"_s, u""_s) << u"Mailin metni boş olamaz"_s
                                    << 400;
        QTest::newRow("request without firm")
            << MailArgumanlari(makine, u"T"_s, u" "_s) << u"Firma Adı boş olamaz"_s << 400;
        QTest::newRow("unknown machine") << MailArgumanlari(u"YOK-BOYLE-MAKINE"_s, u"T"_s, u"F"_s, u"x"_s)
                                         << u"Bu bilgisayar"_s << 403;
        QTest::newRow("another user's machine") << MailArgumanlari(MakineKimligi("BAYI4"), u"T"_s, u"F"_s, u"x"_s)
                                                << u"Bu bilgisayar sizin kullanıcınıza bağlı değil"_s << 403;
    }
    void badTextsAreRefusedAndNothingStored() {
        QFETCH(QJsonArray, argumanlar);
        QFETCH(QString, mesaj);
        QFETCH(int, durum);
        QVERIFY(Baslat(std::nullopt));
        const QString metot = argumanlar.size() == 17 ? u"MailGonserCariNormal"_s : u"MailGonserCari"_s;
        const THamCevap c = HamCagri(m_sunucu->Port(), metot, argumanlar, {"BAYI3"});
        QCOMPARE(c.durum, durum);
        QCOMPARE(HamCagri(m_sunucu->Port(), metot, argumanlar).durum, 401); // no credentials
        QVERIFY2(c.govde.value(u"error").toString().startsWith(mesaj), qPrintable(c.govde.value(u"error").toString()));
        QCOMPARE(MailSayisi(), 0);
        QCOMPARE(Sayi(u"SELECT COUNT(*) FROM GIDEN_POSTALAR"_s), 0);
    }

    // The anonymous request form takes a few requests an hour from one address, then refuses
    // (429) and stores nothing more; a refused request does not count.
    void requestFormIsLimitedPerAddress() {
        QVERIFY(Baslat(std::nullopt));
        httplib::Client c("127.0.0.1", m_sunucu->Port());
        const auto gonder = [&c](const char* govde) {
            auto r = c.Post("/formmailgonder.aspx", govde, "application/x-www-form-urlencoded");
            return r ? r->status : -1;
        };
        QCOMPARE(gonder("firmaadi=&yetkili="), 400);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(gonder("firmaadi=A+OTO&yetkili=Ali&id=M1&carino=7"), 200);
        QCOMPARE(gonder("firmaadi=A+OTO&yetkili=Ali&id=M1"), 429);
        QCOMPARE(Sayi(u"SELECT COUNT(*) FROM MAILLER WHERE TUR = 'FORM'"_s), 5);
        QCOMPARE(Sayi(u"SELECT COUNT(*) FROM MAILLER WHERE CARINO <> 0"_s), 0); // a claimed customer is not taken
        QCOMPARE(Sayi(u"SELECT COUNT(*) FROM GIDEN_POSTALAR"_s), 5);
        const std::string uzun = "firmaadi=" + std::string(201, 'f') + "&yetkili=Ali";
        QCOMPARE(gonder(uzun.c_str()), 400);
    }

    // With a relay every stored mail goes out once: a well-formed message to the distributor
    // with the firm's data and the message lines, never the password; it is marked sent and a
    // restart sends nothing again.
    void relaySendsEachMailOnceAcrossRestarts() {
        TSmtpDinleyici role;
        QVERIFY(role.Dinliyor());
        QVERIFY(Baslat(role.Port()));
        const int mail = Gonder(MailArgumanlari(MakineKimligi("BAYI3"), u"Fren balatası"_s, u"ÇAĞRI OTO"_s,
                                                u"\"Merhaba, iki koli\",TEŞEKKÜRLER"_s));
        const int istek = Gonder(MailArgumanlari(MakineKimligi("BAYI3"), u"Şifre Değiştirme İsteği"_s, u"ÇAĞRI OTO"_s));
        QVERIFY(mail > 0 && istek > 0);
        QTRY_COMPARE_WITH_TIMEOUT(role.Sayi(), 2, kSure);
        QTRY_COMPARE_WITH_TIMEOUT(Bekleyen(), 0, kSure);

        const TSmtpDinleyici::TIleti ilk = role.Iletiler().at(0);
        QCOMPARE(ilk.kimden, QByteArray("<b2b@tevrano.example>"));
        QCOMPARE(ilk.kime, QList<QByteArray>{"<siparis@tevrano.example>"});
        QCOMPARE(Baslik(ilk.veri, "To"), QByteArray("<siparis@tevrano.example>"));
        QCOMPARE(Baslik(ilk.veri, "Reply-To"), QByteArray("<ayse@ornek.com.tr>"));
        QCOMPARE(Baslik(ilk.veri, "Message-ID"),
                 "<" +
                     m_db->Deger(u"SELECT MESAJKIMLIGI FROM GIDEN_POSTALAR WHERE MAILSIRANO = ?"_s, {mail})
                         .toString()
                         .toLatin1() +
                     ">");
        QCOMPARE(KodluCoz(Baslik(ilk.veri, "Subject")), u"Tevrano B2B - Bayi Maili: Fren balatası (ÇAĞRI OTO)"_s);
        const QString govde = Govde(ilk.veri);
        QVERIFY2(govde.contains(u"Firma Adı: ÇAĞRI OTO"_s), qPrintable(govde));
        QVERIFY(govde.contains(u"Gönderen Kullanıcı: BAYI3"_s));
        QVERIFY(govde.contains(u"Mesaj:\r\nMerhaba, iki koli\r\nTEŞEKKÜRLER"_s));
        for (const TSmtpDinleyici::TIleti& i : role.Iletiler()) {
            QVERIFY(!i.veri.contains(kSifre.toUtf8()));
            QVERIFY(!Govde(i.veri).contains(kSifre));
        }
        QVERIFY(KodluCoz(Baslik(role.Iletiler().at(1).veri, "Subject")).contains(u"Hesap / Şifre İsteği"_s));

        m_sunucu->Durdur();
        QVERIFY(Baslat(role.Port()));
        QTest::qWait(2500); // more than two retry periods
        QCOMPARE(role.Sayi(), 2);
        QCOMPARE(Sayi(u"SELECT COUNT(*) FROM GIDEN_POSTALAR WHERE DURUM = 1 AND GONDERIM IS NOT NULL"_s), 2);
    }

    // A relay that refuses (temporary failure) or cannot be reached loses nothing: the mails
    // wait, are tried again, and go out once each as soon as the relay takes them.
    void refusedOrUnreachableRelayIsRetried() {
        TSmtpDinleyici role;
        role.Reddet(true);
        QVERIFY(Baslat(role.Port()));
        QVERIFY(Gonder(MailArgumanlari(MakineKimligi("BAYI3"), u"Bir"_s, u"F"_s, u"a"_s)) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(role.Reddedilen() >= 2, kSure); // refused, then tried again
        QCOMPARE(role.Sayi(), 0);
        QCOMPARE(Bekleyen(), 1);
        QVERIFY(Sayi(u"SELECT DENEME FROM GIDEN_POSTALAR"_s) >= 1);
        QVERIFY(!m_db->Deger(u"SELECT SONHATA FROM GIDEN_POSTALAR"_s).toString().isEmpty());
        role.Reddet(false);
        QTRY_COMPARE_WITH_TIMEOUT(role.Sayi(), 1, kSure);
        QTRY_COMPARE_WITH_TIMEOUT(Bekleyen(), 0, kSure);

        // Now no relay listens at all, and the server is killed while mails wait.
        int port = 0;
        {
            const TSmtpDinleyici gecici; // a loopback port that nobody listens on once it is gone
            port = gecici.Port();
        }
        m_sunucu->Durdur();
        QVERIFY(Baslat(port));
        QVERIFY(Gonder(MailArgumanlari(MakineKimligi("BAYI3"), u"İki"_s, u"F"_s, u"b"_s)) > 0);
        QVERIFY(Gonder(MailArgumanlari(MakineKimligi("BAYI3"), u"Üç"_s, u"F"_s)) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(Sayi(u"SELECT MIN(DENEME) FROM GIDEN_POSTALAR WHERE DURUM = 0"_s) >= 1, kSure);
        m_sunucu->Oldur();
        QCOMPARE(Bekleyen(), 2);

        TSmtpDinleyici yeniRole(port);
        QVERIFY(yeniRole.Dinliyor());
        QVERIFY(Baslat(port));
        QTRY_COMPARE_WITH_TIMEOUT(yeniRole.Sayi(), 2, kSure);
        QTRY_COMPARE_WITH_TIMEOUT(Bekleyen(), 0, kSure);
        QTest::qWait(2500);
        QCOMPARE(yeniRole.Sayi(), 2);
        QCOMPARE(role.Sayi(), 1);
    }

    // Without a relay the mails are only stored; a later start with one sends them.
    void withoutRelayMailsWaitStored() {
        QVERIFY(Baslat(std::nullopt));
        QVERIFY(Gonder(MailArgumanlari(MakineKimligi("BAYI3"), u"Bekleyen"_s, u"F"_s, u"c"_s)) > 0);
        QTest::qWait(1500);
        QCOMPARE(Bekleyen(), 1);
        m_sunucu->Durdur();
        TSmtpDinleyici role;
        QVERIFY(Baslat(role.Port()));
        QTRY_COMPARE_WITH_TIMEOUT(role.Sayi(), 1, kSure);
        QTRY_COMPARE_WITH_TIMEOUT(Bekleyen(), 0, kSure);
    }

    // A relay option that makes no sense stops the server at its start.
    void badRelayOptionsAreUsageErrors_data() {
        QTest::addColumn<QStringList>("ekler");
        QTest::newRow("no address") << QStringList{u"--smtp"_s, u"127.0.0.1:25"_s};
        QTest::newRow("no relay") << QStringList{u"--mail-to"_s, u"a@b.c"_s};
        QTest::newRow("no port") << QStringList{u"--smtp"_s, u"relay"_s, u"--mail-to"_s, u"a@b.c"_s};
        QTest::newRow("bad address") << QStringList{u"--smtp"_s, u"relay:25"_s, u"--mail-to"_s, u"a b@c"_s};
        QTest::newRow("header in address")
            << QStringList{u"--smtp"_s, u"relay:25"_s, u"--mail-to"_s, u"a@b.c\r\nBcc: x@y.z"_s};
    }
    void badRelayOptionsAreUsageErrors() {
        QFETCH(QStringList, ekler);
        QProcess p;
        p.start(TSunucuSureci::Program(),
                QStringList{u"serve"_s, u"--db"_s, m_sunucu->Veritabani(), u"--port"_s, u"0"_s} + ekler);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TstSunucuPosta)
#include "tst_sunucu_posta.moc"
