/*
 * Verifies HTTP Basic credentials for the dispatcher. Dogrula decodes the header with
 * BasicKimligi, then reads the lock, the recent failure count and the user row in one query. It
 * checks the password against an in-memory cache of keyed hashes, else through ParolaDogru under a
 * semaphore. A failure is recorded in the database by HataSay, which may lock that name at that
 * address; a success clears earlier failures and gives Dogru or Pasif. Ic's mutex guards the cache
 * and the decoy hash, and database writes run in transactions retried by IslemTekrarla.
 */
#include "server/http/kimlik.h"

#include "server/store/parola.h"
#include "server/store/veritabani.h"

#include <QDateTime>
#include <QHash>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <semaphore>
#include <sodium.h>
#include <thread>

namespace {

using TSaat = std::chrono::steady_clock;

// Room for libsodium's "interactive" Argon2id (64 MiB each) a few times over.
constexpr std::ptrdiff_t kEnFazlaEsZamanliDenetim = 4;
// Once the cache is this full, expired entries are dropped first and, if it is still full, every
// entry.
constexpr qsizetype kKayitSiniri = 20000; // memory entries kept before old ones are dropped
// Longer names are rejected as unreadable before any database lookup.
constexpr qsizetype kAdSiniri = 128;      // a longer name is nobody's

// A name as it may stand in the log: printable characters only, bounded.
QByteArray GunlukAdi(const QString& ad) {
    // Cut to 64 characters with non-printables replaced by '?', so a name with a newline cannot
    // split a log line.
    QString temiz = ad.left(64);
    for (QChar& c : temiz)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return temiz.toUtf8();
}

void Gunluge(const QString& adres, const QString& ad, const char* olay) {
    // Timestamp, address, cleaned name, event; callers never pass the password.
    std::fprintf(stderr, "%s %s %s auth: %s\n", qPrintable(QDateTime::currentDateTime().toString(Qt::ISODateWithMs)),
                 qPrintable(adres), GunlukAdi(ad).constData(), olay);
}

// Wall-clock milliseconds for the database times, which other processes compare too; the memory
// cache uses steady_clock instead.
qint64 SimdiMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

struct TKimlikDogrulayici::Ic {
    Ic(const TVeritabani& v, TKimlikAyarlari a)
        : veritabani(v)
        , ayarlar(a) {}

    const TVeritabani& veritabani;
    TKimlikAyarlari ayarlar;
    // Filled at random in the constructor and wiped in the destructor.
    unsigned char anahtar[crypto_generichash_KEYBYTES]{};
    // Lets at most kEnFazlaEsZamanliDenetim (4) ParolaDogru runs proceed at once; the rest block
    // in acquire.
    std::counting_semaphore<kEnFazlaEsZamanliDenetim> denetimler{kEnFazlaEsZamanliDenetim};

    std::mutex kilit;                                // guards what follows
    QHash<QByteArray, TSaat::time_point> dogrulanan; // keyed hash → until when it holds
    QString sahteOzet;                               // checked for unknown names, so they take as long

    // With the default 900 s this is 900000 ms, used both as the failure window and as the lock
    // length.
    qint64 PencereMs() const { return qint64(ayarlar.kilitSaniye) * 1000; }

    QByteArray OnbellekAnahtari(const QString& ad, const QString& ozet, const QString& sifre) const {
        // NUL separators keep ("ab","c") and ("a","bc") apart. The stored hash is part of the
        // input, so a changed password hash misses the cache.
        const QByteArray girdi = ad.toUtf8() + '\0' + ozet.toLatin1() + '\0' + sifre.toUtf8();
        QByteArray cikti(crypto_generichash_BYTES, Qt::Uninitialized);
        // libsodium's keyed generic hash; without the random key the cached values cannot be
        // recomputed from a name and password alone.
        crypto_generichash(reinterpret_cast<unsigned char*>(cikti.data()), static_cast<size_t>(cikti.size()),
                           reinterpret_cast<const unsigned char*>(girdi.constData()),
                           static_cast<unsigned long long>(girdi.size()), anahtar, sizeof anahtar);
        return cikti;
    }

