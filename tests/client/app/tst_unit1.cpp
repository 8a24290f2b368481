// The main window: layout and titles, the adaptation to the user type, the start-up task with its
// counters, the customer change and the exit question. The login is answered through the modal
// seam with the session it would leave behind.
#include "client/account/seccariu.h"
#include "client/app/Unit1.h"
#include "client/app/sekmebasliklari.h"
#include "client/app/yazitipleri.h"
#include "client/session/girisformu.h"
#include "platform/widgets/animasyonluresim.h"
#include "platform/widgets/satirlisekmecubugu.h"
#include "tests/client/proxy/sahteSunucu.h"
#include "tests/support/testortami.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Timeout in milliseconds for the start-up task signal: 30000 ms, so 30 s.
constexpr int kSure = 30000;

// The session a successful login leaves behind.
struct TOturum {
    int tip = 3;
    QString disip = u"10.0.0.1"_s;
};

// Writes a complete session into the login form's result. The user name comes from the type, so
// tip 3 gives "KULLANICI3". The header check and the FADI field of the BalonGetir call compare
// against that name.
void OturumuDoldur(TSonucBilgisi& b, const TOturum& o) {
    b.SetMusteriTipi(o.tip);
    b.SetDisip(o.disip);
    b.SetADI(u"KULLANICI%1"_s.arg(o.tip));
    b.SetCariAdi(u"ÖRNEK OTOMOTİV LTD."_s);
    b.SetCARINO(7);
    b.SetSaticiAdi(u"AYŞE YILMAZ"_s);
    b.SetSaticiTelefon(u"0532 111 22 33"_s);
    b.SetSaticiMail(u"ayse@tevrano.com.tr"_s);
    b.SetVarmi(true);
    b.SetAKTIF(1);
    b.SetVersion(2);
}

// Answers the login window with `oturum`; other windows go through `digerleri`.
void GirisiCevapla(TSeamler& seamler, const TOturum& oturum, std::function<int(QDialog*)> digerleri = {}) {
    // The lambda keeps its own copies of `oturum` and `digerleri`, so it still works after the
    // caller's locals are gone. It replaces any answer set earlier. Windows other than the login
    // are rejected unless `digerleri` is given.
    seamler.modalCevabi = [oturum, digerleri](QDialog* pencere) {
        // `qobject_cast` gives null for every other dialog class, so only the login window gets
        // the session and is accepted.
        if (auto* giris = qobject_cast<Tgirisform*>(pencere)) {
            OturumuDoldur(*giris->Bilgim(), oturum);
            return int(QDialog::Accepted);
        }
        return digerleri ? digerleri(pencere) : int(QDialog::Rejected);
    };
}

// Looks the tab widget up by object name. Callers use the result directly, so the form must have a
// widget with this name.
QTabWidget* Sekmeler(const TForm1& f) {
    return f.findChild<QTabWidget*>(u"sPageControl1"_s);
}

// Reads the captions in index order, hidden tabs included. Each counter therefore keeps its
// position 0..7 even when a tab is not shown.
QStringList SekmeBasliklari(const TForm1& f) {
    QStringList basliklar;
    for (int i = 0; i < Sekmeler(f)->count(); ++i)
        basliklar << Sekmeler(f)->tabText(i);
    return basliklar;
}

QAction* Eylem(const TForm1& f, const QString& ad) {
    return f.findChild<QAction*>(ad);
}

// Gives the prefix used in the recorded column changes, for example "stok KALAN 1". Any value
// outside the four cases yields an empty prefix.
QString IzgaraAdi(TIzgara izgara) {
    switch (izgara) {
    case TIzgara::Stok:
        return u"stok"_s;
    case TIzgara::Sepet:
        return u"sepet"_s;
    case TIzgara::Yeniler:
        return u"yeniler"_s;
    case TIzgara::Kampanyali:
        return u"kampanyali"_s;
    }
    return {};
}

