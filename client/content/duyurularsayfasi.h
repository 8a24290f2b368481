#pragma once

// The tab "Duyurular": the distributor's announcements, one large picture a row, fetched again
// (AcilisEkranlarVer2) each time the tab is shown. A double-click goes where the announcement
// points: the campaign products, the new products or a product search.

#include "client/remote/sayfaortami.h"
#include "platform/widgets/sekmesayfasi.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace datasnap {
class TClientDataSet;
class TDataSource;
class TSQLConnection;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

class TDuyurularSayfasi final : public widgets::TSekmeSayfasi {
    Q_OBJECT
public:
    TDuyurularSayfasi(TSayfaOrtami ortam, QWidget* sahip);
    ~TDuyurularSayfasi() override;
    Q_DISABLE_COPY_MOVE(TDuyurularSayfasi)

    grid::TVeriIzgarasi* Izgara() const { return cxGridduyuru; }
    datasnap::TClientDataSet* Veri() const { return m_duyurular; }
    bool Yukleniyor() const { return m_yukleniyor; }

    // One announcement as the tab shows it: the picture's bytes (empty when it has none that
    // reads as a picture), the title and the target.
    struct TDuyuru {
        QByteArray resim;
        QString baslik;
        QString arama;
    };
    struct TDuyuruIstegi {
        std::shared_ptr<const datasnap::TSQLConnection> baglanti;
        std::vector<TDuyuru> duyurular;
    };
    // The background half: the remote call on a copy of the connection and the decoding of the
    // pictures. True when it failed.
    static bool DuyurulariAl(TDuyuruIstegi& istek);

signals:
    void HedefeGidilsin(const QString& hedef); // HedefeGit of the main window

private:
    void sTabSheetduyuruShow();
    void YuklemeBitti(const TDuyuruIstegi& istek, bool hata);
    void IzgarayiAc(bool acik);
    void cxGridduyuruBandedDuyuruDblClick();

    TSayfaOrtami m_ortam;
    datasnap::TClientDataSet* m_duyurular = nullptr; // picture, title, target of each row
    datasnap::TDataSource* m_kaynak = nullptr;
    grid::TVeriIzgarasi* cxGridduyuru = nullptr;
    bool m_yukleniyor = false;
};
