// The small widgets: money and spin edits, busy indicator, marquee, animated picture.
#include "platform/widgets/animasyonluresim.h"
#include "platform/widgets/kayanyazi.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/parakutusu.h"
#include "platform/widgets/sayikutusu.h"
#include "platform/widgets/sekmesayfasi.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace widgets;

namespace {

// A two-frame animated GIF, 6 × 4 pixels: red, then blue.
const QByteArray& IkiKareliGif() {
    // Built on the first call; the function-local static keeps the array alive, so the returned
    // reference stays valid for the whole run.
    static const QByteArray gif = QByteArray::fromHex(
        "47494638396106000400f10000ff00000000ff00ff00ffffff21ff0b4e45545343415045322e30030100000021f904040a0000"
        "002c0000000006000400000204848fa9570021f904040a0000002c00000000060004000002048c8fa957003b");
    return gif;
}

// Besides setFocus, the FocusIn event is sent directly, so the widget's focus handling runs even
// when its window is not active and setFocus alone may deliver no event.
void OdakGiris(QWidget* pencere) {
    pencere->setFocus();
    QFocusEvent olay(QEvent::FocusIn);
    QApplication::sendEvent(pencere, &olay);
}

// Counterpart of OdakGiris: the FocusOut event is sent by hand for the same reason.
void OdakCikis(QWidget* pencere) {
    pencere->clearFocus();
    QFocusEvent olay(QEvent::FocusOut);
    QApplication::sendEvent(pencere, &olay);
}

// Returns true as soon as any pixel differs from the top-left one, so a grab filled with a single
// colour, such as a widget that painted nothing, counts as empty.
bool BosDegil(const QImage& resim) {
    const QRgb ilk = resim.pixel(0, 0);
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (resim.pixel(x, y) != ilk)
                return true;
    return false;
}

} // namespace

