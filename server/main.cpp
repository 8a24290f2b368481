// tevrano-sunucu: the reference application server of Tevrano B2B.
#include "server/http/kimlik.h"
#include "server/http/sunucu.h"
#include "server/posta/ileti.h"
#include "server/posta/smtp.h"
#include "server/seed/tohum.h"
#include "server/store/veritabani.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <optional>
#include <pthread.h>
#include <thread>

namespace {

// Printed for --help and when no arguments are given; Sun also accepts --lockout-seconds, which
// this text leaves out.
const char* const kKullanim =
    "Usage:\n"
    "  tevrano-sunucu serve --db FILE|URL [--port 9090] [--listen 127.0.0.1] [--installer FILE]\n"
    "                       [--client-version 2] [--threads 512] [--keep-alive SECONDS]\n"
    "                       [--tls-cert FILE --tls-key FILE] [--allow-plain-http]\n"
    "                       [--smtp HOST:PORT --mail-to ADDRESS [--mail-from ADDRESS] [--smtp-retry SECONDS]]\n"
    "  tevrano-sunucu seed --db FILE|URL [--items 5000] [--bind-machine ID --user NAME]\n"
    "  tevrano-sunucu --help\n"
    "\n"
    "--db   an SQLite file, or a PostgreSQL database: postgresql://USER@HOST:PORT/NAME or a libpq\n"
    "       connection string (\"host=... dbname=... user=...\").\n"
    "serve  serves the application server protocol, the maker's host and the site pages on one port\n"
    "       (--port 0 picks a free port); prints \"listening on ADDRESS:PORT\" when ready.\n"
    "       Every method but the login's session record needs the user's name and password (HTTP\n"
    "       Basic). --tls-cert and --tls-key (PEM) serve HTTPS; without them credentials are taken\n"
    "       in clear HTTP only from this computer, unless --allow-plain-http. --threads bounds the\n"
    "       worker threads. One line per request goes to standard error.\n"
    "       Mails and requests are stored; with --smtp each is also forwarded to --mail-to through\n"
    "       that SMTP relay, and a failed attempt is retried --smtp-retry seconds later (60).\n"
    "seed   creates or refreshes the demo data (deterministic); with --bind-machine alone on an\n"
    "       existing database it only binds the machine identifier to the demo user.\n";

// Thrown for a bad command line; main turns it into one line on standard error and exit status 2,
// while any other std::exception gives status 1.
struct TKullanimHatasi {
    QString mesaj;
};

// --name value pairs after the command word.
QHash<QString, QString> Secenekler(const QStringList& args, const QStringList& bilinenler) {
    QHash<QString, QString> s;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Every argument must be a "--name" listed in bilinenler, so a stray word or an unknown
        // option stops the parse and a value is never read as a name.
        if (!a.startsWith(QStringLiteral("--")) || !bilinenler.contains(a.mid(2)))
            throw TKullanimHatasi{QStringLiteral("unknown argument '%1'").arg(a)};
        // A name at the very end with nothing after it is refused rather than taken as empty.
        if (i + 1 >= args.size())
            throw TKullanimHatasi{QStringLiteral("%1 needs a value").arg(a)};
        // Consumes the value as well; a name given twice keeps its last value, since QHash::insert
        // replaces.
        s.insert(a.mid(2), args[++i]);
    }
    return s;
}

// Returns varsayilan when the option is absent; a given value must parse as an int within [enAz,
// enCok], so "--port 70000" and "--port abc" both throw with the range in the message.
int Sayi(const QHash<QString, QString>& s, const QString& ad, int varsayilan, int enAz, int enCok) {
    if (!s.contains(ad))
        return varsayilan;
    bool ok = false;
    const int n = s.value(ad).toInt(&ok);
    if (!ok || n < enAz || n > enCok)
        throw TKullanimHatasi{QStringLiteral("--%1 needs a whole number from %2 to %3").arg(ad).arg(enAz).arg(enCok)};
    return n;
}

QString Gerekli(const QHash<QString, QString>& s, const QString& ad) {
    // An option given with an empty value counts as missing.
    if (s.value(ad).isEmpty())
        throw TKullanimHatasi{QStringLiteral("--%1 is required").arg(ad)};
    return s.value(ad);
}

