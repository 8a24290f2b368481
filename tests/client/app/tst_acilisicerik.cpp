// What the start-up task puts around the working area, against a stand-in server: the ticker
// with the server's text, the three banners (the header and the strip animate, the lower one
// scrolls above the ticker) with their sizes, banners the server has not or that arrive cut
// short, and the advertisement count on the announcements tab before the counters.
#include "client/app/Unit1.h"
#include "client/session/girisformu.h"
#include "platform/widgets/animasyonluresim.h"
#include "platform/widgets/kayanyazi.h"
#include "server/seed/gif.h"
#include "tests/client/proxy/sahteSunucu.h"
#include "tests/support/testortami.h"

#include <QBuffer>
#include <QLabel>
#include <QSignalSpy>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds that Ac waits for acilisGoreviBitti; on a timeout it only warns, so the checks that
// follow fail on their own.
constexpr int kSure = 30000;

// Fills the whole image with one colour, so each frame or picture has exactly the requested size,
// e.g. Kare({300, 100}, ...) becomes a 300×100 header frame.
QImage Kare(QSize boyut, QColor renk) {
    QImage kare(boyut, QImage::Format_RGB32);
    kare.fill(renk);
    return kare;
}

// Encodes the picture as BMP in memory through a QBuffer, so the lower banner is not a GIF;
// Bmp({800, 100}) is the 800×100 picture whose width the lower marquee's strip must match.
QByteArray Bmp(QSize boyut) {
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    Kare(boyut, Qt::darkCyan).save(&tampon, "BMP");
    return baytlar;
}

// A banner as the server sends it: the announced size and the bytes that arrive.
struct TBanner {
    // The size sent before the stream; the tests set it apart from baytlar.size() to make a banner
    // arrive cut short or too long.
    qint64 boy = 0;
    QByteArray baytlar;
};

// A banner that arrives whole: its announced size equals its byte count.
TBanner Tam(const QByteArray& baytlar) {
    return {baytlar.size(), baytlar};
}

QByteArray Sonuc(const QJsonArray& degerler) {
    return QJsonDocument(QJsonObject{{u"result"_s, degerler}}).toJson(QJsonDocument::Compact);
}

// The counter row: basket, new, campaign, announcements, balances.
QByteArray SayacCevabi(int duyuru) {
    // One row of five columns where only the fourth (D, announcements) varies: SayacCevabi(6)
    // sends [1,2,3,6,4], which the announcements tab then shows as "6=Duyurular".
    return (uR"({"result":[{"table":{"columns":[{"name":"A","type":"Int32"},{"name":"B","type":"Int32"},)"
            uR"({"name":"C","type":"Int32"},{"name":"D","type":"Int32"},{"name":"E","type":"Double"}],)"
            uR"("rows":[[1,2,3,%1,4]]}}]})"_s.arg(duyuru))
        .toUtf8();
}

const QByteArray kHata = R"({"error":"down"})";

} // namespace

class TestAcilisIcerik : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void kayanYaziVeBannerlarGelir();
    void bannerYoksaYerleriBosKalir();
    void eksikGelenBannerGosterilmez_data();
    void eksikGelenBannerGosterilmez();
    void kayanYazi_data();
    void kayanYazi();
    void reklamSayisiDuyuruSekmesine_data();
    void reklamSayisiDuyuruSekmesine();

private:
    std::unique_ptr<TForm1> Ac();

    std::unique_ptr<TEvKlasoru> m_ev;
    std::unique_ptr<TSahteSunucu> m_sunucu;
    std::unique_ptr<TSeamler> m_seamler;
    // The answer callback holds this lock while it reads the fields below, which the test slots
    // set before Ac.
    std::mutex m_kilit;
    // When this has no value, KayanYaziGetir answers 500.
    std::optional<QString> m_kayanYazi; // nothing: the call fails
    // Index 0 is the header, 1 the strip and 2 the lower banner, answered for BannerResimVer,
    // BannerResimVer2 and BannerResimVer3.
    TBanner m_bannerlar[3];
    // When this has no value, AcilisReklamAdet answers 500; init sets it to 0.
    std::optional<int> m_reklamAdedi;
    // When this has no value, BalonGetir answers 500; init leaves it empty, so the counters fail
    // unless a test sets them.
    std::optional<int> m_sayacDuyuru;
};

