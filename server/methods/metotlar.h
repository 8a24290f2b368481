#pragma once

#include "server/methods/baglam.h"

#include <QHash>
#include <functional>
#include <vector>

// What an argument of a method names, for the authorisation that runs before the method:
//   Cari         a customer number: the customer must be visible to the calling user;
//   SepetSatiri  a basket line number: the customer of that line must be visible;
//   Siparis      an order number: the customer of that order must be visible;
//   SiparisSatiri an order line number: the customer of that line's order must be visible;
//   KullaniciNo  a user number: replaced by the calling user's own number before the method runs;
//   Hareket      an account movement's document number (an invoice, a collection or a payment):
//                the customer of that movement must be visible;
//   SanalPos     a card payment's transaction number: the customer of its collection must be visible.
// A number that names no record (0, or nothing with that number) names no customer; the method
// answers for it as it does for any unknown number, changing nothing.
enum class TArgumanRolu { Cari, SepetSatiri, Siparis, SiparisSatiri, KullaniciNo, Hareket, SanalPos };

struct TArgumanYetkisi {
    int konum; // parameter position
    TArgumanRolu rol;
};

// A server method and the arguments that name what the caller must be allowed to see. Found
// without being listed: every session record (its CARINO is checked like a customer number) and
// every Integer parameter named "carino" (or "_carino", "cario"). Every method that is not one
// of the public ones (dagitici.cpp) runs only for a caller with valid credentials.
struct TMetotKaydi {
    std::function<void(TCagriBaglami&)> calistir;
    std::vector<TArgumanYetkisi> adlananlar = {};
};
using TMetotTablosu = QHash<QString, TMetotKaydi>;

// Every implemented server method by name. A method of the signature table that is not here
// answers "not implemented".
const TMetotTablosu& SunucuMetotlari();

// The checked roles of a method's arguments: those listed in its entry and those found by name
// and kind, in parameter order.
std::vector<TArgumanYetkisi> ArgumanYetkileri(const datasnap::TDSMethodSignature& imza, const TMetotKaydi& kayit);

// Throws TYetkiHatasi when an argument of the call names a customer, a basket line, an order or an
// account document that the calling user may not see (the rule of arayan.h); TIstekHatasi for a
// missing session record.
void AdlananlariDenetle(const TCagriBaglami& c, const std::vector<TArgumanYetkisi>& yetkiler);

// One registration function per area.
void OturumMetotlari(TMetotTablosu& tablo);
void KatalogMetotlari(TMetotTablosu& tablo);
void SepetMetotlari(TMetotTablosu& tablo);
void CariMetotlari(TMetotTablosu& tablo);
void HesapMetotlari(TMetotTablosu& tablo);
void PostaMetotlari(TMetotTablosu& tablo);
void RaporMetotlari(TMetotTablosu& tablo);
void IcerikMetotlari(TMetotTablosu& tablo);
void SiparisMetotlari(TMetotTablosu& tablo);
