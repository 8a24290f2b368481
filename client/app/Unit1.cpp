#include "client/app/Unit1.h"

#include "assets/varliklar.h"
#include "client/account/cariekstresayfasi.h"
#include "client/account/raporformu.h"
#include "client/account/seccariu.h"
#include "client/app/zircon.h"
#include "client/catalogue/stokayarintiU.h"
#include "client/catalogue/stoklistesisayfasi.h"
#include "client/catalogue/urunlistesisayfasi.h"
#include "client/content/acilisreklamu.h"
#include "client/content/duyurular.h"
#include "client/content/duyurularsayfasi.h"
#include "client/content/mailformu.h"
#include "client/orders/bakiyelersayfasi.h"
#include "client/orders/oncekisiparislersayfasi.h"
#include "client/orders/sepetsayfasi.h"
#include "client/remote/baglanti.h"
#include "client/remote/proxim.h"
#include "client/remote/utils.h"
#include "client/remote/yayin.h"
#include "client/session/girisformu.h"
#include "client/session/kullanicikayitu.h"
#include "client/session/surec.h"
#include "platform/datasnap/command.h"
#include "platform/grid/izgara.h"
#include "platform/grid/simgeler.h"
#include "platform/system/sistem.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/animasyonluresim.h"
#include "platform/widgets/kayanyazi.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/pencerekiti.h"
#include "platform/widgets/satirlisekmecubugu.h"
#include "platform/widgets/sekmesayfasi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kPencereBasligi = u"Tevrano B2B Programı"_s;
const QString kMasaustuAdi = u"tevrano-b2b"_s; // the desktop entry tevrano-b2b.desktop

// Every message box of the program uses this font size (the screen-wide message font).
void MesajYaziBoyunuAyarla(int punto) {
    for (const char* sinif : {"QMessageBox", "MesajPenceresi"}) {
        QFont yazi = QApplication::font(sinif);
        yazi.setPointSize(punto);
        QApplication::setFont(yazi, sinif);
    }
}

} // namespace

TForm1::TForm1(QWidget* sahip)
    : QWidget(sahip) {
    setObjectName(u"Form1"_s);
    setFont(kit::YaziTipi(u"Tahoma"_s, 13, true));
    PencereyiKur();
}

TForm1::~TForm1() = default;

// ---------------------------------------------------------------------------------------------
// Layout

void TForm1::PencereyiKur() {
    GenelMenuyuKur();
    QWidget* sekmeler = SekmeleriKur(); // first: the search bar holds the pages' own controls
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(BaslikPaneliKur());
    duzen->addWidget(AramaCubuguKur());
    RxGIFAnimator2 = kit::Adli(new widgets::TAnimasyonluResim(this), u"RxGIFAnimator2"_s);
    RxGIFAnimator2->setFixedHeight(0);
    duzen->addWidget(RxGIFAnimator2);
    duzen->addWidget(sekmeler, 1);
    duzen->addWidget(LejantKur());
    duzen->addWidget(AltPaneliKur());

    resize(1350, 652);
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        QRect alan = geometry();
        alan.moveCenter(ekran->availableGeometry().center());
        move(alan.topLeft());
    }
    m_stokListesi->AramaKutusunaDon();
}

