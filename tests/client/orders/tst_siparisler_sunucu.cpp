// After the order, on the real windows against a real server process: the previous orders and
// the detail of one, the back-order balances in their tab and as a window with their changes,
// and the order movements of an item from the stock list and the previous orders.
#include "client/app/Unit1.h"
#include "client/catalogue/stoklistesisayfasi.h"
#include "client/orders/ayrintisiparis.h"
#include "client/orders/bakiyedegistir.h"
#include "client/orders/bakiyelersayfasi.h"
#include "client/orders/bakiyesiparisler.h"
#include "client/orders/fiyatdegistir.h"
#include "client/orders/oncekisiparislersayfasi.h"
#include "client/orders/tumsiparisler.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/session/girisformu.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/parakutusu.h"
#include "platform/widgets/sayikutusu.h"
#include "tests/support/anapencerefiksturu.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Upper bound in milliseconds for every wait on an answer from the server process.
constexpr int kSure = 30000;
// The condition that makes an order line an open balance: not closed, and ordered minus delivered
// above 0.0001; it is shared by the count the balance lists are checked against.
constexpr char kAcik[] = "L.KAPANDI = 0 AND L.MIKTAR - L.TESLIMEDILEN > 0.0001";

// Collects one integer column of every row into a set, so that comparisons ignore the order of
// rows and repeated values.
QSet<int> Kume(const datasnap::TClientDataSet& veri, QStringView alan) {
    QSet<int> k;
    const int sutun = veri.FieldByName(alan)->Index();
    for (int r = 0; r < veri.RecordCount(); ++r)
        k.insert(veri.ValueAt(r, sutun).toInt());
    return k;
}

// Reads one cell by row index and field name.
QVariant Deger(const datasnap::TClientDataSet& veri, int kayit, QStringView alan) {
    return veri.ValueAt(kayit, veri.FieldByName(alan)->Index());
}

// The text of the child label with the given object name.
QString Yazi(const QWidget& w, const QString& ad) {
    return w.findChild<QLabel*>(ad)->text();
}

// The lines of the server's log that answered `metot`.
int GunlukSayisi(const TSunucuSureci& sunucu, const QString& metot) {
    // The method name must stand between spaces, so that a name which only contains it, e.g.
    // "BakiyelerVer2" when counting "Ver", is not counted.
    int adet = 0;
    for (const QByteArray& satir : sunucu.Gunluk().split('\n'))
        if (satir.contains(' ' + metot.toUtf8() + ' '))
            ++adet;
    return adet;
}

// The same count once the lines of calls answered earlier have landed: the server writes a call's
// line after its answer, so a count read right after an answer may still lack it.
int GunlukSayisiOturunca(const TSunucuSureci& sunucu, const QString& metot) {
    // Starting from -1 makes the loop read at least twice; it returns once two reads 100 ms apart
    // agree, e.g. reads of 3, 4 and 4 give 4.
    int onceki = -1;
    int adet = GunlukSayisi(sunucu, metot);
    while (adet != onceki) {
        onceki = adet;
        QTest::qWait(100);
        adet = GunlukSayisi(sunucu, metot);
    }
    return adet;
}

} // namespace

// The fixture base supplies the main form, the server process, the database, the recorded messages
// and modals, and the dialog handler used by every case.
class TestSiparislerSunucu : public QObject, private TAnaPencereFiksturu {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void oncekiSiparislerMusterininSiparisleri();
    void sekmeHerGosterildigindeYukler();
    void siparisAyrintisi();
    void bakiyeSekmesiPencereyiGosteripKaldirir();
    void dipSiparisBasinaBirKezAlinir();
    void sunucuYokkenTekHataKutusu();
    void bakiyeSilmeSorar();
    void bakiyeDegisir();
    void bayiFiyatDegistiremezDurumuGormez();
    void satisMuduruFiyatDegistirir();
    void stokListesindenSiparisHareketleri();
    void tumSiparislerVeBakiyelerPenceresi();

private:
    QTabWidget* Sekmeler() const { return m_form->findChild<QTabWidget*>(u"sPageControl1"_s); }
    TOncekiSiparislerSayfasi* Onceki() const {
        return qobject_cast<TOncekiSiparislerSayfasi*>(m_form->SekmeSayfasi(TSekme::Onceki));
    }
    TBakiyelerSayfasi* BakiyeSayfasi() const {
        return qobject_cast<TBakiyelerSayfasi*>(m_form->SekmeSayfasi(TSekme::Bakiyeler));
    }
    // Customer number of the logged-in session; several queries below hard-code customer 1, which
    // initTestCase checks.
    int CariNo() const { return m_form->sbilgi().CARINO(); }
    void OncekiSekmesineGec();
    Tbakiyesiparisler* BakiyeSekmesineGec();
    // Counts the customer's open lines straight from the database with the shared condition; the
    // balance windows must list exactly this many rows.
    int AcikSatirSayisi(int cariNo) const {
        return m_db
            ->Deger(u"SELECT COUNT(*) FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                    "WHERE S.CARINO = ? AND %1"_s.arg(QLatin1String(kAcik)),
                    {cariNo})
            .toInt();
    }
};

