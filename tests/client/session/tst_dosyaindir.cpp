// The new-version window: the download with its progress, the headers it sends, the saving of the
// installer and its start, and the failures that start nothing.
#include "client/session/dosyaindiru.h"
#include "denemesunucusu.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Timeout in milliseconds for every QTRY_…_WITH_TIMEOUT wait in this file. Those waits end as soon
// as their condition holds, so this value only limits how long a failing case hangs.
constexpr int kSure = 30000;

// One recorded installer launch: the path handed to the launcher and its arguments, as captured by
// the hook that init installs.
struct TBaslatilan {
    QString dosya;
    QStringList parametreler;
};

// Builds `boy` bytes in which byte i is (i*7+3) mod 251. For i = 0, 1, 2 this gives 3, 10, 17, and
// i = 36 gives 255 mod 251 = 4. The values change with position, so comparing a saved file against
// this buffer exposes reordered, dropped or repeated chunks. A buffer of zeros would hide them.
QByteArray Kurulum(qsizetype boy) {
    QByteArray icerik(boy, '\0');
    for (qsizetype i = 0; i < boy; ++i)
        icerik[i] = static_cast<char>((i * 7 + 3) % 251);
    return icerik;
}

// Reads a whole file. A missing or unopenable file yields an empty array, so a comparison against
// expected content fails instead of crashing.
QByteArray DosyaIcerigi(const QString& yol) {
    QFile dosya(yol);
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

// Creates the parent folders first, because the target may sit in a folder that does not exist
// yet. A failing QVERIFY here returns only from this helper; the caller keeps running.
void DosyaYaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).path());
    QFile dosya(yol);
    QVERIFY(dosya.open(QIODevice::WriteOnly));
    dosya.write(icerik);
}

} // namespace

// Each private slot is a Qt Test case. initTestCase runs once before them all, and init and
// cleanup run around every case.
class TestDosyaindir : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void surumYazisiIkiSurumuGosterir();
    void ilerlemeMetni_data();
    void ilerlemeMetni();
    void bilinenUzunluktaIlerlemeGosterirKaydederVeBaslatir();
    void uzunlukBilinmeyinceIlerlemeYazilmaz();
    void istekBasliklariVeAdres();
    void ikinciEtkinlesmeIkinciKezIndirmez();
    void httpHatasiEskiDosyayiSilerVeHicbirSeyBaslatmaz();
    void aktarimHatasiHicbirSeyBaslatmaz();
    void kullaniciKapatamaz();

private:
    // Home folder for the run, created once. Temizle is called on it before each case. The saved
    // installer lies beneath its Yol(), as the known-length case checks.
    std::unique_ptr<TEvKlasoru> m_ev;
    // Launches seen by the hook. Cleared in init, so each case counts from zero.
    std::vector<TBaslatilan> m_baslatilanlar;
};

void TestDosyaindir::initTestCase() {
    SUNUCU_MOTORU_HAZIR();
    m_ev = std::make_unique<TEvKlasoru>();
}

// State is reset first, then the launcher hook is installed. The lambda captures this and returns
// true, so the code under test sees a successful launch while the launch is only recorded.
void TestDosyaindir::init() {
    m_ev->Temizle();
    m_baslatilanlar.clear();
    KurulumBaslaticisiniAyarla([this](const QString& dosya, const QStringList& parametreler) {
        m_baslatilanlar.push_back({dosya, parametreler});
        return true;
    });
}

// An empty function removes the hook, so nothing later calls a lambda that still refers to this
// test object's vector.
void TestDosyaindir::cleanup() {
    KurulumBaslaticisiniAyarla({});
}

// The window is only constructed, never shown or activated, so basladi() stays false and no
// request is made.
void TestDosyaindir::surumYazisiIkiSurumuGosterir() {
    const auto pencere = Tdosyaindir::Yeni(nullptr, 3);
    QCOMPARE(pencere->windowTitle(), u"Dosya İndir"_s);
    QCOMPARE(pencere->findChild<QLabel*>(u"sLabel1"_s)->text(),
             u"Tevrano B2B Programının\nYeni versiyonu indirilecektir\nLütfen Bekleyiniz...!\nVersion: 3-2"_s);
    QVERIFY(!pencere->basladi());
}

