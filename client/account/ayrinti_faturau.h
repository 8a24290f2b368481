#pragma once

// The invoice detail window (caption "Evrak Ayrıntısı"): the invoice lines `fatura` in `cxGrid2`,
// the header "Evrak Bilgileri" from the lines, the totals from `alt` as the server booked them,
// "Kapat" and "Excel Kaydet".

#include "platform/grid/sutun.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
namespace datasnap {
class TClientDataSet;
class TDataSource;
class TSQLConnection;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class Tayrinti_fatura final : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_fatura(QWidget* sahip);
    ~Tayrinti_fatura() override;
    Q_DISABLE_COPY_MOVE(Tayrinti_fatura)

    // Fetches invoice `idno` of customer `cariNo` on `bagc` and shows it modally. When the
    // invoice cannot be fetched or has no lines, one message says so and no window opens.
    static void Ac(QWidget* sahip, datasnap::TSQLConnection& bagc, int cariNo, int idno);

    // Both tables in one call on `bagc` (opened with the retry rule, closed afterwards). Returns
    // what to tell the user when the invoice cannot be shown; nothing when it can.
    std::optional<QString> FaturaAl(datasnap::TSQLConnection& bagc, int cariNo, int idno);
    // Prepares the window after the load: best fit of the line columns, header, totals, size.
    void EnIyile();

    const datasnap::TClientDataSet& Fatura() const { return *fatura; }
    const datasnap::TClientDataSet& Alt() const { return *alt; }

    // The line grid's columns: those shown, those the user may show, those hidden for good.
    static std::vector<grid::TSutun> FaturaSutunlari();

private:
    void ArayuzuKur();
    QWidget* EvrakBilgileriKur();
    QWidget* AltPaneliKur();
    void FaturaBilgileriYaz();
    void Button2Click(); // "Excel Kaydet"

    datasnap::TClientDataSet* fatura = nullptr;
    datasnap::TClientDataSet* alt = nullptr;
    datasnap::TDataSource* DataSource1 = nullptr;
    grid::TVeriIzgarasi* cxGrid2 = nullptr;
    QLabel* _tarih = nullptr;
    QLabel* _evrakcinsi = nullptr;
    QLabel* _saticiadi = nullptr;
    QLabel* _evrakno = nullptr;
    QLabel* _vadegun = nullptr;
    QLabel* aratoplaml = nullptr;
    QLabel* indiriml = nullptr;
    QLabel* nettutarl = nullptr;
    QLabel* vergil = nullptr;
    QLabel* geneltoplaml = nullptr;
    QPushButton* Kapat = nullptr;
    QPushButton* Button2 = nullptr;
};
