#pragma once

// The order movements of the current customer for one item, or for all items (caption "Sipariş
// Hareketleri"): each order line with what was ordered, delivered and is still open, and the
// item's stock state; "Kapat" and "Excel Kaydet". It only reads.

#include <QDialog>
#include <memory>

class QPushButton;
class TSonucBilgisi;
namespace datasnap {
class TClientDataSet;
class TDataSource;
class TSQLConnection;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class Ttumsiparisler final : public QDialog {
    Q_OBJECT
public:
    // `bagc` is copied for the window; `bilgi` belongs to the opener and outlives the window.
    Ttumsiparisler(QWidget* sahip, const datasnap::TSQLConnection& bagc, const TSonucBilgisi* bilgi, int stokno);
    ~Ttumsiparisler() override;
    Q_DISABLE_COPY_MOVE(Ttumsiparisler)

    // Opens the movements of item `stokno` (0: of all items) modally; when they cannot be fetched
    // the failure is reported and no window is shown.
    static void Ac(QWidget* sahip, const datasnap::TSQLConnection& bagc, const TSonucBilgisi* bilgi, int stokno);

    // Fetches the lines (the plain form on the window's own connection); false when it failed
    // (reported).
    bool Getir();
    // Left and top 50, the screen's width less 100, its height less 150.
    void Goster();

    grid::TVeriIzgarasi* Izgara() const { return cxGrid1; }
    datasnap::TClientDataSet* Satirlar() const { return bakiyesepet; }

private:
    void KullaniciTipineUyarla();
    void Button2Click(); // "Excel Kaydet"

    std::unique_ptr<datasnap::TSQLConnection> bagim;
    const TSonucBilgisi* bilgi;
    int stokno;
    datasnap::TClientDataSet* bakiyesepet = nullptr;
    datasnap::TDataSource* bakiyeDataSource1 = nullptr;
    grid::TVeriIzgarasi* cxGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // "Kapat"
    QPushButton* Button2 = nullptr; // "Excel Kaydet"
};