void TestAcilisIcerik::initTestCase() {
    m_ev = std::make_unique<TEvKlasoru>();
}

// Every test starts from the full set: ticker text, a two-frame 300×100 header GIF, a one-frame
// 500×60 strip GIF, an 800×100 BMP lower banner and an advertisement count of 0; each test changes
// only what it checks before calling Ac.
void TestAcilisIcerik::init() {
    m_ev->Temizle();
    m_kayanYazi = u"<b>KAMPANYA</b> devam ediyor"_s;
    m_bannerlar[0] = Tam(GifKodla({Kare({300, 100}, Qt::red), Kare({300, 100}, Qt::blue)}));
    m_bannerlar[1] = Tam(GifKodla({Kare({500, 60}, Qt::yellow)}));
    m_bannerlar[2] = Tam(Bmp({800, 100}));
    m_reklamAdedi = 0;
    m_sayacDuyuru.reset();
    m_sunucu = std::make_unique<TSahteSunucu>();
    m_sunucu->Cevapla([this](const TSahteIstek& istek) -> std::pair<int, QByteArray> {
        std::lock_guard kilit(m_kilit);
        if (istek.metot == u"KayanYaziGetir"_s)
            return m_kayanYazi ? std::pair{200, Sonuc({*m_kayanYazi})} : std::pair{500, kHata};
        // i = 0 matches "BannerResimVer", i = 1 "BannerResimVer2", i = 2 "BannerResimVer3".
        for (int i = 0; i < 3; ++i)
            if (istek.metot == (i == 0 ? u"BannerResimVer"_s : u"BannerResimVer%1"_s.arg(i + 1))) {
                const TBanner& b = m_bannerlar[i];
                // The result holds the announced size as a number, then the bytes in base64 under
                // "stream"; a default TBanner sends size 0 and an empty stream, which
                // bannerYoksaYerleriBosKalir treats as no banner.
                return {200,
                        Sonuc({double(b.boy), QJsonObject{{u"stream"_s, QString::fromLatin1(b.baytlar.toBase64())}}})};
            }
        if (istek.metot == u"AcilisReklamAdet"_s)
            return m_reklamAdedi ? std::pair{200, Sonuc({*m_reklamAdedi})} : std::pair{500, kHata};
        if (istek.metot == u"BalonGetir"_s)
            return m_sayacDuyuru ? std::pair{200, SayacCevabi(*m_sayacDuyuru)} : std::pair{500, kHata};
        return {500, kHata};
    });
    Yonelt(m_sunucu->Port(), KapaliPort());
    m_seamler = std::make_unique<TSeamler>();
}

void TestAcilisIcerik::cleanup() {
    m_seamler.reset();
    m_sunucu.reset();
}

