#pragma once

// A real tevrano-sunucu process for tests: its own seeded database, a free loopback port, killed
// when the test is done.
//
// The database is an SQLite file in a temporary folder; with TEVRANO_MOTORU=postgres (the tests
// registered with the suffix _pg) it is a PostgreSQL database of its own, created on the cluster
// of TEVRANO_PG_URL under a unique name and dropped at the end, so tests in parallel share nothing.
// Without TEVRANO_PG_URL such a test skips (SUNUCU_MOTORU_HAZIR in its initTestCase).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUuid>

#define SUNUCU_MOTORU_HAZIR()                                                                                          \
    do {                                                                                                               \
        if (TSunucuSureci::Postgres() && TSunucuSureci::PostgresYonetimi().isEmpty())                                  \
            QSKIP("PostgreSQL yok: TEVRANO_PG_URL verilmedi");                                                         \
    } while (false)

// A test function about SQLite's own files or statements.
#define YALNIZ_SQLITE()                                                                                                \
    do {                                                                                                               \
        if (TSunucuSureci::Postgres())                                                                                 \
            QSKIP("SQLite'a özgü");                                                                                    \
    } while (false)

// Adds and opens a connection `ad` of the test's own to a database of TSunucuSureci (a file path
// or a postgresql:// URL); the caller removes it.
inline QSqlDatabase TestBaglantisi(const QString& adres, const QString& ad) {
    const bool pg = adres.startsWith(QLatin1String("postgresql://"));
    QSqlDatabase db = QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), ad);
    if (pg) {
        const QUrl url(adres);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setDatabaseName(url.path().mid(1));
    } else {
        db.setDatabaseName(adres);
    }
    if (!db.open())
        qWarning("database: %s", qPrintable(db.lastError().text()));
    return db;
}

// The names of the database's tables, in name order; without the failed-login record, which a
// refused request writes by design, when `girisKaydiyla` is false.
inline QStringList TestTablolari(const QSqlDatabase& db, bool girisKaydiyla = false) {
    const bool pg = db.driverName() == QLatin1String("QPSQL");
    QSqlQuery q(pg ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                    "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name")
                   : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                db);
    QStringList adlar;
    while (q.next()) {
        const QString ad = q.value(0).toString();
        if (girisKaydiyla || !ad.startsWith(QLatin1String("GIRIS_"), Qt::CaseInsensitive))
            adlar << ad;
    }
    return adlar;
}

// Creates and drops databases of the tests on the cluster of TEVRANO_PG_URL.
class TPostgresYonetimi {
public:
    // A new empty database; its URL.
    static QString Olustur() {
        const QString ad = QStringLiteral("tevrano_test_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        if (!Komut(QStringLiteral("CREATE DATABASE %1").arg(ad)))
            return {};
        QUrl url(TSunucuSureciAdresi());
        url.setPath(QLatin1Char('/') + ad);
        return url.toString();
    }

    static void Sil(const QString& adres) {
        const QString ad = QUrl(adres).path().mid(1);
        if (!ad.startsWith(QLatin1String("tevrano_test_")))
            return;
        Komut(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ad));
    }

