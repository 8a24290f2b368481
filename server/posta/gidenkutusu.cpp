/*
 * Stores each mail in MAILLER and queues it in GIDEN_POSTALAR, then lets senders claim, finish or
 * reschedule queued rows with updates guarded by DURUM and SAHIP. The column names, the bound
 * values and the reads in PostaOku must all follow the order of kPostaSutunlari, because values
 * are bound and read by position. PostaEkle runs inside a caller's transaction; only after the
 * commit may the bell be rung. The bell is a process-wide mutex, condition variable and pair of
 * counters that wakes a waiting postman.
 */
#include "server/posta/gidenkutusu.h"

#include "server/store/tarih.h"
#include "server/store/veritabani.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>
#include <condition_variable>
#include <mutex>

namespace {

// The columns of MAILLER that a TPosta fills, in the order of PostaDegerleri.
const char* const kPostaSutunlari[] = {
    "TUR",          "CARINO", "KULLANICISIRANO", "BILGISAYARID", "ISTEMCIADRESI", "BASLIK", "FIRMAADI", "ADRES1",
    "ADRES2",       "ILCE",   "SEHIR",           "TELEFON",      "FAX",           "VD",     "VN",       "YETKILI",
    "KULLANICIADI", "MAIL",   "KARGOAMBAR",      "KONU"};

// Those columns as a list for SQL, each name after `onek` (a table alias with its dot, or nothing).
QString PostaSutunlari(QLatin1StringView onek = {}) {
    // With onek "M." the loop yields "M.TUR, M.CARINO, …, M.KONU"; with no prefix the bare names.
    QStringList adlar;
    for (const char* ad : kPostaSutunlari)
        adlar << QString(onek) + QLatin1StringView(ad);
    return adlar.join(QStringLiteral(", "));
}

// Twenty values in exactly the column order, since the INSERT binds them by position.
QVariantList PostaDegerleri(const TPosta& p) {
    return {
        p.tur,          p.cariNo, p.kullaniciSiraNo, p.bilgisayarId, p.istemciAdresi, p.baslik, p.firmaAdi, p.adres1,
        p.adres2,       p.ilce,   p.sehir,           p.telefon,      p.fax,           p.vd,     p.vn,       p.yetkili,
        p.kullaniciAdi, p.mail,   p.kargoAmbar,      p.konu};
}

// Reads the twenty columns starting at index i, in column order; SiradakiniAl passes 6, so columns
// 6 to 25 are read.
TPosta PostaOku(const QSqlQuery& q, int i) {
    TPosta p;
    // The lambda holds i by reference, so it and the explicit q.value(i++) calls advance one
    // shared counter.
    auto yazi = [&q, &i] { return q.value(i++).toString(); };
    p.tur = yazi();
    p.cariNo = q.value(i++).toInt();
    p.kullaniciSiraNo = q.value(i++).toInt();
    p.bilgisayarId = yazi();
    p.istemciAdresi = yazi();
    p.baslik = yazi();
    p.firmaAdi = yazi();
    p.adres1 = yazi();
    p.adres2 = yazi();
    p.ilce = yazi();
    p.sehir = yazi();
    p.telefon = yazi();
    p.fax = yazi();
    p.vd = yazi();
    p.vn = yazi();
    p.yetkili = yazi();
    p.kullaniciAdi = yazi();
    p.mail = yazi();
    p.kargoAmbar = yazi();
    p.konu = yazi();
    return p;
}

// Made once when the mail is queued and stored in the row, so every retry sends the same
// Message-ID.
QString YeniMesajKimligi() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@tevrano-sunucu");
}

// calinma counts rings and gorulen the count the waiter last consumed; when they differ a ring
// came since the last wait. Both are read and written only under kilit.
struct TZil {
    std::mutex kilit;
    std::condition_variable kosul;
    quint64 calinma = 0;
    quint64 gorulen = 0;
};

// A function-local static is initialised once on first use and then shared by all threads of the
// process.
TZil& Zil() {
    static TZil zil;
    return zil;
}

} // namespace

// Size counts UTF-16 units; e.g. a 205-unit title with limit 200 gives "Başlık en fazla 200
// karakter olabilir; gönderilen 205 karakter.", with the numbers in Turkish digit grouping (50000
// as "50.000").
std::optional<QString> UzunlukSorunu(const QString& ad, const QString& deger, int enFazla) {
    if (deger.size() <= enFazla)
        return std::nullopt;
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    return QStringLiteral("%1 en fazla %2 karakter olabilir; gönderilen %3 karakter.")
        .arg(ad, turkce.toString(enFazla), turkce.toString(deger.size()));
}

int PostaEkle(const QSqlDatabase& db, const TPosta& posta) {
    // TARIH comes first, ahead of the twenty mail columns, so 21 values are bound.
    QVariantList degerler{OleTarihi(QDateTime::currentDateTime())};
    degerler += PostaDegerleri(posta);
    // One placeholder per value: 21 values give "?" followed by twenty ", ?".
    QString yerler = QStringLiteral("?");
    for (qsizetype i = 1; i < degerler.size(); ++i)
        yerler += QStringLiteral(", ?");
    QSqlQuery q = Calistir(db,
                           QStringLiteral("INSERT INTO MAILLER (TARIH, ") + PostaSutunlari() +
                               QStringLiteral(") VALUES (") + yerler + QStringLiteral(") RETURNING SIRANO"),
                           degerler);
    // RETURNING SIRANO gives the new row's number; without a row the mail cannot be queued, so
    // this throws.
    if (!q.next())
        throw TVeritabaniHatasi(QStringLiteral("Posta numarası alınamadı"));
    const int mailNo = q.value(0).toInt();
    // SONRAKIDENEME is the current time, so the mail is due at once.
    Calistir(db,
             QStringLiteral("INSERT INTO GIDEN_POSTALAR (MAILSIRANO, MESAJKIMLIGI, SONRAKIDENEME) VALUES (?, ?, ?)"),
             {mailNo, YeniMesajKimligi(), QDateTime::currentSecsSinceEpoch()});
    return mailNo;
}

