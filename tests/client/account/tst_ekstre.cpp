// The statement's own rules: the running balance with its mark, rounded at every row so that a
// zero balance is neither a debit nor shown as "-0,00"; which document a movement opens; the
// columns the client writes; and the statement grid, which never re-sorts or recomputes.
#include "client/account/ekstre.h"
#include "client/remote/sayilar.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using datasnap::TClientDataSet;
using datasnap::TDSTable;
using datasnap::TFieldType;

namespace {

using THareketler = QList<QPair<double, double>>; // (BORC, ALACAK) in statement order

// A statement as the server sends it: BAKIYE and D empty.
TDSTable Ekstre(const THareketler& hareketler) {
    // Column order here is also the value order of each row below; D holds one character.
    TDSTable t;
    t.columns = {{u"TURADI"_s, TFieldType::WideString, 0}, {u"BORC"_s, TFieldType::Double, 0},
                 {u"ALACAK"_s, TFieldType::Double, 0},     {u"BAKIYE"_s, TFieldType::Double, 0},
                 {u"D"_s, TFieldType::WideString, 1},      {u"IDNO"_s, TFieldType::Int32, 0}};
    int idno = 0;
    for (const auto& [borc, alacak] : hareketler)
        t.rows.push_back({borc > 0 ? u"Satış Faturası"_s : u"Tahsilat"_s, borc, alacak, 0.0, u" "_s, ++idno});
    return t;
}

// Loads the table, computes the balances and marks, then applies the number format, so Yazi
// returns the shown money text.
std::unique_ptr<TClientDataSet> Hesaplanmis(const THareketler& hareketler) {
    auto veri = std::make_unique<TClientDataSet>();
    veri->SetData({Ekstre(hareketler)});
    hesap::BakiyeHesapla(*veri);
    SayiBicimiUygula(veri.get());
    return veri;
}

QVariant Deger(const TClientDataSet& veri, int satir, QStringView alan) {
    return veri.ValueAt(satir, veri.FieldByName(alan)->Index());
}

QString Yazi(const TClientDataSet& veri, int satir, QStringView alan) {
    return veri.DisplayTextAt(satir, veri.FieldByName(alan)->Index());
}

} // namespace

