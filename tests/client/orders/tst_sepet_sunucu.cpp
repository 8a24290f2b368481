// The road of one order against a real server process: a dealer searches, opens the item dialog,
// puts items into the basket, marks lines, sees the totals, deletes, chooses delivery, cargo type
// and company, confirms and sends; the database shows what the server recorded.
#include "client/account/seccariu.h"
#include "client/app/Unit1.h"
#include "client/catalogue/stokayarintiU.h"
#include "client/catalogue/stoklistesisayfasi.h"
#include "client/orders/ONAYSIPU.h"
#include "client/orders/sepetsayfasi.h"
#include "client/remote/baglanti.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/session/girisformu.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "platform/system/sistem.h"
#include "platform/widgets/parakutusu.h"
#include "platform/widgets/secenekkutusu.h"
#include "tests/support/anapencerefiksturu.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Timeout in milliseconds for waits on server work (searches, the representative's login task, the
// warning label); 30000 gives each wait thirty seconds.
constexpr int kSure = 30000;

// Confirms the item dialog with `miktar` as the user would: types the quantity, presses the button.
int DiyaloguOnayla(QDialog* pencere, int miktar) {
    // The quantity box is found by its object name "adet"; findChild returns null when no such
    // child exists, so the dialog this is given must hold one.
    auto* adet = pencere->findChild<QDoubleSpinBox*>(u"adet"_s);
    adet->setValue(miktar);
    // Every push button whose caption is exactly "Sipariş ekle" is clicked. If none matches,
    // nothing is clicked and result() reports whatever the dialog held before.
    for (QPushButton* d : pencere->findChildren<QPushButton*>())
        if (d->text() == u"Sipariş ekle"_s)
            d->click();
    // The dialog's own result is returned so the m_diyalog hooks can hand it back as the modal
    // answer, and the caller sees what the dialog decided.
    return pencere->result();
}

// Rows are read as ValueAt(row, index), so the column index is looked up by field name rather than
// assumed from column order.
int Alan(const datasnap::TClientDataSet& veri, const QString& ad) {
    return veri.FieldByName(ad)->Index();
}

} // namespace

// m_form, m_sunucu, m_db, m_seamler, m_diyalog and m_kullanici are used here but not declared in
// this class, so they come from the fixture base. QTest runs the private slots below in the order
// they are declared.
class TestSepetSunucu : public QObject, private TAnaPencereFiksturu {
    Q_OBJECT

private slots:
    // QTest calls initTestCase once before all cases, init before each case and cleanupTestCase
    // once after the last.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void aramadanSepete();
    void varOlanSatirDegisir();
    void isaretlerVeToplamlar();
    void secHucresiVeDigerHucre();
    void silmeSorulari();
    void siparisDenetimleri();
    void siparisGider();
    void sunucuDurunca_isaretlerSunucununkidir();
    void excelKaydet();
    void bakiyeUyarisiGelir();
    void temsilcininFiyatiGider();

private:
    TForm1& Form() { return *m_form; }
    // This is the logged-in session's customer number. Every SEPET query below is scoped to it, so
    // other customers' rows never affect the counts.
    int CariNo() { return m_form->sbilgi().CARINO(); }
    void Ara(const QString& metin);
    void SepeteKoy(int stokSatiri, int miktar);
    int SepetteSatir(int sirano) const;
    int SunucudakiSec(int sirano) const;
    // Reads a label's text by object name, so the named label must exist on the form.
    QString Etiket(const QString& ad) const { return m_form->findChild<QLabel*>(ad)->text(); }
    void SepetSekmesineGec();
    void HucreyeOdaklan(int kayit, const QString& alan);

    // A representative chooses the customer to work for at login: the dealer's customer.
    int GirisSonrasiCevap(QDialog* pencere) override {
        // When login asks for the customer to work for, m_bayiCarisi is written into the login
        // form's data and the dialog is accepted. Every other dialog is answered by the fixture.
        if (auto* secim = qobject_cast<Tseccari*>(pencere)) {
            // The choice dialog is expected to be parented to the login form; qobject_cast gives
            // null for any other parent.
            auto* giris = qobject_cast<Tgirisform*>(secim->parentWidget());
            giris->Bilgim()->SetCARINO(m_bayiCarisi);
            return int(QDialog::Accepted);
        }
        return TAnaPencereFiksturu::GirisSonrasiCevap(pencere);
    }

    // Stays 0 until temsilcininFiyatiGider sets it before its own login.
    int m_bayiCarisi = 0; // the customer a representative chooses
};

void TestSepetSunucu::initTestCase() {
    SUNUCU_MOTORU_HAZIR();
    // A failing QVERIFY here makes QTest skip every case.
    QVERIFY(AnaPencereyiAc());
}

