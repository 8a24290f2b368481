// The customer selection window and its date dialog, headless, against a real server process
// with the seeded demo data and a fixture of known content.
#include "client/account/seccariu.h"
#include "client/account/tarihsecu.h"
#include "client/orders/bakiyesiparisler.h"
#include "client/remote/baglanti.h"
#include "client/remote/proxim.h"
#include "client/remote/utils.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "platform/system/sistem.h"
#include "server/seed/tohum.h"
#include "tests/support/carifiksturu.h"
#include "tests/support/sunucusureci.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace datasnap;
namespace fx = carifiksturu;

namespace {

// Looks up the fixed machine entry whose user name matches and returns its machine id; an unknown
// user gives an empty string, which is then what BuyukGetir receives.
QString Makine(const char* kullanici) {
    for (const TSabitMakine& m : SabitMakineler())
        if (QLatin1String(m.kullanici) == QLatin1String(kullanici))
            return QString::fromLatin1(m.bilgisayarId);
    return {};
}

// Extracts the text of a PDF with the pdftotext tool so that tests can search the report for
// names.
QString PdfMetni(const QString& dosya) {
    QProcess p;
    // The "-" argument makes pdftotext write to standard output, which is read back below instead
    // of a side file.
    p.start(u"pdftotext"_s, {dosya, u"-"_s});
    // A process that fails to start, runs longer than 30 seconds or exits non-zero yields an empty
    // string, so a later contains() check fails rather than hangs.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A returned table in a data set of its own.
std::unique_ptr<TClientDataSet> Okuyucu(TDBXReader* okuyucu) {
    // The data set is created even for a null reader, so callers always get an object and
    // CariNolari then finds no rows.
    auto veri = std::make_unique<TClientDataSet>();
    if (okuyucu)
        CopyReaderToClientDataSet(*okuyucu, *veri);
    return veri;
}

// Collects the customer numbers of every row as a set, so comparisons ignore row order and
// duplicates; a data set without a CARINO field gives an empty set because the loop condition
// checks the field first.
QSet<int> CariNolari(const TClientDataSet& veri) {
    QSet<int> s;
    const TField* no = veri.FindField(u"CARINO");
    for (int i = 0; no && i < veri.RecordCount(); ++i)
        s.insert(veri.ValueAt(i, no->Index()).toInt());
    return s;
}

// Overload that lets a call pass Okuyucu's result straight through, as in
// CariNolari(Okuyucu(...)).
QSet<int> CariNolari(const std::unique_ptr<TClientDataSet>& veri) {
    return CariNolari(*veri);
}

} // namespace

// Drives the customer selection window through its widgets and actions. Each result is compared
// with the same server call made over a separate connection, and the message, shell-open,
// process-exit and modal hooks are replaced so that nothing blocks or leaves the test.
class TstSeccari : public QObject {
    Q_OBJECT
private:
    // Temporary home directory; initTestCase points HOME at it so the documents folder and the
    // saved reports stay inside it.
    QTemporaryDir m_ev;
    std::unique_ptr<TSunucuSureci> m_sunucu;
    // Connection shared by every window under test; init resets its port and credentials because
    // some tests change them.
    TSQLConnection m_bag;
    // Session of TEMSILCI1 fetched once; each test works on a copy so that any change the window
    // makes does not leak into later tests.
    TSonucBilgisi m_temsilci;
    // Texts of every message box, each answered with mrOk by the hook set in initTestCase.
    QStringList m_mesajlar;
    // URLs the window asked the shell to open; no viewer is started.
    QList<QUrl> m_acilanlar;
    // Exit codes passed to the process-exit hook.
    QList<int> m_bitisler;
    // Number of date dialogs answered by ModalKancasiniKur; reset in init.
    int m_tarihSorulari = 0;
    // Whether the last date dialog showed its second picker, telling one-date reports from
    // two-date ones.
    bool m_tarih2Gorunur = false;

    // The missing child's name goes to the test log through qWarning; the null pointer is returned
    // as it is.
    template <class T> static T* Bul(QWidget& w, const QString& ad) {
        T* nesne = w.findChild<T*>(ad);
        if (!nesne)
            qWarning("no %s", qPrintable(ad));
        return nesne;
    }

