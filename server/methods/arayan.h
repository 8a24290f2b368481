#pragma once

// Who is calling: the user that the request's credentials name, as the server holds it, and the
// one rule of which customers that user may see. Every method acts for this user only, never for
// the user, type or customer that a record argument claims.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// A user of KULLANICILAR. MUSTERITIPI 1 (sales representative) and 2 (sales manager) are staff,
// 3 and 4 dealer logins.
struct TOturumKullanicisi {
    int siraNo = 0;
    QString adi;
    int musteriTipi = 0;
    int cariNo = 0;   // a dealer's own account; 0 for staff
    int saticiNo = 0; // staff: their own number; dealers: their representative
    bool aktif = false;

    bool Personel() const { return musteriTipi == 1 || musteriTipi == 2; }

    // The rule: the condition on the customer alias C that keeps the customers this user may see
    // (appending its values): a sales manager (type 2) every active customer, a representative
    // (type 1) the active customers it represents, a dealer (types 3 and 4) its own account only.
    // The customer-selection lists show exactly these.
    QString CariKosulu(QVariantList& degerler) const;

    // Whether the rule lets this user see customer `cariNo`.
    bool CariyiGorur(const QSqlDatabase& db, int cariNo) const;
};

// What the credentials of a request came to.
enum class TKimlikDurumu {
    Yok,       // the request carries no credentials
    Dogru,     // name and password right, the user active
    Pasif,     // name and password right, the user not active
    Yanlis,    // unknown name, wrong password or unreadable credentials
    Kilitli,   // too many failures for this name from this address lately
    AcikMetin, // credentials in clear HTTP from another computer, refused unread
};

struct TKimlik {
    TKimlikDurumu durum = TKimlikDurumu::Yok;
    TOturumKullanicisi kullanici; // for Dogru and Pasif
    QString sifre;                // the password the request carried, for Dogru and Pasif

    bool SifreDogru() const { return durum == TKimlikDurumu::Dogru || durum == TKimlikDurumu::Pasif; }
};
