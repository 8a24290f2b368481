/*
 * Runs one product-list tab, whose type `tur` is chosen in the constructor; the constructor names
 * the dataset and source and builds the matching grid. Every Gosterildi runs Goster, which
 * disables and detaches the grid, holds its updates and starts ListeAl in the background on a
 * cloned connection. YuklemeBitti then loads the packet on the user-interface thread, reattaches
 * and re-enables the grid, and either re-lays it out or reports the failure. `m_yukleniyor` stays
 * set for the whole fetch and makes Goster and Boyutlandi do nothing meanwhile.
 */
#include "client/catalogue/urunlistesisayfasi.h"

#include "client/catalogue/stokayarintiU.h"
#include "client/catalogue/urunizgaralari.h"
#include "client/remote/baglanti.h"
#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/remote/utils.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/pencerekiti.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TUrunListesiSayfasi::TUrunListesiSayfasi(TStokListesi tur, TSayfaOrtami ortam, QWidget* sahip)
    : widgets::TSekmeSayfasi(sahip)
    , m_tur(tur)
    , m_ortam(std::move(ortam)) {
    const bool yeniler = m_tur == TStokListesi::Yeniler;
    setObjectName(yeniler ? u"syeniler"_s : u"skampanyali"_s);
    m_veri = kit::Adli(new datasnap::TClientDataSet(this), yeniler ? u"YENILER"_s : u"kampstok"_s);
    m_kaynak = kit::Adli(new datasnap::TDataSource(this), yeniler ? u"DataSource_yeniler"_s : u"kampsource"_s);
    m_kaynak->SetDataSet(m_veri);
    m_izgara =
        yeniler ? katalog::YenilerIzgarasiOlustur(this, m_kaynak) : katalog::KampanyaliIzgarasiOlustur(this, m_kaynak);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(m_izgara);
    connect(m_izgara, &grid::TVeriIzgarasi::Boyutlandi, this, &TUrunListesiSayfasi::Boyutlandi);
    connect(m_izgara, &grid::TVeriIzgarasi::CiftTiklandi, this, &TUrunListesiSayfasi::CiftTiklandi);
    connect(this, &TUrunListesiSayfasi::Gosterildi, this, &TUrunListesiSayfasi::Goster);
}

TUrunListesiSayfasi::~TUrunListesiSayfasi() = default;

void TUrunListesiSayfasi::IzgarayiAc(bool acik) {
    m_izgara->setEnabled(acik);
    // The busy indicator may be absent; when present, it shows exactly while the grid is disabled.
    if (Gosterge())
        Gosterge()->setVisible(!acik);
}

// A showing while this tab's fetch still runs is ignored: that fetch fills the list.
void TUrunListesiSayfasi::Goster() {
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    IzgarayiAc(false);
    // YuklemeBitti undoes both, whether the fetch succeeded or failed.
    m_izgara->VeriKaynaginiAyir();
    m_izgara->GuncellemeBaslat();

    auto istek = std::make_shared<TListeIstegi>();
    istek->tur = m_tur;
    // The connection copy and the customer values are taken here, so the static background half
    // touches only `istek`, never this page.
    istek->baglanti = m_ortam.bagc->CloneConnection();
    istek->cariNo = m_ortam.sbilgi->CARINO();
    istek->musteriTipi = m_ortam.sbilgi->MusteriTipi();
    // Starts as failure, so YuklemeBitti reports an error unless ListeAl ran and returned false.
    auto hata = std::make_shared<bool>(true);
    tasks::RunInBackground(
        this, [istek, hata] { *hata = ListeAl(*istek); }, [this, istek, hata] { YuklemeBitti(*istek, *hata); });
}

bool TUrunListesiSayfasi::ListeAl(TListeIstegi& istek) {
    bool alindi = false;
    const bool hata = ArkaPlandaCagir(*istek.baglanti, false, [&istek, &alindi](TServerMethods1Client& proxy) {
        istek.paket = std::make_unique<datasnap::TDataPacket>(
            istek.tur == TStokListesi::Yeniler ? proxy.YenilerVer2(istek.cariNo)
                                               : proxy.KampanyaliVer2(istek.cariNo, istek.musteriTipi));
        alindi = true;
    });
    // A call that returned without reaching the end of the lambda still counts as a failure,
    // because `alindi` stays false.
    return hata || !alindi;
}

// The packet is loaded here, on the user-interface thread, while the grid is still detached and
// held, so no half-loaded table is ever painted.
bool TUrunListesiSayfasi::Yukle(const datasnap::TDataPacket& paket) {
    try {
        ListeyiDoldur(m_veri, paket);
    } catch (const std::exception&) {
        return false;
    }
    m_ortam.sayiYaz(m_veri->RecordCount());
    return true;
}

// A failed fetch keeps the rows and the caption of the last one.
void TUrunListesiSayfasi::YuklemeBitti(TListeIstegi& istek, bool hata) {
    // Yukle runs only when the fetch succeeded and left a packet.
    const bool basarili = !hata && istek.paket && Yukle(*istek.paket);
    m_izgara->VeriKaynaginaBagla();
    m_izgara->GuncellemeBitir();
    IzgarayiAc(true);
    // Cleared before Boyutlandi below, because Boyutlandi skips the re-layout while this is set.
    m_yukleniyor = false;
    if (basarili) {
        Boyutlandi(); // best fit measures the new rows
        return;
    }
    MesajGoster(BaglantiHataMesaji(), mtError, mbOK, mbOK);
}

// No re-layout while a fetch refills the list; the end of the fetch applies it.
void TUrunListesiSayfasi::Boyutlandi() {
    if (!m_yukleniyor)
        katalog::UrunIzgarasiDuzenle(*m_izgara, window()->width());
}

void TUrunListesiSayfasi::CiftTiklandi() {
    emit SepeteEklenecek(m_izgara, m_veri, m_tur);
}
