#pragma once

// The order lines as the three windows after an order show them: the lines of one order, the open
// back-order balances and the order movements of an item. They read the same table of the server
// and share one column list; each window shows its own selection of it.

#include "platform/grid/sutun.h"

#include <vector>

class QWidget;
namespace datasnap {
class TClientDataSet;
class TDataSource;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

namespace siparis {

// Which window shows the lines.
enum class TSatirGorunumu {
    Ayrinti, // the lines of one order
    Bakiye,  // the open balances
    Hareket, // the order movements of an item
};

// The columns of the order lines in grid order, with captions, kinds, weights and which of them
// are shown, offered in the column chooser or hidden for good in `gorunum`.
std::vector<grid::TSutun> SiparisSatiriSutunlari(TSatirGorunumu gorunum);

// A grid of order lines named `ad`, bound to `kaynak`: read-only, header and rows 40 high, the
// number of lines under "Sipariş Tarihi" and the sums of "Miktar" and "Kalan Bakiye" in the footer.
grid::TVeriIzgarasi* SiparisSatiriIzgarasi(QWidget* sahip, const QString& ad, TSatirGorunumu gorunum,
                                           datasnap::TDataSource* kaynak);

// The grand total of an order window: at least two digits before the decimal sign ("05,00").
inline const QString GenelToplamBicimi = QStringLiteral("#,###,##00.00");

} // namespace siparis
