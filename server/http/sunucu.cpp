/*
 * Builds and runs the HTTP or HTTPS server with cpp-httplib. The constructor opens the database,
 * runs Guncelle on it, creates the credential verifier and the shared TSunucuOrtami, then
 * configures the server and its routes. Bagla binds and returns the port, Dinle serves until
 * Durdur stops it. A pre-routing handler and the TServerMethods1 route fill a per-thread
 * TIstekKaydi, and the logger reads it and resets it. Connections run on TBuyuyenHavuz, a task
 * queue that adds workers on demand up to the configured bound.
 */
#include "server/http/sunucu.h"

#include "server/http/dagitici.h"
#include "server/store/sema.h"
#include "server/store/veritabani.h"
#include "server/web/sayfalar.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

namespace {

// The 413 message in the error handler assumes this value.
constexpr size_t kGovdeSiniri = 16 * 1024 * 1024;
constexpr int kDinlemeKuyrugu = 512;
// Workers started at once, further capped by the --threads bound.
constexpr size_t kIlkIsci = 8;
// A client that sends nothing for this long while a request is being read is dropped.
constexpr time_t kOkumaSiniriSaniye = 10;
const char* const kJson = "application/json; charset=utf-8";

// Status and body come from the answer; the content type is always JSON.
void JsonYaz(httplib::Response& res, const TCevap& cevap) {
    res.status = cevap.durum;
    res.set_content(cevap.govde.constData(), static_cast<size_t>(cevap.govde.size()), kJson);
}

// Workers are started as connections need them, up to a bound. A connection holds its worker
// while it is kept alive, so a fixed pool lets idle or slow clients stall every other dealer;
// this one grows instead (threads that are not serving only wait).
class TBuyuyenHavuz : public httplib::TaskQueue {
public:
    // m_enCok is at least ilk, so every starting worker fits the bound. The mutex is held while
    // they start, so new workers wait on it until the constructor is done.
    TBuyuyenHavuz(size_t ilk, size_t enCok)
        : m_enCok(std::max(ilk, enCok)) {
        std::lock_guard k(m_kilit);
        for (size_t i = 0; i < ilk; ++i)
            IsciEkle();
    }
    ~TBuyuyenHavuz() override = default;

    void enqueue(std::function<void()> is) override {
        {
            std::lock_guard k(m_kilit);
            m_isler.push_back(std::move(is));
            // A worker is added only when queued jobs outnumber idle workers and the bound allows
            // it. E.g. with 8 busy workers and one new job, 0 < 1 starts a ninth; at the bound,
            // jobs wait in the deque.
            if (m_bosta < m_isler.size() && m_isciler.size() < m_enCok)
                IsciEkle();
        }
        m_kosul.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard k(m_kilit);
            // Set under the mutex so no waiting worker misses it.
            m_bitti = true;
        }
        m_kosul.notify_all();
        // Workers return only once the queue is empty, so queued jobs still run before the joins
        // finish.
        for (std::thread& t : m_isciler)
            t.join();
    }

private:
    void IsciEkle() {
        // The thread uses this; the joins in shutdown end every thread before the pool can go
        // away.
        m_isciler.emplace_back([this] { Calis(); });
    }

    void Calis() {
        for (;;) {
            std::function<void()> is;
            {
                std::unique_lock k(m_kilit);
                // m_bosta counts workers waiting here, which enqueue reads to decide whether to
                // start another.
                ++m_bosta;
                m_kosul.wait(k, [this] { return !m_isler.empty() || m_bitti; });
                --m_bosta;
                if (m_isler.empty())
                    return; // stopped
                is = std::move(m_isler.front());
                m_isler.pop_front();
            }
            // The job runs without the mutex, so other workers and enqueue go on meanwhile.
            is();
        }
    }

    const size_t m_enCok;
    std::mutex m_kilit;
    std::condition_variable m_kosul;
    std::deque<std::function<void()>> m_isler;
    std::vector<std::thread> m_isciler;
    size_t m_bosta = 0;
    bool m_bitti = false;
};

// What the log line of the request a worker serves needs beside the request and the answer.
struct TIstekKaydi {
    QElapsedTimer sure;
    QString kullanici;
    QString metot;
};
// Each worker thread keeps its own record, so concurrent requests never share one.
thread_local TIstekKaydi t_istek;

