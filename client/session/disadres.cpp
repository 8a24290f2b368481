/*
 * Fetches this computer's outside address as text from the maker's "ip.php" page. It keeps
 * retrying until the page answers with a 2xx status or a shared atomic cancel flag is raised; with
 * a null flag the loop never cancels.
 */
#include "client/session/disadres.h"

#include "client/remote/yayin.h"
#include "client/session/httpadres.h"

#include <httplib.h>
#include <thread>

namespace {

// Waits `sure` in short slices so that a cancel is seen at once.
bool IptalEdilmedenBekle(std::chrono::milliseconds sure, const TIptalBayragi& iptal) {
    constexpr std::chrono::milliseconds dilim{25};
    // The flag is checked before each 25 ms slice, so a cancel is noticed within one slice; a 100
    // ms wait, for example, is four slices.
    for (std::chrono::milliseconds gecen{0}; gecen < sure; gecen += dilim) {
        if (iptal && *iptal)
            return false;
        std::this_thread::sleep_for(dilim);
    }
    // A cancel raised during the last slice still counts as a cancel.
    return !(iptal && *iptal);
}

bool Basarili(const httplib::Result& cevap) {
    return cevap && cevap->status >= 200 && cevap->status < 300;
}

} // namespace

TIptalBayragi YeniIptalBayragi() {
    return std::make_shared<std::atomic<bool>>(false);
}

std::optional<QString> DisAdresAl(const TIptalBayragi& iptal) {
    const THttpAdres adres = HttpAdresi(yayin::YapimciYolu(u"ip.php"));
    httplib::Client istemci(adres.kok);
    istemci.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(DisAdresOkumaSuresi));
    istemci.set_connection_timeout(std::chrono::duration_cast<std::chrono::microseconds>(DisAdresBaglanmaSuresi));
    istemci.set_keep_alive(false);
    for (;;) {
        if (iptal && *iptal)
            return std::nullopt;
        istemci.stop(); // a connection left from an earlier try is dropped first
        const httplib::Result cevap = istemci.Get(adres.yol);
        if (Basarili(cevap)) {
            istemci.stop();
            // The body is trimmed, so a trailing newline or spaces from the page are not part of
            // the address.
            return QString::fromUtf8(cevap->body).trimmed();
        }
        if (!IptalEdilmedenBekle(DisAdresDenemeAraligi, iptal))
            return std::nullopt;
    }
}
