// The grid's helpers: the proportional column rule, the icon maps and their artwork, the
// status legend, the price cell.
#include "platform/grid/fiyathucresi.h"
#include "platform/grid/oranlama.h"
#include "platform/grid/simgeler.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace grid;

namespace {

// Renders the icon into a transparent square of boy pixels, so two icons can be compared by the
// artwork they draw at that size rather than by QIcon identity.
QImage Ciz(const QIcon& simge, int boy = 24) {
    QImage resim(boy, boy, QImage::Format_ARGB32);
    resim.fill(Qt::transparent);
    QPainter ressam(&resim);
    simge.paint(&ressam, resim.rect());
    return resim;
}

// Real artwork: a good share of the square is painted, in more than one colour.
bool Cizilmis(const QImage& resim) {
    // Only pixels with alpha above 200 count as painted. For a 24-pixel square that means 576 / 4
    // = 144, so at least 145 such pixels are needed.
    int dolu = 0;
    QSet<QRgb> renkler;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (qAlpha(resim.pixel(x, y)) > 200) {
                ++dolu;
                // The 0xF0F0F0 mask drops the alpha byte and the low four bits of each channel.
                // Anti-aliased shades of one colour then collapse into a single entry, and two
                // entries mean two clearly different colours.
                renkler.insert(resim.pixel(x, y) & 0xF0F0F0);
            }
    return dolu > resim.width() * resim.height() / 4 && renkler.size() >= 2;
}

} // namespace

class TstIzgaraYardimcilari : public QObject {
    Q_OBJECT
private slots:
    // The expected widths fit a unit of (width − 30) / total weight, truncated. In "unit
    // truncated", (100 − 30) / 3 = 23 gives 23 and 46. When the width is under 30, every column
    // gets 0. An empty result means the caller keeps the widths it has.
    void proportionalRule_data() {
        QTest::addColumn<std::vector<int>>("agirliklar");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<std::vector<int>>("beklenen");
        QTest::newRow("11 units in 1130")
            << std::vector<int>{2, 2, 4, 1, 1, 1} << 1130 << std::vector<int>{200, 200, 400, 100, 100, 100};
        QTest::newRow("2,3,2,1 in 830") << std::vector<int>{2, 3, 2, 1} << 830 << std::vector<int>{200, 300, 200, 100};
        QTest::newRow("unit truncated") << std::vector<int>{1, 2} << 100 << std::vector<int>{23, 46};
        QTest::newRow("weight 0 gets 0") << std::vector<int>{0, 1, 1} << 230 << std::vector<int>{0, 100, 100};
        QTest::newRow("narrower than the allowance") << std::vector<int>{1, 1} << 20 << std::vector<int>{0, 0};
        QTest::newRow("no weight: keep the widths") << std::vector<int>{0, 0} << 1000 << std::vector<int>{};
        QTest::newRow("no columns") << std::vector<int>{} << 1000 << std::vector<int>{};
    }

    void proportionalRule() {
        QFETCH(std::vector<int>, agirliklar);
        QFETCH(int, genislik);
        QFETCH(std::vector<int>, beklenen);
        QCOMPARE(OrantiliGenislikler(agirliklar, genislik), beklenen);
    }

