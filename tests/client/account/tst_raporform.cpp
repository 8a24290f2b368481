// The reports window "Raporlar", headless, against a real server process with orders of known
// content: the dates it starts with, the received orders grouped by representative with their
// group figures, the sold items, the messages of a refusal or an unreachable server, and the
// Excel export.
#include "client/account/raporformu.h"
#include "client/remote/baglantiu.h"
#include "client/remote/sayilar.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

const QDate kGun(2030, 1, 15);
const double kOle = static_cast<double>(QDate(1899, 12, 30).daysTo(kGun));

// A connection with the credentials of the login of `kullanici`.
std::unique_ptr<datasnap::TSQLConnection> Baglanti(int port, const QString& kullanici) {
    auto b = std::make_unique<datasnap::TSQLConnection>();
    b->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    b->Params().SetValues(u"Port"_s, QString::number(port));
    KimlikVer(*b, kullanici);
    return b;
}

grid::TVeriIzgarasi* Izgara(const QWidget& w, const QString& ad) {
    return w.findChild<grid::TVeriIzgarasi*>(ad);
}

void Sekme(const QWidget& w, const QString& ad) {
    auto* sekmeler = w.findChild<QTabWidget*>(u"PageControl1"_s);
    sekmeler->setCurrentWidget(w.findChild<QWidget*>(ad));
}

} // namespace

