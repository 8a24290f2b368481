#pragma once

// The item search index on PostgreSQL (arama.h says what it holds and finds): STOK_KODLARI with
// its key in byte order (COLLATE "C", so prefix ranges and their order are those of SQLite), and
// STOK_ARAMA (STOK_STOKNO, ANAHTAR) with a pg_trgm GIN index, in which a trigram FTS5 phrase
// becomes LIKE '%TEXT%'. The same texts find the same items in the same order as on SQLite.

#include "server/store/arama.h"

void PgAramaDiziniOlustur(const QSqlDatabase& db);
void PgStokDiziniKur(const QSqlDatabase& db);
TStokAramaSonucu PgStokAra(const QSqlDatabase& db, QStringView metin, int sinir);

// The statements of TStokDizini that name STOK_ARAMA's item column.
QString PgMetinSilSql();
QString PgMetinEkleSql();
