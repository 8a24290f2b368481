#pragma once

// What the two document detail windows (invoice and collection) build alike: their grid and the
// size of their buttons.

#include "platform/grid/sutun.h"

#include <QString>
#include <initializer_list>
#include <vector>

class QPushButton;
class QWidget;
namespace datasnap {
class TDataSource;
}
namespace grid {
class TVeriIzgarasi;
}

// `cxGrid2` of a detail window: Tahoma, fitted to the window's width, with the number of rows
// under `sayiAlani` and the sum of `toplamAlani` in the footer.
grid::TVeriIzgarasi* EvrakIzgarasiOlustur(QWidget* sahip, std::vector<grid::TSutun> sutunlar, const QString& sayiAlani,
                                          const QString& toplamAlani, datasnap::TDataSource* kaynak);

// The detail windows' buttons: 131 × 40 pixels, none of them the default button.
void EvrakDugmeleriniBoyutla(std::initializer_list<QPushButton*> dugmeler);