QWidget* TForm1::BaslikPaneliKur() {
    auto* panel = new QFrame(this);
    panel->setObjectName(u"baslikpaneli"_s);
    zircon::BaslikGibiBoya(panel);
    panel->setFixedHeight(100);
    auto* duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(0, 0, 6, 0);
    duzen->setSpacing(8);

    QLabel* logo = kit::Resim(panel, varlik::Yol(u"logo.svg"), QSize(198, 100));
    logo->setObjectName(u"Image1"_s);
    duzen->addWidget(logo);

    auto* bilgiler = new QGridLayout;
    bilgiler->setContentsMargins(0, 6, 0, 6);
    bilgiler->setHorizontalSpacing(2);
    bilgiler->setVerticalSpacing(2);
    const auto satir = [&](int sira, const QString& baslik, const QString& ad, bool kaydir) {
        QLabel* deger = kit::Etiket(panel, ad);
        deger->setWordWrap(kaydir);
        deger->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        kit::EtiketliAlan(bilgiler, sira, baslik, deger)->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return deger;
    };
    kullanicilbl = satir(0, u"Kullanıcı: "_s, u"kullanicilbl"_s, false);
    cariadilbl = satir(1, u"Firma: "_s, u"cariadilbl"_s, true);
    saticilbl = satir(2, u"Temsilci: "_s, u"saticilbl"_s, true);
    bilgiler->setColumnStretch(1, 1);
    duzen->addLayout(bilgiler, 1);

    RxGIFAnimator1 = new widgets::TAnimasyonluResim(panel);
    RxGIFAnimator1->setObjectName(u"RxGIFAnimator1"_s);
    RxGIFAnimator1->setFixedSize(409, 100);
    RxGIFAnimator1->SetUzat(true);
    RxGIFAnimator1->DosyaYukle(varlik::Yol(u"baslik_afis.svg")); // the built-in picture until a banner arrives
    duzen->addWidget(RxGIFAnimator1);

    genelmenutus = new QToolButton(panel);
    genelmenutus->setObjectName(u"genelmenutus"_s);
    genelmenutus->setIcon(QIcon(varlik::Yol(u"menu.svg")));
    genelmenutus->setIconSize(QSize(48, 48));
    genelmenutus->setMenu(Genelmenu);
    genelmenutus->setPopupMode(QToolButton::MenuButtonPopup);
    genelmenutus->setAutoRaise(true);
    connect(genelmenutus, &QToolButton::clicked, genelmenutus, &QToolButton::showMenu);
    duzen->addWidget(genelmenutus, 0, Qt::AlignVCenter);
    return panel;
}

// The stock list's search box, "Başka Cari Seç" and the busy indicators of the tabs.
QWidget* TForm1::AramaCubuguKur() {
    auto* cubuk = kit::Adli(new QWidget(this), u"aramacubugu"_s);
    cubuk->setFixedHeight(35);
    auto* duzen = new QHBoxLayout(cubuk);
    duzen->setContentsMargins(4, 2, 4, 2);
    duzen->setSpacing(4);
    duzen->addWidget(m_stokListesi->AramaKutusu());

    musteritus = kit::Dugme(cubuk, u"musteritus"_s, u"Başka Cari Seç"_s, duzen);
    musteritus->setFixedHeight(29);
    musteritus->setFocusPolicy(Qt::NoFocus);
    musteritus->hide();
    connect(musteritus, &QPushButton::clicked, this, [this] { BitirebilirCalistir([this] { musteritusClick(); }); });

    for (const TSekmeTanimi& t : Sekmeler()) {
        if (t.gosterge.isEmpty())
            continue;
        auto* gosterge = kit::Adli(new widgets::TMesgulGostergesi(cubuk), t.gosterge.toString());
        gosterge->setFixedSize(28, 28);
        gosterge->hide();
        duzen->addWidget(gosterge);
        SekmeSayfasi(t.sekme)->SetGosterge(gosterge);
    }
    duzen->addStretch(1);
    return cubuk;
}

QWidget* TForm1::SekmeleriKur() {
    // Tabs on as many rows as the width needs, so that every tab stays in sight.
    sPageControl1 = kit::Adli(new widgets::TSatirliSekmeler(this), u"sPageControl1"_s);
    sPageControl1->setIconSize(QSize(32, 32));
    sPageControl1->tabBar()->setFont(kit::YaziTipi(u"Tahoma"_s, 13, true));
    for (const TSekmeTanimi& t : Sekmeler()) {
        widgets::TSekmeSayfasi* sayfa = SayfaOlustur(t.sekme);
        sayfa->setObjectName(t.nesneAdi.toString());
        sPageControl1->addTab(sayfa, QIcon(varlik::Yol(t.simge)), t.tasarimBasligi.toString());
        m_sayfalar[t.sekme] = sayfa;
    }
    sPageControl1->setCurrentIndex(0);
    SayfalariBagla();
    widgets::SekmeleriIzle(sPageControl1);
    return sPageControl1;
}