// --smtp, --mail-to, --mail-from, --smtp-retry: where stored mails are forwarded.
TPostaAyarlari PostaAyarlari(const QHash<QString, QString>& s) {
    TPostaAyarlari p;
    p.smtpSunucusu = s.value(QStringLiteral("smtp"));
    p.alici = s.value(QStringLiteral("mail-to"));
    // Without --mail-from the sender keeps whatever TPostaAyarlari starts with.
    p.gonderen = s.value(QStringLiteral("mail-from"), p.gonderen);
    p.tekrarSaniye = Sayi(s, QStringLiteral("smtp-retry"), p.tekrarSaniye, 1, 86400);
    // A relay without a recipient, or a recipient without a relay, is refused; both absent leaves
    // forwarding off.
    if (p.smtpSunucusu.isEmpty() != p.alici.isEmpty())
        throw TKullanimHatasi{QStringLiteral("--smtp and --mail-to go together")};
    if (!p.smtpSunucusu.isEmpty() && !SmtpSunucusuMu(p.smtpSunucusu))
        throw TKullanimHatasi{QStringLiteral("--smtp needs HOST:PORT")};
    // Only non-empty addresses are checked.
    for (const QString& adres : {p.alici, p.gonderen})
        if (!adres.isEmpty() && !PostaAdresiMi(adres))
            throw TKullanimHatasi{QStringLiteral("'%1' is not a mail address").arg(adres)};
    return p;
}

int Sun(QStringList args) {
    // This flag takes no value, so every copy is removed before Secenekler, which would otherwise
    // demand a value after it.
    const bool acikMetin = args.removeAll(QStringLiteral("--allow-plain-http")) > 0;
    // --lockout-seconds is left out of the usage: it shortens the lock after failed logins for tests.
    const auto s =
        Secenekler(args, {QStringLiteral("db"), QStringLiteral("port"), QStringLiteral("listen"),
                          QStringLiteral("installer"), QStringLiteral("client-version"), QStringLiteral("threads"),
                          QStringLiteral("keep-alive"), QStringLiteral("tls-cert"), QStringLiteral("tls-key"),
                          QStringLiteral("lockout-seconds"), QStringLiteral("smtp"), QStringLiteral("mail-to"),
                          QStringLiteral("mail-from"), QStringLiteral("smtp-retry")});
    TSunucuAyarlari ayarlar;
    ayarlar.veritabani = Gerekli(s, QStringLiteral("db"));
    // 0 is allowed; Bagla then reports the port actually bound.
    ayarlar.port = Sayi(s, QStringLiteral("port"), 9090, 0, 65535);
    ayarlar.dinlenenAdres = s.value(QStringLiteral("listen"), QStringLiteral("127.0.0.1"));
    ayarlar.kurulumDosyasi = s.value(QStringLiteral("installer"));
    ayarlar.istemciSurumu = Sayi(s, QStringLiteral("client-version"), 2, 1, 1000000);
    ayarlar.isParcacigi = Sayi(s, QStringLiteral("threads"), 512, 2, 4096);
    ayarlar.canliTutmaSaniye = Sayi(s, QStringLiteral("keep-alive"), 5, 1, 3600);
    ayarlar.tlsSertifikasi = s.value(QStringLiteral("tls-cert"));
    ayarlar.tlsAnahtari = s.value(QStringLiteral("tls-key"));
    if (ayarlar.tlsSertifikasi.isEmpty() != ayarlar.tlsAnahtari.isEmpty())
        throw TKullanimHatasi{QStringLiteral("--tls-cert and --tls-key go together")};
    ayarlar.acikMetinKimlik = acikMetin;
    // Without the option the lock keeps the TKimlikAyarlari default.
    ayarlar.kimlik.kilitSaniye = Sayi(s, QStringLiteral("lockout-seconds"), ayarlar.kimlik.kilitSaniye, 1, 86400);
    ayarlar.posta = PostaAyarlari(s);

    // SIGINT and SIGTERM stop the server from a thread of their own (a signal handler may not).
    sigset_t sinyaller;
    // New threads inherit the signal mask of the thread that creates them, so blocking both
    // signals here, before the server and the watcher are built, leaves a signal pending for
    // sigwait instead of ending the process.
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);

    TUygulamaSunucusu sunucu(ayarlar);
    // Binding comes before the "listening" line so the printed port is the real one, e.g. the one
    // picked for --port 0; a bind failure throws and exits with status 1.
    const int port = sunucu.Bagla();
    std::optional<TPostaci> postaci;
    // The mail forwarder is built only when forwarding is configured.
    if (ayarlar.posta.Etkin())
        postaci.emplace(ayarlar.veritabani, ayarlar.posta);
    std::printf("tevrano-sunucu: listening on %s:%d%s\n", qPrintable(ayarlar.dinlenenAdres), port,
                ayarlar.tlsSertifikasi.isEmpty() ? "" : " (TLS)");
    // Warns only when there is no TLS, clear-text logins are not allowed, and the listen address
    // is not a loopback one.
    if (ayarlar.tlsSertifikasi.isEmpty() && !ayarlar.acikMetinKimlik && !GeriDonusAdresi(ayarlar.dinlenenAdres))
        std::fprintf(stderr, "tevrano-sunucu: no TLS: logins from other computers are refused (give --tls-cert and "
                             "--tls-key, or --allow-plain-http)\n");
    // Flushed at once so a parent process reading standard output through a pipe sees the ready
    // line.
    std::fflush(stdout);
    // The watcher waits for SIGINT or SIGTERM and calls Durdur from an ordinary thread, which
    // makes Dinle return.
    std::thread bekci([&sunucu, sinyaller] {
        int sinyal = 0;
        sigwait(&sinyaller, &sinyal);
        sunucu.Durdur();
    });
    sunucu.Dinle();
    // If Dinle returned without a signal, the watcher is still in sigwait; the SIGTERM sent to it
    // stays pending because it is blocked, sigwait takes it, and the join below can finish.
    pthread_kill(bekci.native_handle(), SIGTERM); // wakes the watcher when stopped otherwise
    bekci.join();
    return 0;
}

