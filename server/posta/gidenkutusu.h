#pragma once

// Mails and requests as the server stores them (MAILLER) and its outbox (GIDEN_POSTALAR): every
// stored mail is put into the outbox in the same transaction, so a mail is never stored without
// being due for sending. The postman (postaci.h) takes the mails from the outbox one at a time,
// each held by one sender at a time, and marks a mail sent only once the relay has accepted it.

#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <optional>

// One mail or request. No password is ever part of it.
struct TPosta {
    QString tur; // "CARI" account or password request, "NORMAL" free mail, "FORM" the site's request form
    int cariNo = 0;
    int kullaniciSiraNo = 0; // the sending user; 0 for the anonymous form
    QString bilgisayarId;
    QString istemciAdresi; // the sender's network address
    QString baslik;
    QString firmaAdi, adres1, adres2, ilce, sehir, telefon, fax, vd, vn, yetkili;
    QString kullaniciAdi, mail, kargoAmbar;
    QString konu; // the message lines as comma-separated text (free mails)
};

// The longest text (in characters) each kind of field of a mail may hold.
namespace postasiniri {
inline constexpr int kKimlik = 64;   // a machine identifier
inline constexpr int kBaslik = 200;  // the title
inline constexpr int kAd = 200;      // firm name, contact, user name, cargo depot
inline constexpr int kAdres = 250;   // an address line
inline constexpr int kKisa = 100;    // district, city, tax office
inline constexpr int kNumara = 50;   // phone, fax, tax number
inline constexpr int kMail = 254;    // an e-mail address
inline constexpr int kKonu = 50'000; // the message of a free mail
} // namespace postasiniri

// The Turkish message for a field `ad` whose `deger` is longer than `enFazla`; nothing when it fits.
std::optional<QString> UzunlukSorunu(const QString& ad, const QString& deger, int enFazla);

// Stores `posta` in MAILLER with the current time and puts it into the outbox, inside the
// caller's open transaction. Returns its number. Ring the bell (PostaZiliniCal) after the commit.
int PostaEkle(const QSqlDatabase& db, const TPosta& posta);

// PostaEkle in a transaction of its own, then the bell.
int PostayiSakla(const QSqlDatabase& db, const TPosta& posta);

// ---------------------------------------------------------------------------------------------
// The outbox, for the postman. Times are seconds since the Unix epoch (UTC).

struct TGidenPosta {
    int siraNo = 0;       // of the outbox row
    QString mesajKimligi; // Message-ID, the same on every attempt
    int deneme = 0;       // failed attempts so far
    double tarih = 0;     // when it was stored (OLE date, local time)
    QString gonderenAdi;  // the sending user's name; empty for the anonymous form
    int mailSiraNo = 0;
    TPosta posta;
};

// Takes the next waiting mail that is due at `simdi` and not held by another sender, and holds it
// for `sahip` until `simdi + tutmaSaniye` (so that a sender that dies lets it go again). Nothing
// when none is due.
std::optional<TGidenPosta> SiradakiniAl(const QSqlDatabase& db, const QString& sahip, qint64 simdi, int tutmaSaniye);

// The relay accepted the mail: it is sent and never taken again, also when its hold ran out
// meanwhile and another sender took it.
void GonderildiIsaretle(const QSqlDatabase& db, int siraNo, qint64 simdi);

// The attempt of `sahip` failed: the mail waits until `sonraki`, with the reason kept for the
// operator. Nothing changes when `sahip` no longer holds it.
void TekrarDenenecek(const QSqlDatabase& db, int siraNo, const QString& sahip, qint64 sonraki, const QString& hata);

// When the next waiting mail falls due (possibly in the past); nothing when none waits.
std::optional<qint64> SiradakiZaman(const QSqlDatabase& db);

// ---------------------------------------------------------------------------------------------
// The bell: wakes the postman of this process when a mail was stored.

void PostaZiliniCal();
// Waits until the bell rings (true) or `sure` passes (false). A ring between two waits is not lost.
bool PostaZiliniBekle(std::chrono::milliseconds sure);