// The page of each tab; a tab whose page is not built yet gets an empty one.
widgets::TSekmeSayfasi* TForm1::SayfaOlustur(TSekme sekme) {
    switch (sekme) {
    case TSekme::StokListesi:
        return m_stokListesi = new TStokListesiSayfasi(SayfaOrtami(sekme), sPageControl1);
    case TSekme::Sepet:
        return m_sepet = new TSepetSayfasi(SayfaOrtami(sekme), sPageControl1);
    case TSekme::CariEkstre:
        return new TCariEkstreSayfasi(SayfaOrtami(sekme), sPageControl1);
    case TSekme::Yeniler:
        return m_yeniler = new TUrunListesiSayfasi(TStokListesi::Yeniler, SayfaOrtami(sekme), sPageControl1);
    case TSekme::Kampanyali:
        return m_kampanyali = new TUrunListesiSayfasi(TStokListesi::Kampanyali, SayfaOrtami(sekme), sPageControl1);
    case TSekme::Duyurular:
        return m_duyurular = new TDuyurularSayfasi(SayfaOrtami(sekme), sPageControl1);
    case TSekme::Onceki:
        return new TOncekiSiparislerSayfasi(SayfaOrtami(sekme), sPageControl1);
    case TSekme::Bakiyeler:
        return new TBakiyelerSayfasi(SayfaOrtami(sekme), sPageControl1);
    default:
        return new widgets::TSekmeSayfasi(sPageControl1);
    }
}

TSayfaOrtami TForm1::SayfaOrtami(TSekme sekme) {
    return {.bagc = &m_bagc,
            .sbilgi = &m_sbilgi,
            .sayiYaz = [this, sekme](int adet) { SekmeSayisiYaz(sekme, adet); },
            .basligiGeriAl = [this, sekme] { SekmeBasliginiGeriAl(sekme); },
            .oneGetir = [this, sekme] { sPageControl1->setCurrentWidget(SekmeSayfasi(sekme)); }};
}

namespace {

// Applies a user type's column changes to `izgara` for as long as it exists.
TForm1::TSutunUygulayici IzgarayaUygula(grid::TVeriIzgarasi* izgara) {
    return [izgara = QPointer(izgara)](const QString& alan, bool gorunur) {
        if (izgara)
            izgara->SutunuAyarla(alan, gorunur, gorunur);
    };
}

} // namespace

// What the pages ask of each other, and the columns the user type changes in their grids.
void TForm1::SayfalariBagla() {
    connect(m_stokListesi, &TStokListesiSayfasi::SepeteEklenecek, m_sepet, &TSepetSayfasi::ListedenSepeteEkle);
    connect(m_sepet, &TSepetSayfasi::AramaKutusunaDonulsun, m_stokListesi, &TStokListesiSayfasi::AramaKutusunaDon);
    for (TUrunListesiSayfasi* liste : {m_yeniler, m_kampanyali})
        connect(liste, &TUrunListesiSayfasi::SepeteEklenecek, m_sepet, &TSepetSayfasi::ListedenSepeteEkle);
    connect(m_duyurular, &TDuyurularSayfasi::HedefeGidilsin, this, &TForm1::HedefeGit);
    auto* onceki = qobject_cast<TOncekiSiparislerSayfasi*>(SekmeSayfasi(TSekme::Onceki));
    connect(m_stokListesi, &TStokListesiSayfasi::SiparisleriGosterilsin, onceki,
            &TOncekiSiparislerSayfasi::TumSiparisleriGoster);
    connect(m_stokListesi, &TStokListesiSayfasi::BakiyelerGosterilsin, onceki,
            &TOncekiSiparislerSayfasi::BakiyeleriGoster);
    SutunUygulayicisiEkle(TIzgara::Stok, IzgarayaUygula(m_stokListesi->StokIzgarasi()));
    SutunUygulayicisiEkle(TIzgara::Sepet, IzgarayaUygula(m_sepet->SepetIzgarasi()));
    SutunUygulayicisiEkle(TIzgara::Yeniler, IzgarayaUygula(m_yeniler->Izgara()));
    SutunUygulayicisiEkle(TIzgara::Kampanyali, IzgarayaUygula(m_kampanyali->Izgara()));
}

