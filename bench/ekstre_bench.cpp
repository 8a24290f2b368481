// The statement of a customer with 20,000 movements: from the answer of CariEkstreVer arriving
// to the tab "Cari Ekstre" showing every row with its running balance.
//
// The fixture seeds the demo data into a temporary folder and gives the demo dealer BAYI3
// (customer 1) 20,000 movements in place of its own; the server runs in this process and the
// answer's bytes are taken once from a real call. Figures:
//   BM_EkstreCevabiniCoz     the answer's JSON decoded into a table, as the proxy does, and read
//                            out of its reader (the background half after the answer arrived);
//   BM_EkstreyiGoster        the user-interface half: the table into EKSTRE, the running
//                            balance, the number formats, the grid attached and painted;
//   BM_CevaptanEkrana        both, one after the other: the time the goal of 150 ms is about;
//   BM_SunucudanCevap        for context: the whole proxy call (server, transfer, decoding).
//
// Run: build/bench/bench_ekstre [--benchmark_repetitions=N]
#include "bench/sunucuici.h"
#include "client/account/cariekstresayfasi.h"
#include "client/account/ekstre.h"
#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/jsonreader.h"
#include "platform/datasnap/tablecodec.h"
#include "platform/grid/izgara.h"
#include "server/store/veritabani.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <httplib.h>

