#pragma once

// The tabs "Yeni Stoklar" and "Kampanyalı Stoklar": the products the distributor brings to the
// dealer's attention. Each showing of the tab fetches its list again in the background (YenilerVer2
// or KampanyaliVer2) and loads it into its table on the user-interface thread; the caption then
// carries the count. A double-click asks the basket to take the focused product.

#include "client/remote/sayfaortami.h"
#include "platform/widgets/sekmesayfasi.h"

#include <memory>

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

class TUrunListesiSayfasi final : public widgets::TSekmeSayfasi {
    Q_OBJECT
public:
    // `tur` is TStokListesi::Yeniler or TStokListesi::Kampanyali.
    TUrunListesiSayfasi(TStokListesi tur, TSayfaOrtami ortam, QWidget* sahip);
    ~TUrunListesiSayfasi() override;
    Q_DISABLE_COPY_MOVE(TUrunListesiSayfasi)

    TStokListesi Tur() const { return m_tur; }
    grid::TVeriIzgarasi* Izgara() const { return m_izgara; }
    datasnap::TClientDataSet* Veri() const { return m_veri; } // YENILER or kampstok
    bool Yukleniyor() const { return m_yukleniyor; }

    // What the background half of a fetch works with; filled on the user-interface thread.
    struct TListeIstegi {
        TStokListesi tur;
        std::shared_ptr<const datasnap::TSQLConnection> baglanti;
        int cariNo = 0;
        int musteriTipi = 0;
        std::unique_ptr<datasnap::TDataPacket> paket;
    };
    // The background half: the remote call on a copy of the connection. True when it failed.
    static bool ListeAl(TListeIstegi& istek);

signals:
    // The product focused in `izgara` (a row of `liste`) is to go into the basket.
    void SepeteEklenecek(grid::TVeriIzgarasi* izgara, datasnap::TClientDataSet* liste, TStokListesi tur);

private:
    void Goster(); // syenilerShow / skampanyaliShow
    void YuklemeBitti(TListeIstegi& istek, bool hata);
    bool Yukle(const datasnap::TDataPacket& paket);
    void IzgarayiAc(bool acik);
    void Boyutlandi(); // cxGrid6Resize / cxkampanyaliResize
    void CiftTiklandi();

    TStokListesi m_tur;
    TSayfaOrtami m_ortam;
    datasnap::TClientDataSet* m_veri = nullptr;
    datasnap::TDataSource* m_kaynak = nullptr;
    grid::TVeriIzgarasi* m_izgara = nullptr;
    bool m_yukleniyor = false;
};
