// Price, discount and line amount rules of the server.

#include "server/store/fiyat.h"
#include "server/store/sema.h"
#include "server/store/veritabani.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TIndirimOranlari)

namespace {

// Unused stages stay at zero, so Oranlar(10) is a single 10 percent discount.
TIndirimOranlari Oranlar(double r1, double r2 = 0, double r3 = 0, double r4 = 0) {
    return TIndirimOranlari{{r1, r2, r3, r4}};
}

} // namespace

class TstFiyat : public QObject {
    Q_OBJECT

private slots:
    void yuvarlama_data();
    void yuvarlama();
    void indirimlerArdArdaUygulanir_data();
    void indirimlerArdArdaUygulanir();
    void satirTutarlari();
    void kampanyaliStokCariIndirimiAlmaz();
    void enOzelKuralGecerli_data();
    void enOzelKuralGecerli();
    void kuralYoksaCarininGenelIndirimi();

private:
    QTemporaryDir m_klasor;
};

void TstFiyat::yuvarlama_data() {
    QTest::addColumn<double>("deger");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("sıfır") << 0.0 << 0.0;
    // 1.005 is held just below the half in binary, yet is expected to round up to 1.01.
    QTest::newRow("yarım yukarı") << 1.005 << 1.01;
    QTest::newRow("ikili gösterimde eksik") << 2.675 << 2.68;
    QTest::newRow("negatif yarım") << -2.675 << -2.68;
    QTest::newRow("aşağı") << 10.004 << 10.0;
    // The expected 1234567.9 is 1234567.90: the half cent rounds up the hundredths digit.
    QTest::newRow("büyük") << 1234567.895 << 1234567.9;
    // Half-cent ties, which binary doubles hold a little below or above the half: every one
    // goes away from zero, as its decimal text says.
    const struct {
        double deger, beklenen;
    } yarimlar[] = {{0.005, 0.01},     {0.015, 0.02},      {0.025, 0.03},         {0.035, 0.04},
                    {0.045, 0.05},     {0.125, 0.13},      {0.285, 0.29},         {1.115, 1.12},
                    {1.255, 1.26},     {4.355, 4.36},      {8.345, 8.35},         {10.075, 10.08},
                    {100.005, 100.01}, {1.45 * 1.5, 2.18}, {19.99 * 0.75, 14.99}, {-0.005, -0.01},
                    {-1.115, -1.12},   {-8.345, -8.35},    {99999.995, 100000.0}, {1e9 + 0.125, 1e9 + 0.13},
                    {0.004999, 0.0},   {-0.004999, 0.0},   {2.674999, 2.67},      {0.3 * 3, 0.9}};
    for (const auto& y : yarimlar)
        QTest::newRow(QByteArray::number(y.deger, 'g', 17).constData()) << y.deger << y.beklenen;
}

void TstFiyat::yuvarlama() {
    QFETCH(double, deger);
    QFETCH(double, beklenen);
    QCOMPARE(Yuvarla2(deger), beklenen);
    // Comparing doubles cannot tell -0.0 from 0.0, so the sign bit is checked separately:
    // -0.004999 must round to a positive zero.
    QVERIFY(!std::signbit(Yuvarla2(deger)) || beklenen < 0); // no "-0"
}

void TstFiyat::indirimlerArdArdaUygulanir_data() {
    QTest::addColumn<TIndirimOranlari>("oranlar");
    QTest::addColumn<double>("net");
    QTest::addColumn<QString>("yazi");
    QTest::newRow("yok") << TIndirimOranlari{} << 200.0 << QString();
    QTest::newRow("tek") << Oranlar(10) << 180.0 << u"10"_s;
    // Stages compound: 200 × 0.90 = 180, × 0.95 = 171, not 170 as a summed 15 percent would give.
    QTest::newRow("iki, toplanmaz") << Oranlar(10, 5) << 171.0 << u"10+5"_s;
    // 200 → 160 → 144 → 136.8 → 134.064, rounded to 134.06.
    QTest::newRow("dört") << Oranlar(20, 10, 5, 2) << 134.06 << u"20+10+5+2"_s;
    QTest::newRow("küsuratlı") << Oranlar(12.5) << 175.0 << u"12,5"_s;
    // A zero stage changes neither the price nor the text, which skips it.
    QTest::newRow("ara sıfır atlanır") << Oranlar(10, 0, 5) << 171.0 << u"10+5"_s;
}

void TstFiyat::indirimlerArdArdaUygulanir() {
    QFETCH(TIndirimOranlari, oranlar);
    QFETCH(double, net);
    QFETCH(QString, yazi);
    QCOMPARE(oranlar.NetFiyat(200), net);
    QCOMPARE(oranlar.Yazi(), yazi);
}

void TstFiyat::satirTutarlari() {
    // 3 × 33.33 = 99.99; the net unit price 29.997 rounds to 30.00, so the net total is 3 × 30 =
    // 90.00 rather than 89.99, the discount is 99.99 − 90 = 9.99, 20 percent VAT is 18 and the
    // total is 108.
    const TSatirTutarlari t = SatirTutarlariHesapla(3, 33.33, Oranlar(10), 20);
    QCOMPARE(t.tutar, 99.99);
    QCOMPARE(t.netBirimFiyat, 30.0);
    QCOMPARE(t.netTutar, 90.0);
    QCOMPARE(t.indirimTutar, 9.99);
    QCOMPARE(t.vergiTutari, 18.0);
    QCOMPARE(t.kdvliTutar, 108.0);
}

