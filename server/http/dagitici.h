#pragma once

#include "server/methods/baglam.h"

#include <QByteArray>
#include <QString>
#include <string>

struct TCevap {
    int durum = 200;
    QByteArray govde;
    QString kullanici; // the user the credentials named, for the log; empty when none
};

// An error answer: {"error": "<message>"}.
TCevap HataCevabi(int durum, const QString& mesaj);

// Who sends a request: the client's address, the Authorization header (empty when none), and
// whether credentials may be read from this request at all (not in clear HTTP from another
// computer, unless the server was told to allow that).
struct TIstekSahibi {
    QString adres;
    std::string yetkiBasligi;
    bool kimlikOkunur = true;
};

// The methods that answer without credentials: the login's session record and the test echoes.
bool HerkeseAcik(const QString& metotAdi);

// Runs one TServerMethods1 call: the method named in the path (quoted or not, URL-encoded),
// the body {"_parameters": [...]} checked against the method's signature before it runs.
// 404 unknown method; 401 no valid credentials for a method that is not public; 403 an inactive
// user, or an argument naming what the caller may not see; 400 malformed request; 500 failure
// inside the method (or not implemented). Nothing changes unless the answer is 200.
TCevap MetotCagir(const QString& kodluAd, const QByteArray& govde, const TSunucuOrtami& ortam,
                  const TIstekSahibi& sahibi);
