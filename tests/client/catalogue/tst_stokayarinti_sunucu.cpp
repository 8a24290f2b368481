// The item dialog's picture against a real server process with its demo catalogue: an item with a
// picture shows it, one without leaves the area empty without a message, and an unreachable
// server gives the connection message once and no picture.
#include "client/catalogue/stokayarintiU.h"
#include "client/remote/baglanti.h"
#include "client/remote/utils.h"
#include "platform/datasnap/connection.h"
#include "tests/support/sunucusureci.h"

#include <QImage>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// An item of the seeded catalogue with a picture (its bytes) and one without.
struct TResimliStoklar {
    // Zero in either stock number means the query found no such item; initTestCase fails on that
    // before any test runs.
    int resimli = 0;
    QByteArray resim;
    int resimsiz = 0;
};

// Reads the seeded database file directly through a connection named "tohum". It takes the
// lowest-numbered item that has a picture row and the lowest-numbered item with none. The fields
// stay zero or empty if the database does not open or a query returns no row.
TResimliStoklar StoklariBul(const QString& veritabani) {
    TResimliStoklar s;
    {
        // The handle and the query live in this inner block so both are gone before removeDatabase
        // below; Qt warns that the connection is still in use if a handle exists when it is
        // removed.
        QSqlDatabase db = TestBaglantisi(veritabani, u"tohum"_s);
        if (db.isOpen()) {
            QSqlQuery q(db);
            q.exec(u"SELECT STOK_STOKNO, RESIM FROM STOK_RESIMLERI ORDER BY STOK_STOKNO LIMIT 1"_s);
            if (q.next()) {
                s.resimli = q.value(0).toInt();
                s.resim = q.value(1).toByteArray();
            }
            // An item counts as having no picture only if STOK_RESIMLERI holds no row at all for
            // its number.
            q.exec(u"SELECT STOK_STOKNO FROM STOKLAR WHERE STOK_STOKNO NOT IN "
                   u"(SELECT STOK_STOKNO FROM STOK_RESIMLERI) ORDER BY STOK_STOKNO LIMIT 1"_s);
            if (q.next())
                s.resimsiz = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(u"tohum"_s);
    return s;
}

// Port 0 lets the system pick a free port. The listener closes when it goes out of scope, so at
// return nothing listens on the number handed back.
int KapaliPort() {
    QTcpServer dinleyici;
    dinleyici.listen(QHostAddress::LocalHost, 0);
    return dinleyici.serverPort();
}

// Only fills the connection parameters; nothing here opens the connection.
void Yonelt(datasnap::TSQLConnection& bagc, int port) {
    bagc.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    bagc.Params().SetValues(u"Port"_s, QString::number(port));
    bagc.Params().SetValues(u"DSAuthUser"_s, u"BAYI3"_s); // as the login leaves the connection
    bagc.Params().SetValues(u"DSAuthPassword"_s, u"1234"_s);
}

} // namespace

class TestStokAyarintiSunucu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void resimGosterilir();
    void resimsizStokBosKalir();
    void sunucuYoksaBirMesaj();

private:
    std::unique_ptr<TSunucuSureci> m_sunucu;
    TResimliStoklar m_stoklar;
    std::vector<MesajIstegi> m_mesajlar;
};

void TestStokAyarintiSunucu::initTestCase() {
    SUNUCU_MOTORU_HAZIR();
    // One server process serves all three test functions. The seeded items are read from its
    // database file before it is started.
    m_sunucu = std::make_unique<TSunucuSureci>(300);
    m_stoklar = StoklariBul(m_sunucu->Veritabani());
    QVERIFY(m_stoklar.resimli > 0 && !m_stoklar.resim.isEmpty());
    QVERIFY(m_stoklar.resimsiz > 0);
    QVERIFY(m_sunucu->Baslat());
}

void TestStokAyarintiSunucu::init() {
    m_mesajlar.clear();
    // Every message is recorded and answered with OK, so the code under test carries on and each
    // test can count what it reported.
    MesajCevaplayicisiniAyarla([this](const MesajIstegi& istek) {
        m_mesajlar.push_back(istek);
        return static_cast<int>(mrOk);
    });
    // Any wait the code asks for returns at once.
    BeklemeyiAyarla([](std::chrono::milliseconds) {});
}

void TestStokAyarintiSunucu::cleanup() {
    // Empty functions drop the lambdas that capture this, so no seam refers to the test object
    // between test functions.
    MesajCevaplayicisiniAyarla({});
    BeklemeyiAyarla({});
}

void TestStokAyarintiSunucu::resimGosterilir() {
    datasnap::TSQLConnection bagc;
    Yonelt(bagc, m_sunucu->Port());
    Tstokayarinti d(nullptr);
    StokResmiGoster(bagc, m_stoklar.resimli, d.Image1());
    // The ternary keeps front() from being called on an empty list when the check passes.
    QVERIFY2(m_mesajlar.empty(), m_mesajlar.empty() ? "" : qPrintable(m_mesajlar.front().metin));
    const QImage beklenen = QImage::fromData(m_stoklar.resim);
    QVERIFY(!beklenen.isNull());
    // Only the sizes are compared: the shown pixmap against the seed bytes decoded here, not the
    // bytes themselves.
    QCOMPARE(d.Image1()->pixmap().size(), beklenen.size());
    // The call must leave the connection closed again.
    QVERIFY(!bagc.Connected());
}

void TestStokAyarintiSunucu::resimsizStokBosKalir() {
    datasnap::TSQLConnection bagc;
    Yonelt(bagc, m_sunucu->Port());
    Tstokayarinti d(nullptr);
    StokResmiGoster(bagc, m_stoklar.resimsiz, d.Image1());
    QVERIFY(d.Image1()->pixmap().isNull());
    QVERIFY(m_mesajlar.empty());
    QVERIFY(!bagc.Connected());
}

void TestStokAyarintiSunucu::sunucuYoksaBirMesaj() {
    datasnap::TSQLConnection bagc;
    Yonelt(bagc, KapaliPort());
    Tstokayarinti d(nullptr);
    // The item with a picture is asked for, so an empty label here can only come from the
    // unreachable server.
    StokResmiGoster(bagc, m_stoklar.resimli, d.Image1());
    QVERIFY(d.Image1()->pixmap().isNull());
    QCOMPARE(m_mesajlar.size(), size_t(1));
    QCOMPARE(m_mesajlar.front().metin, BaglantiHataMesaji());
}

QTEST_MAIN(TestStokAyarintiSunucu)
#include "tst_stokayarinti_sunucu.moc"