class TstEkstre : public QObject {
    Q_OBJECT
private slots:
    // Turkish locale: a comma for decimals and dots for thousands, as in "1.234.567,89".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void runningBalanceAndMark_data() {
        QTest::addColumn<THareketler>("hareketler");
        QTest::addColumn<QList<double>>("bakiyeler");
        QTest::addColumn<QStringList>("isaretler");
        QTest::addColumn<QStringList>("yazilar");
        QTest::newRow("debit, settled, credit")
            << THareketler{{100, 0}, {0, 100}, {0, 30}} << QList<double>{100, 0, -30}
            << QStringList{u"B"_s, u" "_s, u"A"_s} << QStringList{u"100,00"_s, u"0,00"_s, u"-30,00"_s};
        // Unrounded, 0.1 + 0.2 - 0.3 leaves 5.6e-17: a debit of "0,00".
        QTest::newRow("float noise above zero")
            << THareketler{{0.1, 0}, {0.2, 0}, {0, 0.3}} << QList<double>{0.1, 0.3, 0}
            << QStringList{u"B"_s, u"B"_s, u" "_s} << QStringList{u"0,10"_s, u"0,30"_s, u"0,00"_s};
        // Unrounded, -0.1 - 0.2 + 0.3 leaves -5.6e-17: a credit shown as "-0,00".
        QTest::newRow("float noise below zero")
            << THareketler{{0, 0.1}, {0, 0.2}, {0.3, 0}} << QList<double>{-0.1, -0.3, 0}
            << QStringList{u"A"_s, u"A"_s, u" "_s} << QStringList{u"-0,10"_s, u"-0,30"_s, u"0,00"_s};
        // 1.005 is stored in binary just under 1.005, yet the row expects 1.01. The second row
        // then gives 1.01 - 2.01 = -1.00.
        QTest::newRow("a half rounds away from zero")
            << THareketler{{1.005, 0}, {0, 2.01}} << QList<double>{1.01, -1} << QStringList{u"B"_s, u"A"_s}
            << QStringList{u"1,01"_s, u"-1,00"_s};
        // Rounds to two places and shows grouped thousands.
        QTest::newRow("thousands") << THareketler{{1234567.891, 0}} << QList<double>{1234567.89} << QStringList{u"B"_s}
                                   << QStringList{u"1.234.567,89"_s};
        QTest::newRow("empty statement") << THareketler{} << QList<double>{} << QStringList{} << QStringList{};
    }
    void runningBalanceAndMark() {
        QFETCH(THareketler, hareketler);
        QFETCH(QList<double>, bakiyeler);
        QFETCH(QStringList, isaretler);
        QFETCH(QStringList, yazilar);
        const auto veri = Hesaplanmis(hareketler);
        QCOMPARE(veri->RecordCount(), bakiyeler.size());
        for (int i = 0; i < bakiyeler.size(); ++i) {
            QCOMPARE(Deger(*veri, i, u"BAKIYE").toDouble(), bakiyeler[i]);
            // A -0.0 balance compares equal to 0 but has its sign bit set, which would print as
            // "-0,00"; a zero row must not carry that sign.
            QVERIFY(!std::signbit(Deger(*veri, i, u"BAKIYE").toDouble()) || bakiyeler[i] < 0);
            QCOMPARE(Deger(*veri, i, u"D").toString(), isaretler[i]);
            QCOMPARE(Yazi(*veri, i, u"BAKIYE"), yazilar[i]);
        }
        // After the calculation the cursor is on the first record, or -1 when the statement is
        // empty.
        QCOMPARE(veri->RecNo(), veri->RecordCount() > 0 ? 0 : -1);
    }

    // A long account of small amounts that settles exactly ends at zero, not at a remainder.
    void manySmallAmountsSettleToZero() {
        // Adding 0.1 3000 times in doubles drifts without rounding; rounding at each row gives
        // exactly 300, and the credit of 300 then settles it to 0.
        THareketler hareketler(3000, {0.1, 0});
        hareketler.append({0, 300});
        const auto veri = Hesaplanmis(hareketler);
        const int son = veri->RecordCount() - 1;
        QCOMPARE(Deger(*veri, son, u"BAKIYE").toDouble(), 0.0);
        QCOMPARE(Deger(*veri, son, u"D").toString(), u" "_s);
        QCOMPARE(Deger(*veri, son - 1, u"BAKIYE").toDouble(), 300.0);
    }

    void evrakTuruBul_data() {
        QTest::addColumn<QString>("turAdi");
        QTest::addColumn<int>("tur");
        QTest::newRow("Tahsilat") << u"Tahsilat"_s << 1;
        QTest::newRow("Tediye") << u"Tediye"_s << 1;
        QTest::newRow("Satış Faturası") << u"Satış Faturası"_s << 2;
        QTest::newRow("İade Faturası") << u"İade Faturası"_s << 2;
        // Any name containing "Fatura" with a capital F counts as an invoice, not only the two
        // known ones.
        QTest::newRow("Fatura inside") << u"AlışFaturasıX"_s << 2;
        QTest::newRow("lower case tahsilat") << u"tahsilat"_s << 0;
        // The match is exact and case-sensitive: a trailing blank or lower case gives 0.
        QTest::newRow("Tahsilat and a blank") << u"Tahsilat "_s << 0;
        QTest::newRow("lower case fatura") << u"satış faturası"_s << 0;
        QTest::newRow("Devir") << u"Devir"_s << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void evrakTuruBul() {
        QFETCH(QString, turAdi);
        QFETCH(int, tur);
        QCOMPARE(static_cast<int>(hesap::EvrakTuruBul(turAdi)), tur);
    }

    // An answer without the two columns the client writes, or with them of other kinds, still
    // gets a running balance.
    void missingOrMistypedBalanceColumnsAreMadeWritable_data() {
        QTest::addColumn<bool>("bakiyeVar");
        QTest::newRow("missing") << false;
        QTest::newRow("integer BAKIYE") << true;
    }
    void missingOrMistypedBalanceColumnsAreMadeWritable() {
        QFETCH(bool, bakiyeVar);
        TDSTable t;
        t.columns = {{u"BORC"_s, TFieldType::Double, 0}, {u"ALACAK"_s, TFieldType::Double, 0}};
        if (bakiyeVar)
            t.columns.append({u"BAKIYE"_s, TFieldType::Int32, 0});
        t.rows.push_back({10.25, 0.0});
        t.rows.push_back({0.0, 0.5});
        if (bakiyeVar)
            for (QList<QVariant>& r : t.rows)
                r.append(0);
        // Wraps the table as a server answer; EkstreTablosu must then add BAKIYE and D, or retype
        // them, as writable Double and WideString fields.
        datasnap::TDBXReader okuyucu(t);
        TClientDataSet veri;
        veri.SetData({hesap::EkstreTablosu(okuyucu)});
        QCOMPARE(veri.FieldByName(u"BAKIYE")->DataType(), TFieldType::Double);
        QCOMPARE(veri.FieldByName(u"D")->DataType(), TFieldType::WideString);
        hesap::BakiyeHesapla(veri);
        // 10.25 is the first debit, and 10.25 - 0.5 = 9.75 stays positive, hence B.
        QCOMPARE(Deger(veri, 0, u"BAKIYE").toDouble(), 10.25);
        QCOMPARE(Deger(veri, 1, u"BAKIYE").toDouble(), 9.75);
        QCOMPARE(Deger(veri, 1, u"D").toString(), u"B"_s);
    }

    // A header click does not re-sort the statement, and a header filter hides rows without
    // recomputing the balances of those it keeps; the footer sums debit and credit.
    void gridNeitherSortsNorRecomputes() {
        TClientDataSet veri;
        // Running balances are 100, 60, 85.5 and 0.
        veri.SetData({Ekstre({{100, 0}, {0, 40}, {25.5, 0}, {0, 85.5}})});
        hesap::BakiyeHesapla(veri);
        SayiBicimiUygula(&veri);
        datasnap::TDataSource kaynak;
        kaynak.SetDataSet(&veri);
        std::unique_ptr<grid::TVeriIzgarasi> izgara(hesap::EkstreIzgarasiOlustur(nullptr, &kaynak));
        izgara->resize(1200, 400);
        izgara->show();
        QVERIFY(QTest::qWaitForWindowExposed(izgara.get()));

        QHeaderView* baslik = izgara->Tablo()->horizontalHeader();
        const int bakiyeSutunu = izgara->SutunIndeksi(u"BAKIYE");
        // Clicks 5 pixels inside the BAKIYE header section, where a sortable grid would re-sort.
        QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
                          QPoint(baslik->sectionViewportPosition(bakiyeSutunu) + 5, baslik->height() / 2));
        QCOMPARE(izgara->GorunenKayitlar(), (std::vector<int>{0, 1, 2, 3}));

        // Keeps the Tahsilat rows, which are the credit rows 1 and 3.
        izgara->SetSuzgec(u"TURADI", {u"Tahsilat"_s});
        QCOMPARE(izgara->GorunenKayitlar(), (std::vector<int>{1, 3}));
        // The kept rows show the balances computed over all rows (60 and 0), not sums over the
        // filtered rows.
        QCOMPARE(Yazi(veri, 1, u"BAKIYE"), u"60,00"_s);
        QCOMPARE(Yazi(veri, 3, u"BAKIYE"), u"0,00"_s);
        izgara->SuzgecleriTemizle();

        QStringList altlar;
        for (const auto& [sutun, yazi] : izgara->AltBilgiYazilari())
            altlar << izgara->SutunAt(sutun).alan + u'=' + yazi;
        // Sums after the filter is cleared: debit 100 + 25.5 and credit 40 + 85.5, both 125,50.
        QCOMPARE(altlar, (QStringList{u"BORC=125,50"_s, u"ALACAK=125,50"_s}));
        QVERIFY(!izgara->SutunSecicide(u"CARINO") && !izgara->SutunGorunur(u"CARINO"));
        QVERIFY(!izgara->SutunSecicide(u"IDNO") && !izgara->SutunGorunur(u"IDNO"));
    }
};

QTEST_MAIN(TstEkstre)
#include "tst_ekstre.moc"
