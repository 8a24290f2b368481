/*
 * Runs a loopback SMTP server on a background thread, started by the constructor once the socket
 * is bound and torn down by the destructor. Dinle accepts connections one by one and hands each to
 * Konus. Konus reads CRLF-terminated lines through SatirOku and answers each command with Yaz.
 * Accepted messages go into m_iletiler under m_kilit, and the test thread reads them back through
 * Iletiler and Sayi. Every wait polls in 50 ms slices and rechecks m_dur, so stopping never waits
 * on a blocked call.
 */
#pragma once

// A small SMTP relay for tests, on a loopback port of its own: it speaks enough SMTP for a mail
// client (greeting, EHLO/HELO, MAIL, RCPT, DATA, RSET, NOOP, QUIT), keeps every message it
// accepts, and can be told to refuse messages for a while. One connection at a time, on a
// thread of its own, so it answers while the test waits.

#include <QByteArray>
#include <QList>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class TSmtpDinleyici {
public:
    struct TIleti {
        QByteArray kimden;
        QList<QByteArray> kime;
        QByteArray veri; // the message as sent, dot-stuffing undone, without the final "."
    };

    // Listens on `port` (0: a free one).
    explicit TSmtpDinleyici(int port = 0) {
        m_soket = ::socket(AF_INET, SOCK_STREAM, 0);
        int evet = 1;
        ::setsockopt(m_soket, SOL_SOCKET, SO_REUSEADDR, &evet, sizeof evet);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        adres.sin_port = htons(static_cast<uint16_t>(port));
        // If bind or listen fails, m_soket is reset to -1 and no thread starts, so Dinliyor
        // reports false and Port stays 0.
        if (::bind(m_soket, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 || ::listen(m_soket, 16) != 0) {
            ::close(m_soket);
            m_soket = -1;
            return;
        }
        // With port 0 the kernel picks the port, so getsockname reads back the one actually bound.
        socklen_t boy = sizeof adres;
        ::getsockname(m_soket, reinterpret_cast<sockaddr*>(&adres), &boy);
        m_port = ntohs(adres.sin_port);
        m_is = std::thread([this] { Dinle(); });
    }

    ~TSmtpDinleyici() {
        // Both poll loops see this flag within 50 ms, so join returns promptly; a session still
        // open is simply cut off.
        m_dur = true;
        if (m_is.joinable())
            m_is.join();
        if (m_soket >= 0)
            ::close(m_soket);
    }
    TSmtpDinleyici(const TSmtpDinleyici&) = delete;
    TSmtpDinleyici& operator=(const TSmtpDinleyici&) = delete;

    int Port() const { return m_port; }
    bool Dinliyor() const { return m_soket >= 0; }

    // While true, every message is refused at its end with a temporary failure (451).
    void Reddet(bool reddet) { m_reddet = reddet; }

    QList<TIleti> Iletiler() const {
        std::lock_guard kilit(m_kilit);
        return m_iletiler;
    }
    qsizetype Sayi() const {
        std::lock_guard kilit(m_kilit);
        return m_iletiler.size();
    }
    int Reddedilen() const { return m_reddedilen; }

private:
    void Dinle() {
        while (!m_dur) {
            pollfd p{m_soket, POLLIN, 0};
            // The short timeout only serves to recheck m_dur; a timeout or a poll error just loops
            // again.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int baglanti = ::accept(m_soket, nullptr, nullptr);
            if (baglanti < 0)
                continue;
            Konus(baglanti);
            ::close(baglanti);
        }
    }

    // One line (with its CRLF removed), or false when the peer left or the listener stops.
    bool SatirOku(int baglanti, QByteArray& tampon, QByteArray& satir) {
        while (!m_dur) {
            // One recv may bring several lines, so lines already buffered are handed out before
            // reading more; leftover bytes stay in tampon for the next call.
            const qsizetype son = tampon.indexOf("\r\n");
            if (son >= 0) {
                satir = tampon.left(son);
                tampon.remove(0, son + 2);
                return true;
            }
            pollfd p{baglanti, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char parca[4096];
            const ssize_t n = ::recv(baglanti, parca, sizeof parca, 0);
            if (n <= 0)
                return false;
            tampon.append(parca, n);
        }
        return false;
    }

    static void Yaz(int baglanti, const QByteArray& metin) {
        const QByteArray satir = metin + "\r\n";
        ::send(baglanti, satir.constData(), static_cast<size_t>(satir.size()), MSG_NOSIGNAL);
    }

    void Konus(int baglanti) {
        Yaz(baglanti, "220 test.yerel ESMTP");
        QByteArray tampon, satir;
        TIleti ileti;
        while (SatirOku(baglanti, tampon, satir)) {
            // Only the first four characters decide the command, case-insensitively, so "mail
            // from:<a@b>" matches MAIL; the rest of the line is not validated.
            const QByteArray komut = satir.left(4).toUpper();
            if (komut == "EHLO") {
                Yaz(baglanti, "250-test.yerel");
                Yaz(baglanti, "250 8BITMIME");
            } else if (komut == "HELO" || komut == "NOOP") {
                Yaz(baglanti, "250 tamam");
            } else if (komut == "RSET") {
                ileti = {};
                Yaz(baglanti, "250 tamam");
            } else if (komut == "MAIL") {
                // MAIL starts a new transaction, dropping the sender and recipients of any
                // unfinished one.
                ileti = {};
                // The sender is whatever follows the first colon, trimmed, angle brackets kept:
                // "MAIL FROM: <a@b>" gives "<a@b>".
                ileti.kimden = satir.mid(satir.indexOf(':') + 1).trimmed();
                Yaz(baglanti, "250 tamam");
            } else if (komut == "RCPT") {
                ileti.kime << satir.mid(satir.indexOf(':') + 1).trimmed();
                Yaz(baglanti, "250 tamam");
            } else if (komut == "DATA") {
                Yaz(baglanti, "354 devam");
                QByteArray veri;
                bool bitti = false;
                while (SatirOku(baglanti, tampon, satir)) {
                    if (satir == ".") {
                        bitti = true;
                        break;
                    }
                    // Dot-stuffing is undone: the line "..x" is stored as ".x", and each line gets
                    // its CRLF back.
                    veri += (satir.startsWith('.') ? satir.mid(1) : satir) + "\r\n";
                }
                // If the peer leaves or the listener stops before the lone ".", nothing is stored
                // and no reply is sent.
                if (!bitti)
                    return;
                // A refused message is only counted, never stored; either way ileti is cleared so
                // the next MAIL starts empty.
                if (m_reddet) {
                    ++m_reddedilen;
                    Yaz(baglanti, "451 gecici hata");
                } else {
                    ileti.veri = veri;
                    {
                        std::lock_guard kilit(m_kilit);
                        m_iletiler << ileti;
                    }
                    Yaz(baglanti, "250 kabul edildi");
                }
                ileti = {};
            } else if (komut == "QUIT") {
                Yaz(baglanti, "221 hoscakal");
                return;
            } else {
                Yaz(baglanti, "502 bilinmeyen komut");
            }
        }
    }

    int m_soket = -1;
    int m_port = 0;
    // These flags are atomic because the test thread writes or reads them while the worker thread
    // runs.
    std::atomic<bool> m_dur = false;
    std::atomic<bool> m_reddet = false;
    std::atomic<int> m_reddedilen = 0;
    // Mutable so that the const readers can lock it; it guards m_iletiler only.
    mutable std::mutex m_kilit;
    QList<TIleti> m_iletiler;
    std::thread m_is;
};
