// The tabs "Yeni Stoklar" and "Kampanyalı Stoklar" against a stand-in server: each showing
// fetches the list (with the customer and the user type), loads it on the user-interface thread
// and writes the caption; a showing during a fetch starts no second one; a failed fetch keeps the
// last rows; the icon columns, the layout by window width, the user-type columns and the
// double-click into the item dialog.
#include "client/app/Unit1.h"
#include "client/catalogue/stokayarintiU.h"
#include "client/catalogue/urunizgaralari.h"
#include "client/catalogue/urunlistesisayfasi.h"
#include "client/session/girisformu.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "platform/grid/simgeler.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "tests/client/proxy/sahteSunucu.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/testortami.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

// Registers TSekme with the meta-type system so it can be a column of QTest data tables.
Q_DECLARE_METATYPE(TSekme)

namespace {

// Timeout in milliseconds (30 s) for every wait on a fetch or the start-up task.
constexpr int kSure = 30000;

// Three products: new, campaign and picture marks, stock states and prices.
QByteArray UrunPaketi(bool satirli = true) {
    // Builds a JSON datapacket with 16 columns. With satirli false it has the same columns and no
    // rows, which the empty-answer test uses. Reading the rows against the columns: item 11 has
    // Y=1, K=0, RESIM=1, DURUM=1; item 12 has Y=0, K=1, RESIM=0, DURUM=3; item 13 has Y=7, K=1,
    // RESIM=1, DURUM=0. The icon rows of simgeSutunlari_data follow from these values.
    QByteArray govde =
        R"({"result":[{"datapacket":{"columns":[{"name":"STOK_STOKNO","type":"Int32"},)"
        R"({"name":"BARKOD","type":"WideString"},{"name":"ADI","type":"WideString"},)"
        R"({"name":"MARKA","type":"WideString"},{"name":"OEM1","type":"WideString"},{"name":"KDV","type":"Double"},)"
        R"({"name":"FIYAT","type":"Double"},{"name":"NETFIYAT","type":"Double"},{"name":"KDVDAHIL","type":"Double"},)"
        R"({"name":"LISTEFIYAT1","type":"Double"},{"name":"KAMPFIYAT","type":"Double"},)"
        R"({"name":"Y","type":"Int32"},{"name":"K","type":"Int32"},{"name":"RESIM","type":"Int32"},)"
        R"({"name":"DURUM","type":"Int32"},{"name":"KALAN","type":"Double"}],"rows":[)";
    // Item 11's FIYAT of 1000.5 is the value the money-format check expects to read as "1.000,50".
    if (satirli)
        govde += R"([11,"B11","FREN BALATASI","BOSCH","A1",20,1000.5,900,1080,1000.5,0,1,0,1,1,5],)"
                 R"([12,"B12","FREN DİSKİ","BOSCH","A2",20,1500,1350,1620,2000,1500,0,1,0,3,0],)"
                 R"([13,"B13","HAVA FİLTRESİ","VALEO","A3",20,100,90,108,100,0,7,1,1,0,2])";
    // Closes the rows array, the datapacket, the result array and the outer object.
    return govde + "]}}]}";
}

// Two null icons match, and so do two non-null icons whose 16x16 renderings are equal pixel for
// pixel. One null icon and one non-null icon never match.
bool AyniSimge(const QVariant& simge, const QIcon& beklenen) {
    const QIcon gelen = simge.value<QIcon>();
    if (beklenen.isNull() || gelen.isNull())
        return beklenen.isNull() == gelen.isNull();
    return gelen.pixmap(16, 16).toImage() == beklenen.pixmap(16, 16).toImage();
}

} // namespace

class TestUrunListesi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gosterilinceListeGelir_data();
    void gosterilinceListeGelir();
    void yuklemeSirasindaGosterilmekYeniCagriBaslatmaz_data();
    void yuklemeSirasindaGosterilmekYeniCagriBaslatmaz();
    void basarisizYuklemeSonListeyiBirakir_data();
    void basarisizYuklemeSonListeyiBirakir();
    void bosCevapSifirBaslik();
    void simgeSutunlari_data();
    void simgeSutunlari();
    void gorunenSutunlar();
    void pencereGenisliginceDuzen();
    void ciftTiklamaUrunPenceresiniAcar();
    void kullaniciTipiSutunlari_data();
    void kullaniciTipiSutunlari();

