#pragma once

// The main window: header, search bar, page control, status legend, bottom panel and the general
// menu; the start-up sequence with the login, the adaptation to the user type, the start-up task
// with the counters and tab captions, and the exit question. It owns the connection `bagc` and the
// session record `sbilgi` and composes one page per tab (each a class in its area's folder), handing
// each what it needs through a TSayfaOrtami.

#include "client/app/kullanicitipi.h"
#include "client/app/sekmebasliklari.h"
#include "client/remote/baglantiu.h"
#include "client/remote/sayfaortami.h"
#include "platform/datasnap/connection.h"
#include "platform/widgets/sekmesayfasi.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDuyurularSayfasi;
class TSepetSayfasi;
class TStokListesiSayfasi;
class TUrunListesiSayfasi;
namespace widgets {
class TAnimasyonluResim;
class TKayanYazi;
} // namespace widgets

class TForm1 final : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* sahip = nullptr);
    ~TForm1() override;
    Q_DISABLE_COPY_MOVE(TForm1)

    // The start-up sequence: titles, the local half of the session, the connection's host and
    // port, the login (GirisYap) and the start of the start-up task. Returns with a logged-in
    // session, or ends the process. The window is shown by the caller afterwards.
    void FormCreate();
    void GirisYap();
    void AnaBilgiAl();       // the header labels from the session
    void CariSecimiGoster(); // "Başka Cari Seç": the customer selection and its follow-up
    void G1Click();          // "Çıkış": closes the window, which asks first
    // The general menu: "Mail Gönder", "Şifre Değiştirme İsteği", the web site, "Raporlar".
    void M1Click();
    void N4Click();
    void websitesi1Click();
    void R1Click();

    // The tab pages.
    TStokListesiSayfasi* StokListesi() const { return m_stokListesi; }
    TSepetSayfasi* Sepet() const { return m_sepet; }
    TUrunListesiSayfasi* Yeniler() const { return m_yeniler; }
    TUrunListesiSayfasi* Kampanyali() const { return m_kampanyali; }
    TDuyurularSayfasi* Duyurular() const { return m_duyurular; }

    // Where an announcement points: "#KAMPANYA#" the campaign tab (while the user has it),
    // "#YENİ#" the new-products tab, any other text a product search for that text.
    void HedefeGit(const QString& hedef);

    datasnap::TSQLConnection& bagc() { return m_bagc; }
    TSonucBilgisi& sbilgi() { return m_sbilgi; }
    int acilisadet() const { return _acilisadet; }
    bool acilisgoruldu() const { return _acilisgoruldu; }

    // The page of a tab.
    widgets::TSekmeSayfasi* SekmeSayfasi(TSekme sekme) const;

    // Caption writers: the count and the tab's name (4=Sepet), or the design-time caption.
    void SekmeSayisiYaz(TSekme sekme, int adet);
    void SekmeSayisiYaz(TSekme sekme, double adet);
    void SekmeBasliginiGeriAl(TSekme sekme);
    QString SekmeBasligi(TSekme sekme) const;

    // The counter row of BalonGetir, read by position: basket, new products, campaign products,
    // announcements (integers), open back-order balances (floating point).
    void BalonSatiriYaz(const QList<QVariant>& satir);

    // The user-type adaptation made at login (empty before it).
    const TKullaniciUyarlamasi& Uyarlama() const { return m_uyarlama; }
    // A grid's hook for its column changes: `uygulayici(field, visible)` receives each change of
    // `izgara`, now when the login is done, otherwise right after the adaptation.
    using TSutunUygulayici = std::function<void(const QString& alan, bool gorunur)>;
    void SutunUygulayicisiEkle(TIzgara izgara, TSutunUygulayici uygulayici);

    // What one step of the start-up task works with. The steps run one after another on a
    // worker; they reach the window only through Pencerede.
    struct TAcilisBaglami {
        QPointer<TForm1> form;
        std::shared_ptr<const datasnap::TSQLConnection> baglanti; // copy of bagc; each call copies it again
        // Runs `is` on the user-interface thread with the window, if it still exists, and waits.
        void Pencerede(const std::function<void(TForm1&)>& is) const;
    };
    using TAcilisAdimi = void (*)(const TAcilisBaglami&);
    static const std::vector<TAcilisAdimi>& AcilisAdimlari();
    static void AnaBilgiAlAdimi(const TAcilisBaglami& b);
    static void KayanYaziAl(const TAcilisBaglami& b);
    static void BannerREsimAl(const TAcilisBaglami& b);    // header banner
    static void BannerREsimAlUst(const TAcilisBaglami& b); // upper strip
    static void BannerREsimAlAlt(const TAcilisBaglami& b); // scrolling lower banner
    static void AcilisReklamAdetAl(const TAcilisBaglami& b);
    static void BalonYaz(const TAcilisBaglami& b);

    // What the ticker and banner steps write, on the user-interface thread. A banner of no bytes
    // (`baytlar` empty) is the server's "no banner".
    void KayanYaziYaz(const QString& metin);
    void UstBannerYaz(const QByteArray& baytlar);
    void SeritBannerYaz(const QByteArray& baytlar);
    void AltBannerYaz(const QByteArray& baytlar);

