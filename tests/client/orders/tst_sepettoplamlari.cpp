// The basket's totals block over the marked lines of a basket data set.
#include "client/orders/sepettoplamlari.h"
#include "client/remote/sayilar.h"
#include "platform/datasnap/dataset.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using datasnap::TClientDataSet;
using datasnap::TFieldType;

// Declares the nested row list as a metatype so that the totals data table can hold it as a column
// and QFETCH can read it back.
Q_DECLARE_METATYPE(QList<QList<double>>)

namespace {

// A basket with the columns the totals read, one row per {SEC, TUTAR, INDIRIMTUTAR}.
void SepetKur(TClientDataSet& sepet, const QList<QList<double>>& satirlar) {
    // AppendRow takes values by position, so this column order must match the row built below:
    // each {SEC, TUTAR, INDIRIMTUTAR} triple becomes a row after its running number, e.g. {1, 100,
    // 10} as the first row gives {1, 1, 100.0, 10.0}.
    sepet.SetFieldDefs({{u"SIRANO"_s, TFieldType::Int32},
                        {u"SEC"_s, TFieldType::Int32},
                        {u"TUTAR"_s, TFieldType::Double},
                        {u"INDIRIMTUTAR"_s, TFieldType::Double}});
    int sira = 1;
    // The mark arrives as a double and is cast to int for the Int32 column, so 2 or -1 stay as
    // they are and are not turned into 1.
    for (const QList<double>& s : satirlar)
        sepet.AppendRow({sira++, static_cast<int>(s[0]), s[1], s[2]});
}

// Formats the five totals in the order every expected list uses, so each case compares the text
// the user sees, with the decimal comma and thousands dot of the default locale.
QStringList Metinler(const TSepetToplamlari& t) {
    return {ParaYaz(t.Toplam), ParaYaz(t.Indirim), ParaYaz(t.Ara), ParaYaz(t.Vergi), ParaYaz(t.Genel)};
}

} // namespace

