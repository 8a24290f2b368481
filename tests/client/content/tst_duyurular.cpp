// The announcements tab and the opening advertisement against a stand-in server: the picture
// text, the rows with their pictures, where a double-click or a click on the advertisement leads,
// failures, a showing during a fetch, paging and keys of the advertisement, a picture that does
// not load, and the advertisement closed while its page is still being fetched.
#include "client/app/Unit1.h"
#include "client/catalogue/stoklistesisayfasi.h"
#include "client/catalogue/urunlistesisayfasi.h"
#include "client/content/acilisreklamu.h"
#include "client/content/duyurular.h"
#include "client/content/duyurularsayfasi.h"
#include "client/session/girisformu.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "tests/client/proxy/sahteSunucu.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/testortami.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Timeout in milliseconds (30 s) for every wait on a fetch, a page or the start-up task.
constexpr int kSure = 30000;

// A small picture of `renk` in `bicim` (PNG, JPEG, BMP) as hexadecimal text.
QString ResimHex(const char* bicim, QColor renk) {
    // An 8x6 picture filled with one colour, saved to a memory buffer in the given format.
    // QByteArray::toHex writes lower-case digits, which the decoder has to accept.
    QImage resim(8, 6, QImage::Format_RGB32);
    resim.fill(renk);
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, bicim);
    return QString::fromLatin1(baytlar.toHex());
}

// A one-pixel red GIF (Qt reads GIF but does not write it).
const QString kGifHex = u"47494638396101000100800000FF00000000002C00000000010001000002024401003B"_s;

// One announcement as the server sends it: its title, its picture as hexadecimal text, and its
// target text.
struct TDuyuruVerisi {
    QString baslik;
    QString resim; // hexadecimal text
    // A "#KAMPANYA#" or "#YENİ#" marker leads to a tab; any other non-blank text is a product
    // search.
    QString arama;
};

// The announcement in the server's marshalled JSON, with FSiraNo set to no and id to no + 1. The
// list passes 1 to 7; a single page passes its zero-based position plus 1, so page 0 gets FSiraNo
// 1 and id 2.
QJsonObject DuyuruJson(const TDuyuruVerisi& d, int no) {
    return {
        {u"type"_s, u"mobilstokunit.TAcilisEkran"_s},
        {u"id"_s, no + 1},
        {u"fields"_s,
         QJsonObject{{u"FSiraNo"_s, no}, {u"FResim"_s, d.resim}, {u"FBaslik"_s, d.baslik}, {u"FArama"_s, d.arama}}}};
}

// Wraps one value as {"result":[value]} in compact JSON.
QByteArray Sonuc(const QJsonValue& deger) {
    return QJsonDocument(QJsonObject{{u"result"_s, QJsonArray{deger}}}).toJson(QJsonDocument::Compact);
}

// Announcements of every kind: the three targets, a campaign marker in lower case, a target of
// blanks, a picture text that is not hexadecimal, bytes that are no picture and no picture.
std::vector<TDuyuruVerisi> Duyurular() {
    // The order matters: tests address these by row and page. The first four carry PNG, JPEG, GIF
    // and BMP pictures; the last three carry none, text that is not hexadecimal, and bytes that
    // are no picture.
    return {{u"KAMPANYA"_s, ResimHex("PNG", Qt::red), u"#KAMPANYA#"_s},
            {u"YENİLER"_s, ResimHex("JPEG", Qt::green), u"#YENİ#"_s},
            {u"ÜRÜN"_s, kGifHex, u"BOSCH"_s},
            {u"KÜÇÜK HARF"_s, ResimHex("BMP", Qt::yellow), u"#kampanya#"_s},
            {u"BOŞLUK"_s, QString(), u"   "_s},
            {u"BOZUK"_s, u"ZZ12"_s, u"FREN"_s},
            {u"RESİM DEĞİL"_s, u"0102030405"_s, QString()}};
}

} // namespace

