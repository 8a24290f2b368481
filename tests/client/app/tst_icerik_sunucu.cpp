// What the distributor publishes, in the main window against a real server process with the demo
// data, after the real login: the ticker, the three banners and the counters of the start-up; the
// new and campaign lists equal to the database's items priced for the customer, and equal in
// number to their start-up counts; where each announcement leads; and the opening advertisement
// closed while its page is still on the way, many times over.
#include "client/app/Unit1.h"
#include "client/catalogue/urunlistesisayfasi.h"
#include "client/content/acilisreklamu.h"
#include "client/content/duyurularsayfasi.h"
#include "client/session/girisformu.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "platform/widgets/animasyonluresim.h"
#include "platform/widgets/kayanyazi.h"
#include "server/store/fiyat.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSure = 30000;

QTabWidget* Sekmeler(const TForm1& f) {
    return f.findChild<QTabWidget*>(u"sPageControl1"_s);
}

int Sayisi(const QString& baslik) {
    return baslik.section(u'=', 0, 0).toInt();
}

} // namespace

class TestIcerikSunucu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void baslangictaKayanYaziBannerlarVeSayaclar();
    void listelerMusterininFiyatlariyla_data();
    void listelerMusterininFiyatlariyla();
    void duyurularHedeflerineGider();
    void getirilirkenKapananReklamDefalarca();

private:
    std::unique_ptr<TForm1> Ac(std::function<int(QDialog*)> digerleri = {});
    void ListeyiGoster(TForm1& form, TSekme sekme);

    std::unique_ptr<TEvKlasoru> m_ev;
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<TSeamler> m_seamler;
    std::unique_ptr<TSahteMakine> m_makine;
};

void TestIcerikSunucu::initTestCase() {
    SUNUCU_MOTORU_HAZIR();
    m_ev = std::make_unique<TEvKlasoru>();
    m_sunucu = std::make_unique<TSunucuSureci>(600);
    QVERIFY(m_sunucu->Baslat());
}

void TestIcerikSunucu::init() {
    m_ev->Temizle();
    Yonelt(m_sunucu->Port(), m_sunucu->Port());
    m_seamler = std::make_unique<TSeamler>();
    m_makine = std::make_unique<TSahteMakine>(u"TEST-MAKINE-3"_s); // bound to BAYI3 in the demo data
}

void TestIcerikSunucu::cleanup() {
    m_makine.reset();
    m_seamler.reset();
}

// The dealer BAYI3 logs in through the real login window; `digerleri` answers the other windows.
std::unique_ptr<TForm1> TestIcerikSunucu::Ac(std::function<int(QDialog*)> digerleri) {
    m_seamler->modalCevabi = [digerleri](QDialog* pencere) {
        if (qobject_cast<Tgirisform*>(pencere))
            return GirisiYaz(pencere, u"BAYI3"_s, u"1234"_s);
        return digerleri ? digerleri(pencere) : int(QDialog::Rejected);
    };
    auto form = std::make_unique<TForm1>();
    QSignalSpy bitti(form.get(), &TForm1::acilisGoreviBitti);
    form->FormCreate();
    form->show();
    if (!bitti.wait(kSure))
        qWarning("the start-up task did not finish");
    return form;
}

void TestIcerikSunucu::ListeyiGoster(TForm1& form, TSekme sekme) {
    Sekmeler(form)->setCurrentWidget(form.SekmeSayfasi(sekme));
    QTRY_VERIFY_WITH_TIMEOUT(!static_cast<TUrunListesiSayfasi*>(form.SekmeSayfasi(sekme))->Yukleniyor(), kSure);
}

