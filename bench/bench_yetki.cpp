// What credentials cost: an item search of about 50 rows through the server's HTTP edge with
// the dealer's credentials (checked on every request: remembered password, user lookup, the
// visibility rule) against the same search served the way it was before credentials, without
// any of that (a plain HTTP route in this process that runs the method for a fixed user), in
// one run, turn by turn. Also the login's password check: one Argon2id run, alone and as a
// whole request with a wrong password (never remembered). Prints medians in milliseconds.
//
// Run (after building the target bench_yetki):
//   build/bench/bench_yetki                        seeds 20,000 items into a temporary folder
//   build/bench/bench_yetki --items N --runs R     another catalogue size, R runs per figure (default 200)
#include "bench/olcum.h"
#include "bench/sunucuici.h"
#include "client/remote/metotlar.h"
#include "client/remote/proxim.h"
#include "platform/datasnap/wirevalue.h"
#include "server/http/sunucu.h"
#include "server/methods/metotlar.h"
#include "server/seed/tohum.h"
#include "server/store/parola.h"
#include "server/store/veritabani.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <httplib.h>
#include <thread>
#include <vector>

namespace {

struct TAyarlar {
    int stokAdedi = 20000;
    int tekrar = 200;
};

TAyarlar AyarlariOku(const QCoreApplication& app) {
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("items"), QStringLiteral("items to seed"), QStringLiteral("N")},
                  {QStringLiteral("runs"), QStringLiteral("runs per figure"), QStringLiteral("R")}});
    p.addHelpOption();
    p.process(app);
    TAyarlar a;
    if (p.isSet(QStringLiteral("items")))
        a.stokAdedi = std::max(100, p.value(QStringLiteral("items")).toInt());
    if (p.isSet(QStringLiteral("runs")))
        a.tekrar = std::max(5, p.value(QStringLiteral("runs")).toInt());
    return a;
}

// The search as it was served before credentials: the arguments checked against the signature,
// the user found from the session record's machine and number (one query, as the server did),
// the method run for that user; no credential check and no authorisation on the request.
class TKimliksizSunucu {
public:
    explicit TKimliksizSunucu(const QString& db)
        : m_veritabani(db) {
        m_ortam.veritabani = &m_veritabani;
        m_http.set_tcp_nodelay(true);
        m_http.Post(R"(/datasnap/rest/TServerMethods1/([^/]+))", [this](const httplib::Request& req,
                                                                        httplib::Response& res) {
            const QString ad =
                QString::fromStdString(req.matches[1]).remove(QLatin1Char('"')).remove(QStringLiteral("%22"));
            const datasnap::TDSMethodSignature* imza = ServerMethods1Imzasi(ad);
            const QJsonArray argumanlar =
                QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object().value(u"_parameters").toArray();
            for (int k = 0; k < imza->params.size(); ++k)
                if (!imza->params[k].out && !datasnap::CheckWireValue(argumanlar.at(k), imza->params[k].type).isEmpty())
                    throw std::runtime_error("bad argument");
            const QJsonObject kayit = argumanlar.at(1).toObject().value(u"fields").toObject();
            QSqlQuery q = Calistir(m_veritabani.Baglanti(),
                                   QStringLiteral("SELECT K.SIRANO, K.ADI, K.MUSTERITIPI, COALESCE(K.CARINO, 0), "
                                                  "COALESCE(K.SATICINO, 0) FROM MAKINELER M JOIN KULLANICILAR K "
                                                  "ON K.SIRANO = M.KULLANICISIRANO "
                                                  "WHERE M.BILGISAYARID = ? AND K.SIRANO = ? AND K.AKTIF = 1"),
                                   {kayit.value(u"FBILGISAYARID").toString(), kayit.value(u"FSirano").toInt()});
            TKimlik kimlik;
            if (q.next())
                kimlik = {TKimlikDurumu::Dogru,
                          {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                           q.value(4).toInt(), true},
                          {}};
            TCagriBaglami baglam(*imza, argumanlar, m_ortam, QString::fromStdString(req.remote_addr), kimlik);
            SunucuMetotlari().value(ad).calistir(baglam);
            const QByteArray govde = baglam.Cevap();
            res.set_content(govde.constData(), static_cast<size_t>(govde.size()), "application/json; charset=utf-8");
        });
        m_http.Get("/datasnap/rest/DSAdmin/GetPlatformName", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"result":["Tevrano"]})", "application/json");
        });
        m_port = m_http.bind_to_any_port("127.0.0.1");
        m_is = std::thread([this] { m_http.listen_after_bind(); });
    }
    ~TKimliksizSunucu() {
        m_http.stop();
        m_is.join();
    }
    int Port() const { return m_port; }

private:
    TVeritabani m_veritabani;
    TSunucuOrtami m_ortam;
    httplib::Server m_http;
    std::thread m_is;
    int m_port = 0;
};

