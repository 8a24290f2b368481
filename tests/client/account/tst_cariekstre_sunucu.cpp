// The account in the main window against a real server process: a dealer opens the tab
// "Cari Ekstre", sees every movement with the running balance, opens invoices and collections,
// saves a card payment's receipt and exports the detail grids; failures are told once.
#include "client/account/ayrinti_faturau.h"
#include "client/account/ayrinti_tahsilatu.h"
#include "client/account/cariekstresayfasi.h"
#include "client/app/Unit1.h"
#include "client/remote/baglanti.h"
#include "client/remote/sayilar.h"
#include "client/session/girisformu.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "platform/system/sistem.h"
#include "tests/platform/grid/izgaradeneme.h"
#include "tests/support/anapencerefiksturu.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cmath>

using namespace Qt::StringLiterals;
using datasnap::TClientDataSet;

namespace {

// Timeout in milliseconds for waiting on the background statement load.
constexpr int kSure = 30000;
// Customer number of the logged-in dealer; initTestCase checks this, and every statement query
// here filters on it.
constexpr int kBayi3Cari = 1;
// A second dealer's customer number, used only for documents that must be refused.
constexpr int kBayi4Cari = 2;

// Reads the raw value of field `alan` at row `satir` by looking up the field's index by name.
QVariant Deger(const TClientDataSet& veri, int satir, QStringView alan) {
    return veri.ValueAt(satir, veri.FieldByName(alan)->Index());
}

// Runs pdftotext with -layout and writes the text to stdout ("-"). A timeout or a nonzero exit
// gives an empty string, so a later contains() check fails instead of hanging.
QString PdfMetni(const QString& dosya) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, dosya, u"-"_s});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns an empty array when the file cannot be opened, for example when the path is a folder.
QByteArray DosyaIcerigi(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Converts an OLE date, a day count from 30 December 1899 with the time as the fraction, to the
// locale's short date. The value is floored first, so 2.75 gives the same day as 2.0.
QString TarihYazisi(double ole) {
    return QLocale().toString(QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(ole))), QLocale::ShortFormat);
}

} // namespace

// Each test drives the main window's statement tab against a running server process. It checks the
// results against direct queries through m_db, and it answers modal dialogs through the m_diyalog
// hook.
class TstCariEkstreSunucu : public QObject, private TAnaPencereFiksturu {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void statementShowsEveryMovementWithTheRunningBalance();
    void invoiceOpensWithTheDatabasesValues_data();
    void invoiceOpensWithTheDatabasesValues();
    void collectionOpensWithItsRows_data();
    void collectionOpensWithItsRows();
    void receiptIsSavedOverTheOldOneAndOpened();
    void receiptFailuresAreTold_data();
    void receiptFailuresAreTold();
    void invoiceWithoutLinesIsOneMessage();
    void anotherCustomersDocumentsAreOneMessage();
    void serverDownGivesTheConnectionMessageOnce();
    void emptyStatementIsAnEmptyGrid();

private:
    // Dereferences the findChild result directly, so the statement page must exist under that
    // object name.
    TCariEkstreSayfasi& Sayfa() const { return *m_form->findChild<TCariEkstreSayfasi*>(u"sccariekstre"_s); }
    const TClientDataSet& Ekstre() const { return *Sayfa().Ekstre(); }
    void EkstreSekmesineGec();
    // Queries the database directly, so it still works after the server process has been stopped.
    int Hareket(const QString& turAdi, bool sanalPos = false) const;
    // Linear scan over the statement's records by IDNO; returns -1 when the movement is not shown.
    int Satir(int idno) const;
    void Ac(int idno, bool menuden);
    QString Etiket(QWidget& w, const QString& ad) const { return w.findChild<QLabel*>(ad)->text(); }
    // Joins the recorded messages into one line for QVERIFY2 output.
    QString Mesajlar() const { return m_seamler->MesajMetinleri().join(u" | "_s); }
};