    // Failures and locks live in the database (GIRIS_HATALARI, GIRIS_KILITLERI), so that every
    // server process of one database counts them together. They are read with the user's row,
    // in one statement, as every request with credentials needs both.
    struct TGiris {
        bool kilitli = false;
        bool hataVar = false;
        bool kullaniciVar = false;
        QString ozet; // the stored password hash
        TOturumKullanicisi kullanici;
    };

    TGiris Oku(const QString& ad, const QString& anahtar, qint64 simdi) const {
        // The LEFT JOIN from a one-row subquery yields one row even for an unknown name, so the
        // lock and failure columns are read either way while the user columns come back NULL.
        // anahtar is name, newline, address.
        QSqlQuery q = Calistir(
            veritabani.Baglanti(),
            QStringLiteral("SELECT (SELECT MAX(BITIS) FROM GIRIS_KILITLERI WHERE ANAHTAR = ?), "
                           "(SELECT COUNT(*) FROM GIRIS_HATALARI WHERE ANAHTAR = ? AND ZAMAN > ?), "
                           "K.SIRANO, K.ADI, K.SIFRE, K.AKTIF, K.MUSTERITIPI, COALESCE(K.CARINO, 0), "
                           "COALESCE(K.SATICINO, 0) FROM (SELECT 1 AS BIR) B LEFT JOIN KULLANICILAR K ON K.ADI = ?"),
            {anahtar, anahtar, simdi - PencereMs(), ad});
        TGiris g;
        // Without a row every flag stays false.
        if (!q.next())
            return g;
        // A lock counts only while its BITIS is still ahead of now; expired rows linger until
        // HataSay purges them.
        g.kilitli = !q.isNull(0) && q.value(0).toLongLong() > simdi;
        // Only failures inside the window count; hataVar tells Dogrula whether a success has
        // anything to delete.
        g.hataVar = q.value(1).toLongLong() > 0;
        // A NULL SIRANO means no user has this name.
        g.kullaniciVar = !q.isNull(2);
        if (!g.kullaniciVar)
            return g;
        g.ozet = q.value(4).toString();
        g.kullanici.siraNo = q.value(2).toInt();
        g.kullanici.adi = q.value(3).toString();
        // AKTIF must be exactly 1; any other value, NULL (read as 0) included, means inactive.
        g.kullanici.aktif = q.value(5).toInt() == 1;
        g.kullanici.musteriTipi = q.value(6).toInt();
        // A missing CARINO or SATICINO reads as 0 through COALESCE.
        g.kullanici.cariNo = q.value(7).toInt();
        g.kullanici.saticiNo = q.value(8).toInt();
        return g;
    }

    bool Hatirlaniyor(const QByteArray& anahtar, TSaat::time_point simdi) {
        std::lock_guard k(kilit);
        const auto it = dogrulanan.constFind(anahtar);
        // An entry holds only while its expiry is strictly after now.
        return it != dogrulanan.cend() && *it > simdi;
    }

    void Hatirla(const QByteArray& anahtar, TSaat::time_point simdi) {
        std::lock_guard k(kilit);
        // Pruning happens only on insert, e.g. 20000 entries all still valid are all cleared, and
        // those sessions run the full check again.
        if (dogrulanan.size() >= kKayitSiniri)
            dogrulanan.removeIf([simdi](const auto& kayit) { return kayit.value() <= simdi; });
        if (dogrulanan.size() >= kKayitSiniri)
            dogrulanan.clear();
        // Inserting an existing key replaces its expiry, so a remembered password's lifetime is
        // extended.
        dogrulanan.insert(anahtar, simdi + std::chrono::seconds(ayarlar.onbellekSaniye));
    }

