/*
 * Turns item texts into search keys, keeps the item search index in step with STOKLAR, and
 * searches it. Katla folds one character. AramaAnahtari and AramaKelimeleri fold a whole text, the
 * second keeping word breaks, and StokKodAnahtarlari and StokAramaMetni turn an item's fields into
 * code rows and the ANAHTAR text. TStokDizini holds prepared statements for per-item updates,
 * StokDiziniKur rebuilds the whole index after a bulk load, and AramaDiziniOlustur creates empty
 * tables. StokAra fills one TToplayici from exact codes, then code prefixes, then full text,
 * stopping once it is full; on PostgreSQL, building and the full-text step go to arama_pg.
 */
#include "server/store/arama.h"

#include "server/store/arama_pg.h"
#include "server/store/toplayici.h"
#include "server/store/veritabani.h"

#include <algorithm>

namespace {

// Appends the search form of one character: upper-case ASCII letters and digits; nothing for
// any other character.
void Katla(QChar c, QString& hedef) {
    const char16_t u = c.unicode();
    // ASCII letters and digits are handled here: a lower-case letter is shifted by the distance
    // from 'a' to 'A' ('b' 0x62 becomes 'B' 0x42), and blanks and punctuation add nothing.
    if (u < 0x80) {
        if (u >= u'a' && u <= u'z')
            hedef.append(QChar(char16_t(u - u'a' + u'A')));
        else if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
            hedef.append(c);
        return;
    }
    // 'ı' is above 0x80 and has an empty decomposition, so the recursion below would add nothing
    // for it. The same holds for any other non-ASCII character without a decomposition: it is
    // dropped.
    if (u == u'ı') { // dotless i has no decomposition
        hedef.append(QLatin1Char('I'));
        return;
    }
    // ç, ğ, İ, ö, ş, ü and the other accented letters decompose into an ASCII base letter and
    // combining marks (which fold to nothing); full-width letters and ligatures likewise.
    for (const QChar parca : c.decomposition())
        Katla(parca, hedef);
}

// Makes an FTS5 phrase. The words passed in hold only A-Z and 0-9, so there is no quote inside to
// escape.
QString Tirnakla(const QString& kelime) {
    return QLatin1Char('"') + kelime + QLatin1Char('"');
}

// Column 0 is the item number and columns 1 to 13 must stay in the order AlanlariOku assigns them.
const QString stokAlanlariSql =
    QStringLiteral("SELECT STOK_STOKNO, KOD, OEM1, OEM2, OEM3, OEM4, OEMNO, BARKOD, URETICIKODU, FINISHKOD, "
                   "ADI, DIGERADI, MARKA, MODEL FROM STOKLAR");

// The pointer list pairs field i with column i + 1 of stokAlanlariSql; reordering either side
// alone puts values into the wrong fields.
TStokAramaAlanlari AlanlariOku(const QSqlQuery& sorgu) {
    TStokAramaAlanlari a;
    QString* const alanlar[] = {&a.kod,         &a.oem1,      &a.oem2, &a.oem3,     &a.oem4,  &a.oemNo, &a.barkod,
                                &a.ureticiKodu, &a.finishKod, &a.adi,  &a.digerAdi, &a.marka, &a.model};
    int sutun = 1;
    for (QString* alan : alanlar)
        *alan = sorgu.value(sutun++).toString();
    return a;
}

// Drops empty and repeated parts, so a KOD and an OEM1 that fold to the same key give one entry.
void EkleBirKez(QStringList& liste, const QString& parca) {
    if (!parca.isEmpty() && !liste.contains(parca))
        liste.append(parca);
}

} // namespace

// "1K0-698-151 A" gives "1K0698151A". A text of punctuation alone gives an empty key, which
// StokAra treats as nothing to search.
QString AramaAnahtari(QStringView metin) {
    QString anahtar;
    anahtar.reserve(metin.size());
    for (const QChar c : metin)
        Katla(c, anahtar);
    return anahtar;
}