QWidget* TForm1::LejantKur() {
    auto* cubuk = new QFrame(this);
    cubuk->setObjectName(u"durumaciklamasi"_s);
    zircon::LejantGibiBoya(cubuk);
    cubuk->setFixedHeight(27);
    auto* duzen = new QHBoxLayout(cubuk);
    duzen->setContentsMargins(6, 0, 6, 0);
    duzen->setSpacing(0);
    duzen->addWidget(new QLabel(u"Durum Açıklaması:    "_s, cubuk));
    // The icons of the stock-status column with their captions, in the legend's order.
    constexpr int boy = 24;
    for (const grid::TDurumAciklamasi& d : grid::DurumAciklamalari()) {
        auto* simge = new QLabel(cubuk);
        simge->setObjectName(u"durumsimgesi%1"_s.arg(d.kod));
        simge->setFixedSize(boy, boy);
        simge->setPixmap(grid::DurumSimgesi(d.kod).pixmap(QSize(boy, boy)));
        duzen->addWidget(simge);
        auto* yazi = new QLabel(d.yazi, cubuk);
        yazi->setObjectName(u"durumyazisi%1"_s.arg(d.kod));
        duzen->addWidget(yazi);
    }
    duzen->addStretch(1);
    return cubuk;
}

QWidget* TForm1::AltPaneliKur() {
    Panel5 = new QWidget(this);
    Panel5->setObjectName(u"Panel5"_s);
    Panel5->setFixedHeight(40);
    auto* duzen = new QVBoxLayout(Panel5);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    RealTimeMarquee1 = new widgets::TKayanYazi(Panel5);
    RealTimeMarquee1->setObjectName(u"RealTimeMarquee1"_s);
    RealTimeMarquee1->SetZeminRengi(QColor(0xE2, 0xEA, 0xF1));
    RealTimeMarquee1->setFixedHeight(0);
    RealTimeMarquee1->hide();
    duzen->addWidget(RealTimeMarquee1);
    kayanyazi = new widgets::TKayanYazi(Panel5);
    kayanyazi->setObjectName(u"kayanyazi"_s);
    kayanyazi->setFixedHeight(40);
    kayanyazi->setFont(kit::YaziTipi(u"Arial"_s, 24, false));
    kayanyazi->SetZeminRengi(zircon::KayanYaziZemini);
    kayanyazi->SetAralik(5);
    duzen->addWidget(kayanyazi);
    Image3 = new QLabel(Panel5);
    Image3->setObjectName(u"Image3"_s);
    Image3->hide();
    return Panel5;
}

