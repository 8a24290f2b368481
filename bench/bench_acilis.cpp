// Start-up of the main window against the local demo server: from pressing "Giriş" in the real
// login window to a main window with every counter, the ticker and the three banners filled.
// Meanwhile a timer on the user-interface thread measures the longest the window did not answer.
//
// Run (after building the targets bench_acilis and tevrano-sunucu):
//   build/bench/bench_acilis                 seeds the demo data (5,000 items) into a temporary
//                                            folder and logs in as BAYI3 ten times, each time
//                                            against a freshly started tevrano-sunucu (so every
//                                            login pays the server's password check)
//   build/bench/bench_acilis --warm          one server for all runs: after the first login the
//                                            server remembers the verified password
//   build/bench/bench_acilis --runs R        R start-ups (default 10)
//   build/bench/bench_acilis --items N       another catalogue size
//
// Prints each start-up in milliseconds, then the first, the median and the slowest, and the
// longest stall of the user-interface thread. Goal: at most 1,500 ms from "Giriş" to filled.
#include "bench/olcum.h"
#include "client/app/Unit1.h"
#include "client/session/girisformu.h"
#include "platform/widgets/animasyonluresim.h"
#include "platform/widgets/kayanyazi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct TAyarlar {
    int stokAdedi = 5000;
    int tekrar = 10;
    bool sicak = false; // one server for all runs
};

TAyarlar AyarlariOku(const QCoreApplication& app) {
    QCommandLineParser p;
    p.addOptions({{u"items"_s, u"items of the demo catalogue"_s, u"N"_s},
                  {u"runs"_s, u"start-ups"_s, u"R"_s},
                  {u"warm"_s, u"one server for all runs"_s}});
    p.addHelpOption();
    p.process(app);
    TAyarlar a;
    if (p.isSet(u"items"_s))
        a.stokAdedi = std::max(1, p.value(u"items"_s).toInt());
    if (p.isSet(u"runs"_s))
        a.tekrar = std::max(1, p.value(u"runs"_s).toInt());
    a.sicak = p.isSet(u"warm"_s);
    return a;
}

// Every counter tab carries its count, the ticker has the server's text, the header banner is
// the server's animation, the strip and the lower banner are open.
bool Doldu(const TForm1& f) {
    for (TSekme s : {TSekme::Sepet, TSekme::Yeniler, TSekme::Kampanyali, TSekme::Duyurular, TSekme::Bakiyeler})
        if (!f.SekmeBasligi(s).contains(u'='))
            return false;
    const auto* baslik = f.findChild<widgets::TAnimasyonluResim*>(u"RxGIFAnimator1"_s);
    return f.findChild<widgets::TKayanYazi*>(u"kayanyazi"_s)->OgeSayisi() > 0 && baslik->KareSayisi() > 1 &&
           f.findChild<QWidget*>(u"RxGIFAnimator2"_s)->height() > 0 &&
           f.findChild<QWidget*>(u"Panel5"_s)->height() > 40;
}

struct TOlcum {
    double sure = -1; // ms from "Giriş" to filled; -1 when it never filled
    double durma = 0; // the longest gap between ticks of a 5 ms timer, ms
};

// One start-up: the real login window is typed into and "Giriş" pressed; the clock runs from the
// press until the window is filled.
TOlcum BirAcilis(TSeamler& seamler) {
    TOlcum olcum;
    QElapsedTimer saat;
    QElapsedTimer tik;
    QTimer nabiz;
    nabiz.setInterval(5);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        olcum.durma = std::max(olcum.durma, static_cast<double>(tik.nsecsElapsed()) / 1e6);
        tik.restart();
    });
    TForm1* form = nullptr;
    QTimer yoklama;
    yoklama.setInterval(1);
    QObject::connect(&yoklama, &QTimer::timeout, [&] {
        if (form && olcum.sure < 0 && saat.isValid() && Doldu(*form)) {
            olcum.sure = static_cast<double>(saat.nsecsElapsed()) / 1e6;
            nabiz.stop();
            yoklama.stop();
        }
    });
    seamler.modalCevabi = [&](QDialog* pencere) {
        if (!qobject_cast<Tgirisform*>(pencere))
            return int(QDialog::Rejected); // the opening advertisement: closed at once
        QTimer::singleShot(0, pencere, [&, pencere] {
            auto* adi = pencere->findChild<QLineEdit*>(u"adi"_s);
            auto* sifre = pencere->findChild<QLineEdit*>(u"sifre"_s);
            adi->setText(u"BAYI3"_s);
            sifre->setText(u"1234"_s);
            saat.start();
            tik.start();
            nabiz.start();
            yoklama.start();
            pencere->findChild<QPushButton*>(u"Button1"_s)->click(); // "Giriş"
        });
        return pencere->exec();
    };
    TForm1 pencere;
    form = &pencere;
    pencere.FormCreate();
    pencere.show();
    QElapsedTimer sinir;
    sinir.start();
    while (olcum.sure < 0 && sinir.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    TSeamler::TumGorevleriBekle();
    return olcum;
}

int Calistir(const TAyarlar& a) {
    qputenv("TEVRANO_SUNUCU", TEVRANO_SUNUCU_YOLU);
    TEvKlasoru ev;
    std::fprintf(stderr, "seeding the demo data (%d items)...\n", a.stokAdedi);
    TSunucuSureci sunucu(a.stokAdedi);
    const auto baslat = [&sunucu] {
        sunucu.Durdur();
        if (!sunucu.Baslat())
            return false;
        Yonelt(sunucu.Port(), sunucu.Port());
        return true;
    };
    if (!baslat()) {
        std::fprintf(stderr, "bench_acilis: the server did not start\n");
        return 1;
    }
    TSahteMakine makine(u"TEST-MAKINE-3"_s); // bound to BAYI3 by the demo data
    TSeamler seamler;
    std::vector<double> sureler;
    double enUzunDurma = 0;
    for (int i = 0; i < a.tekrar; ++i) {
        if (i > 0 && !a.sicak && !baslat()) {
            std::fprintf(stderr, "bench_acilis: the server did not start again\n");
            return 1;
        }
        ev.Temizle();
        const TOlcum o = BirAcilis(seamler);
        if (o.sure < 0) {
            std::fprintf(stderr, "bench_acilis: start-up %d never filled (%s)\n", i + 1,
                         qPrintable(seamler.MesajMetinleri().join(u" | "_s)));
            return 1;
        }
        std::printf("start-up %2d: %7.1f ms  (longest stall %5.1f ms)\n", i + 1, o.sure, o.durma);
        sureler.push_back(o.sure);
        enUzunDurma = std::max(enUzunDurma, o.durma);
    }
    std::printf("\"Giriş\" to filled: first %.1f ms, median %.1f ms, slowest %.1f ms (goal <= 1500 ms)\n",
                sureler.front(), Medyan(sureler), *std::max_element(sureler.begin(), sureler.end()));
    std::printf("longest stall of the user-interface thread: %.1f ms\n", enUzunDurma);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Calistir(AyarlariOku(app));
}