    static QString TSunucuSureciAdresi() { return qEnvironmentVariable("TEVRANO_PG_URL"); }

private:
    static bool Komut(const QString& sql) {
        const QString baglanti = QUuid::createUuid().toString();
        bool tamam = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglanti);
            const QUrl url(TSunucuSureciAdresi());
            db.setHostName(url.host());
            db.setPort(url.port(5432));
            db.setUserName(url.userName());
            db.setPassword(url.password());
            db.setDatabaseName(url.path().mid(1));
            if (db.open()) {
                QSqlQuery q(db);
                tamam = q.exec(sql);
                if (!tamam)
                    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            } else {
                qWarning("PostgreSQL: %s", qPrintable(db.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(baglanti);
        return tamam;
    }
};

class TSunucuSureci {
public:
    // Seeds a database of `stokAdedi` items (0 = no seed) in a fresh temporary folder, or in a
    // fresh PostgreSQL database.
    explicit TSunucuSureci(int stokAdedi = 300) {
        m_db = Postgres() ? TPostgresYonetimi::Olustur() : m_klasor.filePath(QStringLiteral("tevrano.db"));
        if (stokAdedi > 0)
            Tohumla({QStringLiteral("--items"), QString::number(stokAdedi)});
    }

    // A second server on the database of another (which keeps it).
    explicit TSunucuSureci(const QString& paylasilanVeritabani)
        : m_db(paylasilanVeritabani)
        , m_sahip(false) {}

    ~TSunucuSureci() {
        Durdur();
        if (Postgres() && m_sahip)
            TPostgresYonetimi::Sil(m_db);
    }

    static QString Program() { return qEnvironmentVariable("TEVRANO_SUNUCU"); }
    // Whether this run is the PostgreSQL one, and the cluster it has (empty: none).
    static bool Postgres() { return qEnvironmentVariable("TEVRANO_MOTORU") == QLatin1String("postgres"); }
    static QString PostgresYonetimi() { return TPostgresYonetimi::TSunucuSureciAdresi(); }
    const QString& Veritabani() const { return m_db; } // a file path or a postgresql:// URL
    QString Klasor() const { return m_klasor.path(); }
    int Port() const { return m_port; }

    // Runs `seed --db <db> args...`; returns its exit code.
    int Tohumla(const QStringList& args) {
        QProcess p;
        p.start(Program(), QStringList{QStringLiteral("seed"), QStringLiteral("--db"), m_db} + args);
        p.waitForFinished(600000);
        if (p.exitCode() != 0)
            qWarning("seed failed: %s", p.readAllStandardError().constData());
        return p.exitCode();
    }

    // What the server wrote to standard error: its log, one line per request.
    QByteArray Gunluk() const {
        QFile dosya(GunlukDosyasi());
        return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
    }

    // Starts `serve` on a free port and waits until it listens. Returns false on failure.
    bool Baslat(const QStringList& ekler = {}) {
        m_surec.setProcessChannelMode(QProcess::SeparateChannels);
        // The log goes to a file: a pipe nobody reads would fill and stop the server.
        m_surec.setStandardErrorFile(GunlukDosyasi(), QIODevice::Append);
        m_surec.start(Program(), QStringList{QStringLiteral("serve"), QStringLiteral("--db"), m_db,
                                             QStringLiteral("--port"), QStringLiteral("0")} +
                                     ekler);
        if (!m_surec.waitForStarted(10000))
            return false;
        static const QRegularExpression dinliyor(QStringLiteral("listening on [^:]+:(\\d+)"));
        QByteArray cikti;
        while (m_surec.waitForReadyRead(20000)) {
            cikti += m_surec.readAllStandardOutput();
            const QRegularExpressionMatch m = dinliyor.match(QString::fromUtf8(cikti));
            if (m.hasMatch()) {
                m_port = m.captured(1).toInt();
                return true;
            }
        }
        qWarning("server did not start: %s", Gunluk().right(2000).constData());
        return false;
    }

    void Oldur() // SIGKILL, no clean-up
    {
        if (m_surec.state() != QProcess::NotRunning) {
            m_surec.kill();
            m_surec.waitForFinished(10000);
        }
    }

    void Durdur() {
        if (m_surec.state() != QProcess::NotRunning) {
            m_surec.terminate();
            if (!m_surec.waitForFinished(10000))
                Oldur();
        }
    }

    bool Calisiyor() const { return m_surec.state() == QProcess::Running; }

private:
    QString GunlukDosyasi() const { return m_klasor.filePath(QStringLiteral("sunucu.log")); }

    QTemporaryDir m_klasor;
    QString m_db;
    bool m_sahip = true;
    QProcess m_surec;
    int m_port = 0;
};