void TstCariEkstreSunucu::initTestCase() {
    SUNUCU_MOTORU_HAZIR();
    QVERIFY(AnaPencereyiAc());
    // The statement and document queries assume this dealer, so the run stops early if the login
    // picked another customer.
    QCOMPARE(m_form->sbilgi().CARINO(), kBayi3Cari);
}

void TstCariEkstreSunucu::cleanupTestCase() {
    AnaPencereyiKapat();
}

void TstCariEkstreSunucu::init() {
    // A previous test may have stopped the server. It is restarted on the same port so the
    // client's connection settings still match.
    if (!m_sunucu->Calisiyor())
        QVERIFY(m_sunucu->Baslat({u"--port"_s, QString::number(m_sunucu->Port())}));
    // Leaves the statement tab, so EkstreSekmesineGec's tab change triggers a fresh load in every
    // test.
    m_form->findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentIndex(0);
    // Clears the recorded messages, modal dialogs and opened URLs, and resets the dialog hook, so
    // counts start from zero and no earlier handler answers a dialog.
    m_seamler->mesajlar.clear();
    m_seamler->modallar.clear();
    m_seamler->acilanlar.clear();
    m_diyalog = {};
}

// A person clicks the tab; the statement is fetched in the background.
void TstCariEkstreSunucu::EkstreSekmesineGec() {
    m_form->findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentWidget(m_form->SekmeSayfasi(TSekme::CariEkstre));
    // Right after the switch the page must be loading or must have its grid disabled, which shows
    // the fetch does not block the tab change.
    QVERIFY(Sayfa().Yukleniyor() || !Sayfa().EkstreIzgarasi()->isEnabled());
    // Lets background tasks finish first; the QTRY then waits for the page to leave its loading
    // state.
    TSeamler::TumGorevleriBekle();
    QTRY_VERIFY_WITH_TIMEOUT(!Sayfa().Yukleniyor(), kSure);
    QVERIFY(Sayfa().EkstreIzgarasi()->isEnabled());
}

// The first movement of the dealer's customer of type `turAdi` (with a card payment or without).
int TstCariEkstreSunucu::Hareket(const QString& turAdi, bool sanalPos) const {
    // The LEFT JOIN plus CASE keeps only movements with a card payment when sanalPos is set, and
    // only those without one otherwise. MIN picks the first; when nothing matches, the NULL reads
    // as 0.
    return m_db
        ->Deger(u"SELECT MIN(H.IDNO) FROM CARI_HAREKETLER H LEFT JOIN SANALPOS_ODEMELERI P ON P.IDNO = H.IDNO "
                "WHERE H.CARINO = ? AND H.TURADI = ? AND CASE WHEN P.SIRANO IS NULL THEN 0 ELSE 1 END = ?"_s,
                {kBayi3Cari, turAdi, sanalPos ? 1 : 0})
        .toInt();
}

int TstCariEkstreSunucu::Satir(int idno) const {
    for (int r = 0; r < Ekstre().RecordCount(); ++r)
        if (Deger(Ekstre(), r, u"IDNO").toInt() == idno)
            return r;
    return -1;
}

// Opens the movement `idno` of the statement with a double-click or with "Hareket İncele".
void TstCariEkstreSunucu::Ac(int idno, bool menuden) {
    const int satir = Satir(idno);
    QVERIFY(satir >= 0);
    // The movement has to be the focused record, because both the double-click and the menu item
    // act on the current row.
    QVERIFY(Sayfa().EkstreIzgarasi()->KaydaOdaklan(satir));
    // "H1" is the grid's context menu entry for "Hareket İncele".
    if (menuden)
        Sec(*Sayfa().EkstreIzgarasi(), u"H1"_s);
    else
        CiftTikla(Sayfa().EkstreIzgarasi());
}

