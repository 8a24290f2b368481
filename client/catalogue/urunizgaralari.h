#pragma once

// The grids of the tabs "Yeni Stoklar" (`cxGrid6`) and "Kampanyalı Stoklar" (`cxkampanyali`):
// their columns with the icon columns, their look and their re-layout by window width.

#include "platform/grid/sutun.h"

#include <vector>

class QWidget;

namespace datasnap {
class TDataSource;
}
namespace grid {
class TVeriIzgarasi;
}

namespace katalog {

// A window wider than this shares the width among the columns by their weights; at this width or
// less every column is fitted to its content.
inline constexpr int UrunListesiGenisSiniri = 1152;
inline constexpr int UrunSatirYuksekligi = 40;

// The columns in grid order, with captions, kinds, weights, first visibility and chooser offer.
std::vector<grid::TSutun> YenilerSutunlari();
std::vector<grid::TSutun> KampanyaliSutunlari();

// The grids bound to `kaynak`: read-only, whole rows, incremental search, header filters, the
// column chooser, rows and header 40 pixels high, the row count under "Oem1". The new-products
// grid writes Tahoma 13 on white even rows; the campaign grid Arial 11, wrapped, on grey even rows.
grid::TVeriIzgarasi* YenilerIzgarasiOlustur(QWidget* sahip, datasnap::TDataSource* kaynak);
grid::TVeriIzgarasi* KampanyaliIzgarasiOlustur(QWidget* sahip, datasnap::TDataSource* kaynak);

// Re-layout for a main window `pencereGenisligi` pixels wide: proportional widths above the
// limit, best fit at it or below.
void UrunIzgarasiDuzenle(grid::TVeriIzgarasi& izgara, int pencereGenisligi);

} // namespace katalog
