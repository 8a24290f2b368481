#pragma once

// The detail of one previous order (caption "Sipariş Ayrıntısı"): its lines in `cxGrid2`, the
// totals of all its lines, its footer (state, delivery, cargo, who placed it, the messages and
// the seller's note), "Kapat" and "Excel Kaydet".

#include "client/remote/baglantiu.h"

#include <QDialog>

class TSiparisDipPaneli;
namespace datasnap {
class TClientDataSet;
class TDataSource;
class TSQLConnection;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class Tayrinti_siparis final : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_siparis(QWidget* sahip);
    ~Tayrinti_siparis() override;
    Q_DISABLE_COPY_MOVE(Tayrinti_siparis)

    // Fetches order `idno` of customer `carino` on `bagc` (the foreground form) and shows it
    // modally. A fetch that fails is reported and leaves its part empty; the window still opens.
    static void Ac(QWidget* sahip, datasnap::TSQLConnection& bagc, int carino, int idno);

    // The lines of the order into `sepet`; false when the fetch failed (reported).
    bool SiparisSatirlariniAl(datasnap::TSQLConnection& bagc, int carino, int idno);
    // The footer into `asagi`; false when the fetch failed (reported).
    bool SiparisDipAl(datasnap::TSQLConnection& bagc, int idno);
    // The totals of all lines, then the footer texts and the window's place.
    void SepetHesapla();

    datasnap::TClientDataSet* Satirlar() const { return sepet; }
    grid::TVeriIzgarasi* Izgara() const { return cxGrid2; }
    const TSiparisDipAyrinti& Dip() const { return asagi; }

private:
    void DipBilgileriYaz();
    void cxGrid2Resize();
    void Button2Click(); // "Excel Kaydet"

    datasnap::TClientDataSet* sepet = nullptr;
    datasnap::TDataSource* kaynak = nullptr;
    grid::TVeriIzgarasi* cxGrid2 = nullptr;
    TSiparisDipPaneli* m_dip = nullptr;
    TSiparisDipAyrinti asagi;
};
