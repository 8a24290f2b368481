/*
 * Runs the previous-orders tab. The constructor creates ONCEKILER, its data source and cxGrid3
 * with the popup, and connects the tab's Gosterildi signal to soncekiShow. Each showing starts a
 * load: the grid is disabled and detached, and a shared TYukleme holding a cloned connection and
 * the customer number goes to a worker that calls OncekiSiparisler. OncekilerGeldi then fills
 * ONCEKILER on the user-interface thread, reattaches and sizes the grid, and emits Yuklendi.
 * m_yukleniyor keeps a second showing from starting another load while one runs. The popup entries
 * open the order detail, the balances and the all-orders windows over the top-level window.
 */
#include "client/orders/oncekisiparislersayfasi.h"

#include "client/orders/ayrintisiparis.h"
#include "client/orders/bakiyesiparisler.h"
#include "client/orders/siparisuzak.h"
#include "client/orders/tumsiparisler.h"
#include "client/remote/baglanti.h"
#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/remote/utils.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/pencerekiti.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using grid::TSutun;
using grid::TSutunTuru;

// A column description; the type defaults to text.
TSutun Sutun(const QString& alan, const QString& baslik, bool gorunur, bool secicide,
             TSutunTuru tur = TSutunTuru::Yazi) {
    return {.alan = alan, .baslik = baslik, .gorunur = gorunur, .secicide = secicide, .tur = tur};
}

// The columns of the previous orders; the two notes are multi-line cells.
std::vector<TSutun> OncekiSutunlari() {
    constexpr auto Sayi = TSutunTuru::Sayi;
    // CARINO, KUR, KURTL and VERENIDNO are hidden with secicide false; CARIKOD and CARIADI start
    // hidden but keep secicide true.
    return {Sutun(u"CARINO"_s, {}, false, false, Sayi),
            Sutun(u"IDNO"_s, u"Sipariş No"_s, true, true, Sayi),
            Sutun(u"TARIH"_s, u"Tarih"_s, true, true, TSutunTuru::Tarih),
            Sutun(u"KUR"_s, u"Kur"_s, false, false),
            Sutun(u"KURTL"_s, u"Kur TL"_s, false, false, Sayi),
            Sutun(u"VERENIDNO"_s, {}, false, false, Sayi),
            Sutun(u"KARGO"_s, u"Kargo Türü"_s, true, true),
            Sutun(u"TESLIM"_s, u"Teslim"_s, true, true),
            Sutun(u"VEREN"_s, u"Veren"_s, true, true),
            Sutun(u"CARIKOD"_s, u"Cari Kod"_s, false, true),
            Sutun(u"CARIADI"_s, u"Cari Adı"_s, false, true),
            Sutun(u"VERGI"_s, u"Vergi Tutarı"_s, true, true, Sayi),
            Sutun(u"NETTUTAR"_s, u"Net Tutar"_s, true, true, Sayi),
            Sutun(u"TUTAR"_s, u"Tutar"_s, true, true, Sayi),
            Sutun(u"DURUM"_s, u"Durum"_s, true, true),
            Sutun(u"KARGOADI"_s, u"Kargo Adı"_s, true, true),
            Sutun(u"VERENINNOTU"_s, u"Verenin Notu"_s, true, true, TSutunTuru::Not),
            Sutun(u"ALANNOTU"_s, u"Alanın Notu"_s, true, true, TSutunTuru::Not)};
}

// The width of the two note columns, set after the best fit so they do not grow with long notes.
constexpr int kNotGenisligi = 200;

} // namespace

TOncekiSiparislerSayfasi::TOncekiSiparislerSayfasi(TSayfaOrtami ortam, QWidget* sahip)
    : widgets::TSekmeSayfasi(sahip)
    , m_ortam(std::move(ortam)) {
    setObjectName(u"sonceki"_s);
    ONCEKILER = kit::Adli(new datasnap::TClientDataSet(this), u"ONCEKILER"_s);
    OncekiIzgarasiKur();
    connect(this, &TOncekiSiparislerSayfasi::Gosterildi, this, &TOncekiSiparislerSayfasi::soncekiShow);
}

TOncekiSiparislerSayfasi::~TOncekiSiparislerSayfasi() = default;

void TOncekiSiparislerSayfasi::OncekiIzgarasiKur() {
    DataSource_ONCEKI = kit::Adli(new datasnap::TDataSource(this), u"DataSource_ONCEKI"_s);
    DataSource_ONCEKI->SetDataSet(ONCEKILER);
    // Rows are 40 pixels high to give the multi-line notes room. The footer summaries count IDNO
    // and add up VERGI, NETTUTAR and TUTAR.
    cxGrid3 = grid::IzgaraOlustur(this,
                                  {.ad = u"cxGrid3"_s,
                                   .sutunlar = OncekiSutunlari(),
                                   .satirYuksekligi = 40,
                                   .yaziAilesi = u"Tahoma"_s,
                                   .altOzetler = {grid::TOzet{.alan = u"IDNO"_s, .tur = grid::TOzetTuru::Sayi},
                                                  grid::TOzet{.alan = u"VERGI"_s, .tur = grid::TOzetTuru::Toplam},
                                                  grid::TOzet{.alan = u"NETTUTAR"_s, .tur = grid::TOzetTuru::Toplam},
                                                  grid::TOzet{.alan = u"TUTAR"_s, .tur = grid::TOzetTuru::Toplam}}},
                                  DataSource_ONCEKI);
    poponceki = grid::AcilirMenuOlustur(cxGrid3, u"poponceki"_s,
                                        {{u"S1"_s, u"Siparişi İncele"_s},
                                         {},
                                         {u"SipariBakiyeleriniz1"_s, u"Sipariş Bakiyeleriniz"_s},
                                         {},
                                         {u"T1"_s, u"Tüm Siparişler"_s}});
    cxGrid3->SetAcilirMenu(poponceki);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(cxGrid3);
    // A double-click and "Siparişi İncele" run the same handler.
    connect(cxGrid3, &grid::TVeriIzgarasi::CiftTiklandi, this, &TOncekiSiparislerSayfasi::S1Click);
    connect(poponceki->findChild<QAction*>(u"S1"_s), &QAction::triggered, this, &TOncekiSiparislerSayfasi::S1Click);
    connect(poponceki->findChild<QAction*>(u"SipariBakiyeleriniz1"_s), &QAction::triggered, this,
            &TOncekiSiparislerSayfasi::SipariBakiyeleriniz1Click);
    connect(poponceki->findChild<QAction*>(u"T1"_s), &QAction::triggered, this, &TOncekiSiparislerSayfasi::T1Click);
}