// Rows fix the text for a total and a received count. The percentage has two decimals, and sizes
// are bytes / 1048576 with two decimals, using the locale's decimal sign. For example, 1048576 of
// 2097152 gives %50.00 and 1.00/2.00 Mb. For 1000 of 3000 the rate is 33.33, but 1000/1048576 ≈
// 0.00095 prints as 0.00. For 5368709120 bytes the size is 5120, with no group separator even in
// Turkish.
void TestDosyaindir::ilerlemeMetni_data() {
    QTest::addColumn<qint64>("uzunluk");
    QTest::addColumn<qint64>("okunan");
    QTest::addColumn<QLocale>("yerel");
    QTest::addColumn<QString>("beklenen");
    const QLocale c = QLocale::c();
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QTest::newRow("half") << qint64(2097152) << qint64(1048576) << c << u"Bilgi: %50.00  İndirilen: 1.00/2.00 Mb"_s;
    QTest::newRow("turkish") << qint64(2097152) << qint64(1048576) << tr << u"Bilgi: %50,00  İndirilen: 1,00/2,00 Mb"_s;
    QTest::newRow("small") << qint64(3000) << qint64(1000) << c << u"Bilgi: %33.33  İndirilen: 0.00/0.00 Mb"_s;
    QTest::newRow("large, no grouping") << qint64(5368709120) << qint64(5368709120) << tr
                                        << u"Bilgi: %100,00  İndirilen: 5120,00/5120,00 Mb"_s;
}

// Tests the static formatter on its own, with no window and no network.
void TestDosyaindir::ilerlemeMetni() {
    QFETCH(qint64, uzunluk);
    QFETCH(qint64, okunan);
    QFETCH(QLocale, yerel);
    QFETCH(QString, beklenen);
    QCOMPARE(Tdosyaindir::IlerlemeMetni(uzunluk, okunan, yerel), beklenen);
}

// The reference server serves the installer with its length: progress to the end, the file saved
// whole and executable, the installer started unattended, the program ended.
void TestDosyaindir::bilinenUzunluktaIlerlemeGosterirKaydederVeBaslatir() {
    // A server process that serves the file given after --installer. The download address is built
    // from the second port given to Yonelt, as istekBasliklariVeAdres checks; the first is
    // KapaliPort().
    TSunucuSureci sunucu(0);
    const QString kaynak = sunucu.Klasor() + u"/TevranoSetup.exe"_s;
    // 2 * 1024 * 1024 = 2097152 bytes, which is why the final label reads 2.00/2.00 Mb.
    const QByteArray icerik = Kurulum(2 * 1024 * 1024);
    DosyaYaz(kaynak, icerik);
    QVERIFY(sunucu.Baslat({u"--installer"_s, kaynak}));
    Yonelt(KapaliPort(), sunucu.Port());
    // seamler collects what the code under test reports: bitisler holds program-end codes and
    // mesajlar holds message boxes. It is made before the window so nothing the window reports is
    // missed.
    TSeamler seamler;

    const auto pencere = Tdosyaindir::Yeni(nullptr, 3);
    pencere->show();
    // basladi() is checked as soon as the window is active, so showing and activating the window
    // is enough to start the download.
    QVERIFY(QTest::qWaitForWindowActive(pencere.get()));
    QVERIFY(pencere->basladi());
    // A single program end marks the point where the download is saved and the installer launched,
    // with code 0.
    QTRY_COMPARE_WITH_TIMEOUT(seamler.bitisler.size(), size_t(1), kSure);

    QCOMPARE(seamler.bitisler.front(), 0);
    QVERIFY2(seamler.mesajlar.empty(), qPrintable(seamler.MesajMetinleri().join(u" | "_s)));
    QCOMPARE(pencere->findChild<QLabel*>(u"bilgi"_s)->text(), u"Bilgi: %100.00  İndirilen: 2.00/2.00 Mb"_s);
    const auto* cubuk = pencere->findChild<QProgressBar*>(u"ProgressBar1"_s);
    // The bar's maximum equals the byte count, so the response length served as the total.
    QCOMPARE(cubuk->maximum(), icerik.size());
    QCOMPARE(cubuk->value(), icerik.size());
    const QString hedef = Tdosyaindir::HedefDosya();
    QVERIFY(hedef.startsWith(m_ev->Yol()));
    QCOMPARE(DosyaIcerigi(hedef), icerik);
    QVERIFY(QFileInfo(hedef).isExecutable());
    QCOMPARE(m_baslatilanlar.size(), size_t(1));
    QCOMPARE(m_baslatilanlar.front().dosya, hedef);
    QCOMPARE(m_baslatilanlar.front().parametreler, QStringList{u"/silent"_s});
}

