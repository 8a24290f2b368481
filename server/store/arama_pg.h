#pragma once

// The item search index on PostgreSQL (arama.h says what it holds and finds): STOK_KODLARI with
// its key in byte order (COLLATE "C", so prefix ranges and their order are those of SQLite), and
// STOK_ARAMA (STOK_STOKNO, ANAHTAR) with a pg_trgm GIN index, in which a trigram FTS5 phrase
// becomes LIKE '%TEXT%'. The same texts find the same items in the same order as on SQLite.

#include "server/store/arama.h"
#include "server/store/toplayici.h"

void PgAramaDiziniOlustur(const QSqlDatabase& db);
void PgStokDiziniKur(const QSqlDatabase& db);
// The full-text part of a search: items whose key text holds every text of an expression, for
// each expression in turn, gathered after the code hits.
void PgMetinleAra(const QSqlDatabase& db, QStringView metin, TToplayici& toplayici, int fazla);

// The statements of TStokDizini that name STOK_ARAMA's item column.
QString PgMetinSilSql();
QString PgMetinEkleSql();
