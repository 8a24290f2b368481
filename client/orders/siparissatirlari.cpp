/*
 * Keeps one table of order-line columns and turns it into the column lists of the three views. For
 * each view, a table row records whether its column is shown at first, only offered in the
 * chooser, or hidden for good. SiparisSatiriSutunlari walks the table in order, asks Yeri for the
 * current view's place and maps it to the gorunur and secicide flags. It then sets centring and
 * icons for the special columns. SiparisSatiriIzgarasi hands that list to IzgaraOlustur together
 * with the row height, font and footer summaries.
 */
#include "client/orders/siparissatirlari.h"

#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"
#include "platform/grid/simgeler.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace siparis {

namespace {

using grid::TSutun;
using grid::TSutunTuru;

// How a column stands in one window.
enum class TYer {
    Gorunur, // shown at first (and offered in the chooser)
    Secici,  // hidden, offered in the chooser
    Gizli,   // hidden for good
};

// One column and where it stands in the lines of an order, the balances and the movements.
struct TSatirSutunu {
    QString alan;
    QString baslik;
    TSutunTuru tur;
    // The relative width weight, copied to the grid unchanged. Most columns use 1, the code
    // columns use 2 and STOKADI uses 3.
    int agirlik;
    // One place per view, in the order of TSatirGorunumu: detail, balances, movements. Yeri picks
    // one of the three.
    TYer ayrinti, bakiye, hareket;
};

// One-letter aliases so that each table row fits on a single line. They are visible only inside
// this unnamed namespace.
constexpr auto G = TYer::Gorunur;
constexpr auto S = TYer::Secici;
constexpr auto X = TYer::Gizli;
constexpr auto Yazi = TSutunTuru::Yazi;
constexpr auto Sayi = TSutunTuru::Sayi;
constexpr auto Tarih = TSutunTuru::Tarih;

// In grid order. The columns that only sales staff see (ILKFIYAT, ELDEKI, ALINANSIPARIS,
// VERILENSIPARIS) and the status column are hidden here; the windows show them by user type.
const std::vector<TSatirSutunu>& Tablo() {
    // A function-local static, built on the first call. The language guarantees a single
    // initialisation, and the returned reference stays valid for the rest of the program. No row
    // without a caption is shown at first in any view, though INDIRIMORANI2 to 4 and some code
    // columns are offered in the chooser without one.
    static const std::vector<TSatirSutunu> tablo = {
        {u"VERILISTARIHI"_s, u"Sipariş Tarihi"_s, Tarih, 1, G, G, G},
        {u"BARKOD"_s, u"Barkod"_s, Yazi, 2, G, G, G},
        {u"FINISHKOD"_s, u"FinishKod"_s, Yazi, 2, G, G, G},
        {u"OEMNO"_s, u"OEMNo"_s, Yazi, 2, G, G, G},
        {u"STOKADI"_s, u"Stok Açıklama"_s, Yazi, 3, G, G, G},
        {u"MIKTAR"_s, u"Miktar"_s, Sayi, 1, G, G, G},
        {u"BIRIMFIYAT"_s, u"Birim Fiyat"_s, Sayi, 1, G, G, G},
        {u"TUTAR"_s, u"Tutar"_s, Sayi, 1, G, G, G},
        {u"INDIRIMYAZI"_s, u"İn.Oranı%"_s, Yazi, 2, G, G, X},
        {u"INDIRIMORANI1"_s, u"İn.Oranı%"_s, Sayi, 1, S, S, G},
        {u"NETBIRIMFIYAT"_s, u"Net Fiyat"_s, Sayi, 1, G, G, G},
        {u"KDV"_s, u"KDV"_s, Sayi, 1, G, G, G},
        {u"VERGITUTARI"_s, u"Vergi Tutarı"_s, Sayi, 1, G, G, G},
        {u"NETTUTAR"_s, u"Net Tutar"_s, Sayi, 1, G, G, G},
        {u"VEREN"_s, u"Veren"_s, Yazi, 1, G, G, G},
        {u"TESLIMEDILEN"_s, u"Teslim Edilen"_s, Sayi, 1, G, G, G},
        {u"KALAN"_s, u"Kalan Bakiye"_s, Sayi, 1, G, G, G},
        {u"DURUM"_s, u"Durum"_s, TSutunTuru::Simge, 1, X, G, G},
        {u"ILKFIYAT"_s, u"İlk Fiyat"_s, Sayi, 1, X, X, X},
        {u"ELDEKI"_s, u"Eldeki"_s, Sayi, 1, X, X, X},
        {u"ALINANSIPARIS"_s, {}, Sayi, 1, X, X, X},
        {u"VERILENSIPARIS"_s, {}, Sayi, 1, X, X, X},
        {u"SIRANO"_s, {}, Sayi, 1, X, X, X},
        {u"SIPARISNO"_s, u"Sipariş No"_s, Sayi, 1, S, X, X},
        {u"CARINO"_s, {}, Sayi, 1, X, X, X},
        {u"TARIH"_s, u"Tarih"_s, Tarih, 1, S, S, S},
        {u"AKTAR"_s, {}, Sayi, 1, X, X, X},
        {u"STOKNO"_s, {}, Sayi, 1, X, X, X},
        {u"INDIRIMORANI2"_s, {}, Sayi, 1, S, S, X},
        {u"INDIRIMORANI3"_s, {}, Sayi, 1, S, S, X},
        {u"INDIRIMORANI4"_s, {}, Sayi, 1, S, S, X},
        {u"INDIRIMTUTAR"_s, u"İndirim Tutar"_s, Sayi, 1, X, X, X},
        {u"KUR"_s, u"Kur"_s, Yazi, 1, S, S, S},
        {u"KURTL"_s, {}, Sayi, 1, X, X, X},
        {u"VERENIDNO"_s, {}, Sayi, 1, X, X, X},
        {u"SAAT"_s, u"Saat"_s, Yazi, 1, S, S, S},
        {u"TESLIMID"_s, {}, Sayi, 1, X, X, X},
        {u"KARGOID"_s, {}, Sayi, 1, X, X, X},
        {u"ACIKLAMA"_s, u"Açıklama"_s, Yazi, 1, S, S, S},
        {u"IDNO"_s, {}, Sayi, 1, X, X, X},
        {u"VERENSIRANO"_s, {}, Sayi, 1, X, X, X},
        {u"CARIKOD"_s, u"Cari Kod"_s, Yazi, 1, X, X, X},
        {u"CARIADI"_s, u"Cari Adı"_s, Yazi, 1, X, X, X},
        {u"OEM1"_s, {}, Yazi, 1, S, S, S},
        {u"OEM2"_s, {}, Yazi, 1, S, S, S},
        {u"OEM3"_s, {}, Yazi, 1, S, S, S},
        {u"OEM4"_s, {}, Yazi, 1, S, S, S},
        {u"STOK_STOKNO"_s, {}, Sayi, 1, X, X, X},
        {u"URETICIKODU"_s, {}, Yazi, 1, X, X, X},
        {u"DIGERADI"_s, {}, Yazi, 1, S, S, S},
        {u"DPKOD"_s, {}, Yazi, 1, S, S, S},
        {u"MARKA"_s, u"Marka"_s, Yazi, 1, S, S, S},
        {u"MODEL"_s, u"Model"_s, Yazi, 1, S, S, S},
        {u"ANAGRUP"_s, u"Ana Grup"_s, Yazi, 1, S, S, S},
        {u"OZELKOD"_s, u"Özel Kod"_s, Yazi, 1, S, S, S},
        {u"PKOD"_s, {}, Yazi, 1, S, S, S},
        {u"TESLIM"_s, {}, Yazi, 1, X, X, X},
        {u"KARGO"_s, {}, Yazi, 1, X, X, X},
        {u"STOKHAR_NO"_s, {}, Sayi, 1, X, X, X},
    };
    return tablo;
}

// The return after the switch is reached only for a value outside the three enumerators, such as a
// cast integer. Such a view gets every column hidden for good.
TYer Yeri(const TSatirSutunu& s, TSatirGorunumu gorunum) {
    switch (gorunum) {
    case TSatirGorunumu::Ayrinti:
        return s.ayrinti;
    case TSatirGorunumu::Bakiye:
        return s.bakiye;
    case TSatirGorunumu::Hareket:
        return s.hareket;
    }
    return TYer::Gizli;
}

} // namespace

