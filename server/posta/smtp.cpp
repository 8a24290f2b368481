/*
 * Sends one finished message to one recipient over SMTP with libcurl, without TLS, using a fresh
 * easy handle per call and reading the message from memory through a callback. The result tells
 * whether the relay accepted, whether the relay could not be reached at all, and the error text.
 * Library setup runs once per process, in the client's constructor. SmtpSunucusuMu checks the
 * HOST:PORT form of the relay setting.
 */
#include "server/posta/smtp.h"

#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

void CurlHazirla() {
    static std::once_flag bir;
    // call_once keeps the global init to one run even when clients are made from several threads.
    std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TOkunan {
    const QByteArray* veri;
    qsizetype konum = 0;
};

// The read callback: copies up to boy * adet bytes from the current position onward; returning 0
// tells libcurl the message has ended.
size_t Oku(char* hedef, size_t boy, size_t adet, void* kullanici) {
    auto* o = static_cast<TOkunan*>(kullanici);
    const qsizetype kalan = o->veri->size() - o->konum;
    const qsizetype n = std::min<qsizetype>(kalan, static_cast<qsizetype>(boy * adet));
    if (n <= 0)
        return 0;
    std::memcpy(hedef, o->veri->constData() + o->konum, static_cast<size_t>(n));
    o->konum += n;
    return static_cast<size_t>(n);
}

// These deleters let unique_ptr free the handle and the recipient list on every return path.
struct TCurlSilici {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TListeSilici {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Failures at which nothing reached the relay: every other mail would fail the same way now.
bool UlasilamadiMi(CURLcode kod) {
    // A timeout also counts, so the round stops instead of waiting out every mail; a refused
    // recipient or message does not.
    return kod == CURLE_COULDNT_CONNECT || kod == CURLE_COULDNT_RESOLVE_HOST || kod == CURLE_COULDNT_RESOLVE_PROXY ||
           kod == CURLE_OPERATION_TIMEDOUT;
}

} // namespace

bool SmtpSunucusuMu(const QString& deger) {
    // Splits at the last colon: "host:25" gives host and 25, "::1:25" gives "::1" and 25; ":25"
    // and a value without a colon fail.
    const qsizetype iki = deger.lastIndexOf(QLatin1Char(':'));
    if (iki <= 0)
        return false;
    bool ok = false;
    const int port = deger.mid(iki + 1).toInt(&ok);
    const QString ana = deger.left(iki);
    return ok && port >= 1 && port <= 65535 && !ana.contains(QLatin1Char('/')) && !ana.contains(QLatin1Char('@')) &&
           !ana.contains(QLatin1Char(' '));
}

TSmtpIstemcisi::TSmtpIstemcisi(QString sunucu, int zamanAsimiSaniye)
    : m_sunucu(std::move(sunucu))
    , m_zamanAsimiSaniye(zamanAsimiSaniye) {
    CurlHazirla();
}

TSmtpSonucu TSmtpIstemcisi::Gonder(const QString& gonderen, const QString& alici, const QByteArray& ileti) const {
    const std::unique_ptr<CURL, TCurlSilici> curl(curl_easy_init());
    if (!curl)
        return {false, false, QStringLiteral("libcurl could not start")};
    const QByteArray adres = "smtp://" + m_sunucu.toUtf8();
    const QByteArray kimden = "<" + gonderen.toUtf8() + ">";
    const QByteArray kime = "<" + alici.toUtf8() + ">";
    std::unique_ptr<curl_slist, TListeSilici> alicilar(curl_slist_append(nullptr, kime.constData()));
    TOkunan okunan{&ileti};
    char hataYazisi[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, adres.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, kimden.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, alicilar.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Oku);
    curl_easy_setopt(c, CURLOPT_READDATA, &okunan);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // The exact size lets libcurl know how many bytes the callback will deliver.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(ileti.size()));
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    // At most 10 seconds to connect and m_zamanAsimiSaniye for the whole transfer.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(m_zamanAsimiSaniye));
    // Keeps libcurl from using signals, which a worker thread must not receive.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataYazisi);
    const CURLcode kod = curl_easy_perform(c);
    if (kod == CURLE_OK)
        return {true, false, {}};
    long yanit = 0;
    // The last SMTP reply code, 0 when the server never answered; a rejection adds e.g. " (SMTP
    // 550)".
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &yanit);
    // libcurl's detailed message is preferred; the generic text for the code is used when the
    // buffer stayed empty.
    QString hata = QString::fromUtf8(hataYazisi[0] ? hataYazisi : curl_easy_strerror(kod));
    if (yanit > 0)
        hata += QStringLiteral(" (SMTP %1)").arg(yanit);
    return {false, UlasilamadiMi(kod), hata};
}