    // The credentials of a demo user (password 1234), as the login puts them on its connection.
    static void Kimlik(TSQLConnection& b, const QString& kullanici) {
        // The window's calls authenticate with these two parameters; every demo user shares the
        // password 1234.
        b.Params().SetValues(u"DSAuthUser"_s, kullanici);
        b.Params().SetValues(u"DSAuthPassword"_s, u"1234"_s);
    }

    // What the server answers outside the window, to compare with.
    template <class F> auto Dogrudan(F&& f, const QString& kullanici = u"TEMSILCI1"_s) {
        // Its own connection to the server, independent of m_bag, so the reference answer does not
        // depend on anything the window changed.
        TSQLConnection b;
        b.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        b.Params().SetValues(u"Port"_s, QString::number(m_sunucu->Port()));
        Kimlik(b, kullanici);
        b.Open();
        TServerMethods1Client p(&b);
        // The return type follows the lambda's, so one helper serves sets, counts and session
        // objects.
        return f(p);
    }

    std::unique_ptr<Tseccari> Pencere(TSonucBilgisi* bilgi) {
        // The window works on the shared connection and writes its choice into the session object
        // passed in.
        auto w = std::make_unique<Tseccari>(nullptr, &m_bag, bilgi);
        // The counts are loaded before showing, so the button texts can be checked right after
        // Pencere returns.
        w->SepetSayisiYaz();
        w->TusSonuclari();
        w->show();
        // Makes the window active so keyboard focus, checked with hasFocus, can settle even
        // without a display.
        QApplication::setActiveWindow(w.get());
        return w;
    }

    static void Ara(Tseccari& w, const QString& metin) {
        auto* edit = w.findChild<QLineEdit*>(u"NEdit1"_s);
        // Cleared first so the new text replaces the previous search instead of being appended to
        // it.
        edit->clear();
        QTest::keyClicks(edit, metin);
        // Return starts the search in the edit; typeahead alone does not load rows.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static QString Etiket(Tseccari& w, const QString& ad) { return Bul<QLabel>(w, ad)->text(); }

    static void Tetikle(Tseccari& w, const QString& eylem) {
        QAction* a = w.findChild<QAction*>(eylem);
        // QVERIFY in a void helper only returns from it on failure; the calling test is still
        // marked as failed.
        QVERIFY(a);
        a->trigger();
    }

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        // Without a valid temporary directory, HOME would point at a path that does not exist.
        QVERIFY(m_ev.isValid());
        qputenv("HOME", QFile::encodeName(m_ev.path()));
        // Qt's test mode sends the standard locations to test-only folders, which now sit under
        // the temporary home.
        QStandardPaths::setTestModeEnabled(true);
        // The Turkish locale gives the comma decimals expected in texts such as "250,50".
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        // The fixture is written before the server starts, so the server sees it from its first
        // request.
        QVERIFY(fx::Ekle(m_sunucu->Veritabani()));
        QVERIFY(m_sunucu->Baslat());
        m_bag.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        m_bag.Params().SetValues(u"Port"_s, QString::number(m_sunucu->Port()));
        // Dogrudan yields a temporary unique_ptr; its content is copied into the member before the
        // pointer goes away at the end of the statement.
        m_temsilci.Kopyala(*Dogrudan([](TServerMethods1Client& p) {
            auto s = std::make_unique<TSonucBilgisi>();
            s->Kopyala(*p.BuyukGetir(Makine("TEMSILCI1")));
            return s;
        }));
        // Checks the customer type of the fetched session before any test relies on it.
        QCOMPARE(m_temsilci.MusteriTipi(), 1);

        // Every message box is answered immediately with OK and its text recorded, so no test
        // waits for a click.
        MesajCevaplayicisiniAyarla([this](const MesajIstegi& istek) {
            m_mesajlar << istek.metin;
            return static_cast<int>(mrOk);
        });
        // Records the exit code instead of leaving; vazgecEndsTheProgram also expects a
        // TSurecBitti exception from the click.
        sistem::SurecBitirmeyiAyarla([this](int kod) { m_bitisler << kod; });
        // Returning true reports the opening as successful without starting an external program.
        sistem::KabuktaAcmayiAyarla([this](const QUrl& adres) {
            m_acilanlar << adres;
            return true;
        });
        ModalKancasiniKur();
        // Waits become no-ops so the tests do not sleep.
        BeklemeyiAyarla([](std::chrono::milliseconds) {});
    }