// The blank is written lazily, just before the next letter. Leading separators add nothing because
// the output is still empty, and trailing ones leave a pending blank that is never written.
QString AramaKelimeleri(QStringView metin) {
    QString kelimeler;
    kelimeler.reserve(metin.size());
    QString harf;
    bool ayracBekliyor = false;
    for (const QChar c : metin) {
        if (c.isMark()) // a combining accent belongs to the letter before it
            continue;
        harf.clear();
        Katla(c, harf);
        // An empty fold marks a word break. Combining marks are skipped above because they also
        // fold to nothing; otherwise a decomposed "ğ" would split "YAG" into "YA G".
        if (harf.isEmpty()) {
            ayracBekliyor = !kelimeler.isEmpty();
            continue;
        }
        if (ayracBekliyor)
            kelimeler.append(QLatin1Char(' '));
        ayracBekliyor = false;
        kelimeler.append(harf);
    }
    return kelimeler;
}

// Only the code fields are used, in field order; name, brand and model never become code rows.
QStringList StokKodAnahtarlari(const TStokAramaAlanlari& a) {
    QStringList kodlar;
    for (const QString* alan :
         {&a.kod, &a.oem1, &a.oem2, &a.oem3, &a.oem4, &a.oemNo, &a.barkod, &a.ureticiKodu, &a.finishKod})
        EkleBirKez(kodlar, AramaAnahtari(*alan));
    return kodlar;
}

// ADI goes in both as words and without blanks, so a typed "yagfiltresi" matches as one phrase
// just as "yag filtresi" does.
QString StokAramaMetni(const TStokAramaAlanlari& a) {
    QStringList parcalar = StokKodAnahtarlari(a);
    EkleBirKez(parcalar, AramaKelimeleri(a.adi));
    EkleBirKez(parcalar, AramaAnahtari(a.adi));
    EkleBirKez(parcalar, AramaKelimeleri(a.digerAdi));
    EkleBirKez(parcalar, AramaKelimeleri(a.marka));
    EkleBirKez(parcalar, AramaKelimeleri(a.model));
    return parcalar.join(QLatin1Char(' '));
}