// Every movement in date and document order; the running balance of each row is the rounded
// sum so far, its mark follows its sign, and the last one is the balance the database keeps.
void TstCariEkstreSunucu::statementShowsEveryMovementWithTheRunningBalance() {
    EkstreSekmesineGec();
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(Mesajlar()));
    // Same order the statement must show: by date, then by IDNO within a day.
    QSqlQuery q = m_db->Sorgu(u"SELECT IDNO, BORC, ALACAK FROM CARI_HAREKETLER WHERE CARINO = ? ORDER BY TARIH, IDNO"_s,
                              {kBayi3Cari});
    int satir = 0;
    double bakiye = 0, borc = 0, alacak = 0;
    for (; q.next(); ++satir) {
        QVERIFY(satir < Ekstre().RecordCount());
        QCOMPARE(Deger(Ekstre(), satir, u"IDNO").toInt(), q.value(0).toInt());
        // Rounds the running sum at each row the way the client does, so the expected balance
        // follows the same path. For example, debits of 0.1 and 0.2 with a credit of 0.3 end at 0,
        // not at a tiny remainder.
        bakiye = Yuvarla(bakiye + q.value(1).toDouble() - q.value(2).toDouble());
        // The unrounded debit and credit sums are compared only through ParaYaz, against the
        // footer text.
        borc += q.value(1).toDouble();
        alacak += q.value(2).toDouble();
        QCOMPARE(Deger(Ekstre(), satir, u"BAKIYE").toDouble(), bakiye);
        // B marks a positive balance, A a negative one, and a blank marks zero.
        QCOMPARE(Deger(Ekstre(), satir, u"D").toString(), bakiye > 0 ? u"B"_s : bakiye < 0 ? u"A"_s : u" "_s);
    }
    // Makes sure the fixture data is large enough for the check to mean something.
    QVERIFY(satir > 10);
    QCOMPARE(Ekstre().RecordCount(), satir);
    QCOMPARE(Sayfa().EkstreIzgarasi()->SatirSayisi(), satir);
    const double tlBakiye = m_db->Deger(u"SELECT TLBAKIYE FROM CARILER WHERE CARINO = ?"_s, {kBayi3Cari}).toDouble();
    // The last running balance must equal the balance stored on the customer, both as a value and
    // as the formatted text.
    QCOMPARE(Deger(Ekstre(), satir - 1, u"BAKIYE").toDouble(), tlBakiye);
    QCOMPARE(Ekstre().DisplayTextAt(satir - 1, Ekstre().FieldByName(u"BAKIYE")->Index()), ParaYaz(tlBakiye));

    QStringList altlar;
    // Footer entries come as (column, text) pairs and are mapped to field names; only BORC and
    // ALACAK are expected, in that order.
    for (const auto& [sutun, yazi] : Sayfa().EkstreIzgarasi()->AltBilgiYazilari())
        altlar << Sayfa().EkstreIzgarasi()->SutunAt(sutun).alan + u'=' + yazi;
    QCOMPARE(altlar, (QStringList{u"BORC="_s + ParaYaz(borc), u"ALACAK="_s + ParaYaz(alacak)}));
}

