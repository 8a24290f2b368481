#pragma once

// The open back-order balances of the current customer (caption "Bakiye Siparişler"): the lines
// in `cxGrid2` with the status legend, the totals of all lines and the footer of the focused
// line's order; the popup deletes a balance, changes its quantity or (for the sales manager) its
// price. Every change is sent at once and the list fetched again.
//
// The window lives embedded in the tab "Bakiyeler" while that tab is shown, or as a modal window
// opened from the previous orders or from the customer selection.

#include "client/remote/baglantiu.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class TServerMethods1Client;
class QMenu;
class TSiparisDipPaneli;
namespace datasnap {
class TClientDataSet;
class TDataSource;
class TSQLConnection;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}

// Where the window is used; it decides which columns and entries the user type gets.
enum class TBakiyeKullanimi {
    Sekme,     // embedded in "Bakiyeler"
    Pencere,   // modal, from the previous orders or the stock list
    CariSecimi // modal, from the customer selection, for the chosen customer
};

class Tbakiyesiparisler final : public QDialog {
    Q_OBJECT
public:
    // `bagim` and `bilgi` belong to the opener and outlive the window; `bilgi`'s customer is the
    // one whose balances are shown.
    Tbakiyesiparisler(QWidget* sahip, datasnap::TSQLConnection* bagim, TSonucBilgisi* bilgi, TBakiyeKullanimi kullanim);
    ~Tbakiyesiparisler() override;
    Q_DISABLE_COPY_MOVE(Tbakiyesiparisler)

    // The modal uses: fetches, sizes, shows and closes the window.
    static void Ac(QWidget* sahip, datasnap::TSQLConnection* bagim, TSonucBilgisi* bilgi, TBakiyeKullanimi kullanim);

    // Fetches the balance lines (the plain form on `bagim`), then the totals and the footer of the
    // focused line's order. A failure is reported and leaves the list as it was.
    void BakiyeAlalim();
    // The modal window's place: 50 pixels from the left, the screen's width less 100, its height
    // less 150.
    void Goster();

    grid::TVeriIzgarasi* Izgara() const { return cxGrid2; }
    datasnap::TClientDataSet* Bakiyeler() const { return bakiyesepet; }
    const TSiparisDipAyrinti& Dip() const { return asagi; }

signals:
    // The footer of order `idno` has arrived (and is shown if that order is still focused).
    void DipGeldi(int idno);

private:
    void ArayuzuKur();
    QWidget* LejantKur();
    void KullaniciTipineUyarla();
    int OdakliKayit() const;
    QVariant Deger(int kayit, QStringView alan) const;

    void ToplamlariHesapla();
    void DipYaz();
    void cxGridDBTableView1FocusedRecordChanged(int kayit);
    void DipAlindi(int yukleme, int idno, const std::optional<TSiparisDipAyrinti>& dip);
    void cxGrid2Resize();

    bool BakiyeGonder(const std::function<void(TServerMethods1Client&, std::unique_ptr<TSonucBilgisi>)>& is);
    void B1Click();      // "Bakiyeyi Sil"
    void B2Click();      // "Bakiye Değiştir"
    void F1Click();      // "Fiyat Değiştir"
    void Button2Click(); // "Excel Kaydet"

    datasnap::TSQLConnection* bagim;
    TSonucBilgisi* bilgi;
    TBakiyeKullanimi m_kullanim;
    TSiparisDipAyrinti asagi;
    datasnap::TClientDataSet* bakiyesepet = nullptr;
    datasnap::TDataSource* bakiyeDataSource1 = nullptr;
    grid::TVeriIzgarasi* cxGrid2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* B1 = nullptr;
    QAction* B2 = nullptr;
    QAction* F1 = nullptr;
    TSiparisDipPaneli* m_dip = nullptr;

    // The footers fetched since the list was loaded, by order; an order is fetched once.
    QHash<int, TSiparisDipAyrinti> m_dipler;
    QSet<int> m_istenenDipler; // being fetched
    int m_dipSiparisi = 0;     // the order whose footer the window stands on
    int m_yukleme = 0;         // counts the loads of the list; a footer of an earlier load is dropped
    bool m_dipHatasiBildirildi = false;
};
