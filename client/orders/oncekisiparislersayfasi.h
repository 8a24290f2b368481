#pragma once

// The tab "Önceki Siparişler": the current customer's orders `ONCEKILER` in `cxGrid3`, fetched
// in the background each time the tab is shown. Its popup `poponceki` opens an order
// ("Siparişi İncele", also a double-click), the back-order balances ("Sipariş Bakiyeleriniz") and
// the order movements of all items ("Tüm Siparişler").

#include "client/remote/sayfaortami.h"
#include "platform/widgets/sekmesayfasi.h"

#include <memory>

class QMenu;
namespace datasnap {
class TClientDataSet;
class TDataSource;
class TSQLConnection;
struct TDataPacket;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class TOncekiSiparislerSayfasi final : public widgets::TSekmeSayfasi {
    Q_OBJECT
public:
    TOncekiSiparislerSayfasi(TSayfaOrtami ortam, QWidget* sahip);
    ~TOncekiSiparislerSayfasi() override;
    Q_DISABLE_COPY_MOVE(TOncekiSiparislerSayfasi)

    grid::TVeriIzgarasi* OncekiIzgarasi() const { return cxGrid3; }
    datasnap::TClientDataSet* Oncekiler() const { return ONCEKILER; }
    bool Yukleniyor() const { return m_yukleniyor; }

    // The order movements of item `stokno` (0: of every item) in their window.
    void TumSiparisleriGoster(int stokno);
    // The current customer's back-order balances in their window.
    void BakiyeleriGoster();

signals:
    // A load of the list ended; its rows are in the grid (or, after a failure, the earlier ones).
    void Yuklendi(bool basarili);

private:
    void OncekiIzgarasiKur();
    void soncekiShow();

    // What the background half of a load works with.
    struct TYukleme {
        std::shared_ptr<const datasnap::TSQLConnection> baglanti;
        int carino = 0;
        std::unique_ptr<datasnap::TDataPacket> paket;
        bool hata = true;
    };
    static void OncekiSiparisleriAl(TYukleme& yukleme);
    void OncekilerGeldi(TYukleme& yukleme);

    void S1Click(); // "Siparişi İncele" and a double-click
    void SipariBakiyeleriniz1Click();
    void T1Click(); // "Tüm Siparişler"

    TSayfaOrtami m_ortam;
    datasnap::TClientDataSet* ONCEKILER = nullptr;
    datasnap::TDataSource* DataSource_ONCEKI = nullptr;
    grid::TVeriIzgarasi* cxGrid3 = nullptr;
    QMenu* poponceki = nullptr;
    bool m_yukleniyor = false;
};
