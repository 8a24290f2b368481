// The previous-orders tab of a customer with 2,000 orders and 20,000 order lines: the time from
// the tab being shown to its rows standing in the grid (the background call through the server's
// HTTP edge, the copy into the list, the grid attached, its columns fitted), against the remote
// call alone. The goal is 100 ms. Prints the median, the 90th percentile and the slowest run.
//
// Run (after building the target bench_oncekiler):
//   build/bench/bench_oncekiler                    seeds a database into a temporary folder
//   build/bench/bench_oncekiler --db FILE          uses a database seeded before with
//                                                  tevrano-sunucu seed --db FILE --bench-orders 2000
//   build/bench/bench_oncekiler --orders N --runs R  another number of orders, R runs (default 30)
#include "bench/olcum.h"
#include "bench/sunucuici.h"
#include "client/orders/oncekisiparislersayfasi.h"
#include "client/orders/siparisuzak.h"
#include "client/remote/proxim.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgara.h"
#include "platform/tasks/gorev.h"
#include "server/store/veritabani.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct TAyarlar {
    QString db;
    int siparisAdedi = 2000;
    int tekrar = 30;
};

TAyarlar AyarlariOku(const QCoreApplication& app) {
    QCommandLineParser p;
    p.addOptions(
        {{QStringLiteral("db"), QStringLiteral("database seeded with --bench-orders"), QStringLiteral("FILE")},
         {QStringLiteral("orders"), QStringLiteral("orders of the customer when seeding"), QStringLiteral("N")},
         {QStringLiteral("runs"), QStringLiteral("runs per figure"), QStringLiteral("R")}});
    p.addHelpOption();
    p.process(app);
    TAyarlar a;
    a.db = p.value(QStringLiteral("db"));
    if (p.isSet(QStringLiteral("orders")))
        a.siparisAdedi = std::max(1, p.value(QStringLiteral("orders")).toInt());
    if (p.isSet(QStringLiteral("runs")))
        a.tekrar = std::max(5, p.value(QStringLiteral("runs")).toInt());
    return a;
}

struct TDagilim {
    double medyan = 0, yuzde90 = 0, enYavas = 0;
};

// Milliseconds of each run of `is` after one warm-up run.
TDagilim Olc(int tekrar, const std::function<void()>& is) {
    std::vector<double> sureler = Sureler(tekrar, is);
    std::sort(sureler.begin(), sureler.end());
    return {sureler[sureler.size() / 2], sureler[sureler.size() * 9 / 10], sureler.back()};
}

// Shows the tab and runs the event loop until its rows stand in the grid.
bool SekmeyiGoster(TOncekiSiparislerSayfasi& sayfa) {
    QEventLoop dongu;
    bool basarili = false;
    const auto baglanti = QObject::connect(&sayfa, &TOncekiSiparislerSayfasi::Yuklendi, &dongu, [&](bool b) {
        basarili = b;
        dongu.quit();
    });
    QTimer::singleShot(60000, &dongu, &QEventLoop::quit);
    sayfa.SetGosteriliyor(false);
    sayfa.SetGosteriliyor(true); // what the tab control does when the tab becomes current
    dongu.exec();
    QObject::disconnect(baglanti);
    return basarili;
}

int Calistir(const TAyarlar& ayarlar) {
    QTemporaryDir klasor;
    QString db = ayarlar.db;
    QTextStream cikti(stdout);
    if (db.isEmpty()) {
        db = klasor.filePath(QStringLiteral("bench.db"));
        cikti << "seeding a customer with " << ayarlar.siparisAdedi << " orders of ten lines into " << db << " ..."
              << Qt::endl;
        TVeritabani v(db);
        TohumAyarlari t;
        t.resimOrani = 0;
        t.buyukCariSiparisAdedi = ayarlar.siparisAdedi;
        Tohumla(v.Baglanti(), t);
    }
    KayitSiniflariniKaydet();
    TSunucu sunucu(db);

    datasnap::TSQLConnection bagc;
    bagc.Params().SetValues(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    bagc.Params().SetValues(QStringLiteral("Port"), QString::number(sunucu.Port()));
    bagc.Params().SetValues(QStringLiteral("DSAuthUser"), QStringLiteral("BAYI3"));
    bagc.Params().SetValues(QStringLiteral("DSAuthPassword"), QStringLiteral("1234"));
    TSonucBilgisi sbilgi;
    {
        bagc.Open();
        TServerMethods1Client vekil(&bagc);
        sbilgi.Kopyala(*vekil.BuyukGetir(MakineKimligi("BAYI3")));
        bagc.Close();
    }

    TOncekiSiparislerSayfasi sayfa(
        {.bagc = &bagc, .sbilgi = &sbilgi, .sayiYaz = {}, .basligiGeriAl = {}, .oneGetir = {}}, nullptr);
    sayfa.resize(1350, 520); // the tab's area in the main window at its first size
    sayfa.show();

    int satir = 0;
    const TDagilim cagri = Olc(ayarlar.tekrar, [&] {
        const bool hata = ArkaPlandaCagir(bagc, false, [&](TServerMethods1Client& vekil) {
            satir = static_cast<int>(siparis::OkuyucuPaketi(vekil.OncekiSiparisler(sbilgi.CARINO())).table.rows.size());
        });
        if (hata)
            std::fprintf(stderr, "the call failed\n");
    });
    const TDagilim sekme = Olc(ayarlar.tekrar, [&] {
        if (!SekmeyiGoster(sayfa))
            std::fprintf(stderr, "the tab did not load\n");
    });
    const int gridde = sayfa.OncekiIzgarasi()->SatirSayisi();

    cikti << "customer " << sbilgi.CARINO() << ": " << satir << " orders answered, " << gridde
          << " rows in the grid; milliseconds over " << ayarlar.tekrar << " runs\n";
    cikti << QStringLiteral("%1 %2 %3 %4\n")
                 .arg(QStringLiteral("figure"), -34)
                 .arg(QStringLiteral("median"), 8)
                 .arg(QStringLiteral("p90"), 8)
                 .arg(QStringLiteral("max"), 8);
    const auto yaz = [&](const char* ad, const TDagilim& d) {
        cikti << QStringLiteral("%1 %2 %3 %4\n")
                     .arg(QLatin1String(ad), -34)
                     .arg(d.medyan, 8, 'f', 1)
                     .arg(d.yuzde90, 8, 'f', 1)
                     .arg(d.enYavas, 8, 'f', 1);
    };
    yaz("OncekiSiparisler call alone", cagri);
    yaz("tab shown -> rows in the grid", sekme);
    cikti << "goal: the tab shows its rows within 100 ms: " << (sekme.yuzde90 <= 100 ? "met" : "NOT met") << '\n'
          << Qt::flush;
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return Calistir(AyarlariOku(app));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_oncekiler: %s\n", e.what());
        return 1;
    }
}
