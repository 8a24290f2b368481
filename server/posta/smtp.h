#pragma once

// Hands one message to an SMTP relay through libcurl.

#include <QByteArray>
#include <QString>
#include <optional>

struct TSmtpSonucu {
    bool kabul = false;       // the relay accepted the message (250 after its data)
    bool ulasilamadi = false; // the relay could not be reached at all (nothing was said)
    QString hata;             // why not, for the log and the operator
};

class TSmtpIstemcisi {
public:
    // `sunucu` is "HOST:PORT" of the relay. The exchange is plain SMTP without authentication: the
    // relay is one of the distributor's own, on this host or its network.
    TSmtpIstemcisi(QString sunucu, int zamanAsimiSaniye);

    TSmtpSonucu Gonder(const QString& gonderen, const QString& alici, const QByteArray& ileti) const;

private:
    QString m_sunucu;
    int m_zamanAsimiSaniye;
};

// Whether `deger` is "HOST:PORT" with a port from 1 to 65535.
bool SmtpSunucusuMu(const QString& deger);