private:
    std::unique_ptr<TForm1> Ac(int tip = 3);
    int CagriSayisi(const QString& metot);
    void Goster(TForm1& form, TSekme sekme);
    // Index 0 is the page the main window opens on, so switching there hides the product tab and a
    // later showing fetches again.
    static void Birak(TForm1& form); // leaves for the stock list

    std::unique_ptr<TEvKlasoru> m_ev;
    std::unique_ptr<TSahteSunucu> m_sunucu;
    std::unique_ptr<TSeamler> m_seamler;
    // While true, the responder keeps a list request open in a sleep loop. This works because the
    // test thread keeps running its QTRY polls meanwhile.
    std::atomic<bool> m_bekle = false;
    // Makes each list request answer with status 500 after it has been recorded.
    std::atomic<bool> m_hata = false;
    // Makes list requests answer with the columns and no rows.
    std::atomic<bool> m_bos = false;
    // Guards m_listeIstekleri, which the responder appends to while the test thread counts it.
    std::mutex m_kilit;
    std::vector<TSahteIstek> m_listeIstekleri;
};

void TestUrunListesi::initTestCase() {
    // One home folder for the whole run; init empties it before each test function.
    m_ev = std::make_unique<TEvKlasoru>();
}

void TestUrunListesi::init() {
    m_ev->Temizle();
    // Turkish formatting uses a dot for thousands and a comma for decimals, so 1000.5 is expected
    // as "1.000,50".
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_sunucu = std::make_unique<TSahteSunucu>();
    m_bekle = false;
    m_hata = false;
    m_bos = false;
    m_listeIstekleri.clear();
    // The basket and picture methods get fixed empty answers. Every method except the two list
    // methods gets status 500 and is not recorded.
    m_sunucu->Cevapla([this](const TSahteIstek& istek) -> std::pair<int, QByteArray> {
        if (istek.metot == u"SepetVer2"_s) // an empty basket
            return {200, QByteArray(R"({"result":[{"datapacket":{"columns":[{"name":"STOKNO","type":"Int32"},)"
                                    R"({"name":"SIRANO","type":"Int32"}],"rows":[]}}]})")};
        if (istek.metot == u"ResimVer5"_s) // no picture
            return {200, QByteArray(R"({"result":[0,null]})")};
        if (istek.metot != u"YenilerVer2"_s && istek.metot != u"KampanyaliVer2"_s)
            return {500, QByteArray(R"({"error":"not here"})")};
        {
            // The request is recorded before the hold loop, so CagriSayisi already counts a call
            // that is still being held.
            std::lock_guard kilit(m_kilit);
            m_listeIstekleri.push_back(istek);
        }
        while (m_bekle)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (m_hata)
            return {500, QByteArray(R"({"error":"down"})")};
        return {200, UrunPaketi(!m_bos)};
    });
    Yonelt(m_sunucu->Port(), KapaliPort());
    m_seamler = std::make_unique<TSeamler>();
}

void TestUrunListesi::cleanup() {
    // Released first, so no responder is still in its sleep loop when the seams and then the
    // server are destroyed.
    m_bekle = false;
    m_seamler.reset();
    m_sunucu.reset();
}

// Only the two list methods are ever recorded, so any other method name counts 0.
int TestUrunListesi::CagriSayisi(const QString& metot) {
    std::lock_guard kilit(m_kilit);
    return static_cast<int>(std::count_if(m_listeIstekleri.begin(), m_listeIstekleri.end(),
                                          [&metot](const TSahteIstek& i) { return i.metot == metot; }));
}

