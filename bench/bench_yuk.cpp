// Many dealers at once: N dealers, each logged in with its own name, password and bound machine,
// call the server on loopback for a fixed time with a dealer's mix (about 80 % item searches of
// real part numbers and name words, 15 % basket changes, 5 % orders). A dealer is a person at a
// desktop: between two actions it pauses, 3 s on average (exponentially distributed, so bursts
// happen), which is a busy day: faster than people read a list of parts. Prints the throughput and
// p50/p99 per kind of call, the errors, and whether every order the dealers were told was taken is
// in the database, for three set-ups: SQLite with one server, PostgreSQL with one server,
// PostgreSQL with two servers (the dealers split between them).
//
// Run (after building the targets bench_yuk and tevrano-sunucu):
//   build/bench/bench_yuk                           200 dealers, 30 s per set-up, a cluster of its own
//   build/bench/bench_yuk --dealers N --seconds S   other load
//   build/bench/bench_yuk --pause-ms MS             another mean pause between a dealer's actions;
//                                                   0: none, the servers' capacity rather than people
//   build/bench/bench_yuk --pg-url URL              an existing PostgreSQL cluster (admin URL)
//   build/bench/bench_yuk --only sqlite|pg1|pg2     one set-up
#include "server/seed/tohum.h"
#include "server/store/lehce.h"
#include "server/store/parola.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <httplib.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace {

// The one password every benchmark dealer gets: the sessions send it as basic auth, and
// BayileriYaz hashes it once for all the logins it writes.
const QString kSifre = QStringLiteral("1234");

// Settings read once from the command line and passed by const reference to every set-up; the
// defaults match the plain run described at the top.
struct TAyarlar {
    int bayiAdedi = 200;
    int saniye = 30;
    // Besides the seeding size, this is the upper bound of the item numbers dealers draw for
    // baskets and orders, uniformly from 1 to this value.
    int stokAdedi = 20000;
    int araMs = 3000; // mean pause between a dealer's actions
    // Empty means main starts a throw-away cluster of its own through TKume.
    QString pgUrl;
    // Empty runs all three set-ups; otherwise only the one whose name matches exactly.
    QString yalniz;
};

// Each value is clamped to a floor: dealers and seconds at least 1, items at least 100, pause at
// least 0. A non-number makes toInt return 0 and so lands on the floor, e.g. --seconds abc gives 1
// and --items abc gives 100.
TAyarlar AyarlariOku(const QCoreApplication& app) {
    QCommandLineParser p;
    p.addOptions(
        {{QStringLiteral("dealers"), QStringLiteral("dealers at once"), QStringLiteral("N")},
         {QStringLiteral("seconds"), QStringLiteral("seconds per set-up"), QStringLiteral("S")},
         {QStringLiteral("items"), QStringLiteral("items to seed"), QStringLiteral("N")},
         {QStringLiteral("pause-ms"), QStringLiteral("mean pause between a dealer's actions"), QStringLiteral("MS")},
         {QStringLiteral("pg-url"), QStringLiteral("admin URL of a PostgreSQL cluster"), QStringLiteral("URL")},
         {QStringLiteral("only"), QStringLiteral("sqlite, pg1 or pg2"), QStringLiteral("SETUP")}});
    p.addHelpOption();
    // QCommandLineParser::process prints and exits on --help or an unknown option, before any
    // set-up runs.
    p.process(app);
    TAyarlar a;
    if (p.isSet(QStringLiteral("dealers")))
        a.bayiAdedi = std::max(1, p.value(QStringLiteral("dealers")).toInt());
    if (p.isSet(QStringLiteral("seconds")))
        a.saniye = std::max(1, p.value(QStringLiteral("seconds")).toInt());
    if (p.isSet(QStringLiteral("items")))
        a.stokAdedi = std::max(100, p.value(QStringLiteral("items")).toInt());
    if (p.isSet(QStringLiteral("pause-ms")))
        a.araMs = std::max(0, p.value(QStringLiteral("pause-ms")).toInt());
    a.pgUrl = p.value(QStringLiteral("pg-url"));
    a.yalniz = p.value(QStringLiteral("only"));
    return a;
}