    // Columns that must show whole take their least width first; the others share the rest.
    void proportionalRuleWithLeastWidths_data() {
        // The same 30-pixel allowance applies here. In "one holds another", 630 leaves 600 and a
        // unit of 150. The first column needs 300 and is held. The other 300 splits as 100 and
        // 200, so the second column falls below its 150 and is held too, leaving 150 for the last.
        QTest::addColumn<std::vector<int>>("agirliklar");
        QTest::addColumn<std::vector<int>>("enAzlar");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<std::vector<int>>("beklenen");
        QTest::newRow("no least widths") << std::vector<int>{2, 2, 4} << std::vector<int>{0, 0, 0} << 830
                                         << std::vector<int>{200, 200, 400};
        QTest::newRow("least width below the share")
            << std::vector<int>{2, 2, 4} << std::vector<int>{150, 0, 0} << 830 << std::vector<int>{200, 200, 400};
        // 830 leaves 800 and a unit of 100. The last column needs 260 and is held, and the
        // remaining 540 split over 7 weights gives 77 each, truncated.
        QTest::newRow("a total needs 260 of 100")
            << std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1} << std::vector<int>{0, 0, 0, 0, 0, 0, 0, 260} << 830
            << std::vector<int>{77, 77, 77, 77, 77, 77, 77, 260};
        // Holding the first pushes the second below its own least width: both are held.
        QTest::newRow("one holds another")
            << std::vector<int>{1, 1, 2} << std::vector<int>{300, 150, 0} << 630 << std::vector<int>{300, 150, 150};
        // A weight-0 column stays 0 even with a least width of 90. The one weighted column takes
        // all of 230 − 30 = 200.
        QTest::newRow("weight 0 stays 0")
            << std::vector<int>{0, 1} << std::vector<int>{90, 0} << 230 << std::vector<int>{0, 200};
        // 400 leaves 370 and a unit of 185, below both least widths. Both are held at 300, and the
        // total of 600 exceeds the width.
        QTest::newRow("too narrow: least widths, the grid scrolls")
            << std::vector<int>{1, 1} << std::vector<int>{300, 300} << 400 << std::vector<int>{300, 300};
    }

    void proportionalRuleWithLeastWidths() {
        QFETCH(std::vector<int>, agirliklar);
        QFETCH(std::vector<int>, enAzlar);
        QFETCH(int, genislik);
        QFETCH(std::vector<int>, beklenen);
        QCOMPARE(OrantiliGenislikler(agirliklar, genislik, enAzlar), beklenen);
    }

    // The last two rows show that Bul matches by value, not by variant type: a double 5.0 and the
    // text "1" find the entries for codes 5 and 1.
    void statusMapCoversCodesEmptyAndOthers_data() {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("0") << QVariant(0) << u"Yok"_s;
        QTest::newRow("1") << QVariant(1) << u"Var"_s;
        QTest::newRow("2") << QVariant(2) << u"Telefon Açınız"_s;
        QTest::newRow("3") << QVariant(3) << u"Yolda"_s;
        QTest::newRow("4") << QVariant(4) << u"Özel Sipariş"_s;
        QTest::newRow("5") << QVariant(5) << u"Tedarik Sürecinde"_s;
        QTest::newRow("5 as a double") << QVariant(5.0) << u"Tedarik Sürecinde"_s;
        QTest::newRow("1 as text") << QVariant(u"1"_s) << u"Var"_s;
    }

    void statusMapCoversCodesEmptyAndOthers() {
        QFETCH(QVariant, deger);
        QFETCH(QString, yazi);
        const TSimgeHaritasi harita = DurumSimgeHaritasi();
        const TSimgeOgesi* oge = harita.Bul(deger);
        QVERIFY(oge);
        QCOMPARE(oge->yazi, yazi);
        QVERIFY(!harita.YaziGoster()); // the grid draws the icon only
        // The map's icon must draw the same artwork as the icon built directly from the integer
        // code.
        QCOMPARE(Ciz(oge->simge), Ciz(DurumSimgesi(deger.toInt())));
    }

    // Codes 0 to 5 plus the empty-status icon give seven images. Each must be real artwork and
    // differ from every earlier one.
    void statusIconsAreDistinctArtwork() {
        QList<QImage> resimler;
        for (int kod = 0; kod <= 5; ++kod)
            resimler << Ciz(DurumSimgesi(kod));
        resimler << Ciz(BosDurumSimgesi());
        for (int i = 0; i < resimler.size(); ++i) {
            QVERIFY2(Cizilmis(resimler[i]), qPrintable(QString::number(i)));
            for (int j = 0; j < i; ++j)
                QVERIFY(resimler[i] != resimler[j]);
        }
        const TSimgeHaritasi harita = DurumSimgeHaritasi();
        // A null value, an empty text and a text of spaces all count as empty. Each finds the
        // empty-status entry, with no caption and the empty-status artwork.
        for (const QVariant& bos : {QVariant(), QVariant(u""_s), QVariant(u"  "_s)}) {
            const TSimgeOgesi* oge = harita.Bul(bos);
            QVERIFY(oge);
            QVERIFY(oge->yazi.isEmpty());
            QCOMPARE(Ciz(oge->simge), resimler.last());
        }
        // Values outside the codes find no entry at all, and an unknown code gives a null icon and
        // an empty caption.
        QVERIFY(harita.Bul(6) == nullptr);
        QVERIFY(harita.Bul(u"X"_s) == nullptr);
        QVERIFY(DurumSimgesi(9).isNull());
        QVERIFY(DurumYazisi(9).isEmpty());
        // Sharp at legend and at cell sizes alike, and greyed when disabled.
        QVERIFY(Cizilmis(Ciz(DurumSimgesi(DurumVar), 48)));
        // The disabled-mode pixmap must differ from the normal one at the same size.
        QVERIFY(DurumSimgesi(DurumVar).pixmap(24, QIcon::Disabled).toImage() !=
                DurumSimgesi(DurumVar).pixmap(24).toImage());
    }

    // The legend order is 1, 2, 3, 5, 4, 0, not numeric. The captions carry their own padding
    // spaces, and code 1 reads "Stok mevcut" here although the status map gives "Var".
    void legendCaptionsFollowTheirCodes() {
        const QList<TDurumAciklamasi> lejant = DurumAciklamalari();
        QList<int> kodlar;
        QStringList yazilar;
        for (const TDurumAciklamasi& a : lejant) {
            kodlar << a.kod;
            yazilar << a.yazi;
        }
        QCOMPARE(kodlar, (QList<int>{1, 2, 3, 5, 4, 0}));
        QCOMPARE(yazilar, (QStringList{u" Stok mevcut  "_s, u" Telefon Açınız  "_s, u" Yolda  "_s,
                                       u" Tedarik Sürecinde "_s, u" Özel Sipariş  "_s, u" Yok  "_s}));
    }

    // All four marks must be real artwork. The maps are then checked by looking values up, not by
    // inspecting icons.
    void otherMarksAreArtworkAndMapByValue() {
        for (const QIcon& simge : {ResimSimgesi(), YeniSimgesi(), KampanyaSimgesi(), BayrakSimgesi()})
            QVERIFY(Cizilmis(Ciz(simge)));
        const TSimgeHaritasi resim = ResimSimgeHaritasi();
        QCOMPARE(Ciz(resim.Bul(1)->simge), Ciz(ResimSimgesi()));
        // In the image map, 0 still has an entry, but its icon is null.
        QVERIFY(resim.Bul(0)->simge.isNull());

        // The same icon is passed as the second and third arguments, so lookups of 0 and of other
        // values both expect that icon.
        const TSimgeHaritasi yeni = EvetHayirSimgeHaritasi(YeniSimgesi(), BayrakSimgesi(), BayrakSimgesi());
        QCOMPARE(yeni.Bul(1)->yazi, u"Evet"_s);
        QCOMPARE(yeni.Bul(0)->yazi, u"Hayır"_s);
        QCOMPARE(Ciz(yeni.Bul(0)->simge), Ciz(BayrakSimgesi()));
        QCOMPARE(Ciz(yeni.Bul(3)->simge), Ciz(BayrakSimgesi())); // any other value: the first icon
        // With the two-argument form, 0 maps to the null icon given, so nothing is drawn for "no".
        const TSimgeHaritasi kampanya = EvetHayirSimgeHaritasi(KampanyaSimgesi(), QIcon());
        QVERIFY(kampanya.Bul(0)->simge.isNull());
    }

    // The campaign line appears only for a campaign price above 0; both 0 and a negative price
    // leave it out. Numbers use the Turkish locale (dot thousands, comma decimals, two places),
    // and every line, the last included, ends in a newline.
    void priceCellText_data() {
        QTest::addColumn<double>("kampanya");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("with a campaign price")
            << 900.0
            << u"Liste Fiyatı: 1.000,50\nKampanyalı Fiyat: 900,00\nNetFiyat: 0,50\nKDV li Fiyat: 1.234.567,89\n"_s;
        QTest::newRow("campaign price 0")
            << 0.0 << u"Liste Fiyatı: 1.000,50\nNetFiyat: 0,50\nKDV li Fiyat: 1.234.567,89\n"_s;
        QTest::newRow("campaign price below 0")
            << -1.0 << u"Liste Fiyatı: 1.000,50\nNetFiyat: 0,50\nKDV li Fiyat: 1.234.567,89\n"_s;
    }

    void priceCellText() {
        QFETCH(double, kampanya);
        QFETCH(QString, beklenen);
        const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
        QCOMPARE(FiyatBilgisiYazisi(1000.5, kampanya, 0.5, 1234567.89, turkce), beklenen);
    }

    // The image starts red, so any pixel the cell drawing skips stays red and fails the check
    // below.
    void priceCellIsPaintedWhole() {
        QImage resim(200, 100, QImage::Format_ARGB32);
        resim.fill(Qt::red);
        const QColor zemin(210, 240, 249);
        {
            // The painter lives in its own block so it is destroyed, ending painting, before the
            // pixels are read.
            QPainter ressam(&resim);
            FiyatHucresiniCiz(ressam, QRect(0, 0, 200, 100), zemin, Qt::black,
                              FiyatBilgisiYazisi(1, 0, 1, 1, QLocale(QLocale::Turkish, QLocale::Turkey)));
        }
        int yazi = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const QColor renk = resim.pixelColor(x, y);
                QVERIFY(renk != QColor(Qt::red)); // the whole cell is filled
                // Any pixel that differs from the background colour counts as text and must lie
                // between x = 10 and x = 189.
                if (renk != zemin) {
                    ++yazi;
                    QVERIFY2(x >= 10 && x < 190, "text inside the 10-pixel margins");
                }
            }
        QVERIFY(yazi > 0);
        // Right-aligned: the text reaches the right margin, not the left.
        bool sagda = false;
        // The scan covers only columns 180 to 189, the strip just inside the right margin.
        for (int y = 0; y < 100 && !sagda; ++y)
            for (int x = 180; x < 190 && !sagda; ++x)
                sagda = resim.pixelColor(x, y) != zemin;
        QVERIFY(sagda);
    }
};

QTEST_MAIN(TstIzgaraYardimcilari)
#include "tst_izgarayardimcilari.moc"
