// The mail window "Mail Gönder", headless, against a real server process (and a stand-in server
// where the answer itself is the point): the checks before sending, what reaches the server, the
// messages of every outcome, and a send that the window cannot lose by being closed.
#include "client/content/mailformu.h"
#include "client/remote/baglantiu.h"
#include "tests/client/proxy/sahteSunucu.h"
#include "tests/support/gecikmeligecit.h"
#include "tests/support/klavye.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSure = 30000;
const QString kGonderildi = u"Mail Gönderildi !"_s;
const QString kHata = u"Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"_s;

std::unique_ptr<datasnap::TSQLConnection> Baglanti(int port) {
    auto b = std::make_unique<datasnap::TSQLConnection>();
    b->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    b->Params().SetValues(u"Port"_s, QString::number(port));
    KimlikVer(*b, u"BAYI3"_s); // the credentials of the login
    return b;
}

QLineEdit* Baslik(const Tmailform& w) {
    return w.findChild<QLineEdit*>(u"baslik"_s);
}
QPlainTextEdit* Konu(const Tmailform& w) {
    return w.findChild<QPlainTextEdit*>(u"konu"_s);
}
QPushButton* Tus(const Tmailform& w, const QString& ad) {
    return w.findChild<QPushButton*>(ad);
}

// Types the title and the message lines as a person would.
void Yaz(Tmailform& w, const QString& baslik, const QStringList& satirlar) {
    Yazdir(Baslik(w), baslik);
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        if (i > 0)
            QTest::keyClick(Konu(w), Qt::Key_Return);
        Yazdir(Konu(w), satirlar[i]);
    }
}

// "Gönder", then the end of the send.
bool Gonder(Tmailform& w) {
    QSignalSpy bitti(&w, &Tmailform::gonderimBitti);
    Tikla(w, u"Button2"_s);
    return bitti.wait(kSure);
}

} // namespace