int PostayiSakla(const QSqlDatabase& db, const TPosta& posta) {
    TIslem islem(db);
    const int no = PostaEkle(db, posta);
    islem.Onayla();
    // Rung only after the commit, so a woken postman can already see the new row.
    PostaZiliniCal();
    return no;
}

std::optional<TGidenPosta> SiradakiniAl(const QSqlDatabase& db, const QString& sahip, qint64 simdi, int tutmaSaniye) {
    // BEGIN IMMEDIATE: only one sender at a time looks and takes, so no two take the same mail.
    TIslem islem(db);
    // A row qualifies when waiting (DURUM 0), due, and not held (TUTMABITISI passed); the oldest
    // due time wins, ties by row number. The LEFT JOIN yields an empty name for user 0. Columns
    // 0–5 are fixed, 6 onward the mail columns.
    QSqlQuery q =
        Calistir(db,
                 QStringLiteral("SELECT G.SIRANO, G.MESAJKIMLIGI, G.DENEME, M.SIRANO, M.TARIH, COALESCE(K.ADI, ''), ") +
                     PostaSutunlari(QLatin1StringView("M.")) +
                     QStringLiteral(" FROM GIDEN_POSTALAR G JOIN MAILLER M ON M.SIRANO = G.MAILSIRANO "
                                    "LEFT JOIN KULLANICILAR K ON K.SIRANO = M.KULLANICISIRANO "
                                    "WHERE G.DURUM = 0 AND G.SONRAKIDENEME <= ? AND G.TUTMABITISI <= ? "
                                    "ORDER BY G.SONRAKIDENEME, G.SIRANO LIMIT 1"),
                 {simdi, simdi});
    if (!q.next())
        return std::nullopt;
    TGidenPosta g;
    g.siraNo = q.value(0).toInt();
    g.mesajKimligi = q.value(1).toString();
    g.deneme = q.value(2).toInt();
    g.mailSiraNo = q.value(3).toInt();
    g.tarih = q.value(4).toDouble();
    g.gonderenAdi = q.value(5).toString();
    g.posta = PostaOku(q, 6);
    // Releases the SELECT's result before the UPDATE runs on the same connection.
    q.finish();
    // The hold: e.g. simdi 1000 and tutmaSaniye 150 set TUTMABITISI to 1150, after which another
    // sender may take the row.
    Calistir(db, QStringLiteral("UPDATE GIDEN_POSTALAR SET SAHIP = ?, TUTMABITISI = ? WHERE SIRANO = ?"),
             {sahip, simdi + tutmaSaniye, g.siraNo});
    islem.Onayla();
    return g;
}

void GonderildiIsaretle(const QSqlDatabase& db, int siraNo, qint64 simdi) {
    TIslem islem(db);
    // Only DURUM is checked, not SAHIP, so a mail whose hold passed to another sender is still
    // marked sent; an already sent row stays unchanged.
    Calistir(db,
             QStringLiteral("UPDATE GIDEN_POSTALAR SET DURUM = 1, GONDERIM = ?, SAHIP = '', TUTMABITISI = 0, "
                            "SONHATA = '' WHERE SIRANO = ? AND DURUM = 0"),
             {simdi, siraNo});
    islem.Onayla();
}

void TekrarDenenecek(const QSqlDatabase& db, int siraNo, const QString& sahip, qint64 sonraki, const QString& hata) {
    TIslem islem(db);
    // The SAHIP guard makes a sender whose row was taken over change nothing; the error is cut to
    // 1000 characters.
    Calistir(db,
             QStringLiteral("UPDATE GIDEN_POSTALAR SET DENEME = DENEME + 1, SONRAKIDENEME = ?, SAHIP = '', "
                            "TUTMABITISI = 0, SONHATA = ? WHERE SIRANO = ? AND SAHIP = ? AND DURUM = 0"),
             {sonraki, hata.left(1000), siraNo, sahip});
    islem.Onayla();
}

std::optional<qint64> SiradakiZaman(const QSqlDatabase& db) {
    // A row falls due at the later of its retry time and hold end: retry 100 with hold until 250
    // gives 250. With no waiting rows MIN is NULL, giving nothing.
    const QVariant zaman =
        TekDeger(db, QStringLiteral("SELECT MIN(CASE WHEN SONRAKIDENEME > TUTMABITISI THEN SONRAKIDENEME ELSE "
                                    "TUTMABITISI END) FROM GIDEN_POSTALAR WHERE DURUM = 0"));
    if (!zaman.isValid() || zaman.isNull())
        return std::nullopt;
    return zaman.toLongLong();
}

void PostaZiliniCal() {
    TZil& z = Zil();
    {
        // The counter changes under the lock so a waiter cannot miss it between its check and its
        // sleep; notify follows after unlocking.
        std::lock_guard kilit(z.kilit);
        ++z.calinma;
    }
    z.kosul.notify_all();
}

bool PostaZiliniBekle(std::chrono::milliseconds sure) {
    TZil& z = Zil();
    std::unique_lock kilit(z.kilit);
    // The predicate returns at once if a ring came before the wait and ignores spurious wakeups;
    // gorulen is then caught up so each ring is consumed once.
    const bool caldi = z.kosul.wait_for(kilit, sure, [&z] { return z.calinma != z.gorulen; });
    z.gorulen = z.calinma;
    return caldi;
}
