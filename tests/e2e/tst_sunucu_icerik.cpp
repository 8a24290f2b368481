// The announcements, the opening advertisement, the banners and the ticker, and the counters
// against the lists they count, through the client's proxy against a real server process.
#include "client/remote/mobilstokunit.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QIODevice>
#include <QTest>

using namespace Qt::StringLiterals;
using datasnap::TDSTable;

namespace {

struct TDuyuruSatiri {
    int siraNo;
    QByteArray resim;
    QString baslik;
    QString arama;
};

// The active announcements as the database holds them, in the order to show.
std::vector<TDuyuruSatiri> Duyurular(const TTestVeritabani& v) {
    std::vector<TDuyuruSatiri> satirlar;
    QSqlQuery q =
        v.Sorgu(u"SELECT SIRANO, RESIM, BASLIK, ARAMA FROM DUYURULAR WHERE AKTIF = 1 ORDER BY SIRA, SIRANO"_s);
    while (q.next())
        satirlar.push_back(
            {q.value(0).toInt(), q.value(1).toByteArray(), q.value(2).toString(), q.value(3).toString()});
    return satirlar;
}

// Checks each field of one server announcement against its database row. The picture arrives as
// hexadecimal text, so it is decoded with fromHex before the bytes are compared. The length check
// also requires exactly two characters per byte, so text that decodes to the same bytes but
// carries extra characters still fails. For example, two stored bytes must arrive as four
// characters, and a NULL picture must arrive as empty text (0 = 2 × 0).
void DuyuruKarsilastir(const TAcilisEkran& e, const TDuyuruSatiri& d) {
    QCOMPARE(e.SiraNo(), d.siraNo);
    QCOMPARE(e.Baslik(), d.baslik);
    QCOMPARE(e.Arama(), d.arama);
    QCOMPARE(QByteArray::fromHex(e.Resim().toLatin1()), d.resim);
    QVERIFY(e.Resim().size() == 2 * d.resim.size());
}

} // namespace

// One server process serves every test function in this class. initTestCase changes the seeded
// database before the server starts, and later tests also write to that database without restoring
// it.
class TstSunucuIcerik : public QObject {
    Q_OBJECT
private:
    // Released in cleanupTestCase in reverse order: proxy, then connection, then server. The proxy
    // is built over the connection's raw pointer, so it must go first.
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<datasnap::TSQLConnection> m_baglanti;
    std::unique_ptr<TServerMethods1Client> m_vekil;