std::unique_ptr<TForm1> TestAcilisIcerik::Ac() {
    m_seamler->modalCevabi = [](QDialog* pencere) {
        if (auto* giris = qobject_cast<Tgirisform*>(pencere)) {
            giris->Bilgim()->SetMusteriTipi(3);
            giris->Bilgim()->SetDisip(u"10.0.0.1"_s);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    auto form = std::make_unique<TForm1>();
    // The spy exists before FormCreate, so a signal sent during creation is still caught.
    QSignalSpy bitti(form.get(), &TForm1::acilisGoreviBitti);
    form->FormCreate();
    form->show();
    if (!bitti.wait(kSure))
        qWarning("the start-up task did not finish");
    return form;
}

void TestAcilisIcerik::kayanYaziVeBannerlarGelir() {
    const auto form = Ac();
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(m_seamler->MesajMetinleri().join(u" | "_s)));

    auto* kayanyazi = form->findChild<widgets::TKayanYazi*>(u"kayanyazi"_s);
    QCOMPARE(kayanyazi->OgeSayisi(), 1);
    QVERIFY(kayanyazi->Calisiyor());
    // Calisiyor holds right away, but scrolling starts later, so this check retries until it
    // holds.
    QTRY_VERIFY(kayanyazi->Kayiyor());

    auto* baslik = form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator1"_s);
    QCOMPARE(baslik->ResimBoyutu(), QSize(300, 100));
    QCOMPARE(baslik->KareSayisi(), 2);
    // The header widget takes the width of the server's picture.
    QCOMPARE(baslik->width(), 300);
    QTRY_VERIFY(baslik->Oynuyor());

    auto* serit = form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator2"_s);
    QCOMPARE(serit->ResimBoyutu(), QSize(500, 60));
    QCOMPARE(serit->height(), 60);

    // The lower banner: 100 pixels for the scrolling picture and 40 for the ticker.
    auto* alt = form->findChild<widgets::TKayanYazi*>(u"RealTimeMarquee1"_s);
    QCOMPARE(form->findChild<QWidget*>(u"Panel5"_s)->height(), 140);
    QCOMPARE(alt->height(), 100);
    QVERIFY(alt->isVisible());
    QCOMPARE(alt->OgeSayisi(), 1);
    // The strip width follows the 800-pixel width of the BMP.
    QCOMPARE(alt->SeritGenisligi(), 800);
    QTRY_VERIFY(alt->Kayiyor());
    QCOMPARE(form->findChild<QLabel*>(u"Image3"_s)->pixmap().size(), QSize(800, 100));
    // Image3 keeps the full picture but stays hidden; the marquee above it shows the picture.
    QVERIFY(form->findChild<QLabel*>(u"Image3"_s)->isHidden());
}

// A server without banners (size 0): the built-in header picture stays, the strip closes, the
// bottom panel holds the ticker only.
void TestAcilisIcerik::bannerYoksaYerleriBosKalir() {
    // All three banners become size 0 with no bytes.
    for (TBanner& b : m_bannerlar)
        b = {};
    const auto form = Ac();
    QVERIFY(m_seamler->mesajlar.empty());
    auto* baslik = form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator1"_s);
    QVERIFY(!baslik->Bos());
    QCOMPARE(baslik->width(), 409);
    QCOMPARE(form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator2"_s)->height(), 0);
    QVERIFY(form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator2"_s)->Bos());
    // 40 is the ticker alone, with no banner height added.
    QCOMPARE(form->findChild<QWidget*>(u"Panel5"_s)->height(), 40);
    QVERIFY(form->findChild<QWidget*>(u"RealTimeMarquee1"_s)->isHidden());
}

void TestAcilisIcerik::eksikGelenBannerGosterilmez_data() {
    QTest::addColumn<int>("hangisi");
    QTest::addColumn<qint64>("boy");
    QTest::addColumn<QByteArray>("baytlar");
    const QByteArray gif = GifKodla({Kare({200, 80}, Qt::green)});
    const QByteArray bmp = Bmp({400, 70});
    // Announced one byte more than what arrives.
    QTest::newRow("header, cut short") << 0 << qint64(gif.size()) << gif.left(gif.size() - 1);
    // Announced one byte less than what arrives, so a mismatch in either direction is refused.
    QTest::newRow("header, more than announced") << 0 << qint64(gif.size() - 1) << gif;
    QTest::newRow("header, no picture") << 0 << qint64(6) << QByteArray("GIF89a");
    QTest::newRow("strip, cut short") << 1 << qint64(gif.size() + 1) << gif;
    QTest::newRow("strip, no picture") << 1 << qint64(5) << QByteArray("ABCDE");
    // The lower BMP is cut to its first 1024 bytes while its full size is announced.
    QTest::newRow("lower, cut short") << 2 << qint64(bmp.size()) << bmp.left(1024);
    QTest::newRow("lower, under 11 bytes") << 2 << qint64(10) << bmp.left(10);
}

// A banner whose bytes are not the size announced, or no picture, is not shown: the built-in
// header picture, the empty strip or the ticker-only panel stays.
void TestAcilisIcerik::eksikGelenBannerGosterilmez() {
    QFETCH(int, hangisi);
    QFETCH(qint64, boy);
    QFETCH(QByteArray, baytlar);
    // Only the chosen banner is replaced; the others keep init's whole ones, so the switch also
    // checks that they still appear.
    m_bannerlar[hangisi] = {boy, baytlar};
    const auto form = Ac();
    QVERIFY(m_seamler->mesajlar.empty());
    auto* baslik = form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator1"_s);
    auto* serit = form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator2"_s);
    switch (hangisi) {
    case 0:
        QVERIFY(!baslik->Bos());
        // The 200×80 test GIF must not replace the header.
        QVERIFY(baslik->ResimBoyutu() != QSize(200, 80));
        QCOMPARE(baslik->width(), 409);
        QCOMPARE(serit->height(), 60); // the others still arrive
        break;
    case 1:
        QCOMPARE(serit->height(), 0);
        // With the strip refused, the header still shows init's 300×100 picture.
        QCOMPARE(baslik->ResimBoyutu(), QSize(300, 100));
        break;
    default:
        QCOMPARE(form->findChild<QWidget*>(u"Panel5"_s)->height(), 40);
        QVERIFY(form->findChild<QWidget*>(u"RealTimeMarquee1"_s)->isHidden());
    }
}

void TestAcilisIcerik::kayanYazi_data() {
    // No value makes the call fail; an empty or blank-only text still comes back as a successful
    // answer.
    QTest::addColumn<std::optional<QString>>("metin");
    QTest::addColumn<int>("ogeler");
    QTest::addColumn<bool>("calisir");
    QTest::newRow("text") << std::optional<QString>(u"Fren ürünlerinde <i>kampanya</i>"_s) << 1 << true;
    QTest::newRow("blanks only: empty but running") << std::optional<QString>(u"  \t "_s) << 0 << true;
    // The empty text succeeds, leaving no items while the ticker keeps running.
    QTest::newRow("empty") << std::optional<QString>(QString()) << 0 << true;
    // A failed call leaves the ticker untouched and not running.
    QTest::newRow("failed call: as it was") << std::optional<QString>() << 0 << false;
}

void TestAcilisIcerik::kayanYazi() {
    QFETCH(std::optional<QString>, metin);
    QFETCH(int, ogeler);
    QFETCH(bool, calisir);
    m_kayanYazi = metin;
    const auto form = Ac();
    auto* kayanyazi = form->findChild<widgets::TKayanYazi*>(u"kayanyazi"_s);
    QCOMPARE(kayanyazi->OgeSayisi(), ogeler);
    QCOMPARE(kayanyazi->Calisiyor(), calisir);
    QVERIFY(m_seamler->mesajlar.empty()); // the connection opened: nothing to report
}

void TestAcilisIcerik::reklamSayisiDuyuruSekmesine_data() {
    // adet is the advertisement count answer and sayac the announcements column of the counters;
    // no value makes that call fail.
    QTest::addColumn<std::optional<int>>("adet");
    QTest::addColumn<std::optional<int>>("sayac");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<int>("acilisadet");
    // The count first writes "4=Duyurular", then the counter overwrites it with "6=Duyurular";
    // acilisadet keeps 4.
    QTest::newRow("count, then the counter") << std::optional<int>(4) << std::optional<int>(6) << u"6=Duyurular"_s << 4;
    QTest::newRow("count, counter failed") << std::optional<int>(4) << std::optional<int>() << u"4=Duyurular"_s << 4;
    QTest::newRow("no announcements") << std::optional<int>(0) << std::optional<int>() << u"0=Duyurular"_s << 0;
    // With the count call failing, the tab keeps its bare title and acilisadet stays 0.
    QTest::newRow("count failed") << std::optional<int>() << std::optional<int>() << u"Duyurular"_s << 0;
}

// The advertisement count is written on the announcements tab, then the counters write theirs;
// the advertisement opens only when the count is above 0.
void TestAcilisIcerik::reklamSayisiDuyuruSekmesine() {
    QFETCH(std::optional<int>, adet);
    QFETCH(std::optional<int>, sayac);
    QFETCH(QString, baslik);
    QFETCH(int, acilisadet);
    m_reklamAdedi = adet;
    m_sayacDuyuru = sayac;
    const auto form = Ac();
    QCOMPARE(form->SekmeBasligi(TSekme::Duyurular), baslik);
    QCOMPARE(form->acilisadet(), acilisadet);
    // The advertisement is the last modal only when the count is above 0; otherwise the login
    // window is last.
    QCOMPARE(m_seamler->modallar.back().sinif, acilisadet > 0 ? u"Tacilisreklam"_s : u"Tgirisform"_s);
    QVERIFY(m_seamler->mesajlar.empty());
}

QTEST_MAIN(TestAcilisIcerik)
#include "tst_acilisicerik.moc"