// Every fatal problem ends here with exit code 1; std::exit does not unwind the stack, so
// destructors of local objects such as server processes or the cluster do not run.
[[noreturn]] void Dur(const QString& mesaj) {
    std::fprintf(stderr, "bench_yuk: %s\n", qPrintable(mesaj));
    std::exit(1);
}

// The server binary's path is fixed when this program is built, through the TEVRANO_SUNUCU_YOLU
// macro.
QString SunucuProgrami() {
    return QStringLiteral(TEVRANO_SUNUCU_YOLU);
}

// ---------------------------------------------------------------------------------------------
// The database: seeded by the server binary, then one dealer login and bound machine per dealer.

struct TBayi {
    // ad is the login name YUK<customer number>, e.g. YUK17; makine is YUK-MAKINE-17, the machine
    // name Giris later sends.
    QString ad, makine;
    int cariNo = 0;
};

// The driver follows the address's engine: a PostgreSQL address is applied as connection settings,
// anything else is a SQLite file name. Callers open a named connection in an inner block and call
// removeDatabase with the same name once the handle is gone.
QSqlDatabase Ac(const QString& adres, const QString& ad) {
    QSqlDatabase db = QSqlDatabase::addDatabase(SurucuAdi(AdresMotoru(adres)), ad);
    if (AdresMotoru(adres) == TMotor::Postgres)
        PostgresAdresiniUygula(db, adres);
    else
        db.setDatabaseName(adres);
    if (!db.open())
        Dur(QStringLiteral("database: ") + db.lastError().text());
    return db;
}

// Runs the server binary's seed command and waits up to 900000 ms; a timeout or a non-zero exit
// stops the program. It seeds twice the dealers plus 20 customers, e.g. 200 dealers give 420,
// leaving BayileriYaz a margin beyond the first three customers.
void VeriUret(const QString& adres, const TAyarlar& a) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(SunucuProgrami(),
            {QStringLiteral("seed"), QStringLiteral("--db"), adres, QStringLiteral("--items"),
             QString::number(a.stokAdedi), QStringLiteral("--customers"), QString::number(a.bayiAdedi * 2 + 20)});
    if (!p.waitForFinished(900000) || p.exitCode() != 0)
        Dur(QStringLiteral("seed failed"));
}

