#pragma once

// "Raporlar" for the sales staff: the orders received ("Alınan Siparişler"), grouped by sales
// representative with the total and count of every group, and the items sold ("Satılan
// Stoklar"), for a range of whole days. "Göster" loads the report of the active tab; "Excel
// Kaydet" writes it to a workbook. The window only reads.

#include <QDialog>
#include <functional>
#include <memory>

class QDateEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TServerMethods1Client;
class TSonucBilgisi;
namespace datasnap {
class TClientDataSet;
class TDataSource;
class TDBXReader;
class TSQLConnection;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class Traporform final : public QDialog {
    Q_OBJECT
public:
    // Works on a copy of the connection `bagc` and reads the session record `sbilgi` (shared).
    Traporform(QWidget* sahip, const datasnap::TSQLConnection& bagc, const TSonucBilgisi* sbilgi);
    ~Traporform() override;
    Q_DISABLE_COPY_MOVE(Traporform)

    // Creates the window owned by `sahip`, shows it modally (maximized) and frees it.
    static void RaporlariGoster(QWidget* sahip, const datasnap::TSQLConnection& bagc, const TSonucBilgisi* sbilgi);

    const datasnap::TClientDataSet& siparis() const { return *m_siparis; }
    const datasnap::TClientDataSet& stok() const { return *m_stok; }

private:
    using TRaporCagrisi = std::function<datasnap::TDBXReader*(TServerMethods1Client&, double, double)>;

    QWidget* UstCubuk();
    void IzgaralariKur();
    void Button1Click(); // "Göster"
    void Button2Click(); // "Excel Kaydet"
    void AlinanSiparisleriAl();
    void SatilanStoklariAl();
    bool RaporAl(const TRaporCagrisi& cagri, datasnap::TClientDataSet& tablo, grid::TVeriIzgarasi& izgara);
    grid::TVeriIzgarasi* EtkinIzgara() const;

    std::unique_ptr<datasnap::TSQLConnection> bag;
    const TSonucBilgisi* sbilgi;
    datasnap::TClientDataSet* m_siparis;
    datasnap::TClientDataSet* m_stok;
    datasnap::TDataSource* m_siparisKaynagi;
    datasnap::TDataSource* m_stokKaynagi;

    QDateEdit* tarih1 = nullptr;
    QDateEdit* tarih2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabsiparis = nullptr;
    QWidget* tabstok = nullptr;
    grid::TVeriIzgarasi* cxGrid1 = nullptr;
    grid::TVeriIzgarasi* cxGrid2 = nullptr;
};
