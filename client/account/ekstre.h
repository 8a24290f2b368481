#pragma once

// The account statement's own rules: the running balance with its debit/credit mark, the kind of
// document a movement opens, the table as it arrives, and the statement grid `cxGrid5`.

#include "platform/datasnap/dataset.h"
#include "platform/grid/sutun.h"

#include <QString>
#include <vector>

class QMenu;
class QWidget;

namespace datasnap {
class TDataSource;
class TDBXReader;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

namespace hesap {

// The document a movement opens by its type name (TURADI): "Tahsilat" and "Tediye" exactly a
// collection or payment, any other name containing "Fatura" an invoice, anything else nothing.
// Case and blanks count.
enum class TEvrakTuru { Yok = 0, Tahsilat = 1, Fatura = 2 };
TEvrakTuru EvrakTuruBul(const QString& turAdi);

// The mark of a balance: "B" (the customer owes), "A" (in the customer's favour), " " for zero.
QString BakiyeIsareti(double bakiye);

// A running sum rounded to two decimals; a zero is always +0 (never shown as "-0,00").
double BakiyeYuvarla(double deger);

// Writes the running balance into BAKIYE and its mark into D of every row, in table order:
// balance = previous balance + BORC - ALACAK, rounded to two decimals at every row. The cursor is
// left on the first row. A table without these columns is left as it is.
void BakiyeHesapla(datasnap::TClientDataSet& ekstre);

// The statement as it arrived, read to the end, with BAKIYE (floating point) and D (text) made
// writable columns of the right kinds when the answer lacks them or carries other kinds.
datasnap::TDSTable EkstreTablosu(datasnap::TDBXReader& okuyucu);

// The grid's columns in grid order: CARINO and IDNO hidden for good; the footer sums BORC and
// ALACAK.
std::vector<grid::TSutun> EkstreSutunlari();

// The statement grid bound to `kaynak`: read-only, not sortable (the running balance follows
// the server's row order), incremental search, header filters, column chooser, footer, rows and
// header 40 pixels high, Tahoma 15, columns sharing the grid's width, and the popup menu
// `popekstre` with "Hareket İncele" (`H1`).
grid::TVeriIzgarasi* EkstreIzgarasiOlustur(QWidget* sahip, datasnap::TDataSource* kaynak);

} // namespace hesap
