// Connections, transactions, schema migrations and dates of the server's store.

#include "server/store/sema.h"
#include "server/store/tarih.h"
#include "server/store/veritabani.h"

#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

// init and cleanup run around every test function, so each test starts on a new empty database
// file in its own temporary directory.
class TstStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gocBosDosyadaSemayiKurar();
    void gocYenidenCalisincaHicbirSeyDegismez();
    void dahaYeniSemaReddedilir();
    void baglantiAyarlari();
    void yabanciAnahtarlarDenetlenir();
    void herIsParcacigininKendiBaglantisiVar();
    void isParcacigiBitinceBaglantisiKaldirilir();
    void eszamanliYazanlarKilitlenmez();
    void yazanlarSirayaGirer();
    void islemOnaylanincaKalir();
    void islemIstisnadaGeriAlinir();
    void islemOnaysizBitinceGeriAlinir();
    void oleTarihleri_data();
    void oleTarihleri();

private:
    int SaticiSayisi() const;
    // Runs `yaz(db, yazan)` on `yazanlar` threads at once, each on its own connection; the
    // number of threads that stopped on a database failure.
    int EszamanliYaz(int yazanlar, const std::function<void(const QSqlDatabase&, int)>& yaz);

    // Both members are held by pointer so init can make new ones per test; cleanup resets m_vt
    // first, so the database is closed before its directory is removed.
    std::unique_ptr<QTemporaryDir> m_klasor;
    std::unique_ptr<TVeritabani> m_vt;
};

void TstStore::init() {
    m_klasor = std::make_unique<QTemporaryDir>();
    QVERIFY(m_klasor->isValid());
    m_vt = std::make_unique<TVeritabani>(m_klasor->filePath(u"deneme.db"_s));
}

void TstStore::cleanup() {
    m_vt.reset();
    m_klasor.reset();
}

// The count runs on the calling thread's connection.
int TstStore::SaticiSayisi() const {
    return TekDeger(m_vt->Baglanti(), u"SELECT COUNT(*) FROM SATICILAR"_s).toInt();
}

// Each thread calls Baglanti itself, so it opens its own connection and never shares the caller's.
// Only TVeritabaniHatasi is caught and counted; any other exception escaping a std::thread ends
// the process. All threads are joined before returning, because they hold references to the locals
// here.
int TstStore::EszamanliYaz(int yazanlar, const std::function<void(const QSqlDatabase&, int)>& yaz) {
    std::atomic<int> hatalar{0};
    std::vector<std::thread> isParcaciklari;
    for (int y = 0; y < yazanlar; ++y) {
        isParcaciklari.emplace_back([&, y] {
            try {
                yaz(m_vt->Baglanti(), y);
            } catch (const TVeritabaniHatasi& hata) {
                qWarning() << hata.what();
                ++hatalar;
            }
        });
    }
    for (std::thread& t : isParcaciklari)
        t.join();
    return hatalar.load();
}