// Example: "yag filtresi bosch" gives {"YAGFILTRESIBOSCH"} and then {"YAG", "FILTRESI", "BOSCH"}.
// "yag on" gives only the first list, because one long word is not enough for the second. "ab"
// gives nothing, because its key is under three characters.
QList<QStringList> AramaParcalari(QStringView metin) {
    const QString butun = AramaAnahtari(metin);
    if (butun.size() < 3)
        return {};
    QStringList uzunlar;
    for (const QString& kelime : AramaKelimeleri(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (kelime.size() >= 3)
            uzunlar.append(kelime);
    }
    QList<QStringList> parcalar{{butun}};
    if (uzunlar.size() >= 2)
        parcalar.append(uzunlar);
    return parcalar;
}

// Example: the two lists above become "\"YAGFILTRESIBOSCH\"" and "\"YAG\" AND \"FILTRESI\" AND
// \"BOSCH\"".
QStringList AramaIfadeleri(QStringView metin) {
    QStringList ifadeler;
    for (const QStringList& parcalar : AramaParcalari(metin)) {
        QStringList tirnakli;
        for (const QString& parca : parcalar)
            tirnakli.append(Tirnakla(parca));
        ifadeler.append(tirnakli.join(QStringLiteral(" AND ")));
    }
    return ifadeler;
}

// All four statements are prepared once and reused for every item. The text table's item column is
// rowid on SQLite and STOK_STOKNO on PostgreSQL, hence the engine switch.
TStokDizini::TStokDizini(const QSqlDatabase& db)
    : m_kodSil(Hazirla(db, QStringLiteral("DELETE FROM STOK_KODLARI WHERE STOK_STOKNO = ?")))
    , m_kodEkle(Hazirla(db, QStringLiteral("INSERT INTO STOK_KODLARI (KOD, STOK_STOKNO) VALUES (?, ?)")))
    , m_metinSil(Hazirla(db, Motor(db) == TMotor::Postgres ? PgMetinSilSql()
                                                           : QStringLiteral("DELETE FROM STOK_ARAMA WHERE rowid = ?")))
    , m_metinEkle(Hazirla(db, Motor(db) == TMotor::Postgres
                                  ? PgMetinEkleSql()
                                  : QStringLiteral("INSERT INTO STOK_ARAMA (rowid, ANAHTAR) VALUES (?, ?)"))) {}

// Removes both the item's code rows and its text row; for an item not in the index both deletes
// touch nothing.
void TStokDizini::Sil(int stokNo) {
    m_kodSil.bindValue(0, stokNo);
    Calistir(m_kodSil);
    m_metinSil.bindValue(0, stokNo);
    Calistir(m_metinSil);
}

// Sil comes first because Ekle alone would leave the old rows in place or collide with the item's
// existing keys.
void TStokDizini::Yaz(int stokNo, const TStokAramaAlanlari& alanlar) {
    Sil(stokNo);
    Ekle(stokNo, alanlar);
}

// Writes one code row per distinct key, then a single text row keyed by the item number.
void TStokDizini::Ekle(int stokNo, const TStokAramaAlanlari& alanlar) {
    for (const QString& kod : StokKodAnahtarlari(alanlar)) {
        m_kodEkle.bindValue(0, kod);
        m_kodEkle.bindValue(1, stokNo);
        Calistir(m_kodEkle);
    }
    m_metinEkle.bindValue(0, stokNo);
    m_metinEkle.bindValue(1, StokAramaMetni(alanlar));
    Calistir(m_metinEkle);
}

// Prepares a fresh TStokDizini on each call, which suits single edits; bulk loads use
// StokDiziniKur or a shared TStokDizini.
void StokDiziniYenile(const QSqlDatabase& db, int stokNo) {
    QSqlQuery sorgu = Calistir(db, stokAlanlariSql + QStringLiteral(" WHERE STOK_STOKNO = ?"), {stokNo});
    TStokDizini dizin(db);
    if (sorgu.next())
        dizin.Yaz(stokNo, AlanlariOku(sorgu));
    else
        dizin.Sil(stokNo);
}

namespace {

// The index is the one SQLite-specific part of the schema: an FTS5 table, and a code table
// without rowid (its key is all it holds, so it is stored once, as the key's own B-tree).
void KodTablosunuOlustur(const QSqlDatabase& db) {
    Calistir(db, QStringLiteral("CREATE TABLE STOK_KODLARI ("
                                "KOD TEXT NOT NULL, "
                                "STOK_STOKNO INTEGER NOT NULL REFERENCES STOKLAR (STOK_STOKNO) ON DELETE CASCADE, "
                                "PRIMARY KEY (KOD, STOK_STOKNO)) WITHOUT ROWID"));
}

void KodIndeksiniOlustur(const QSqlDatabase& db) {
    // The primary key begins with KOD, so this index is what serves the deletes by STOK_STOKNO in
    // Sil.
    Calistir(db, QStringLiteral("CREATE INDEX STOK_KODLARI_STOK ON STOK_KODLARI (STOK_STOKNO)"));
}

void MetinTablosunuOlustur(const QSqlDatabase& db) {
    // columnsize=0: no ranking by length is done, so the per-row sizes are not kept.
    Calistir(db, QStringLiteral("CREATE VIRTUAL TABLE STOK_ARAMA USING fts5(ANAHTAR, tokenize = 'trigram', "
                                "columnsize = 0)"));
}

// One pass over STOKLAR writes the text rows and gathers every (key, item) pair into kodlar for
// KodlariYaz.
void MetinleriYaz(const QSqlDatabase& db, std::vector<std::pair<QString, int>>& kodlar) {
    // Merging segments while loading costs more than one merge into a single segment after it.
    Calistir(db, QStringLiteral("INSERT INTO STOK_ARAMA (STOK_ARAMA, rank) VALUES ('automerge', 0)"));
    QSqlQuery metinEkle = Hazirla(db, QStringLiteral("INSERT INTO STOK_ARAMA (rowid, ANAHTAR) VALUES (?, ?)"));
    QSqlQuery stoklar = Calistir(db, stokAlanlariSql + QStringLiteral(" ORDER BY STOK_STOKNO"));
    while (stoklar.next()) {
        const int stokNo = stoklar.value(0).toInt();
        const TStokAramaAlanlari alanlar = AlanlariOku(stoklar);
        // The keys are moved out of a temporary list that is discarded afterwards.
        for (QString& kod : StokKodAnahtarlari(alanlar))
            kodlar.emplace_back(std::move(kod), stokNo);
        metinEkle.bindValue(0, stokNo);
        metinEkle.bindValue(1, StokAramaMetni(alanlar));
        Calistir(metinEkle);
    }
    // optimize merges the segments written during the load; automerge is then turned back on at 4
    // for later per-item writes.
    Calistir(db, QStringLiteral("INSERT INTO STOK_ARAMA (STOK_ARAMA) VALUES ('optimize')"));
    Calistir(db, QStringLiteral("INSERT INTO STOK_ARAMA (STOK_ARAMA, rank) VALUES ('automerge', 4)"));
}

// Sorted codes go in at the end of the key's B-tree instead of at random places.
void KodlariYaz(const QSqlDatabase& db, std::vector<std::pair<QString, int>>& kodlar) {
    // Pairs sort by key, then by item number, which is the primary key's own order.
    std::sort(kodlar.begin(), kodlar.end());
    QSqlQuery kodEkle = Hazirla(db, QStringLiteral("INSERT INTO STOK_KODLARI (KOD, STOK_STOKNO) VALUES (?, ?)"));
    for (const auto& [kod, stokNo] : kodlar) {
        kodEkle.bindValue(0, kod);
        kodEkle.bindValue(1, stokNo);
        Calistir(kodEkle);
    }
}

} // namespace

void StokDiziniKur(const QSqlDatabase& db) {
    if (Motor(db) == TMotor::Postgres)
        return PgStokDiziniKur(db);
    // Dropping the index tables is much faster than deleting their rows one by one, and the
    // secondary index is built once, after the rows.
    Calistir(db, QStringLiteral("DROP TABLE IF EXISTS STOK_ARAMA"));
    Calistir(db, QStringLiteral("DROP TABLE IF EXISTS STOK_KODLARI"));
    MetinTablosunuOlustur(db);
    KodTablosunuOlustur(db);
    // The codes wait here until all text rows are written, so they can be inserted sorted.
    std::vector<std::pair<QString, int>> kodlar;
    MetinleriYaz(db, kodlar);
    KodlariYaz(db, kodlar);
    KodIndeksiniOlustur(db);
}

// With no rows yet, the secondary index is created at once rather than after a load.
void AramaDiziniOlustur(const QSqlDatabase& db) {
    if (Motor(db) == TMotor::Postgres)
        return PgAramaDiziniOlustur(db);
    KodTablosunuOlustur(db);
    KodIndeksiniOlustur(db);
    MetinTablosunuOlustur(db);
}

TStokAramaSonucu StokAra(const QSqlDatabase& db, QStringView metin, int sinir) {
    TToplayici toplayici(sinir);
    const QString anahtar = AramaAnahtari(metin);
    // An empty key, for example from "--", or a limit of zero or less gives an empty result
    // without querying.
    if (anahtar.isEmpty() || sinir <= 0)
        return std::move(toplayici).Sonuc();

    // One row beyond the limit is asked for, so more than `sinir` matches can be told apart from
    // exactly `sinir`.
    const int fazla = sinir + 1;
    QSqlQuery tam =
        Calistir(db, QStringLiteral("SELECT STOK_STOKNO FROM STOK_KODLARI WHERE KOD = ? ORDER BY STOK_STOKNO LIMIT ?"),
                 {anahtar, fazla});
    toplayici.Oku(tam);
    // Enough exact hits: prefix and text hits would only be cut off anyway.
    if (toplayici.Dolu())
        return std::move(toplayici).Sonuc();

    // Keys hold only A-Z and 0-9, all below '~': [key, key + "~") is the prefix range.
    QSqlQuery onek = Calistir(db,
                              QStringLiteral("SELECT STOK_STOKNO FROM STOK_KODLARI WHERE KOD > ? AND KOD < ? "
                                             "ORDER BY KOD, STOK_STOKNO LIMIT ?"),
                              {anahtar, anahtar + QLatin1Char('~'), 2 * fazla});
    // The strict > leaves out the exact key already read: for "1K0" the range covers "1K0698151A"
    // but not "1K0" itself. The limit is doubled because one item can appear under several keys in
    // the range, and those repeats count toward LIMIT.
    toplayici.Oku(onek);

    if (Motor(db) == TMotor::Postgres) {
        PgMetinleAra(db, metin, toplayici, fazla);
        return std::move(toplayici).Sonuc();
    }
    for (const QString& ifade : AramaIfadeleri(metin)) {
        if (toplayici.Dolu())
            break;
        // Adet is added to the LIMIT because MATCH can return items already collected, and those
        // rows must not use up the room for new ones.
        QSqlQuery metinle =
            Calistir(db, QStringLiteral("SELECT rowid FROM STOK_ARAMA WHERE STOK_ARAMA MATCH ? LIMIT ?"),
                     {ifade, fazla + toplayici.Adet()});
        toplayici.Oku(metinle);
    }
    return std::move(toplayici).Sonuc();
}