// A table answer of BalonGetir with one counter row.
QByteArray SayacCevabi(const QString& satir) {
    // Builds a table answer with five columns: SEPET, YENI, KAMPANYA, DUYURU, BAKIYE. `satir` is
    // inserted unchanged into the rows array, so it must be a JSON array such as "[4,12,3,2,5]".
    // The values reach the Sepet, Yeni Stoklar, Kampanyalı, Duyurular and Bakiyeler tabs in that
    // order.
    return (uR"({"result":[{"table":{"columns":[{"name":"SEPET","type":"Int32"},{"name":"YENI","type":"Int32"},)"
            uR"({"name":"KAMPANYA","type":"Int32"},{"name":"DUYURU","type":"Int32"},{"name":"BAKIYE","type":"Double"}],)"
            uR"("rows":[)"_s +
            satir + u"]}}]}"_s)
        .toUtf8();
}

} // namespace

class TestUnit1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pencereDuzeniVeBasliklar();
    void sekmelerSatirlaraSigar();
    void kullaniciTipineUyarlama_data();
    void kullaniciTipineUyarlama();
    void girisIptalEdilirseSurecBiter();
    void disAdresBossaSurecBiter();
    void sunucuYokkenBaslikDolarVeHerAdimBirKezUyarir();
    void sayacSatiriSekmeBasliklarinaYazilir();
    void bakiyeSayisiKullanicininOndaligiyla();
    void kisaOndalik_data();
    void kisaOndalik();
    void cikisSorusu_data();
    void cikisSorusu();
    void baskaCariSec_data();
    void baskaCariSec();
    void yaziTipleriEslenir();

private:
    std::unique_ptr<TForm1> Ac(TSeamler& seamler, const TOturum& oturum);

    // Created once for the whole run and emptied before each test by `init`, so settings written
    // by one test are not seen by the next.
    std::unique_ptr<TEvKlasoru> m_ev;
};

void TestUnit1::initTestCase() {
    m_ev = std::make_unique<TEvKlasoru>();
}

void TestUnit1::init() {
    m_ev->Temizle();
    // The C locale makes number captions use '.'. Tests that need Turkish formatting set it
    // themselves and set C back afterwards.
    QLocale::setDefault(QLocale::c());
    // Both ports closed, so by default no server answers and every start-up step fails with the
    // connection message. The second port feeds the web-site address, as the 8123 case in the
    // layout test shows. Tests that need a server call Yonelt again before `Ac`.
    Yonelt(KapaliPort(), KapaliPort());
}

// A main window after its start-up, with the start-up task finished.
std::unique_ptr<TForm1> TestUnit1::Ac(TSeamler& seamler, const TOturum& oturum) {
    // Installs the plain login answer only when the test has set none. A test that set its own
    // handler first, as the customer change test does, keeps it.
    if (!seamler.modalCevabi)
        GirisiCevapla(seamler, oturum);
    auto form = std::make_unique<TForm1>();
    // The spy is connected before `FormCreate`, so a signal sent during or right after the
    // start-up is still counted.
    QSignalSpy bitti(form.get(), &TForm1::acilisGoreviBitti);
    form->FormCreate();
    form->show();
    // A timeout only warns. The test's own checks then show which part of the start-up is missing.
    if (!bitti.wait(kSure))
        qWarning("the start-up task did not finish");
    return form;
}