    void init() {
        m_mesajlar.clear();
        m_acilanlar.clear();
        m_bitisler.clear();
        m_tarihSorulari = 0;
        // Undoes the port change of unreachableServerKeepsTheListAndSaysSo.
        m_bag.Params().SetValues(u"Port"_s, QString::number(m_sunucu->Port()));
        // Undoes the BAYI3 credentials set by refusedReportLeavesNoFile.
        Kimlik(m_bag, u"TEMSILCI1"_s);
    }

    void cleanupTestCase() {
        // Hooks are cleared before the server goes away, so nothing left over still calls into
        // this object.
        MesajCevaplayicisiniAyarla({});
        sistem::SurecBitirmeyiAyarla({});
        sistem::KabuktaAcmayiAyarla({});
        sistem::ModalCalistirmayiAyarla({});
        m_sunucu.reset();
    }

    void windowLaysOutTheDesign() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        QCOMPARE(w->windowTitle(), u"Cari Seçimi"_s);
        QCOMPARE(Bul<QPushButton>(*w, u"Button1"_s)->text(), u"Seç"_s);
        QCOMPARE(Bul<QPushButton>(*w, u"Button2"_s)->text(), u"Vazgeç"_s);
        QCOMPARE(Bul<QPushButton>(*w, u"sepettus"_s)->toolTip(), u"Sipariş sepetinde \nstok olan carileri listeler."_s);
        QCOMPARE(Bul<QGroupBox>(*w, u"GroupBox1"_s)->title(), u"Cari Bilgileri"_s);
        QVERIFY(Bul<QGroupBox>(*w, u"GroupBox1"_s)->isHidden()); // no customer focused yet
        QCOMPARE(w->Cariler().RecordCount(), 0);                 // nothing listed before a search
        QCOMPARE(w->findChild<QAction*>(u"B1"_s)->text(), u"Bakiyelerini Göster"_s);
        QCOMPARE(w->findChild<QAction*>(u"C1"_s)->text(), u"Cari Özeti Göster"_s);
        QTRY_VERIFY(Bul<QLineEdit>(*w, u"NEdit1"_s)->hasFocus());

        // The grid shows the design's columns; every other field waits in the column chooser.
        Ara(*w, fx::kCariKod);
        auto* izgara = Bul<grid::TVeriIzgarasi>(*w, u"cxGrid1"_s);
        QCOMPARE(izgara->GorunurSutunlar(),
                 (QStringList{u"CARIKOD"_s, u"CARIADI"_s, u"SATICISI"_s, u"TLBAKIYE"_s, u"DURUM"_s, u"SEPET"_s,
                              u"ALINDI"_s, u"ONAYLANDI"_s, u"GORULDU"_s, u"HAZIRLANDI"_s, u"PARCALIHAZIRLANDI"_s}));
        QVERIFY(izgara->SutunSecicide(u"EMAIL") && !izgara->SutunGorunur(u"EMAIL"));
        // The CARINO column's header is its field name.
        QCOMPARE(izgara->SutunAt(izgara->SutunIndeksi(u"CARINO")).Baslik(), u"CARINO"_s);
    }