// Customers 1-3 have the demo's logins; the dealers of the benchmark are the next active ones.
std::vector<TBayi> BayileriYaz(const QString& adres, int adet) {
    std::vector<TBayi> bayiler;
    {
        // The block scope destroys the handle and queries before removeDatabase below, which Qt
        // needs to drop the connection cleanly.
        QSqlDatabase db = Ac(adres, QStringLiteral("bayiler"));
        const QString ozet = ParolaOzeti(kSifre); // one hash for all: Argon2id is slow by design
        QSqlQuery q(db);
        // Takes the lowest active customer numbers above 3 in ascending order, so the dealers form
        // a sorted run whose first and last numbers SiparisSayisi uses as a range.
        q.prepare(QStringLiteral("SELECT CARINO, SATICINO FROM CARILER WHERE CARINO > 3 AND AKTIF = 1 "
                                 "ORDER BY CARINO LIMIT ?"));
        q.addBindValue(adet);
        if (!q.exec())
            Dur(q.lastError().text());
        QSqlQuery ekle(db);
        // Each login is active, has customer type 3 and an empty e-mail, and carries the salesman
        // number read with its customer.
        ekle.prepare(QStringLiteral("INSERT INTO KULLANICILAR (ADI, SIFRE, AKTIF, MUSTERITIPI, EMAIL, CARINO, "
                                    "SATICINO) VALUES (?, ?, 1, 3, '', ?, ?)"));
        while (q.next()) {
            TBayi b;
            b.cariNo = q.value(0).toInt();
            b.ad = QStringLiteral("YUK%1").arg(b.cariNo);
            b.makine = QStringLiteral("YUK-MAKINE-%1").arg(b.cariNo);
            ekle.addBindValue(b.ad);
            ekle.addBindValue(ozet);
            ekle.addBindValue(b.cariNo);
            ekle.addBindValue(q.value(1));
            if (!ekle.exec())
                Dur(ekle.lastError().text());
            // MakineBagla gets the same machine name the session's BuyukGetir call sends, paired
            // with this login.
            MakineBagla(db, b.makine, b.ad);
            bayiler.push_back(b);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bayiler"));
    // Fewer active customers than dealers, e.g. 150 for 200, stops the run instead of playing
    // fewer dealers.
    if (static_cast<int>(bayiler.size()) < adet)
        Dur(QStringLiteral("too few active customers for %1 dealers").arg(adet));
    return bayiler;
}

// Real search texts: part numbers and words of item names.
std::vector<std::string> AramaMetinleri(const QString& adres) {
    std::vector<std::string> metinler;
    {
        QSqlDatabase db = Ac(adres, QStringLiteral("metinler"));
        // Reads every item in item-number order but keeps only every 37th row (0, 37, 74, …): its
        // code plus each name word of at least three characters. With 20000 items that keeps 541
        // items.
        QSqlQuery q(QStringLiteral("SELECT KOD, ADI FROM STOKLAR ORDER BY STOK_STOKNO"), db);
        int i = 0;
        while (q.next()) {
            if (i++ % 37 != 0)
                continue;
            metinler.push_back(q.value(0).toString().toStdString());
            const QStringList kelimeler = q.value(1).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& k : kelimeler)
                if (k.size() >= 3)
                    metinler.push_back(k.toStdString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("metinler"));
    return metinler;
}

// Kur subtracts the count before the run from the count after. The bounds come from front and
// back, which are the smallest and largest numbers because BayileriYaz returns the dealers
// ascending and never empty.
qint64 SiparisSayisi(const QString& adres, const std::vector<TBayi>& bayiler) {
    qint64 n = 0;
    {
        QSqlDatabase db = Ac(adres, QStringLiteral("sayim"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM SIPARISLER WHERE CARINO >= ? AND CARINO <= ?"));
        q.addBindValue(bayiler.front().cariNo);
        q.addBindValue(bayiler.back().cariNo);
        if (!q.exec() || !q.next())
            Dur(q.lastError().text());
        n = q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sayim"));
    return n;
}

// ---------------------------------------------------------------------------------------------
// Servers and the PostgreSQL cluster.

// A server process; its per-request log goes to a file (a pipe nobody reads would stop it).
class TSunucuSureci {
public:
    // Starts serve on port 0 and learns the real port by polling the log every 50 ms for
    // "listening on host:port". It stops after 60 s or when the process ends, and then halts the
    // program. Only the log's first 64 KiB is searched.
    TSunucuSureci(const QString& adres, const QString& gunluk)
        : m_gunluk(gunluk) {
        m_surec.setProcessChannelMode(QProcess::MergedChannels);
        m_surec.setStandardOutputFile(gunluk);
        m_surec.start(SunucuProgrami(), {QStringLiteral("serve"), QStringLiteral("--db"), adres,
                                         QStringLiteral("--port"), QStringLiteral("0")});
        static const QRegularExpression dinliyor(QStringLiteral("listening on [^:]+:(\\d+)"));
        QElapsedTimer t;
        t.start();
        while (m_port == 0 && t.elapsed() < 60000 && m_surec.state() != QProcess::NotRunning) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QFile f(gunluk);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const auto m = dinliyor.match(QString::fromUtf8(f.read(65536)));
            if (m.hasMatch())
                m_port = m.captured(1).toInt();
        }
        if (m_port == 0)
            Dur(QStringLiteral("server did not start, see ") + gunluk);
    }
    // Kills rather than asking the server to stop, waiting up to 10 s; Kur destroys the servers
    // before its second order count.
    ~TSunucuSureci() {
        m_surec.kill();
        m_surec.waitForFinished(10000);
    }
    TSunucuSureci(const TSunucuSureci&) = delete;
    TSunucuSureci& operator=(const TSunucuSureci&) = delete;
    int Port() const { return m_port; }

private:
    QString m_gunluk;
    QProcess m_surec;
    int m_port = 0;
};

// A throw-away cluster through scripts/pg-kume, stopped at the end.
class TKume {
public:
    // Opens the temporary folder to group and others for reading and traversal, then runs the
    // script's start on its subfolder kume with an empty argument and --fast. It waits up to 120 s
    // and takes the admin URL from the script's trimmed standard output.
    TKume() {
        QFile::setPermissions(m_klasor.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(Betik(), {QStringLiteral("start"), Klasor(), QString(), QStringLiteral("--fast")});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            Dur(QStringLiteral("the PostgreSQL cluster did not start"));
        m_url = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The QTemporaryDir member is destroyed only after this body, so the cluster folder still
    // exists while the stop command runs.
    ~TKume() { QProcess::execute(Betik(), {QStringLiteral("stop"), Klasor()}); }
    TKume(const TKume&) = delete;
    TKume& operator=(const TKume&) = delete;
    QString Url() const { return m_url; }

private:
    static QString Betik() { return QStringLiteral(TEVRANO_KAYNAK "/scripts/pg-kume"); }
    QString Klasor() const { return m_klasor.filePath(QStringLiteral("kume")); }
    QTemporaryDir m_klasor;
    QString m_url;
};

// Runs one statement on a short-lived admin connection; any failure stops the program with the
// statement and the error text.
void YonetimKomutu(const QString& yonetimUrl, const QString& sql) {
    {
        QSqlDatabase db = Ac(yonetimUrl, QStringLiteral("yonetim"));
        QSqlQuery q(db);
        if (!q.exec(sql))
            Dur(sql + QStringLiteral(": ") + q.lastError().text());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("yonetim"));
}

// ---------------------------------------------------------------------------------------------
// The dealers.

enum TTur { Arama, Sepet, Siparis, kTurAdedi };
// Indexed by TTur, so kTurAdlari[Siparis] is "order"; kTurAdedi sizes the per-kind arrays.
const char* const kTurAdlari[] = {"search", "basket", "order"};

// One per dealer thread, so threads never share one. Oyna merges them after every thread has
// joined.
struct TOlcum {
    // Milliseconds of successful calls only, per kind; a failed call adds to hata instead.
    std::vector<double> ms[kTurAdedi];
    qint64 hata = 0;
    qint64 siparis = 0; // orders the server said were taken
    // Keeps only the first error text, as "method: status body" or "method: no answer".
    std::string ilkHata;
};

class TBayiOturumu {
public:
    // One keep-alive connection per dealer to loopback, with the dealer's login as basic auth and
    // a 60 s read timeout. Giris must succeed first, since every later call sends m_kayit.
    TBayiOturumu(int port, const TBayi& bayi)
        : m_http("127.0.0.1", port)
        , m_bayi(bayi) {
        m_http.set_keep_alive(true);
        m_http.set_tcp_nodelay(true);
        m_http.set_read_timeout(60, 0);
        m_http.set_basic_auth(bayi.ad.toStdString(), kSifre.toStdString());
    }

    // Not timed. The first element of BuyukGetir's result is kept as m_kayit and passed back in
    // every search, basket add and order.
    bool Giris(TOlcum& o) {
        const auto r = Cagri("BuyukGetir", QJsonArray{m_bayi.makine}, o);
        if (!r)
            return false;
        m_kayit = r->value(u"result").toArray().at(0);
        return true;
    }

    void Ara(const std::string& metin, TOlcum& o) {
        // Only the status is looked at: reading the rows is the dealer's computer's work, and here it
        // would take the servers' processor.
        Olc(Arama, o, [&] {
            return Cagri("StokAraGetir", QJsonArray{QString::fromStdString(metin), m_kayit}, o, Govde::Atla);
        });
    }

    // One SepetEkle2 call of quantity 1, timed as a basket call.
    void SepeteKoy(int stokNo, TOlcum& o) {
        Olc(Sepet, o, [&] {
            return Cagri("SepetEkle2",
                         QJsonArray{m_kayit, m_bayi.cariNo, stokNo, QStringLiteral("B"), QStringLiteral("A"), 1.0, 20.0,
                                    0.0, 0.0, kKullaniciNo, 0, 0.0, 0.0, 0.0},
                         o);
        });
    }

    // The basket read, every line marked, then the order: only SiparisKaydet is the order's time.
    void SiparisVer(int stokNo, TOlcum& o) {
        SepeteKoy(stokNo, o);
        std::optional<QJsonObject> sepet;
        // The assignment both keeps the answer and gives Olc its truth value; if the read fails,
        // the order ends with no further calls.
        Olc(Sepet, o, [&] { return sepet = Cagri("SepetVer2", QJsonArray{m_bayi.cariNo}, o); });
        if (!sepet)
            return;
        const QJsonObject paket = sepet->value(u"result").toArray().at(0).toObject().value(u"datapacket").toObject();
        // Finds the SIRANO column by case-insensitive name; the last matching column wins.
        int siraSutunu = -1;
        const QJsonArray sutunlar = paket.value(u"columns").toArray();
        for (int i = 0; i < sutunlar.size(); ++i)
            if (sutunlar.at(i).toObject().value(u"name").toString().compare(u"SIRANO", Qt::CaseInsensitive) == 0)
                siraSutunu = i;
        const QJsonArray satirlar = paket.value(u"rows").toArray();
        // Every row the basket answer lists gets its own SepetSecimGuncelle call timed as basket.
        // A basket of 3 rows makes 6 calls in all: add, read, three marks, order.
        for (const QJsonValue s : satirlar)
            Olc(Sepet, o, [&] {
                return Cagri("SepetSecimGuncelle", QJsonArray{s.toArray().at(siraSutunu).toInt(), 1}, o);
            });
        std::optional<QJsonObject> cevap;
        Olc(Siparis, o, [&] {
            return cevap = Cagri("SiparisKaydet",
                                 QJsonArray{m_kayit, m_bayi.cariNo, 1, 1, QStringLiteral("yük"), kKullaniciNo, 1}, o);
        });
        // Only an answer whose first result is true counts as taken; Kur compares this count with
        // the database.
        if (cevap && cevap->value(u"result").toArray().at(0).toBool())
            ++o.siparis;
    }

private:
    // Times the call with a monotonic timer and records it only when the call's result is truthy,
    // e.g. 2500000 ns is stored as 2.5 ms.
    template <class F> void Olc(TTur tur, TOlcum& o, F&& cagri) {
        QElapsedTimer t;
        t.start();
        if (cagri())
            o.ms[tur].push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }

    enum class Govde { Oku, Atla }; // whether the answer's body is parsed

    // Posts compact {"_parameters": [...]} to the method's REST path. A missing answer or any
    // status other than 200 counts one error, with the body cut to 300 characters. With Atla a
    // success returns an empty object without parsing, which still counts as success.
    std::optional<QJsonObject> Cagri(const char* metot, const QJsonArray& parametreler, TOlcum& o,
                                     Govde cevapGovdesi = Govde::Oku) {
        const QByteArray govde =
            QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), parametreler}}).toJson(QJsonDocument::Compact);
        const std::string yol = std::string("/datasnap/rest/TServerMethods1/") + metot;
        auto r = m_http.Post(yol, govde.constData(), static_cast<size_t>(govde.size()), "application/json");
        if (!r || r->status != 200) {
            ++o.hata;
            if (o.ilkHata.empty())
                o.ilkHata = std::string(metot) + ": " +
                            (r ? std::to_string(r->status) + " " + r->body.substr(0, 300) : std::string("no answer"));
            return std::nullopt;
        }
        if (cevapGovdesi == Govde::Atla)
            return QJsonObject();
        return QJsonDocument::fromJson(QByteArray::fromStdString(r->body)).object();
    }

    httplib::Client m_http;
    TBayi m_bayi;
    QJsonValue m_kayit;
    static constexpr int kKullaniciNo = 0; // the server puts the caller's own number in its place
};

// Returns the value at index floor(oran × (n−1)) after a partial sort, without interpolation: 101
// samples at 0.99 pick index 99, and 5 samples at 0.5 pick index 2. Reorders v; an empty vector
// gives 0.
double Yuzdelik(std::vector<double>& v, double oran) {
    if (v.empty())
        return 0;
    const auto i = static_cast<size_t>(oran * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}

// Plays the dealers against the servers' ports (dealer i on port i % n) for `saniye` seconds.
TOlcum Oyna(const std::vector<int>& portlar, const std::vector<TBayi>& bayiler,
            const std::vector<std::string>& metinler, const TAyarlar& a) {
    std::vector<TOlcum> olcumler(bayiler.size());
    // hazir counts sessions that tried to log in, successful or not, so neither wait on it below
    // can hang on a failed login.
    std::atomic<bool> bitti{false};
    std::atomic<int> hazir{0};
    std::vector<std::thread> isler;
    for (size_t i = 0; i < bayiler.size(); ++i)
        isler.emplace_back([&, i] {
            TBayiOturumu b(portlar[i % portlar.size()], bayiler[i]);
            TOlcum& o = olcumler[i];
            const bool girdi = b.Giris(o);
            ++hazir;
            if (!girdi)
                return;
            // Seeded from the dealer's index, so each dealer's sequence of actions repeats between
            // runs, timing aside.
            std::mt19937 r(static_cast<unsigned>(i) * 7919u + 1);
            std::uniform_int_distribution<size_t> metin(0, metinler.size() - 1);
            std::uniform_int_distribution<int> stok(1, a.stokAdedi);
            std::uniform_int_distribution<int> yuzde(0, 99);
            // A rate of 1/araMs gives a mean pause of araMs ms; with 0 the rate-1 distribution is
            // built but never drawn from.
            std::exponential_distribution<double> ara(a.araMs > 0 ? 1.0 / a.araMs : 1.0);
            // No dealer acts until every session has logged in, so logins fall outside the
            // measured seconds.
            while (hazir.load() < static_cast<int>(bayiler.size()))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Dealers do not all start at the same instant.
            if (a.araMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(r() % (2 * a.araMs)));
            // The stagger before this loop is uniform over 0 to 2 × araMs − 1 ms. bitti is checked
            // only between actions, so a dealer still pausing when time is up finishes that pause
            // first.
            while (!bitti.load()) {
                // 0–79 is a search, 80–94 a basket add and 95–99 an order: 80/15/5 %.
                const int z = yuzde(r);
                if (z < 80)
                    b.Ara(metinler[metin(r)], o);
                else if (z < 95)
                    b.SepeteKoy(stok(r), o);
                else
                    b.SiparisVer(stok(r), o);
                if (a.araMs > 0)
                    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ara(r)));
            }
        });
    // The clock for the measured seconds starts only after every login. Joining can take up to one
    // more pause per dealer, and calls finished then still count.
    while (hazir.load() < static_cast<int>(bayiler.size()))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::seconds(a.saniye));
    bitti = true;
    for (std::thread& t : isler)
        t.join();
    // Concatenates every dealer's samples per kind and adds up errors and orders; the first
    // non-empty error in dealer order is kept.
    TOlcum toplam;
    for (TOlcum& o : olcumler) {
        for (int k = 0; k < kTurAdedi; ++k)
            toplam.ms[k].insert(toplam.ms[k].end(), o.ms[k].begin(), o.ms[k].end());
        toplam.hata += o.hata;
        toplam.siparis += o.siparis;
        if (toplam.ilkHata.empty())
            toplam.ilkHata = o.ilkHata;
    }
    return toplam;
}

// Runs one set-up in order: seed, dealer logins, search texts, order count, servers, play, servers
// stopped, count again. The calls-per-second column is recorded calls divided by saniye, e.g. 9000
// searches in 30 s print 300.0.
void Kur(const QString& ad, const QString& adres, int sunucuAdedi, const TAyarlar& a) {
    std::fprintf(stderr, "%s: seeding...\n", qPrintable(ad));
    VeriUret(adres, a);
    const std::vector<TBayi> bayiler = BayileriYaz(adres, a.bayiAdedi);
    const std::vector<std::string> metinler = AramaMetinleri(adres);
    const qint64 once = SiparisSayisi(adres, bayiler);
    std::vector<std::unique_ptr<TSunucuSureci>> sunucular;
    std::vector<int> portlar;
    for (int i = 0; i < sunucuAdedi; ++i) {
        const QString gunluk = QDir::temp().filePath(QStringLiteral("bench_yuk-%1-%2.log").arg(ad).arg(i + 1));
        // Each server logs to its own file in the temp folder, e.g. bench_yuk-pg2-2.log for the
        // second pg2 server.
        sunucular.push_back(std::make_unique<TSunucuSureci>(adres, gunluk));
        portlar.push_back(sunucular.back()->Port());
    }
    std::fprintf(stderr, "%s: %d dealers for %d s, %d ms mean pause...\n", qPrintable(ad), a.bayiAdedi, a.saniye,
                 a.araMs);
    TOlcum o = Oyna(portlar, bayiler, metinler, a);
    // Kills every server before the second count, so no order is still being written while it
    // runs.
    sunucular.clear();
    // The seed's own orders are subtracted, leaving only the orders placed during the run.
    const qint64 veritabaninda = SiparisSayisi(adres, bayiler) - once;
    for (int k = 0; k < kTurAdedi; ++k)
        std::printf("%-10s %-7s %9.1f %9.1f %9.1f %9zu\n", qPrintable(ad), kTurAdlari[k],
                    static_cast<double>(o.ms[k].size()) / a.saniye, Yuzdelik(o.ms[k], 0.5), Yuzdelik(o.ms[k], 0.99),
                    o.ms[k].size());
    // Flags any difference between orders the dealers were told were taken and orders found, in
    // either direction.
    std::printf("%-10s errors %lld; orders taken %lld, in the database %lld%s\n", qPrintable(ad),
                static_cast<long long>(o.hata), static_cast<long long>(o.siparis),
                static_cast<long long>(veritabaninda), o.siparis == veritabaninda ? "" : "  LOST OR EXTRA");
    if (!o.ilkHata.empty())
        std::printf("%-10s first error: %s\n", qPrintable(ad), o.ilkHata.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const TAyarlar a = AyarlariOku(app);
    std::printf("%-10s %-7s %9s %9s %9s %9s\n", "set-up", "call", "per s", "p50 ms", "p99 ms", "calls");
    std::fflush(stdout);
    // An empty --only selects every set-up.
    const auto secili = [&](const char* ad) { return a.yalniz.isEmpty() || a.yalniz == QLatin1String(ad); };
    if (secili("sqlite")) {
        // The SQLite file lives in a temporary folder removed at the end of this block.
        QTemporaryDir klasor;
        Kur(QStringLiteral("sqlite"), klasor.filePath(QStringLiteral("yuk.db")), 1, a);
    }
    // Returns before starting any cluster when neither PostgreSQL set-up is selected.
    if (!secili("pg1") && !secili("pg2"))
        return 0;
    std::unique_ptr<TKume> kume;
    QString yonetim = a.pgUrl;
    // Without --pg-url a cluster of its own is started; its destructor stops it when kume goes out
    // of scope at return.
    if (yonetim.isEmpty()) {
        kume = std::make_unique<TKume>();
        yonetim = kume->Url();
    }
    int no = 0;
    for (const auto& [ad, adet] : {std::pair{"pg1", 1}, std::pair{"pg2", 2}}) {
        if (!secili(ad))
            continue;
        // The database name combines the process id and a counter that grows only for set-ups that
        // run, e.g. pid 4242 gives tevrano_yuk_4242_1, and then _2 when both run.
        const QString vt = QStringLiteral("tevrano_yuk_%1_%2").arg(QCoreApplication::applicationPid()).arg(++no);
        YonetimKomutu(yonetim, QStringLiteral("CREATE DATABASE %1").arg(vt));
        QUrl url(yonetim);
        // Keeps the admin URL's host and credentials and replaces only its path with the new
        // database.
        url.setPath(QLatin1Char('/') + vt);
        Kur(QString::fromLatin1(ad), url.toString(), adet, a);
        // WITH (FORCE) drops the database even if connections to it are still open.
        YonetimKomutu(yonetim, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(vt));
    }
    return 0;
}