void TstFiyat::kampanyaliStokCariIndirimiAlmaz() {
    // With a campaign price of 150 the customer's 10 percent is not applied; the text shows the
    // campaign's own cut, (200 − 150) / 200 = 25 percent, and VAT makes 150 × 1.2 = 180.
    const TStokFiyati kampanyali = StokFiyatiHesapla(1, 200, 150, 20, Oranlar(10));
    QCOMPARE(kampanyali.fiyat, 150.0);
    QVERIFY(kampanyali.indirim.Bos());
    QCOMPARE(kampanyali.indirimYazi, u"%25"_s);
    QCOMPARE(kampanyali.netFiyat, 150.0);
    QCOMPARE(kampanyali.kdvDahil, 180.0);

    // A campaign flag without a campaign price sells at the list price like any item.
    const TStokFiyati fiyatsiz = StokFiyatiHesapla(1, 200, 0, 20, Oranlar(10));
    // 200 × 0.9 = 180 net, × 1.2 = 216 with VAT.
    QCOMPARE(fiyatsiz.fiyat, 200.0);
    QCOMPARE(fiyatsiz.netFiyat, 180.0);
    QCOMPARE(fiyatsiz.kdvDahil, 216.0);
    QCOMPARE(fiyatsiz.indirimYazi, u"10"_s);
}

void TstFiyat::enOzelKuralGecerli_data() {
    QTest::addColumn<QString>("marka");
    QTest::addColumn<QString>("anaGrup");
    QTest::addColumn<TIndirimOranlari>("beklenen");
    QTest::newRow("marka ve grup") << u"BOSCH"_s << u"FİLTRE"_s << Oranlar(20, 10);
    QTest::newRow("yalnız marka") << u"BOSCH"_s << u"FREN SİSTEMİ"_s << Oranlar(15, 5);
    QTest::newRow("yalnız grup") << u"VALEO"_s << u"FİLTRE"_s << Oranlar(25);
    QTest::newRow("genel kural") << u"VALEO"_s << u"FREN SİSTEMİ"_s << Oranlar(10);
}

void TstFiyat::enOzelKuralGecerli() {
    QFETCH(QString, marka);
    QFETCH(QString, anaGrup);
    QFETCH(TIndirimOranlari, beklenen);
    // Every data row opens the same file, so the rows left by the previous one are deleted before
    // new ones go in.
    TVeritabani vt(m_klasor.filePath(u"kural.db"_s));
    const QSqlDatabase db = vt.Baglanti();
    Guncelle(db);
    Calistir(db, u"DELETE FROM CARI_INDIRIMLERI"_s);
    Calistir(db, u"DELETE FROM CARILER"_s);
    // The customer's own 3 percent must lose to any matching rule.
    Calistir(db, u"INSERT INTO CARILER (CARINO, CARIKOD, CARIADI, INDIRIM) VALUES (1, 'C1', 'A', 3)"_s);
    // The general rule comes first: a lookup that took the first matching rule would fail.
    Calistir(db, u"INSERT INTO CARI_INDIRIMLERI (CARINO, MARKA, ANAGRUP, IND1, IND2) VALUES "
                 "(1, '', '', 10, 0), (1, 'BOSCH', '', 15, 5), (1, '', 'FİLTRE', 25, 0), "
                 "(1, 'BOSCH', 'FİLTRE', 20, 10)"_s);
    const TCariIndirimleri indirimler = TCariIndirimleri::Yukle(db, 1);
    QCOMPARE(indirimler.Bul(marka, anaGrup), beklenen);
    // The lookup by the UTF-8 text of the row finds the same rule, with its text.
    const TCariIndirimi& utf8 = indirimler.BulUtf8(marka.toUtf8(), anaGrup.toUtf8());
    QCOMPARE(utf8.oranlar, beklenen);
    QCOMPARE(utf8.yazi, beklenen.Yazi());
}

void TstFiyat::kuralYoksaCarininGenelIndirimi() {
    TVeritabani vt(m_klasor.filePath(u"genel.db"_s));
    const QSqlDatabase db = vt.Baglanti();
    Guncelle(db);
    Calistir(db, u"INSERT INTO CARILER (CARINO, CARIKOD, CARIADI, INDIRIM) VALUES (7, 'C7', 'B', 7.5)"_s);
    // Customer 7 has no rules, so its own INDIRIM of 7.5 applies, shown with a decimal comma.
    QCOMPARE(TCariIndirimleri::Yukle(db, 7).Bul(u"BOSCH"_s, u"FİLTRE"_s), Oranlar(7.5));
    QCOMPARE(TCariIndirimleri::Yukle(db, 7).BulUtf8("BOSCH", "FİLTRE").yazi, u"7,5"_s);
    // An unknown customer gets no discount and an empty text.
    QCOMPARE(TCariIndirimleri::Yukle(db, 99).Bul(u"BOSCH"_s, u"FİLTRE"_s), TIndirimOranlari{});
    QCOMPARE(TCariIndirimleri::Yukle(db, 99).BulUtf8("BOSCH", "FİLTRE").yazi, QString());
}

QTEST_GUILESS_MAIN(TstFiyat)
#include "tst_fiyat.moc"
