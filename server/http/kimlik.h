#pragma once

// The one place that turns a request's credentials into the calling user.

#include "server/methods/arayan.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class TVeritabani;

struct TKimlikAyarlari {
    int hataSiniri = 5;          // failed checks of one name from one address ...
    int kilitSaniye = 15 * 60;   // ... within this time lock that name there for this time
    int onbellekSaniye = 5 * 60; // a verified password is remembered this long
};

// Checks HTTP Basic credentials against KULLANICILAR (Argon2id hashes, parola.h). Thread-safe.
//
// A verified password is remembered in memory as a keyed hash (a key drawn at start, never
// stored) of the name, the stored hash and the password, so that the calls of a session cost no
// new Argon2id run; a changed password misses the memory at once. At most a few Argon2id checks
// run at the same time, so a burst of logins cannot take all the memory.
//
// After `hataSiniri` failed checks for one name from one address within `kilitSaniye`, every
// check of that name from that address fails for the next `kilitSaniye`, right password or not.
// Failures and locks are kept in the database, so they hold on every server process of it.
// Failures and locks are written to standard error, never with the password tried.
class TKimlikDogrulayici {
public:
    TKimlikDogrulayici(const TVeritabani& veritabani, TKimlikAyarlari ayarlar = {});
    ~TKimlikDogrulayici();
    TKimlikDogrulayici(const TKimlikDogrulayici&) = delete;
    TKimlikDogrulayici& operator=(const TKimlikDogrulayici&) = delete;

    // `baslik` is the value of the Authorization header (empty: none), `adres` the client's.
    TKimlik Dogrula(const std::string& baslik, const QString& adres);

private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};

// Name and password of "Basic <base64 of UTF-8 name:password>"; nullopt when it is not that.
std::optional<std::pair<QString, QString>> BasicKimligi(const std::string& baslik);

// Whether a client address is this computer's loopback (127.0.0.0/8, ::1, ::ffff:127.x.x.x).
bool GeriDonusAdresi(const QString& adres);