signals:
    void acilisGoreviBitti(); // the start-up task and its continuation have run

protected:
    void closeEvent(QCloseEvent* olay) override;

private:
    void PencereyiKur();
    QWidget* BaslikPaneliKur();
    QWidget* AramaCubuguKur();
    QWidget* SekmeleriKur();
    QWidget* LejantKur();
    QWidget* AltPaneliKur();
    void GenelMenuyuKur();
    widgets::TSekmeSayfasi* SayfaOlustur(TSekme sekme);
    void SayfalariBagla();
    TSayfaOrtami SayfaOrtami(TSekme sekme);
    void KullaniciTipineUyarla(int musteriTipi);
    void AcilisGoreviniBaslat();
    void AcilisGorevBitti();
    void AcilisReklamGoster();
    bool FormCloseQuery();
    void musteritusClick();

    datasnap::TSQLConnection m_bagc;
    TSonucBilgisi m_sbilgi;
    int _acilisadet = 0;
    bool _acilisgoruldu = false;
    TKullaniciUyarlamasi m_uyarlama;
    bool m_uyarlandi = false;
    std::multimap<TIzgara, TSutunUygulayici> m_sutunUygulayicilari;

    // The tab pages in tab order; the stock list and the basket by their classes.
    std::map<TSekme, widgets::TSekmeSayfasi*> m_sayfalar;
    TStokListesiSayfasi* m_stokListesi = nullptr;
    TSepetSayfasi* m_sepet = nullptr;
    TUrunListesiSayfasi* m_yeniler = nullptr;
    TUrunListesiSayfasi* m_kampanyali = nullptr;
    TDuyurularSayfasi* m_duyurular = nullptr;

    QLabel* kullanicilbl = nullptr;
    QLabel* cariadilbl = nullptr;
    QLabel* saticilbl = nullptr;
    widgets::TAnimasyonluResim* RxGIFAnimator1 = nullptr; // header banner
    QToolButton* genelmenutus = nullptr;
    QMenu* Genelmenu = nullptr;
    QAction* M1 = nullptr;
    QAction* N4 = nullptr;
    QAction* websitesi1 = nullptr;
    QAction* G1 = nullptr;
    QAction* R1 = nullptr;
    QPushButton* musteritus = nullptr;
    QHBoxLayout* m_aramaCubugu = nullptr;                 // the search box and the tabs' busy indicators
    widgets::TAnimasyonluResim* RxGIFAnimator2 = nullptr; // upper banner strip
    QTabWidget* sPageControl1 = nullptr;
    QWidget* Panel5 = nullptr;
    widgets::TKayanYazi* kayanyazi = nullptr;        // the ticker
    widgets::TKayanYazi* RealTimeMarquee1 = nullptr; // the scrolling lower banner
    QLabel* Image3 = nullptr;                        // holds the lower banner's picture
};