// The main window must open logged in as customer 1, because the queries of the cases name that
// customer directly.
void TestSiparislerSunucu::initTestCase() {
    SUNUCU_MOTORU_HAZIR();
    QVERIFY(AnaPencereyiAc());
    QCOMPARE(CariNo(), 1);
}

void TestSiparislerSunucu::cleanupTestCase() {
    AnaPencereyiKapat();
}

// Every case starts on the stock tab with the server running.
void TestSiparislerSunucu::init() {
    // A case that stopped the server leaves it down; it is started again on the same port, so the
    // connection settings of the form stay valid.
    if (!m_sunucu->Calisiyor())
        QVERIFY(m_sunucu->Baslat({u"--port"_s, QString::number(m_sunucu->Port())}));
    // Index 0 is the stock tab; leaving the balance tab also drops its embedded window, so each
    // case builds its own.
    Sekmeler()->setCurrentIndex(0);
    // A window dropped with its tab may have left a fetch under way; it ends before the case.
    TSeamler::TumGorevleriBekle();
    // Recorded messages and modals, the canned answer and the dialog handler are reset, so no case
    // sees what an earlier one left.
    m_seamler->mesajlar.clear();
    m_seamler->modallar.clear();
    m_seamler->mesajCevabi = {};
    m_diyalog = {};
}

void TestSiparislerSunucu::OncekiSekmesineGec() {
    // The spy is set before the switch so that the load signal cannot be missed; the fetch runs in
    // the background, with the grid disabled until it ends, and its first argument tells success.
    QSignalSpy yuklendi(Onceki(), &TOncekiSiparislerSayfasi::Yuklendi);
    Sekmeler()->setCurrentWidget(Onceki());
    QVERIFY(Onceki()->Yukleniyor());
    QVERIFY(!Onceki()->OncekiIzgarasi()->isEnabled());
    QVERIFY(yuklendi.wait(kSure));
    QCOMPARE(yuklendi.first().first().toBool(), true);
}

// Returns the window the tab embeds while it is shown; it is null before the tab has been shown.
Tbakiyesiparisler* TestSiparislerSunucu::BakiyeSekmesineGec() {
    Sekmeler()->setCurrentWidget(BakiyeSayfasi());
    return BakiyeSayfasi()->BakiyeSiparisleri();
}

// The tab lists the customer's orders, newest first, with their states and sums.
void TestSiparislerSunucu::oncekiSiparislerMusterininSiparisleri() {
    OncekiSekmesineGec();
    const datasnap::TClientDataSet& oncekiler = *Onceki()->Oncekiler();
    // Row count and the set of order numbers must both match the customer's orders in the
    // database.
    QCOMPARE(oncekiler.RecordCount(), m_db->Deger(u"SELECT COUNT(*) FROM SIPARISLER WHERE CARINO = 1"_s).toInt());
    QCOMPARE(Kume(oncekiler, u"IDNO"), [this] {
        QSet<int> k;
        QSqlQuery q = m_db->Sorgu(u"SELECT IDNO FROM SIPARISLER WHERE CARINO = 1"_s);
        while (q.next())
            k.insert(q.value(0).toInt());
        return k;
    }());
    // The first row is the newest order, i.e. the highest order number of the customer.
    const int enYeni = Deger(oncekiler, 0, u"IDNO").toInt();
    QCOMPARE(enYeni, m_db->Deger(u"SELECT MAX(IDNO) FROM SIPARISLER WHERE CARINO = 1"_s).toInt());
    QCOMPARE(Deger(oncekiler, 0, u"DURUM").toString(),
             m_db->Deger(u"SELECT D.DURUMADI FROM SIPARISLER S JOIN SIPARIS_DURUMLARI D ON D.DURUMNO = S.DURUM "
                         "WHERE S.IDNO = ?"_s,
                         {enYeni})
                 .toString());
    grid::TVeriIzgarasi* izgara = Onceki()->OncekiIzgarasi();
    QVERIFY(izgara->isEnabled());
    // After the load the busy indicator is hidden and the grid enabled again.
    QVERIFY(m_form->findChild<widgets::TMesgulGostergesi*>(u"gifoncekiler"_s)->isHidden());
    QCOMPARE(izgara->GorunurSutunlar(),
             (QStringList{u"IDNO"_s, u"TARIH"_s, u"KARGO"_s, u"TESLIM"_s, u"VEREN"_s, u"VERGI"_s, u"NETTUTAR"_s,
                          u"TUTAR"_s, u"DURUM"_s, u"KARGOADI"_s, u"VERENINNOTU"_s, u"ALANNOTU"_s}));
    QCOMPARE(izgara->SutunGenisligi(u"VERENINNOTU"), 200);
    QCOMPARE(izgara->SutunGenisligi(u"ALANNOTU"), 200);
    QVERIFY(m_seamler->mesajlar.empty());
}