    // Argon2id, at most a few at a time.
    bool SifreDenetle(const QString& ozet, const QString& sifre) {
        denetimler.acquire();
        const bool dogru = ParolaDogru(ozet, sifre);
        denetimler.release();
        return dogru;
    }

    // Computed once, lazily, under the same mutex as the cache, so cache lookups wait while this
    // first hash runs. sahteOzet never changes afterwards, so the returned reference stays valid.
    const QString& SahteOzet() {
        std::lock_guard k(kilit);
        if (sahteOzet.isEmpty())
            sahteOzet = ParolaOzeti(QStringLiteral("-"));
        return sahteOzet;
    }

    // Counts a failure; true when it locks the name at that address.
    bool HataSay(const QString& anahtar, qint64 simdi) const {
        const QSqlDatabase db = veritabani.Baglanti();
        // Purge, insert, count and lock run in one transaction, rerun from the start when it loses
        // a conflict.
        return IslemTekrarla([&] {
            TIslem islem(db);
            const qint64 eski = simdi - PencereMs();
            // Expired failures and locks of every name are purged on each failure, which keeps
            // both tables small.
            Calistir(db, QStringLiteral("DELETE FROM GIRIS_HATALARI WHERE ZAMAN <= ?"), {eski});
            Calistir(db, QStringLiteral("DELETE FROM GIRIS_KILITLERI WHERE BITIS <= ?"), {simdi});
            Calistir(db, QStringLiteral("INSERT INTO GIRIS_HATALARI (ANAHTAR, ZAMAN) VALUES (?, ?)"), {anahtar, simdi});
            // The count includes the row just inserted: with hataSiniri 5, the fifth failure in
            // the window gives 5 and locks.
            const qint64 adet =
                TekDeger(db, QStringLiteral("SELECT COUNT(*) FROM GIRIS_HATALARI WHERE ANAHTAR = ?"), {anahtar})
                    .toLongLong();
            const bool kilitlendi = adet >= ayarlar.hataSiniri;
            if (kilitlendi) {
                // A lock clears the key's failures, so once it ends the count starts again from
                // zero.
                Calistir(db, QStringLiteral("DELETE FROM GIRIS_HATALARI WHERE ANAHTAR = ?"), {anahtar});
                // The upsert moves an existing lock's end to the new time.
                Calistir(db,
                         QStringLiteral("INSERT INTO GIRIS_KILITLERI (ANAHTAR, BITIS) VALUES (?, ?) "
                                        "ON CONFLICT (ANAHTAR) DO UPDATE SET BITIS = excluded.BITIS"),
                         {anahtar, simdi + PencereMs()});
            }
            islem.Onayla();
            return kilitlendi;
        });
    }

    void HatalariSil(const QString& anahtar) const {
        const QSqlDatabase db = veritabani.Baglanti();
        IslemTekrarla([&] {
            TIslem islem(db);
            Calistir(db, QStringLiteral("DELETE FROM GIRIS_HATALARI WHERE ANAHTAR = ?"), {anahtar});
            islem.Onayla();
        });
    }
};

// sodium_init must succeed before randombytes_buf is used; otherwise construction throws.
TKimlikDogrulayici::TKimlikDogrulayici(const TVeritabani& veritabani, TKimlikAyarlari ayarlar)
    : m_ic(std::make_unique<Ic>(veritabani, ayarlar)) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
    randombytes_buf(m_ic->anahtar, sizeof m_ic->anahtar);
}

TKimlikDogrulayici::~TKimlikDogrulayici() {
    sodium_memzero(m_ic->anahtar, sizeof m_ic->anahtar);
}