void TestSepetSunucu::cleanupTestCase() {
    AnaPencereyiKapat();
}

// Every case starts from an empty basket of the dealer's customer, on the stock tab.
void TestSepetSunucu::init() {
    // sunucuDurunca_isaretlerSunucununkidir kills the server process. It is restarted on the same
    // port so the form's connection settings still point at it.
    if (!m_sunucu->Calisiyor()) {
        QVERIFY(m_sunucu->Baslat({u"--port"_s, QString::number(m_sunucu->Port())}));
    }
    // Rows are deleted on the server first and then the client dataset is reloaded, so both sides
    // start from an empty basket.
    m_db->Komut(u"DELETE FROM SEPET WHERE CARINO = ?"_s, {CariNo()});
    m_form->Sepet()->SepetYenile();
    // Messages and modals recorded by the previous case are dropped, and so is any leftover dialog
    // hook, so it cannot answer a dialog in this case.
    m_seamler->mesajlar.clear();
    m_seamler->modallar.clear();
    m_diyalog = {};
    // Index 0 is the stock tab. Leaving it makes each later SepetSekmesineGec a fresh showing of
    // the basket tab.
    m_form->findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentIndex(0);
}

void TestSepetSunucu::Ara(const QString& metin) {
    auto* kutu = m_form->findChild<QLineEdit*>(u"araedit"_s);
    kutu->setText(metin);
    // The search box is disabled while the search runs, so its being enabled again marks the
    // search's end. More than three rows are required because cases use rows 0 to 2.
    Tikla(*m_form, u"SpeedButton2"_s);
    QTRY_VERIFY_WITH_TIMEOUT(kutu->isEnabled(), kSure);
    QVERIFY(m_form->StokListesi()->StokVerisi()->RecordCount() > 3);
}

// Double-clicks the stock row and confirms the dialog with `miktar`.
void TestSepetSunucu::SepeteKoy(int stokSatiri, int miktar) {
    // The hook confirms only the item dialog and rejects any other. It is cleared right after the
    // double-click so later dialogs are not confirmed by accident.
    QVERIFY(m_form->StokListesi()->StokIzgarasi()->KaydaOdaklan(stokSatiri));
    m_diyalog = [miktar](QDialog* pencere) {
        return qobject_cast<Tstokayarinti*>(pencere) ? DiyaloguOnayla(pencere, miktar) : int(QDialog::Rejected);
    };
    CiftTikla(m_form->StokListesi()->StokIzgarasi());
    m_diyalog = {};
}

// Linear scan of the client basket by SIRANO. Returns -1 when no row carries that number.
int TestSepetSunucu::SepetteSatir(int sirano) const {
    const datasnap::TClientDataSet& sepet = *m_form->Sepet()->SepetVerisi();
    for (int r = 0; r < sepet.RecordCount(); ++r)
        if (sepet.ValueAt(r, Alan(sepet, u"SIRANO"_s)).toInt() == sirano)
            return r;
    return -1;
}

// Reads the mark straight from the database, bypassing the client's copy, so the two can be
// compared.
int TestSepetSunucu::SunucudakiSec(int sirano) const {
    return m_db->Deger(u"SELECT SEC FROM SEPET WHERE SIRANO = ?"_s, {sirano}).toInt();
}

void TestSepetSunucu::SepetSekmesineGec() {
    auto* sekmeler = m_form->findChild<QTabWidget*>(u"sPageControl1"_s);
    sekmeler->setCurrentWidget(m_form->SekmeSayfasi(TSekme::Sepet));
}

// Focuses the record, then moves the current index along the same row to the named column. The
// grid's report is uppercased because callers pass upper-case field names such as "SEC".
void TestSepetSunucu::HucreyeOdaklan(int kayit, const QString& alan) {
    grid::TVeriIzgarasi* izgara = m_form->Sepet()->SepetIzgarasi();
    QVERIFY(izgara->KaydaOdaklan(kayit));
    QTableView* tablo = izgara->Tablo();
    const QModelIndex simdiki = tablo->currentIndex();
    tablo->setCurrentIndex(tablo->model()->index(simdiki.row(), izgara->SutunIndeksi(alan)));
    QCOMPARE(izgara->OdakliSutun().toUpper(), alan);
}