void IstegiGunluge(const httplib::Request& req, const httplib::Response& res) {
    // "-" when no verified user, and the HTTP method and path for routes other than
    // TServerMethods1.
    const QString kullanici = t_istek.kullanici.isEmpty() ? QStringLiteral("-") : t_istek.kullanici;
    const QString ne = t_istek.metot.isEmpty() ? QString::fromStdString(req.method + ' ' + req.path) : t_istek.metot;
    const qint64 ms = t_istek.sure.isValid() ? t_istek.sure.elapsed() : 0;
    std::fprintf(stderr, "%s %s %s %s %d %lld ms\n",
                 qPrintable(QDateTime::currentDateTime().toString(Qt::ISODateWithMs)), req.remote_addr.c_str(),
                 qPrintable(kullanici), qPrintable(ne), res.status, static_cast<long long>(ms));
    // Cleared so the next request on this thread starts with an empty record.
    t_istek.sure.invalidate();
    t_istek.kullanici.clear();
    t_istek.metot.clear();
}

std::unique_ptr<httplib::Server> HttpSunucusu(const TSunucuAyarlari& a) {
    // No certificate and no key give plain HTTP; only one of the two is an error.
    if (a.tlsSertifikasi.isEmpty() && a.tlsAnahtari.isEmpty())
        return std::make_unique<httplib::Server>();
    if (a.tlsSertifikasi.isEmpty() || a.tlsAnahtari.isEmpty())
        throw std::runtime_error("--tls-cert and --tls-key go together");
    auto tls = std::make_unique<httplib::SSLServer>(QFile::encodeName(a.tlsSertifikasi).constData(),
                                                    QFile::encodeName(a.tlsAnahtari).constData());
    // False when the library cannot load the certificate or the key.
    if (!tls->is_valid())
        throw std::runtime_error("the TLS certificate or key cannot be used: " + a.tlsSertifikasi.toStdString() + ", " +
                                 a.tlsAnahtari.toStdString());
    return tls;
}

} // namespace

struct TUygulamaSunucusu::Ic {
    TSunucuAyarlari ayarlar;
    std::unique_ptr<TVeritabani> veritabani;
    std::unique_ptr<TKimlikDogrulayici> kimlik;
    TSunucuOrtami ortam;
    std::unique_ptr<httplib::Server> http;
    bool tls = false;
    int dinlemeSoketi = -1;
};

