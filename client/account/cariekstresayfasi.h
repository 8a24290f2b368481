#pragma once

// The tab "Cari Ekstre": the account statement `EKSTRE` of the session's customer in `cxGrid5`,
// fetched in the background every time the tab is shown, with the running balance and its mark
// computed here. "Hareket İncele" (and a double-click) opens the focused movement's invoice or
// collection.

#include "client/remote/sayfaortami.h"
#include "platform/datasnap/dataset.h"
#include "platform/widgets/sekmesayfasi.h"

#include <memory>
#include <optional>

namespace datasnap {
class TDataSource;
class TSQLConnection;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class TCariEkstreSayfasi final : public widgets::TSekmeSayfasi {
    Q_OBJECT
public:
    TCariEkstreSayfasi(TSayfaOrtami ortam, QWidget* sahip);
    ~TCariEkstreSayfasi() override;
    Q_DISABLE_COPY_MOVE(TCariEkstreSayfasi)

    grid::TVeriIzgarasi* EkstreIzgarasi() const { return cxGrid5; }
    datasnap::TClientDataSet* Ekstre() const { return EKSTRE; }
    bool Yukleniyor() const { return m_yukleniyor; }

    // What the background half of a load works with; filled on the user-interface thread.
    struct TEkstreAlimi {
        std::shared_ptr<const datasnap::TSQLConnection> baglanti;
        int cariNo = 0;
        std::optional<datasnap::TDSTable> tablo; // the statement, when it arrived
        std::optional<QString> sunucuMesaji;     // the server's own message when it refused
    };
    // The background half: CariEkstreVer on a copy of the connection. True when it failed.
    static bool CariEkstreAl(TEkstreAlimi& alim);

    // The user-interface half before the fetch: the grid disabled, detached and held, the
    // indicator shown.
    void YuklemeyeBasla();
    // The user-interface half after it: an arrived statement replaces EKSTRE and gets its
    // running balance and number formats; the grid is attached, enabled and repainted once.
    void EkstreyiGoster(datasnap::TDSTable tablo);
    // The end of a load that brought nothing: the grid shows what EKSTRE still holds.
    void YuklemeyiBitir();

private:
    void sccariekstreShow();
    void CariEkstreGeldi(TEkstreAlimi& alim, bool hata);
    void H1Click(); // "Hareket İncele" and a double-click
    void FaturaAyrintisiGoster(int idno);
    void TahsilatAyrintisiGoster(int idno);

    TSayfaOrtami m_ortam;
    datasnap::TClientDataSet* EKSTRE = nullptr;
    datasnap::TDataSource* DataSource_EKSTRE = nullptr;
    grid::TVeriIzgarasi* cxGrid5 = nullptr;
    bool m_yukleniyor = false;
};