void TestUnit1::pencereDuzeniVeBasliklar() {
    TSeamler seamler;
    // This window never runs `FormCreate`, so these checks see the state before any login.
    TForm1 once;
    QCOMPARE(SekmeBasliklari(once),
             (QStringList{u"Stok Listesi"_s, u"Sepet"_s, u"Önceki Siparişler"_s, u"Cari Ekstre"_s, u"Yeni Stoklar"_s,
                          u"Kampanyalı Stoklar"_s, u"Duyurular"_s, u"Bakiyeler"_s}));
    // There are eight tabs, so index 7 is the last one.
    QCOMPARE(Sekmeler(once)->widget(0)->objectName(), u"sstoklistesi"_s);
    QCOMPARE(Sekmeler(once)->widget(7)->objectName(), u"sTabbakiyeler"_s);
    QCOMPARE(Sekmeler(once)->currentIndex(), 0);
    // The customer change button stays hidden until the user type is known.
    QVERIFY(once.findChild<QPushButton*>(u"musteritus"_s)->isHidden());
    QVERIFY(!Eylem(once, u"R1"_s)->isVisible());
    for (const QString& ad :
         {u"gifstokara"_s, u"gifyeniler"_s, u"gifkampanyali"_s, u"gifduyuru"_s, u"gifoncekiler"_s, u"gifekstre"_s})
        QVERIFY2(once.findChild<QWidget*>(ad) && once.findChild<QWidget*>(ad)->isHidden(), qPrintable(ad));
    QStringList menu;
    // Separators are recorded as "-", so the order of the dividers is compared along with the
    // actions.
    for (QAction* a : once.findChild<QMenu*>(u"Genelmenu"_s)->actions())
        menu << (a->isSeparator() ? u"-"_s : a->objectName());
    QCOMPARE(menu, (QStringList{u"M1"_s, u"-"_s, u"N4"_s, u"-"_s, u"websitesi1"_s, u"-"_s, u"G1"_s, u"-"_s, u"R1"_s}));
    QStringList lejant;
    // The codes are read in the order 1, 2, 3, 5, 4, 0, which is the order of the expected legend
    // texts, not numeric order.
    for (int kod : {1, 2, 3, 5, 4, 0})
        lejant << once.findChild<QLabel*>(u"durumyazisi%1"_s.arg(kod))->text();
    QCOMPARE(lejant, (QStringList{u" Stok mevcut  "_s, u" Telefon Açınız  "_s, u" Yolda  "_s, u" Tedarik Sürecinde "_s,
                                  u" Özel Sipariş  "_s, u" Yok  "_s}));
    QVERIFY(!once.findChild<QLabel*>(u"durumsimgesi3"_s)->pixmap().isNull());
    QVERIFY(!once.findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator1"_s)->Bos()); // the built-in picture

    // Only the web-site port is open. The server stays unreachable, so the start-up steps fail.
    Yonelt(KapaliPort(), 8123);
    const auto form = Ac(seamler, {});
    QCOMPARE(form->windowTitle(), u"Tevrano B2B Programı"_s);
    // Nothing is appended to the captions: no display name of its own, the task bar's name comes
    // from the desktop entry.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(QGuiApplication::desktopFileName(), u"tevrano-b2b"_s);
    QCOMPARE(Eylem(*form, u"websitesi1"_s)->text(), u"http://127.0.0.1:8123/"_s);
    // Host and Port are read from the connection parameters. Port is compared with
    // `yayin::SunucuPortu()`, not with the redirected port.
    QCOMPARE(form->bagc().Params().Values(u"HostName"_s), u"127.0.0.1"_s);
    QCOMPARE(form->bagc().Params().Values(u"Port"_s), yayin::SunucuPortu());
    QCOMPARE(form->sbilgi().BILGISAYARID(), BilgisayarIdVer());
    QCOMPARE(form->sbilgi().BilgiSayarAdi(), BilgisayarAdiVer());
    // No counter row came back, so the opening count stays 0 and nothing is marked as seen.
    QCOMPARE(form->acilisadet(), 0);
    QVERIFY(!form->acilisgoruldu());
    // Exactly one dialog was shown during start-up: the login.
    QCOMPARE(seamler.modallar.size(), size_t(1));
    QCOMPARE(seamler.modallar.front().sinif, u"Tgirisform"_s);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Once the window is active, focus lands in the search box.
    QCOMPARE(QApplication::focusWidget(), form->findChild<QLineEdit*>(u"araedit"_s));
}

// On a narrow window the tabs take as many rows as they need: every tab is whole, in sight and
// clickable; a wide window keeps one row.
void TestUnit1::sekmelerSatirlaraSigar() {
    TSeamler seamler;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* cubuk = form.findChild<widgets::TSatirliSekmeCubugu*>();
    QVERIFY(cubuk);
    // 700 and 1000 px are narrow and must wrap onto two or more rows; 1600 px must fit on one row.
    for (const int genislik : {700, 1000, 1600}) {
        form.resize(genislik, 652);
        // The bar follows the resize through later events, hence the retrying comparison.
        QTRY_COMPARE(cubuk->width(), Sekmeler(form)->width());
        const int satirlar = cubuk->SatirSayisi();
        QVERIFY2(genislik >= 1600 ? satirlar == 1 : satirlar >= 2, qPrintable(QString::number(satirlar)));
        // The height is the row count times the height of tab 0, so every row has the height of
        // the first tab.
        QTRY_COMPARE(cubuk->height(), satirlar * cubuk->SekmeBoyu(0).height());
        for (int i = 0; i < cubuk->count(); ++i) {
            const QRect r = cubuk->SekmeDikdortgeni(i);
            // Each tab lies wholly inside the bar, keeps its own width and overlaps no earlier
            // tab.
            QVERIFY(cubuk->rect().contains(r));
            QCOMPARE(r.width(), cubuk->SekmeBoyu(i).width()); // the tab's own size, never cut
            for (int j = 0; j < i; ++j)
                QVERIFY(!r.intersects(cubuk->SekmeDikdortgeni(j)));
        }
    }
    form.resize(700, 652);
    QTRY_VERIFY(cubuk->SatirSayisi() >= 2);
    const int son = cubuk->count() - 1; // "Bakiyeler", on the last row
    // Clicking the centre of the last tab's rectangle must select index 7. This shows that clicks
    // reach tabs on the lower rows.
    QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->SekmeDikdortgeni(son).center());
    QCOMPARE(Sekmeler(form)->currentIndex(), son);
}

