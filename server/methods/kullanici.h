#pragma once

// The customer a session works for, and the checks that the basket, order and catalogue methods
// share on their arguments. The calling user is TCagriBaglami::Arayan() (arayan.h).

#include "client/remote/baglantiu.h"
#include "server/methods/baglam.h"

#include <QString>

// The active customer account a session works for, 0 for none: a dealer's own account whatever
// the record says; for staff the customer they chose (the record's CARINO) when the rule lets
// them see it.
int OturumCarisi(const QSqlDatabase& db, const TOturumKullanicisi& kullanici, const TSonucBilgisi& kayit);

// The session record at argument k (a null record is a TIstekHatasi).
const TSonucBilgisi& OturumKaydi(const TCagriBaglami& c, int k);

// The customer the session record at argument k works for, for the calling user.
int OturumCarisi(const TCagriBaglami& c, int k);

// Argument checks; each throws TIstekHatasi naming the parameter.
QString SinirliYazi(const TCagriBaglami& c, int k, int enFazla);            // at most enFazla characters
double SonluSayi(const TCagriBaglami& c, int k, double enAz, double enCok); // finite, in [enAz, enCok]