// A sale and a return open the invoice window with the database's header, lines and totals; its
// lines go to a workbook with "Excel Kaydet".
void TstCariEkstreSunucu::invoiceOpensWithTheDatabasesValues_data() {
    QTest::addColumn<QString>("turAdi");
    QTest::addColumn<bool>("menuden");
    QTest::newRow("sale, double-click") << u"Satış Faturası"_s << false;
    QTest::newRow("return, Hareket İncele") << u"İade Faturası"_s << true;
}
void TstCariEkstreSunucu::invoiceOpensWithTheDatabasesValues() {
    QFETCH(QString, turAdi);
    QFETCH(bool, menuden);
    EkstreSekmesineGec();
    const int idno = Hareket(turAdi);
    QTemporaryDir klasor;
    const QString kitap = klasor.filePath(u"fatura.xlsx"_s);
    // What the window showed, read while it was open.
    QString baslik;
    QMap<QString, QString> etiketler;
    int gridSatiri = -1;
    QList<QPair<int, QString>> altlar;
    // Called for each modal dialog. Because the window is modal, its labels, grid and export are
    // all read here, before the hook returns Rejected to close it.
    m_diyalog = [&](QDialog* pencere) {
        auto* w = qobject_cast<Tayrinti_fatura*>(pencere);
        if (!w)
            return int(QDialog::Rejected);
        baslik = w->windowTitle();
        for (const QString& ad : {u"_evrakno"_s, u"_evrakcinsi"_s, u"_saticiadi"_s, u"_vadegun"_s, u"_tarih"_s,
                                  u"aratoplaml"_s, u"indiriml"_s, u"nettutarl"_s, u"vergil"_s, u"geneltoplaml"_s})
            etiketler[ad] = Etiket(*w, ad);
        auto* izgara = w->findChild<grid::TVeriIzgarasi*>(u"cxGrid2"_s);
        gridSatiri = izgara->SatirSayisi();
        altlar = izgara->AltBilgiYazilari();
        // Makes the save dialog answer with the temporary workbook path, then restores the default
        // so later tests get the normal dialog.
        sistem::KayitDosyasiSormayiAyarla([&](const QString&, const QString&) { return kitap; });
        Tikla(*w, u"Button2"_s);
        sistem::KayitDosyasiSormayiAyarla({});
        return int(QDialog::Rejected);
    };
    Ac(idno, menuden);
    // Exactly one window was opened, whichever way the movement was opened.
    QCOMPARE(m_seamler->modallar.size(), size_t(1));
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(Mesajlar()));
    QCOMPARE(baslik, u"Evrak Ayrıntısı"_s);

    // Column order here gives the f.value indexes below. COALESCE turns a missing seller into an
    // empty name, which the non-empty check rejects.
    QSqlQuery f = m_db->Sorgu(u"SELECT F.EVRAKNO, F.STOKHAR_HAREKETTIPI2, COALESCE(S.SATICIADI, ''), F.STOKHAR_VADE, "
                              "F.STOKHAR_HAREKETTARIHI, F.TOPLAM, F.TOPLAMINDIRIM, F.MATRAH, F.KDVTUTAR, F.KDVDAHIL "
                              "FROM FATURALAR F LEFT JOIN SATICILAR S ON S.SATICINO = F.SATICINO WHERE F.IDNO = ?"_s,
                              {idno});
    QVERIFY(f.next());
    QCOMPARE(etiketler[u"_evrakno"_s], f.value(0).toString());
    QCOMPARE(etiketler[u"_evrakcinsi"_s], turAdi);
    QCOMPARE(etiketler[u"_saticiadi"_s], f.value(2).toString());
    QVERIFY(!etiketler[u"_saticiadi"_s].isEmpty());
    // The due value is shown as a whole number of days.
    QCOMPARE(etiketler[u"_vadegun"_s], QString::number(f.value(3).toInt()));
    QCOMPARE(etiketler[u"_tarih"_s], TarihYazisi(f.value(4).toDouble()));
    QCOMPARE(etiketler[u"aratoplaml"_s], ParaYaz(f.value(5).toDouble()));
    QCOMPARE(etiketler[u"indiriml"_s], ParaYaz(f.value(6).toDouble()));
    QCOMPARE(etiketler[u"nettutarl"_s], ParaYaz(f.value(7).toDouble()));
    QCOMPARE(etiketler[u"vergil"_s], ParaYaz(f.value(8).toDouble()));
    QCOMPARE(etiketler[u"geneltoplaml"_s], ParaYaz(f.value(9).toDouble()));

    const int satirSayisi = m_db->Deger(u"SELECT COUNT(*) FROM FATURA_SATIRLARI WHERE IDNO = ?"_s, {idno}).toInt();
    const double miktar =
        m_db->Deger(u"SELECT SUM(STOKHAR_MIKTAR) FROM FATURA_SATIRLARI WHERE IDNO = ?"_s, {idno}).toDouble();
    QCOMPARE(gridSatiri, satirSayisi);
    // The grid footer has two entries: the line count, then the quantity sum.
    QCOMPARE(altlar.size(), 2);
    QCOMPARE(altlar[0].second, QString::number(satirSayisi));
    QCOMPARE(altlar[1].second, ParaYaz(miktar));

    QVERIFY(QFileInfo::exists(kitap));
    // Comes after the file-existence check, so the save itself is still tested on machines without
    // unzip.
    if (!deneme::UnzipVar())
        QSKIP("unzip is not installed");
    const deneme::TSayfa sayfa = deneme::SayfaOku(kitap);
    // One header row plus at least one row per invoice line.
    QVERIFY(sayfa.size() >= satirSayisi + 1);
    QCOMPARE(sayfa[0][0].deger, u"Oem No"_s);
    // Deger returns the first row of this ordered query, which is the first line's name; the sheet
    // must show it in row 1, column 1.
    const QString ilkAd = m_db->Deger(u"SELECT S.ADI FROM FATURA_SATIRLARI L JOIN STOKLAR S ON S.STOK_STOKNO = "
                                      "L.STOK_STOKNO WHERE L.IDNO = ? ORDER BY L.SIRANO"_s,
                                      {idno})
                              .toString();
    QCOMPARE(sayfa[1][1].deger, ilkAd);
}

