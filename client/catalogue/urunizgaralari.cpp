/*
 * Builds the column lists and the grids of the two product tabs. OrtakSutunlar lays down the
 * shared leading columns, and YenilerSutunlari and KampanyaliSutunlari append each grid's price
 * and icon columns. UrunIzgarasiOlustur turns a column list into a grid bound to the given data
 * source, with the row height, colours, header font and an OEM1 summary. UrunIzgarasiDuzenle is
 * the re-layout the tabs call on resize, choosing between proportional widths and best fit by the
 * main window's width.
 */
#include "client/catalogue/urunizgaralari.h"

#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"
#include "platform/grid/simgeler.h"
#include "platform/widgets/pencerekiti.h"

using namespace Qt::StringLiterals;

namespace katalog {

namespace {

using grid::TSutun;

using grid::Gizli;
using grid::Ortali;
using grid::Sayi;
using grid::Simge;
using grid::Yazi;

// The columns both grids begin with, up to the order figures.
void OrtakSutunlar(std::vector<TSutun>& s, bool sarilan, bool resimli) {
    // `sarilan` goes to every text column of this block: the campaign grid passes true and the
    // new-products grid false, so only the campaign grid wraps this text.
    s.push_back(Yazi(u"OEM1"_s, u"Oem1"_s, false, 2, sarilan));
    s.push_back(Yazi(u"OEM2"_s, u"Oem2"_s, false, 2, sarilan));
    s.push_back(Yazi(u"OEM3"_s, u"Oem3"_s, false, 2, sarilan));
    s.push_back(Yazi(u"BARKOD"_s, u"Barkod"_s, true, 2, sarilan));
    s.push_back(Yazi(u"ADI"_s, u"Açıklama"_s, true, 3, sarilan));
    s.push_back(Yazi(u"OEM4"_s, u"Oem4"_s, false, 2, sarilan));
    s.push_back(Gizli(Sayi(u"STOK_STOKNO"_s, {}, false, 1)));
    // Only the campaign grid asks for the picture column, so every later column sits one place
    // further along there than in the new-products grid.
    if (resimli)
        s.push_back(Simge(u"RESIM"_s, u"Resim"_s, 1, grid::ResimSimgeHaritasi()));
    s.push_back(Yazi(u"FINISHKOD"_s, u"Finish Kod"_s, true, 2, sarilan));
    s.push_back(Yazi(u"URETICIKODU"_s, u"Üretici Kod"_s, false, 2, sarilan));
    s.push_back(Gizli(Yazi(u"BARKOD_BARKODNO"_s, {}, false, 1, sarilan)));
    s.push_back(Yazi(u"DIGERADI"_s, u"Diğer Adı"_s, false, 3, sarilan));
    s.push_back(Gizli(Yazi(u"DPKOD"_s, {}, false, 2, sarilan)));
    s.push_back(Yazi(u"OEMNO"_s, u"Oem No"_s, false, 2, sarilan));
    s.push_back(Yazi(u"BIRIM"_s, u"Birim"_s, true, 1, sarilan));
    s.push_back(Yazi(u"MARKA"_s, u"Marka"_s, true, 2, sarilan));
    s.push_back(Yazi(u"MODEL"_s, u"Model"_s, true, 2, sarilan));
    s.push_back(Yazi(u"ANAGRUP"_s, u"Ana Grup"_s, false, 2, sarilan));
    s.push_back(Yazi(u"OZELKOD"_s, u"Özel Kod"_s, false, 2, sarilan));
    // Stock and order figures are for the sales staff; the user-type adaptation shows and offers them.
    s.push_back(Gizli(Sayi(u"KALAN"_s, {}, false, 1)));
    s.push_back(Gizli(Yazi(u"PKOD"_s, {}, false, 1, sarilan)));
    // KDV is the only column of this tail not wrapped in Gizli, yet its caption is empty and its
    // third argument false like theirs.
    s.push_back(Sayi(u"KDV"_s, {}, false, 1));
    s.push_back(Gizli(Sayi(u"ALINANSIPARIS"_s, {}, false, 1)));
    s.push_back(Gizli(Sayi(u"VERILENSIPARIS"_s, {}, false, 1)));
}

grid::TVeriIzgarasi* UrunIzgarasiOlustur(QWidget* sahip, const QString& ad, std::vector<TSutun> sutunlar,
                                         const grid::TVeriIzgarasi::TRenkler& renkler, const QFont& yaziTipi,
                                         datasnap::TDataSource* kaynak) {
    grid::TVeriIzgarasi* izgara =
        grid::IzgaraOlustur(sahip,
                            {.ad = ad,
                             .sutunlar = std::move(sutunlar),
                             .satirYuksekligi = UrunSatirYuksekligi,
                             .renkler = renkler,
                             .yaziAilesi = u"Arial"_s, // the header's bold 13-pixel Arial
                             .altOzetler = {grid::TOzet{.alan = u"OEM1"_s, .tur = grid::TOzetTuru::Sayi}}},
                            kaynak);
    izgara->SetYaziTipi(yaziTipi);
    return izgara;
}

} // namespace

std::vector<TSutun> YenilerSutunlari() {
    std::vector<TSutun> s;
    OrtakSutunlar(s, false, false);
    // Here FIYAT starts switched off under the caption "Liste Fiyatı2"; in the campaign grid the
    // same field is the visible campaign price.
    s.push_back(Sayi(u"FIYAT"_s, u"Liste Fiyatı2"_s, false, 2));
    // The second icon is empty where the campaign grid's K column has the flag, so that value
    // draws no icon in this grid.
    s.push_back(Simge(u"K"_s, u"Kampanyalı"_s, 1, grid::EvetHayirSimgeHaritasi(grid::KampanyaSimgesi(), QIcon())));
    s.push_back(Sayi(u"LISTEFIYAT1"_s, u"Liste Fiyatı"_s, true, 2));
    s.push_back(Sayi(u"KAMPFIYAT"_s, u"Kampanyalı Fiyatı"_s, true, 2));
    // Here the centred discount text comes before its hidden numeric field; the campaign grid has
    // them the other way round. This grid never wraps it.
    s.push_back(Ortali(Yazi(u"INDIRIMYAZI"_s, u"Indirim Oran"_s, true, 2, false)));
    s.push_back(Gizli(Sayi(u"INDIRIM"_s, u"İndirim Oran"_s, false, 1)));
    s.push_back(Sayi(u"NETFIYAT"_s, u"Net Fiyatı"_s, true, 2));
    s.push_back(Sayi(u"KDVDAHIL"_s, u"KDV Dahil Fiyat"_s, true, 2));
    return s;
}

std::vector<TSutun> KampanyaliSutunlari() {
    std::vector<TSutun> s;
    OrtakSutunlar(s, true, true);
    // In this grid ESKIFIYAT carries the list-price caption and FIYAT the campaign price.
    s.push_back(Sayi(u"ESKIFIYAT"_s, u"Liste Fiyatı"_s, true, 2));
    s.push_back(Sayi(u"FIYAT"_s, u"Kampanyalı Fiyatı"_s, true, 2));
    // The first flag for "no" (and for any other value of Y), the second for "yes".
    s.push_back(Simge(u"Y"_s, u"Yeni"_s, 1,
                      grid::EvetHayirSimgeHaritasi(grid::YeniSimgesi(), grid::BayrakSimgesi(), grid::BayrakSimgesi())));
    s.push_back(Simge(u"K"_s, u"Kampanyalı"_s, 1,
                      grid::EvetHayirSimgeHaritasi(grid::KampanyaSimgesi(), grid::BayrakSimgesi())));
    s.push_back(Gizli(Sayi(u"INDIRIM"_s, u"İndirim Oran"_s, false, 1)));
    s.push_back(Ortali(Yazi(u"INDIRIMYAZI"_s, u"İndirim Oran"_s, true, 2, true)));
    s.push_back(Sayi(u"NETFIYAT"_s, u"Net Fiyatı"_s, true, 2));
    s.push_back(Sayi(u"KDVDAHIL"_s, u"KDV Dahil Fiyat"_s, true, 2));
    // DURUM is the last column, and only the campaign grid has it.
    s.push_back(Simge(u"DURUM"_s, u"Durum"_s, 1, grid::DurumSimgeHaritasi()));
    return s;
}

grid::TVeriIzgarasi* YenilerIzgarasiOlustur(QWidget* sahip, datasnap::TDataSource* kaynak) {
    grid::TVeriIzgarasi::TRenkler renkler;
    std::swap(renkler.ciftSatir, renkler.tekSatir); // white even rows, grey odd rows
    return UrunIzgarasiOlustur(sahip, u"cxGrid6"_s, YenilerSutunlari(), renkler, kit::YaziTipi(u"Tahoma"_s, 13, false),
                               kaynak);
}

grid::TVeriIzgarasi* KampanyaliIzgarasiOlustur(QWidget* sahip, datasnap::TDataSource* kaynak) {
    // Empty braces keep the default row colours, the pair the new-products grid swaps.
    return UrunIzgarasiOlustur(sahip, u"cxkampanyali"_s, KampanyaliSutunlari(), {},
                               kit::YaziTipi(u"Arial"_s, 11, false), kaynak);
}

void UrunIzgarasiDuzenle(grid::TVeriIzgarasi& izgara, int pencereGenisligi) {
    // For example, a 1153-pixel window shares the width by weights, while a window of 1152 pixels
    // or less fits each column to its content.
    if (pencereGenisligi > UrunListesiGenisSiniri)
        izgara.SutunlariOrantila(); // keeps the widths when every column is hidden
    else
        izgara.EnIyiSigdir();
}

} // namespace katalog