// Each showing of the tab fetches the list again; a failed fetch says so once and keeps the rows.
void TestSiparislerSunucu::sekmeHerGosterildigindeYukler() {
    // The baseline is read only after the log has settled, so that a late line from an earlier
    // case does not inflate the count.
    const int once = GunlukSayisiOturunca(*m_sunucu, u"OncekiSiparisler"_s);
    OncekiSekmesineGec();
    Sekmeler()->setCurrentIndex(0);
    OncekiSekmesineGec();
    QTRY_COMPARE(GunlukSayisi(*m_sunucu, u"OncekiSiparisler"_s), once + 2);

    const int satir = Onceki()->Oncekiler()->RecordCount();
    // With the server stopped, the next showing must report failure, show the connection message
    // once, keep the rows already loaded and enable the grid again.
    m_sunucu->Oldur();
    Sekmeler()->setCurrentIndex(0);
    QSignalSpy yuklendi(Onceki(), &TOncekiSiparislerSayfasi::Yuklendi);
    Sekmeler()->setCurrentWidget(Onceki());
    QVERIFY(yuklendi.wait(kSure));
    QCOMPARE(yuklendi.first().first().toBool(), false);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
    QCOMPARE(Onceki()->Oncekiler()->RecordCount(), satir);
    QVERIFY(Onceki()->OncekiIzgarasi()->isEnabled());
}

// "Siparişi İncele" (and a double-click) opens the focused order with its lines, the totals of
// all of them and its footer.
void TestSiparislerSunucu::siparisAyrintisi() {
    OncekiSekmesineGec();
    grid::TVeriIzgarasi* izgara = Onceki()->OncekiIzgarasi();
    QVERIFY(izgara->KaydaOdaklan(0));
    const int idno = Deger(*Onceki()->Oncekiler(), 0, u"IDNO").toInt();
    // Notes are written straight into the database so that the detail window can be checked
    // against known texts.
    m_db->Komut(u"UPDATE SIPARISLER SET SATICINOTU = 'Müşteri aranacak', ALANNOTU = 'Yarın' WHERE IDNO = ?"_s, {idno});
    int satir = -1;
    QStringList toplamlar, dip;
    QString bizim;
    QSet<int> satirlar;
    // Opened modals are handed here: anything other than the detail window is rejected, the detail
    // window is read while open and then rejected.
    m_diyalog = [&](QDialog* d) {
        auto* ayrinti = qobject_cast<Tayrinti_siparis*>(d);
        if (!ayrinti)
            return int(QDialog::Rejected);
        satir = ayrinti->Satirlar()->RecordCount();
        satirlar = Kume(*ayrinti->Satirlar(), u"STOKHAR_NO");
        for (const QString& ad : {u"aratoplaml"_s, u"indiriml"_s, u"nettutarl"_s, u"vergil"_s, u"geneltoplaml"_s})
            toplamlar << Yazi(*d, ad);
        for (const QString& ad : {u"_sipdurun"_s, u"_teslimcinsi"_s, u"_kargocinsi"_s, u"_kargo"_s, u"_veren"_s})
            dip << Yazi(*d, ad);
        bizim = d->findChild<QPlainTextEdit*>(u"_bizim"_s)->toPlainText();
        return int(QDialog::Rejected);
    };
    Sec(*m_form, u"S1"_s);
    QCOMPARE(m_seamler->modallar.size(), size_t(1));
    QCOMPARE(m_seamler->modallar[0].baslik, u"Sipariş Ayrıntısı"_s);
    QSqlQuery q = m_db->Sorgu(u"SELECT COUNT(*), SUM(TUTAR), SUM(INDIRIMTUTAR) FROM SIPARIS_SATIRLARI "
                              "WHERE IDNO = ?"_s,
                              {idno});
    QVERIFY(q.next());
    QCOMPARE(satir, q.value(0).toInt());
    // Totals are computed as the window is expected to: rounded sums, net = rounded difference,
    // tax = rounded(rounded(net × 1,2) - net), grand total = net + tax; e.g. net 160 gives 192, so
    // tax 32.
    const double toplam = Yuvarla(q.value(1).toDouble()), indirim = Yuvarla(q.value(2).toDouble());
    const double ara = Yuvarla(toplam - indirim), vergi = Yuvarla(Yuvarla(ara * 1.2) - ara);
    QCOMPARE(toplamlar, (QStringList{ParaYaz(toplam), ParaYaz(indirim), ParaYaz(ara), ParaYaz(vergi),
                                     datasnap::FormatFloat(u"#,###,##00.00", Yuvarla(ara + vergi))}));
    QSqlQuery d = m_db->Sorgu(u"SELECT D.DURUMADI, T.ADI, KT.ADI, KF.ADI, S.VEREN FROM SIPARISLER S "
                              "JOIN SIPARIS_DURUMLARI D ON D.DURUMNO = S.DURUM "
                              "JOIN TESLIM_SEKILLERI T ON T.TESLIMID = S.TESLIMID "
                              "JOIN KARGO_TURLERI KT ON KT.KARGOTURID = S.KARGOTURID "
                              "JOIN KARGO_FIRMALARI KF ON KF.SIRANO = S.KARGOID WHERE S.IDNO = ?"_s,
                              {idno});
    QVERIFY(d.next());
    QCOMPARE(dip, (QStringList{d.value(0).toString(), d.value(1).toString(), d.value(2).toString(),
                               d.value(3).toString(), d.value(4).toString()}));
    // The note box shows the receiver's note, a dashed line, the "Satıcı Notu:" heading and the
    // seller's note.
    QCOMPARE(bizim, u"Yarın\n----------------------\nSatıcı Notu:\nMüşteri aranacak"_s);

    // The double-click opens the same order.
    m_seamler->modallar.clear();
    // Emptied so that the size check proves the double-click filled it again.
    satirlar.clear();
    CiftTikla(izgara);
    QCOMPARE(m_seamler->modallar.size(), size_t(1));
    QCOMPARE(satirlar.size(), satir);
}