void TestUnit1::kullaniciTipineUyarlama_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<bool>("baskaCari");
    QTest::addColumn<bool>("raporlar");
    QTest::addColumn<bool>("kampanyaSekmesi");
    QTest::addColumn<QStringList>("sutunlar");
    // Sales staff (types 1 and 2) get the stock quantity columns on the stock, new and campaign
    // grids and KALAN on the basket. Every change shows a column ("1").
    const QStringList satis{u"stok KALAN 1"_s,
                            u"stok ALINANSIPARIS 1"_s,
                            u"stok VERILENSIPARIS 1"_s,
                            u"sepet KALAN 1"_s,
                            u"yeniler KALAN 1"_s,
                            u"yeniler ALINANSIPARIS 1"_s,
                            u"yeniler VERILENSIPARIS 1"_s,
                            u"kampanyali KALAN 1"_s,
                            u"kampanyali ALINANSIPARIS 1"_s,
                            u"kampanyali VERILENSIPARIS 1"_s};
    QTest::newRow("1 sales") << 1 << true << true << true << satis;
    QTest::newRow("2 sales") << 2 << true << true << true << satis;
    // Type 3 only loses the basket's DURUM column.
    QTest::newRow("3 dealer") << 3 << false << false << true << QStringList{u"sepet DURUM 0"_s};
    // Type 4 loses the campaign price and K columns on the stock and new grids, and the campaign
    // tab.
    QTest::newRow("4 dealer, reduced") << 4 << false << false << false
                                       << QStringList{u"stok KAMPFIYAT 0"_s, u"stok K 0"_s, u"yeniler K 0"_s,
                                                      u"yeniler KAMPFIYAT 0"_s};
    // An unknown type such as 7 receives no column changes.
    QTest::newRow("other") << 7 << false << false << true << QStringList{};
}