void TestSepetSunucu::aramadanSepete() {
    Ara(u"FREN"_s);
    const datasnap::TClientDataSet& stok = *m_form->StokListesi()->StokVerisi();
    // The stock number of the first search row is taken before the add, to check that the basket
    // row points to the same item.
    const int stokno = stok.ValueAt(0, Alan(stok, u"STOK_STOKNO"_s)).toInt();
    SepeteKoy(0, 3);
    // On failure, QVERIFY2 prints every recorded message text joined with " | ".
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(m_seamler->MesajMetinleri().join(u" | "_s)));
    // Exactly one modal, the item dialog titled "Sepete Ekle", proves no other dialog appeared
    // during the add.
    QCOMPARE(m_seamler->modallar.size(), size_t(1));
    QCOMPARE(m_seamler->modallar[0].baslik, u"Sepete Ekle"_s);

    // The server holds the line with its own amounts; the basket shows it after the reload.
    QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), 1);
    QCOMPARE(
        m_db->Deger(u"SELECT MIKTAR FROM SEPET WHERE CARINO = ? AND STOK_STOKNO = ?"_s, {CariNo(), stokno}).toDouble(),
        3.0);
    const datasnap::TClientDataSet& sepet = *m_form->Sepet()->SepetVerisi();
    QCOMPARE(sepet.RecordCount(), 1);
    QCOMPARE(sepet.ValueAt(0, Alan(sepet, u"STOKNO"_s)).toInt(), stokno);
    // The tab caption carries the line count: one line gives "1=Sepet".
    QCOMPARE(m_form->SekmeBasligi(TSekme::Sepet), u"1=Sepet"_s);

    SepeteKoy(1, 2);
    QCOMPARE(sepet.RecordCount(), 2);
    QCOMPARE(m_form->SekmeBasligi(TSekme::Sepet), u"2=Sepet"_s);

    // A cancelled dialog sends nothing and reloads nothing.
    QVERIFY(m_form->StokListesi()->StokIzgarasi()->KaydaOdaklan(2));
    // SepeteKoy has cleared m_diyalog, so this dialog is not confirmed; the count staying at 2 is
    // the check.
    CiftTikla(m_form->StokListesi()->StokIzgarasi());
    QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), 2);
}

// An item already in the basket opens that line; confirming changes it instead of adding another.
void TestSepetSunucu::varOlanSatirDegisir() {
    Ara(u"FREN"_s);
    SepeteKoy(0, 3);
    // The row's SIRANO is kept to show the second confirm updates this row instead of adding one.
    const int sirano = m_db->Deger(u"SELECT SIRANO FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt();
    int gosterilenMiktar = -1;
    // The hook records the quantity the dialog opened with, then confirms 5. The first add gives
    // 3, so the dialog must have been loaded from the existing line.
    m_diyalog = [&gosterilenMiktar](QDialog* pencere) {
        gosterilenMiktar = qRound(pencere->findChild<QDoubleSpinBox*>(u"adet"_s)->value());
        return DiyaloguOnayla(pencere, 5);
    };
    QVERIFY(m_form->StokListesi()->StokIzgarasi()->KaydaOdaklan(0));
    CiftTikla(m_form->StokListesi()->StokIzgarasi());
    QCOMPARE(gosterilenMiktar, 3);
    QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), 1);
    QCOMPARE(m_db->Deger(u"SELECT MIKTAR FROM SEPET WHERE SIRANO = ?"_s, {sirano}).toDouble(), 5.0);
    const datasnap::TClientDataSet& sepet = *m_form->Sepet()->SepetVerisi();
    QCOMPARE(sepet.ValueAt(0, Alan(sepet, u"MIKTAR"_s)).toDouble(), 5.0);
}