    // Opens a new handle on the running server's database for each call, so each test reads the
    // current rows.
    TTestVeritabani Veritabani() const { return TTestVeritabani(m_sunucu->Veritabani()); }

private slots:
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(400);
        {
            // The handle lives only inside this block, so it is released before Baslat starts the
            // server.
            TTestVeritabani v(m_sunucu->Veritabani());
            // Beside the demo's: one hidden, one without a picture shown first, one with the same SIRA.
            v.Komut(u"INSERT INTO DUYURULAR (SIRANO, SIRA, BASLIK, RESIM, ARAMA, AKTIF) VALUES "
                    "(101, 1, 'GİZLİ', ?, '#YENİ#', 0), (102, 0, 'RESİMSİZ', NULL, '', 1), "
                    "(103, 10, 'AYNI SIRA', ?, 'BOSCH', 1)"_s,
                    {QByteArray("\xFF\xD8", 2), QByteArray("\x01\x02", 2)});
            // Campaign items the list leaves out (no campaign price) and counts in (K above 1).
            v.Komut(u"UPDATE STOKLAR SET K = 1, KAMPFIYAT = 0 WHERE STOK_STOKNO IN "
                    "(SELECT STOK_STOKNO FROM STOKLAR WHERE K = 0 ORDER BY STOK_STOKNO LIMIT 3)"_s);
            // Turns the two highest-numbered K = 0 items into K = 2 items priced at 80 % of the
            // list price (for example, 250 becomes 200). They count as campaign items because K is
            // above 1.
            v.Komut(u"UPDATE STOKLAR SET K = 2, KAMPFIYAT = LISTEFIYAT1 * 0.8 WHERE STOK_STOKNO IN "
                    "(SELECT STOK_STOKNO FROM STOKLAR WHERE K = 0 ORDER BY STOK_STOKNO DESC LIMIT 2)"_s);
            // Deactivates one K = 1 item with a campaign price and Y = 0, if the demo data has
            // one. This checks that both the list and the counter skip inactive rows.
            v.Komut(u"UPDATE STOKLAR SET AKTIF = 0 WHERE STOK_STOKNO IN "
                    "(SELECT STOK_STOKNO FROM STOKLAR WHERE K = 1 AND KAMPFIYAT > 0 AND Y = 0 LIMIT 1)"_s);
        }
        QVERIFY(m_sunucu->Baslat());
        m_baglanti = BaglantiAc(m_sunucu->Port(), "BAYI3");
        m_vekil = std::make_unique<TServerMethods1Client>(m_baglanti.get());
    }

    void cleanupTestCase() {
        m_vekil.reset();
        m_baglanti.reset();
        m_sunucu.reset();
    }

    // Every active announcement in its order, its picture as hexadecimal text of its bytes.
    void announcementsAreTheActiveRowsInOrder() {
        // The SQL filters on AKTIF = 1 and orders by SIRA, then SIRANO, so hidden row 101 is
        // absent. Ties on SIRA are broken by number, as with 103, which shares its SIRA.
        const std::vector<TDuyuruSatiri> beklenen = Duyurular(Veritabani());
        QCOMPARE(beklenen.size(), size_t(7)); // the demo's five and two of the test's
        const TAcilisEkranlariki* ekranlar = m_vekil->AcilisEkranlarVer2();
        QVERIFY(ekranlar);
        QCOMPARE(ekranlar->Ekranlar().size(), beklenen.size());
        for (size_t i = 0; i < beklenen.size(); ++i)
            DuyuruKarsilastir(*ekranlar->Ekranlar()[i], beklenen[i]);
        // 102 is first only because its SIRA is 0, and its NULL picture must come back as empty
        // hex text.
        QCOMPARE(ekranlar->Ekranlar().front()->Baslik(), u"RESİMSİZ"_s);
        QVERIFY(ekranlar->Ekranlar().front()->Resim().isEmpty());
    }

    // The opening advertisement reads the same announcements one at a time by position.
    void advertisementPagesThroughTheSameAnnouncements() {
        const std::vector<TDuyuruSatiri> beklenen = Duyurular(Veritabani());
        // The count must match the list, and position i must give the same row as index i of that
        // list.
        QCOMPARE(m_vekil->AcilisReklamAdet(), int(beklenen.size()));
        for (size_t i = 0; i < beklenen.size(); ++i) {
            const TAcilisEkran* e = m_vekil->AcilisREklamVer(int(i));
            QVERIFY(e);
            DuyuruKarsilastir(*e, beklenen[i]);
        }
    }

    // There are seven active announcements, so valid positions run from 0 to 6. Both -1 and 7 fall
    // just outside that range, and each has its own server message.
    void positionOutsideTheAnnouncementsIsRefused_data() {
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("negative") << -1 << u"Duyuru sırası negatif olamaz"_s;
        QTest::newRow("past the last") << 7 << u"Bu sırada duyuru yok"_s;
    }

    void positionOutsideTheAnnouncementsIsRefused() {
        QFETCH(int, sira);
        QFETCH(QString, mesaj);
        // A raw call skips the proxy, so the HTTP status and the JSON error body can be checked
        // directly.
        const THamCevap cevap = HamCagri(m_sunucu->Port(), u"AcilisREklamVer"_s, {sira}, {"BAYI3"});
        QCOMPARE(cevap.durum, 400);
        QCOMPARE(cevap.govde.value(u"error"_s).toString(), mesaj);
    }

    // Each banner with its size; a banner taken away answers size 0 and no bytes.
    void bannersWithTheirSizes() {
        using TMetot = QIODevice* (TServerMethods1Client::*)(qint64&);
        // Indexed by banner number minus one: banner 1 uses BannerResimVer, 2 uses
        // BannerResimVer2, and 3 uses BannerResimVer3.
        const TMetot metotlar[] = {&TServerMethods1Client::BannerResimVer, &TServerMethods1Client::BannerResimVer2,
                                   &TServerMethods1Client::BannerResimVer3};
        const TTestVeritabani v = Veritabani();
        for (int no = 1; no <= 3; ++no) {
            const QByteArray resim = v.Deger(u"SELECT RESIM FROM BANNERLAR WHERE BANNERNO = ?"_s, {no}).toByteArray();
            QVERIFY(!resim.isEmpty());
            // Starts at -1 so a method that never writes the size fails the comparison.
            qint64 boy = -1;
            QIODevice* akis = (m_vekil.get()->*metotlar[no - 1])(boy);
            QCOMPARE(boy, qint64(resim.size()));
            QVERIFY(akis);
            QCOMPARE(akis->readAll(), resim);
        }
        // A NULL picture (banner 2) and a missing row (banner 3) must both answer size 0. The
        // stream may then be null or empty. These changes stay in the database for the rest of the
        // run.
        v.Komut(u"UPDATE BANNERLAR SET RESIM = NULL WHERE BANNERNO = 2"_s);
        v.Komut(u"DELETE FROM BANNERLAR WHERE BANNERNO = 3"_s);
        for (int no : {2, 3}) {
            qint64 boy = -1;
            QIODevice* akis = (m_vekil.get()->*metotlar[no - 1])(boy);
            QCOMPARE(boy, qint64(0));
            QVERIFY(!akis || akis->readAll().isEmpty());
        }
    }

    void tickerIsTheStoredText() {
        const TTestVeritabani v = Veritabani();
        QCOMPARE(m_vekil->KayanYaziGetir(),
                 v.Deger(u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'KAYANYAZI'"_s).toString());
        // The stored text holds markup, and this checks that it arrives with its tags as they
        // were.
        QVERIFY(m_vekil->KayanYaziGetir().contains(u"<b>"_s));
        v.Komut(u"UPDATE AYARLAR SET DEGER = '' WHERE ANAHTAR = 'KAYANYAZI'"_s);
        // QString equality treats empty and null strings alike, so either answer passes.
        QCOMPARE(m_vekil->KayanYaziGetir(), QString());
    }

    // The counters of new products, campaign products and announcements are the rows the lists
    // answer, for a dealer and for a representative working for a customer.
    void countersCountWhatTheListsShow_data() {
        QTest::addColumn<QString>("kullanici");
        QTest::newRow("dealer") << u"BAYI3"_s;
        QTest::newRow("reduced dealer") << u"BAYI4"_s;
        QTest::newRow("representative") << u"TEMSILCI1"_s;
    }

    void countersCountWhatTheListsShow() {
        QFETCH(QString, kullanici);
        TSonucBilgisi oturum = OturumAl(*m_vekil, kullanici.toLatin1().constData());
        // A session without a customer gets the lowest-numbered active customer of representative
        // 1, so the per-customer lists have someone to price for.
        if (oturum.CARINO() == 0)
            oturum.SetCARINO(
                Veritabani().Deger(u"SELECT MIN(CARINO) FROM CARILER WHERE SATICINO = 1 AND AKTIF = 1"_s).toInt());
        // The reader's first row carries the new, campaign and announcement counts in columns 1 to
        // 3.
        datasnap::TDBXReader* okuyucu = m_vekil->BalonGetir(OturumKopyasi(oturum));
        QVERIFY(okuyucu && okuyucu->Next());
        const int yeni = okuyucu->Value(1).toInt();
        const int kampanya = okuyucu->Value(2).toInt();
        const int duyuru = okuyucu->Value(3).toInt();
        // Requiring both counts to be above zero stops the equality checks below from passing on 0
        // = 0.
        QVERIFY(yeni > 0 && kampanya > 0);
        QCOMPARE(yeni, int(m_vekil->YenilerVer2(oturum.CARINO()).table.rows.size()));
        QCOMPARE(kampanya, int(m_vekil->KampanyaliVer2(oturum.CARINO(), oturum.MusteriTipi()).table.rows.size()));
        QCOMPARE(duyuru, int(m_vekil->AcilisEkranlarVer2()->Ekranlar().size()));
        // Uses the same filter as the seeding above. The K = 1 items with price 0 and the
        // deactivated item are excluded, while the K = 2 items are counted.
        QCOMPARE(
            kampanya,
            Veritabani().Deger(u"SELECT COUNT(*) FROM STOKLAR WHERE K > 0 AND KAMPFIYAT > 0 AND AKTIF = 1"_s).toInt());
    }
};

QTEST_GUILESS_MAIN(TstSunucuIcerik)
#include "tst_sunucu_icerik.moc"
