/*
 * Builds the program's grids and popup menus from plain settings, and runs the Excel export prompt
 * for a grid. IzgaraOlustur copies a TIzgaraAyari onto a new grid owned by sahip and binds the
 * data source last. AcilirMenuOlustur turns entries into named actions or separators, and
 * ExceleKaydetSor asks for a file and writes the grid there.
 */
#include "platform/grid/izgarakurulumu.h"

#include "platform/system/sistem.h"

#include <QAction>
#include <QFileInfo>
#include <QFont>
#include <QMenu>

namespace grid {

TVeriIzgarasi* IzgaraOlustur(QWidget* sahip, TIzgaraAyari ayar, datasnap::TDataSource* kaynak) {
    auto* izgara = new TVeriIzgarasi(sahip);
    izgara->setObjectName(ayar.ad);
    izgara->SetSutunlar(std::move(ayar.sutunlar));
    izgara->SetSatirSecimi(ayar.tumSatir);
    izgara->SetArtimliArama(true);
    izgara->SetSuzgecDugmeleri(true);
    izgara->SetSutunSecici(true);
    izgara->SetSiralanabilir(ayar.siralanabilir);
    izgara->SetBaslikYuksekligi(ayar.baslikYuksekligi);
    // A height of 0 or less keeps the grid's default row height.
    if (ayar.satirYuksekligi > 0)
        izgara->SetSatirYuksekligi(ayar.satirYuksekligi);
    izgara->SetGostergeGenisligi(ayar.gostergeGenisligi);
    izgara->SetIzgaraCizgileri(true);
    izgara->SetRenkler(ayar.renkler);
    QFont yazi(ayar.yaziAilesi);
    yazi.setPixelSize(13);
    izgara->SetYaziTipi(yazi);
    yazi.setBold(true);
    izgara->SetBaslikYaziTipi(yazi);
    izgara->SetAltOzetler(ayar.altOzetler);
    izgara->SetAltBilgiGorunur(!ayar.altOzetler.isEmpty());
    izgara->SetVeriKaynagi(kaynak);
    return izgara;
}

QMenu* AcilirMenuOlustur(QWidget* sahip, const QString& ad, const std::vector<TMenuOgesi>& ogeler) {
    auto* menu = new QMenu(sahip);
    menu->setObjectName(ad);
    for (const TMenuOgesi& oge : ogeler) {
        // An entry becomes a separator only when both its name and its caption are empty.
        if (oge.ad.isEmpty() && oge.baslik.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* eylem = menu->addAction(oge.baslik);
        eylem->setObjectName(oge.ad);
    }
    return menu;
}

std::optional<QString> ExceleKaydetSor(QWidget* sahip, const TVeriIzgarasi& izgara, const QString& klasor) {
    QString dosya = sistem::KayitDosyasiSor(sahip, QString(), klasor, QStringLiteral("Excel (*.xls*)"));
    if (dosya.isEmpty())
        return std::nullopt;
    // For example, "liste" becomes "liste.xlsx", while "liste.xls" keeps its own suffix.
    if (QFileInfo(dosya).suffix().isEmpty())
        dosya += QStringLiteral(".xlsx");
    QString hata;
    // True means the file was written, so nothing is returned; on failure the text ExcelKaydet put
    // into hata is returned.
    if (izgara.ExcelKaydet(dosya, &hata))
        return std::nullopt;
    return hata;
}

} // namespace grid