// Marks are stored on the server; the totals add up the marked lines only.
void TestSepetSunucu::isaretlerVeToplamlar() {
    Ara(u"FREN"_s);
    // Rows 0, 1 and 2 go in with quantities 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        SepeteKoy(i, i + 1);
    SepetSekmesineGec();
    const datasnap::TClientDataSet& sepet = *m_form->Sepet()->SepetVerisi();
    QCOMPARE(sepet.RecordCount(), 3);

    // After Button5 all five totals read zero and SUM(SEC) is 0, so it clears every mark; after
    // Button4 the sum is 3, one mark per line.
    Tikla(*m_form, u"Button5"_s);
    for (const QString& ad : {u"aratoplaml"_s, u"indiriml"_s, u"nettutarl"_s, u"vergil"_s, u"geneltoplaml"_s})
        QCOMPARE(Etiket(ad), ParaYaz(0));
    QCOMPARE(m_db->Deger(u"SELECT SUM(SEC) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), 0);

    Tikla(*m_form, u"Button4"_s);
    QCOMPARE(m_db->Deger(u"SELECT SUM(SEC) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), 3);
    // Expected totals come from the server's own TUTAR and INDIRIMTUTAR over the three marked
    // lines, rounded by Yuvarla before formatting. The net total is the subtotal minus the
    // discount; tax and grand total are not checked here.
    const double toplam = m_db->Deger(u"SELECT SUM(TUTAR) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toDouble();
    const double indirim =
        m_db->Deger(u"SELECT SUM(INDIRIMTUTAR) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toDouble();
    QCOMPARE(Etiket(u"aratoplaml"_s), ParaYaz(Yuvarla(toplam)));
    QCOMPARE(Etiket(u"indiriml"_s), ParaYaz(Yuvarla(indirim)));
    QCOMPARE(Etiket(u"nettutarl"_s), ParaYaz(Yuvarla(toplam - indirim)));

    // A reload shows the server's marks again.
    m_form->Sepet()->SepetYenile();
    // Every reloaded row showing SEC = 1 proves the marks came back from the server and not from
    // the client's earlier state.
    for (int r = 0; r < 3; ++r)
        QCOMPARE(sepet.ValueAt(r, Alan(sepet, u"SEC"_s)).toInt(), 1);
}

// A double-click on "Seç" toggles the mark; on any other cell it opens the item dialog.
void TestSepetSunucu::secHucresiVeDigerHucre() {
    Ara(u"FREN"_s);
    SepeteKoy(0, 1);
    SepetSekmesineGec();
    const datasnap::TClientDataSet& sepet = *m_form->Sepet()->SepetVerisi();
    const int sirano = sepet.ValueAt(0, Alan(sepet, u"SIRANO"_s)).toInt();
    // The server mark and the grand total are kept so the toggle can be checked as a change: 1 -
    // once turns 0 into 1 and 1 into 0.
    const int once = SunucudakiSec(sirano);
    const QString genelOnce = Etiket(u"geneltoplaml"_s);

    HucreyeOdaklan(0, u"SEC"_s);
    m_seamler->modallar.clear();
    // On the SEC column, menu item Deitir1 records no modal and flips the mark both on the server
    // and in the client row found by SIRANO.
    Sec(*m_form, u"Deitir1"_s);
    QVERIFY(m_seamler->modallar.empty());
    QCOMPARE(SunucudakiSec(sirano), 1 - once);
    QCOMPARE(sepet.ValueAt(SepetteSatir(sirano), Alan(sepet, u"SEC"_s)).toInt(), 1 - once);
    QVERIFY(Etiket(u"geneltoplaml"_s) != genelOnce);

    // The same menu item on another column opens Tstokayarinti instead, and the mark stays as
    // flipped.
    HucreyeOdaklan(0, u"STOKADI"_s);
    Sec(*m_form, u"Deitir1"_s); // the dialog is cancelled
    QCOMPARE(m_seamler->modallar.size(), size_t(1));
    QCOMPARE(m_seamler->modallar[0].sinif, u"Tstokayarinti"_s);
    QCOMPARE(SunucudakiSec(sirano), 1 - once);
}

void TestSepetSunucu::silmeSorulari() {
    SepetSekmesineGec();
    // An empty basket asks nothing.
    Sec(*m_form, u"HepsiniSil1"_s);
    QVERIFY(m_seamler->mesajlar.empty());
    // Enter on a control that does not use it presses "Gönder".
    QTest::keyClick(m_form->findChild<widgets::TSecenekKutusu*>(u"teslimbox"_s)->Dugme(0), Qt::Key_Return);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Gönderilecek Parça Yok "_s});
    m_seamler->mesajlar.clear();

    Ara(u"FREN"_s);
    SepeteKoy(0, 1);
    SepeteKoy(1, 1);
    QCOMPARE(m_form->SekmeBasligi(TSekme::Sepet), u"2=Sepet"_s);
    QVERIFY(m_form->Sepet()->SepetIzgarasi()->KaydaOdaklan(0));

    // "Hayır", Escape and the close button answer the same: nothing is deleted.
    for (const int cevap : {int(mrNo), int(mrCancel), int(mrNone)}) {
        m_seamler->mesajlar.clear();
        m_seamler->mesajCevabi = [cevap](const MesajIstegi&) { return cevap; };
        Sec(*m_form, u"SatrSil1"_s);
        Sec(*m_form, u"HepsiniSil1"_s);
        QCOMPARE(m_seamler->MesajMetinleri(),
                 QStringList({u"Satırı silmek istiyor musunuz "_s, u"Tüm Sepeti Silmek İstiyor musunuz "_s}));
        QCOMPARE(m_seamler->mesajlar[0].odakliTus, int(mbNo));
        QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), 2);
    }

    m_seamler->mesajlar.clear();
    // Confirmations get "Yes" and anything else "Ok", so a delete records its question followed by
    // the information message.
    m_seamler->mesajCevabi = [](const MesajIstegi& m) { return m.tur == mtConfirmation ? int(mrYes) : int(mrOk); };
    Sec(*m_form, u"SatrSil1"_s);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList({u"Satırı silmek istiyor musunuz "_s, u"Satır silindi !"_s}));
    QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), 1);
    QCOMPARE(m_form->SekmeBasligi(TSekme::Sepet), u"1=Sepet"_s);

    m_seamler->mesajlar.clear();
    Sec(*m_form, u"HepsiniSil1"_s);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList({u"Tüm Sepeti Silmek İstiyor musunuz "_s, u"Sepet Silindi !"_s}));
    QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), 0);
    QCOMPARE(m_form->SekmeBasligi(TSekme::Sepet), u"0=Sepet"_s);
    // The answer hook is reset so later cases get the fixture's default answers.
    m_seamler->mesajCevabi = {};
}