    void buttonsShowTheCounts() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        // The count the server gives over the direct connection is the expected button text.
        const int sepet = Dogrudan([&](TServerMethods1Client& p) { return p.SepetSayisi(OturumKopyasi(s)); });
        TTusSonuclari t;
        Dogrudan([&](TServerMethods1Client& p) {
            t.Kopyala(*p.TusSonuclariVer(OturumKopyasi(s)));
            return 0;
        });
        QVERIFY(sepet >= 1);
        QCOMPARE(Bul<QPushButton>(*w, u"sepettus"_s)->text(), QString::number(sepet));
        QCOMPARE(Bul<QPushButton>(*w, u"alinditus"_s)->text(), QString::number(t.Alindi()));
        QCOMPARE(Bul<QPushButton>(*w, u"onaylanditus"_s)->text(), QString::number(t.Onaylandi()));
        QCOMPARE(Bul<QPushButton>(*w, u"goruldutus"_s)->text(), QString::number(t.Goruldu()));
        QCOMPARE(Bul<QPushButton>(*w, u"parcalihazirlandi"_s)->text(), QString::number(t.ParcaliHazirlandi()));
        QCOMPARE(Bul<QPushButton>(*w, u"hazirlanditus"_s)->text(), QString::number(t.Hazirlandi()));
        QCOMPARE(Bul<QPushButton>(*w, u"sevktus"_s)->text(), QString::number(t.SevkEdildi()));
        QVERIFY(t.Alindi() > 0 && t.SevkEdildi() > 0);
    }

    void searchWithBlanksOnlyListsAll() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        // The server's answer to an empty search is the reference list for a search of blanks
        // only.
        const QSet<int> hepsi = Dogrudan(
            [&](TServerMethods1Client& p) { return CariNolari(Okuyucu(p.CariAra(OturumKopyasi(s), QString()))); });
        Ara(*w, u"   "_s);
        const QSet<int> blanklarla = CariNolari(w->Cariler());
        QCOMPARE(blanklarla, hepsi);
        QVERIFY(blanklarla.contains(fx::kCari));
        // More than three rows shows the list is not just the fixture's own customers.
        QVERIFY(blanklarla.size() > 3);

        Ara(*w, u"DENEME"_s);
        QCOMPARE(w->Cariler().RecordCount(), 1);
        Bul<QPushButton>(*w, u"sBitBtn2"_s)->click(); // "Tüm Carileri Listeler" empties the field first
        QCOMPARE(Bul<QLineEdit>(*w, u"NEdit1"_s)->text(), QString());
        QCOMPARE(CariNolari(w->Cariler()), blanklarla);
        const auto altBilgi = Bul<grid::TVeriIzgarasi>(*w, u"cxGrid1"_s)->AltBilgiYazilari();
        // The footer has a single summary, the row count; for example, seven customers show "7".
        QCOMPARE(altBilgi.size(), 1);
        QCOMPARE(altBilgi.front().second, QString::number(blanklarla.size()));
        QTRY_VERIFY(Bul<QLineEdit>(*w, u"NEdit1"_s)->hasFocus());
    }

    void typingIsUpperCaseAndTheFoundCustomerFillsTheDetails() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        Ara(*w, u"deneme oto"_s);
        auto* edit = Bul<QLineEdit>(*w, u"NEdit1"_s);
        QCOMPARE(edit->text(), u"DENEME OTO"_s);
        QCOMPARE(edit->selectedText(), edit->text()); // selected for the next search
        QVERIFY(w->isVisible());                      // Enter searched; it did not press "Seç"
        QCOMPARE(w->result(), 0);
        QCOMPARE(w->Cariler().RecordCount(), 1);
        QCOMPARE(Bul<grid::TVeriIzgarasi>(*w, u"cxGrid1"_s)->OdakliKayit(), 0);
        QVERIFY(!Bul<QGroupBox>(*w, u"GroupBox1"_s)->isHidden());
        QCOMPARE(Etiket(*w, u"carikod"_s), fx::kCariKod);
        QCOMPARE(Etiket(*w, u"cariadi"_s), fx::kCariAdi);
        QCOMPARE(Etiket(*w, u"ilce"_s), u"ODUNPAZARI/ESKİŞEHİR"_s);
        QCOMPARE(Etiket(*w, u"vergi"_s), u"ODUNPAZARI V.D./1234567890"_s);
        QCOMPARE(Etiket(*w, u"bakiye"_s), u"250,50 Alacaklı"_s);
        QCOMPARE(Etiket(*w, u"indirim"_s), u"12,5"_s);
        QCOMPARE(Etiket(*w, u"vade"_s), u"45"_s);

        Ara(*w, u"BOYLE BIR CARI YOK"_s);
        QCOMPARE(w->Cariler().RecordCount(), 0);
        QVERIFY(Bul<QGroupBox>(*w, u"GroupBox1"_s)->isHidden());
    }

    void statusButtonsListTheirCustomers_data() {
        // Each row pairs a status button with the code sent to CariSepetVer for the reference
        // list: basket 1, received 2, partly prepared 5, shipped 7.
        QTest::addColumn<QString>("tus");
        QTest::addColumn<int>("kod");
        QTest::newRow("basket") << u"sepettus"_s << 1;
        QTest::newRow("received") << u"alinditus"_s << 2;
        QTest::newRow("partly prepared") << u"parcalihazirlandi"_s << 5;
        QTest::newRow("shipped") << u"sevktus"_s << 7;
    }
    void statusButtonsListTheirCustomers() {
        QFETCH(QString, tus);
        QFETCH(int, kod);
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        Bul<QPushButton>(*w, tus)->click();
        const QSet<int> beklenen = Dogrudan(
            [&](TServerMethods1Client& p) { return CariNolari(Okuyucu(p.CariSepetVer(OturumKopyasi(s), kod))); });
        QCOMPARE(CariNolari(w->Cariler()), beklenen);
        QVERIFY(!beklenen.isEmpty());
    }

    void choosingWritesTheCustomerIntoTheSession() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        Ara(*w, fx::kCariKod);
        // The spy shows that "Seç" emits accepted exactly once.
        QSignalSpy kabul(w.get(), &QDialog::accepted);
        Bul<QPushButton>(*w, u"Button1"_s)->click();
        QCOMPARE(kabul.count(), 1);
        QCOMPARE(w->result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(s.CARINO(), fx::kCari);
        QCOMPARE(s.carikod(), fx::kCariKod);
        QCOMPARE(s.CariAdi(), fx::kCariAdi);
        // ADI and Sirano stay as they were, so the choice touches only the customer fields.
        QCOMPARE(s.ADI(), m_temsilci.ADI()); // nothing else changes
        QCOMPARE(s.Sirano(), m_temsilci.Sirano());
    }

    void doubleClickChoosesToo() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        Ara(*w, fx::kCariKod);
        QTableView* izgara = Bul<grid::TVeriIzgarasi>(*w, u"cxGrid1"_s)->Tablo();
        const QModelIndex hucre = izgara->currentIndex();
        const QPoint yer = izgara->visualRect(hucre).center();
        // The single click focuses the cell; the double-click at the same point then chooses.
        QTest::mouseClick(izgara->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(izgara->viewport(), Qt::LeftButton, {}, yer);
        QCOMPARE(w->result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(s.CARINO(), fx::kCari);
    }

    void withoutAFocusedCustomerSecDoesNothing() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        // A search with no hits leaves no focused row for "Seç" to act on.
        Ara(*w, u"BOYLE BIR CARI YOK"_s);
        Bul<QPushButton>(*w, u"Button1"_s)->click();
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), 0);
        QCOMPARE(s.CARINO(), m_temsilci.CARINO());
    }

    void vazgecEndsTheProgram() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        Ara(*w, fx::kCariKod);
        // The click is expected to end in TSurecBitti after the exit hook records code 0; the
        // session keeps its customer.
        QVERIFY_THROWS_EXCEPTION(sistem::TSurecBitti, Bul<QPushButton>(*w, u"Button2"_s)->click());
        QCOMPARE(m_bitisler, QList<int>{0});
        QCOMPARE(s.CARINO(), m_temsilci.CARINO());
    }

    void openRunsTheWindowModallyWithItsCounts() {
        TSonucBilgisi s = m_temsilci;
        QString sepetYazisi;
        // Captures the basket button's text from inside the modal run and rejects, so Ac returns
        // without user input.
        sistem::ModalCalistirmayiAyarla([&](QDialog* d) {
            sepetYazisi = d->findChild<QPushButton*>(u"sepettus"_s)->text();
            return static_cast<int>(QDialog::Rejected);
        });
        const int sonuc = Tseccari::Ac(nullptr, &m_bag, &s);
        // Restores the date-dialog hook that later tests rely on.
        ModalKancasiniKur();
        QCOMPARE(sonuc, static_cast<int>(QDialog::Rejected));
        QVERIFY(!sepetYazisi.isEmpty());
    }

    // Report 6 for customer 1234 is rapor1240.pdf in the documents folder, a readable PDF of that
    // customer; an older file of the same name is replaced.
    void customerSummaryReportIsSavedAndOpened() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        const QString dosya = QDir(BelgelerKlasoruVer()).filePath(u"rapor1240.pdf"_s);
        QCOMPARE(Tseccari::RaporDosyasi(6, 1234), dosya);
        // The documents folder may not exist yet under the temporary home.
        QDir().mkpath(QFileInfo(dosya).path());
        {
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            // An older file of the same name must be replaced by the new report.
            eski.write("eski");
        }
        Ara(*w, fx::kCariKod);
        // C1 asks for a date, ModalKancasiniKur accepts the preset one, and the report is saved
        // and handed to the shell.
        Tetikle(*w, u"C1"_s);
        QCOMPARE(m_tarihSorulari, 1);
        QVERIFY(!m_tarih2Gorunur); // one date
        QCOMPARE(m_acilanlar, QList<QUrl>{QUrl::fromLocalFile(dosya)});
        const QString metin = PdfMetni(dosya);
        QVERIFY2(metin.contains(fx::kCariAdi), qPrintable(metin));
        QVERIFY(metin.contains(fx::kTemsilci1Adi));
        QVERIFY(m_mesajlar.isEmpty());
    }

    // The sales table is of the customer the user pointed at, whatever the session holds.
    void salesTableReportIsOfTheFocusedCustomer() {
        TSonucBilgisi s = m_temsilci;
        // The session now holds another customer, so the file name shows which customer the report
        // was built for.
        s.SetCARINO(1);
        auto w = Pencere(&s);
        Ara(*w, fx::kCariKod);
        Tetikle(*w, u"CariAlSatTablosuSatcl1"_s);
        QVERIFY(m_tarih2Gorunur); // two dates
        const QString dosya = Tseccari::RaporDosyasi(7, fx::kCari);
        QCOMPARE(m_acilanlar, QList<QUrl>{QUrl::fromLocalFile(dosya)});
        QVERIFY(PdfMetni(dosya).contains(fx::kCariAdi));
    }

    void collectiveReportNeedsNoRow() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        Tetikle(*w, u"CariTopluAlacakVadeleri1"_s);
        // Customer 0 in the name: the collective report is asked for without searching, so no row
        // is focused.
        const QString dosya = Tseccari::RaporDosyasi(6, 0);
        QCOMPARE(m_acilanlar, QList<QUrl>{QUrl::fromLocalFile(dosya)});
        QVERIFY(PdfMetni(dosya).contains(u"CARİ TOPLU ALACAK VADELERİ"));
    }

    // A report the server refuses leaves no file (not even the older one), opens nothing and
    // says nothing.
    void refusedReportLeavesNoFile() {
        TSonucBilgisi bayi;
        // The dealer's session is fetched with the dealer's own credentials.
        bayi.Kopyala(*Dogrudan(
            [](TServerMethods1Client& p) {
                auto k = std::make_unique<TSonucBilgisi>();
                k->Kopyala(*p.BuyukGetir(Makine("BAYI3")));
                return k;
            },
            u"BAYI3"_s));
        // The window's connection now authenticates as BAYI3 too; init sets TEMSILCI1 back before
        // the next test.
        Kimlik(m_bag, u"BAYI3"_s);
        auto w = Pencere(&bayi);
        const QString dosya = Tseccari::RaporDosyasi(6, 0);
        QDir().mkpath(QFileInfo(dosya).path());
        {
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski");
        }
        Tetikle(*w, u"CariTopluAlacakVadeleri1"_s);
        QVERIFY(!QFile::exists(dosya));
        QVERIFY(m_acilanlar.isEmpty());
        QVERIFY(m_mesajlar.isEmpty());
    }

    // "Bakiyelerini Göster": the focused customer's open balances, maximised, with the three stock
    // figures; the session keeps its customer.
    void balancesOfTheFocusedCustomer() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        Ara(*w, fx::kCariKod);
        QCOMPARE(w->Cariler().RecordCount(), 1);
        int satir = -1;
        double kalan = -1;
        QStringList gorunur;
        bool buyuk = false, fiyatDegistir = true;
        sistem::ModalCalistirmayiAyarla([&](QDialog* d) {
            // Only the balances dialog is inspected; any other modal dialog is rejected.
            auto* b = qobject_cast<Tbakiyesiparisler*>(d);
            if (!b)
                return static_cast<int>(QDialog::Rejected);
            satir = b->Bakiyeler()->RecordCount();
            kalan =
                satir > 0 ? b->Bakiyeler()->ValueAt(0, b->Bakiyeler()->FieldByName(u"KALAN")->Index()).toDouble() : -1;
            gorunur = b->Izgara()->GorunurSutunlar();
            buyuk = d->windowState().testFlag(Qt::WindowMaximized);
            fiyatDegistir = d->findChild<QAction*>(u"F1"_s)->isVisible();
            return static_cast<int>(QDialog::Rejected);
        });
        Tetikle(*w, u"B1"_s);
        // The date-dialog hook is set back once the balances dialog has run.
        ModalKancasiniKur();
        QCOMPARE(satir, 1); // 5 ordered, 2 delivered; the closed and the delivered lines are not open
        QCOMPARE(kalan, 3.0);
        for (const QString& alan : {u"ELDEKI"_s, u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s, u"DURUM"_s})
            QVERIFY2(gorunur.contains(alan), qPrintable(alan));
        QVERIFY(!gorunur.contains(u"ILKFIYAT"_s)); // the first price is the sales manager's
        QVERIFY(buyuk);
        QVERIFY(!fiyatDegistir);
        QCOMPARE(s.CARINO(), m_temsilci.CARINO());
        QVERIFY2(m_mesajlar.isEmpty(), qPrintable(m_mesajlar.join(u" | "_s)));
    }

    void rowEntriesDoNothingWithoutARow() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        // With no search there is no focused row, so none of these three actions asks for a date
        // or opens a file.
        Tetikle(*w, u"B1"_s);
        Tetikle(*w, u"C1"_s);
        Tetikle(*w, u"CariAlSatTablosuSatcl1"_s);
        QCOMPARE(m_tarihSorulari, 0);
        QVERIFY(m_acilanlar.isEmpty());
    }

    void unreachableServerKeepsTheListAndSaysSo() {
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        Ara(*w, fx::kCariKod);
        QCOMPARE(w->Cariler().RecordCount(), 1);
        // The shared connection is pointed at port 1 so the next search cannot reach the server.
        m_bag.Params().SetValues(u"Port"_s, u"1"_s);
        Ara(*w, QString());
        QCOMPARE(m_mesajlar, QStringList{BaglantiHataMesaji()});
        // The failed search keeps the earlier row and the customer details.
        QCOMPARE(w->Cariler().RecordCount(), 1);
        QCOMPARE(Etiket(*w, u"carikod"_s), fx::kCariKod);
    }

    void dateDialogStartsAtNowAndConverts() {
        const QDateTime once = QDateTime::currentDateTime();
        Ttarihsec t;
        QCOMPARE(t.windowTitle(), u"Tarih Seç"_s);
        QVERIFY(t.windowFlags().testFlag(Qt::Tool));
        // Both dates start within a minute of the time taken just before the dialog was built.
        QVERIFY(qAbs(t.Tarih1().secsTo(once)) < 60);
        QVERIFY(qAbs(t.Tarih2().secsTo(once)) < 60);
        QCOMPARE(t.findChild<QLabel*>(u"Label2"_s)->text(), u"Tarih 1:"_s);
        // OLE dates count days from the 1899-12-30 epoch with the time of day as a fraction: noon
        // adds .5.
        QCOMPARE(OleTarihineCevir(QDateTime(QDate(2025, 5, 10), QTime(12, 0))), 45787.5);
        // Six hours after midnight on the epoch day is a quarter of a day, 0.25.
        QCOMPARE(OleTarihineCevir(QDateTime(QDate(1899, 12, 30), QTime(6, 0))), 0.25);
    }

    // Kept last: it empties every basket of the database.
    void emptyBasketCountLeavesTheButtonEmpty() {
        {
            // A separate named connection writes straight to the database, bypassing the server.
            QSqlDatabase db = TestBaglantisi(m_sunucu->Veritabani(), u"bosalt"_s);
            QVERIFY(db.isOpen());
            QSqlQuery q(db);
            QVERIFY(q.exec(u"DELETE FROM SEPET"_s));
            db.close();
        }
        // The block above has destroyed every handle first, as removeDatabase requires before a
        // connection name is dropped.
        QSqlDatabase::removeDatabase(u"bosalt"_s);
        TSonucBilgisi s = m_temsilci;
        auto w = Pencere(&s);
        // With no basket left, the basket button shows no text instead of 0.
        QCOMPARE(Bul<QPushButton>(*w, u"sepettus"_s)->text(), QString());
        // The other buttons still show their counts.
        QCOMPARE(Bul<QPushButton>(*w, u"goruldutus"_s)->text().isEmpty(), false);
    }

private:
    // The date dialog is answered "Seç" with its preset dates.
    void ModalKancasiniKur() {
        // The date dialog is accepted with its preset dates and its second picker is recorded;
        // every other dialog runs with exec as usual.
        sistem::ModalCalistirmayiAyarla([this](QDialog* d) {
            if (auto* t = qobject_cast<Ttarihsec*>(d)) {
                ++m_tarihSorulari;
                m_tarih2Gorunur = !t->findChild<QDateTimeEdit*>(u"DateTimePicker2"_s)->isHidden();
                return static_cast<int>(QDialog::Accepted);
            }
            return d->exec();
        });
    }
};

// Creates the application object and runs the slots in declaration order, which keeps the
// basket-emptying test last.
QTEST_MAIN(TstSeccari)
#include "tst_seccari.moc"