// A collection, a card payment and a payment open the collection window with their rows; only
// the card payment offers "PDF Al".
void TstCariEkstreSunucu::collectionOpensWithItsRows_data() {
    QTest::addColumn<QString>("turAdi");
    QTest::addColumn<bool>("sanalPos");
    QTest::newRow("collection") << u"Tahsilat"_s << false;
    QTest::newRow("card payment") << u"Tahsilat"_s << true;
    QTest::newRow("payment") << u"Tediye"_s << false;
}
void TstCariEkstreSunucu::collectionOpensWithItsRows() {
    QFETCH(QString, turAdi);
    QFETCH(bool, sanalPos);
    EkstreSekmesineGec();
    const int idno = Hareket(turAdi, sanalPos);
    // What the window showed, read while it was open.
    QString baslik;
    QStringList satirlar;
    int gridSatiri = -1;
    int sirano = -1;
    bool pdfAl = false;
    // Reads the collection window while it is open, then closes it with Rejected.
    m_diyalog = [&](QDialog* pencere) {
        auto* w = qobject_cast<Tayrinti_tahsilat*>(pencere);
        if (!w)
            return int(QDialog::Rejected);
        baslik = w->windowTitle();
        const TClientDataSet& tah = w->Tah();
        // Each row becomes "Cins|shown Tutar|EvrakNo", so order, money formatting and document
        // numbers are compared in one list.
        for (int r = 0; r < tah.RecordCount(); ++r)
            satirlar << Deger(tah, r, u"Cins").toString() + u'|' +
                            tah.DisplayTextAt(r, tah.FieldByName(u"Tutar")->Index()) + u'|' +
                            Deger(tah, r, u"EvrakNo").toString();
        gridSatiri = w->findChild<grid::TVeriIzgarasi*>(u"cxGrid2"_s)->SatirSayisi();
        sirano = w->Sirano();
        // Uses the button's hidden flag, which does not depend on whether the window is on screen
        // at that moment.
        pdfAl = !w->findChild<QPushButton*>(u"belgeyaz"_s)->isHidden();
        return int(QDialog::Rejected);
    };
    Ac(idno, false);
    QCOMPARE(m_seamler->modallar.size(), size_t(1));
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(Mesajlar()));
    QCOMPARE(baslik, u"Evrak Ayrıntı"_s);
    QStringList beklenen;
    QSqlQuery q = m_db->Sorgu(u"SELECT CINS, TUTAR, EVRAKNO FROM TAHSILATLAR WHERE IDNO = ? ORDER BY SIRANO"_s, {idno});
    while (q.next())
        beklenen << q.value(0).toString() + u'|' + ParaYaz(q.value(1).toDouble()) + u'|' + q.value(2).toString();
    // Guards against a fixture movement with no collection rows, where two empty lists would
    // compare equal.
    QVERIFY(!beklenen.isEmpty());
    QCOMPARE(satirlar, beklenen);
    QCOMPARE(gridSatiri, beklenen.size());
    // A movement without a card payment has no row here; the NULL reads as 0, which is the
    // expected Sirano.
    const QVariant posNo = m_db->Deger(u"SELECT SIRANO FROM SANALPOS_ODEMELERI WHERE IDNO = ?"_s, {idno});
    QCOMPARE(sirano, sanalPos ? posNo.toInt() : 0);
    QCOMPARE(pdfAl, sanalPos);
}