// The switches of the window, and the column changes each grid receives through its hook, whether
// it registers before the login or after it.
void TestUnit1::kullaniciTipineUyarlama() {
    QFETCH(int, tip);
    QFETCH(bool, baskaCari);
    QFETCH(bool, raporlar);
    QFETCH(bool, kampanyaSekmesi);
    QFETCH(QStringList, sutunlar);
    TSeamler seamler;
    GirisiCevapla(seamler, {tip});
    auto form = std::make_unique<TForm1>();
    QStringList onceden;
    QStringList sonradan;
    // Returns one hook per grid. Each call adds a line "grid field 1/0" to the list passed by
    // reference.
    const auto kaydet = [](QStringList& liste, TIzgara izgara) {
        return [&liste, izgara](const QString& alan, bool gorunur) {
            liste << IzgaraAdi(izgara) + u" "_s + alan + (gorunur ? u" 1"_s : u" 0"_s);
        };
    };
    for (TIzgara izgara : {TIzgara::Stok, TIzgara::Sepet, TIzgara::Yeniler, TIzgara::Kampanyali})
        form->SutunUygulayicisiEkle(izgara, kaydet(onceden, izgara));
    // Hooks registered before `FormCreate` are not called yet; the changes wait for the login.
    QVERIFY(onceden.isEmpty());
    QSignalSpy bitti(form.get(), &TForm1::acilisGoreviBitti);
    form->FormCreate();
    QVERIFY(bitti.wait(kSure));
    // A hook registered after start-up must receive the same changes at once, which the comparison
    // of both lists checks.
    for (TIzgara izgara : {TIzgara::Stok, TIzgara::Sepet, TIzgara::Yeniler, TIzgara::Kampanyali})
        form->SutunUygulayicisiEkle(izgara, kaydet(sonradan, izgara));

    QCOMPARE(!form->findChild<QPushButton*>(u"musteritus"_s)->isHidden(), baskaCari);
    QCOMPARE(Eylem(*form, u"R1"_s)->isVisible(), raporlar);
    QTabWidget* sekmeler = Sekmeler(*form);
    QCOMPARE(sekmeler->isTabVisible(sekmeler->indexOf(form->SekmeSayfasi(TSekme::Kampanyali))), kampanyaSekmesi);
    QCOMPARE(sekmeler->isTabVisible(sekmeler->indexOf(form->SekmeSayfasi(TSekme::Sepet))), true);
    // All three lists are sorted, so the order in which hooks are called does not matter.
    std::sort(sutunlar.begin(), sutunlar.end());
    std::sort(onceden.begin(), onceden.end());
    std::sort(sonradan.begin(), sonradan.end());
    QCOMPARE(onceden, sutunlar);
    QCOMPARE(sonradan, sutunlar);
}

void TestUnit1::girisIptalEdilirseSurecBiter() {
    TSeamler seamler;
    // Every dialog is rejected, the login included.
    seamler.modalCevabi = [](QDialog*) { return int(QDialog::Rejected); };
    TForm1 form;
    QSignalSpy bitti(&form, &TForm1::acilisGoreviBitti);
    // Cancelling the login ends the program: `FormCreate` throws `TSurecBitti` instead of
    // returning, and exit code 0 is recorded.
    QVERIFY_THROWS_EXCEPTION(sistem::TSurecBitti, form.FormCreate());
    QCOMPARE(seamler.bitisler, std::vector<int>{0});
    QVERIFY(!form.isVisible());
    // Waits for any background task, so a start-up signal arriving late would still be counted.
    TSeamler::TumGorevleriBekle();
    QCOMPARE(bitti.count(), 0);
}

void TestUnit1::disAdresBossaSurecBiter() {
    TSeamler seamler;
    // An external address of three blanks counts as empty and ends the program like a cancelled
    // login.
    GirisiCevapla(seamler, {3, u"   "_s});
    TForm1 form;
    QVERIFY_THROWS_EXCEPTION(sistem::TSurecBitti, form.FormCreate());
    QCOMPARE(seamler.bitisler, std::vector<int>{0});
    QVERIFY(form.findChild<QPushButton*>(u"musteritus"_s)->isHidden());
}

