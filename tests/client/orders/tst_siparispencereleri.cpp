// The small windows after an order, headless: the price dialog's figures and money fields, the
// quantity dialog's Enter, and the footer of an order.
#include "client/orders/bakiyedegistir.h"
#include "client/orders/fiyatdegistir.h"
#include "client/orders/sepettoplamlari.h"
#include "client/orders/siparisdipi.h"
#include "client/remote/baglantiu.h"
#include "platform/widgets/parakutusu.h"
#include "platform/widgets/sayikutusu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

template <class T> T* Bul(const QWidget& w, const QString& ad) {
    T* nesne = w.findChild<T*>(ad);
    if (!nesne)
        qWarning("no %s", qPrintable(ad));
    return nesne;
}

QString Yazi(const QWidget& w, const QString& ad) {
    return Bul<QLabel>(w, ad)->text();
}

// Types `yazi` into a field that has the focus, as a person would, and leaves the focus there.
void Yaz(QWidget& pencere, QLineEdit* kutu, const QString& yazi) {
    pencere.activateWindow();
    kutu->setFocus();
    QTRY_VERIFY(kutu->hasFocus());
    kutu->selectAll();
    QTest::keyClicks(kutu, yazi);
}

} // namespace

class TstSiparisPencereleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // The net price is the price less the rate; the price with VAT a flat 20 % more; both with at
    // least two digits before the decimal sign, recomputed as the user types.
    void priceDialogFigures() {
        Tfiyatdegistir d(nullptr, 200, 10);
        d.show();
        QCOMPARE(Yazi(d, u"LBLNET"_s), u"180,00"_s);
        QCOMPARE(Yazi(d, u"LABELKDV"_s), u"216,00"_s);
        QCOMPARE(Bul<QLineEdit>(d, u"_fiyat"_s)->text(), u"200,00 TL"_s);
        QCOMPARE(Bul<QLineEdit>(d, u"_iskonto"_s)->text(), u"10,00 TL"_s);

        Yaz(d, Bul<QLineEdit>(d, u"_iskonto"_s), u"0"_s);
        QCOMPARE(Yazi(d, u"LBLNET"_s), u"200,00"_s);
        QCOMPARE(Yazi(d, u"LABELKDV"_s), u"240,00"_s);
        Yaz(d, Bul<QLineEdit>(d, u"_fiyat"_s), u"5"_s);
        QCOMPARE(Yazi(d, u"LBLNET"_s), u"05,00"_s);
        QCOMPARE(d.Fiyat(), 5.0);
        QCOMPARE(d.Oran(), 0.0);
        Yaz(d, Bul<QLineEdit>(d, u"_fiyat"_s), u"abc"_s); // unreadable: the field's amount stands
        QCOMPARE(d.Fiyat(), 200.0);
    }

    // A rate is a share: one typed beyond 100 becomes 100 when the field is left.
    void priceDialogRateStaysWithinHundred() {
        Tfiyatdegistir d(nullptr, 80, 0);
        d.show();
        auto* iskonto = Bul<widgets::TParaKutusu>(d, u"_iskonto"_s);
        Yaz(d, iskonto, u"150"_s);
        QCOMPARE(d.Oran(), 100.0);
        QTest::keyClick(iskonto, Qt::Key_Return);
        QCOMPARE(iskonto->Deger(), 100.0);
        QCOMPARE(Yazi(d, u"LBLNET"_s), u"00,00"_s);
    }

    void priceDialogButtons() {
        Tfiyatdegistir d(nullptr, 1, 0);
        d.show();
        Bul<QPushButton>(d, u"Button1"_s)->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        Tfiyatdegistir v(nullptr, 1, 0);
        v.show();
        Bul<QPushButton>(v, u"Button2"_s)->click();
        QCOMPARE(v.result(), int(QDialog::Rejected));
    }

    // Enter accepts a quantity above 0 only; "Değiştir" always accepts, with the box's value.
    void quantityDialogEnter_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<int>("bakiye");
        QTest::newRow("five") << u"5"_s << true << 5;
        QTest::newRow("zero") << u"0"_s << false << 0;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("beyond the range") << u"2500"_s << true << 1000;
    }

    void quantityDialogEnter() {
        QFETCH(QString, yazilan);
        QFETCH(bool, kabul);
        QFETCH(int, bakiye);
        Tbakiyedegistir d(nullptr, {}, true);
        d.show();
        auto* adet = Bul<widgets::TSayiKutusu>(d, u"adet"_s);
        QTRY_VERIFY(adet->hasFocus());
        QCOMPARE(adet->value(), 1.0);
        auto* yazi = adet->findChild<QLineEdit*>();
        yazi->selectAll();
        QTest::keyClick(yazi, Qt::Key_Delete);
        QTest::keyClicks(yazi, yazilan);
        QTest::keyClick(yazi, Qt::Key_Return);
        QCOMPARE(d.result() == QDialog::Accepted, kabul);
        QCOMPARE(d.isVisible(), !kabul);
        if (kabul)
            QCOMPARE(d.YeniBakiye(), bakiye);
    }

    void quantityDialogShowsTheLine() {
        const TBakiyeSatirBilgisi satir{.barkod = u"8690000900001"_s,
                                        .adi = u"FREN BALATASI"_s,
                                        .finishkod = u"FK-1"_s,
                                        .marka = u"BOSCH"_s,
                                        .model = u"X"_s,
                                        .alinanSiparis = 5,
                                        .teslimEdilen = 2,
                                        .eldeki = 1234,
                                        .eskiBakiye = 3};
        Tbakiyedegistir staff(nullptr, satir, true);
        QCOMPARE(staff.windowTitle(), u"Bakiye Değiştir"_s);
        QCOMPARE(Yazi(staff, u"alinansiparis"_s), u"5"_s);
        QCOMPARE(Yazi(staff, u"eskibakiye"_s), u"3"_s);
        QCOMPARE(Yazi(staff, u"elimizde"_s), u"1234"_s); // plain, not grouped
        QVERIFY(!Bul<QLabel>(staff, u"elimizde"_s)->isHidden());
        Tbakiyedegistir bayi(nullptr, satir, false);
        QVERIFY(Bul<QLabel>(bayi, u"elimizde"_s)->isHidden());
        staff.show();
        Bul<QPushButton>(staff, u"Button1"_s)->click();
        QCOMPARE(staff.result(), int(QDialog::Accepted));
        QCOMPARE(staff.YeniBakiye(), 1);
    }

    // A seller's note follows the distributor's note only when it is not blank; an order without
    // lines shows zeros, the grand total with two digits before the decimal sign.
    void footerOfAnOrder() {
        QWidget sahip;
        TSiparisDipPaneli dip(&sahip);
        dip.ToplamlariYaz({});
        QCOMPARE(Yazi(dip, u"aratoplaml"_s), u"0,00"_s);
        QCOMPARE(Yazi(dip, u"geneltoplaml"_s), u"00,00"_s);
        TSiparisDipAyrinti a;
        a.SetDurumu(u"Alındı"_s);
        a.SetKargo(u"A & B Kargo"_s);
        a.SetBizimMesaj(u"Yarın çıkar"_s);
        a.SetSaticiNotu(u"   "_s);
        dip.DipYaz(a, true);
        QCOMPARE(Yazi(dip, u"_sipdurun"_s), u"Alındı"_s);
        QCOMPARE(Yazi(dip, u"_kargo"_s), u"A & B Kargo"_s);
        QCOMPARE(Bul<QPlainTextEdit>(dip, u"_bizim"_s)->toPlainText(), u"Yarın çıkar"_s);
        a.SetSaticiNotu(u" Aranacak"_s);
        dip.DipYaz(a, true);
        QCOMPARE(Bul<QPlainTextEdit>(dip, u"_bizim"_s)->toPlainText(),
                 u"Yarın çıkar\n----------------------\nSatıcı Notu:\n Aranacak"_s);
        dip.DipYaz(a, false); // the balances window shows no seller's note
        QCOMPARE(Bul<QPlainTextEdit>(dip, u"_bizim"_s)->toPlainText(), u"Yarın çıkar"_s);
    }
};

QTEST_MAIN(TstSiparisPencereleri)
#include "tst_siparispencereleri.moc"