// "PDF Al" writes the receipt byte for byte into the documents folder in place of an older file
// of the same name and hands it to the system's viewer; pdftotext reads it.
void TstCariEkstreSunucu::receiptIsSavedOverTheOldOneAndOpened() {
    EkstreSekmesineGec();
    const int idno = Hareket(u"Tahsilat"_s, true);
    const int posNo = m_db->Deger(u"SELECT SIRANO FROM SANALPOS_ODEMELERI WHERE IDNO = ?"_s, {idno}).toInt();
    const QString dosya = Tayrinti_tahsilat::DekontDosyasi(posNo);
    QCOMPARE(QFileInfo(dosya).fileName(), u"sanalposodeme%1.pdf"_s.arg(posNo));
    // The receipt must go straight into the documents folder, not into a subfolder of it.
    QCOMPARE(QFileInfo(dosya).absolutePath(), QFileInfo(BelgelerKlasoruVer()).absoluteFilePath());
    // Creates the folder so the older file below can be written into it.
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    {
        QFile eski(dosya);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("an older receipt");
    }
    m_diyalog = [](QDialog* pencere) {
        if (qobject_cast<Tayrinti_tahsilat*>(pencere))
            Tikla(*pencere, u"belgeyaz"_s);
        return int(QDialog::Rejected);
    };
    Ac(idno, false);
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(Mesajlar()));
    // The saved file must equal the PDF column byte for byte, and this also shows the older
    // content was replaced.
    QCOMPARE(DosyaIcerigi(dosya),
             m_db->Deger(u"SELECT PDF FROM SANALPOS_ODEMELERI WHERE SIRANO = ?"_s, {posNo}).toByteArray());
    // The viewer was asked exactly once, and with the saved file's local URL.
    QCOMPARE(m_seamler->acilanlar.size(), size_t(1));
    QCOMPARE(m_seamler->acilanlar[0], QUrl::fromLocalFile(dosya));
    QVERIFY(PdfMetni(dosya).contains(u"SANAL POS ÖDEME DEKONTU"_s));
}