class TstWidgets : public QObject {
    Q_OBJECT
private slots:
    // Every expected text below depends on this locale: '.' groups thousands and ',' marks
    // decimals.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void moneyBoxShowsGroupedAmounts_data() {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("one thousand and a half") << 1000.5 << u"1.000,50"_s;
        QTest::newRow("a half") << 0.5 << u"0,50"_s;
        QTest::newRow("zero") << 0.0 << u"0,00"_s;
        QTest::newRow("negative") << -1234567.891 << u"-1.234.567,89"_s;
        // The double nearest to 1.005 lies slightly below it, so "1,01" shows that the display
        // rounds the decimal value away from zero rather than truncating the binary one.
        QTest::newRow("halves away from zero") << 1.005 << u"1,01"_s;
    }

    void moneyBoxShowsGroupedAmounts() {
        QFETCH(double, deger);
        QFETCH(QString, yazi);
        TParaKutusu kutu;
        // The last block of moneyBoxEditsThePlainNumber shows that a read-only box keeps its
        // grouped text even when focused.
        kutu.setReadOnly(true);
        kutu.SetDeger(deger);
        QCOMPARE(kutu.text(), yazi);
        QCOMPARE(kutu.Deger(), deger); // the amount itself is not rounded
    }

    // Trace: on focus in the grouped "1.000,50" becomes the plain "1000,5"; on focus out the text
    // is parsed, whether grouped with a comma or written with a point, and shown grouped again;
    // text that does not parse restores the last amount. The spy counts what is emitted across the
    // SetDeger call and the three focus-outs, the last of which leaves the amount at 12.5.
    void moneyBoxEditsThePlainNumber() {
        TParaKutusu kutu;
        kutu.show();
        // The box must be on an exposed window so that focus and editing behave as they do for a
        // user.
        QVERIFY(QTest::qWaitForWindowExposed(&kutu));
        QSignalSpy degisti(&kutu, &TParaKutusu::DegerDegisti);
        kutu.SetDeger(1000.5);
        OdakGiris(&kutu);
        QCOMPARE(kutu.text(), u"1000,5"_s);
        kutu.setText(u"1.234,25"_s);
        OdakCikis(&kutu);
        QCOMPARE(kutu.Deger(), 1234.25);
        QCOMPARE(kutu.text(), u"1.234,25"_s);
        kutu.setText(u"12.5"_s); // typed with a point
        OdakCikis(&kutu);
        QCOMPARE(kutu.Deger(), 12.5);
        kutu.setText(u"on iki"_s); // not a number: the amount stays
        OdakCikis(&kutu);
        QCOMPARE(kutu.Deger(), 12.5);
        QCOMPARE(kutu.text(), u"12,50"_s);
        QCOMPARE(degisti.count(), 3);

        // Read-only, focusing no longer switches to the plain editable form.
        kutu.setReadOnly(true);
        OdakGiris(&kutu);
        QCOMPARE(kutu.text(), u"12,50"_s);
    }

    void spinBoxBringsTypedValuesIntoRange_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("inside") << u"42"_s << 42;
        QTest::newRow("above") << u"2000"_s << 1000;
        // The range set below is 1..1000, so 2000 is expected to become 1000 and 0 to become 1.
        QTest::newRow("below") << u"0"_s << 1;
    }

    void spinBoxBringsTypedValuesIntoRange() {
        QFETCH(QString, yazilan);
        QFETCH(int, beklenen);
        TSayiKutusu kutu;
        kutu.setRange(1, 1000);
        kutu.setValue(1);
        kutu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kutu));
        OdakGiris(&kutu);
        // Selecting the initial "1" makes the typed text replace it instead of being combined with
        // it.
        kutu.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(&kutu, yazilan);
        QCOMPARE(kutu.findChild<QLineEdit*>()->text(), yazilan); // the typing is not refused
        OdakCikis(&kutu);
        // The value is brought into range only when focus leaves, not while typing.
        QCOMPARE(kutu.TamDeger(), beklenen);
        QTest::keyClicks(&kutu, u"1,5"_s); // no decimals in a whole-number box
        QVERIFY(!kutu.findChild<QLineEdit*>()->text().contains(u','));
    }

    void busyIndicatorTurnsOnlyWhileShown() {
        TMesgulGostergesi gosterge;
        gosterge.resize(28, 28);
        QVERIFY(!gosterge.Donuyor());
        gosterge.show();
        QVERIFY(gosterge.Donuyor());
        const int ilk = gosterge.Adim();
        // QTRY_VERIFY polls while processing events until the condition holds or the default
        // timeout ends, so the step has to advance on a timer while the widget is shown.
        QTRY_VERIFY(gosterge.Adim() != ilk);
        const QImage bir = gosterge.grab().toImage();
        QVERIFY(BosDegil(bir));
        // Two grabs taken at different steps must differ, so each step is drawn differently and
        // not just counted.
        QTRY_VERIFY(gosterge.grab().toImage() != bir); // the picture turns
        gosterge.hide();
        QVERIFY(!gosterge.Donuyor());
    }

    void marqueeScrollsItsItemsAndComesRound() {
        TKayanYazi yazi;
        yazi.resize(300, 40);
        yazi.MetinEkle(u"<b>Kampanya</b> başladı"_s);
        const int metin = yazi.SeritGenisligi();
        QVERIFY(metin > 0);
        QPixmap resim(60, 20);
        resim.fill(Qt::blue);
        yazi.ResimEkle(resim);
        QCOMPARE(yazi.OgeSayisi(), 2);
        // The second item adds 5 plus the picture's 60 pixels to the strip; with text 120 wide the
        // total would be 185.
        QCOMPARE(yazi.SeritGenisligi(), metin + 5 + 60);

        yazi.SetHiz(40);
        yazi.show();
        QVERIFY(QTest::qWaitForWindowExposed(&yazi));
        yazi.Baslat();
        QCOMPARE(yazi.Konum(), 300); // enters from the right edge
        // Konum only decreases while scrolling, so falling below 250 proves that it moved.
        QTRY_VERIFY(yazi.Konum() < 250);
        QVERIFY(BosDegil(yazi.grab().toImage()));
        // Past the left edge it starts again from the right.
        QTRY_VERIFY(yazi.Konum() > 250);
        yazi.Durdur();
        QVERIFY(!yazi.Kayiyor());
        yazi.Baslat();
        yazi.hide(); // hidden, it does not run its timer
        QVERIFY(!yazi.Kayiyor());
        yazi.show();
        QVERIFY(yazi.Kayiyor());

        // Clearing removes every item and brings the strip width back to 0.
        yazi.Temizle();
        QCOMPARE(yazi.OgeSayisi(), 0);
        QCOMPARE(yazi.SeritGenisligi(), 0);
    }

    void animatedPictureLoadsAndPlays() {
        TAnimasyonluResim resim;
        QVERIFY(resim.ResimYukle(IkiKareliGif()));
        QCOMPARE(resim.KareSayisi(), 2);
        QCOMPARE(resim.ResimBoyutu(), QSize(6, 4));
        resim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&resim));
        // Waiting for frame 1 and then for frame 0 proves that playback goes past the last frame
        // and back to the first.
        QTRY_COMPARE(resim.SimdikiKare(), 1);
        QTRY_COMPARE(resim.SimdikiKare(), 0); // it loops

        QVERIFY(resim.Oynuyor());
        resim.SetAnimasyon(false);
        QVERIFY(!resim.Oynuyor());
        // Turning animation back on while hidden does not start playback; hiding stops it as well.
        resim.SetAnimasyon(true);
        resim.hide();
        QVERIFY(!resim.Oynuyor());

        // A failed load also discards the picture loaded before, leaving the widget empty and its
        // size invalid.
        QVERIFY(!resim.ResimYukle("GIF89a bozuk"));
        QVERIFY(resim.Bos());
        QCOMPARE(resim.ResimBoyutu(), QSize());
    }

    // Each change of the current tab hides the page left before it shows the new one; a page
    // that is not a tab page (or a removed one) is simply skipped.
    void tabPagesLearnWhenShownAndHidden() {
        QTabWidget sekmeler;
        auto* a = new TSekmeSayfasi;
        auto* b = new TSekmeSayfasi;
        auto* duz = new QWidget;
        sekmeler.addTab(a, u"A"_s);
        sekmeler.addTab(b, u"B"_s);
        sekmeler.addTab(duz, u"C"_s);
        QStringList olaylar;
        // Each page records "+" when shown and "-" when hidden under its name; the plain page has
        // no such signals and leaves no entry.
        for (auto [sayfa, ad] : {std::pair{a, u"a"_s}, std::pair{b, u"b"_s}}) {
            connect(sayfa, &TSekmeSayfasi::Gosterildi, this, [&olaylar, ad] { olaylar << ad + u"+"_s; });
            connect(sayfa, &TSekmeSayfasi::Gizlendi, this, [&olaylar, ad] { olaylar << ad + u"-"_s; });
        }
        // Watching starts by announcing the current page, which is why "a+" appears before any
        // index change.
        SekmeleriIzle(&sekmeler);
        QVERIFY(a->Gosteriliyor());
        QCOMPARE(olaylar, QStringList{u"a+"_s});
        sekmeler.setCurrentIndex(1);
        sekmeler.setCurrentIndex(2);
        sekmeler.setCurrentIndex(0);
        // Moving to the plain page records only "b-"; moving back from it records only "a+".
        QCOMPARE(olaylar, (QStringList{u"a+"_s, u"a-"_s, u"b+"_s, u"b-"_s, u"a+"_s}));
        QVERIFY(!b->Gosteriliyor());
        // QTabWidget removes the tab of a deleted page and makes b current; only "b+" is added,
        // with no "a-" for the deleted page.
        delete a; // the current page goes: the next one is shown, nothing dangling is hidden
        QCOMPARE(sekmeler.currentWidget(), b);
        QCOMPARE(olaylar.last(), u"b+"_s);
    }
};

QTEST_MAIN(TstWidgets)
#include "tst_widgets.moc"