// With the server gone the window still opens with its header from the session; each of the six
// steps that talk to the server (ticker, three banners, advertisement count, counters) reports
// the connection message once, and the captions stay.
void TestUnit1::sunucuYokkenBaslikDolarVeHerAdimBirKezUyarir() {
    TSeamler seamler;
    const auto form = Ac(seamler, {3});
    QCOMPARE(form->findChild<QLabel*>(u"kullanicilbl"_s)->text(), u"KULLANICI3"_s);
    QCOMPARE(form->findChild<QLabel*>(u"cariadilbl"_s)->text(), u"ÖRNEK OTOMOTİV LTD."_s);
    QCOMPARE(form->findChild<QLabel*>(u"saticilbl"_s)->text(),
             u"AYŞE YILMAZ Telefonu: 0532 111 22 33 email: ayse@tevrano.com.tr"_s);
    // Six identical messages, one for each step that talks to the server.
    QCOMPARE(seamler.MesajMetinleri(), QStringList(6, u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s));
    QCOMPARE(SekmeBasliklari(*form).at(1), u"Sepet"_s);
    QCOMPARE(SekmeBasliklari(*form).at(6), u"Duyurular"_s);
    // No counter row arrived, so the captions stay plain and the opening count stays 0.
    QCOMPARE(form->acilisadet(), 0);
    QVERIFY(form->isVisible());
    QVERIFY(seamler.bitisler.empty());
}

// The counters of BalonGetir land on their tabs by position; a dealer of type 4 gets the campaign
// caption written on the hidden tab too. The call carries a copy of the session.
void TestUnit1::sayacSatiriSekmeBasliklarinaYazilir() {
    TSahteSunucu sunucu;
    // Counter row: basket 4, new 12, campaign 3, notices 2, balance 5.
    sunucu.Cevapla(SayacCevabi(u"[4,12,3,2,5]"_s));
    Yonelt(sunucu.Port(), KapaliPort());
    TSeamler seamler;
    // Type 4 hides the campaign tab, but its caption is still written.
    const auto form = Ac(seamler, {4});

    QVERIFY2(seamler.mesajlar.empty(), qPrintable(seamler.MesajMetinleri().join(u" | "_s)));
    QCOMPARE(SekmeBasliklari(*form),
             (QStringList{u"Stok Listesi"_s, u"4=Sepet"_s, u"Önceki Siparişler"_s, u"Cari Ekstre"_s,
                          u"12=Yeni Stoklar"_s, u"3=Kampanyalı"_s, u"2=Duyurular"_s, u"5=Bakiyeler"_s}));
    // Index 5 is the Kampanyalı tab.
    QVERIFY(!Sekmeler(*form)->isTabVisible(5));
    const TSahteIstek istek = sunucu.SonIstek();
    QCOMPARE(istek.metot, u"BalonGetir"_s);
    // The first parameter is the session as a typed object; its "fields" carry FADI, the user
    // name.
    const QJsonObject oturum = istek.parametreler.at(0).toObject();
    QCOMPARE(oturum.value(u"type"_s).toString(), u"baglantiu.TSonucBilgisi"_s);
    QCOMPARE(oturum.value(u"fields"_s).toObject().value(u"FADI"_s).toString(), u"KULLANICI4"_s);
}

