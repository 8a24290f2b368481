/*
 * Holds the statement's rules apart from the page. EkstreTablosu turns the server's reader into a
 * table that always has BAKIYE and D columns of the right kinds. BakiyeHesapla then fills those
 * columns row by row with BakiyeYuvarla and BakiyeIsareti. EvrakTuruBul maps a row's TURADI to the
 * document it opens, and EkstreSutunlari and EkstreIzgarasiOlustur describe and build the grid
 * that shows the result.
 */
#include "client/account/ekstre.h"

#include "client/remote/sayilar.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"

using namespace Qt::StringLiterals;
using datasnap::TFieldType;

namespace hesap {

TEvrakTuru EvrakTuruBul(const QString& turAdi) {
    // The exact names are tested first; "Satış Faturası" then falls to the contains test and gives
    // Fatura, while lower-case "tahsilat" gives Yok.
    if (turAdi == u"Tediye"_s || turAdi == u"Tahsilat"_s)
        return TEvrakTuru::Tahsilat;
    if (turAdi.contains(u"Fatura"_s, Qt::CaseSensitive))
        return TEvrakTuru::Fatura;
    return TEvrakTuru::Yok;
}

QString BakiyeIsareti(double bakiye) {
    if (bakiye > 0)
        return u"B"_s;
    if (bakiye < 0)
        return u"A"_s;
    return u" "_s;
}

double BakiyeYuvarla(double deger) {
    const double yuvarlak = Yuvarla(deger);
    return yuvarlak == 0 ? 0.0 : yuvarlak; // -0 becomes +0
}

void BakiyeHesapla(datasnap::TClientDataSet& ekstre) {
    const datasnap::TField* borc = ekstre.FindField(u"BORC");
    const datasnap::TField* alacak = ekstre.FindField(u"ALACAK");
    datasnap::TField* bakiyeAlani = ekstre.FindField(u"BAKIYE");
    datasnap::TField* isaret = ekstre.FindField(u"D");
    if (!ekstre.Active() || !borc || !alacak || !bakiyeAlani || !isaret)
        return;
    // Controls linked to the dataset are kept from refreshing during the per-row Edit and Post; an
    // inactive dataset was already left alone above.
    const datasnap::TControlsDisabled kapali(ekstre);
    double bakiye = 0;
    for (ekstre.First(); !ekstre.Eof(); ekstre.Next()) {
        // Rounding at each row keeps the stored running sum equal to what the previous row shows.
        // Example: rows (BORC 100, ALACAK 0), (0, 150) and (50, 0) give 100 "B", then -50 "A",
        // then 0 " ".
        bakiye = BakiyeYuvarla(bakiye + (borc->AsFloat() - alacak->AsFloat()));
        ekstre.Edit();
        bakiyeAlani->SetValue(bakiye);
        isaret->SetValue(BakiyeIsareti(bakiye));
        ekstre.Post();
    }
    ekstre.First();
}

namespace {

// The column `ad` of `tablo` as a column of kind `tur`, appended (empty) when it is missing.
void SutunuSagla(datasnap::TDSTable& tablo, QStringView ad, TFieldType tur, int boy) {
    const int i = tablo.ColumnIndex(ad);
    // A column that exists with another kind keeps its place and size, and each row's value is
    // converted in place; one of the right kind is left exactly as it is.
    if (i >= 0) {
        datasnap::TFieldDef& tanim = tablo.columns[i];
        if (tanim.type != tur) {
            tanim.type = tur;
            for (QList<QVariant>& satir : tablo.rows)
                satir[i] = datasnap::ConvertToFieldType(satir[i], tur);
        }
        return;
    }
    tablo.columns.append({ad.toString(), tur, boy});
    // Every row gets a null value so the rows stay as wide as the column list.
    for (QList<QVariant>& satir : tablo.rows)
        satir.append(QVariant());
}

} // namespace

datasnap::TDSTable EkstreTablosu(datasnap::TDBXReader& okuyucu) {
    datasnap::TDSTable tablo;
    tablo.columns = okuyucu.Columns();
    const int sutunSayisi = okuyucu.ColumnCount();
    while (okuyucu.Next()) {
        QList<QVariant> satir;
        // This leaves room for the two columns SutunuSagla may append.
        satir.reserve(sutunSayisi + 2);
        for (int i = 0; i < sutunSayisi; ++i)
            satir.append(okuyucu.Value(i));
        tablo.rows.push_back(std::move(satir));
    }
    SutunuSagla(tablo, u"BAKIYE", TFieldType::Double, 0);
    SutunuSagla(tablo, u"D", TFieldType::WideString, 1);
    return tablo;
}

namespace {

using grid::TSutun;
using grid::TSutunTuru;

TSutun Sutun(const QString& alan, const QString& baslik, TSutunTuru tur, int genislik, Qt::Alignment hiza = {}) {
    return {.alan = alan, .baslik = baslik, .tur = tur, .hiza = hiza, .genislik = genislik};
}

// Hidden and never offered in the chooser.
TSutun Gizli(const QString& alan) {
    return {.alan = alan, .gorunur = false, .secicide = false, .agirlik = 0, .hiza = Qt::AlignLeft};
}

} // namespace

std::vector<TSutun> EkstreSutunlari() {
    constexpr auto Yazi = TSutunTuru::Yazi;
    constexpr auto Sayi = TSutunTuru::Sayi;
    std::vector<TSutun> s;
    s.push_back(Gizli(u"CARINO"_s));
    s.push_back(Sutun(u"TARIH"_s, u"Tarih"_s, TSutunTuru::Tarih, 110));
    s.push_back(Sutun(u"TURADI"_s, u"Tür Adı"_s, Yazi, 160));
    s.push_back(Sutun(u"EVRAK"_s, u"Evrak No"_s, Yazi, 150));
    s.push_back(Sutun(u"BORC"_s, u"Borç"_s, Sayi, 130, Qt::AlignRight));
    s.push_back(Sutun(u"ALACAK"_s, u"Alacak"_s, Sayi, 130, Qt::AlignRight));
    s.push_back(Sutun(u"KUR"_s, u"Kur"_s, Yazi, 60, Qt::AlignLeft));
    s.push_back(Sutun(u"BAKIYE"_s, u"Bakiye"_s, Sayi, 130, Qt::AlignRight));
    // The mark column has no header and sits right after BAKIYE.
    TSutun isaret = Sutun(u"D"_s, {}, Yazi, 40, Qt::AlignHCenter);
    s.push_back(isaret);
    s.push_back(Gizli(u"IDNO"_s));
    s.push_back(Sutun(u"ACIKLAMA"_s, u"Açıklama"_s, Yazi, 300));
    return s;
}

grid::TVeriIzgarasi* EkstreIzgarasiOlustur(QWidget* sahip, datasnap::TDataSource* kaynak) {
    // Both footer sums use the shared number format.
    const QString bicim = SayiBicimi;
    grid::TVeriIzgarasi* izgara = grid::IzgaraOlustur(
        sahip,
        {.ad = u"cxGrid5"_s,
         .sutunlar = EkstreSutunlari(),
         .siralanabilir = false,
         .baslikYuksekligi = 40,
         .satirYuksekligi = 40,
         .yaziAilesi = u"Tahoma"_s,
         .altOzetler = {grid::TOzet{.alan = u"BORC"_s, .tur = grid::TOzetTuru::Toplam, .bicim = bicim},
                        grid::TOzet{.alan = u"ALACAK"_s, .tur = grid::TOzetTuru::Toplam, .bicim = bicim}}},
        kaynak);
    QFont yazi(u"Tahoma"_s);
    // Body and header use the same 15-pixel Tahoma, the header in bold.
    yazi.setPixelSize(15);
    izgara->SetYaziTipi(yazi);
    yazi.setBold(true);
    izgara->SetBaslikYaziTipi(yazi);
    izgara->SetGenisligeSigdir(true);
    // TCariEkstreSayfasi looks up the item's object name H1 to connect it, so the two names must
    // stay equal.
    izgara->SetAcilirMenu(grid::AcilirMenuOlustur(izgara, u"popekstre"_s, {{u"H1"_s, u"Hareket İncele"_s}}));
    return izgara;
}

} // namespace hesap