void TestDosyaindir::uzunlukBilinmeyinceIlerlemeYazilmaz() {
    const QByteArray icerik = Kurulum(300 * 1024);
    TDenemeSunucusu sunucu;
    // A chunked response carries no length, so the total is unknown. Each call writes at most 64
    // KiB from offset konum and then calls done. For 300 KiB = 307200 bytes, that is four writes
    // of 65536, one of 45056, then done.
    sunucu.Get("/exe/TevranoSetup.exe", [icerik](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_chunked_content_provider(
            "application/octet-stream", [icerik](size_t konum, httplib::DataSink& alici) {
                const auto boy = static_cast<size_t>(icerik.size());
                if (konum < boy)
                    alici.write(icerik.constData() + konum, std::min<size_t>(64 * 1024, boy - konum));
                else
                    alici.done();
                return true;
            });
    });
    sunucu.Baslat();
    Yonelt(KapaliPort(), sunucu.Port());
    TSeamler seamler;

    const auto pencere = Tdosyaindir::Yeni(nullptr, 3);
    pencere->show();
    QTRY_COMPARE_WITH_TIMEOUT(seamler.bitisler.size(), size_t(1), kSure);

    // With no known total, the label stays empty and the bar stays at 0, yet the file is still
    // saved whole and launched once.
    QVERIFY(pencere->findChild<QLabel*>(u"bilgi"_s)->text().isEmpty());
    QCOMPARE(pencere->findChild<QProgressBar*>(u"ProgressBar1"_s)->value(), 0);
    QCOMPARE(DosyaIcerigi(Tdosyaindir::HedefDosya()), icerik);
    QCOMPARE(m_baslatilanlar.size(), size_t(1));
}

void TestDosyaindir::istekBasliklariVeAdres() {
    TDenemeSunucusu sunucu;
    sunucu.Get("/exe/TevranoSetup.exe", [](const httplib::Request&, httplib::Response& cevap) {
        cevap.set_content("MZ", "application/x-msdos");
    });
    sunucu.Baslat();
    Yonelt(KapaliPort(), sunucu.Port());
    TSeamler seamler;
    // The address is checked before any window exists: the second Yonelt port plus the fixed path.
    QCOMPARE(Tdosyaindir::IndirmeAdresi().toString(), Adres(sunucu.Port()) + u"/exe/TevranoSetup.exe"_s);

    const auto pencere = Tdosyaindir::Yeni(nullptr, 5);
    // Calling FormActivate directly, without show, also starts the download.
    pencere->FormActivate();
    QTRY_COMPARE_WITH_TIMEOUT(seamler.bitisler.size(), size_t(1), kSure);

    // The request must carry these exact header values. The Cookie value must compare equal to an
    // empty one.
    QCOMPARE(sunucu.SonBaslik("Accept"),
             "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8");
    QCOMPARE(sunucu.SonBaslik("Accept-Encoding"), "gzip, deflate");
    QCOMPARE(sunucu.SonBaslik("Accept-Language"), "en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4");
    QCOMPARE(sunucu.SonBaslik("User-Agent"), "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                                             "like Gecko) Chrome/60.0.3112.32 Safari/537.36");
    QCOMPARE(sunucu.SonBaslik("Cookie"), "");
    QCOMPARE(DosyaIcerigi(Tdosyaindir::HedefDosya()), QByteArray("MZ"));
}