class TstSepetToplamlari : public QObject {
    Q_OBJECT
private slots:
    // Every expected string below is written in Turkish form, e.g. "1.234.567,50", and depends on
    // this default being set before any case runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void totals_data() {
        QTest::addColumn<QList<QList<double>>>("satirlar");
        QTest::addColumn<QStringList>("beklenen"); // Toplam, İndirim, Ara, Vergi, Genel
        // Marked lines add up to 100 + 50 + 25 = 175 and 10 + 5 + 0 = 15; net 175 - 15 = 160, tax
        // 160 × 0,20 = 32, grand total 192.
        QTest::newRow("three lines, all marked")
            << QList<QList<double>>{{1, 100, 10}, {1, 50, 5}, {1, 25, 0}}
            << QStringList{u"175,00"_s, u"15,00"_s, u"160,00"_s, u"32,00"_s, u"192,00"_s};
        QTest::newRow("third line unmarked")
            << QList<QList<double>>{{1, 100, 10}, {1, 50, 5}, {0, 25, 0}}
            << QStringList{u"150,00"_s, u"15,00"_s, u"135,00"_s, u"27,00"_s, u"162,00"_s};
        QTest::newRow("nothing marked") << QList<QList<double>>{{0, 100, 10}, {0, 50, 5}} << QStringList(5, u"0,00"_s);
        // Only the third row, whose mark is exactly 1, counts: 10 with no discount, tax 2, grand
        // total 12.
        QTest::newRow("a mark other than 1 is not a mark")
            << QList<QList<double>>{{2, 100, 10}, {-1, 50, 5}, {1, 10, 0}}
            << QStringList{u"10,00"_s, u"0,00"_s, u"10,00"_s, u"2,00"_s, u"12,00"_s};
        // Rounded after every line: 0,005 + 0,005 gives 0,01 + 0,01, not 0,01 once.
        QTest::newRow("rounding after every line")
            << QList<QList<double>>{{1, 0.005, 0}, {1, 0.005, 0}}
            << QStringList{u"0,02"_s, u"0,00"_s, u"0,02"_s, u"0,00"_s, u"0,02"_s};
        // 10,03 × 0,20 = 2,006, rounded to 2,01, so the grand total is 10,03 + 2,01 = 12,04.
        QTest::newRow("tax is 20 % of the net, rounded")
            << QList<QList<double>>{{1, 10.03, 0}}
            << QStringList{u"10,03"_s, u"0,00"_s, u"10,03"_s, u"2,01"_s, u"12,04"_s};
        // 1.234.567,50 - 0,50 = 1.234.567,00; its 20 % is 246.913,40; the sum is 1.481.480,40.
        QTest::newRow("thousands") << QList<QList<double>>{{1, 1234567.5, 0.5}}
                                   << QStringList{u"1.234.567,50"_s, u"0,50"_s, u"1.234.567,00"_s, u"246.913,40"_s,
                                                  u"1.481.480,40"_s};
    }
    void totals() {
        QFETCH(QList<QList<double>>, satirlar);
        QFETCH(QStringList, beklenen);
        TClientDataSet sepet;
        SepetKur(sepet, satirlar);
        QCOMPARE(Metinler(SepetToplamlariHesapla(&sepet)), beklenen);
    }

    // The order windows add up every line, marked or not, and a table without marks at all.
    void orderWindowsCountEveryLine() {
        TClientDataSet satirlar;
        // The unmarked first line still counts here: 100 + 50 = 150, discount 10, net 140, tax 28,
        // grand total 168.
        SepetKur(satirlar, {{0, 100, 10}, {1, 50, 0}});
        QCOMPARE(Metinler(TumSatirlarinToplamlari(&satirlar)),
                 (QStringList{u"150,00"_s, u"10,00"_s, u"140,00"_s, u"28,00"_s, u"168,00"_s}));
        TClientDataSet isaretsiz;
        isaretsiz.SetFieldDefs({{u"TUTAR"_s, TFieldType::Double}, {u"INDIRIMTUTAR"_s, TFieldType::Double}});
        isaretsiz.AppendRow({100.0, 10.0});
        isaretsiz.AppendRow({50.0, 0.0});
        QCOMPARE(Metinler(TumSatirlarinToplamlari(&isaretsiz)),
                 (QStringList{u"150,00"_s, u"10,00"_s, u"140,00"_s, u"28,00"_s, u"168,00"_s}));
        // The same table without a SEC column gives zeros to the basket calculation, because there
        // no line is marked.
        QCOMPARE(Metinler(SepetToplamlariHesapla(&isaretsiz)), QStringList(5, u"0,00"_s));
    }

    void emptyClosedOrMissingBasketGivesZeros() {
        const QStringList sifir(5, u"0,00"_s);
        // A null pointer, a data set never opened, an open one with no rows and a closed one all
        // give five zeros.
        QCOMPARE(Metinler(SepetToplamlariHesapla(nullptr)), sifir);
        TClientDataSet sepet;
        QCOMPARE(Metinler(SepetToplamlariHesapla(&sepet)), sifir); // never opened
        SepetKur(sepet, {});
        QCOMPARE(Metinler(SepetToplamlariHesapla(&sepet)), sifir);
        SepetKur(sepet, {{1, 100, 0}});
        sepet.Close();
        QCOMPARE(Metinler(SepetToplamlariHesapla(&sepet)), sifir);
    }

    // The walk neither moves the grid's current line nor reaches the grid row by row.
    void cursorStaysAndGridIsNotNotified() {
        TClientDataSet sepet;
        SepetKur(sepet, {{1, 100, 10}, {1, 50, 5}, {1, 25, 0}});
        // The expected record number read back after the walk is the one set here; the spy must
        // exist before the call so that any cursor move during it is counted.
        sepet.MoveTo(1);
        QSignalSpy imlec(&sepet, &TClientDataSet::cursorMoved);
        SepetToplamlariHesapla(&sepet);
        QCOMPARE(sepet.RecNo(), 1);
        QVERIFY(!sepet.ControlsDisabled());
        QCOMPARE(imlec.count(), 0);
    }

    void labelsGetTheirValues() {
        TClientDataSet sepet;
        SepetKur(sepet, {{1, 100, 10}, {1, 50, 5}, {1, 25, 0}});
        QLabel toplam, indirim, ara, vergi, genel;
        SepetToplamlariniGoster(SepetToplamlariHesapla(&sepet), {&toplam, &indirim, &ara, &vergi, &genel});
        QCOMPARE((QStringList{toplam.text(), indirim.text(), ara.text(), vergi.text(), genel.text()}),
                 (QStringList{u"175,00"_s, u"15,00"_s, u"160,00"_s, u"32,00"_s, u"192,00"_s}));
        // Null labels are skipped, and a default totals value shows as 0,00 in the labels that are
        // given.
        SepetToplamlariniGoster(TSepetToplamlari{}, {&toplam, nullptr, nullptr, nullptr, &genel});
        QCOMPARE(toplam.text(), u"0,00"_s);
        QCOMPARE(genel.text(), u"0,00"_s);
    }
};

QTEST_MAIN(TstSepetToplamlari)
#include "tst_sepettoplamlari.moc"