// Each table row yields exactly one TSutun, in table order, whatever the view. The views differ
// only in their flags, never in which columns exist.
std::vector<TSutun> SiparisSatiriSutunlari(TSatirGorunumu gorunum) {
    std::vector<TSutun> sutunlar;
    for (const TSatirSutunu& s : Tablo()) {
        const TYer yer = Yeri(s, gorunum);
        // Gorunur sets both flags, Secici sets only secicide, and Gizli clears both. So every
        // shown column is also offered in the chooser.
        TSutun sutun{.alan = s.alan,
                     .baslik = s.baslik,
                     .gorunur = yer == TYer::Gorunur,
                     .secicide = yer != TYer::Gizli,
                     .agirlik = s.agirlik,
                     .tur = s.tur};
        // The text column INDIRIMYAZI is centred. INDIRIMORANI1 has the same caption, and the
        // views choose between the two: detail and balances show the text and offer the number,
        // while movements show the number and hide the text.
        if (s.alan == u"INDIRIMYAZI"_s)
            sutun.hiza = Qt::AlignHCenter;
        // Only DURUM has the Simge kind. Its values are drawn as icons from the status map,
        // centred.
        if (s.tur == TSutunTuru::Simge) {
            sutun.hiza = Qt::AlignHCenter;
            sutun.simgeler = grid::DurumSimgeHaritasi();
        }
        sutunlar.push_back(std::move(sutun));
    }
    return sutunlar;
}

grid::TVeriIzgarasi* SiparisSatiriIzgarasi(QWidget* sahip, const QString& ad, TSatirGorunumu gorunum,
                                           datasnap::TDataSource* kaynak) {
    // The column list is built fresh on each call, so a grid starts from the table's flags. The
    // windows change flags per user type afterwards with SutunuAyarla.
    return grid::IzgaraOlustur(sahip,
                               {.ad = ad,
                                .sutunlar = SiparisSatiriSutunlari(gorunum),
                                .satirYuksekligi = 40,
                                .yaziAilesi = u"Tahoma"_s,
                                .altOzetler = {grid::TOzet{.alan = u"VERILISTARIHI"_s, .tur = grid::TOzetTuru::Sayi},
                                               grid::TOzet{.alan = u"MIKTAR"_s, .tur = grid::TOzetTuru::Toplam},
                                               grid::TOzet{.alan = u"KALAN"_s, .tur = grid::TOzetTuru::Toplam}}},
                               kaynak);
}

} // namespace siparis
