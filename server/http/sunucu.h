#pragma once

#include "server/http/kimlik.h"
#include "server/methods/baglam.h"

#include <QString>
#include <memory>

struct TSunucuAyarlari {
    QString veritabani; // SQLite file
    QString dinlenenAdres = QStringLiteral("127.0.0.1");
    int port = 9090;          // 0 = any free port
    QString kurulumDosyasi;   // served as /exe/TevranoSetup.exe; empty = 404
    int istemciSurumu = 2;    // reported in the session record
    int isParcacigi = 512;    // most worker threads; the pool grows to it as connections need
    int canliTutmaSaniye = 5; // idle keep-alive connections are dropped after this
    QString tlsSertifikasi;   // PEM files: both given = HTTPS on the same port
    QString tlsAnahtari;
    bool acikMetinKimlik = false; // accept credentials in clear HTTP from other computers
    TKimlikAyarlari kimlik;
};

// The reference application server: the TServerMethods1 protocol, the maker's host (ip.php,
// installer) and the distributor's site pages, on one port. One line per request goes to
// standard error: time, client address, user, method or path, status, milliseconds.
class TUygulamaSunucusu {
public:
    explicit TUygulamaSunucusu(TSunucuAyarlari ayarlar); // throws std::runtime_error for unusable TLS files
    ~TUygulamaSunucusu();
    TUygulamaSunucusu(const TUygulamaSunucusu&) = delete;
    TUygulamaSunucusu& operator=(const TUygulamaSunucusu&) = delete;

    int Bagla();  // binds the port; returns it. Throws std::runtime_error on failure.
    void Dinle(); // serves until Durdur()
    void Durdur();

private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};
