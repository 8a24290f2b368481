// What running on either engine promises: two server processes on one database act as one
// server, failed logins lock across them, and the search finds the same on SQLite and PostgreSQL.
#include "client/remote/proxim.h"
#include "server/store/arama.h"
#include "server/store/veritabani.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBayi3Cari = 1;

// The rows of a table answer ({"table": ...} or {"datapacket": ...}) at `konum` of the result.
QJsonArray Satirlar(const THamCevap& c, int konum = 0) {
    const QJsonObject tablo = c.govde.value(u"result").toArray().at(konum).toObject();
    const QJsonObject ic =
        tablo.contains(u"table") ? tablo.value(u"table").toObject() : tablo.value(u"datapacket").toObject();
    return ic.value(u"rows").toArray();
}

int SutunKonumu(const THamCevap& c, QStringView ad) {
    const QJsonObject tablo = c.govde.value(u"result").toArray().at(0).toObject();
    const QJsonArray sutunlar = tablo.value(u"datapacket").toObject().value(u"columns").toArray();
    for (int i = 0; i < sutunlar.size(); ++i)
        if (sutunlar.at(i).toObject().value(u"name").toString().compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

class TstSunucuMotorlar : public QObject {
    Q_OBJECT

    std::unique_ptr<TSunucuSureci> m_birinci, m_ikinci, m_sqlite;

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_birinci = std::make_unique<TSunucuSureci>(300);
        m_ikinci = std::make_unique<TSunucuSureci>(m_birinci->Veritabani());
        const QStringList kilit{u"--lockout-seconds"_s, u"600"_s};
        QVERIFY(m_birinci->Baslat(kilit));
        QVERIFY(m_ikinci->Baslat(kilit));
    }

    // A line put into the basket through one server is in the basket that the other shows; the
    // order placed through the first is in the other's order list, and its line left the basket.
    void anOrderThroughOneServerIsSeenThroughTheOther() {
        const int a = m_birinci->Port(), b = m_ikinci->Port();
        TSonucBilgisi s;
        {
            auto baglanti = BaglantiAc(a);
            TServerMethods1Client p(baglanti.get());
            s = OturumAl(p, "BAYI3");
        }
        const int siparislerOnce = Satirlar(HamCagri(b, u"OncekiSiparisler"_s, {kBayi3Cari}, {"BAYI3"})).size();
        const THamCevap ekle =
            HamCagri(a, u"SepetEkle2"_s,
                     {KayitJson(s), kBayi3Cari, 7, u"B"_s, u"A"_s, 3.0, 20.0, 0.0, 0.0, s.Sirano(), 0, 0.0, 0.0, 0.0},
                     {"BAYI3"});
        QCOMPARE(ekle.durum, 200);

        const THamCevap sepet = HamCagri(b, u"SepetVer2"_s, {kBayi3Cari}, {"BAYI3"});
        QCOMPARE(sepet.durum, 200);
        const int stokSutunu = SutunKonumu(sepet, u"STOK_STOKNO");
        const int siraSutunu = SutunKonumu(sepet, u"SIRANO");
        QVERIFY(stokSutunu >= 0 && siraSutunu >= 0);
        int satir = 0;
        for (const QJsonValue r : Satirlar(sepet))
            if (r.toArray().at(stokSutunu).toInt() == 7)
                satir = r.toArray().at(siraSutunu).toInt();
        QVERIFY2(satir > 0, "the line added through the first server is not in the second's basket");

        // Only this line is marked, through the second server; the order goes through the first.
        for (const QJsonValue r : Satirlar(sepet))
            HamCagri(b, u"SepetSecimGuncelle"_s, {r.toArray().at(siraSutunu).toInt(), 0}, {"BAYI3"});
        QCOMPARE(HamCagri(b, u"SepetSecimGuncelle"_s, {satir, 1}, {"BAYI3"}).durum, 200);
        const THamCevap siparis = HamCagri(a, u"SiparisKaydet"_s,
                                           {KayitJson(s), kBayi3Cari, 1, 1, u"iki sunucu"_s, s.Sirano(), 1}, {"BAYI3"});
        QCOMPARE(siparis.durum, 200);
        QCOMPARE(siparis.govde.value(u"result").toArray().at(0).toBool(), true);

        QCOMPARE(Satirlar(HamCagri(b, u"OncekiSiparisler"_s, {kBayi3Cari}, {"BAYI3"})).size(), siparislerOnce + 1);
        for (const QJsonValue r : Satirlar(HamCagri(b, u"SepetVer2"_s, {kBayi3Cari}, {"BAYI3"})))
            QVERIFY(r.toArray().at(siraSutunu).toInt() != satir);
    }

    // Five failures through one server lock the name on the other too, right password or not.
    void failedLoginsLockOnEveryServer() {
        for (int i = 0; i < 5; ++i)
            QCOMPARE(HamCagri(m_birinci->Port(), u"TeslimVer"_s, {}, {"BAYI4", u"yanlis"_s}).durum, 401);
        const THamCevap cevap = HamCagri(m_ikinci->Port(), u"TeslimVer"_s, {}, {"BAYI4"});
        QCOMPARE(cevap.durum, 401);
        QVERIFY2(cevap.govde.value(u"error").toString().contains(u"hatalı giriş denemesi"),
                 qPrintable(cevap.govde.value(u"error").toString()));
        // Another name is not locked.
        QCOMPARE(HamCagri(m_ikinci->Port(), u"TeslimVer"_s, {}, {"BAYI3"}).durum, 200);
    }

    // Values go into the statement as the engine needs them (bound on SQLite, written into the
    // text on PostgreSQL): quotes, question marks and backslashes in a value, and question marks
    // inside quoted text or names of the statement, arrive as they were.
    void valuesArriveIntact_data() {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QVariant>("beklenen");
        QTest::newRow("quotes, marks, backslashes")
            << QVariant(u"O'Neil ? \\ \"?\" ''"_s) << QVariant(u"O'Neil ? \\ \"?\" ''"_s);
        QTest::newRow("a statement in a value")
            << QVariant(u"'); DROP TABLE STOKLAR; --"_s) << QVariant(u"'); DROP TABLE STOKLAR; --"_s);
        QTest::newRow("Turkish letters") << QVariant(u"Şığ Ölçü İ"_s) << QVariant(u"Şığ Ölçü İ"_s);
        QTest::newRow("null text is empty") << QVariant(QString()) << QVariant(u""_s);
        QTest::newRow("no value is NULL") << QVariant() << QVariant();
        QTest::newRow("64-bit number") << QVariant(qint64(1) << 53) << QVariant(qint64(1) << 53);
        QTest::newRow("negative decimal") << QVariant(-1234.5625) << QVariant(-1234.5625);
    }

    void valuesArriveIntact() {
        QFETCH(QVariant, deger);
        QFETCH(QVariant, beklenen);
        TVeritabani vt(m_birinci->Veritabani());
        const QSqlDatabase db = vt.Baglanti();
        QSqlQuery q = Calistir(db, u"SELECT ?, '?''?', \"?\" FROM (SELECT 1 AS \"?\") X WHERE ? = ?"_s, {deger, 7, 7});
        QVERIFY(q.next());
        if (beklenen.isValid())
            QCOMPARE(q.value(0).toString(), beklenen.toString());
        else
            QVERIFY(q.isNull(0));
        QCOMPARE(q.value(1).toString(), u"?'?"_s);
        QCOMPARE(q.value(2).toInt(), 1);
        QVERIFY(TekDeger(db, u"SELECT COUNT(*) FROM STOKLAR"_s).toInt() > 0);
    }

    void valuesAndPlaceholdersMustAgree() {
        TVeritabani vt(m_birinci->Veritabani());
        const QSqlDatabase db = vt.Baglanti();
        QVERIFY_THROWS_EXCEPTION(TVeritabaniHatasi, Calistir(db, u"SELECT ?, ?"_s, {1}));
        QVERIFY_THROWS_EXCEPTION(TVeritabaniHatasi, Calistir(db, u"SELECT ?"_s, {1, 2}));
    }

    void searchFindsTheSameOnBothEngines_data() {
        QTest::addColumn<QString>("metin");
        for (const char* metin : {"a", "1", "fr", "fi", "fren", "FİLTRE", "yağ filtresi", "balata ön", "BOSCH", "oto",
                                  "1k0", "xyz987", "ön tampon", "amortisör", "ŞANZIMAN", "0 986", "- -"})
            QTest::newRow(metin) << QString::fromUtf8(metin);
        // Real codes, whole and cut, and real name words.
        TTestVeritabani v(m_birinci->Veritabani());
        QSqlQuery q = v.Sorgu(u"SELECT KOD, OEM1, ADI FROM STOKLAR WHERE STOK_STOKNO IN (3, 50, 120, 299)"_s);
        while (q.next()) {
            const QString kod = q.value(0).toString(), oem = q.value(1).toString(), adi = q.value(2).toString();
            QTest::newRow(qPrintable(u"kod "_s + kod)) << kod;
            QTest::newRow(qPrintable(u"kod başı "_s + kod.left(4))) << kod.left(4);
            if (!oem.isEmpty())
                QTest::newRow(qPrintable(u"oem "_s + oem)) << oem;
            QTest::newRow(qPrintable(u"ad "_s + adi)) << adi;
            QTest::newRow(qPrintable(u"ad kelimesi "_s + adi.section(u' ', 0, 0))) << adi.section(u' ', 0, 0);
        }
    }

    // The same seed on SQLite and on PostgreSQL: every text finds the same items in the same
    // order, cut at the same bound.
    void searchFindsTheSameOnBothEngines() {
        if (!TSunucuSureci::Postgres())
            QSKIP("compares with PostgreSQL: run as the _pg test");
        if (!m_sqlite) { // the same seed on an SQLite file
            qputenv("TEVRANO_MOTORU", "sqlite");
            m_sqlite = std::make_unique<TSunucuSureci>(300);
            qputenv("TEVRANO_MOTORU", "postgres");
        }
        QFETCH(QString, metin);
        TVeritabani pg(m_birinci->Veritabani());
        TVeritabani lite(m_sqlite->Veritabani());
        for (const int sinir : {1000, 5}) {
            const TStokAramaSonucu beklenen = StokAra(lite.Baglanti(), metin, sinir);
            const TStokAramaSonucu bulunan = StokAra(pg.Baglanti(), metin, sinir);
            QCOMPARE(bulunan.stokNolari, beklenen.stokNolari);
            QCOMPARE(bulunan.kesildi, beklenen.kesildi);
        }
    }
};

QTEST_GUILESS_MAIN(TstSunucuMotorlar)
#include "tst_sunucu_motorlar.moc"
