#pragma once

// The tab "Sepet" with its order panel: the basket `sepet` in `cxGrid2`, the marks, the line
// changes and deletions, the totals of the marked lines, the overdue-balance warning, the delivery,
// cargo type and cargo company choices, the note, "Gönder" and "Excel Kaydet". It also takes items
// from the item lists into the basket through the item dialog.

#include "client/remote/sayfaortami.h"
#include "platform/widgets/sekmesayfasi.h"

#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TCariBakiyeUyarisi;
enum class TStokListesi;
namespace datasnap {
class TClientDataSet;
class TDataSource;
} // namespace datasnap
namespace grid {
class TVeriIzgarasi;
}
namespace widgets {
class TSecenekKutusu;
}

class TSepetSayfasi final : public widgets::TSekmeSayfasi {
    Q_OBJECT
public:
    TSepetSayfasi(TSayfaOrtami ortam, QWidget* sahip);
    ~TSepetSayfasi() override;
    Q_DISABLE_COPY_MOVE(TSepetSayfasi)

    grid::TVeriIzgarasi* SepetIzgarasi() const { return cxGrid2; }
    datasnap::TClientDataSet* SepetVerisi() const { return sepet; }
    TCariBakiyeUyarisi* BakiyeUyarisi() const { return m_bakiyeUyarisi; }

    // Reloads the basket from the server, then its caption and totals.
    void SepetYenile();

    // The item focused in `izgara`, a row of `liste`, into the basket: an item the basket already
    // holds opens its line, so that it is changed instead of added twice; any other opens the item
    // dialog for a new line.
    void ListedenSepeteEkle(grid::TVeriIzgarasi* izgara, datasnap::TClientDataSet* liste, TStokListesi tur);

signals:
    void AramaKutusunaDonulsun(); // the focus back to the search box

protected:
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void SepetSekmesiKur();
    QWidget* SecimCubuguKur();
    QWidget* SiparisPaneliKur();
    QWidget* ToplamlarKur(QWidget* sahip);

    // Adding and changing lines.
    void YeniSatirIste(const datasnap::TClientDataSet& liste, TStokListesi tur, int stokno);
    void SepetSatiriDuzenle(int sirano);
    void SepetSatiriEkle(const datasnap::TClientDataSet& liste, int miktar, double birimFiyat);
    void SepetSatiriGuncelle(int sirano, int miktar, double birimFiyat);

    // The basket and its marks.
    void ssepetShow(); // the tab is shown: warning, basket, delivery and cargo choices
    bool SepetiYukle(bool mesaj);
    void SepetToplamlari();
    std::optional<QString> SecimGonder(int sirano, int secim); // nothing when stored, else the message
    void SecimSaklanamadi(const QString& mesaj);
    bool SatiriIsaretle(int sirano, int secim);
    void HepsiniIsaretle(int secim);
    void Button4Click();     // "Hepsini Seç"
    void Button5Click();     // "Seçimleri Kaldır"
    void Deitir1Click();     // "Satır Değiştir" and a double-click in the grid
    void SatrSil1Click();    // "Satır Sil"
    void HepsiniSil1Click(); // "Hepsini Sil"
    void Button2Click();     // "Excel Kaydet"
    void cxGrid2Resize();
    void CariBakiyeUyariBak();

    // The order panel.
    void TeslimKargoYukle();
    void boxkargoClick();
    void KargolariYukle(int kargoTuru);
    void kargocomboChange();
    void Button1Click(); // "Gönder"
    bool SiparisiOnayla();
    bool SiparisGonder(int kargoNo, int kargoTuru, int teslim);

    TSayfaOrtami m_ortam;
    datasnap::TClientDataSet* sepet = nullptr;
    datasnap::TClientDataSet* kargo = nullptr;
    datasnap::TDataSource* sepetkaynak = nullptr;
    grid::TVeriIzgarasi* cxGrid2 = nullptr;
    QPushButton* Button4 = nullptr; // "Hepsini Seç"
    QPushButton* Button5 = nullptr; // "Seçimleri Kaldır"
    QLabel* lbluyarbakiye = nullptr;
    TCariBakiyeUyarisi* m_bakiyeUyarisi = nullptr;
    widgets::TSecenekKutusu* teslimbox = nullptr;
    widgets::TSecenekKutusu* boxkargo = nullptr;
    QComboBox* kargocombo = nullptr;
    QLabel* uyarikargo = nullptr;
    QPlainTextEdit* aciklamagir = nullptr;
    QLabel* aratoplaml = nullptr;
    QLabel* indiriml = nullptr;
    QLabel* nettutarl = nullptr;
    QLabel* vergil = nullptr;
    QLabel* geneltoplaml = nullptr;
    QPushButton* Button1 = nullptr; // "Gönder"
    QPushButton* Button2 = nullptr; // "Excel Kaydet"
};