// The tab embeds the window while it is shown and drops it when it is hidden; each showing builds
// and fetches a new one.
void TestSiparislerSunucu::bakiyeSekmesiPencereyiGosteripKaldirir() {
    QVERIFY(!BakiyeSayfasi()->BakiyeSiparisleri());
    // The server logs a call after answering it: count the lines, waiting for each to land.
    const int basta = GunlukSayisiOturunca(*m_sunucu, u"BakiyelerVer2"_s);
    // A guarded pointer, so that the window's deletion when the tab is hidden can be seen as it
    // turning null.
    const QPointer<Tbakiyesiparisler> ilk = BakiyeSekmesineGec();
    QVERIFY(ilk);
    QCOMPARE(ilk->parentWidget(), BakiyeSayfasi());
    QVERIFY(ilk->isVisible());
    QVERIFY(!ilk->isWindow());
    // The embedded window must not offer its own close button.
    QVERIFY(ilk->findChild<QPushButton*>(u"Button1"_s)->isHidden()); // no "Kapat" in the tab
    QCOMPARE(ilk->Bakiyeler()->RecordCount(), AcikSatirSayisi(CariNo()));
    QVERIFY(ilk->Bakiyeler()->RecordCount() > 1);

    Sekmeler()->setCurrentIndex(0);
    // Hiding the tab deleted the window, and the page no longer hands one out.
    QVERIFY(!ilk);
    QVERIFY(!BakiyeSayfasi()->BakiyeSiparisleri());

    // Waited for, since the server writes the call's line after its answer; the second showing
    // must then fetch once more.
    QTRY_COMPARE(GunlukSayisi(*m_sunucu, u"BakiyelerVer2"_s), basta + 1);
    Tbakiyesiparisler* ikinci = BakiyeSekmesineGec();
    QVERIFY(ikinci && ikinci->isVisible());
    QTRY_COMPARE(GunlukSayisi(*m_sunucu, u"BakiyelerVer2"_s), basta + 2);
}

