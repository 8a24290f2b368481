// Showing a search result: decode a data packet of 1,000 rows × 35 columns from its JSON into
// the data set, let the bound grid take the new content and best-fit its columns. Also the
// memory a data set of 100,000 rows × 35 columns holds (counter "MiB": the heap it keeps once
// the decoded packet is gone).
#include "platform/datasnap/jsonreader.h"
#include "platform/datasnap/jsonwriter.h"
#include "platform/datasnap/tablecodec.h"
#include "platform/grid/izgara.h"
#include "platform/grid/simgeler.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using namespace datasnap;

// Stock-list shaped columns: 15 texts, 12 doubles, 5 integers, 3 dates.
TDSTable StokTablosu(int satirSayisi) {
    TDSTable tablo;
    for (int i = 0; i < 15; ++i)
        tablo.columns.append({QStringLiteral("YAZI%1").arg(i), TFieldType::WideString, 100});
    for (int i = 0; i < 12; ++i)
        tablo.columns.append({QStringLiteral("FIYAT%1").arg(i), TFieldType::Double});
    for (int i = 0; i < 4; ++i)
        tablo.columns.append({QStringLiteral("SAYI%1").arg(i), TFieldType::Int32});
    // The fifth integer column is named on its own: Sutunlar gives this name an icon column, and
    // its values `satir % 6` stay in 0..5.
    tablo.columns.append({QStringLiteral("DURUM"), TFieldType::Int32});
    for (int i = 0; i < 3; ++i)
        tablo.columns.append({QStringLiteral("TARIH%1").arg(i), TFieldType::Date});
    for (int satir = 0; satir < satirSayisi; ++satir) {
        QList<QVariant> degerler;
        for (int i = 0; i < 15; ++i)
            degerler << QStringLiteral("FREN BALATASI ÖN %1-%2").arg(satir).arg(i);
        for (int i = 0; i < 12; ++i)
            degerler << (satir * 13.37 + i * 1000.25);
        for (int i = 0; i < 4; ++i)
            degerler << (satir * 7 + i);
        degerler << satir % 6;
        for (int i = 0; i < 3; ++i)
            degerler << (45000.0 + satir % 365 + i);
        tablo.rows.push_back(std::move(degerler));
    }
    return tablo;
}

// Wraps the table under the key "datapacket", the one key PaketiOku reads.
QByteArray PaketJsonu(int satirSayisi) {
    TJsonWriter yazici;
    yazici.BeginObject();
    yazici.Key("datapacket");
    WriteTable(yazici, StokTablosu(satirSayisi));
    yazici.EndObject();
    return yazici.Take();
}

// The packet decoded from the answer text, as the proxy decodes it.
TDSTable PaketiOku(const QByteArray& json) {
    TJsonReader okuyucu(json);
    TDSTable tablo;
    QString anahtar;
    okuyucu.BeginObject();
    // Other keys are skipped; with no "datapacket" key the returned table is empty, and a repeated
    // key keeps the last one read.
    while (okuyucu.NextKey(anahtar)) {
        if (anahtar == u"datapacket")
            tablo = ReadTable(okuyucu);
        else
            okuyucu.Skip();
    }
    okuyucu.End();
    return tablo;
}

std::vector<grid::TSutun> Sutunlar(const TDSTable& tablo) {
    std::vector<grid::TSutun> sutunlar;
    for (const TFieldDef& alan : tablo.columns) {
        grid::TSutun sutun{.alan = alan.name};
        // The name is tested before the type, so the Int32 column DURUM becomes an icon column
        // rather than a number column.
        if (alan.name == QLatin1String("DURUM")) {
            sutun.tur = grid::TSutunTuru::Simge;
            sutun.simgeler = grid::DurumSimgeHaritasi();
        } else if (alan.type == TFieldType::WideString) {
            sutun.tur = grid::TSutunTuru::SarilanYazi;
        } else if (alan.type == TFieldType::Date) {
            sutun.tur = grid::TSutunTuru::Tarih;
        } else {
            // Doubles and the other integers fall through to here.
            sutun.tur = grid::TSutunTuru::Sayi;
        }
        sutunlar.push_back(std::move(sutun));
    }
    return sutunlar;
}

void BM_PaketiIzgaradaGoster(benchmark::State& durum) {
    const int satirSayisi = static_cast<int>(durum.range(0));
    // The JSON is built once outside the timing loop, so only decoding, loading and fitting are
    // timed.
    const QByteArray json = PaketJsonu(satirSayisi);
    TClientDataSet veri;
    TDataSource kaynak;
    kaynak.SetDataSet(&veri);
    grid::TVeriIzgarasi izgara;
    // With zero rows the table supplies only the 35 column definitions.
    izgara.SetSutunlar(Sutunlar(StokTablosu(0)));
    izgara.SetVeriKaynagi(&kaynak);
    izgara.SetSatirYuksekligi(40);
    izgara.resize(1350, 600);
    izgara.show();
    // Lets the first show and layout finish before timing starts.
    QApplication::processEvents();
    for (auto _ : durum) {
        // As a load does it: the content and its display formats with the controls disabled.
        veri.DisableControls();
        // Each iteration decodes the JSON again, so the parse is part of the measured time.
        veri.SetData(TDataPacket{PaketiOku(json)});
        for (int i = 0; i < veri.FieldCount(); ++i)
            if (veri.Fields(i)->IsFloat())
                veri.Fields(i)->SetDisplayFormat(QStringLiteral("#,###,##0.00"));
        veri.EnableControls();
        // Fitting comes after EnableControls so it works on the newly shown content.
        izgara.EnIyiSigdir();
        benchmark::DoNotOptimize(izgara.SatirSayisi());
    }
    // Checks the last iteration's result: the grid's row count must equal the packet's rows.
    if (izgara.SatirSayisi() != satirSayisi)
        durum.SkipWithError("the grid does not show every row");
    // Rows per iteration times iterations, so the report gives rows per second.
    durum.SetItemsProcessed(durum.iterations() * satirSayisi);
}
BENCHMARK(BM_PaketiIzgaradaGoster)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Bytes in use on the heap.
double HeapBytes() {
    // glibc's count of bytes in allocated heap blocks.
    return static_cast<double>(mallinfo2().uordblks);
}

void BM_VeriKumesiBellegi(benchmark::State& durum) {
    const int satirSayisi = static_cast<int>(durum.range(0));
    const QByteArray json = PaketJsonu(satirSayisi);
    double bayt = 0;
    for (auto _ : durum) {
        auto veri = std::make_unique<TClientDataSet>();
        // Taken after the data set is constructed, so only SetData's growth counts.
        const double once = HeapBytes();
        // The temporary packet dies at the end of this statement, before the second reading, so
        // the difference is what the data set itself keeps.
        veri->SetData(TDataPacket{PaketiOku(json)});
        bayt = HeapBytes() - once;
        benchmark::DoNotOptimize(veri->RecordCount());
    }
    durum.counters["MiB"] = bayt / (1024.0 * 1024.0);
    // E.g. 100,000 rows in 350 MiB would give about 3,670 bytes per row.
    durum.counters["B/row"] = bayt / satirSayisi;
}
// One iteration suffices, since the counters keep only the last run's difference.
BENCHMARK(BM_VeriKumesiBellegi)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is already set, so the grid can be shown without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication takes out the Qt options it recognises before benchmark::Initialize parses the
    // rest, and it must exist before any widget is built.
    QApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
