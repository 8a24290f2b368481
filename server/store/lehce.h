#pragma once

// Where SQLite and PostgreSQL differ, for the rest of the server: which engine an address
// names, how a connection is opened and set up, how a write transaction begins, how schema text
// is spelled, and how numbers are drawn. Every other statement is written once, in the SQL both
// engines understand.

#include <QSqlDatabase>
#include <QString>
#include <vector>

class QSqlError;

enum class TMotor { Sqlite, Postgres };

// A `postgresql://` (or `postgres://`) URL or a libpq "key=value ..." string names PostgreSQL;
// anything else is the path of an SQLite file.
TMotor AdresMotoru(const QString& adres);

// The engine of an open connection.
TMotor Motor(const QSqlDatabase& db);

// Qt's driver name for the engine ("QSQLITE", "QPSQL").
QString SurucuAdi(TMotor motor);

// Sets host, port, database, user, password and further options of a PostgreSQL address on a
// connection not yet opened. Throws TVeritabaniHatasi for an address that cannot be read.
void PostgresAdresiniUygula(QSqlDatabase& db, const QString& adres);

// The address with its password left out, for messages.
QString GosterilenAdres(const QString& adres);

// Session settings of a freshly opened connection (SQLite's PRAGMAs; PostgreSQL's none beyond
// the driver's number handling).
void BaglantiyiAyarla(QSqlDatabase& db);

// The statement that begins a write transaction. SQLite: BEGIN IMMEDIATE (the one write lock at
// once). PostgreSQL: SERIALIZABLE, so concurrent writers of several server processes come out as
// if one ran after the other; the loser of a conflict fails with a serialization error and is run
// again (IslemTekrarla, veritabani.h).
QString YazmaBaslangici(const QSqlDatabase& db);

// Whether a failure is a conflict with a concurrent transaction that succeeds when run again
// (PostgreSQL's serialization failure or deadlock).
bool TekrarDenenebilir(const QSqlError& hata);

// Schema text written for SQLite, spelled for the connection's engine: on PostgreSQL BLOB is
// BYTEA, a single INTEGER PRIMARY KEY numbers itself (an identity column) as SQLite's rowid
// does, and foreign keys are DEFERRABLE.
QString SemaMetni(const QSqlDatabase& db, const QString& sql);

// `ifade` rounded to `basamak` decimals, as SQL text. PostgreSQL rounds to a number of decimals
// only a numeric, not a double precision, so there the value is cast first.
QString Yuvarla(const QSqlDatabase& db, const QString& ifade, int basamak);

// Inside a write transaction that writes children before their parents (a bulk load): the
// foreign keys are checked at the end, ErtelenenAnahtarlariDenetle() or the commit, instead of
// row by row (PostgreSQL: its keys are DEFERRABLE; SQLite does this with its foreign_keys pragma
// outside the transaction).
void AnahtarDenetiminiErtele(const QSqlDatabase& db);
void ErtelenenAnahtarlariDenetle(const QSqlDatabase& db);

// Holds the schema migration to one process at a time (a session advisory lock on PostgreSQL;
// SQLite's BEGIN IMMEDIATE already does it).
class TGocKilidi {
public:
    explicit TGocKilidi(const QSqlDatabase& db);
    ~TGocKilidi();
    TGocKilidi(const TGocKilidi&) = delete;
    TGocKilidi& operator=(const TGocKilidi&) = delete;

private:
    QSqlDatabase m_db;
    bool m_tutuyor = false;
};

// Named counters that never give a number twice, also across processes: a sequence on
// PostgreSQL, a row of SAYACLAR on SQLite (drawn inside the caller's write transaction, whose
// write lock keeps two drawers apart).
void SayacOlustur(const QSqlDatabase& db, const QString& ad);
qint64 SayacCek(const QSqlDatabase& db, const QString& ad);                 // the next number
void SayaciYukselt(const QSqlDatabase& db, const QString& ad, qint64 enAz); // next numbers are above enAz

// After rows were written with their numbers given (a seed, a fixture): on PostgreSQL every
// identity column continues above the highest number present (SQLite's rowid does so itself).
void KendiNumaralariniEsitle(const QSqlDatabase& db);

// An ordered list of item numbers joined to a table in one statement: `kaynak` is the FROM text
// (one placeholder, bound to SiraliListe()) that names the table's rows `takmaAd`, matched on its
// column `sutun`; `sira` the expression to ORDER BY for the list's order. SQLite: json_each over a JSON array;
// PostgreSQL: unnest WITH ORDINALITY over an array.
struct TSiraliBirlesim {
    QString kaynak, sira;
};
TSiraliBirlesim SiraliListeyleBirlestir(const QSqlDatabase& db, const QString& tablo, const QString& takmaAd,
                                        const QString& sutun);
QByteArray SiraliListe(const QSqlDatabase& db, const std::vector<int>& numaralar);