std::unique_ptr<TForm1> TestUrunListesi::Ac(int tip) {
    // The login dialog gets user type tip and customer number 7, which the tests expect as the
    // first list parameter. Every other modal dialog is rejected.
    m_seamler->modalCevabi = [tip](QDialog* pencere) {
        if (auto* giris = qobject_cast<Tgirisform*>(pencere)) {
            TSonucBilgisi& b = *giris->Bilgim();
            b.SetMusteriTipi(tip);
            b.SetDisip(u"10.0.0.1"_s);
            b.SetADI(u"KULLANICI%1"_s.arg(tip));
            b.SetCARINO(7);
            b.SetVarmi(true);
            b.SetAKTIF(1);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    auto form = std::make_unique<TForm1>();
    // The spy exists before FormCreate, so a signal emitted during start-up is not missed.
    QSignalSpy bitti(form.get(), &TForm1::acilisGoreviBitti);
    form->FormCreate();
    form->show();
    // A timeout only warns; the checks that follow then fail on their own terms.
    if (!bitti.wait(kSure))
        qWarning("the start-up task did not finish");
    // Drops the messages from start-up so each test sees only those its own steps cause.
    m_seamler->mesajlar.clear();
    return form;
}

// Shows the tab and waits until its fetch has ended.
void TestUrunListesi::Goster(TForm1& form, TSekme sekme) {
    form.findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentWidget(form.SekmeSayfasi(sekme));
    auto* sayfa = static_cast<TUrunListesiSayfasi*>(form.SekmeSayfasi(sekme));
    // QTRY keeps the event loop running while it polls, which lets the finished fetch be delivered
    // to the page.
    QTRY_VERIFY_WITH_TIMEOUT(!sayfa->Yukleniyor(), kSure);
}

void TestUrunListesi::Birak(TForm1& form) {
    form.findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentIndex(0);
}

void TestUrunListesi::gosterilinceListeGelir_data() {
    QTest::addColumn<TSekme>("sekme");
    QTest::addColumn<QString>("metot");
    QTest::addColumn<QString>("veriAdi");
    QTest::addColumn<QString>("baslik");
    // The caption is the row count of UrunPaketi, which is 3, followed by the tab's name.
    QTest::newRow("new") << TSekme::Yeniler << u"YenilerVer2"_s << u"YENILER"_s << u"3=Yeni Stoklar"_s;
    QTest::newRow("campaign") << TSekme::Kampanyali << u"KampanyaliVer2"_s << u"kampstok"_s << u"3=Kampanyalı"_s;
}

// The list arrives for the session's customer (and the user type, for the campaign list), is
// loaded on the user-interface thread, gets the money format, and the caption counts it. Each
// showing fetches again.
void TestUrunListesi::gosterilinceListeGelir() {
    QFETCH(TSekme, sekme);
    QFETCH(QString, metot);
    QFETCH(QString, veriAdi);
    QFETCH(QString, baslik);
    // User type 2 is what the campaign list must receive as its second parameter.
    const auto form = Ac(2);
    auto* sayfa = static_cast<TUrunListesiSayfasi*>(form->SekmeSayfasi(sekme));
    datasnap::TClientDataSet* veri = sayfa->Veri();
    QCOMPARE(veri->objectName(), veriAdi);
    QList<QThread*> yukleyenler;
    // A direct connection runs the lambda on whichever thread emits contentReset, so the list
    // records the thread that actually loaded the data.
    connect(
        veri, &datasnap::TClientDataSet::contentReset, this,
        [&yukleyenler] { yukleyenler << QThread::currentThread(); }, Qt::DirectConnection);

    Goster(*form, sekme);
    QCOMPARE(CagriSayisi(metot), 1);
    // The last recorded request's parameters. The 7 checked next is the customer number set in Ac.
    const QJsonArray gonderilen = m_listeIstekleri.back().parametreler;
    QCOMPARE(gonderilen.at(0).toInt(), 7);
    if (sekme == TSekme::Kampanyali)
        QCOMPARE(gonderilen.at(1).toInt(), 2);
    else
        QCOMPARE(gonderilen.size(), 1);
    QVERIFY(m_seamler->mesajlar.empty());
    QCOMPARE(veri->RecordCount(), 3);
    QCOMPARE(sayfa->Izgara()->SatirSayisi(), 3);
    QCOMPARE(form->SekmeBasligi(sekme), baslik);
    QCOMPARE(veri->FieldByName(u"FIYAT")->DisplayText(), u"1.000,50"_s);
    QVERIFY(sayfa->Izgara()->isEnabled());
    QVERIFY(sayfa->Izgara()->Bagli());
    QVERIFY(!sayfa->Izgara()->Guncelleniyor());
    QVERIFY(sayfa->Gosterge()->isHidden());
    // At least one load must have happened, and every one on the application's main thread.
    QVERIFY(!yukleyenler.isEmpty());
    for (QThread* t : yukleyenler)
        QCOMPARE(t, QCoreApplication::instance()->thread());

    // The caption is overwritten with 99, so the next showing has to write "3=..." again for the
    // check below to pass.
    form->SekmeSayisiYaz(sekme, 99);
    Birak(*form);
    Goster(*form, sekme);
    QCOMPARE(CagriSayisi(metot), 2);
    QCOMPARE(form->SekmeBasligi(sekme), baslik);
}

void TestUrunListesi::yuklemeSirasindaGosterilmekYeniCagriBaslatmaz_data() {
    QTest::addColumn<TSekme>("sekme");
    QTest::addColumn<QString>("metot");
    QTest::newRow("new") << TSekme::Yeniler << u"YenilerVer2"_s;
    QTest::newRow("campaign") << TSekme::Kampanyali << u"KampanyaliVer2"_s;
}

// Left and shown again while its fetch still runs, the tab waits for that fetch: one call, one
// load, and the grid stays disabled and detached until it ends.
void TestUrunListesi::yuklemeSirasindaGosterilmekYeniCagriBaslatmaz() {
    QFETCH(TSekme, sekme);
    QFETCH(QString, metot);
    const auto form = Ac();
    auto* sayfa = static_cast<TUrunListesiSayfasi*>(form->SekmeSayfasi(sekme));
    auto* sekmeler = form->findChild<QTabWidget*>(u"sPageControl1"_s);
    int yuklemeler = 0;
    connect(sayfa->Veri(), &datasnap::TClientDataSet::contentReset, this, [&yuklemeler] { ++yuklemeler; });
    // Holds the list answer so the tab is still loading while the checks and tab switches below
    // run.
    m_bekle = true;
    sekmeler->setCurrentWidget(sayfa);
    QTRY_COMPARE_WITH_TIMEOUT(CagriSayisi(metot), 1, kSure);
    QVERIFY(!sayfa->Izgara()->isEnabled());
    QVERIFY(!sayfa->Izgara()->Bagli());
    QVERIFY(!sayfa->Gosterge()->isHidden());
    // Two leave-and-show rounds during the held fetch must not start a second call.
    sekmeler->setCurrentIndex(0);
    sekmeler->setCurrentWidget(sayfa);
    sekmeler->setCurrentIndex(0);
    sekmeler->setCurrentWidget(sayfa);
    m_bekle = false;
    QTRY_VERIFY_WITH_TIMEOUT(!sayfa->Yukleniyor(), kSure);
    TSeamler::TumGorevleriBekle();
    QCOMPARE(CagriSayisi(metot), 1);
    // One contentReset means the held answer was loaded exactly once.
    QCOMPARE(yuklemeler, 1);
    QCOMPARE(sayfa->Veri()->RecordCount(), 3);
    QVERIFY(sayfa->Izgara()->isEnabled());
    QVERIFY(sayfa->Izgara()->Bagli());
}

void TestUrunListesi::basarisizYuklemeSonListeyiBirakir_data() {
    QTest::addColumn<TSekme>("sekme");
    QTest::addColumn<QString>("baslik");
    QTest::newRow("new") << TSekme::Yeniler << u"3=Yeni Stoklar"_s;
    QTest::newRow("campaign") << TSekme::Kampanyali << u"3=Kampanyalı"_s;
}

// A failed fetch (a server error, then an unreachable server) keeps the rows and the caption of
// the last one and reports once each time.
void TestUrunListesi::basarisizYuklemeSonListeyiBirakir() {
    QFETCH(TSekme, sekme);
    QFETCH(QString, baslik);
    const auto form = Ac();
    auto* sayfa = static_cast<TUrunListesiSayfasi*>(form->SekmeSayfasi(sekme));
    Goster(*form, sekme);
    QCOMPARE(sayfa->Veri()->RecordCount(), 3);

    // From here each list request answers 500, while the rows of the first showing are still
    // loaded.
    m_hata = true;
    Birak(*form);
    m_seamler->mesajlar.clear();
    Goster(*form, sekme);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
    QCOMPARE(m_seamler->mesajlar.front().tur, int(mtError));
    QCOMPARE(sayfa->Veri()->RecordCount(), 3);
    QCOMPARE(sayfa->Izgara()->SatirSayisi(), 3);
    QCOMPARE(form->SekmeBasligi(sekme), baslik);
    QVERIFY(sayfa->Izgara()->isEnabled());
    QVERIFY(sayfa->Gosterge()->isHidden());

    // Points the form's own connection at a port nothing listens on, so the next showing fails for
    // an unreachable server instead of a server error.
    form->bagc().Params().SetValues(u"Port"_s, QString::number(KapaliPort()));
    Birak(*form);
    m_seamler->mesajlar.clear();
    Goster(*form, sekme);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
    QCOMPARE(sayfa->Izgara()->SatirSayisi(), 3);
    QCOMPARE(form->SekmeBasligi(sekme), baslik);
}

void TestUrunListesi::bosCevapSifirBaslik() {
    // Set before Ac so every list answer, including any fetched during start-up, has no rows.
    m_bos = true;
    const auto form = Ac();
    for (TSekme sekme : {TSekme::Yeniler, TSekme::Kampanyali}) {
        Goster(*form, sekme);
        QCOMPARE(static_cast<TUrunListesiSayfasi*>(form->SekmeSayfasi(sekme))->Izgara()->SatirSayisi(), 0);
    }
    QCOMPARE(form->SekmeBasligi(TSekme::Yeniler), u"0=Yeni Stoklar"_s);
    QCOMPARE(form->SekmeBasligi(TSekme::Kampanyali), u"0=Kampanyalı"_s);
    QVERIFY(m_seamler->mesajlar.empty());
}

void TestUrunListesi::simgeSutunlari_data() {
    QTest::addColumn<TSekme>("sekme");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QList<QIcon>>("simgeler"); // of the three rows
    // A null icon stands for no icon; AyniSimge matches it only with a null icon.
    const QIcon yok;
    const QIcon bayrak = grid::BayrakSimgesi();
    QTest::newRow("new: K") << TSekme::Yeniler << u"K"_s
                            << QList<QIcon>{yok, grid::KampanyaSimgesi(), grid::KampanyaSimgesi()};
    QTest::newRow("campaign: K") << TSekme::Kampanyali << u"K"_s
                                 << QList<QIcon>{bayrak, grid::KampanyaSimgesi(), grid::KampanyaSimgesi()};
    // Only Y=1 gives the new-item icon: item 12's 0 and item 13's 7 both show the flag.
    QTest::newRow("campaign: Y, other values as no")
        << TSekme::Kampanyali << u"Y"_s << QList<QIcon>{grid::YeniSimgesi(), bayrak, bayrak};
    QTest::newRow("campaign: RESIM") << TSekme::Kampanyali << u"RESIM"_s
                                     << QList<QIcon>{grid::ResimSimgesi(), yok, grid::ResimSimgesi()};
    QTest::newRow("campaign: DURUM") << TSekme::Kampanyali << u"DURUM"_s
                                     << QList<QIcon>{grid::DurumSimgesi(1), grid::DurumSimgesi(3),
                                                     grid::DurumSimgesi(0)};
}

void TestUrunListesi::simgeSutunlari() {
    QFETCH(TSekme, sekme);
    QFETCH(QString, alan);
    QFETCH(QList<QIcon>, simgeler);
    const auto form = Ac();
    Goster(*form, sekme);
    grid::TVeriIzgarasi* izgara = static_cast<TUrunListesiSayfasi*>(form->SekmeSayfasi(sekme))->Izgara();
    const int sutun = izgara->SutunIndeksi(alan);
    QVERIFY(sutun >= 0);
    for (int satir = 0; satir < 3; ++satir) {
        const QModelIndex indeks = izgara->Tablo()->model()->index(satir, sutun);
        QVERIFY2(AyniSimge(indeks.data(Qt::DecorationRole), simgeler[satir]), qPrintable(QString::number(satir)));
        // The display text must stay empty so the cell shows only its icon.
        QVERIFY(indeks.data(Qt::DisplayRole).toString().isEmpty()); // icons only
    }
}

// The columns a dealer sees at start, in order, and what the chooser offers beside them.
void TestUrunListesi::gorunenSutunlar() {
    const auto form = Ac();
    grid::TVeriIzgarasi* yeniler = form->Yeniler()->Izgara();
    grid::TVeriIzgarasi* kampanyali = form->Kampanyali()->Izgara();
    QCOMPARE(yeniler->objectName(), u"cxGrid6"_s);
    QCOMPARE(kampanyali->objectName(), u"cxkampanyali"_s);
    QCOMPARE(yeniler->GorunurSutunlar(),
             (QStringList{u"BARKOD"_s, u"ADI"_s, u"FINISHKOD"_s, u"BIRIM"_s, u"MARKA"_s, u"MODEL"_s, u"K"_s,
                          u"LISTEFIYAT1"_s, u"KAMPFIYAT"_s, u"INDIRIMYAZI"_s, u"NETFIYAT"_s, u"KDVDAHIL"_s}));
    QCOMPARE(kampanyali->GorunurSutunlar(),
             (QStringList{u"BARKOD"_s, u"ADI"_s, u"RESIM"_s, u"FINISHKOD"_s, u"BIRIM"_s, u"MARKA"_s, u"MODEL"_s,
                          u"ESKIFIYAT"_s, u"FIYAT"_s, u"Y"_s, u"K"_s, u"INDIRIMYAZI"_s, u"NETFIYAT"_s, u"KDVDAHIL"_s,
                          u"DURUM"_s}));
    for (grid::TVeriIzgarasi* izgara : {yeniler, kampanyali}) {
        for (const QString& alan : {u"OEM1"_s, u"DIGERADI"_s, u"KDV"_s, u"FIYAT"_s})
            QVERIFY2(izgara->SutunSecicide(alan), qPrintable(alan));
        for (const QString& alan : {u"STOK_STOKNO"_s, u"KALAN"_s, u"INDIRIM"_s, u"DPKOD"_s})
            QVERIFY2(!izgara->SutunSecicide(alan), qPrintable(alan));
        // Both grids use the same row height and a 40-pixel header.
        QCOMPARE(izgara->SatirYuksekligi(), katalog::UrunSatirYuksekligi);
        QCOMPARE(izgara->BaslikYuksekligi(), 40);
    }
    QCOMPARE(yeniler->Sutun(u"INDIRIMYAZI")->Baslik(), u"Indirim Oran"_s);
    QCOMPARE(kampanyali->Sutun(u"FIYAT")->Baslik(), u"Kampanyalı Fiyatı"_s);
    // New products: white even rows; campaign products: grey even rows.
    QCOMPARE(yeniler->SatirZemini(0, false), QColor(Qt::white));
    // Even-row colours differ between the grids: white on the new-products grid, grey on the
    // campaign grid.
    QCOMPARE(kampanyali->SatirZemini(0, false), QColor(0xEF, 0xEF, 0xEF));
    QCOMPARE(kampanyali->SatirZemini(1, false), QColor(Qt::white));
}

// Above 1152 pixels the visible weights share the width; at 1152 or less every column is
// fitted to its content.
void TestUrunListesi::pencereGenisliginceDuzen() {
    const auto form = Ac();
    Goster(*form, TSekme::Yeniler);
    grid::TVeriIzgarasi* izgara = form->Yeniler()->Izgara();
    // 1153 is the smallest width above the 1152 limit, so weighted sharing applies.
    form->resize(1153, 700);
    QTRY_COMPARE(form->width(), 1153);
    // BARKOD 2, ADI 3, FINISHKOD 2, BIRIM 1, MARKA 2, MODEL 2, K 1, LISTEFIYAT1 2, KAMPFIYAT 2,
    // INDIRIMYAZI 2, NETFIYAT 2, KDVDAHIL 2 = 23 units.
    QTRY_COMPARE(izgara->SutunGenisligi(u"ADI"), 3 * ((izgara->width() - 30) / 23));
    QCOMPARE(izgara->SutunGenisligi(u"BIRIM"), (izgara->width() - 30) / 23);

    form->resize(1152, 700);
    QTRY_COMPARE(form->width(), 1152);
    // At 1152 the columns are fitted to their content, so BIRIM no longer equals one unit.
    QTRY_VERIFY(izgara->SutunGenisligi(u"BIRIM") != (izgara->width() - 30) / 23);
    const int birim = izgara->SutunGenisligi(u"BIRIM");
    // Fitting again leaves BIRIM unchanged, which shows it was already fitted to its content.
    izgara->EnIyiSigdir();
    QCOMPARE(izgara->SutunGenisligi(u"BIRIM"), birim);
}

// A double-click opens the item dialog for the product under it (the basket holds none of them).
void TestUrunListesi::ciftTiklamaUrunPenceresiniAcar() {
    const auto form = Ac();
    Goster(*form, TSekme::Kampanyali);
    grid::TVeriIzgarasi* izgara = form->Kampanyali()->Izgara();
    QString gorulen;
    // Replaced after Ac, when login is over. The item dialog is rejected once its name label has
    // been read.
    m_seamler->modalCevabi = [&gorulen](QDialog* pencere) {
        if (auto* urun = qobject_cast<Tstokayarinti*>(pencere))
            gorulen = urun->findChild<QLabel*>(u"adi"_s)->text();
        return int(QDialog::Rejected);
    };
    // Record 1 is item 12, "FREN DİSKİ".
    QVERIFY(izgara->KaydaOdaklan(1));
    CiftTikla(izgara);
    QCOMPARE(gorulen, u"FREN DİSKİ"_s);
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(m_seamler->MesajMetinleri().join(u" | "_s)));
    // The dialog's rejection leaves the current record on item 12.
    QCOMPARE(form->Kampanyali()->Veri()->FieldByName(u"STOK_STOKNO")->AsInteger(), 12);
}

void TestUrunListesi::kullaniciTipiSutunlari_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<bool>("stokSayilari");
    QTest::addColumn<bool>("kampanya");
    // Types 1 and 2 see the stock counts; type 3 does not; type 4 sees neither the counts nor the
    // campaign columns and tab.
    QTest::newRow("sales 1") << 1 << true << true;
    QTest::newRow("sales 2") << 2 << true << true;
    QTest::newRow("dealer 3") << 3 << false << true;
    QTest::newRow("reduced dealer 4") << 4 << false << false;
}