void TestUnit1::bakiyeSayisiKullanicininOndaligiyla() {
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TSeamler seamler;
    TForm1 form;
    // The values are in the order basket, new, campaign, notices, balance. Under the Turkish
    // locale 2.5 is shown as "2,5".
    form.BalonSatiriYaz({0, 1, 2, 3, 2.5});
    QCOMPARE(form.SekmeBasligi(TSekme::Bakiyeler), u"2,5=Bakiyeler"_s);
    QCOMPARE(form.SekmeBasligi(TSekme::Sepet), u"0=Sepet"_s);
    // An empty row changes no caption.
    form.BalonSatiriYaz({});
    QCOMPARE(form.SekmeBasligi(TSekme::Bakiyeler), u"2,5=Bakiyeler"_s);
    // Resetting a caption gives back the plain title without a count.
    form.SekmeBasliginiGeriAl(TSekme::StokListesi);
    QCOMPARE(form.SekmeBasligi(TSekme::StokListesi), u"Stok Listesi"_s);
    QLocale::setDefault(QLocale::c());
}

void TestUnit1::kisaOndalik_data() {
    QTest::addColumn<double>("deger");
    QTest::addColumn<QLocale>("yerel");
    QTest::addColumn<QString>("beklenen");
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QTest::newRow("whole") << 5.0 << QLocale::c() << u"5"_s;
    QTest::newRow("turkish half") << 2.5 << tr << u"2,5"_s;
    // 0.1 + 0.2 is slightly above 0.3 in binary, but the short form prints "0.3".
    QTest::newRow("binary noise") << 0.1 + 0.2 << QLocale::c() << u"0.3"_s;
    // No thousands grouping, even under the Turkish locale.
    QTest::newRow("no grouping") << 1234567.0 << tr << u"1234567"_s;
    QTest::newRow("negative") << -0.75 << tr << u"-0,75"_s;
    QTest::newRow("zero") << 0.0 << tr << u"0"_s;
}

void TestUnit1::kisaOndalik() {
    QFETCH(double, deger);
    QFETCH(QLocale, yerel);
    QFETCH(QString, beklenen);
    QCOMPARE(KisaOndalik(deger, yerel), beklenen);
}

void TestUnit1::cikisSorusu_data() {
    QTest::addColumn<bool>("menuden");
    QTest::addColumn<int>("cevap");
    QTest::newRow("close, Hayır") << false << int(mrNo);
    QTest::newRow("close, box closed") << false << int(mrCancel);
    QTest::newRow("Çıkış, Hayır") << true << int(mrNo);
    QTest::newRow("close, Evet") << false << int(mrYes);
    QTest::newRow("Çıkış, Evet") << true << int(mrYes);
}

void TestUnit1::cikisSorusu() {
    QFETCH(bool, menuden);
    QFETCH(int, cevap);
    TSeamler seamler;
    const auto form = Ac(seamler, {1});
    // Tab 2 is selected and the basket caption set to 9, so a declined exit can be shown to change
    // nothing.
    Sekmeler(*form)->setCurrentIndex(2);
    form->SekmeSayisiYaz(TSekme::Sepet, 9);
    const QStringList basliklar = SekmeBasliklari(*form);
    // Start-up messages are cleared, so only the exit question is counted.
    seamler.mesajlar.clear();
    seamler.mesajCevabi = [cevap](const MesajIstegi&) { return cevap; };

    // The question is asked both from the G1 menu action and from closing the window.
    if (menuden)
        Eylem(*form, u"G1"_s)->trigger();
    else
        form->close();

    QCOMPARE(seamler.mesajlar.size(), size_t(1));
    const MesajIstegi& soru = seamler.mesajlar.front();
    QCOMPARE(soru.metin, u"Programdan Çıkmak İstiyor musunuz ?"_s);
    QCOMPARE(soru.tur, int(mtConfirmation));
    QCOMPARE(soru.baslik, u"Soru"_s);
    QCOMPARE(soru.tuslar, mbYesNo);
    QCOMPARE(soru.odakliTus, int(mbYes));
    // Only "Evet" ends the program with code 0. "Hayır" or closing the box keeps the window open,
    // on the same tab, with the same captions.
    if (cevap == mrYes) {
        QCOMPARE(seamler.bitisler, std::vector<int>{0});
        return;
    }
    QVERIFY(seamler.bitisler.empty());
    QVERIFY(form->isVisible());
    QCOMPARE(Sekmeler(*form)->currentIndex(), 2);
    QCOMPARE(SekmeBasliklari(*form), basliklar);
}