// After the start-up: the ticker runs the server's text, the three banners are the server's, the
// advertisement opened, and each counter equals the rows its tab then shows.
void TestIcerikSunucu::baslangictaKayanYaziBannerlarVeSayaclar() {
    const auto form = Ac();
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(m_seamler->MesajMetinleri().join(u" | "_s)));
    TTestVeritabani v(m_sunucu->Veritabani());

    auto* kayanyazi = form->findChild<widgets::TKayanYazi*>(u"kayanyazi"_s);
    QCOMPARE(kayanyazi->OgeSayisi(), 1);
    QVERIFY(kayanyazi->Calisiyor());
    QVERIFY(v.Deger(u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'KAYANYAZI'"_s).toString().contains(u"<b>"_s));

    const auto resim = [&v](int no) {
        return QImage::fromData(v.Deger(u"SELECT RESIM FROM BANNERLAR WHERE BANNERNO = ?"_s, {no}).toByteArray());
    };
    auto* baslik = form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator1"_s);
    QCOMPARE(baslik->ResimBoyutu(), resim(1).size());
    QVERIFY(baslik->KareSayisi() > 1);
    QCOMPARE(form->findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator2"_s)->height(), resim(2).height());
    QCOMPARE(form->findChild<QWidget*>(u"Panel5"_s)->height(), resim(3).height() + 40);
    QVERIFY(form->findChild<widgets::TKayanYazi*>(u"RealTimeMarquee1"_s)->Calisiyor());

    const int duyuruAdedi = v.Deger(u"SELECT COUNT(*) FROM DUYURULAR WHERE AKTIF = 1"_s).toInt();
    QCOMPARE(form->acilisadet(), duyuruAdedi);
    QCOMPARE(m_seamler->modallar.back().sinif, u"Tacilisreklam"_s);

    const int yeni = Sayisi(form->SekmeBasligi(TSekme::Yeniler));
    const int kampanya = Sayisi(form->SekmeBasligi(TSekme::Kampanyali));
    const int duyuru = Sayisi(form->SekmeBasligi(TSekme::Duyurular));
    QVERIFY(yeni > 0 && kampanya > 0);
    ListeyiGoster(*form, TSekme::Yeniler);
    QCOMPARE(form->Yeniler()->Izgara()->SatirSayisi(), yeni);
    ListeyiGoster(*form, TSekme::Kampanyali);
    QCOMPARE(form->Kampanyali()->Izgara()->SatirSayisi(), kampanya);
    Sekmeler(*form)->setCurrentWidget(form->Duyurular());
    QTRY_VERIFY_WITH_TIMEOUT(!form->Duyurular()->Yukleniyor(), kSure);
    QCOMPARE(form->Duyurular()->Izgara()->SatirSayisi(), duyuru);
    QCOMPARE(duyuru, duyuruAdedi);
    QVERIFY(m_seamler->mesajlar.empty());
}

void TestIcerikSunucu::listelerMusterininFiyatlariyla_data() {
    QTest::addColumn<TSekme>("sekme");
    QTest::addColumn<QString>("kosul");
    QTest::newRow("new") << TSekme::Yeniler << u"Y = 1"_s;
    QTest::newRow("campaign") << TSekme::Kampanyali << u"K > 0 AND KAMPFIYAT > 0"_s;
}

// Each list holds the database's items of its kind, in item order, each priced for the dealer's
// own customer account.
void TestIcerikSunucu::listelerMusterininFiyatlariyla() {
    QFETCH(TSekme, sekme);
    QFETCH(QString, kosul);
    const auto form = Ac();
    ListeyiGoster(*form, sekme);
    const datasnap::TClientDataSet& liste = *static_cast<TUrunListesiSayfasi*>(form->SekmeSayfasi(sekme))->Veri();
    TTestVeritabani v(m_sunucu->Veritabani());
    const int cariNo = form->sbilgi().CARINO();
    QVERIFY(cariNo > 0);
    const TCariIndirimleri indirimler = TCariIndirimleri::Yukle(v.Db(), cariNo);
    QSqlQuery q = v.Sorgu(u"SELECT STOK_STOKNO, ADI, MARKA, ANAGRUP, K, LISTEFIYAT1, KAMPFIYAT, KDV FROM STOKLAR "
                          "WHERE AKTIF = 1 AND %1 ORDER BY STOK_STOKNO"_s.arg(kosul));
    int satir = 0;
    while (q.next()) {
        QVERIFY(satir < liste.RecordCount());
        const auto alan = [&](QStringView ad) { return liste.ValueAt(satir, liste.FieldByName(ad)->Index()); };
        QCOMPARE(alan(u"STOK_STOKNO").toInt(), q.value(0).toInt());
        QCOMPARE(alan(u"ADI").toString(), q.value(1).toString());
        const TStokFiyati f =
            StokFiyatiHesapla(q.value(4).toInt(), q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(),
                              indirimler.Bul(q.value(2).toString(), q.value(3).toString()));
        QCOMPARE(alan(u"NETFIYAT").toDouble(), f.netFiyat);
        QCOMPARE(alan(u"KDVDAHIL").toDouble(), f.kdvDahil);
        QCOMPARE(alan(u"INDIRIMYAZI").toString(), f.indirimYazi);
        ++satir;
    }
    QVERIFY(satir > 0);
    QCOMPARE(liste.RecordCount(), satir);
}

// A double-click on each announcement of the demo goes where it points: the campaign tab, the
// new-products tab, or a product search for its text; one without a target stays.
void TestIcerikSunucu::duyurularHedeflerineGider() {
    const auto form = Ac();
    TTestVeritabani v(m_sunucu->Veritabani());
    QSqlQuery q = v.Sorgu(u"SELECT ARAMA FROM DUYURULAR WHERE AKTIF = 1 ORDER BY SIRA, SIRANO"_s);
    QStringList hedefler;
    while (q.next())
        hedefler << q.value(0).toString();
    QVERIFY(hedefler.contains(u"#KAMPANYA#"_s) && hedefler.contains(u"#YENİ#"_s) && hedefler.contains(QString()));
    auto* araedit = form->findChild<QLineEdit*>(u"araedit"_s);
    for (int i = 0; i < hedefler.size(); ++i) {
        Sekmeler(*form)->setCurrentWidget(form->Duyurular());
        QTRY_VERIFY_WITH_TIMEOUT(!form->Duyurular()->Yukleniyor(), kSure);
        form->SekmeBasliginiGeriAl(TSekme::StokListesi);
        grid::TVeriIzgarasi* izgara = form->Duyurular()->Izgara();
        QVERIFY(izgara->KaydaOdaklan(i));
        CiftTikla(izgara);
        const QString& hedef = hedefler[i];
        QWidget* simdiki = Sekmeler(*form)->currentWidget();
        if (hedef == u"#KAMPANYA#"_s) {
            QCOMPARE(simdiki, form->Kampanyali());
            QTRY_VERIFY_WITH_TIMEOUT(!form->Kampanyali()->Yukleniyor(), kSure);
        } else if (hedef == u"#YENİ#"_s) {
            QCOMPARE(simdiki, form->Yeniler());
            QTRY_VERIFY_WITH_TIMEOUT(!form->Yeniler()->Yukleniyor(), kSure);
        } else if (hedef.trimmed().isEmpty()) {
            QCOMPARE(simdiki, form->Duyurular());
        } else {
            QCOMPARE(simdiki, form->SekmeSayfasi(TSekme::StokListesi));
            QTRY_VERIFY_WITH_TIMEOUT(araedit->isEnabled(), kSure);
            QCOMPARE(araedit->text(), hedef);
            QVERIFY2(Sayisi(form->SekmeBasligi(TSekme::StokListesi)) > 0, qPrintable(hedef));
        }
    }
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(m_seamler->MesajMetinleri().join(u" | "_s)));
}

// The opening advertisement closed by a key while its page is still on the way, over and over,
// at different moments of the fetch: its late answers are dropped, nothing crashes, and the
// main window keeps working. The first time is the start-up's own advertisement.
void TestIcerikSunucu::getirilirkenKapananReklamDefalarca() {
    int kapatilan = 0;
    const auto form = Ac([&kapatilan](QDialog* pencere) {
        auto* reklam = qobject_cast<Tacilisreklam*>(pencere);
        if (!reklam)
            return int(QDialog::Rejected);
        QTimer::singleShot(0, reklam, [reklam, &kapatilan] {
            if (reklam->Getiriliyor())
                ++kapatilan;
            QTest::keyClick(reklam, Qt::Key_Escape);
        });
        return reklam->exec();
    });
    QCOMPARE(kapatilan, 1);
    QVERIFY(form->acilisgoruldu());

    constexpr int kTur = 60;
    for (int i = 0; i < kTur; ++i) {
        auto reklam = std::make_unique<Tacilisreklam>(form.get(), form->bagc());
        reklam->show();
        if (i % 3 == 1)
            QCoreApplication::processEvents(); // let the fetch get under way
        if (i % 3 == 2)
            QTest::qWait(i % 7);
        if (reklam->Getiriliyor())
            ++kapatilan;
        QTest::keyClick(reklam.get(), Qt::Key_Escape);
        QVERIFY(!reklam->isVisible());
    }
    TSeamler::TumGorevleriBekle();
    QVERIFY2(kapatilan > kTur / 2, qPrintable(QString::number(kapatilan)));
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(m_seamler->MesajMetinleri().join(u" | "_s)));

    // The window still works: an advertisement left to finish shows its first page.
    Tacilisreklam reklam(form.get(), form->bagc());
    reklam.show();
    QTRY_VERIFY_WITH_TIMEOUT(!reklam.Getiriliyor(), kSure);
    QCOMPARE(reklam.Adet(), form->acilisadet());
    QVERIFY(!reklam.Resim().isNull());
}

QTEST_MAIN(TestIcerikSunucu)
#include "tst_icerik_sunucu.moc"