void TestUrunListesi::kullaniciTipiSutunlari() {
    QFETCH(int, tip);
    QFETCH(bool, stokSayilari);
    QFETCH(bool, kampanya);
    const auto form = Ac(tip);
    for (grid::TVeriIzgarasi* izgara : {form->Yeniler()->Izgara(), form->Kampanyali()->Izgara()})
        for (const QString& alan : {u"KALAN"_s, u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s}) {
            QCOMPARE(izgara->SutunGorunur(alan), stokSayilari);
            QCOMPARE(izgara->SutunSecicide(alan), stokSayilari);
        }
    grid::TVeriIzgarasi* yeniler = form->Yeniler()->Izgara();
    for (const QString& alan : {u"K"_s, u"KAMPFIYAT"_s}) {
        QCOMPARE(yeniler->SutunGorunur(alan), kampanya);
        QCOMPARE(yeniler->SutunSecicide(alan), kampanya);
    }
    // Re-layouts keep them as the user type set them.
    Goster(*form, TSekme::Yeniler);
    // A width above 1152 triggers a weighted re-layout, which must not bring back a column the
    // user type hid.
    form->resize(1300, 700);
    QTRY_COMPARE(form->width(), 1300);
    QCOMPARE(yeniler->SutunGorunur(u"KAMPFIYAT"), kampanya);
    auto* sekmeler = form->findChild<QTabWidget*>(u"sPageControl1"_s);
    // The campaign tab is hidden, not just emptied, for a user type without campaigns.
    QCOMPARE(sekmeler->isTabVisible(sekmeler->indexOf(form->Kampanyali())), kampanya);
}

QTEST_MAIN(TestUrunListesi)
#include "tst_urunlistesi.moc"
