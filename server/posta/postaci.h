#pragma once

// The postman: a thread of the server that sends the outbox's mails through the SMTP relay.
//
// It takes one due mail at a time (gidenkutusu.h), hands it to the relay and marks it sent only
// when the relay accepted it; a failed attempt is tried again `tekrarSaniye` later. A relay that
// cannot be reached ends the round: the rest wait for the next one. The postman wakes when a mail
// is stored in this process, when a mail falls due, and at the latest every `tekrarSaniye` (mails
// stored by another process on the same database). Whatever was stored while no postman ran is
// sent when one runs again, and a mail marked sent is never taken again, also after a restart.
//
// A mail is marked sent right after the relay's acceptance, in its own transaction; only a crash
// between the two would send it once more (with the same Message-ID, so that the receiving side
// can tell the copy).

#include <QString>
#include <memory>

struct TPostaAyarlari {
    QString smtpSunucusu; // "HOST:PORT" of the relay; empty = mails are only stored
    QString alici;        // the distributor's address that receives them
    QString gonderen = QStringLiteral("tevrano-sunucu@localhost");
    int tekrarSaniye = 60; // wait after a failed attempt

    bool Etkin() const { return !smtpSunucusu.isEmpty(); }
};

class TPostaci {
public:
    // Starts the thread on database file `veritabaniDosyasi` (its own connection).
    TPostaci(QString veritabaniDosyasi, TPostaAyarlari ayarlar);
    ~TPostaci(); // stops the thread after the mail in hand, and waits for it
    TPostaci(const TPostaci&) = delete;
    TPostaci& operator=(const TPostaci&) = delete;

private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};
