#include "server/posta/postaci.h"

#include "server/posta/gidenkutusu.h"
#include "server/posta/ileti.h"
#include "server/posta/smtp.h"
#include "server/store/veritabani.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

constexpr int kSmtpZamanAsimi = 60;                    // seconds for one message
constexpr int kTutmaSaniye = kSmtpZamanAsimi * 2 + 30; // a mail in hand is another sender's after this

void Yaz(const QString& metin) {
    std::fprintf(stderr, "tevrano-sunucu: posta: %s\n", qPrintable(metin));
    std::fflush(stderr);
}

} // namespace

struct TPostaci::Ic {
    TPostaAyarlari ayarlar;
    TVeritabani veritabani;
    TSmtpIstemcisi smtp;
    QString sahip; // this postman's mark on the mails in its hand
    std::atomic<bool> dur = false;
    std::thread is;

    Ic(QString dosya, TPostaAyarlari a)
        : ayarlar(std::move(a))
        , veritabani(std::move(dosya))
        , smtp(ayarlar.smtpSunucusu, kSmtpZamanAsimi)
        , sahip(QStringLiteral("%1/%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))) {}

    // Sends what is due now. False when the relay could not be reached.
    bool Dagit() {
        const QSqlDatabase db = veritabani.Baglanti();
        while (!dur) {
            const qint64 simdi = QDateTime::currentSecsSinceEpoch();
            const std::optional<TGidenPosta> g = SiradakiniAl(db, sahip, simdi, kTutmaSaniye);
            if (!g)
                return true;
            const QByteArray ileti = IletiYaz(*g, ayarlar.gonderen, ayarlar.alici, QDateTime::currentDateTime());
            const TSmtpSonucu sonuc = smtp.Gonder(ayarlar.gonderen, ayarlar.alici, ileti);
            if (sonuc.kabul) {
                GonderildiIsaretle(db, g->siraNo, QDateTime::currentSecsSinceEpoch());
                continue;
            }
            TekrarDenenecek(db, g->siraNo, sahip, QDateTime::currentSecsSinceEpoch() + ayarlar.tekrarSaniye,
                            sonuc.hata);
            Yaz(QStringLiteral("kayıt %1 gönderilemedi, %2 saniye sonra yeniden denenecek: %3")
                    .arg(g->mailSiraNo)
                    .arg(ayarlar.tekrarSaniye)
                    .arg(sonuc.hata));
            if (sonuc.ulasilamadi)
                return false;
        }
        return true;
    }

    // How long to sleep: until the next mail falls due, at most one retry period.
    std::chrono::milliseconds Uyku() {
        qint64 saniye = ayarlar.tekrarSaniye;
        if (const std::optional<qint64> siradaki = SiradakiZaman(veritabani.Baglanti()))
            saniye = std::clamp<qint64>(*siradaki - QDateTime::currentSecsSinceEpoch(), 0, saniye);
        return std::chrono::milliseconds(std::max<qint64>(saniye * 1000, 200));
    }

    void Calis() {
        while (!dur) {
            std::chrono::milliseconds uyku(ayarlar.tekrarSaniye * 1000LL);
            try {
                if (Dagit()) // else the relay is down: the others wait a whole period too
                    uyku = Uyku();
            } catch (const std::exception& e) {
                Yaz(QString::fromUtf8(e.what())); // the database is busy or gone: try again later
            }
            if (!dur)
                PostaZiliniBekle(uyku);
        }
        veritabani.BaglantiyiKapat();
    }
};

TPostaci::TPostaci(QString veritabaniDosyasi, TPostaAyarlari ayarlar)
    : m_ic(std::make_unique<Ic>(std::move(veritabaniDosyasi), std::move(ayarlar))) {
    Yaz(QStringLiteral("%1 üzerinden %2 adresine gönderilecek").arg(m_ic->ayarlar.smtpSunucusu, m_ic->ayarlar.alici));
    m_ic->is = std::thread([ic = m_ic.get()] { ic->Calis(); });
}

TPostaci::~TPostaci() {
    m_ic->dur = true;
    PostaZiliniCal();
    m_ic->is.join();
}
