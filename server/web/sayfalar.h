#pragma once

#include "server/methods/baglam.h"

#include <QHash>

namespace httplib {
class Server;
}

// The distributor's web site as the reference server plays it: the home page and the account
// request form (its POST stores the request).
void WebSayfalariniKaydet(httplib::Server& http, const TSunucuOrtami& ortam);

// Too many requests of the form from one address lately: nothing was stored.
class TFormSiniriAsildi : public TIstekHatasi {
public:
    using TIstekHatasi::TIstekHatasi;
};

// Stores one request of the form sent from network address `adres` and puts it into the outbox.
// Throws TIstekHatasi for a missing firm name or contact, or a field over its bound. At most a
// few requests an hour are taken from one address (the form needs no login); beyond them it
// throws TFormSiniriAsildi and nothing is stored (the page answers 429).
void FormIstegiKaydet(const TSunucuOrtami& ortam, const QHash<QString, QString>& alanlar, const QString& adres);