void TestUnit1::baskaCariSec_data() {
    QTest::addColumn<int>("sonuc");
    QTest::addColumn<QString>("firma");
    QTest::newRow("chosen") << int(QDialog::Accepted) << u"SEÇİLEN CARİ A.Ş."_s;
    QTest::newRow("closed without a choice") << int(QDialog::Rejected) << u"ÖRNEK OTOMOTİV LTD."_s;
}

// "Başka Cari Seç" opens the customer selection on the window's connection and session; whatever
// its result the header is refreshed, the product list emptied and the search box focused.
void TestUnit1::baskaCariSec() {
    QFETCH(int, sonuc);
    QFETCH(QString, firma);
    TSeamler seamler;
    TSonucBilgisi* gorulen = nullptr;
    // Answers only the customer selection; any other non-login window is rejected. The login is
    // still filled in with type 1.
    GirisiCevapla(seamler, {1}, [&](QDialog* pencere) {
        if (!qobject_cast<Tseccari*>(pencere))
            return int(QDialog::Rejected);
        // The selection dialog's parent is the main window. `gorulen` records which session object
        // the dialog works on.
        auto* form = qobject_cast<TForm1*>(pencere->parentWidget());
        gorulen = &form->sbilgi();
        if (sonuc == QDialog::Accepted) {
            // On acceptance, a new customer is written into the window's session as the dialog
            // would.
            form->sbilgi().SetCARINO(1234);
            form->sbilgi().Setcarikod(u"120.01.1234"_s);
            form->sbilgi().SetCariAdi(u"SEÇİLEN CARİ A.Ş."_s);
        }
        return sonuc;
    });
    const auto form = Ac(seamler, {1});
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* araedit = form->findChild<QLineEdit*>(u"araedit"_s);
    // The box turns typed letters to upper case, which is why the selection later reads "FREN".
    QTest::keyClicks(araedit, u"fren"_s);
    Sekmeler(*form)->setCurrentIndex(1);
    // The caption is set to 25, so emptying the list shows as "0=Stok Listesi".
    form->SekmeSayisiYaz(TSekme::StokListesi, 25);

    QTest::mouseClick(form->findChild<QPushButton*>(u"musteritus"_s), Qt::LeftButton);

    // Two dialogs in all: the login, then the customer selection.
    QCOMPARE(seamler.modallar.size(), size_t(2));
    QCOMPARE(seamler.modallar.back().sinif, u"Tseccari"_s);
    QCOMPARE(gorulen, &form->sbilgi());
    QCOMPARE(form->findChild<QLabel*>(u"cariadilbl"_s)->text(), firma);
    QCOMPARE(form->SekmeBasligi(TSekme::StokListesi), u"0=Stok Listesi"_s);
    QCOMPARE(Sekmeler(*form)->currentWidget(), form->SekmeSayfasi(TSekme::StokListesi));
    QCOMPARE(QApplication::focusWidget(), araedit);
    QCOMPARE(araedit->selectedText(), u"FREN"_s);
    QVERIFY(seamler.bitisler.empty());
}

// Turkish text needs a Tahoma stand-in that draws "İ" properly; a system with a Tahoma of its own
// keeps it.
void TestUnit1::yaziTipleriEslenir() {
    const bool tahomaVardi = QFontDatabase::families().contains(u"Tahoma"_s);
    YaziTipleriniEsle();
    // Reads the family actually used for drawing. Tahoma is kept only when the system already had
    // it.
    QCOMPARE(CizilenAile(u"Tahoma"_s), tahomaVardi ? u"Tahoma"_s : u"DejaVu Sans Condensed"_s);
    QCOMPARE(CizilenAile(u"Arial"_s), u"Liberation Sans"_s);
    QCOMPARE(CizilenAile(u"Courier New"_s), u"Liberation Mono"_s);
}

QTEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