// `seed --db FILE ...`: the options after --db are the seed's own.
int Tohumla(QStringList args) {
    // --db may stand anywhere among the seed arguments and must have a non-empty value after it.
    const qsizetype dbYeri = args.indexOf(QStringLiteral("--db"));
    if (dbYeri < 0 || dbYeri + 1 >= args.size() || args.at(dbYeri + 1).isEmpty())
        throw TKullanimHatasi{QStringLiteral("--db is required")};
    const QString dosya = args.at(dbYeri + 1);
    // The option and its value are both removed, so TohumKomutuOku sees only the seed's own
    // options.
    args.remove(dbYeri, 2);
    TTohumKomutu komut;
    try {
        komut = TohumKomutuOku(args);
    } catch (const std::invalid_argument& e) {
        throw TKullanimHatasi{QString::fromUtf8(e.what())};
    }
    TVeritabani veritabani(dosya);
    QTextStream cikti(stdout);
    TohumKomutuCalistir(veritabani.Baglanti(), komut, cikti);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Pictures, receipts and reports are drawn with QPainter, which needs a GUI application; the
    // server never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Drops the program name.
    QStringList args = QCoreApplication::arguments().mid(1);
    try {
        // No arguments is an error: usage goes to standard error with status 2, while --help or -h
        // prints it to standard output with status 0.
        if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
            std::fputs(kKullanim, args.isEmpty() ? stderr : stdout);
            return args.isEmpty() ? 2 : 0;
        }
        // The command word must come first; the rest goes to that command.
        const QString komut = args.takeFirst();
        if (komut == QLatin1String("serve"))
            return Sun(args);
        if (komut == QLatin1String("seed"))
            return Tohumla(args);
        throw TKullanimHatasi{QStringLiteral("unknown command '%1'").arg(komut)};
    } catch (const TKullanimHatasi& e) {
        std::fprintf(stderr, "tevrano-sunucu: %s (see --help)\n", qPrintable(e.mesaj));
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tevrano-sunucu: %s\n", e.what());
        return 1;
    }
}