// Scrolling with the arrow keys fetches the footer when the order changes, not the line: each
// order once, also on the way back.
void TestSiparislerSunucu::dipSiparisBasinaBirKezAlinir() {
    // Baseline of footer fetches after the log has settled.
    const int once = GunlukSayisiOturunca(*m_sunucu, u"SiparisAytintisiDip"_s);
    Tbakiyesiparisler* pencere = BakiyeSekmesineGec();
    QVERIFY(pencere);
    const datasnap::TClientDataSet& bakiyeler = *pencere->Bakiyeler();
    const int satir = bakiyeler.RecordCount();
    const QSet<int> siparisler = Kume(bakiyeler, u"IDNO");
    // Several orders, one of them with several lines, so that a fetch per line and a fetch per
    // order give different counts.
    QVERIFY2(siparisler.size() > 1 && siparisler.size() < satir, "several orders, one with several lines");

    QTableView* tablo = pencere->Izgara()->Tablo();
    tablo->setFocus();
    // At a person's pace: each fetch has its answer before the next key.
    for (const Qt::Key tus : {Qt::Key_Down, Qt::Key_Up})
        for (int i = 0; i < satir; ++i) {
            QTest::keyClick(tablo, tus);
            // Each fetch ends before the next key, as for a user at a person's pace.
            TSeamler::TumGorevleriBekle();
        }
    // Down and back up must fetch once per distinct order, e.g. 5 lines over 3 orders add 3 log
    // lines after 10 key presses, not 10.
    QTRY_COMPARE(GunlukSayisi(*m_sunucu, u"SiparisAytintisiDip"_s), once + int(siparisler.size()));

    // The footer's status must belong to the order of the focused line, and its label must show
    // the same text.
    const int idno = Deger(bakiyeler, pencere->Izgara()->OdakliKayit(), u"IDNO").toInt();
    QCOMPARE(pencere->Dip().Durumu(),
             m_db->Deger(u"SELECT D.DURUMADI FROM SIPARISLER S JOIN SIPARIS_DURUMLARI D ON D.DURUMNO = S.DURUM "
                         "WHERE S.IDNO = ?"_s,
                         {idno})
                 .toString());
    QCOMPARE(Yazi(*pencere, u"_sipdurun"_s), pencere->Dip().Durumu());
    QVERIFY(m_seamler->mesajlar.empty());
}

// With the server gone, scrolling over the orders brings one error box, not one per line.
void TestSiparislerSunucu::sunucuYokkenTekHataKutusu() {
    Tbakiyesiparisler* pencere = BakiyeSekmesineGec();
    QVERIFY(pencere);
    // Loads started by showing the tab end before the server is stopped, so that only the
    // scrolling can fail.
    TSeamler::TumGorevleriBekle();
    m_sunucu->Oldur();
    QTableView* tablo = pencere->Izgara()->Tablo();
    tablo->setFocus();
    for (int i = 0; i < pencere->Bakiyeler()->RecordCount(); ++i)
        QTest::keyClick(tablo, Qt::Key_Down);
    TSeamler::TumGorevleriBekle();
    // However many lines were scrolled over, exactly one connection message is shown.
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
}

// Deleting asks first; "Hayır" sends nothing; "Evet" closes the balance and the list loses it.
void TestSiparislerSunucu::bakiyeSilmeSorar() {
    Tbakiyesiparisler* pencere = BakiyeSekmesineGec();
    QVERIFY(pencere->Izgara()->KaydaOdaklan(0));
    const int satirNo = Deger(*pencere->Bakiyeler(), 0, u"STOKHAR_NO").toInt();
    const int satir = pencere->Bakiyeler()->RecordCount();
    // The first answer is "Hayır": the question is asked with "Hayır" as its focused button and
    // the line stays open in the database.
    m_seamler->mesajCevabi = [](const MesajIstegi&) { return int(mrNo); };
    Sec(*pencere, u"B1"_s);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Sipariş Bakiyesini Silmek İstiyor musunuz ?"_s});
    QCOMPARE(m_seamler->mesajlar[0].odakliTus, int(mbNo));
    QCOMPARE(m_db->Deger(u"SELECT KAPANDI FROM SIPARIS_SATIRLARI WHERE SIRANO = ?"_s, {satirNo}).toInt(), 0);

    m_seamler->mesajlar.clear();
    m_seamler->mesajCevabi = [](const MesajIstegi&) { return int(mrYes); };
    Sec(*pencere, u"B1"_s);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Sipariş Bakiyesini Silmek İstiyor musunuz ?"_s});
    // After "Evet" the line is closed in the database and the reloaded list has one row fewer,
    // without that line.
    QCOMPARE(m_db->Deger(u"SELECT KAPANDI FROM SIPARIS_SATIRLARI WHERE SIRANO = ?"_s, {satirNo}).toInt(), 1);
    QCOMPARE(pencere->Bakiyeler()->RecordCount(), satir - 1);
    QVERIFY(!Kume(*pencere->Bakiyeler(), u"STOKHAR_NO").contains(satirNo));
}

