#pragma once

// The tab "Stok Listesi" and the search bar's product search: the search box with its "Ara" and
// "Temizle" buttons, the background search, the stock list `stok` and its grid `cxGrid1`. A
// double-click (or "Sepete Ekle") asks the basket to take the focused item.

#include "client/remote/sayfaortami.h"
#include "platform/widgets/sekmesayfasi.h"

#include <memory>

class QLineEdit;
class QPushButton;
class TSonucBilgisi;
enum class TStokListesi;
namespace datasnap {
class TClientDataSet;
class TDataSource;
class TSQLConnection;
struct TDataPacket;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class TStokListesiSayfasi final : public widgets::TSekmeSayfasi {
    Q_OBJECT
public:
    TStokListesiSayfasi(TSayfaOrtami ortam, QWidget* sahip);
    ~TStokListesiSayfasi() override;
    Q_DISABLE_COPY_MOVE(TStokListesiSayfasi)

    // The search box with "Ara" and "Temizle", for the main window's search bar.
    QWidget* AramaKutusu() const { return m_aramaKutusu; }
    grid::TVeriIzgarasi* StokIzgarasi() const { return cxGrid1; }
    datasnap::TClientDataSet* StokVerisi() const { return stok; }

    // Another customer was chosen: the list is emptied, "0=Stok Listesi", the tab shown and the
    // search box ready for typing.
    void CariDegisti();
    // The focus back to the search box (with its text selected) unless a search runs.
    void AramaKutusunaDon();
    // `metin` into the search box and the search run as "Ara" runs it (nothing while a search runs).
    void Ara(const QString& metin);

    // What the background half of a search works with; filled on the user-interface thread.
    struct TStokArama {
        std::shared_ptr<const datasnap::TSQLConnection> baglanti;
        std::unique_ptr<TSonucBilgisi> oturum;
        QString metin;
        std::unique_ptr<datasnap::TDataPacket> paket;
    };
    // The background half: the remote call on a copy of the connection. True when it failed.
    static bool AramaYap(TStokArama& arama);

signals:
    // The item focused in `izgara` (a row of `liste`) is to go into the basket.
    void SepeteEklenecek(grid::TVeriIzgarasi* izgara, datasnap::TClientDataSet* liste, TStokListesi tur);
    // "Siparişleri Göster": the order movements of the focused item are to be shown.
    void SiparisleriGosterilsin(int stokno);
    // "Sipariş Bakiyeleriniz": the customer's back-order balances are to be shown.
    void BakiyelerGosterilsin();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QWidget* AramaKutusuKur();
    void StokIzgarasiKur();
    bool araeditKeyPress(const QString& yazi); // true when the key was handled here
    void SpeedButton2Click();                  // "Ara" (and Enter in the box) when the box is enabled
    void SpeedButton1Click();                  // "Temizle" unless a search runs
    void AramaBaslat();
    void AramaBitti(TStokArama& arama, bool hata);
    bool StokYukle(const datasnap::TDataPacket& paket);
    void AramaAraclariniAc(bool acik);
    void cxGrid1Resize();
    void cxGrid1DBTableView1DblClick();
    void S2Click(); // "Sepete Ekle" of the popup menu
    void S3Click(); // "Siparişleri Göster"

    TSayfaOrtami m_ortam;
    datasnap::TClientDataSet* stok = nullptr;
    datasnap::TDataSource* stokkaynak = nullptr;
    grid::TVeriIzgarasi* cxGrid1 = nullptr;
    QWidget* m_aramaKutusu = nullptr;
    QLineEdit* araedit = nullptr;
    QPushButton* SpeedButton2 = nullptr; // "Ara"
    QPushButton* SpeedButton1 = nullptr; // "Temizle"
};
