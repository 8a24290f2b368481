// The password change request window, headless, against a real server process (and a stand-in
// server where the answer itself is the point): what it shows, what it checks, what reaches the
// server — never a password — and the messages of each outcome.
#include "client/remote/baglantiu.h"
#include "client/session/kullanicikayitu.h"
#include "tests/client/proxy/sahteSunucu.h"
#include "tests/support/klavye.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString kGonderildi = u"İsteğiniz Gönderildi!"_s;

std::unique_ptr<datasnap::TSQLConnection> Baglanti(int port) {
    auto b = std::make_unique<datasnap::TSQLConnection>();
    b->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    b->Params().SetValues(u"Port"_s, QString::number(port));
    KimlikVer(*b, u"BAYI3"_s); // the credentials of the login
    return b;
}

QLineEdit* Kutu(const QWidget& w, const QString& ad) {
    return w.findChild<QLineEdit*>(ad);
}

// Replaces a box's text by typing.
void Doldur(const QWidget& w, const QString& ad, const QString& metin) {
    QLineEdit* kutu = Kutu(w, ad);
    kutu->selectAll();
    QTest::keyClick(kutu, Qt::Key_Delete);
    Yazdir(kutu, metin);
}

// The boxes a request needs, and what a user types into them.
const std::pair<const char16_t*, const char16_t*> kGerekliler[] = {
    {u"firmaadi", u"ÇAĞRI OTO"},  {u"adres1", u"Atatürk Cad. 5"},  {u"ilce", u"Çankaya"},
    {u"sehir", u"Ankara"},        {u"telefon", u"0312 111"},       {u"yetkili", u"Ayşe Kaya"},
    {u"kullaniciadi", u"YENIAD"}, {u"mail", u"ayse@ornek.com.tr"},
};

} // namespace

class TstKullanicikayit : public QObject {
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

    std::unique_ptr<Tkullanicikayit> Pencere(int port, bool doldur = true) {
        const auto baglanti = Baglanti(port);
        auto w = std::make_unique<Tkullanicikayit>(nullptr, *baglanti, m_oturum);
        if (doldur)
            w->CariBilgiDoldur();
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }

    void GerekliKutulariDoldur(const QWidget& w) {
        for (const auto& [ad, metin] : kGerekliler)
            Doldur(w, QString::fromUtf16(ad), QString::fromUtf16(metin));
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
        m_oturum.SetCariAdi(u"OTURUMDAKİ FİRMA"_s); // the session's names win over the server's record
    }
    void init() { m_seamler = std::make_unique<TSeamler>(); }
    void cleanup() { m_seamler.reset(); }
    void cleanupTestCase() {
        m_db.reset();
        m_sunucu.reset();
        m_makine.reset();
    }

    // The firm's address, phone and tax data come from the server; the user and firm names
    // from the session; the rest starts empty. There is no password box.
    void opensWithTheFirmsData() {
        const auto w = Pencere(m_sunucu->Port());
        QVERIFY(m_seamler->mesajlar.empty());
        QCOMPARE(w->windowTitle(), u"Şifre Değiştirme İsteği"_s);
        QCOMPARE(w->findChild<QLabel*>(u"lblid"_s)->text(), u"Bilgisayar ID: "_s + MakineKimligi("BAYI3"));
        QSqlQuery q = m_db->Sorgu(u"SELECT ADRES1, ADRES2, ILCE, IL, TEL1, FAX1, VERGIDAIRESI, VERGINO FROM CARILER "
                                  "WHERE CARINO = 1"_s);
        QVERIFY(q.next());
        const QStringList kutular{u"adres1"_s,  u"adres2"_s, u"ilce"_s, u"sehir"_s,
                                  u"telefon"_s, u"fax"_s,    u"vd"_s,   u"vn"_s};
        for (int i = 0; i < kutular.size(); ++i)
            QCOMPARE(Kutu(*w, kutular[i])->text(), q.value(i).toString());
        QVERIFY(!Kutu(*w, u"adres1"_s)->text().isEmpty());
        QCOMPARE(Kutu(*w, u"firmaadi"_s)->text(), u"OTURUMDAKİ FİRMA"_s);
        QCOMPARE(Kutu(*w, u"kullaniciadi"_s)->text(), u"BAYI3"_s);
        for (const QString& bos : {u"yetkili"_s, u"mail"_s, u"kargoambar"_s})
            QVERIFY(Kutu(*w, bos)->text().isEmpty());
        QVERIFY(!Kutu(*w, u"sifre"_s));
        QCOMPARE(w->durum(), TIstek::teski);
    }

