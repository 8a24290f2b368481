/*
 * Hides the differences between SQLite and PostgreSQL behind plain functions that check either the
 * connection's driver name (Motor) or the address text (AdresMotoru), then return SQL text or run
 * statements to suit the engine. A PostgreSQL address, whether a URL or key=value text, is first
 * split into key/value pairs. PostgresAdresiniUygula maps those pairs onto a QSqlDatabase that is
 * not yet open, and BaglantiyiAyarla runs the session settings once it is open. Counters, identity
 * columns and ordered lists each get one spelling per engine, so callers write the same code for
 * both.
 */
#include "server/store/lehce.h"

#include "server/store/veritabani.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The advisory lock key of the schema migration ("TEVR").
constexpr qint64 kGocKilidiAnahtari = 0x54455652;

// Only the scheme is checked, case-insensitively; QUrl reads the rest of the URL later.
bool UrlMi(const QString& adres) {
    return adres.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           adres.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// libpq's "key=value key='value with blanks'" form.
bool AnahtarDegerMi(const QString& adres) {
    // A leading run of lower-case letters or underscores followed by '=' is enough, so 'host=db
    // dbname=x' matches while a path such as '/srv/data.db' does not.
    static const QRegularExpression ilkCift(QStringLiteral("^\\s*[a-z_]+\\s*="));
    return ilkCift.match(adres).hasMatch();
}

// Splits whitespace-separated key=value pairs, allowing blanks around '='. A quoted value runs to
// the next unescaped quote, so password='a b\'c' gives a b'c, and an unquoted value runs to the
// next blank. A key without '=' or an empty key throws.
QList<std::pair<QString, QString>> AnahtarDegerleri(const QString& adres) {
    QList<std::pair<QString, QString>> ciftler;
    qsizetype i = 0;
    const qsizetype n = adres.size();
    const auto bosluklariAtla = [&] {
        while (i < n && adres.at(i).isSpace())
            ++i;
    };
    while (true) {
        bosluklariAtla();
        if (i >= n)
            break;
        QString anahtar;
        while (i < n && adres.at(i) != u'=' && !adres.at(i).isSpace())
            anahtar += adres.at(i++);
        bosluklariAtla();
        if (i >= n || adres.at(i) != u'=' || anahtar.isEmpty())
            throw TVeritabaniHatasi(QStringLiteral("Bağlantı metni okunamadı: '%1'").arg(anahtar));
        ++i;
        bosluklariAtla();
        QString deger;
        if (i < n && adres.at(i) == u'\'') {
            ++i;
            while (i < n && adres.at(i) != u'\'') {
                // A backslash is dropped and the character after it is taken as it is, which lets
                // a quote sit inside a quoted value.
                if (adres.at(i) == u'\\' && i + 1 < n)
                    ++i;
                deger += adres.at(i++);
            }
            // Reaching the end while still inside quotes means the closing quote is missing.
            if (i >= n)
                throw TVeritabaniHatasi(QStringLiteral("Bağlantı metninde kapanmayan tırnak"));
            ++i;
        } else {
            while (i < n && !adres.at(i).isSpace())
                deger += adres.at(i++);
        }
        ciftler.append({anahtar, deger});
    }
    return ciftler;
}

// The pairs of either form, as libpq names them.
QList<std::pair<QString, QString>> PostgresCiftleri(const QString& adres) {
    // In the URL form only the host is required; port, database (the path without its leading
    // '/'), user and password are added only when present.
    if (!UrlMi(adres))
        return AnahtarDegerleri(adres);
    const QUrl url(adres, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw TVeritabaniHatasi(QStringLiteral("PostgreSQL adresi okunamadı"));
    QList<std::pair<QString, QString>> ciftler{{QStringLiteral("host"), url.host()}};
    // QUrl::port() is -1 when no port is given, hence the check for a positive number.
    if (url.port() > 0)
        ciftler.append({QStringLiteral("port"), QString::number(url.port())});
    const QString ad = url.path().mid(1);
    if (!ad.isEmpty())
        ciftler.append({QStringLiteral("dbname"), ad});
    if (!url.userName().isEmpty())
        ciftler.append({QStringLiteral("user"), url.userName()});
    if (!url.password().isEmpty())
        ciftler.append({QStringLiteral("password"), url.password()});
    // Query items come after the URL's own parts, so '?sslmode=require' becomes a further option,
    // and a query item such as host is applied later by PostgresAdresiniUygula and wins.
    for (const auto& [k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        ciftler.append({k, v});
    return ciftler;
}

// Runs one statement and, on failure, throws TVeritabaniHatasi carrying the statement and the
// driver's error.
void Komut(QSqlDatabase& db, const QString& komut) {
    QSqlQuery sorgu(db);
    if (!sorgu.exec(komut))
        throw TVeritabaniHatasi(komut, sorgu.lastError());
}

} // namespace

// Anything that is neither form, an empty text included, is taken as an SQLite file path.
TMotor AdresMotoru(const QString& adres) {
    return UrlMi(adres) || AnahtarDegerMi(adres) ? TMotor::Postgres : TMotor::Sqlite;
}

// Any driver other than QPSQL counts as SQLite.
TMotor Motor(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL") ? TMotor::Postgres : TMotor::Sqlite;
}

QString SurucuAdi(TMotor motor) {
    return motor == TMotor::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

// Pairs are applied in order, so a key given twice ends with its last value, and hostaddr also
// sets the host name. Keys without a QSqlDatabase setter go into the driver's ';'-joined connect
// options. A value holding ';' or a blank could not be written there, so it throws instead.
void PostgresAdresiniUygula(QSqlDatabase& db, const QString& adres) {
    QStringList secenekler;
    for (const auto& [anahtar, deger] : PostgresCiftleri(adres)) {
        if (anahtar == u"host" || anahtar == u"hostaddr")
            db.setHostName(deger);
        else if (anahtar == u"port")
            db.setPort(deger.toInt());
        else if (anahtar == u"dbname")
            db.setDatabaseName(deger);
        else if (anahtar == u"user")
            db.setUserName(deger);
        else if (anahtar == u"password")
            db.setPassword(deger);
        else if (deger.contains(u';') || deger.contains(u' '))
            throw TVeritabaniHatasi(QStringLiteral("Bağlantı seçeneği desteklenmiyor: %1").arg(anahtar));
        else
            secenekler.append(anahtar + QLatin1Char('=') + deger);
    }
    // An address that uses only the five known keys leaves the options empty.
    db.setConnectOptions(secenekler.join(QLatin1Char(';')));
}

// SQLite paths come back unchanged. A URL's password becomes '***'. In the key=value form every
// password value, quoted or not, is replaced, so host=db password='a b' reads host=db
// password=***.
QString GosterilenAdres(const QString& adres) {
    if (AdresMotoru(adres) == TMotor::Sqlite)
        return adres;
    if (UrlMi(adres)) {
        QUrl url(adres);
        if (!url.password().isEmpty())
            url.setPassword(QStringLiteral("***"));
        return url.toString();
    }
    static const QRegularExpression parola(QStringLiteral("password\\s*=\\s*('[^']*'|\\S+)"));
    return QString(adres).replace(parola, QStringLiteral("password=***"));
}

void BaglantiyiAyarla(QSqlDatabase& db) {
    if (Motor(db) == TMotor::Postgres) {
        // numeric (SUM, AVG of whole numbers) as double, not as text
        db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        // Notices below warning level, such as those from CREATE ... IF NOT EXISTS, are not sent
        // to the client.
        Komut(db, QStringLiteral("SET client_min_messages = warning"));
        return;
    }
    // Set first, so this and every later statement waits up to 5 seconds for another connection's
    // lock instead of failing at once.
    Komut(db, QStringLiteral("PRAGMA busy_timeout = 5000"));
    Komut(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    Komut(db, QStringLiteral("PRAGMA synchronous = FULL"));
    // SQLite enforces foreign keys per connection, so each new connection must switch them on.
    Komut(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    // The rows of a wide search lie scattered over the file: with the default 2 MiB cache each
    // search read most of its pages again, one system call per page.
    Komut(db, QStringLiteral("PRAGMA cache_size = -16384"));
}

QString YazmaBaslangici(const QSqlDatabase& db) {
    return Motor(db) == TMotor::Postgres ? QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE")
                                         : QStringLiteral("BEGIN IMMEDIATE");
}

// 40001 is PostgreSQL's serialization_failure and 40P01 its deadlock_detected; SQLite's native
// codes are numbers, so none of its errors qualify.
bool TekrarDenenebilir(const QSqlError& hata) {
    const QString kod = hata.nativeErrorCode();
    return kod == u"40001" || kod == u"40P01";
}

QString SemaMetni(const QSqlDatabase& db, const QString& sql) {
    if (Motor(db) == TMotor::Sqlite)
        return sql;
    static const QRegularExpression blob(QStringLiteral("\\bBLOB\\b"));
    static const QRegularExpression kendiNumarasi(QStringLiteral("\\bINTEGER PRIMARY KEY\\b"));
    // The REFERENCES rewrite keeps the optional ON DELETE CASCADE inside the match, so 'REFERENCES
    // CARILER (CARINO) ON DELETE CASCADE' becomes '... ON DELETE CASCADE DEFERRABLE'.
    static const QRegularExpression anahtar(QStringLiteral("(REFERENCES \\w+ \\(\\w+\\)( ON DELETE CASCADE)?)"));
    QString pg = sql;
    pg.replace(anahtar, QStringLiteral("\\1 DEFERRABLE")); // a bulk load checks its keys once, at the end
    pg.replace(blob, QStringLiteral("BYTEA"));
    pg.replace(kendiNumarasi, QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    return pg;
}

// SQLite gives ROUND(x, 2) and PostgreSQL ROUND(CAST(x AS NUMERIC), 2); the resulting numeric
// comes back as a double through the LowPrecisionDouble policy that BaglantiyiAyarla sets.
QString Yuvarla(const QSqlDatabase& db, const QString& ifade, int basamak) {
    const QString deger = Motor(db) == TMotor::Postgres ? QStringLiteral("CAST(%1 AS NUMERIC)").arg(ifade) : ifade;
    return QStringLiteral("ROUND(%1, %2)").arg(deger).arg(basamak);
}

// pg_advisory_lock waits until no other session holds the key, so a second process blocks here
// until the first finishes migrating. The lock belongs to the session rather than a transaction,
// so it lasts across the migration's several transactions. m_tutuyor is set only once the lock is
// held.
TGocKilidi::TGocKilidi(const QSqlDatabase& db)
    : m_db(db) {
    if (Motor(m_db) != TMotor::Postgres)
        return;
    Calistir(m_db, QStringLiteral("SELECT pg_advisory_lock(?)"), {kGocKilidiAnahtari});
    m_tutuyor = true;
}

// Unlocks on the same session; the unlock's result is not checked, so the destructor throws
// nothing.
TGocKilidi::~TGocKilidi() {
    if (!m_tutuyor)
        return;
    QSqlQuery sorgu(m_db);
    sorgu.prepare(QStringLiteral("SELECT pg_advisory_unlock(?)"));
    sorgu.bindValue(0, kGocKilidiAnahtari);
    sorgu.exec();
}

// On PostgreSQL the unquoted name folds to lower case, which is why the other counter functions
// pass ad.toLower(). On SQLite each name gets one SAYACLAR row starting at 0, and ON CONFLICT DO
// NOTHING keeps an existing value, so calling this again never resets a counter.
void SayacOlustur(const QSqlDatabase& db, const QString& ad) {
    if (Motor(db) == TMotor::Postgres) {
        Calistir(db, QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1").arg(ad));
        return;
    }
    Calistir(db, QStringLiteral("CREATE TABLE IF NOT EXISTS SAYACLAR (AD TEXT PRIMARY KEY, SON INTEGER NOT NULL)"));
    Calistir(db, QStringLiteral("INSERT INTO SAYACLAR (AD, SON) VALUES (?, 0) ON CONFLICT (AD) DO NOTHING"), {ad});
}

// On SQLite the increment and the read are one statement returning the new SON, so a counter at 0
// gives 1 first. An invalid result is taken to mean the counter does not exist.
qint64 SayacCek(const QSqlDatabase& db, const QString& ad) {
    const QVariant deger =
        Motor(db) == TMotor::Postgres
            ? TekDeger(db, QStringLiteral("SELECT nextval(?)"), {ad.toLower()})
            : TekDeger(db, QStringLiteral("UPDATE SAYACLAR SET SON = SON + 1 WHERE AD = ? RETURNING SON"), {ad});
    if (!deger.isValid())
        throw TVeritabaniHatasi(QStringLiteral("Sayaç yok: %1").arg(ad));
    return deger.toLongLong();
}

// An enAz below 1 is raised to 1, since a default sequence starts at 1 and setval rejects lower
// values.
void SayaciYukselt(const QSqlDatabase& db, const QString& ad, qint64 enAz) {
    if (Motor(db) == TMotor::Postgres) {
        // setval(seq, n, true): the next nextval gives n + 1; never lower a sequence
        Calistir(db, QStringLiteral("SELECT setval(?, GREATEST(?, (SELECT last_value FROM %1)), true)").arg(ad),
                 {ad.toLower(), qMax<qint64>(enAz, 1)});
        return;
    }
    // With enAz 57 over SON 40 the next draw is 58; enAz 30 leaves it at 40, so the next draw is
    // 41.
    Calistir(db, QStringLiteral("UPDATE SAYACLAR SET SON = MAX(SON, ?) WHERE AD = ?"), {enAz, ad});
}

// The current schema's identity columns are read out completely before any setval runs. Each
// sequence is set to MAX + 1 with is_called false, so the next number is exactly that: a highest
// value of 120 gives 121, and an empty table gives 1.
void KendiNumaralariniEsitle(const QSqlDatabase& db) {
    if (Motor(db) != TMotor::Postgres)
        return;
    QSqlQuery sutunlar = Calistir(db, QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                                     "WHERE is_identity = 'YES' AND table_schema = current_schema()"));
    std::vector<std::pair<QString, QString>> liste;
    while (sutunlar.next())
        liste.emplace_back(sutunlar.value(0).toString(), sutunlar.value(1).toString());
    for (const auto& [tablo, sutun] : liste)
        Calistir(db,
                 QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%2), 0) + 1, false) "
                                "FROM %1")
                     .arg(tablo, sutun),
                 {tablo, sutun});
}

// SET CONSTRAINTS lasts only to the end of the current transaction and affects only keys declared
// DEFERRABLE, as SemaMetni spells them.
void AnahtarDenetiminiErtele(const QSqlDatabase& db) {
    if (Motor(db) == TMotor::Postgres)
        Calistir(db, QStringLiteral("SET CONSTRAINTS ALL DEFERRED"));
}

// Checks the deferred keys now, so a violation fails this statement rather than the commit.
void ErtelenenAnahtarlariDenetle(const QSqlDatabase& db) {
    if (Motor(db) == TMotor::Postgres)
        Calistir(db, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
}

// The rows form an inner join: a number with no matching row drops out, and a number listed twice
// yields its row twice. The order value counts from 1 here (ORDINALITY).
TSiraliBirlesim SiraliListeyleBirlestir(const QSqlDatabase& db, const QString& tablo, const QString& takmaAd,
                                        const QString& sutun) {
    // PostgreSQL: each number looked up through the table's index. A plain join lets the planner
    // hash the whole table for a list of a few hundred numbers, several times slower; OFFSET 0
    // keeps the lateral lookup from being flattened back into such a join.
    if (Motor(db) == TMotor::Postgres)
        return {QStringLiteral("unnest(CAST(? AS INTEGER[])) WITH ORDINALITY AS J (NO, SIRA) CROSS JOIN LATERAL "
                               "(SELECT * FROM %1 WHERE %3 = J.NO OFFSET 0) %2")
                    .arg(tablo, takmaAd, sutun),
                QStringLiteral("J.SIRA")};
    // json_each yields one row per array element, with value holding the number and key its index
    // from 0.
    return {QStringLiteral("json_each(?) J CROSS JOIN %1 %2 ON %2.%3 = J.value").arg(tablo, takmaAd, sutun),
            QStringLiteral("J.key")};
}

// Produces a PostgreSQL array literal {3,1,2} or a JSON array [3,1,2]; an empty list gives {} or
// []. Reserving 8 bytes per number is only a size hint.
QByteArray SiraliListe(const QSqlDatabase& db, const std::vector<int>& numaralar) {
    const bool pg = Motor(db) == TMotor::Postgres;
    QByteArray dizi;
    dizi.reserve(static_cast<qsizetype>(numaralar.size() * 8 + 2));
    dizi += pg ? '{' : '[';
    for (size_t i = 0; i < numaralar.size(); ++i) {
        if (i)
            dizi += ',';
        dizi += QByteArray::number(numaralar[i]);
    }
    dizi += pg ? '}' : ']';
    return dizi;
}