namespace {

constexpr int kHareketSayisi = 20000;
constexpr int kCari = 1; // the demo dealer BAYI3

// 20,000 movements of customer `cariNo` over about eight years, in place of its own: sales
// invoices, returns, collections and payments, the balance kept in CARILER as the seed does.
void HareketleriYaz(const QSqlDatabase& db, int cariNo) {
    TIslem islem(db);
    Calistir(db, QStringLiteral("DELETE FROM CARI_HAREKETLER WHERE CARINO = ?"), {cariNo});
    const int ilkNo = TekDeger(db, QStringLiteral("SELECT COALESCE(MAX(IDNO), 0) FROM CARI_HAREKETLER")).toInt() + 1;
    QSqlQuery ekle = Hazirla(db, QStringLiteral("INSERT INTO CARI_HAREKETLER (IDNO, CARINO, TARIH, VADETARIHI, "
                                                "TURADI, EVRAK, BORC, ALACAK, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                                "?, ?)"));
    static const char* const turler[] = {"Satış Faturası", "Satış Faturası", "Tahsilat", "İade Faturası", "Tediye"};
    std::uint32_t durum = 20250602;
    double borc = 0, alacak = 0;
    for (int i = 0; i < kHareketSayisi; ++i) {
        durum = durum * 1664525u + 1013904223u;
        const QString tur = QString::fromUtf8(turler[i % 5]);
        const double tutar = static_cast<double>(durum % 5000000) / 100.0 + 0.01;
        const bool borclu = tur == QLatin1String("Satış Faturası") || tur == QLatin1String("Tediye");
        const double tarih = 42500.0 + i * 0.145;
        const QVariantList degerler{ilkNo + i,
                                    cariNo,
                                    tarih,
                                    tarih + 30,
                                    tur,
                                    QStringLiteral("EV%1").arg(i, 8, 10, QLatin1Char('0')),
                                    borclu ? tutar : 0.0,
                                    borclu ? 0.0 : tutar,
                                    QStringLiteral("Hareket %1").arg(i)};
        for (int k = 0; k < degerler.size(); ++k)
            DegerBagla(ekle, k, degerler[k]);
        Calistir(ekle);
        (borclu ? borc : alacak) += tutar;
    }
    Calistir(db, QStringLiteral("UPDATE CARILER SET TLBORC = ?, TLALACAK = ?, TLBAKIYE = ? WHERE CARINO = ?"),
             {borc, alacak, borc - alacak, cariNo});
    islem.Onayla();
}

// The seeded database, the server in this process and the answer's bytes.
struct TDunya {
    QTemporaryDir klasor;
    QString db;
    std::unique_ptr<TSunucu> sunucu;
    QByteArray cevap;

    TDunya() {
        db = klasor.filePath(QStringLiteral("ekstre.db"));
        {
            TVeritabani v(db);
            TohumAyarlari t;
            t.stokAdedi = 300;
            t.resimOrani = 0;
            Tohumla(v.Baglanti(), t);
            HareketleriYaz(v.Baglanti(), kCari);
        }
        sunucu = std::make_unique<TSunucu>(db);
        httplib::Client http("127.0.0.1", sunucu->Port());
        http.set_basic_auth("BAYI3", "1234");
        const std::string govde = "{\"_parameters\":[1]}";
        auto r = http.Post("/datasnap/rest/TServerMethods1/%22CariEkstreVer%22", govde, "application/json");
        if (r && r->status == 200)
            cevap = QByteArray::fromStdString(r->body);
        else
            std::fprintf(stderr, "CariEkstreVer failed: %s\n", r ? r->body.c_str() : "no answer");
    }
};

TDunya* dunya = nullptr;

// The offscreen platform warns on every window it shows; the figures are what this prints.
void Mesaj(QtMsgType tur, const QMessageLogContext&, const QString& metin) {
    if (tur != QtDebugMsg && !metin.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(metin));
}

// The answer {"result": [{"table": ...}]} decoded as the proxy decodes a row table.
datasnap::TDSTable CevabiCoz(const QByteArray& cevap) {
    using datasnap::TJsonReader;
    TJsonReader okuyucu(cevap);
    datasnap::TDSTable tablo;
    QString anahtar;
    okuyucu.BeginObject();
    while (okuyucu.NextKey(anahtar)) {
        if (anahtar != u"result") {
            okuyucu.Skip();
            continue;
        }
        okuyucu.BeginArray();
        while (okuyucu.NextItem()) {
            okuyucu.BeginObject();
            while (okuyucu.NextKey(anahtar)) {
                if (anahtar == u"table")
                    tablo = datasnap::ReadTable(okuyucu);
                else
                    okuyucu.Skip();
            }
        }
    }
    okuyucu.End();
    return tablo;
}

// The background half after the answer arrived: decoded, then read out of its reader.
datasnap::TDSTable ArkaPlanYarisi(const QByteArray& cevap) {
    datasnap::TDBXReader okuyucu(CevabiCoz(cevap));
    return hesap::EkstreTablosu(okuyucu);
}

// The statement tab in a window of the main window's size.
struct TSekme {
    datasnap::TSQLConnection bagc;
    TSonucBilgisi sbilgi;
    std::unique_ptr<TCariEkstreSayfasi> sayfa;

    TSekme() {
        sayfa = std::make_unique<TCariEkstreSayfasi>(
            TSayfaOrtami{.bagc = &bagc, .sbilgi = &sbilgi, .sayiYaz = {}, .basligiGeriAl = {}, .oneGetir = {}},
            nullptr);
        sayfa->resize(1350, 560);
        sayfa->show();
        QApplication::processEvents();
    }

    // The user-interface half, up to the painted grid.
    void Goster(datasnap::TDSTable tablo) {
        sayfa->YuklemeyeBasla();
        sayfa->EkstreyiGoster(std::move(tablo));
        sayfa->EkstreIzgarasi()->Tablo()->viewport()->repaint();
    }

    bool Dogru() const {
        const datasnap::TClientDataSet& e = *sayfa->Ekstre();
        return e.RecordCount() == kHareketSayisi && sayfa->EkstreIzgarasi()->SatirSayisi() == kHareketSayisi &&
               !e.FieldByName(u"D")->AsString().isEmpty();
    }
};

void BM_EkstreCevabiniCoz(benchmark::State& durum) {
    for (auto _ : durum)
        benchmark::DoNotOptimize(ArkaPlanYarisi(dunya->cevap).rows.size());
    durum.SetItemsProcessed(durum.iterations() * kHareketSayisi);
}

void BM_EkstreyiGoster(benchmark::State& durum) {
    TSekme sekme;
    const datasnap::TDSTable tablo = ArkaPlanYarisi(dunya->cevap);
    for (auto _ : durum) {
        durum.PauseTiming();
        datasnap::TDSTable kopya = tablo;
        durum.ResumeTiming();
        sekme.Goster(std::move(kopya));
    }
    if (!sekme.Dogru())
        durum.SkipWithError("the tab does not show every movement with its balance");
    durum.SetItemsProcessed(durum.iterations() * kHareketSayisi);
}

void BM_CevaptanEkrana(benchmark::State& durum) {
    TSekme sekme;
    for (auto _ : durum)
        sekme.Goster(ArkaPlanYarisi(dunya->cevap));
    if (!sekme.Dogru())
        durum.SkipWithError("the tab does not show every movement with its balance");
    durum.SetItemsProcessed(durum.iterations() * kHareketSayisi);
}

void BM_SunucudanCevap(benchmark::State& durum) {
    datasnap::TSQLConnection baglanti;
    baglanti.Params().SetValues(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    baglanti.Params().SetValues(QStringLiteral("Port"), QString::number(dunya->sunucu->Port()));
    baglanti.Params().SetValues(QStringLiteral("DSAuthUser"), QStringLiteral("BAYI3"));
    baglanti.Params().SetValues(QStringLiteral("DSAuthPassword"), QStringLiteral("1234"));
    baglanti.Open();
    for (auto _ : durum) {
        TServerMethods1Client vekil(&baglanti);
        datasnap::TDBXReader* okuyucu = vekil.CariEkstreVer(kCari);
        benchmark::DoNotOptimize(okuyucu);
    }
    durum.SetItemsProcessed(durum.iterations() * kHareketSayisi);
}

BENCHMARK(BM_EkstreCevabiniCoz)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EkstreyiGoster)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CevaptanEkrana)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SunucudanCevap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    qInstallMessageHandler(Mesaj);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    KayitSiniflariniKaydet();
    benchmark::Initialize(&argc, argv);
    TDunya d;
    dunya = &d;
    if (d.cevap.isEmpty())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dunya = nullptr;
    return 0;
}