TUygulamaSunucusu::TUygulamaSunucusu(TSunucuAyarlari ayarlar)
    : m_ic(std::make_unique<Ic>()) {
    Ic& ic = *m_ic;
    ic.ayarlar = std::move(ayarlar);
    ic.veritabani = std::make_unique<TVeritabani>(ic.ayarlar.veritabani);
    // Runs on the database before the verifier or any route can use it.
    Guncelle(ic.veritabani->Baglanti());
    ic.kimlik = std::make_unique<TKimlikDogrulayici>(*ic.veritabani, ic.ayarlar.kimlik);
    ic.ortam.veritabani = ic.veritabani.get();
    ic.ortam.kimlik = ic.kimlik.get();
    ic.ortam.istemciSurumu = ic.ayarlar.istemciSurumu;
    ic.http = HttpSunucusu(ic.ayarlar);
    // HttpSunucusu has already thrown unless the key is set too.
    ic.tls = !ic.ayarlar.tlsSertifikasi.isEmpty();

    httplib::Server& http = *ic.http;
    // A --threads of 0 or below still gives one worker.
    const auto enCok = static_cast<size_t>(std::max(ic.ayarlar.isParcacigi, 1));
    // The library's built-in pool is small and fixed at its build; idle keep-alive connections
    // hold a worker each, so the pool grows with them (up to --threads).
    http.new_task_queue = [enCok] { return new TBuyuyenHavuz(std::min(kIlkIsci, enCok), enCok); };
    http.set_tcp_nodelay(true);
    // Half of int's range, so a connection in practice is never closed for its request count.
    http.set_keep_alive_max_count(std::numeric_limits<int>::max() / 2);
    http.set_keep_alive_timeout(ic.ayarlar.canliTutmaSaniye);
    http.set_read_timeout(kOkumaSiniriSaniye, 0);
    http.set_write_timeout(60, 0);
    // Starts the timer and clears the record for every request; Unhandled lets routing continue.
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_istek.sure.start();
        t_istek.kullanici.clear();
        t_istek.metot.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_logger(IstegiGunluge);
    http.set_payload_max_length(kGovdeSiniri);
    // Remember the listening socket so its backlog can be raised after bind (the library's
    // backlog of 5 drops bursts of connects into 1 s retransmits).
    http.set_socket_options([&ic](socket_t soket) {
        int evet = 1;
        setsockopt(soket, SOL_SOCKET, SO_REUSEADDR, &evet, sizeof evet);
        // Captures ic by reference (owned by m_ic for the server's life); Bagla reads the stored
        // socket.
        ic.dinlemeSoketi = soket;
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Only an empty body is filled, so answers that carry their own body keep it; an unknown
        // path gives {"error":"HTTP 404"}.
        if (res.body.empty()) {
            const QString mesaj = res.status == 413 ? QStringLiteral("The request body is over 16 MiB")
                                                    : QStringLiteral("HTTP %1").arg(res.status);
            JsonYaz(res, HataCevabi(res.status, mesaj));
        }
    });
    // The exception itself is not reported; the client sees only a generic 500.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        JsonYaz(res, HataCevabi(500, QStringLiteral("Internal server error")));
    });

    http.Get("/datasnap/rest/DSAdmin/GetPlatformName", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"result":["Tevrano"]})", kJson);
    });
    http.Post(R"(/datasnap/rest/TServerMethods1/([^/]+))", [&ic](const httplib::Request& req, httplib::Response& res) {
        TIstekSahibi sahibi;
        sahibi.adres = QString::fromStdString(req.remote_addr);
        sahibi.yetkiBasligi = req.get_header_value("Authorization");
        // Credentials in clear cross no network: only TLS, this computer, or an explicit permission.
        sahibi.kimlikOkunur = ic.tls || ic.ayarlar.acikMetinKimlik || GeriDonusAdresi(sahibi.adres);
        // Still percent-encoded and maybe quoted; MetotCagir decodes it.
        const QString ad = QString::fromStdString(req.matches[1]);
        TCevap cevap = MetotCagir(ad, QByteArray::fromStdString(req.body), ic.ortam, sahibi);
        // Stored for the logger, which runs after this handler.
        t_istek.kullanici = cevap.kullanici;
        // Removes every quote, not only a surrounding pair as MetotAdi does, so the logged name
        // can differ from the one dispatched.
        t_istek.metot = QUrl::fromPercentEncoding(ad.toUtf8()).remove(QLatin1Char('"'));
        JsonYaz(res, cevap);
    });
    http.Get("/ip.php", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.remote_addr, "text/plain; charset=utf-8");
    });
    http.Get("/exe/TevranoSetup.exe", [&ic](const httplib::Request&, httplib::Response& res) {
        QFile dosya(ic.ayarlar.kurulumDosyasi);
        // An empty setting or an unreadable file gives 404; otherwise the whole file is read into
        // memory.
        if (ic.ayarlar.kurulumDosyasi.isEmpty() || !dosya.open(QIODevice::ReadOnly)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        const QByteArray icerik = dosya.readAll();
        res.set_content(icerik.constData(), static_cast<size_t>(icerik.size()), "application/octet-stream");
    });
    // Registered last; these pages share the same ortam.
    WebSayfalariniKaydet(http, ic.ortam);
}

TUygulamaSunucusu::~TUygulamaSunucusu() = default;

int TUygulamaSunucusu::Bagla() {
    Ic& ic = *m_ic;
    const std::string adres = ic.ayarlar.dinlenenAdres.toStdString();
    int port = ic.ayarlar.port;
    // Port 0 takes any free port and returns it; a failed fixed bind becomes -1, and both end in
    // the throw.
    if (port == 0)
        port = ic.http->bind_to_any_port(adres);
    else if (!ic.http->bind_to_port(adres, port))
        port = -1;
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + adres + ":" + std::to_string(ic.ayarlar.port));
    // A second listen() on the bound socket sets its backlog to kDinlemeKuyrugu (512).
    if (ic.dinlemeSoketi >= 0)
        ::listen(ic.dinlemeSoketi, kDinlemeKuyrugu);
    return port;
}

void TUygulamaSunucusu::Dinle() {
    // Blocks and serves until Durdur.
    m_ic->http->listen_after_bind();
}

void TUygulamaSunucusu::Durdur() {
    m_ic->http->stop();
}
