#pragma once

// The customer a session works for, and the checks that the basket, order and catalogue methods
// share on their arguments. The calling user is TCagriBaglami::Arayan() (arayan.h).

#include "client/remote/baglantiu.h"
#include "server/methods/baglam.h"

#include <QString>

// The session record at argument k (a null record is a TIstekHatasi).
const TSonucBilgisi& OturumKaydi(const TCagriBaglami& c, int k);

// The active customer account the session record at argument k works for, 0 for none: the
// calling dealer's own account whatever the record says; for staff the customer they chose (the
// record's CARINO) when the rule lets them see it.
int OturumCarisi(const TCagriBaglami& c, int k);

// Argument checks; each throws TIstekHatasi naming the parameter.
QString SinirliYazi(const TCagriBaglami& c, int k, int enFazla);            // at most enFazla characters
double SonluSayi(const TCagriBaglami& c, int k, double enAz, double enCok); // finite, in [enAz, enCok]