// Activations during and after the download (another window in front, then this one again) do
// not start another download.
void TestDosyaindir::ikinciEtkinlesmeIkinciKezIndirmez() {
    TDenemeSunucusu sunucu;
    sunucu.Get("/exe/TevranoSetup.exe", [](const httplib::Request&, httplib::Response& cevap) {
        // The 200 ms delay keeps the request open while the window is deactivated and activated
        // again below.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cevap.set_content("MZ", "application/octet-stream");
    });
    sunucu.Baslat();
    Yonelt(KapaliPort(), sunucu.Port());
    TSeamler seamler;

    const auto pencere = Tdosyaindir::Yeni(nullptr, 3);
    pencere->show();
    QVERIFY(QTest::qWaitForWindowActive(pencere.get()));
    // Moving activation to another window and back produces a second WindowActivate while the
    // download runs.
    QWidget baska;
    baska.show();
    baska.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&baska));
    pencere->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pencere.get()));
    pencere->FormActivate();
    QTRY_COMPARE_WITH_TIMEOUT(seamler.bitisler.size(), size_t(1), kSure);
    // After the end, a direct FormActivate call and a raw WindowActivate event each try once more.
    pencere->FormActivate();
    QEvent etkinlesme(QEvent::WindowActivate);
    QCoreApplication::sendEvent(pencere.get(), &etkinlesme);
    // Waits for outstanding tasks, so a late second request or launch would be counted before the
    // checks.
    TSeamler::TumGorevleriBekle();

    QCOMPARE(sunucu.IstekSayisi(), 1);
    QCOMPARE(m_baslatilanlar.size(), size_t(1));
    QCOMPARE(seamler.bitisler.size(), size_t(1));
}

// An error page is not saved as the installer and nothing is started; a leftover installer was
// deleted before the download.
void TestDosyaindir::httpHatasiEskiDosyayiSilerVeHicbirSeyBaslatmaz() {
    TSunucuSureci sunucu(0); // no installer given: 404
    QVERIFY(sunucu.Baslat());
    Yonelt(KapaliPort(), sunucu.Port());
    TSeamler seamler;
    // A leftover file sits at the target before the attempt. It must be gone afterwards, even
    // though nothing new is saved.
    DosyaYaz(Tdosyaindir::HedefDosya(), "ESKI KURULUM");

    const auto pencere = Tdosyaindir::Yeni(nullptr, 3);
    pencere->FormActivate();
    QTRY_COMPARE_WITH_TIMEOUT(seamler.bitisler.size(), size_t(1), kSure);

    // Even on an HTTP error the program ends with code 0, after exactly one error box whose text
    // joins the prefix and the status line with \r\n.
    QCOMPARE(seamler.bitisler.front(), 0);
    QCOMPARE(seamler.mesajlar.size(), size_t(1));
    QCOMPARE(seamler.mesajlar.front().baslik, u"Error"_s);
    QCOMPARE(seamler.mesajlar.front().tur, int(mtError));
    QCOMPARE(seamler.mesajlar.front().metin, u"Hata Oluştu !\r\nHata: HTTP 404 Not Found"_s);
    QVERIFY(!QFile::exists(Tdosyaindir::HedefDosya()));
    QVERIFY(m_baslatilanlar.empty());
}

void TestDosyaindir::aktarimHatasiHicbirSeyBaslatmaz() {
    // Both routes point at a closed port, so the request fails in transport rather than with an
    // HTTP status.
    Yonelt(KapaliPort(), KapaliPort());
    TSeamler seamler;
    const auto pencere = Tdosyaindir::Yeni(nullptr, 3);
    pencere->FormActivate();
    QTRY_COMPARE_WITH_TIMEOUT(seamler.bitisler.size(), size_t(1), kSure);

    QCOMPARE(seamler.mesajlar.size(), size_t(1));
    QVERIFY2(seamler.mesajlar.front().metin.startsWith(u"Hata Oluştu !\r\nHata: "_s),
             qPrintable(seamler.mesajlar.front().metin));
    // The part after the prefix is not empty, so the transport error's own text is shown.
    QVERIFY(seamler.mesajlar.front().metin.size() > u"Hata Oluştu !\r\nHata: "_s.size());
    QVERIFY(!QFile::exists(Tdosyaindir::HedefDosya()));
    QVERIFY(m_baslatilanlar.empty());
}

// There is no way to skip the update: Escape and a close request leave the window open.
void TestDosyaindir::kullaniciKapatamaz() {
    // The window is never shown. reject() and Escape are both tried, and finished must not be
    // emitted by either.
    const auto pencere = Tdosyaindir::Yeni(nullptr, 3);
    QSignalSpy bitti(pencere.get(), &QDialog::finished);
    pencere->reject();
    QTest::keyClick(pencere.get(), Qt::Key_Escape);
    QCOMPARE(bitti.count(), 0);
    QVERIFY(!(pencere->windowFlags() & Qt::WindowCloseButtonHint));
}

// QTEST_MAIN creates the application object and runs the slots in declaration order.
QTEST_MAIN(TestDosyaindir)
#include "tst_dosyaindir.moc"