// Each check of "Gönder" in its order; coming back to the tab clears the cargo type.
void TestSepetSunucu::siparisDenetimleri() {
    Ara(u"FREN"_s);
    SepeteKoy(0, 1);
    SepetSekmesineGec();
    auto* teslim = m_form->findChild<widgets::TSecenekKutusu*>(u"teslimbox"_s);
    auto* kargoTurleri = m_form->findChild<widgets::TSecenekKutusu*>(u"boxkargo"_s);
    auto* kargo = m_form->findChild<QComboBox*>(u"kargocombo"_s);
    // The delivery box has four options with the second preselected; the cargo type box has three
    // with none selected.
    QCOMPARE(teslim->Sayi(), 4);
    QCOMPARE(teslim->SeciliIndeks(), 1); // the second option is preselected
    QCOMPARE(kargoTurleri->Sayi(), 3);
    QCOMPARE(kargoTurleri->SeciliIndeks(), -1);

    // Clears the messages, presses "Gönder" and returns the first message, or an empty string when
    // none came.
    const auto gonder = [&] {
        m_seamler->mesajlar.clear();
        Tikla(*m_form, u"Button1"_s);
        return m_seamler->MesajMetinleri().value(0);
    };
    // The checks run in order: no marked line, then no delivery, then no cargo type. Each step
    // fixes one condition to reach the next message.
    Tikla(*m_form, u"Button5"_s);
    QCOMPARE(gonder(), u"Gönderilecek Parça Yok "_s);
    Tikla(*m_form, u"Button4"_s);
    teslim->SetSeciliIndeks(-1);
    QCOMPARE(gonder(), u"Lütfen Teslim Durumu Seçiniz !"_s);
    teslim->SetSeciliIndeks(0);
    QCOMPARE(gonder(), u"Lütfen Kargo Türünü Seçiniz !"_s);

    // A type with several companies selects none; "Gönder" asks for one.
    kargoTurleri->Dugme(0)->click();
    // The first cargo type fills the company list with five entries at index 0, and "Gönder" still
    // asks for a company, so index 0 counts as none chosen.
    QCOMPARE(kargo->count(), 5);
    QCOMPARE(kargo->currentIndex(), 0);
    QCOMPARE(gonder(), u"Lütfen Kargo  Seçiniz !"_s);
    QCOMPARE(m_seamler->mesajlar[0].baslik, u"Uyarı"_s);

    // A type with one company selects it and shows its notice.
    kargoTurleri->Dugme(2)->click();
    // The third type fills two entries and selects its one company by name, showing that company's
    // notice in "uyarikargo".
    QCOMPARE(kargo->count(), 2);
    QCOMPARE(kargo->currentText(), u"Tevrano Dağıtım Aracı"_s);
    QCOMPARE(Etiket(u"uyarikargo"_s), u"Şehir içi dağıtım her gün 14:00'te yola çıkar."_s);

    // Back on the tab the cargo type is gone although a company still shows.
    m_form->findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentIndex(0);
    SepetSekmesineGec();
    // Showing the tab again clears the cargo type but leaves the company combo alone, so "Gönder"
    // stops at the cargo type check.
    QCOMPARE(kargoTurleri->SeciliIndeks(), -1);
    QCOMPARE(kargo->currentText(), u"Tevrano Dağıtım Aracı"_s);
    QCOMPARE(gonder(), u"Lütfen Kargo Türünü Seçiniz !"_s);
}