// A receipt that cannot be fetched, saved or opened is told once; a receipt not fetched leaves
// the older file as it was.
void TstCariEkstreSunucu::receiptFailuresAreTold_data() {
    QTest::addColumn<QString>("bozukluk");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<bool>("eskisiKalir");
    QTest::newRow("server down") << u"sunucu"_s << BaglantiHataMesaji() << true;
    QTest::newRow("folder cannot take the file") << u"klasor"_s << u"Ödeme dekontu kaydedilemedi"_s << false;
    QTest::newRow("no viewer") << u"acilmaz"_s << u"Ödeme dekontu kaydedildi ancak açılamadı"_s << false;
}
void TstCariEkstreSunucu::receiptFailuresAreTold() {
    QFETCH(QString, bozukluk);
    QFETCH(QString, mesaj);
    QFETCH(bool, eskisiKalir);
    EkstreSekmesineGec();
    const int idno = Hareket(u"Tahsilat"_s, true);
    const int posNo = m_db->Deger(u"SELECT SIRANO FROM SANALPOS_ODEMELERI WHERE IDNO = ?"_s, {idno}).toInt();
    const QString dosya = Tayrinti_tahsilat::DekontDosyasi(posNo);
    // Removes a file or a folder left at the receipt path by an earlier row, so each row starts
    // from a known state.
    QFile::remove(dosya);
    QDir(dosya).removeRecursively();
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    if (bozukluk == u"klasor"_s) {
        QVERIFY(QDir().mkpath(dosya)); // a folder where the file should go
    } else {
        QFile eski(dosya);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("an older receipt");
    }
    if (bozukluk == u"acilmaz"_s)
        sistem::KabuktaAcmayiAyarla([](const QUrl&) { return false; });
    m_diyalog = [this, bozukluk](QDialog* pencere) {
        if (!qobject_cast<Tayrinti_tahsilat*>(pencere))
            return int(QDialog::Rejected);
        // Stopped only after the window has loaded, so it is the receipt fetch that fails, not the
        // opening.
        if (bozukluk == u"sunucu"_s)
            m_sunucu->Durdur();
        Tikla(*pencere, u"belgeyaz"_s);
        return int(QDialog::Rejected);
    };
    Ac(idno, false);
    // Puts back the opener that records URLs for later tests; this runs after Ac, because the
    // modal window has closed by then.
    sistem::KabuktaAcmayiAyarla([this](const QUrl& adres) {
        m_seamler->acilanlar.push_back(adres);
        return true;
    });
    QCOMPARE(m_seamler->mesajlar.size(), size_t(1));
    // startsWith, because the message may carry detail after the fixed part.
    QVERIFY2(m_seamler->mesajlar[0].metin.startsWith(mesaj), qPrintable(Mesajlar()));
    // Only the server row keeps the older file; in the other rows the download has already
    // replaced it or was never written.
    if (eskisiKalir)
        QCOMPARE(DosyaIcerigi(dosya), QByteArray("an older receipt"));
    if (bozukluk == u"klasor"_s) {
        QVERIFY(QFileInfo(dosya).isDir());
        // The failed save leaves no file named sanalposodeme* next to the folder.
        QCOMPARE(QDir(QFileInfo(dosya).absolutePath()).entryList({u"sanalposodeme*"_s}, QDir::Files), QStringList());
        QDir(dosya).removeRecursively();
    }
    if (bozukluk == u"acilmaz"_s)
        QVERIFY(DosyaIcerigi(dosya).startsWith("%PDF-"));
    // In every row, no URL was handed to a recording viewer.
    QVERIFY(m_seamler->acilanlar.empty());
}

// An invoice whose lines are gone is one message and no window.
void TstCariEkstreSunucu::invoiceWithoutLinesIsOneMessage() {
    EkstreSekmesineGec();
    // MAX picks the newest sales invoice of the dealer, whose lines are then deleted directly in
    // the database.
    const int idno =
        m_db->Deger(u"SELECT MAX(H.IDNO) FROM CARI_HAREKETLER H WHERE H.CARINO = ? AND H.TURADI = 'Satış Faturası'"_s,
                    {kBayi3Cari})
            .toInt();
    m_db->Komut(u"DELETE FROM FATURA_SATIRLARI WHERE IDNO = ?"_s, {idno});
    Ac(idno, false);
    QCOMPARE(m_seamler->mesajlar.size(), size_t(1));
    QCOMPARE(m_seamler->mesajlar[0].metin, u"Fatura bulunamadı."_s);
    QVERIFY(m_seamler->modallar.empty());
}