    // Each required box, blank, is named and focused, and nothing is sent.
    void requiredBoxes_data() {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("firmaadi") << u"firmaadi"_s << u"Firma Adı boş olamaz !"_s;
        QTest::newRow("adres1") << u"adres1"_s << u"Adres boş olamaz !"_s;
        QTest::newRow("ilce") << u"ilce"_s << u"İlçe Adı boş olamaz !"_s;
        QTest::newRow("sehir") << u"sehir"_s << u"Şehir Adı boş olamaz !"_s;
        QTest::newRow("telefon") << u"telefon"_s << u"Telefon  boş olamaz !"_s;
        QTest::newRow("yetkili") << u"yetkili"_s << u"Yetkili  boş olamaz !"_s;
        QTest::newRow("kullaniciadi") << u"kullaniciadi"_s << u"Kullanıcı  boş olamaz !"_s;
        QTest::newRow("mail") << u"mail"_s << u"Mail  boş olamaz !"_s;
    }
    void requiredBoxes() {
        QFETCH(QString, kutu);
        QFETCH(QString, mesaj);
        const int once = MailSayisi();
        const auto w = Pencere(m_sunucu->Port());
        GerekliKutulariDoldur(*w);
        Doldur(*w, kutu, u"   "_s);
        Tikla(*w, u"Button2"_s);
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{mesaj});
        QCOMPARE(m_seamler->mesajlar.front().tur, int(mtWarning));
        QCOMPARE(QApplication::focusWidget(), Kutu(*w, kutu));
        QCOMPARE(MailSayisi(), once);
    }

    // A complete request is stored as typed (optional boxes empty), without any password; the
    // window stays open and a second send is a second request.
    void requestIsSentAndStored() {
        const int once = MailSayisi();
        const auto w = Pencere(m_sunucu->Port());
        GerekliKutulariDoldur(*w);
        for (const QString& ad : {u"adres2"_s, u"fax"_s, u"vd"_s, u"vn"_s})
            Doldur(*w, ad, QString());
        Doldur(*w, u"yetkili"_s, u" Ayşe Kaya "_s);
        Tikla(*w, u"Button2"_s);
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{kGonderildi});
        QCOMPARE(m_seamler->mesajlar.front().tur, int(mtInformation));
        QCOMPARE(MailSayisi(), once + 1);
        QCOMPARE(SonMail("TUR").toString(), u"CARI"_s);
        QCOMPARE(SonMail("BASLIK").toString(), u"Şifre Değiştirme İsteği"_s);
        QCOMPARE(SonMail("BILGISAYARID").toString(), MakineKimligi("BAYI3"));
        QCOMPARE(SonMail("CARINO").toInt(), 1);
        QCOMPARE(SonMail("FIRMAADI").toString(), u"ÇAĞRI OTO"_s);
        QCOMPARE(SonMail("YETKILI").toString(), u" Ayşe Kaya "_s);
        QCOMPARE(SonMail("KULLANICIADI").toString(), u"YENIAD"_s);
        QCOMPARE(SonMail("ADRES2").toString(), QString());
        QVERIFY(w->isVisible());
        QCOMPARE(Kutu(*w, u"firmaadi"_s)->text(), u"ÇAĞRI OTO"_s);
        Tikla(*w, u"Button2"_s);
        QCOMPARE(MailSayisi(), once + 2);
        Tikla(*w, u"Button1"_s);
        QVERIFY(!w->isVisible());
    }

    // The request carries no password; a missing firm record is said plainly and the window
    // still works; a refusal of the server shows its reason.
    void standInServer() {
        TSahteSunucu sahte;
        QByteArray firma = R"({"result":[null]})";
        QByteArray istekCevabi = R"({"result":[1]})";
        int istekDurumu = 200;
        sahte.Cevapla([&](const TSahteIstek& istek) -> std::pair<int, QByteArray> {
            if (istek.metot == u"MobilCariBilgisiGetir")
                return {200, firma};
            return {istekDurumu, istekCevabi};
        });
        const auto w = Pencere(sahte.Port());
        QCOMPARE(m_seamler->MesajMetinleri(),
                 QStringList{u"Bu bilgisayar için firma bilgisi bulunamadı.\nLütfen firma bilgilerinizi kendiniz "
                             "doldurunuz."_s});
        QCOMPARE(Kutu(*w, u"firmaadi"_s)->text(), u"OTURUMDAKİ FİRMA"_s);
        QVERIFY(Kutu(*w, u"adres1"_s)->text().isEmpty());

        m_seamler->mesajlar.clear();
        GerekliKutulariDoldur(*w);
        Tikla(*w, u"Button2"_s);
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{kGonderildi});
        const TSahteIstek istek = sahte.SonIstek();
        QCOMPARE(istek.metot, u"MailGonserCari"_s);
        QCOMPARE(istek.parametreler.size(), 16);
        QCOMPARE(istek.parametreler.at(1).toString(), u"Şifre Değiştirme İsteği"_s);
        QCOMPARE(istek.parametreler.at(12).toString(), u"YENIAD"_s);
        QCOMPARE(istek.parametreler.at(13).toString(), QString()); // no password

        m_seamler->mesajlar.clear();
        istekDurumu = 400;
        istekCevabi = R"({"error":"Firma Adı en fazla 200 karakter olabilir"})";
        Tikla(*w, u"Button2"_s);
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Firma Adı en fazla 200 karakter olabilir"_s});
        QCOMPARE(m_seamler->mesajlar.front().tur, int(mtError));
    }

    // An unreachable server: the connection message while filling and while sending; the
    // window opens with the session's names only and sends nothing.
    void unreachableServer() {
        const auto w = Pencere(KapaliPort());
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
        QVERIFY(Kutu(*w, u"adres1"_s)->text().isEmpty());
        QCOMPARE(Kutu(*w, u"kullaniciadi"_s)->text(), u"BAYI3"_s);
        GerekliKutulariDoldur(*w);
        Tikla(*w, u"Button2"_s);
        QCOMPARE(m_seamler->MesajMetinleri(), (QStringList{BaglantiHataMesaji(), BaglantiHataMesaji()}));
    }
};

QTEST_MAIN(TstKullanicikayit)
#include "tst_kullanicikayit.moc"