// The order holds exactly the marked lines; the basket keeps the others; the note keeps its line
// breaks and is emptied afterwards.
void TestSepetSunucu::siparisGider() {
    Ara(u"FREN"_s);
    for (int i = 0; i < 3; ++i)
        SepeteKoy(i, i + 1);
    SepetSekmesineGec();
    Tikla(*m_form, u"Button4"_s);
    const datasnap::TClientDataSet& sepet = *m_form->Sepet()->SepetVerisi();
    // The second line's SIRANO is kept; toggling its mark off must leave exactly this line in the
    // basket after sending.
    const int kalacak = sepet.ValueAt(1, Alan(sepet, u"SIRANO"_s)).toInt();
    HucreyeOdaklan(1, u"SEC"_s);
    Sec(*m_form, u"Deitir1"_s); // the second line stays in the basket
    QCOMPARE(SunucudakiSec(kalacak), 0);

    auto* kargoTurleri = m_form->findChild<widgets::TSecenekKutusu*>(u"boxkargo"_s);
    // The third cargo type selects its one company, as siparisDenetimleri shows. Delivery stays at
    // the preselected second option.
    kargoTurleri->Dugme(2)->click();
    const QString not_ = u"Öğleden önce\nkapıya bırakın"_s;
    m_form->findChild<QPlainTextEdit*>(u"aciklamagir"_s)->setPlainText(not_);

    // "Hayır" sends nothing.
    QString ozet;
    QString bakiye;
    // The hook copies the confirmation dialog's summary and balance texts, then rejects it, so no
    // order may be recorded.
    m_diyalog = [&ozet, &bakiye](QDialog* pencere) {
        if (auto* onay = qobject_cast<TONAYSIP*>(pencere)) {
            ozet = onay->findChild<QLabel*>(u"Label2"_s)->text();
            bakiye = onay->findChild<QLabel*>(u"Label3"_s)->text();
        }
        return int(QDialog::Rejected);
    };
    const int siparisler = m_db->Deger(u"SELECT COUNT(*) FROM SIPARISLER"_s).toInt();
    Tikla(*m_form, u"Button1"_s);
    QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SIPARISLER"_s).toInt(), siparisler);
    const QStringList satirlar = ozet.split(u'\n');
    // The split gives eight pieces: seven summary lines, with the note's break splitting the last
    // one, so satirlar[7] holds "kapıya bırakın".
    QCOMPARE(satirlar.size(), 8); // seven lines; the note brings its own break
    QCOMPARE(satirlar[0], u"Kullanıcı: "_s + m_form->sbilgi().ADI());
    QCOMPARE(satirlar[1], u"Cari     : "_s + m_form->sbilgi().CariAdi());
    QCOMPARE(satirlar[2], u"Teslim   : Kendisi Alacak"_s);
    QCOMPARE(satirlar[3], u"Kargo    : Kendi Aracımız"_s);
    QCOMPARE(satirlar[4], u"Tutar    : "_s + Etiket(u"geneltoplaml"_s));
    QCOMPARE(satirlar[5], u"Kargo    : Tevrano Dağıtım Aracı"_s);
    QCOMPARE(satirlar[6], u"Açıklama : Öğleden önce"_s);
    // The confirmation repeats the overdue-balance text shown under the basket.
    QCOMPARE(bakiye, Etiket(u"lbluyarbakiye"_s));

    // This time the confirmation is accepted and any other dialog rejected.
    m_diyalog = [](QDialog* pencere) {
        return qobject_cast<TONAYSIP*>(pencere) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    m_seamler->mesajlar.clear();
    Tikla(*m_form, u"Button1"_s);
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Siparişiniz Gönderildi !"_s});
    // The highest IDNO for this customer is taken as the order just sent.
    const int idno = m_db->Deger(u"SELECT MAX(IDNO) FROM SIPARISLER WHERE CARINO = ?"_s, {CariNo()}).toInt();
    QCOMPARE(m_db->Deger(u"SELECT VERENINNOTU FROM SIPARISLER WHERE IDNO = ?"_s, {idno}).toString(), not_);
    // The preselected second delivery option is stored as 2 and the third cargo type as 3.
    QCOMPARE(m_db->Deger(u"SELECT TESLIMID FROM SIPARISLER WHERE IDNO = ?"_s, {idno}).toInt(), 2);
    QCOMPARE(m_db->Deger(u"SELECT KARGOTURID FROM SIPARISLER WHERE IDNO = ?"_s, {idno}).toInt(), 3);
    // Of three lines only the two marked ones became order lines, and none of them is the unmarked
    // SIRANO.
    QCOMPARE(m_db->Deger(u"SELECT COUNT(*) FROM SIPARIS_SATIRLARI WHERE IDNO = ?"_s, {idno}).toInt(), 2);
    QCOMPARE(
        m_db->Deger(u"SELECT COUNT(*) FROM SIPARIS_SATIRLARI WHERE IDNO = ? AND SEPETSIRANO = ?"_s, {idno, kalacak})
            .toInt(),
        0);
    // The server basket keeps only the unmarked line, the client shows one row with caption
    // "1=Sepet", and the note box is emptied.
    QCOMPARE(m_db->Deger(u"SELECT SIRANO FROM SEPET WHERE CARINO = ?"_s, {CariNo()}).toInt(), kalacak);
    QCOMPARE(sepet.RecordCount(), 1);
    QCOMPARE(m_form->SekmeBasligi(TSekme::Sepet), u"1=Sepet"_s);
    QVERIFY(m_form->findChild<QPlainTextEdit*>(u"aciklamagir"_s)->toPlainText().isEmpty());
}

// The server stops while the lines are being marked: one connection message, and the screen shows
// the marks the server holds, also after it is back.
void TestSepetSunucu::sunucuDurunca_isaretlerSunucununkidir() {
    Ara(u"FREN"_s);
    for (int i = 0; i < 3; ++i)
        SepeteKoy(i, 1);
    SepetSekmesineGec();
    // All marks are cleared first so Button4 must store each mark anew.
    Tikla(*m_form, u"Button5"_s);
    const datasnap::TClientDataSet& sepet = *m_form->Sepet()->SepetVerisi();
    // The server goes down right after the first line's mark was stored.
    QMetaObject::Connection kes =
        connect(m_form->Sepet()->SepetVerisi(), &datasnap::TClientDataSet::rowChanged, this, [this] {
            if (m_sunucu->Calisiyor())
                m_sunucu->Oldur();
        });
    Tikla(*m_form, u"Button4"_s);
    // The hook is disconnected so later row changes, such as the reload below, cannot stop the
    // restarted server.
    disconnect(kes);
    // Three lines failed or were skipped, but only one connection message is shown.
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
    const auto isaretler = [&] {
        QList<int> s;
        for (int r = 0; r < sepet.RecordCount(); ++r)
            s << sepet.ValueAt(r, Alan(sepet, u"SEC"_s)).toInt();
        return s;
    };
    // Only the first line's mark reached the server, and the screen shows exactly that: 1, 0, 0.
    QCOMPARE(isaretler(), (QList<int>{1, 0, 0}));
    // With one line marked, the subtotal equals that line's TUTAR alone.
    QCOMPARE(Etiket(u"aratoplaml"_s), ParaYaz(Yuvarla(sepet.ValueAt(0, Alan(sepet, u"TUTAR"_s)).toDouble())));

    // Restarted on the same port; a reload must give the same marks, proving the screen already
    // matched the server.
    QVERIFY(m_sunucu->Baslat({u"--port"_s, QString::number(m_sunucu->Port())}));
    m_form->Sepet()->SepetYenile();
    QCOMPARE(isaretler(), (QList<int>{1, 0, 0}));
}

// The basket grid as a workbook that LibreOffice reads back with the same rows; a cancelled save
// dialog writes nothing.
void TestSepetSunucu::excelKaydet() {
    Ara(u"FREN"_s);
    SepeteKoy(0, 2);
    SepeteKoy(1, 7);
    SepetSekmesineGec();
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(u"sepet"_s);
    QString sorulan;
    // Returning an empty path stands for a cancelled save dialog. The filter it was offered is
    // kept to check it names *.xls* files.
    sistem::KayitDosyasiSormayiAyarla([&](const QString&, const QString& suzgec) {
        sorulan = suzgec;
        return QString();
    });
    Tikla(*m_form, u"Button2"_s);
    QVERIFY(sorulan.contains(u"*.xls*"_s));
    QVERIFY(QDir(klasor.path()).isEmpty());

    // The path is returned without an extension, and the check expects ".xlsx" to be appended to
    // it.
    sistem::KayitDosyasiSormayiAyarla([&](const QString&, const QString&) { return dosya; });
    Tikla(*m_form, u"Button2"_s);
    sistem::KayitDosyasiSormayiAyarla({});
    QVERIFY(m_seamler->mesajlar.empty());
    const QString kitap = dosya + u".xlsx"_s;
    QVERIFY(QFileInfo::exists(kitap));

    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    QProcess p;
    p.setWorkingDirectory(klasor.path());
    // LibreOffice gets its own profile inside the temporary folder and converts the workbook to
    // CSV there, using the filter options exactly as given.
    p.start(soffice, {u"-env:UserInstallation=file://"_s + klasor.filePath(u"lo"_s), u"--headless"_s, u"--convert-to"_s,
                      u"csv:Text - txt - csv (StarCalc):44,34,76"_s, u"--outdir"_s, klasor.path(), kitap});
    QVERIFY(p.waitForFinished(120000));
    QFile csv(klasor.filePath(u"sepet.csv"_s));
    // If the CSV is missing, LibreOffice's error output is printed.
    QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(QString::fromUtf8(p.readAllStandardError())));
    const QStringList satirlar = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(satirlar.size(), 4); // captions, the two lines and the footer
    QVERIFY(satirlar[0].contains(u"Stok Açıklama"_s));
    const datasnap::TClientDataSet& sepet = *m_form->Sepet()->SepetVerisi();
    // Each basket row's barcode must appear in the CSV line at the same position.
    for (int r = 0; r < 2; ++r)
        QVERIFY2(satirlar[r + 1].contains(sepet.ValueAt(r, Alan(sepet, u"BARKOD"_s)).toString()),
                 qPrintable(satirlar[r + 1]));
    // The quantities arrive as numbers (shown with their two decimals).
    const QString iki = satirlar[1] + u'\n' + satirlar[2];
    // The pattern matches 2 or 2.00 as a whole comma-separated field. MultilineOption lets ^ and $
    // match at each line's ends.
    QVERIFY2(iki.contains(QRegularExpression(u"(^|,)2(\\.00)?(,|$)"_s, QRegularExpression::MultilineOption)),
             qPrintable(iki));
    QVERIFY2(iki.contains(QRegularExpression(u"(^|,)7(\\.00)?(,|$)"_s, QRegularExpression::MultilineOption)),
             qPrintable(iki));
}

