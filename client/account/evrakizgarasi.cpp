/*
 * Builds the pieces the invoice and collection detail windows share. One is a grid named cxGrid2
 * whose footer counts rows under one field and sums another in the shared number format; the other
 * is a fixed size for their buttons.
 */
#include "client/account/evrakizgarasi.h"

#include "client/remote/sayilar.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

grid::TVeriIzgarasi* EvrakIzgarasiOlustur(QWidget* sahip, std::vector<grid::TSutun> sutunlar, const QString& sayiAlani,
                                          const QString& toplamAlani, datasnap::TDataSource* kaynak) {
    grid::TVeriIzgarasi* izgara = grid::IzgaraOlustur(
        sahip,
        {.ad = u"cxGrid2"_s,
         .sutunlar = std::move(sutunlar),
         .yaziAilesi = u"Tahoma"_s,
         .altOzetler = {grid::TOzet{.alan = sayiAlani, .tur = grid::TOzetTuru::Sayi},
                        grid::TOzet{.alan = toplamAlani, .tur = grid::TOzetTuru::Toplam, .bicim = SayiBicimi}}},
        kaynak);
    izgara->SetGenisligeSigdir(true);
    return izgara;
}

void EvrakDugmeleriniBoyutla(std::initializer_list<QPushButton*> dugmeler) {
    for (QPushButton* d : dugmeler) {
        d->setFixedSize(131, 40);
        d->setAutoDefault(false);
    }
}