void TForm1::GenelMenuyuKur() {
    Genelmenu = new QMenu(this);
    Genelmenu->setObjectName(u"Genelmenu"_s);
    const auto oge = [this](const QString& ad, const QString& baslik) {
        QAction* eylem = Genelmenu->addAction(baslik);
        eylem->setObjectName(ad);
        return eylem;
    };
    M1 = oge(u"M1"_s, u"Mail Gönder"_s);
    Genelmenu->addSeparator();
    N4 = oge(u"N4"_s, u"Şifre Değiştirme İsteği"_s);
    Genelmenu->addSeparator();
    websitesi1 = oge(u"websitesi1"_s, u"websitesi1"_s);
    Genelmenu->addSeparator();
    G1 = oge(u"G1"_s, u"Çıkış"_s);
    Genelmenu->addSeparator();
    R1 = oge(u"R1"_s, u"Raporlar"_s);
    R1->setVisible(false);
    connect(M1, &QAction::triggered, this, &TForm1::M1Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(websitesi1, &QAction::triggered, this, &TForm1::websitesi1Click);
    connect(G1, &QAction::triggered, this, &TForm1::G1Click);
    connect(R1, &QAction::triggered, this, &TForm1::R1Click);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TForm1::FormCreate() {
    _acilisadet = 0;
    _acilisgoruldu = false;
    setWindowTitle(kPencereBasligi);
    MesajYaziBoyunuAyarla(15);
    // The task bar names the program "Tevrano B2B" from its desktop entry. No application display
    // name is set: the platform would append it to every window's caption.
    QGuiApplication::setDesktopFileName(kMasaustuAdi);

    m_sbilgi.SetBilgiSayarAdi(BilgisayarAdiVer());
    m_sbilgi.SetBilgisayarKullanici(KullaniciAdiVer());
    m_sbilgi.SetIcip(IpAdresiVer());
    m_sbilgi.SetBILGISAYARID(BilgisayarIdVer());

    m_bagc.Params().SetValues(u"HostName"_s, yayin::SunucuAdi());
    m_bagc.Params().SetValues(u"Port"_s, yayin::SunucuPortu());
    websitesi1->setText(yayin::SiteAdresi());

    GirisYap();
    AcilisGoreviniBaslat();
}

void TForm1::GirisYap() {
    {
        Tgirisform giris(&m_bagc, &m_sbilgi);
        if (sistem::ModalCalistir(&giris) != QDialog::Accepted)
            sistem::SurecBitir(0);
    }
    m_sbilgi.SetDisip(m_sbilgi.Disip().trimmed());
    if (m_sbilgi.Disip().isEmpty())
        sistem::SurecBitir(0);
    KullaniciTipineUyarla(m_sbilgi.MusteriTipi());
}

void TForm1::KullaniciTipineUyarla(int musteriTipi) {
    m_uyarlama = KullaniciUyarlamasi(musteriTipi);
    if (m_uyarlama.baskaCariSec)
        musteritus->setVisible(*m_uyarlama.baskaCariSec);
    if (m_uyarlama.raporlar)
        R1->setVisible(*m_uyarlama.raporlar);
    if (m_uyarlama.kampanyaliSekmesi)
        sPageControl1->setTabVisible(sPageControl1->indexOf(SekmeSayfasi(TSekme::Kampanyali)),
                                     *m_uyarlama.kampanyaliSekmesi);
    m_uyarlandi = true;
    for (const auto& [izgara, uygulayici] : m_sutunUygulayicilari)
        for (const TSutunDegisikligi& d : m_uyarlama.Izgarasi(izgara))
            uygulayici(d.alan, d.gorunur);
}

void TForm1::SutunUygulayicisiEkle(TIzgara izgara, TSutunUygulayici uygulayici) {
    if (m_uyarlandi)
        for (const TSutunDegisikligi& d : m_uyarlama.Izgarasi(izgara))
            uygulayici(d.alan, d.gorunur);
    m_sutunUygulayicilari.emplace(izgara, std::move(uygulayici));
}

void TForm1::AnaBilgiAl() {
    kullanicilbl->setText(m_sbilgi.ADI());
    cariadilbl->setText(m_sbilgi.CariAdi());
    saticilbl->setText(m_sbilgi.SaticiAdi() + u" Telefonu: "_s + m_sbilgi.SaticiTelefon() + u" email: "_s +
                       m_sbilgi.SaticiMail());
}

// ---------------------------------------------------------------------------------------------
// Start-up task

void TForm1::TAcilisBaglami::Pencerede(const std::function<void(TForm1&)>& is) const {
    const QPointer<TForm1> hedef = form;
    tasks::SyncToUi([&hedef, &is] {
        if (hedef)
            is(*hedef);
    });
}

// The steps in their order: the header, the ticker, the three banners, the advertisement count
// and the counters.
const std::vector<TForm1::TAcilisAdimi>& TForm1::AcilisAdimlari() {
    static const std::vector<TAcilisAdimi> adimlar{
        &TForm1::AnaBilgiAlAdimi,  &TForm1::KayanYaziAl,        &TForm1::BannerREsimAl, &TForm1::BannerREsimAlUst,
        &TForm1::BannerREsimAlAlt, &TForm1::AcilisReklamAdetAl, &TForm1::BalonYaz,
    };
    return adimlar;
}

void TForm1::AcilisGoreviniBaslat() {
    auto baglam = std::make_shared<TAcilisBaglami>();
    baglam->form = this;
    baglam->baglanti = m_bagc.CloneConnection();
    tasks::RunInBackground(
        this,
        [baglam] {
            for (TAcilisAdimi adim : AcilisAdimlari())
                adim(*baglam);
        },
        [this] { BitirebilirCalistir([this] { AcilisGorevBitti(); }); });
}

void TForm1::AnaBilgiAlAdimi(const TAcilisBaglami& b) {
    b.Pencerede([](TForm1& f) { f.AnaBilgiAl(); });
}

// The ticker text. A connection that cannot be opened has been reported by BaglantiKur; a failed
// call leaves the ticker as it is.
void TForm1::KayanYaziAl(const TAcilisBaglami& b) {
    std::optional<QString> metin;
    ArkaPlandaCagir(*b.baglanti, true, [&metin](TServerMethods1Client& proxy) { metin = proxy.KayanYaziGetir(); });
    if (metin)
        b.Pencerede([&metin](TForm1& f) { f.KayanYaziYaz(*metin); });
}

// The text as the server sends it, simple formatting tags rendered; a text of blanks only leaves
// the ticker empty, and the ticker runs either way.
void TForm1::KayanYaziYaz(const QString& metin) {
    kayanyazi->Durdur();
    kayanyazi->Temizle();
    if (!metin.trimmed().isEmpty())
        kayanyazi->MetinEkle(metin);
    kayanyazi->Baslat();
}

namespace {

using TBannerMetodu = QIODevice* (TServerMethods1Client::*)(qint64&);

// A banner's bytes: empty for the server's "no banner" (size 0); nothing when the call failed or
// the bytes received differ from the size announced. Failures after the connection opened are
// swallowed: the banner simply stays as it is.
std::optional<QByteArray> BannerAl(const datasnap::TSQLConnection& baglanti, TBannerMetodu metot) {
    std::optional<QByteArray> sonuc;
    ArkaPlandaCagir(baglanti, true, [&sonuc, metot](TServerMethods1Client& proxy) {
        qint64 boy = 0;
        QIODevice* akis = (proxy.*metot)(boy);
        sonuc = boy == 0 ? std::optional<QByteArray>(QByteArray()) : AkisKopyala(akis, boy);
    });
    return sonuc;
}

} // namespace

void TForm1::BannerREsimAl(const TAcilisBaglami& b) {
    if (const std::optional<QByteArray> baytlar = BannerAl(*b.baglanti, &TServerMethods1Client::BannerResimVer))
        b.Pencerede([&baytlar](TForm1& f) { f.UstBannerYaz(*baytlar); });
}

void TForm1::BannerREsimAlUst(const TAcilisBaglami& b) {
    if (const std::optional<QByteArray> baytlar = BannerAl(*b.baglanti, &TServerMethods1Client::BannerResimVer2))
        b.Pencerede([&baytlar](TForm1& f) { f.SeritBannerYaz(*baytlar); });
}

void TForm1::BannerREsimAlAlt(const TAcilisBaglami& b) {
    if (const std::optional<QByteArray> baytlar = BannerAl(*b.baglanti, &TServerMethods1Client::BannerResimVer3))
        b.Pencerede([&baytlar](TForm1& f) { f.AltBannerYaz(*baytlar); });
}

// The header banner, animated when it is a GIF; its width follows the picture's. No banner, or
// bytes that are no picture, keep the built-in picture.
void TForm1::UstBannerYaz(const QByteArray& baytlar) {
    if (baytlar.isEmpty())
        return;
    if (!RxGIFAnimator1->ResimYukle(baytlar)) {
        RxGIFAnimator1->DosyaYukle(varlik::Yol(u"baslik_afis.svg"));
        return;
    }
    RxGIFAnimator1->setFixedWidth(RxGIFAnimator1->ResimBoyutu().width());
}

// The strip above the tabs takes the picture's height; without a picture it closes to 0.
void TForm1::SeritBannerYaz(const QByteArray& baytlar) {
    if (baytlar.isEmpty() || !RxGIFAnimator2->ResimYukle(baytlar)) {
        RxGIFAnimator2->Temizle();
        RxGIFAnimator2->setFixedHeight(0);
        return;
    }
    RxGIFAnimator2->setFixedHeight(RxGIFAnimator2->ResimBoyutu().height());
}

// The lower banner scrolls above the ticker like the ticker itself; the bottom panel grows by
// the picture's height. Without a banner the panel holds the ticker only.
void TForm1::AltBannerYaz(const QByteArray& baytlar) {
    constexpr qsizetype kEnAzBayt = 11; // shorter than any bitmap
    if (baytlar.isEmpty()) {
        Panel5->setFixedHeight(40);
        return;
    }
    QPixmap resim;
    if (baytlar.size() < kEnAzBayt || !resim.loadFromData(baytlar))
        return;
    Image3->setPixmap(resim);
    RealTimeMarquee1->Durdur();
    RealTimeMarquee1->Temizle();
    RealTimeMarquee1->ResimEkle(Image3->pixmap()); // RealTimeMarquee1DrawItem: a copy of Image3's picture
    RealTimeMarquee1->setFixedHeight(resim.height());
    RealTimeMarquee1->show();
    RealTimeMarquee1->Baslat();
    Panel5->setFixedHeight(resim.height() + 40);
}

// The number of opening advertisements, written on the announcements tab until the counters
// come; a failed call leaves it 0 and the caption as it was.
void TForm1::AcilisReklamAdetAl(const TAcilisBaglami& b) {
    b.Pencerede([](TForm1& f) { f._acilisadet = 0; });
    std::optional<int> adet;
    ArkaPlandaCagir(*b.baglanti, true, [&adet](TServerMethods1Client& proxy) { adet = proxy.AcilisReklamAdet(); });
    if (adet)
        b.Pencerede([&adet](TForm1& f) {
            f._acilisadet = std::max(0, *adet);
            f.SekmeSayisiYaz(TSekme::Duyurular, f._acilisadet);
        });
}

// The counters of all tabs at once. A connection that cannot be opened has been reported by
// BaglantiKur; any other failure leaves the captions as they are.
void TForm1::BalonYaz(const TAcilisBaglami& b) {
    std::unique_ptr<TSonucBilgisi> oturum;
    b.Pencerede([&oturum](TForm1& f) { oturum = OturumKopyasi(f.m_sbilgi); });
    if (!oturum)
        return; // the window is gone
    ArkaPlandaCagir(*b.baglanti, true, [&](TServerMethods1Client& proxy) {
        datasnap::TDBXReader* okuyucu = proxy.BalonGetir(std::move(oturum));
        while (okuyucu && okuyucu->Next()) {
            QList<QVariant> satir;
            for (int i = 0; i < okuyucu->ColumnCount(); ++i)
                satir.append(okuyucu->Value(i));
            b.Pencerede([&satir](TForm1& f) { f.BalonSatiriYaz(satir); });
        }
    });
}

void TForm1::BalonSatiriYaz(const QList<QVariant>& satir) {
    const TSekme tamSayilar[] = {TSekme::Sepet, TSekme::Yeniler, TSekme::Kampanyali, TSekme::Duyurular};
    for (qsizetype i = 0; i < std::ssize(tamSayilar) && i < satir.size(); ++i)
        SekmeSayisiYaz(tamSayilar[i], satir[i].toInt());
    if (satir.size() > 4)
        SekmeSayisiYaz(TSekme::Bakiyeler, satir[4].toDouble());
}

void TForm1::AcilisGorevBitti() {
    AcilisReklamGoster();
    emit acilisGoreviBitti();
}

// The opening advertisement, when the server reported announcements not seen yet. A click on an
// announcement with a target closes the window accepted; the target is followed once the window
// is gone.
void TForm1::AcilisReklamGoster() {
    if (_acilisgoruldu || _acilisadet <= 0)
        return;
    _acilisgoruldu = true;
    QString hedef;
    {
        Tacilisreklam reklam(this, m_bagc);
        if (sistem::ModalCalistir(&reklam) != QDialog::Accepted)
            return;
        hedef = reklam.Arama();
    }
    HedefeGit(hedef);
}

void TForm1::HedefeGit(const QString& hedef) {
    if (hedef == KampanyaHedefi) {
        const int sekme = sPageControl1->indexOf(m_kampanyali);
        if (sPageControl1->isTabVisible(sekme)) // a user without the campaign tab is not taken there
            sPageControl1->setCurrentIndex(sekme);
        return;
    }
    if (hedef == YeniHedefi) {
        sPageControl1->setCurrentWidget(m_yeniler);
        return;
    }
    m_stokListesi->Ara(hedef);
}

// ---------------------------------------------------------------------------------------------
// Tabs

widgets::TSekmeSayfasi* TForm1::SekmeSayfasi(TSekme sekme) const {
    return m_sayfalar.at(sekme);
}

void TForm1::SekmeSayisiYaz(TSekme sekme, int adet) {
    sPageControl1->setTabText(sPageControl1->indexOf(SekmeSayfasi(sekme)), SayacBasligi(sekme, adet));
}

void TForm1::SekmeSayisiYaz(TSekme sekme, double adet) {
    sPageControl1->setTabText(sPageControl1->indexOf(SekmeSayfasi(sekme)), SayacBasligi(sekme, adet));
}

void TForm1::SekmeBasliginiGeriAl(TSekme sekme) {
    sPageControl1->setTabText(sPageControl1->indexOf(SekmeSayfasi(sekme)),
                              SekmeTanimi(sekme).tasarimBasligi.toString());
}

QString TForm1::SekmeBasligi(TSekme sekme) const {
    return sPageControl1->tabText(sPageControl1->indexOf(SekmeSayfasi(sekme)));
}

// ---------------------------------------------------------------------------------------------
// Customer change

void TForm1::musteritusClick() {
    CariSecimiGoster();
}

// Whatever the selection's result, the header is refreshed, the basket reloaded for the customer
// now in the session and the product list emptied.
void TForm1::CariSecimiGoster() {
    {
        Tseccari secim(this, &m_bagc, &m_sbilgi);
        secim.SepetSayisiYaz();
        secim.TusSonuclari();
        sistem::ModalCalistir(&secim);
    }
    AnaBilgiAl();
    m_sepet->SepetYenile();
    m_stokListesi->CariDegisti();
}

// ---------------------------------------------------------------------------------------------
// General menu

void TForm1::M1Click() {
    Tmailform::Ac(this, m_bagc, m_sbilgi);
}

void TForm1::N4Click() {
    Tkullanicikayit::Ac(this, m_bagc, m_sbilgi);
}

// The distributor's site in the user's browser; then back to the search box.
void TForm1::websitesi1Click() {
    const QString adres = yayin::SiteAdresi();
    if (!sistem::KabuktaAc(QUrl(adres)))
        MesajGoster(u"Web sitesi açılamadı:\n"_s + adres, mtWarning, mbOK, mbOK);
    m_stokListesi->AramaKutusunaDon();
}

void TForm1::R1Click() {
    Traporform::RaporlariGoster(this, m_bagc, &m_sbilgi);
}

// ---------------------------------------------------------------------------------------------
// Exit

void TForm1::G1Click() {
    close();
}

bool TForm1::FormCloseQuery() {
    return MesajGoster(u"Programdan Çıkmak İstiyor musunuz ?"_s, mtConfirmation, mbYesNo, mbYes) == mrYes;
}

// "Evet" ends the process at once: nothing is saved, released or sent. Otherwise the window stays.
void TForm1::closeEvent(QCloseEvent* olay) {
    olay->ignore();
    BitirebilirCalistir([this] {
        if (FormCloseQuery())
            sistem::SurecBitir(0);
    });
}