// A new quantity is typed into the dialog; the server keeps it, the reloaded list shows it.
void TestSiparislerSunucu::bakiyeDegisir() {
    Tbakiyesiparisler* pencere = BakiyeSekmesineGec();
    QVERIFY(pencere->Izgara()->KaydaOdaklan(0));
    const int satirNo = Deger(*pencere->Bakiyeler(), 0, u"STOKHAR_NO").toInt();
    const double teslim = Deger(*pencere->Bakiyeler(), 0, u"TESLIMEDILEN").toDouble();
    QString eskiBakiye;
    bool elimizdeGizli = false;
    // Confirmations are answered "Evet" and the closing notice "Tamam".
    m_seamler->mesajCevabi = [](const MesajIstegi& m) { return m.tur == mtConfirmation ? int(mrYes) : int(mrOk); };
    m_diyalog = [&](QDialog* d) {
        if (!qobject_cast<Tbakiyedegistir*>(d))
            return int(QDialog::Rejected);
        eskiBakiye = Yazi(*d, u"eskibakiye"_s);
        // The stock figures label stays hidden for a dealer.
        elimizdeGizli = d->findChild<QLabel*>(u"elimizde"_s)->isHidden();
        // The typed 4 is the new remaining quantity: the server stores delivered + 4 as the
        // ordered quantity, e.g. 2 delivered gives 6, and the list then shows 4 remaining.
        d->findChild<widgets::TSayiKutusu*>(u"adet"_s)->setValue(4);
        d->findChild<QPushButton*>(u"Button1"_s)->click();
        return d->result();
    };
    Sec(*pencere, u"B2"_s);
    QCOMPARE(m_seamler->MesajMetinleri(),
             (QStringList{u"Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"_s, u"Bakiye Değiştirildi !"_s}));
    QCOMPARE(m_seamler->mesajlar[0].odakliTus, int(mbYes));
    QVERIFY(!eskiBakiye.isEmpty());
    QVERIFY2(elimizdeGizli, "no stock figures for a dealer");
    QCOMPARE(m_db->Deger(u"SELECT MIKTAR FROM SIPARIS_SATIRLARI WHERE SIRANO = ?"_s, {satirNo}).toDouble(), teslim + 4);
    const datasnap::TClientDataSet& bakiyeler = *pencere->Bakiyeler();
    bool bulundu = false;
    for (int r = 0; r < bakiyeler.RecordCount(); ++r)
        if (Deger(bakiyeler, r, u"STOKHAR_NO").toInt() == satirNo) {
            QCOMPARE(Deger(bakiyeler, r, u"KALAN").toDouble(), 4.0);
            bulundu = true;
        }
    QVERIFY(bulundu);

    // A cancelled question or dialog sends nothing.
    m_seamler->mesajlar.clear();
    // With the dialog rejected, only the question is recorded and no success notice follows.
    m_diyalog = [](QDialog*) { return int(QDialog::Rejected); };
    Sec(*pencere, u"B2"_s);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"_s});
}

// A dealer of type 3: no price entry, and the status column neither shown nor offered.
void TestSiparislerSunucu::bayiFiyatDegistiremezDurumuGormez() {
    Tbakiyesiparisler* pencere = BakiyeSekmesineGec();
    // For this dealer the price action is hidden, the listed columns are neither shown nor in the
    // column chooser, and choosing the action opens no dialog.
    QVERIFY(!pencere->findChild<QAction*>(u"F1"_s)->isVisible());
    for (const QString& alan : {u"DURUM"_s, u"ILKFIYAT"_s, u"ELDEKI"_s, u"ALINANSIPARIS"_s}) {
        QVERIFY2(!pencere->Izgara()->SutunGorunur(alan), qPrintable(alan));
        QVERIFY2(!pencere->Izgara()->SutunSecicide(alan), qPrintable(alan));
    }
    QVERIFY(pencere->Izgara()->SutunSecicide(u"MARKA"));
    QVERIFY(pencere->Izgara()->KaydaOdaklan(0));
    Sec(*pencere, u"F1"_s);
    QVERIFY(m_seamler->modallar.empty());
}