// Another customer's invoice or collection is refused to this dealer: the server's words once,
// no window.
void TstCariEkstreSunucu::anotherCustomersDocumentsAreOneMessage() {
    // Finds the first document of the other dealer's customer; such a document never appears in
    // this dealer's statement.
    const auto belge = [this](const QString& tur) {
        return m_db
            ->Deger(u"SELECT MIN(IDNO) FROM CARI_HAREKETLER WHERE CARINO = ? AND TURADI = ?"_s, {kBayi4Cari, tur})
            .toInt();
    };
    const int fatura = belge(u"Satış Faturası"_s);
    const int tahsilat = belge(u"Tahsilat"_s);
    QVERIFY(fatura > 0 && tahsilat > 0);
    // Opens the documents directly with this dealer's customer number, bypassing the grid, so that
    // only the server can refuse them.
    Tayrinti_fatura::Ac(m_form.get(), m_form->bagc(), kBayi3Cari, fatura);
    Tayrinti_tahsilat::Ac(m_form.get(), m_form->bagc(), tahsilat);
    // One message per refused document, in call order, and no window.
    QCOMPARE(m_seamler->mesajlar.size(), size_t(2));
    QVERIFY2(m_seamler->mesajlar[0].metin.startsWith(u"Fatura bilgileri alınamadı:\n"_s), qPrintable(Mesajlar()));
    QVERIFY2(m_seamler->mesajlar[1].metin.startsWith(u"Tahsilat bilgileri alınamadı:\n"_s), qPrintable(Mesajlar()));
    for (const MesajIstegi& m : m_seamler->mesajlar)
        QVERIFY2(m.metin.contains(u"yetki"_s), qPrintable(m.metin)); // the server's reason
    QVERIFY(m_seamler->modallar.empty());
}

// With the server down, the statement keeps what it showed and the connection message comes
// once; opening a document then is one message and no window.
void TstCariEkstreSunucu::serverDownGivesTheConnectionMessageOnce() {
    EkstreSekmesineGec();
    const int satirSayisi = Ekstre().RecordCount();
    QVERIFY(satirSayisi > 0);
    m_sunucu->Durdur();
    // Switches tabs away and back so the statement is fetched again while the server is down.
    m_form->findChild<QTabWidget*>(u"sPageControl1"_s)->setCurrentIndex(0);
    EkstreSekmesineGec();
    // The stopped server produces exactly one message, of the error kind.
    QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
    QCOMPARE(m_seamler->mesajlar[0].tur, int(mtError));
    // The failed reload leaves the earlier rows in both the dataset and the grid.
    QCOMPARE(Ekstre().RecordCount(), satirSayisi);
    QCOMPARE(Sayfa().EkstreIzgarasi()->SatirSayisi(), satirSayisi);

    for (const QString& tur : {u"Satış Faturası"_s, u"Tahsilat"_s}) {
        // Cleared on each pass, so every document attempt must add exactly one connection message.
        m_seamler->mesajlar.clear();
        Ac(Hareket(tur), false);
        QCOMPARE(m_seamler->MesajMetinleri(), QStringList{BaglantiHataMesaji()});
    }
    QVERIFY(m_seamler->modallar.empty());
}

// A customer without movements sees an empty grid and no message.
void TstCariEkstreSunucu::emptyStatementIsAnEmptyGrid() {
    // Removes the movements before the tab is opened, so the first fetch returns no rows.
    m_db->Komut(u"DELETE FROM CARI_HAREKETLER WHERE CARINO = ?"_s, {kBayi3Cari});
    EkstreSekmesineGec();
    QVERIFY2(m_seamler->mesajlar.empty(), qPrintable(Mesajlar()));
    QCOMPARE(Ekstre().RecordCount(), 0);
    QCOMPARE(Sayfa().EkstreIzgarasi()->SatirSayisi(), 0);
}

QTEST_MAIN(TstCariEkstreSunucu)
#include "tst_cariekstre_sunucu.moc"