// Showing the basket fetches the server's overdue warning for the customer into the red label.
void TestSepetSunucu::bakiyeUyarisiGelir() {
    QString beklenen;
    // The expected text is fetched on a cloned connection in the foreground, independent of the
    // form's own fetch.
    const std::unique_ptr<datasnap::TSQLConnection> kopya = m_form->bagc().CloneConnection();
    QVERIFY(OnPlandaCagir(*kopya, [&](TServerMethods1Client& p) { beklenen = p.CariVadeGunGecmismiBul(CariNo()); }));
    QVERIFY(!beklenen.isEmpty()); // the demo dealer has overdue movements
    SepetSekmesineGec();
    // Showing the basket tab starts the fetch; the label is polled until it holds the server's
    // text.
    QTRY_COMPARE_WITH_TIMEOUT(Etiket(u"lbluyarbakiye"_s), beklenen, kSure);
    QVERIFY(m_seamler->mesajlar.empty());
}

// A sales representative may change the unit price of a new line; the line keeps that price.
void TestSepetSunucu::temsilcininFiyatiGider() {
    const int cariNo = CariNo();
    // Set before login so GirisSonrasiCevap picks the dealer's customer for the representative.
    m_bayiCarisi = cariNo;
    // The machine name and m_kullanici decide how the second form logs in as "TEMSILCI1".
    TSahteMakine makine(u"TEST-MAKINE-1"_s);
    m_kullanici = u"TEMSILCI1"_s;
    TForm1 temsilci;
    QSignalSpy bitti(&temsilci, &TForm1::acilisGoreviBitti);
    temsilci.FormCreate();
    // FormCreate starts the opening task; the form is used only after acilisGoreviBitti fires.
    QVERIFY(bitti.wait(kSure));
    QCOMPARE(temsilci.sbilgi().CARINO(), cariNo);
    auto* kutu = temsilci.findChild<QLineEdit*>(u"araedit"_s);
    kutu->setText(u"FREN"_s);
    Tikla(temsilci, u"SpeedButton2"_s);
    QTRY_VERIFY_WITH_TIMEOUT(kutu->isEnabled(), kSure);
    QVERIFY(temsilci.StokListesi()->StokIzgarasi()->KaydaOdaklan(0));
    bool degisebilir = false;
    // The hook notes whether the price box is editable, types 123.45 over its content, presses
    // Enter, then confirms quantity 2.
    m_diyalog = [&degisebilir](QDialog* pencere) {
        auto* fiyat = pencere->findChild<widgets::TParaKutusu*>(u"birimfiyat"_s);
        degisebilir = !fiyat->isReadOnly();
        fiyat->selectAll();
        QTest::keyClicks(fiyat, u"123.45"_s);
        QTest::keyClick(fiyat, Qt::Key_Return);
        return DiyaloguOnayla(pencere, 2);
    };
    CiftTikla(temsilci.StokListesi()->StokIzgarasi());
    m_diyalog = {};
    QVERIFY(degisebilir);
    QCOMPARE(m_db->Deger(u"SELECT BIRIMFIYAT FROM SEPET WHERE CARINO = ?"_s, {cariNo}).toDouble(), 123.45);
    // The line total is 2 × 123.45 = 246.9, so the server used the typed price.
    QCOMPARE(m_db->Deger(u"SELECT TUTAR FROM SEPET WHERE CARINO = ?"_s, {cariNo}).toDouble(), 246.9);
}

// QTEST_MAIN supplies main, which creates the application object and runs the slots.
QTEST_MAIN(TestSepetSunucu)
#include "tst_sepet_sunucu.moc"