// The sales manager sees the first price and changes a price: the stored net price is the one
// the dialog showed.
void TestSiparislerSunucu::satisMuduruFiyatDegistirir() {
    datasnap::TSQLConnection bag;
    bag.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    bag.Params().SetValues(u"Port"_s, QString::number(m_sunucu->Port()));
    // A separate connection with the sales manager's identity; the session is taken through a
    // short-lived connection and then pointed at customer 1.
    KimlikVer(bag, u"TEMSILCI2"_s);
    TSonucBilgisi bilgi;
    {
        auto b = BaglantiAc(m_sunucu->Port(), "TEMSILCI2");
        TServerMethods1Client p(b.get());
        bilgi = OturumAl(p, "TEMSILCI2");
    }
    bilgi.SetCARINO(1);
    // Opened as a standalone window: the first price and stock columns show, the ordered-stock
    // column does not.
    Tbakiyesiparisler pencere(nullptr, &bag, &bilgi, TBakiyeKullanimi::Pencere);
    pencere.BakiyeAlalim();
    QVERIFY(pencere.findChild<QAction*>(u"F1"_s)->isVisible());
    QVERIFY(pencere.Izgara()->SutunGorunur(u"ILKFIYAT"));
    QVERIFY(pencere.Izgara()->SutunGorunur(u"ELDEKI"));
    QVERIFY(!pencere.Izgara()->SutunGorunur(u"ALINANSIPARIS")); // in the tab only
    QVERIFY(pencere.Izgara()->KaydaOdaklan(0));
    const int satirNo = Deger(*pencere.Bakiyeler(), 0, u"STOKHAR_NO").toInt();
    QString net;
    m_seamler->mesajCevabi = [](const MesajIstegi&) { return int(mrOk); };
    m_diyalog = [&](QDialog* d) {
        if (!qobject_cast<Tfiyatdegistir*>(d))
            return int(QDialog::Rejected);
        // A price of 200 with 12,5 % discount gives 200 × 0,875 = 175, which the dialog shows and
        // the server must store as the net unit price beside the unit price 200.
        d->findChild<widgets::TParaKutusu*>(u"_fiyat"_s)->SetDeger(200);
        d->findChild<widgets::TParaKutusu*>(u"_iskonto"_s)->SetDeger(12.5);
        net = Yazi(*d, u"LBLNET"_s);
        d->findChild<QPushButton*>(u"Button1"_s)->click();
        return d->result();
    };
    Sec(pencere, u"F1"_s);
    QCOMPARE(net, u"175,00"_s);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Fiyat Değiştirildi !"_s});
    QCOMPARE(m_db->Deger(u"SELECT NETBIRIMFIYAT FROM SIPARIS_SATIRLARI WHERE SIRANO = ?"_s, {satirNo}).toDouble(),
             175.0);
    QCOMPARE(m_db->Deger(u"SELECT BIRIMFIYAT FROM SIPARIS_SATIRLARI WHERE SIRANO = ?"_s, {satirNo}).toDouble(), 200.0);
    // The reloaded row is looked up by its line number rather than assumed to stay at row 0.
    int kayit = -1;
    for (int r = 0; r < pencere.Bakiyeler()->RecordCount(); ++r)
        if (Deger(*pencere.Bakiyeler(), r, u"STOKHAR_NO").toInt() == satirNo)
            kayit = r;
    QVERIFY(kayit >= 0);
    QCOMPARE(Deger(*pencere.Bakiyeler(), kayit, u"NETBIRIMFIYAT").toDouble(), 175.0);
}