class TstRaporform : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<TTestVeritabani> m_db;
    std::unique_ptr<TSeamler> m_seamler;
    QTemporaryDir m_klasor;
    TSonucBilgisi m_mudur; // TEMSILCI2, a sales manager
    TSonucBilgisi m_bayi;

    // An order of `cariNo` at `tarih` with one line.
    void SiparisEkle(int idno, int cariNo, double tarih, int stok, double miktar, double net) {
        m_db->Komut(u"INSERT INTO SIPARISLER (IDNO, CARINO, TARIH, DURUM, VEREN, VERENIDNO, SATICINO) "
                    "SELECT ?, CARINO, ?, 1, 'TEST', 1, SATICINO FROM CARILER WHERE CARINO = ?"_s,
                    {idno, tarih, cariNo});
        m_db->Komut(u"INSERT INTO SIPARIS_SATIRLARI (IDNO, STOK_STOKNO, MIKTAR, ILKFIYAT, BIRIMFIYAT, NETBIRIMFIYAT, "
                    "TUTAR, INDIRIMTUTAR, NETTUTAR, KDV, VERGITUTARI, KDVLITUTAR, TARIH) "
                    "VALUES (?, ?, ?, 1, 1, 1, ?, 0, ?, 20, ?, ?, ?)"_s,
                    {idno, stok, miktar, net, net, net * 0.2, net * 1.2, tarih});
    }

    std::unique_ptr<Traporform> Pencere(int port, const TSonucBilgisi* oturum) {
        const auto baglanti = Baglanti(port, oturum->ADI());
        auto w = std::make_unique<Traporform>(nullptr, *baglanti, oturum);
        w->show();
        return w;
    }

    static void Tarihler(const QWidget& w, QDate t1, QDate t2) {
        w.findChild<QDateEdit*>(u"tarih1"_s)->setDate(t1);
        w.findChild<QDateEdit*>(u"tarih2"_s)->setDate(t2);
    }

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_sunucu = std::make_unique<TSunucuSureci>(100);
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
        const int cari1 = m_db->Deger(u"SELECT MIN(CARINO) FROM CARILER WHERE SATICINO = 1 AND AKTIF = 1"_s).toInt();
        const int cari2 = m_db->Deger(u"SELECT MIN(CARINO) FROM CARILER WHERE SATICINO = 2 AND AKTIF = 1"_s).toInt();
        SiparisEkle(900001, cari1, kOle + 0.1, 1, 2, 1000);
        SiparisEkle(900002, cari1, kOle + 0.9, 2, 5, 250.5);
        SiparisEkle(900003, cari2, kOle + 0.5, 1, 1, 99.99);
        SiparisEkle(900004, cari2, kOle + 1.2, 3, 8, 10); // the next day
        QVERIFY(m_sunucu->Baslat());
        const auto b = BaglantiAc(m_sunucu->Port());
        TServerMethods1Client p(b.get());
        m_mudur = OturumAl(p, "TEMSILCI2");
        m_bayi = OturumAl(p, "BAYI3");
    }
    void init() { m_seamler = std::make_unique<TSeamler>(); }
    void cleanup() {
        m_seamler.reset();
        sistem::KayitDosyasiSormayiAyarla({});
    }
    void cleanupTestCase() {
        m_db.reset();
        m_sunucu.reset();
    }

    // Two empty tabs, both dates today (whole days: no time of day), nothing fetched.
    void opensEmpty() {
        const auto w = Pencere(m_sunucu->Port(), &m_mudur);
        QCOMPARE(w->windowTitle(), u"Raporlar"_s);
        QVERIFY(w->windowState().testFlag(Qt::WindowMaximized));
        auto* sekmeler = w->findChild<QTabWidget*>(u"PageControl1"_s);
        QCOMPARE(sekmeler->count(), 2);
        QCOMPARE(sekmeler->tabText(0), u"Alınan Siparişler"_s);
        QCOMPARE(sekmeler->tabText(1), u"Satılan Stoklar"_s);
        for (const QString& ad : {u"tarih1"_s, u"tarih2"_s})
            QCOMPARE(w->findChild<QDateEdit*>(ad)->date(), QDate::currentDate());
        QCOMPARE(w->siparis().RecordCount(), 0);
        QCOMPARE(w->stok().RecordCount(), 0);
        QCOMPARE(Izgara(*w, u"cxGrid1"_s)->GorunurSutunlar(),
                 (QStringList{u"TARIH"_s, u"VERGI"_s, u"NETTUTAR"_s, u"TUTAR"_s, u"KARGO"_s, u"TESLIM"_s, u"VEREN"_s,
                              u"CARIKOD"_s, u"CARIADI"_s, u"DURUM"_s, u"KARGOADI"_s}));
        QVERIFY(m_seamler->mesajlar.empty());
    }

    // "Göster" on the received orders: the day's orders, every representative's group closed
    // with its total and count, the same figures over all in the footer.
    void receivedOrdersByRepresentative() {
        const auto w = Pencere(m_sunucu->Port(), &m_mudur);
        Tarihler(*w, kGun, kGun);
        Tikla(*w, u"Button1"_s);
        QVERIFY(m_seamler->mesajlar.empty());
        QCOMPARE(w->siparis().RecordCount(), 3);
        grid::TVeriIzgarasi* izgara = Izgara(*w, u"cxGrid1"_s);
        QCOMPARE(izgara->GrupSayisi(), 2);
        QCOMPARE(izgara->GrupBasligi(0), u"SATICIADI : AHMET YILMAZ"_s);
        QCOMPARE(izgara->GrupBasligi(1), u"SATICIADI : MEHMET KAYA"_s);
        QVERIFY(!izgara->GrupAcik(0) && !izgara->GrupAcik(1));
        QCOMPARE(izgara->GrupOzetYazisi(0, 0), ParaYaz(1200 + 300.6));
        QCOMPARE(izgara->GrupOzetYazisi(0, 1), u"2"_s);
        QCOMPARE(izgara->GrupOzetYazisi(1, 0), ParaYaz(119.99));
        QCOMPARE(izgara->GrupOzetYazisi(1, 1), u"1"_s);
        QCOMPARE(izgara->AltOzetYazisi(0), ParaYaz(1620.59));
        QCOMPARE(izgara->AltOzetYazisi(1), u"3"_s);
        QCOMPARE(izgara->Tablo()->model()->rowCount(), 4); // a header and a footer per group
    }

    // The sold items tab loads only on "Göster"; its footer adds up the quantities and amounts.
    void soldItems() {
        const auto w = Pencere(m_sunucu->Port(), &m_mudur);
        Tarihler(*w, kGun.addDays(1), kGun); // either order
        Sekme(*w, u"tabstok"_s);
        QCOMPARE(w->stok().RecordCount(), 0);
        Tikla(*w, u"Button1"_s);
        QCOMPARE(w->siparis().RecordCount(), 0);
        QCOMPARE(w->stok().RecordCount(), 3); // items 1, 2 and 3
        grid::TVeriIzgarasi* izgara = Izgara(*w, u"cxGrid2"_s);
        QCOMPARE(izgara->AltOzetDegeri(0), 16.0); // 2 + 5 + 1 + 8
        QCOMPARE(izgara->AltOzetYazisi(3), ParaYaz(1200 + 300.6 + 119.99 + 12));
        QCOMPARE(w->stok().FieldByName(u"MIKTAR")->DisplayText(), ParaYaz(8)); // the most sold first
    }

    // A dealer is refused with the server's reason; an unreachable server is reported with the
    // connection message. The grid keeps what it showed.
    void refusalsAreShown() {
        {
            const auto w = Pencere(m_sunucu->Port(), &m_bayi);
            Tikla(*w, u"Button1"_s);
            QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Raporlar yalnızca satış personeline açıktır"_s});
            QCOMPARE(w->siparis().RecordCount(), 0);
        }
        m_seamler->mesajlar.clear();
        const auto w = Pencere(KapaliPort(), &m_mudur);
        Tikla(*w, u"Button1"_s);
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
    }

    // "Excel Kaydet" writes the active tab's report to the chosen workbook.
    void excelExport() {
        const auto w = Pencere(m_sunucu->Port(), &m_mudur);
        Tarihler(*w, kGun, kGun);
        Tikla(*w, u"Button1"_s);
        const QString dosya = m_klasor.filePath(u"siparisler.xlsx"_s);
        sistem::KayitDosyasiSormayiAyarla([&dosya](const QString&, const QString&) { return dosya; });
        Tikla(*w, u"Button2"_s);
        QVERIFY(m_seamler->mesajlar.empty());
        QVERIFY(QFileInfo(dosya).size() > 0);
    }
};

QTEST_MAIN(TstRaporform)
#include "tst_raporform.moc"