class TstMailform : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TSahteMakine> m_makine;
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<TTestVeritabani> m_db;
    std::unique_ptr<TSeamler> m_seamler;
    TSonucBilgisi m_oturum;

    int MailSayisi() const { return m_db->Deger(u"SELECT COUNT(*) FROM MAILLER"_s).toInt(); }
    QVariant SonMail(const char* sutun) const {
        return m_db->Deger(u"SELECT %1 FROM MAILLER ORDER BY SIRANO DESC LIMIT 1"_s.arg(QLatin1String(sutun)));
    }

    std::unique_ptr<Tmailform> Pencere(int port) {
        const auto baglanti = Baglanti(port);
        auto w = std::make_unique<Tmailform>(nullptr, *baglanti, m_oturum);
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_makine = std::make_unique<TSahteMakine>(MakineKimligi("BAYI3"));
        m_sunucu = std::make_unique<TSunucuSureci>(50);
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
        QVERIFY(m_sunucu->Baslat());
        const auto b = BaglantiAc(m_sunucu->Port());
        TServerMethods1Client p(b.get());
        m_oturum = OturumAl(p, "BAYI3");
    }
    void init() { m_seamler = std::make_unique<TSeamler>(); }
    void cleanup() { m_seamler.reset(); }
    void cleanupTestCase() {
        m_db.reset();
        m_sunucu.reset();
        m_makine.reset();
    }

    // The window as designed: caption, boxes, buttons, the title box focused.
    void layout() {
        const auto w = Pencere(m_sunucu->Port());
        QCOMPARE(w->windowTitle(), u"Mail Gönder"_s);
        QCOMPARE(Baslik(*w)->width(), 560);
        QCOMPARE(Konu(*w)->size(), QSize(560, 324));
        QCOMPARE(Tus(*w, u"Button2"_s)->text(), u"Gönder"_s);
        QCOMPARE(Tus(*w, u"Button1"_s)->text(), u"Kapat"_s);
        QTRY_COMPARE(QApplication::focusWidget(), Baslik(*w));
    }

    // The message lines as the server gets them.
    void commaText_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gonderilen");
        QTest::newRow("blank, then a word") << u"ilk satır\nİKİNCİ"_s << u"\"ilk satır\",İKİNCİ"_s;
        QTest::newRow("quote") << u"5\" jant"_s << u"\"5\"\" jant\""_s;
        QTest::newRow("comma") << u"a,b"_s << u"\"a,b\""_s;
        QTest::newRow("tab") << u"a\tb"_s << u"\"a\tb\""_s;
        QTest::newRow("empty line between") << u"a\n\nb"_s << u"a,,b"_s;
        QTest::newRow("break at the end") << u"son\n"_s << u"son"_s;
        QTest::newRow("CRLF") << u"a\r\nb"_s << u"a,b"_s;
        QTest::newRow("plain") << u"TAMAM"_s << u"TAMAM"_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void commaText() {
        QFETCH(QString, metin);
        QFETCH(QString, gonderilen);
        QCOMPARE(Tmailform::VirgulluMetin(Tmailform::Satirlar(metin)), gonderilen);
    }
    void singleEmptyLineIsTwoQuotes() { QCOMPARE(Tmailform::VirgulluMetin({QString()}), u"\"\""_s); }

    // An empty title or message is named, its box focused, and nothing is sent.
    void checksBeforeSending_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        QTest::newRow("blank title, empty message")
            << u"   "_s << QStringList{} << u"Lütfen Başlık Giriniz !"_s << u"baslik"_s;
        QTest::newRow("blank title") << u""_s << QStringList{u"metin"_s} << u"Lütfen Başlık Giriniz !"_s << u"baslik"_s;
        QTest::newRow("blank message") << u"Başlık"_s << QStringList{u"  "_s, u" "_s} << u"Lütfen Konu Giriniz !"_s
                                       << u"konu"_s;
    }
    void checksBeforeSending() {
        QFETCH(QString, baslik);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        const int once = MailSayisi();
        const auto w = Pencere(m_sunucu->Port());
        Yaz(*w, baslik, satirlar);
        Tikla(*w, u"Button2"_s);
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{mesaj});
        QCOMPARE(m_seamler->mesajlar.front().tur, int(mtWarning));
        QCOMPARE(QApplication::focusWidget()->objectName(), odak);
        QVERIFY(Tus(*w, u"Button2"_s)->isEnabled());
        QVERIFY(!w->Gonderiliyor());
        m_seamler->TumGorevleriBekle();
        QCOMPARE(MailSayisi(), once);
    }

    // A mail reaches the server with this computer, the dealer's customer and firm, the title
    // and the lines; a second one from the same window too. The window stays with its texts.
    void mailsReachTheServer() {
        const int once = MailSayisi();
        const auto w = Pencere(m_sunucu->Port());
        Yaz(*w, u"Sipariş hakkında"_s, {u"Merhaba, dün verdiğim"_s, u"SİPARİŞ"_s});
        QVERIFY(Gonder(*w));
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{kGonderildi});
        QCOMPARE(MailSayisi(), once + 1);
        QCOMPARE(SonMail("TUR").toString(), u"NORMAL"_s);
        QCOMPARE(SonMail("BILGISAYARID").toString(), MakineKimligi("BAYI3"));
        QCOMPARE(SonMail("CARINO").toInt(), 1);
        QCOMPARE(SonMail("BASLIK").toString(), u"Sipariş hakkında"_s);
        QCOMPARE(SonMail("KONU").toString(), u"\"Merhaba, dün verdiğim\",SİPARİŞ"_s);
        QCOMPARE(SonMail("FIRMAADI").toString(), m_db->Deger(u"SELECT CARIADI FROM CARILER WHERE CARINO = 1"_s));
        QCOMPARE(Baslik(*w)->text(), u"Sipariş hakkında"_s);
        QVERIFY(Tus(*w, u"Button2"_s)->isEnabled());

        QVERIFY(Gonder(*w));
        QCOMPARE(MailSayisi(), once + 2);
        QVERIFY(w->isVisible());
    }

    // The mail carries the firm record's data and never a password, even when the record holds
    // one; a computer without a firm record still sends its mail.
    void mailCarriesTheFirmRecordButNoPassword() {
        TSahteSunucu sahte;
        bool kayitVar = true;
        sahte.Cevapla([&kayitVar](const TSahteIstek& istek) -> std::pair<int, QByteArray> {
            if (istek.metot == u"MobilCariBilgisiGetir")
                return {200, kayitVar ? QByteArray(R"({"result":[{"type":"mobilstokunit.TMobilCariBilgisi","id":1,)"
                                                   R"("fields":{"FCARIADI":"SAHTE OTO","FADRES1":"Cad. 1",)"
                                                   R"("FYETKILI":"Veli","FKULLANICIADI":"BAYI3",)"
                                                   R"("FSIFRE":"gizli-parola","FMAIL":"v@x.com"}}]})")
                                      : QByteArray(R"({"result":[null]})")};
            return {200, QByteArray(R"({"result":[7]})")};
        });
        for (const bool var : {true, false}) {
            kayitVar = var;
            m_seamler->mesajlar.clear();
            const auto w = Pencere(sahte.Port());
            Yaz(*w, u"Konu"_s, {u"satır"_s});
            QVERIFY(Gonder(*w));
            QCOMPARE(m_seamler->MesajMetinleri(), QStringList{kGonderildi});
            const TSahteIstek mail = sahte.SonIstek();
            QCOMPARE(mail.metot, u"MailGonserCariNormal"_s);
            QCOMPARE(mail.parametreler.size(), 17);
            QCOMPARE(mail.parametreler.at(0).toString(), MakineKimligi("BAYI3"));
            QCOMPARE(mail.parametreler.at(2).toString(), var ? u"SAHTE OTO"_s : QString());
            QCOMPARE(mail.parametreler.at(11).toString(), var ? u"Veli"_s : QString());
            QCOMPARE(mail.parametreler.at(13).toString(), QString()); // the password
            QCOMPARE(mail.parametreler.at(14).toString(), var ? u"v@x.com"_s : QString());
            QCOMPARE(mail.parametreler.at(15).toString(), QString());
            QCOMPARE(mail.parametreler.at(16).toString(), u"satır"_s);
        }
    }

    // An unreachable server: the connection message, then the mail error; the texts stay.
    void unreachableServer() {
        const auto w = Pencere(KapaliPort());
        Yaz(*w, u"Başlık"_s, {u"metin"_s});
        QVERIFY(Gonder(*w));
        QCOMPARE(m_seamler->MesajMetinleri(), (QStringList{BaglantiHataMesaji(), kHata}));
        QCOMPARE(Konu(*w)->toPlainText(), u"metin"_s);
        QVERIFY(Tus(*w, u"Button2"_s)->isEnabled());
    }

    // A mail the server refuses (a message of 1 MiB) says why, and nothing is stored.
    void refusedMailSaysWhy() {
        const int once = MailSayisi();
        const auto w = Pencere(m_sunucu->Port());
        Yaz(*w, u"Uzun"_s, {});
        Konu(*w)->setPlainText(QString(1 << 20, u'x')); // pasted
        QVERIFY(Gonder(*w));
        QCOMPARE(m_seamler->mesajlar.size(), size_t(1));
        const QString mesaj = m_seamler->mesajlar.front().metin;
        QVERIFY2(mesaj.startsWith(u"Mail Göndermede Hata\r\nMesaj en fazla 50.000 karakter olabilir"_s),
                 qPrintable(mesaj));
        QCOMPARE(MailSayisi(), once);
    }

    // While a send is on its way the window stays: not by the title bar, not by Escape, not by
    // "Kapat". Then the send ends as usual, its mail stored once, and the window closes.
    void cannotBeClosedWhileSending() {
        const int once = MailSayisi();
        TGecikmeliGecit gecit(m_sunucu->Port());
        const auto w = Pencere(gecit.Port());
        Yaz(*w, u"Bekleyen"_s, {u"mail"_s});
        QSignalSpy bitti(w.get(), &Tmailform::gonderimBitti);
        QSignalSpy kapandi(w.get(), &QDialog::finished);
        Tikla(*w, u"Button2"_s);
        QTRY_VERIFY_WITH_TIMEOUT(gecit.Tutulan() > 0, kSure);
        QVERIFY(w->Gonderiliyor());
        QVERIFY(!Tus(*w, u"Button2"_s)->isEnabled());

        QVERIFY(!w->close()); // the title bar's close button
        QTest::keyClick(w.get(), Qt::Key_Escape);
        Tikla(*w, u"Button1"_s);
        w->reject();
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        QCOMPARE(kapandi.size(), 0);

        gecit.Ac();
        QVERIFY(bitti.wait(kSure));
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{kGonderildi});
        QCOMPARE(MailSayisi(), once + 1);
        Tikla(*w, u"Button1"_s);
        QVERIFY(!w->isVisible());
        QCOMPARE(kapandi.size(), 1);
    }

    // A window destroyed by its owner while its send is on the way: the send owns its
    // connection and texts, finishes, and its mail is stored; nothing is shown for a gone window.
    void sendOutlivesItsWindow() {
        const int once = MailSayisi();
        TGecikmeliGecit gecit(m_sunucu->Port());
        auto w = Pencere(gecit.Port());
        Yaz(*w, u"Sahipsiz"_s, {u"mail"_s});
        Tikla(*w, u"Button2"_s);
        QTRY_VERIFY_WITH_TIMEOUT(gecit.Tutulan() > 0, kSure);
        w.reset();
        gecit.Ac();
        QTRY_COMPARE_WITH_TIMEOUT(MailSayisi(), once + 1, kSure);
        m_seamler->TumGorevleriBekle();
        QCOMPARE(SonMail("BASLIK").toString(), u"Sahipsiz"_s);
        QVERIFY(m_seamler->mesajlar.empty());
    }
};

QTEST_MAIN(TstMailform)
#include "tst_mailform.moc"