class TestDuyurular : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hexCoz_data();
    void hexCoz();
    void duyuruSatirlariVeResimleri();
    void ciftTiklamaHedefeGider_data();
    void ciftTiklamaHedefeGider();
    void kampanyaSekmesiOlmayanKullaniciGotulmez();
    void basarisizYuklemeOncekiSatirlariBirakir();
    void yuklemeSirasindaGosterilmekYeniCagriBaslatmaz();

    void reklamSayfalanir();
    void reklamTuslari_data();
    void reklamTuslari();
    void reklamResmineTiklama_data();
    void reklamResmineTiklama();
    void okunamayanResimTemizlenir();
    void gelmeyenDuyuruOncekiniBirakmaz();
    void getirilirkenKapananReklam();
    void acilisReklamiHedefeGoturur_data();
    void acilisReklamiHedefeGoturur();

private:
    std::unique_ptr<TForm1> Ac(int tip = 3);
    std::unique_ptr<Tacilisreklam> Reklam();
    int CagriSayisi(const QString& metot);
    static TDuyurularSayfasi* Sayfa(const TForm1& f) { return f.Duyurular(); }
    void DuyurulariGoster(TForm1& form);

    std::unique_ptr<TEvKlasoru> m_ev;
    std::unique_ptr<TSahteSunucu> m_sunucu;
    std::unique_ptr<TSeamler> m_seamler;
    // Parent of every advertisement window; cleanup destroys it before the server.
    std::unique_ptr<QWidget> m_sahip;
    // The connection handed to each advertisement window, pointed at the test server in init.
    std::unique_ptr<datasnap::TSQLConnection> m_baglanti;
    std::vector<TDuyuruVerisi> m_duyurular;
    // Hold the list method and the page method, each on its own, in the responder's sleep loop.
    std::atomic<bool> m_listeyiBekle = false;
    std::atomic<bool> m_reklamiBekle = false;
    // Makes only the list and page methods answer 500.
    std::atomic<bool> m_hata = false;
    std::mutex m_kilit;
    std::vector<TSahteIstek> m_istekler;
};

void TestDuyurular::initTestCase() {
    m_ev = std::make_unique<TEvKlasoru>();
    KayitSiniflariniKaydet();
}

void TestDuyurular::init() {
    m_ev->Temizle();
    m_duyurular = Duyurular();
    m_listeyiBekle = false;
    m_reklamiBekle = false;
    m_hata = false;
    m_istekler.clear();
    m_sunucu = std::make_unique<TSahteSunucu>();
    m_sunucu->Cevapla([this](const TSahteIstek& istek) -> std::pair<int, QByteArray> {
        // The list is copied under the lock, so the responder then works on its own copy and holds
        // no lock while it sleeps.
        std::vector<TDuyuruVerisi> duyurular;
        {
            std::lock_guard kilit(m_kilit);
            m_istekler.push_back(istek);
            duyurular = m_duyurular;
        }
        // Only the content methods fail under m_hata; the count, search and product-list methods
        // keep answering.
        const bool icerik = istek.metot == u"AcilisEkranlarVer2"_s || istek.metot == u"AcilisREklamVer"_s;
        // The stand-in answers one request at a time: only the method under test is held.
        while ((istek.metot == u"AcilisEkranlarVer2"_s && m_listeyiBekle) ||
               (istek.metot == u"AcilisREklamVer"_s && m_reklamiBekle))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (icerik && m_hata)
            return {500, QByteArray(R"({"error":"down"})")};
        if (istek.metot == u"AcilisEkranlarVer2"_s) {
            QJsonArray ekranlar;
            // Positions in the list start at 1.
            for (size_t i = 0; i < duyurular.size(); ++i)
                ekranlar.append(DuyuruJson(duyurular[i], int(i) + 1));
            return {200, Sonuc(QJsonObject{{u"type"_s, u"mobilstokunit.TAcilisEkranlariki"_s},
                                           {u"id"_s, 1},
                                           {u"fields"_s, QJsonObject{{u"FEkranlar"_s, ekranlar}}}})};
        }
        if (istek.metot == u"AcilisReklamAdet"_s)
            return {200, Sonuc(int(duyurular.size()))};
        if (istek.metot == u"AcilisREklamVer"_s) {
            // Pages are asked for by zero-based position; a position outside the list gets status
            // 400.
            const int sira = istek.parametreler.at(0).toInt();
            if (sira < 0 || sira >= int(duyurular.size()))
                return {400, QByteArray(R"({"error":"Bu sırada duyuru yok"})")};
            return {200, Sonuc(DuyuruJson(duyurular[size_t(sira)], sira + 1))};
        }
        // Two rows, so a search started from an announcement leaves the stock-list caption at
        // "2=Stok Listesi".
        if (istek.metot == u"StokAraGetir"_s)
            return {200, QByteArray(R"({"result":[{"datapacket":{"columns":[{"name":"STOK_STOKNO","type":"Int32"}],)"
                                    R"("rows":[[1],[2]]}}]})")};
        if (istek.metot == u"YenilerVer2"_s || istek.metot == u"KampanyaliVer2"_s)
            return {200, QByteArray(R"({"result":[{"datapacket":{"columns":[{"name":"STOK_STOKNO","type":"Int32"}],)"
                                    R"("rows":[[5]]}}]})")};
        return {500, QByteArray(R"({"error":"not here"})")};
    });
    Yonelt(m_sunucu->Port(), KapaliPort());
    m_baglanti = std::make_unique<datasnap::TSQLConnection>();
    m_baglanti->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    m_baglanti->Params().SetValues(u"Port"_s, QString::number(m_sunucu->Port()));
    // The stand-in cannot be stopped before it listens: wait for it once.
    m_baglanti->Open();
    m_baglanti->Close();
    m_sahip = std::make_unique<QWidget>();
    m_seamler = std::make_unique<TSeamler>();
}