std::unique_ptr<datasnap::TSQLConnection> Baglanti(int port, bool kimlikli) {
    auto b = std::make_unique<datasnap::TSQLConnection>();
    b->Params().SetValues(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    b->Params().SetValues(QStringLiteral("Port"), QString::number(port));
    if (kimlikli) {
        b->Params().SetValues(QStringLiteral("DSAuthUser"), QStringLiteral("BAYI3"));
        b->Params().SetValues(QStringLiteral("DSAuthPassword"), QStringLiteral("1234"));
    }
    b->Open();
    return b;
}

int Olc(const TAyarlar& ayarlar) {
    QTemporaryDir klasor;
    const QString db = klasor.filePath(QStringLiteral("bench.db"));
    QTextStream cikti(stdout);
    cikti << "seeding " << ayarlar.stokAdedi << " items ..." << Qt::endl;
    {
        TVeritabani v(db);
        TohumAyarlari t;
        t.stokAdedi = ayarlar.stokAdedi;
        t.resimOrani = 0;
        Tohumla(v.Baglanti(), t);
    }
    KayitSiniflariniKaydet();
    TSunucu sunucu(db);
    TKimliksizSunucu eski(db);

    auto kimlikli = Baglanti(sunucu.Port(), true);
    auto kimliksiz = Baglanti(eski.Port(), false);
    TServerMethods1Client yeniVekil(kimlikli.get());
    TServerMethods1Client eskiVekil(kimliksiz.get());
    TSonucBilgisi oturum;
    oturum.Kopyala(*yeniVekil.BuyukGetir(MakineKimligi("BAYI3")));

    // A search text of about 50 rows.
    QString metin;
    size_t satir = 0;
    for (const char* aday : {"03L56", "8K0 1", "BALAT", "FREN BALAT", "8K0", "03L", "ZZ1", "FRE", "BUJI", "RULMAN"}) {
        const size_t n = yeniVekil.StokAraGetir(QString::fromLatin1(aday), OturumKopyasi(oturum)).table.rows.size();
        if (metin.isEmpty() || std::abs(static_cast<long>(n) - 50) < std::abs(static_cast<long>(satir) - 50)) {
            metin = QString::fromLatin1(aday);
            satir = n;
        }
    }

    std::vector<double> yeni, eskiSure;
    for (int i = 0; i < ayarlar.tekrar + 5; ++i) {
        QElapsedTimer t;
        t.start();
        const size_t a = yeniVekil.StokAraGetir(metin, OturumKopyasi(oturum)).table.rows.size();
        const double y = Ms(t);
        t.restart();
        const size_t b = eskiVekil.StokAraGetir(metin, OturumKopyasi(oturum)).table.rows.size();
        const double e = Ms(t);
        if (a != satir || b != satir)
            throw std::runtime_error("the two searches answered differently");
        if (i >= 5) { // after a warm-up
            yeni.push_back(y);
            eskiSure.push_back(e);
        }
    }

    const QString ozet = ParolaOzeti(QStringLiteral("1234"));
    std::vector<double> argon, giris;
    auto yanlis = Baglanti(sunucu.Port(), false);
    yanlis->Params().SetValues(QStringLiteral("DSAuthUser"), QStringLiteral("BAYI4"));
    TServerMethods1Client yanlisVekil(yanlis.get());
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        ParolaDogru(ozet, QStringLiteral("1234"));
        argon.push_back(Ms(t));
        // A wrong password is never remembered: each login check runs Argon2id. The name goes
        // round four users so that none reaches the lock (five failures).
        static const char* const adlar[] = {"BAYI4", "TEMSILCI1", "TEMSILCI2", "BAYIPASIF"};
        yanlis->Params().SetValues(QStringLiteral("DSAuthUser"), QString::fromLatin1(adlar[i % 4]));
        yanlis->Params().SetValues(QStringLiteral("DSAuthPassword"), QStringLiteral("yanlis%1").arg(i));
        t.restart();
        yanlisVekil.BuyukGetir(MakineKimligi("BAYI4"));
        giris.push_back(Ms(t));
    }

    const double y = Medyan(yeni), e = Medyan(eskiSure);
    cikti << "search \"" << metin << "\", " << satir << " rows, median of " << yeni.size() << " runs each:\n"
          << QStringLiteral("  with credentials      %1 ms\n").arg(y, 0, 'f', 3)
          << QStringLiteral("  without (as before)   %1 ms\n").arg(e, 0, 'f', 3)
          << QStringLiteral("  ratio                 %1\n").arg(y / e, 0, 'f', 3)
          << QStringLiteral("login password check, median of %1:\n").arg(argon.size())
          << QStringLiteral("  Argon2id alone        %1 ms\n").arg(Medyan(argon), 0, 'f', 1)
          << QStringLiteral("  login request         %1 ms\n").arg(Medyan(giris), 0, 'f', 1) << Qt::flush;
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return Olc(AyarlariOku(app));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_yetki: %s\n", e.what());
        return 1;
    }
}