// ---------------------------------------------------------------------------------------------
// Loading

// While the list loads the grid is disabled and detached, so nothing half-loaded is painted; a
// showing during a load asks for nothing more, as the load under way brings the rows.
void TOncekiSiparislerSayfasi::soncekiShow() {
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    // The busy indicator is used only when the page has one.
    if (Gosterge())
        Gosterge()->show();
    cxGrid3->setEnabled(false);
    // Detaching the data source and opening the update bracket are undone by OncekilerGeldi on
    // every outcome.
    cxGrid3->VeriKaynaginiAyir();
    cxGrid3->GuncellemeBaslat();
    // The load record is shared by both lambdas, so it lives until the finishing half has run.
    auto yukleme = std::make_shared<TYukleme>();
    yukleme->baglanti = m_ortam.bagc->CloneConnection();
    yukleme->carino = m_ortam.sbilgi->CARINO();
    tasks::RunInBackground(
        this, [yukleme] { OncekiSiparisleriAl(*yukleme); }, [this, yukleme] { OncekilerGeldi(*yukleme); });
}

void TOncekiSiparislerSayfasi::OncekiSiparisleriAl(TYukleme& yukleme) {
    // hata starts as true in TYukleme and is set from the call's result; on a failed call paket
    // stays null.
    yukleme.hata = ArkaPlandaCagir(*yukleme.baglanti, false, [&yukleme](TServerMethods1Client& proxy) {
        yukleme.paket =
            std::make_unique<datasnap::TDataPacket>(siparis::OkuyucuPaketi(proxy.OncekiSiparisler(yukleme.carino)));
    });
}

// The rows go into ONCEKILER here, on the user-interface thread, while the grid is still held.
void TOncekiSiparislerSayfasi::OncekilerGeldi(TYukleme& yukleme) {
    // Success needs both a clean call and a packet. An exception while filling counts as a failure
    // too, and is caught here so the grid is restored below.
    bool basarili = !yukleme.hata && yukleme.paket;
    if (basarili) {
        try {
            ListeyiDoldur(ONCEKILER, *yukleme.paket);
        } catch (const std::exception&) {
            basarili = false;
        }
    }
    // Runs on every outcome, in reverse order of soncekiShow: reattach, close the update bracket,
    // enable.
    cxGrid3->VeriKaynaginaBagla();
    cxGrid3->GuncellemeBitir();
    cxGrid3->setEnabled(true);
    cxGrid3->EnIyiSigdir();
    // Set after EnIyiSigdir, which would otherwise size the note columns by their content.
    cxGrid3->SetSutunGenisligi(u"VERENINNOTU", kNotGenisligi);
    cxGrid3->SetSutunGenisligi(u"ALANNOTU", kNotGenisligi);
    if (Gosterge())
        Gosterge()->hide();
    // Cleared before the error message, so the page is no longer marked as loading while the
    // message waits.
    m_yukleniyor = false;
    if (!basarili)
        MesajGoster(BaglantiHataMesaji(), mtError, mbOK, mbOK);
    emit Yuklendi(basarili);
}

// ---------------------------------------------------------------------------------------------
// The popup

void TOncekiSiparislerSayfasi::S1Click() {
    const int kayit = cxGrid3->OdakliKayit();
    // Nothing is opened with no focused line, before the first load, or while a load runs and the
    // grid is disabled.
    if (kayit < 0 || !ONCEKILER->Active() || !cxGrid3->isEnabled())
        return;
    const int idno = ONCEKILER->ValueAt(kayit, ONCEKILER->FieldByName(u"IDNO")->Index()).toInt();
    // Opens the order with the current customer's number and the order's IDNO.
    Tayrinti_siparis::Ac(window(), *m_ortam.bagc, m_ortam.sbilgi->CARINO(), idno);
}

void TOncekiSiparislerSayfasi::SipariBakiyeleriniz1Click() {
    BakiyeleriGoster();
}

void TOncekiSiparislerSayfasi::T1Click() {
    // 0 stands for every item.
    TumSiparisleriGoster(0);
}

void TOncekiSiparislerSayfasi::TumSiparisleriGoster(int stokno) {
    Ttumsiparisler::Ac(window(), *m_ortam.bagc, m_ortam.sbilgi, stokno);
}

void TOncekiSiparislerSayfasi::BakiyeleriGoster() {
    // Opens the balances window in the Pencere use, which decides the columns shown for the user
    // type.
    Tbakiyesiparisler::Ac(window(), m_ortam.bagc, m_ortam.sbilgi, TBakiyeKullanimi::Pencere);
}