// "Siparişleri Göster" of the stock list: nothing without a focused item; otherwise the focused
// item's order lines, without the status column for a dealer of type 3.
void TestSiparislerSunucu::stokListesindenSiparisHareketleri() {
    // Before any search the stock list has no focused item, so no dialog opens.
    Sec(*m_form, u"SiparisleriGoster1"_s); // no item listed yet
    QVERIFY(m_seamler->modallar.empty());

    // The customer's first ordered item is searched for by its barcode.
    const int stokno = m_db->Deger(u"SELECT L.STOK_STOKNO FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON "
                                   "S.IDNO = L.IDNO WHERE S.CARINO = 1 ORDER BY L.SIRANO LIMIT 1"_s)
                           .toInt();
    const QString barkod = m_db->Deger(u"SELECT BARKOD FROM STOKLAR WHERE STOK_STOKNO = ?"_s, {stokno}).toString();
    auto* kutu = m_form->findChild<QLineEdit*>(u"araedit"_s);
    kutu->setText(barkod);
    Tikla(*m_form, u"SpeedButton2"_s);
    // The search box is enabled again only when the search has ended.
    QTRY_VERIFY_WITH_TIMEOUT(kutu->isEnabled(), kSure);
    const datasnap::TClientDataSet& stok = *m_form->StokListesi()->StokVerisi();
    int kayit = -1;
    for (int r = 0; r < stok.RecordCount(); ++r)
        if (Deger(stok, r, u"STOK_STOKNO").toInt() == stokno)
            kayit = r;
    QVERIFY(kayit >= 0);
    QVERIFY(m_form->StokListesi()->StokIzgarasi()->KaydaOdaklan(kayit));

    QSet<int> satirlar;
    QStringList gorunur;
    bool durumSecicide = true;
    QString baslik;
    m_diyalog = [&](QDialog* d) {
        auto* t = qobject_cast<Ttumsiparisler*>(d);
        if (!t)
            return int(QDialog::Rejected);
        satirlar = Kume(*t->Satirlar(), u"STOKHAR_NO");
        gorunur = t->Izgara()->GorunurSutunlar();
        durumSecicide = t->Izgara()->SutunSecicide(u"DURUM");
        baslik = t->windowTitle();
        return int(QDialog::Rejected);
    };
    Sec(*m_form, u"SiparisleriGoster1"_s);
    QCOMPARE(baslik, u"Sipariş Hareketleri"_s);
    // The expected lines are those of customer 1 for that item, compared by line number.
    QSet<int> beklenen;
    QSqlQuery q = m_db->Sorgu(u"SELECT L.SIRANO FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                              "WHERE S.CARINO = 1 AND L.STOK_STOKNO = ?"_s,
                              {stokno});
    while (q.next())
        beklenen.insert(q.value(0).toInt());
    QCOMPARE(satirlar, beklenen);
    QCOMPARE(gorunur,
             (QStringList{u"VERILISTARIHI"_s, u"BARKOD"_s, u"FINISHKOD"_s, u"OEMNO"_s, u"STOKADI"_s, u"MIKTAR"_s,
                          u"BIRIMFIYAT"_s, u"TUTAR"_s, u"INDIRIMORANI1"_s, u"NETBIRIMFIYAT"_s, u"KDV"_s,
                          u"VERGITUTARI"_s, u"NETTUTAR"_s, u"VEREN"_s, u"TESLIMEDILEN"_s, u"KALAN"_s}));
    // The status column is not offered in the column chooser for this dealer.
    QVERIFY(!durumSecicide);
}

// "Tüm Siparişler" lists every line of the customer (item number 0) and exports it; "Sipariş
// Bakiyeleriniz" of both popups opens the balances window.
void TestSiparislerSunucu::tumSiparislerVeBakiyelerPenceresi() {
    OncekiSekmesineGec();
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(u"hareketler.xlsx"_s);
    // The save-file question returns a temporary path, and is reset right after so later cases do
    // not write there.
    sistem::KayitDosyasiSormayiAyarla([&](const QString&, const QString&) { return dosya; });
    int satir = -1;
    m_diyalog = [&](QDialog* d) {
        if (auto* t = qobject_cast<Ttumsiparisler*>(d)) {
            satir = t->Satirlar()->RecordCount();
            // The export is started while the dialog is open; the file must then exist and not be
            // empty, with no message shown.
            t->findChild<QPushButton*>(u"Button2"_s)->click();
        }
        return int(QDialog::Rejected);
    };
    Sec(*m_form, u"T1"_s);
    sistem::KayitDosyasiSormayiAyarla({});
    QCOMPARE(satir, m_db->Deger(u"SELECT COUNT(*) FROM SIPARIS_SATIRLARI L JOIN SIPARISLER S ON S.IDNO = L.IDNO "
                                "WHERE S.CARINO = 1"_s)
                        .toInt());
    QVERIFY(QFileInfo(dosya).size() > 0);
    QVERIFY(m_seamler->mesajlar.empty());

    int bakiye = -1;
    m_diyalog = [&](QDialog* d) {
        if (auto* b = qobject_cast<Tbakiyesiparisler*>(d))
            bakiye = b->Bakiyeler()->RecordCount();
        return int(QDialog::Rejected);
    };
    Sec(*m_form, u"SipariBakiyeleriniz1"_s);
    QCOMPARE(bakiye, AcikSatirSayisi(1));
    // Reset between the two menu items, so that the second check proves the second item opened the
    // window too.
    bakiye = -1;
    Sec(*m_form, u"SiparisBakiyeleriniz1"_s);
    QCOMPARE(bakiye, AcikSatirSayisi(1));
    QCOMPARE(m_seamler->modallar.back().baslik, u"Bakiye Siparişler"_s);
}

QTEST_MAIN(TestSiparislerSunucu)
#include "tst_siparisler_sunucu.moc"