void TstStore::gocBosDosyadaSemayiKurar() {
    const QSqlDatabase db = m_vt->Baglanti();
    // A new file reports version 0.
    QCOMPARE(SemaSurumu(db), 0);
    Guncelle(db);
    QCOMPARE(SemaSurumu(db), SonSemaSurumu());
    const QStringList tablolar = db.tables();
    for (const QString& tablo : {u"CARILER"_s, u"KULLANICILAR"_s, u"MAKINELER"_s, u"STOKLAR"_s, u"SEPET"_s,
                                 u"SIPARISLER"_s, u"SIPARIS_SATIRLARI"_s, u"CARI_HAREKETLER"_s, u"FATURALAR"_s,
                                 u"SANALPOS_ODEMELERI"_s, u"BANNERLAR"_s, u"STOK_ARAMA"_s})
        QVERIFY2(tablolar.contains(tablo), qPrintable(tablo));
    // The update also seeds six order states and sets the client version setting to "2".
    QCOMPARE(TekDeger(db, u"SELECT COUNT(*) FROM SIPARIS_DURUMLARI"_s).toInt(), 6);
    QCOMPARE(TekDeger(db, u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'ISTEMCI_SURUMU'"_s).toString(), u"2"_s);
}

void TstStore::gocYenidenCalisincaHicbirSeyDegismez() {
    Guncelle(m_vt->Baglanti());
    Calistir(m_vt->Baglanti(), u"INSERT INTO SATICILAR (SATICINO, SATICIADI) VALUES (1, 'AHMET')"_s);
    // BaglantiyiKapat closes this thread's connection, so the next Baglanti opens a new one.
    m_vt->BaglantiyiKapat(); // as a restarted server would

    Guncelle(m_vt->Baglanti());
    QCOMPARE(SemaSurumu(m_vt->Baglanti()), SonSemaSurumu());
    // There is exactly one SEMA_SURUMU row per version, so the second run added none, and the row
    // inserted before it survives.
    QCOMPARE(TekDeger(m_vt->Baglanti(), u"SELECT COUNT(*) FROM SEMA_SURUMU"_s).toInt(), SonSemaSurumu());
    QCOMPARE(SaticiSayisi(), 1);
}

void TstStore::dahaYeniSemaReddedilir() {
    const QSqlDatabase db = m_vt->Baglanti();
    Guncelle(db);
    // Recording a version one above SonSemaSurumu stands for a file written by a newer server;
    // Guncelle must throw on it.
    Calistir(db, u"INSERT INTO SEMA_SURUMU (SURUM, ACIKLAMA, UYGULANDI) VALUES (?, 'gelecek', '')"_s,
             {SonSemaSurumu() + 1});
    QVERIFY_THROWS_EXCEPTION(TVeritabaniHatasi, Guncelle(db));
}

void TstStore::baglantiAyarlari() {
    const QSqlDatabase db = m_vt->Baglanti();
    // Each connection is opened with WAL journaling, FULL sync, enforced foreign keys and a 5000
    // ms busy timeout.
    QCOMPARE(TekDeger(db, u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
    QCOMPARE(TekDeger(db, u"PRAGMA synchronous"_s).toInt(), 2); // FULL
    QCOMPARE(TekDeger(db, u"PRAGMA foreign_keys"_s).toInt(), 1);
    QCOMPARE(TekDeger(db, u"PRAGMA busy_timeout"_s).toInt(), 5000);
}

void TstStore::yabanciAnahtarlarDenetlenir() {
    const QSqlDatabase db = m_vt->Baglanti();
    Guncelle(db);
    // No account 999 exists, so foreign-key enforcement makes the insert fail, and Calistir
    // throws.
    QVERIFY_THROWS_EXCEPTION(TVeritabaniHatasi,
                             Calistir(db, u"INSERT INTO KULLANICILAR (SIRANO, ADI, SIFRE, MUSTERITIPI, CARINO) "
                                          "VALUES (1, 'X', '1', 3, 999)"_s));
}

void TstStore::herIsParcacigininKendiBaglantisiVar() {
    const QString anaAd = m_vt->Baglanti().connectionName();
    // A second call on the same thread returns the same named connection.
    QCOMPARE(m_vt->Baglanti().connectionName(), anaAd); // kept, not reopened

    QString digerAd;
    std::thread isParcacigi([&] { digerAd = m_vt->Baglanti().connectionName(); });
    isParcacigi.join();
    QVERIFY(!digerAd.isEmpty());
    QVERIFY(digerAd != anaAd);

    // A second TVeritabani on the same thread gets its own connection name, bound to its own file.
    TVeritabani ikinci(m_klasor->filePath(u"ikinci.db"_s));
    QVERIFY(ikinci.Baglanti().connectionName() != anaAd);
    QCOMPARE(ikinci.Baglanti().databaseName(), m_klasor->filePath(u"ikinci.db"_s));
}

void TstStore::isParcacigiBitinceBaglantisiKaldirilir() {
    QString ad;
    bool acikti = false;
    std::thread isParcacigi([&] {
        ad = m_vt->Baglanti().connectionName();
        acikti = QSqlDatabase::contains(ad);
    });
    isParcacigi.join();
    QVERIFY(acikti);
    // Once the thread ends, its connection is no longer registered with QSqlDatabase.
    QVERIFY(!QSqlDatabase::contains(ad));

    const QString anaAd = m_vt->Baglanti().connectionName();
    m_vt->BaglantiyiKapat();
    QVERIFY(!QSqlDatabase::contains(anaAd));
}

// Deferred transactions that read before writing fail with "database is locked" under
// contention; write transactions take the lock at BEGIN and wait for it instead.
void TstStore::eszamanliYazanlarKilitlenmez() {
    Guncelle(m_vt->Baglanti());
    // There are 4 writers of 40 rows each, so 160 rows are expected.
    constexpr int yazanlar = 4, yazimlar = 40;
    const int hatalar = EszamanliYaz(yazanlar, [](const QSqlDatabase& db, int y) {
        for (int i = 0; i < yazimlar; ++i) {
            TIslem islem(db);
            // The read of MAX and the insert share one transaction. If two writers interleaved,
            // both would compute the same SATICINO, and the duplicate key would fail the insert.
            const int sonraki = TekDeger(db, u"SELECT COALESCE(MAX(SATICINO), 0) + 1 FROM SATICILAR"_s).toInt();
            Calistir(db, u"INSERT INTO SATICILAR (SATICINO, SATICIADI) VALUES (?, ?)"_s, {sonraki, QString::number(y)});
            islem.Onayla();
        }
    });
    QCOMPARE(hatalar, 0);
    QCOMPARE(SaticiSayisi(), yazanlar * yazimlar);
}

// The writers of one process wait their turn rather than poll SQLite: with SQLite's own wait
// turned off, where a writer finding another at work is refused at once, none of many concurrent
// writers is refused.
void TstStore::yazanlarSirayaGirer() {
    Guncelle(m_vt->Baglanti());
    constexpr int yazanlar = 8, yazimlar = 25;
    const int hatalar = EszamanliYaz(yazanlar, [](const QSqlDatabase& db, int y) {
        Calistir(db, u"PRAGMA busy_timeout = 0"_s);
        for (int i = 0; i < yazimlar; ++i) {
            TIslem islem(db);
            // The keys never clash across writers: writer 0 uses 1 to 25, and writer 7 uses 176 to
            // 200.
            Calistir(db, u"INSERT INTO SATICILAR (SATICINO, SATICIADI) VALUES (?, ?)"_s,
                     {y * yazimlar + i + 1, QString::number(y)});
            // Holding the open transaction for a moment lets the other writers arrive while it is
            // still in progress.
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // others arrive meanwhile
            islem.Onayla();
        }
    });
    QCOMPARE(hatalar, 0);
    QCOMPARE(SaticiSayisi(), yazanlar * yazimlar);
}

void TstStore::islemOnaylanincaKalir() {
    Guncelle(m_vt->Baglanti());
    {
        TIslem islem(m_vt->Baglanti());
        Calistir(m_vt->Baglanti(), u"INSERT INTO SATICILAR (SATICINO, SATICIADI) VALUES (1, 'A')"_s);
        islem.Onayla();
    }
    QCOMPARE(SaticiSayisi(), 1);
}

void TstStore::islemIstisnadaGeriAlinir() {
    Guncelle(m_vt->Baglanti());
    const auto yaz = [this] {
        TIslem islem(m_vt->Baglanti());
        Calistir(m_vt->Baglanti(), u"INSERT INTO SATICILAR (SATICINO, SATICIADI) VALUES (1, 'A')"_s);
        // Key 1 was just inserted, so this throws before Onayla. The TIslem destructor then rolls
        // back the first insert too, which leaves a count of 0.
        Calistir(m_vt->Baglanti(), u"INSERT INTO SATICILAR (SATICINO, SATICIADI) VALUES (1, 'B')"_s); // duplicate key
        islem.Onayla();
    };
    QVERIFY_THROWS_EXCEPTION(TVeritabaniHatasi, yaz());
    QCOMPARE(SaticiSayisi(), 0);

    // The connection is usable for the next transaction.
    TIslem sonraki(m_vt->Baglanti());
    Calistir(m_vt->Baglanti(), u"INSERT INTO SATICILAR (SATICINO, SATICIADI) VALUES (2, 'C')"_s);
    sonraki.Onayla();
    QCOMPARE(SaticiSayisi(), 1);
}

void TstStore::islemOnaysizBitinceGeriAlinir() {
    Guncelle(m_vt->Baglanti());
    {
        TIslem islem(m_vt->Baglanti());
        // The scope ends without Onayla, so the destructor rolls back.
        Calistir(m_vt->Baglanti(), u"INSERT INTO SATICILAR (SATICINO, SATICIADI) VALUES (1, 'A')"_s);
    }
    QCOMPARE(SaticiSayisi(), 0);
}

void TstStore::oleTarihleri_data() {
    QTest::addColumn<QDateTime>("zaman");
    QTest::addColumn<double>("ole");
    // The OLE day count starts at 1899-12-30, so 1900-01-01 is day 2, and noon on 2025-06-02 is
    // 45810.5.
    QTest::newRow("başlangıç") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("1900") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    QTest::newRow("öğlen") << QDateTime(QDate(2025, 6, 2), QTime(12, 0)) << 45810.5;
    QTest::newRow("akşam") << QDateTime(QDate(2025, 6, 2), QTime(18, 0)) << 45810.75;
    // Below zero, the integer part picks the day and the fraction still counts forward within it.
    // So -1.25 is 06:00 on 1899-12-29, not the arithmetic 18:00 on 1899-12-28.
    QTest::newRow("önceki gün 06:00") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
}

void TstStore::oleTarihleri() {
    QFETCH(QDateTime, zaman);
    QFETCH(double, ole);
    // Both directions are checked, so each row is also a round trip.
    QCOMPARE(OleTarihi(zaman), ole);
    QCOMPARE(OleTarihinden(ole), zaman);
}

QTEST_GUILESS_MAIN(TstStore)
#include "tst_store.moc"