void TestDuyurular::cleanup() {
    m_listeyiBekle = false;
    m_reklamiBekle = false;
    // Seams first, then the owner, which destroys any advertisement window still open, and the
    // server last.
    m_seamler.reset();
    m_sahip.reset();
    m_sunucu.reset();
}

int TestDuyurular::CagriSayisi(const QString& metot) {
    std::lock_guard kilit(m_kilit);
    return int(std::count_if(m_istekler.begin(), m_istekler.end(),
                             [&metot](const TSahteIstek& i) { return i.metot == metot; }));
}

// The main window after its start-up; the opening advertisement, if any, answered by the seams.
std::unique_ptr<TForm1> TestDuyurular::Ac(int tip) {
    // Login as user type tip with customer number 7; any other modal dialog is rejected.
    auto giris = [tip](QDialog* pencere) {
        if (auto* g = qobject_cast<Tgirisform*>(pencere)) {
            TSonucBilgisi& b = *g->Bilgim();
            b.SetMusteriTipi(tip);
            b.SetDisip(u"10.0.0.1"_s);
            b.SetADI(u"KULLANICI"_s);
            b.SetCARINO(7);
            b.SetVarmi(true);
            b.SetAKTIF(1);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    // Only used when the test has not set its own answer, so acilisReklamiHedefeGoturur keeps the
    // one it installs.
    if (!m_seamler->modalCevabi)
        m_seamler->modalCevabi = giris;
    auto form = std::make_unique<TForm1>();
    QSignalSpy bitti(form.get(), &TForm1::acilisGoreviBitti);
    form->FormCreate();
    form->show();
    if (!bitti.wait(kSure))
        qWarning("the start-up task did not finish");
    // Drops the messages from start-up so each test sees only those its own steps cause.
    m_seamler->mesajlar.clear();
    return form;
}

void TestDuyurular::DuyurulariGoster(TForm1& form) {
    form.findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentWidget(Sayfa(form));
    QTRY_VERIFY_WITH_TIMEOUT(!Sayfa(form)->Yukleniyor(), kSure);
}

std::unique_ptr<Tacilisreklam> TestDuyurular::Reklam() {
    // A non-modal window with m_sahip as its parent. The tests expect the first page's fetch to be
    // running once it is shown.
    auto reklam = std::make_unique<Tacilisreklam>(m_sahip.get(), *m_baglanti);
    reklam->show();
    return reklam;
}

void TestDuyurular::hexCoz_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<QByteArray>("baytlar");
    // Digits are read in pairs. An odd length ends in one digit read as a byte of its own, so
    // "ABC" gives AB 0C and "7" gives 07. Empty text is valid and gives no bytes. Any character
    // that is not a hexadecimal digit, a blank included, makes the whole text invalid.
    QTest::newRow("pairs") << u"FFD8FF"_s << true << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("lower case") << u"ffd8"_s << true << QByteArray("\xFF\xD8", 2);
    QTest::newRow("odd length") << u"ABC"_s << true << QByteArray("\xAB\x0C", 2);
    QTest::newRow("one digit") << u"7"_s << true << QByteArray("\x07", 1);
    QTest::newRow("empty") << QString() << true << QByteArray();
    QTest::newRow("not hexadecimal") << u"FFG0"_s << false << QByteArray();
    QTest::newRow("blank inside") << u"FF D8"_s << false << QByteArray();
    QTest::newRow("odd tail not hexadecimal") << u"FFx"_s << false << QByteArray();
}

void TestDuyurular::hexCoz() {
    QFETCH(QString, metin);
    QFETCH(bool, gecerli);
    QFETCH(QByteArray, baytlar);
    const std::optional<QByteArray> sonuc = HexCoz(metin);
    QCOMPARE(sonuc.has_value(), gecerli);
    if (gecerli)
        QCOMPARE(*sonuc, baytlar);
}

// One row per announcement in the server's order; a picture of any format shows, one that is not
// hexadecimal or no picture leaves its cell empty; the caption is left to the counters.
void TestDuyurular::duyuruSatirlariVeResimleri() {
    const auto form = Ac();
    // The caption is set to 9 before the showing to prove that loading the announcements leaves it
    // alone.
    form->SekmeSayisiYaz(TSekme::Duyurular, 9);
    DuyurulariGoster(*form);
    QVERIFY(m_seamler->mesajlar.empty());
    grid::TVeriIzgarasi* izgara = Sayfa(*form)->Izgara();
    QCOMPARE(izgara->objectName(), u"cxGridduyuru"_s);
    QCOMPARE(izgara->SatirSayisi(), int(m_duyurular.size()));
    // Each row is 405 pixels high and shows a single banded column.
    QCOMPARE(izgara->SatirYuksekligi(), 405);
    QCOMPARE(izgara->GorunurSutunlar(), QStringList{u"cxGridduyuruBandedDuyuruduyuru"_s});
    QCOMPARE(form->SekmeBasligi(TSekme::Duyurular), u"9=Duyurular"_s);
    // Matches the order of Duyurular(): four picture formats, then no picture, text that is not
    // hexadecimal, and bytes that are no picture.
    const bool resimli[] = {true, true, true, true, false, false, false};
    for (int satir = 0; satir < izgara->SatirSayisi(); ++satir) {
        const QPixmap resim = izgara->Tablo()->model()->index(satir, 0).data(Qt::DecorationRole).value<QPixmap>();
        QVERIFY2(resim.isNull() != resimli[satir], qPrintable(m_duyurular[size_t(satir)].baslik));
        // Column 1 of the data holds the title, in the server's order.
        QCOMPARE(Sayfa(*form)->Veri()->ValueAt(satir, 1).toString(), m_duyurular[size_t(satir)].baslik);
    }
    // Row 0 is the red PNG, so a pixel inside it must be red after decoding.
    QCOMPARE(izgara->Tablo()->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(1, 1),
             QColor(Qt::red));
    // Rendering the grid with pictures, empty cells included, must give a non-null result.
    QVERIFY(!izgara->grab().isNull());
}

void TestDuyurular::ciftTiklamaHedefeGider_data() {
    QTest::addColumn<int>("satir");
    QTest::addColumn<QString>("sekme"); // object name of the page shown afterwards
    QTest::addColumn<QString>("arama"); // the search started, if any
    // The "#KAMPANYA#" and "#YENİ#" markers switch tabs without searching; plain text switches to
    // the stock list and searches for it.
    QTest::newRow("campaign") << 0 << u"skampanyali"_s << QString();
    QTest::newRow("new") << 1 << u"syeniler"_s << QString();
    QTest::newRow("product text") << 2 << u"sstoklistesi"_s << u"BOSCH"_s;
    // The search box writes in capitals, as it does with every text put into it.
    QTest::newRow("lower-case marker is a text") << 3 << u"sstoklistesi"_s << u"#KAMPANYA#"_s;
    // A target of blanks only, like an empty one, leaves the announcements tab showing.
    QTest::newRow("blanks only: nothing") << 4 << u"sTabSheetduyuru"_s << QString();
    QTest::newRow("picture not hexadecimal, target still works") << 5 << u"sstoklistesi"_s << u"FREN"_s;
    QTest::newRow("no target: nothing") << 6 << u"sTabSheetduyuru"_s << QString();
}

void TestDuyurular::ciftTiklamaHedefeGider() {
    QFETCH(int, satir);
    QFETCH(QString, sekme);
    QFETCH(QString, arama);
    const auto form = Ac();
    DuyurulariGoster(*form);
    grid::TVeriIzgarasi* izgara = Sayfa(*form)->Izgara();
    QVERIFY(izgara->KaydaOdaklan(satir));
    CiftTikla(izgara);
    auto* sekmeler = form->findChild<QTabWidget*>(u"sPageControl1"_s);
    QCOMPARE(sekmeler->currentWidget()->objectName(), sekme);
    TSeamler::TumGorevleriBekle();
    // Waits until the search box is enabled again, which the tests take as the end of any search.
    QTRY_VERIFY_WITH_TIMEOUT(form->findChild<QLineEdit*>(u"araedit"_s)->isEnabled(), kSure);
    // A search started from a row must make exactly one search call; a tab switch must make none.
    QCOMPARE(CagriSayisi(u"StokAraGetir"_s), arama.isEmpty() ? 0 : 1);
    if (!arama.isEmpty()) {
        QCOMPARE(m_istekler.back().metot, u"StokAraGetir"_s);
        QCOMPARE(m_istekler.back().parametreler.at(0).toString(), arama);
        QCOMPARE(form->SekmeBasligi(TSekme::StokListesi), u"2=Stok Listesi"_s);
    }
    // A tab reached this way loads its list once.
    if (sekme == u"skampanyali"_s || sekme == u"syeniler"_s)
        QTRY_COMPARE_WITH_TIMEOUT(CagriSayisi(sekme == u"skampanyali"_s ? u"KampanyaliVer2"_s : u"YenilerVer2"_s), 1,
                                  kSure);
    QVERIFY(m_seamler->mesajlar.empty());
}

// A user without the campaign tab stays where he is.
void TestDuyurular::kampanyaSekmesiOlmayanKullaniciGotulmez() {
    // User type 4 has no campaign tab, and row 0 points at it.
    const auto form = Ac(4);
    DuyurulariGoster(*form);
    QVERIFY(Sayfa(*form)->Izgara()->KaydaOdaklan(0));
    CiftTikla(Sayfa(*form)->Izgara());
    QCOMPARE(form->findChild<QTabWidget*>(u"sPageControl1"_s)->currentWidget(), Sayfa(*form));
    TSeamler::TumGorevleriBekle();
    QCOMPARE(CagriSayisi(u"KampanyaliVer2"_s), 0);
}

void TestDuyurular::basarisizYuklemeOncekiSatirlariBirakir() {
    const auto form = Ac();
    DuyurulariGoster(*form);
    // The tab is left and shown again so the second showing fetches, now with m_hata set.
    form->findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentIndex(0);
    m_hata = true;
    DuyurulariGoster(*form);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
    QCOMPARE(m_seamler->mesajlar.front().tur, int(mtError));
    // The rows loaded by the first showing remain after the failed fetch.
    QCOMPARE(Sayfa(*form)->Izgara()->SatirSayisi(), int(m_duyurular.size()));
    QVERIFY(Sayfa(*form)->Izgara()->isEnabled());
    QVERIFY(!Sayfa(*form)->Izgara()->Guncelleniyor());
}

void TestDuyurular::yuklemeSirasindaGosterilmekYeniCagriBaslatmaz() {
    const auto form = Ac();
    auto* sekmeler = form->findChild<QTabWidget*>(u"sPageControl1"_s);
    int yuklemeler = 0;
    connect(Sayfa(*form)->Veri(), &datasnap::TClientDataSet::contentReset, this, [&yuklemeler] { ++yuklemeler; });
    // Holds the list answer so the tab is still loading while it is left and shown again.
    m_listeyiBekle = true;
    sekmeler->setCurrentWidget(Sayfa(*form));
    QTRY_COMPARE_WITH_TIMEOUT(CagriSayisi(u"AcilisEkranlarVer2"_s), 1, kSure);
    QVERIFY(!Sayfa(*form)->Izgara()->isEnabled());
    sekmeler->setCurrentIndex(0);
    sekmeler->setCurrentWidget(Sayfa(*form));
    m_listeyiBekle = false;
    QTRY_VERIFY_WITH_TIMEOUT(!Sayfa(*form)->Yukleniyor(), kSure);
    TSeamler::TumGorevleriBekle();
    QCOMPARE(CagriSayisi(u"AcilisEkranlarVer2"_s), 1);
    QCOMPARE(yuklemeler, 1);
    QCOMPARE(Sayfa(*form)->Izgara()->SatirSayisi(), int(m_duyurular.size()));
}

// Opens on the first of seven; the arrows and buttons page between the first and the last and
// no further; each page is asked for by its zero-based position.
void TestDuyurular::reklamSayfalanir() {
    const auto reklam = Reklam();
    auto* konum = reklam->findChild<QLabel*>(u"Label2"_s);
    auto* baslik = reklam->findChild<QLabel*>(u"Label1"_s);
    // The back button starts disabled on the first page.
    QVERIFY(!reklam->findChild<QPushButton*>(u"Button1"_s)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    QCOMPARE(konum->text(), u"1 / 7"_s);
    QCOMPARE(baslik->text(), u"KAMPANYA"_s);
    QCOMPARE(reklam->Arama(), u"#KAMPANYA#"_s);
    QCOMPARE(reklam->Resim().pixelColor(1, 1), QColor(Qt::red));
    QVERIFY(reklam->findChild<QWidget*>(u"gifstokara"_s)->isHidden());

    // Left on the first page neither moves nor fetches.
    QTest::keyClick(reklam.get(), Qt::Key_Left);
    QCOMPARE(reklam->Sirasi(), 1);
    QVERIFY(!reklam->Getiriliyor());
    QTest::keyClick(reklam.get(), Qt::Key_Right);
    QCOMPARE(konum->text(), u"2 / 7"_s);
    // Moving right starts the next page's fetch at once.
    QVERIFY(reklam->Getiriliyor());
    QTest::keyClick(reklam.get(), Qt::Key_Right); // ignored while the page is fetched
    QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    QCOMPARE(reklam->Sirasi(), 2);
    QCOMPARE(baslik->text(), u"YENİLER"_s);
    QCOMPARE(reklam->Arama(), u"#YENİ#"_s);
    for (int i = 3; i <= 7; ++i) {
        // Walks through pages 3 to 7, waiting for each fetch.
        Tikla(*reklam, u"Button2"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    }
    QCOMPARE(konum->text(), u"7 / 7"_s);
    // On the last page the next button neither moves nor fetches.
    Tikla(*reklam, u"Button2"_s);
    QVERIFY(!reklam->Getiriliyor());
    QCOMPARE(reklam->Sirasi(), 7);
    Tikla(*reklam, u"Button1"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    QCOMPARE(konum->text(), u"6 / 7"_s);
    QList<int> siralar;
    for (const TSahteIstek& i : m_istekler)
        if (i.metot == u"AcilisREklamVer"_s)
            siralar << i.parametreler.at(0).toInt();
    // Eight page requests: 0 to 6 going forward, then 5 going back. The Right key pressed during a
    // fetch and the attempts past either end made none.
    QCOMPARE(siralar, (QList<int>{0, 1, 2, 3, 4, 5, 6, 5}));
    QVERIFY(reklam->isVisible());
    QVERIFY(m_seamler->mesajlar.empty());
}

void TestDuyurular::reklamTuslari_data() {
    QTest::addColumn<int>("tus");
    QTest::addColumn<bool>("kapanir");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << true;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << true;
    // Shift alone is no key press that closes the window.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << false;
}

// Any key but the arrows closes the window without acting on the target.
void TestDuyurular::reklamTuslari() {
    QFETCH(int, tus);
    QFETCH(bool, kapanir);
    const auto reklam = Reklam();
    QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    QSignalSpy reddedildi(reklam.get(), &QDialog::rejected);
    QSignalSpy kabul(reklam.get(), &QDialog::accepted);
    QTest::keyClick(reklam.get(), Qt::Key(tus));
    // Closing by key always rejects; the window is never accepted by a key.
    QCOMPARE(reddedildi.count(), kapanir ? 1 : 0);
    QCOMPARE(kabul.count(), 0);
    QCOMPARE(reklam->isVisible(), !kapanir);
}

void TestDuyurular::reklamResmineTiklama_data() {
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<int>("sonuc");
    // Page 1's target "#KAMPANYA#" accepts the window. Page 5's blanks and page 7's empty target
    // only close it, rejected.
    QTest::newRow("with a target: accepted") << 1 << int(QDialog::Accepted);
    QTest::newRow("blanks only: closed") << 5 << int(QDialog::Rejected);
    QTest::newRow("no target: closed") << 7 << int(QDialog::Rejected);
}

void TestDuyurular::reklamResmineTiklama() {
    QFETCH(int, sayfa);
    QFETCH(int, sonuc);
    const auto reklam = Reklam();
    QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    if (sayfa != 1) {
        // Pages are counted from 1; page 1 is already shown after opening.
        reklam->REsimGoster(sayfa);
        QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    }
    QSignalSpy bitti(reklam.get(), &QDialog::finished);
    // The click falls inside the picture area.
    QTest::mouseClick(reklam->findChild<QWidget*>(u"cxImage1"_s), Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(bitti.count(), 1);
    QCOMPARE(bitti.front().front().toInt(), sonuc);
}

// A page whose picture does not load shows no picture under its title and target, never the
// picture of the page before.
void TestDuyurular::okunamayanResimTemizlenir() {
    const auto reklam = Reklam();
    QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    QVERIFY(!reklam->Resim().isNull());
    // Page 3, the GIF, is shown first each time so that a picture carried over would be caught.
    for (const int sayfa : {6, 7}) { // not hexadecimal; bytes that are no picture
        reklam->REsimGoster(3);
        QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
        QVERIFY(!reklam->Resim().isNull());
        reklam->REsimGoster(sayfa);
        QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
        QVERIFY2(reklam->Resim().isNull(), qPrintable(QString::number(sayfa)));
        // sayfa is one-based, so the expected data sits at sayfa - 1.
        QCOMPARE(reklam->findChild<QLabel*>(u"Label1"_s)->text(), m_duyurular[size_t(sayfa - 1)].baslik);
        QCOMPARE(reklam->Arama(), m_duyurular[size_t(sayfa - 1)].arama);
    }
}

// A page that does not arrive leaves nothing of the page before: no title, no picture, no
// target, so a click closes the window without going anywhere.
void TestDuyurular::gelmeyenDuyuruOncekiniBirakmaz() {
    const auto reklam = Reklam();
    QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    // From here the page request answers 500 while the connection itself works.
    m_hata = true;
    Tikla(*reklam, u"Button2"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
    // The counter still moves to the requested page even though its content did not arrive.
    QCOMPARE(reklam->findChild<QLabel*>(u"Label2"_s)->text(), u"2 / 7"_s);
    QVERIFY(reklam->findChild<QLabel*>(u"Label1"_s)->text().isEmpty());
    QVERIFY(reklam->Resim().isNull());
    QVERIFY(reklam->Arama().isEmpty());
    // The next button stays enabled so the user can move past the missing page.
    QVERIFY(reklam->findChild<QPushButton*>(u"Button2"_s)->isEnabled());
    QVERIFY(m_seamler->mesajlar.empty()); // the connection opened: nothing to report
    QSignalSpy bitti(reklam.get(), &QDialog::finished);
    QTest::mouseClick(reklam->findChild<QWidget*>(u"cxImage1"_s), Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(bitti.front().front().toInt(), int(QDialog::Rejected));
}

// Closed by a key and gone while its page is still on the way: the late answer is dropped and
// the connection copy the fetch uses outlives the window.
void TestDuyurular::getirilirkenKapananReklam() {
    // Every window's first page fetch is held. Twenty windows are opened, closed with Escape while
    // fetching, and destroyed.
    m_reklamiBekle = true;
    for (int i = 0; i < 20; ++i) {
        auto reklam = Reklam();
        QVERIFY(reklam->Getiriliyor());
        QTest::keyClick(reklam.get(), Qt::Key_Escape);
        QVERIFY(!reklam->isVisible());
        reklam.reset();
    }
    // Waits until at least one held request has reached the server before releasing them all.
    QTRY_VERIFY_WITH_TIMEOUT(CagriSayisi(u"AcilisREklamVer"_s) > 0, kSure);
    m_reklamiBekle = false;
    TSeamler::TumGorevleriBekle();
    // All twenty page requests still reach the server after the release, and their late answers
    // produce no message.
    QCOMPARE(CagriSayisi(u"AcilisREklamVer"_s), 20);
    QVERIFY(m_seamler->mesajlar.empty());
}

void TestDuyurular::acilisReklamiHedefeGoturur_data() {
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<QString>("sekme");
    QTest::addColumn<QString>("arama");
    // Row 0 means the window is closed with Escape, so the main window keeps its starting page,
    // the stock list.
    QTest::newRow("campaign") << 1 << u"skampanyali"_s << QString();
    QTest::newRow("new") << 2 << u"syeniler"_s << QString();
    QTest::newRow("product text") << 3 << u"sstoklistesi"_s << u"BOSCH"_s;
    QTest::newRow("closed") << 0 << u"sstoklistesi"_s << QString();
}

// After the start-up the advertisement opens on the main window; a click on an announcement
// with a target closes it and goes there, once the window is gone.
void TestDuyurular::acilisReklamiHedefeGoturur() {
    QFETCH(int, sayfa);
    QFETCH(QString, sekme);
    QFETCH(QString, arama);
    QPointer<Tacilisreklam> gorulen;
    // Login is accepted as user type 3. The advertisement runs its own exec, and a zero-delay
    // timer drives it once its event loop is running. Its result is returned as the modal answer.
    m_seamler->modalCevabi = [&](QDialog* pencere) {
        if (auto* g = qobject_cast<Tgirisform*>(pencere)) {
            g->Bilgim()->SetMusteriTipi(3);
            g->Bilgim()->SetDisip(u"10.0.0.1"_s);
            return int(QDialog::Accepted);
        }
        auto* reklam = qobject_cast<Tacilisreklam*>(pencere);
        if (!reklam)
            return int(QDialog::Rejected);
        gorulen = reklam;
        // The window is the timer's context, so the call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, reklam, [reklam, sayfa] {
            QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
            for (int i = 1; i < sayfa; ++i) {
                QTest::keyClick(reklam, Qt::Key_Right);
                QTRY_VERIFY_WITH_TIMEOUT(!reklam->Getiriliyor(), kSure);
            }
            if (sayfa == 0)
                QTest::keyClick(reklam, Qt::Key_Escape);
            else
                QTest::mouseClick(reklam->findChild<QWidget*>(u"cxImage1"_s), Qt::LeftButton, {}, QPoint(300, 200));
        });
        return reklam->exec();
    };
    const auto form = Ac();
    // acilisadet must equal the page count returned by AcilisReklamAdet.
    QCOMPARE(form->acilisadet(), int(m_duyurular.size()));
    QVERIFY(form->acilisgoruldu());
    // Two modal dialogs: the login, then the advertisement.
    QCOMPARE(m_seamler->modallar.size(), size_t(2));
    QCOMPARE(m_seamler->modallar.back().sinif, u"Tacilisreklam"_s);
    // The QPointer turns null once the window has been deleted.
    QVERIFY(!gorulen); // freed before going anywhere
    QCOMPARE(form->findChild<QTabWidget*>(u"sPageControl1"_s)->currentWidget()->objectName(), sekme);
    TSeamler::TumGorevleriBekle();
    QCOMPARE(CagriSayisi(u"StokAraGetir"_s), arama.isEmpty() ? 0 : 1);
    if (!arama.isEmpty())
        QCOMPARE(form->findChild<QLineEdit*>(u"araedit"_s)->text(), arama);
}

QTEST_MAIN(TestDuyurular)
#include "tst_duyurular.moc"
