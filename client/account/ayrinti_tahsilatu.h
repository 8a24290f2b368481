#pragma once

// The collection detail window (caption "Evrak Ayrıntı"): the rows `TAH` of a collection or
// payment in `cxGrid2`, "Kapat", "Excel Kaydet", and for a card payment through the virtual POS
// "PDF Al", which stores the payment's receipt in the documents folder and opens it.

#include "platform/grid/sutun.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;
namespace datasnap {
class TClientDataSet;
class TDataSource;
class TSQLConnection;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class Tayrinti_tahsilat final : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_tahsilat(QWidget* sahip);
    ~Tayrinti_tahsilat() override;
    Q_DISABLE_COPY_MOVE(Tayrinti_tahsilat)

    // Fetches collection `idno` on `bagc` and shows it modally, with "PDF Al" for a card
    // payment; the receipt is fetched on `bagc` too. When the collection cannot be fetched,
    // one message says so and no window opens.
    static void Ac(QWidget* sahip, datasnap::TSQLConnection& bagc, int idno);

    // The rows and the POS number in one call on `bagc` (retry rule, closed afterwards). Returns
    // what to tell the user when the collection cannot be shown; nothing when it can.
    std::optional<QString> TahsilatAl(datasnap::TSQLConnection& bagc, int idno);
    // Number formats of the rows; "PDF Al" only for a POS number above 0.
    void EnIyile();

    // The connection "PDF Al" uses and the POS transaction (0 or less: none).
    void SetBaglanti(datasnap::TSQLConnection* baglanti) { con = baglanti; }
    void SetSirano(int no) { sirano = no; }
    int Sirano() const { return sirano; }
    const datasnap::TClientDataSet& Tah() const { return *TAH; }

    // Where the receipt of POS transaction `no` is stored: "sanalposodeme<no>.pdf" in the
    // documents folder (the home folder when there is none).
    static QString DekontDosyasi(int no);

    static std::vector<grid::TSutun> TahsilatSutunlari();

private:
    void ArayuzuKur();
    void belgeyazClick(); // "PDF Al"
    std::optional<QByteArray> DekontAl(QString& hata);
    void Button2Click(); // "Excel Kaydet"

    datasnap::TClientDataSet* TAH = nullptr;
    datasnap::TDataSource* DataSource1 = nullptr;
    grid::TVeriIzgarasi* cxGrid2 = nullptr;
    QPushButton* Kapat = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* belgeyaz = nullptr;
    datasnap::TSQLConnection* con = nullptr;
    int sirano = 0;
};
