/*
 * Holds the PostgreSQL side of the item search index: table creation, bulk rebuild and the
 * full-text step of a search. Tablolar and Indeksler are kept apart so that a rebuild can load
 * rows between them. TTopluEkleyici batches the rebuild's inserts into multi-row statements.
 * PgMetinleAra answers each search expression with ANDed LIKE conditions served by the pg_trgm GIN
 * index.
 */
#include "server/store/arama_pg.h"

#include "server/store/toplayici.h"
#include "server/store/veritabani.h"

namespace {

// Rows go in a few hundred per statement: one round trip each instead of one per row.
class TTopluEkleyici {
public:
    // `tablo` is pasted verbatim after INSERT INTO, so it carries the column list as well as the
    // table name.
    TTopluEkleyici(QSqlDatabase db, QString tablo, int sutunSayisi)
        : m_db(std::move(db))
        , m_tablo(std::move(tablo))
        , m_sutunSayisi(sutunSayisi) {}
    // Each row must hold exactly m_sutunSayisi values. The batch is written at 500 rows, which is
    // 1000 bound values for two columns.
    void Ekle(const QVariantList& satir) {
        m_degerler += satir;
        if (m_degerler.size() >= kSatir * m_sutunSayisi)
            Yaz();
    }

    // Must be called after the last Ekle, or the final partial batch is never written. Example:
    // three rows of two columns give "VALUES (?, ?), (?, ?), (?, ?)".
    void Yaz() { // the rows still held
        if (m_degerler.isEmpty())
            return;
        const int satirlar = static_cast<int>(m_degerler.size()) / m_sutunSayisi;
        QString yer = QStringLiteral("(?");
        for (int i = 1; i < m_sutunSayisi; ++i)
            yer += QStringLiteral(", ?");
        yer += QLatin1Char(')');
        QStringList yerler(satirlar, yer);
        Calistir(m_db, QStringLiteral("INSERT INTO %1 VALUES %2").arg(m_tablo, yerler.join(QStringLiteral(", "))),
                 m_degerler);
        m_degerler.clear();
    }

private:
    static constexpr int kSatir = 500;
    QSqlDatabase m_db;
    QString m_tablo;
    int m_sutunSayisi;
    QVariantList m_degerler;
};

void Tablolar(const QSqlDatabase& db) {
    // gin_trgm_ops, used in Indeksler, comes from pg_trgm.
    Calistir(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
    Calistir(db, QStringLiteral("CREATE TABLE STOK_KODLARI ("
                                "KOD TEXT COLLATE \"C\" NOT NULL, "
                                "STOK_STOKNO INTEGER NOT NULL REFERENCES STOKLAR (STOK_STOKNO) ON DELETE CASCADE, "
                                "PRIMARY KEY (KOD, STOK_STOKNO))"));
    Calistir(db, QStringLiteral("CREATE TABLE STOK_ARAMA ("
                                "STOK_STOKNO INTEGER PRIMARY KEY REFERENCES STOKLAR (STOK_STOKNO) ON DELETE CASCADE, "
                                "ANAHTAR TEXT NOT NULL)"));
}

void Indeksler(const QSqlDatabase& db) {
    Calistir(db, QStringLiteral("CREATE INDEX STOK_KODLARI_STOK ON STOK_KODLARI (STOK_STOKNO)"));
    // The trigram GIN index is what lets LIKE '%TEXT%' in PgMetinleAra avoid scanning every row.
    Calistir(db, QStringLiteral("CREATE INDEX STOK_ARAMA_TRIGRAM ON STOK_ARAMA USING GIN (ANAHTAR gin_trgm_ops)"));
}

} // namespace

void PgAramaDiziniOlustur(const QSqlDatabase& db) {
    Tablolar(db);
    Indeksler(db);
}

void PgStokDiziniKur(const QSqlDatabase& db) {
    // Rows first, indexes after them: one index build is much faster than growing it row by row.
    Calistir(db, QStringLiteral("DROP TABLE IF EXISTS STOK_ARAMA"));
    Calistir(db, QStringLiteral("DROP TABLE IF EXISTS STOK_KODLARI"));
    Tablolar(db);
    {
        TTopluEkleyici kodlar(db, QStringLiteral("STOK_KODLARI (KOD, STOK_STOKNO)"), 2);
        TTopluEkleyici metinler(db, QStringLiteral("STOK_ARAMA (STOK_STOKNO, ANAHTAR)"), 2);
        QSqlQuery stoklar = Calistir(db, QStringLiteral("SELECT STOK_STOKNO, KOD, OEM1, OEM2, OEM3, OEM4, OEMNO, "
                                                        "BARKOD, URETICIKODU, FINISHKOD, ADI, DIGERADI, MARKA, MODEL "
                                                        "FROM STOKLAR ORDER BY STOK_STOKNO"));
        while (stoklar.next()) {
            const int stokNo = stoklar.value(0).toInt();
            TStokAramaAlanlari a;
            // Same column order as the SELECT above, starting at column 1 after the item number.
            QString* const alanlar[] = {&a.kod,      &a.oem1,   &a.oem2,        &a.oem3,      &a.oem4,
                                        &a.oemNo,    &a.barkod, &a.ureticiKodu, &a.finishKod, &a.adi,
                                        &a.digerAdi, &a.marka,  &a.model};
            int sutun = 1;
            for (QString* alan : alanlar)
                *alan = stoklar.value(sutun++).toString();
            for (const QString& kod : StokKodAnahtarlari(a))
                kodlar.Ekle({kod, stokNo});
            metinler.Ekle({stokNo, StokAramaMetni(a)});
        }
        // Flushes the last batches, up to 499 rows per table, before the indexes are built over
        // them.
        kodlar.Yaz();
        metinler.Yaz();
    }
    Indeksler(db);
    // Gives the planner statistics for the freshly loaded tables.
    Calistir(db, QStringLiteral("ANALYZE STOK_KODLARI"));
    Calistir(db, QStringLiteral("ANALYZE STOK_ARAMA"));
}

QString PgMetinSilSql() {
    return QStringLiteral("DELETE FROM STOK_ARAMA WHERE STOK_STOKNO = ?");
}

QString PgMetinEkleSql() {
    return QStringLiteral("INSERT INTO STOK_ARAMA (STOK_STOKNO, ANAHTAR) VALUES (?, ?)");
}

void PgMetinleAra(const QSqlDatabase& db, QStringView metin, TToplayici& toplayici, int fazla) {
    // Each expression: every one of its texts anywhere in the item's key text, items in number
    // order, as the trigram index of SQLite answers a phrase or an AND of phrases.
    for (const QStringList& parcalar : AramaParcalari(metin)) {
        if (toplayici.Dolu())
            break;
        QStringList kosullar;
        QVariantList degerler;
        for (const QString& parca : parcalar) { // A-Z and 0-9 only: nothing to escape in a LIKE pattern
            kosullar.append(QStringLiteral("ANAHTAR LIKE ?"));
            // Example: the part "YAG" becomes the pattern "%YAG%".
            degerler.append(QLatin1Char('%') + parca + QLatin1Char('%'));
        }
        // As on SQLite, the limit leaves room for rows naming items that are already collected.
        degerler.append(fazla + toplayici.Adet());
        QSqlQuery metinle =
            Calistir(db,
                     QStringLiteral("SELECT STOK_STOKNO FROM STOK_ARAMA WHERE ") +
                         kosullar.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY STOK_STOKNO LIMIT ?"),
                     degerler);
        toplayici.Oku(metinle);
    }
}
