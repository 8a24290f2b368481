#pragma once

// A TCP gateway for tests that holds every connection until the test lets it through: a client
// call stays in flight (connected, its request sent, no answer yet) for as long as the test
// wants, and then reaches the real server behind it unchanged. It runs on the thread that made
// it, so the test's event loop (QTRY_*, processEvents) drives it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class TGecikmeliGecit final : public QObject {
public:
    explicit TGecikmeliGecit(int hedefPort)
        : m_hedefPort(hedefPort) {
        m_dinleyici.listen(QHostAddress::LocalHost, 0);
        connect(&m_dinleyici, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* istemci = m_dinleyici.nextPendingConnection()) {
                istemci->setParent(this);
                if (m_acik)
                    Bagla(istemci);
                else
                    m_tutulanlar << istemci;
            }
        });
    }

    int Port() const { return m_dinleyici.serverPort(); }
    qsizetype Tutulan() const { return m_tutulanlar.size(); } // connections held so far

    // Lets the held connections and every later one through.
    void Ac() {
        m_acik = true;
        for (const QPointer<QTcpSocket>& istemci : std::as_const(m_tutulanlar))
            if (istemci)
                Bagla(istemci);
        m_tutulanlar.clear();
    }

private:
    void Bagla(QTcpSocket* istemci) {
        auto* sunucu = new QTcpSocket(istemci);
        connect(sunucu, &QTcpSocket::connected, sunucu, [istemci, sunucu] { sunucu->write(istemci->readAll()); });
        connect(istemci, &QTcpSocket::readyRead, sunucu, [istemci, sunucu] {
            if (sunucu->state() == QAbstractSocket::ConnectedState)
                sunucu->write(istemci->readAll());
        });
        connect(sunucu, &QTcpSocket::readyRead, istemci, [istemci, sunucu] { istemci->write(sunucu->readAll()); });
        connect(sunucu, &QTcpSocket::disconnected, istemci, [istemci] { istemci->disconnectFromHost(); });
        connect(istemci, &QTcpSocket::disconnected, sunucu, [sunucu] { sunucu->disconnectFromHost(); });
        sunucu->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_hedefPort));
    }

    QTcpServer m_dinleyici;
    int m_hedefPort;
    bool m_acik = false;
    QList<QPointer<QTcpSocket>> m_tutulanlar;
};