TKimlik TKimlikDogrulayici::Dogrula(const std::string& baslik, const QString& adres) {
    if (baslik.empty())
        return {};
    const std::optional<std::pair<QString, QString>> okunan = BasicKimligi(baslik);
    // A header that is not Basic, bad base64, one without a colon, an empty name or one over 128
    // characters gives Yanlis without touching the database or counting a failure.
    if (!okunan || okunan->first.isEmpty() || okunan->first.size() > kAdSiniri) {
        Gunluge(adres, QString(), "unreadable credentials");
        return {TKimlikDurumu::Yanlis, {}, {}};
    }
    const auto& [ad, sifre] = *okunan;
    const QString anahtar = ad + QLatin1Char('\n') + adres;
    const TSaat::time_point simdi = TSaat::now();
    const qint64 simdiMs = SimdiMs();
    Ic::TGiris giris = m_ic->Oku(ad, anahtar, simdiMs);
    // A locked key is refused before any password check, right password or not, and no failure is
    // added.
    if (giris.kilitli) {
        Gunluge(adres, ad, "refused, locked after repeated failures");
        return {TKimlikDurumu::Kilitli, {}, {}};
    }

    bool dogru = false;
    if (giris.kullaniciVar) {
        const QByteArray onbellek = m_ic->OnbellekAnahtari(ad, giris.ozet, sifre);
        // A cache hit skips ParolaDogru through the short-circuit.
        dogru = m_ic->Hatirlaniyor(onbellek, simdi) || m_ic->SifreDenetle(giris.ozet, sifre);
        if (dogru)
            m_ic->Hatirla(onbellek, TSaat::now());
    } else {
        // The result is ignored and dogru stays false, so an unknown name also counts as a
        // failure.
        m_ic->SifreDenetle(m_ic->SahteOzet(), sifre); // an unknown name takes as long as a known one
    }

    if (!dogru) {
        // The failure is stamped with simdiMs, taken before the password check.
        const bool kilitlendi = m_ic->HataSay(anahtar, simdiMs);
        Gunluge(adres, ad, "failed: wrong user name or password");
        if (kilitlendi) {
            const QByteArray olay = QStringLiteral("locked for %1 s after %2 failures")
                                        .arg(m_ic->ayarlar.kilitSaniye)
                                        .arg(m_ic->ayarlar.hataSiniri)
                                        .toUtf8();
            Gunluge(adres, ad, olay.constData());
        }
        return {TKimlikDurumu::Yanlis, {}, {}};
    }
    // Only after a success, and only when a failure was seen in the window, so most logins cost no
    // write.
    if (giris.hataVar)
        m_ic->HatalariSil(anahtar);
    // An inactive user with the right password gets Pasif and the user data; the password is
    // cached all the same.
    const TKimlikDurumu durum = giris.kullanici.aktif ? TKimlikDurumu::Dogru : TKimlikDurumu::Pasif;
    return {durum, std::move(giris.kullanici), sifre};
}

std::optional<std::pair<QString, QString>> BasicKimligi(const std::string& baslik) {
    constexpr std::string_view onEk = "Basic ";
    // Needs the exact, case-sensitive "Basic " prefix and at least one byte after it.
    if (baslik.size() <= onEk.size() || baslik.compare(0, onEk.size(), onEk) != 0)
        return std::nullopt;
    const QByteArray kodlu = QByteArray::fromStdString(baslik.substr(onEk.size())).trimmed();
    // Surrounding whitespace was trimmed; any invalid base64 character aborts the decoding.
    const auto sonuc = QByteArray::fromBase64Encoding(kodlu, QByteArray::AbortOnBase64DecodingErrors);
    if (!sonuc)
        return std::nullopt;
    const QByteArray& cozulen = sonuc.decoded;
    // Splits at the first colon, so the password may hold colons: "ali:a:b" gives ("ali", "a:b").
    const qsizetype ayrac = cozulen.indexOf(':');
    if (ayrac < 0)
        return std::nullopt;
    return std::make_pair(QString::fromUtf8(cozulen.left(ayrac)), QString::fromUtf8(cozulen.mid(ayrac + 1)));
}

bool GeriDonusAdresi(const QString& adres) {
    // Pure string prefix tests on the textual address.
    return adres.startsWith(QLatin1String("127.")) || adres == QLatin1String("::1") ||
           adres.startsWith(QLatin1String("::ffff:127."), Qt::CaseInsensitive);
}
