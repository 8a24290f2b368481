/*
 * Builds the announcements tab and loads it in the background each time the tab is shown. The show
 * handler disables the grid, holds its updates and starts a TDuyuruIstegi carrying a connection
 * clone. The worker fills the request through DuyurulariAl. YuklemeBitti then runs back on the
 * page: it replaces the dataset rows, releases the grid and reports a failure. m_yukleniyor keeps
 * a second fetch from starting while one runs. A double-click sends the focused row's target text
 * out through HedefeGidilsin.
 */
#include "client/content/duyurularsayfasi.h"

#include "client/content/duyurular.h"
#include "client/remote/baglanti.h"
#include "client/remote/mobilstokunit.h"
#include "client/remote/proxim.h"
#include "client/remote/utils.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/pencerekiti.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The dataset's fields and the grid's columns are declared with these same names, which is how a
// column finds its field.
const QString kResimAlani = u"cxGridduyuruBandedDuyuruduyuru"_s;
const QString kBaslikAlani = u"cxGridduyuruBandedDuyurubaslik"_s;
const QString kAramaAlani = u"cxGridduyuruBandedDuyuruarama"_s;

constexpr int kSatirYuksekligi = 405;
constexpr int kResimGenisligi = 605;

// Only the picture column is visible. The title and target columns exist but are hidden and kept
// out of the column chooser and the filter, so the grid shows the picture alone.
std::vector<grid::TSutun> DuyuruSutunlari() {
    const auto gizli = [](const QString& alan) {
        return grid::TSutun{.alan = alan, .gorunur = false, .secicide = false, .suzgec = false};
    };
    return {
        grid::TSutun{.alan = kResimAlani, .tur = grid::TSutunTuru::Resim, .genislik = kResimGenisligi, .suzgec = false},
        gizli(kBaslikAlani), gizli(kAramaAlani)};
}

// The picture's bytes when they read as a picture, otherwise none: a row whose picture text is
// not hexadecimal or holds no picture shows an empty cell.
QByteArray ResimBaytlari(const QString& hex) {
    // The picture is decoded here only to test it; the bytes kept are the raw decode. HexCoz
    // cannot give nothing below, because a non-null picture means it decoded.
    if (DuyuruResmi(hex).isNull())
        return {};
    return *HexCoz(hex);
}

} // namespace

TDuyurularSayfasi::TDuyurularSayfasi(TSayfaOrtami ortam, QWidget* sahip)
    : widgets::TSekmeSayfasi(sahip)
    , m_ortam(std::move(ortam)) {
    setObjectName(u"sTabSheetduyuru"_s);
    m_duyurular = kit::Adli(new datasnap::TClientDataSet(this), u"duyurular"_s);
    m_duyurular->SetFieldDefs({{kResimAlani, datasnap::TFieldType::Blob, 0},
                               {kBaslikAlani, datasnap::TFieldType::WideString, 0},
                               {kAramaAlani, datasnap::TFieldType::WideString, 0}});
    m_kaynak = kit::Adli(new datasnap::TDataSource(this), u"duyurukaynak"_s);
    m_kaynak->SetDataSet(m_duyurular);

    cxGridduyuru = kit::Adli(new grid::TVeriIzgarasi(this), u"cxGridduyuru"_s);
    cxGridduyuru->SetSutunlar(DuyuruSutunlari());
    cxGridduyuru->SetBaslikGorunur(false);
    cxGridduyuru->SetGostergeGenisligi(0);
    cxGridduyuru->SetSatirYuksekligi(kSatirYuksekligi);
    cxGridduyuru->SetPikselKaydirma(true);
    cxGridduyuru->SetSiralanabilir(false);
    cxGridduyuru->SetSuzgecDugmeleri(false);
    cxGridduyuru->SetSutunSecici(false);
    cxGridduyuru->SetArtimliArama(false);
    cxGridduyuru->SetSutunBoyutlanabilir(false);
    cxGridduyuru->SetIzgaraCizgileri(false);
    cxGridduyuru->SetVeriKaynagi(m_kaynak);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cxGridduyuru);
    connect(cxGridduyuru, &grid::TVeriIzgarasi::CiftTiklandi, this,
            &TDuyurularSayfasi::cxGridduyuruBandedDuyuruDblClick);
    connect(this, &TDuyurularSayfasi::Gosterildi, this, &TDuyurularSayfasi::sTabSheetduyuruShow);
}

TDuyurularSayfasi::~TDuyurularSayfasi() = default;

void TDuyurularSayfasi::IzgarayiAc(bool acik) {
    cxGridduyuru->setEnabled(acik);
    // The indicator from Gosterge, when there is one, is visible exactly while the grid is
    // disabled.
    if (Gosterge())
        Gosterge()->setVisible(!acik);
}

// A showing while the fetch still runs is ignored: that fetch fills the rows.
void TDuyurularSayfasi::sTabSheetduyuruShow() {
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    IzgarayiAc(false);
    // Paired with GuncellemeBitir in YuklemeBitti, which runs whether the fetch succeeded or
    // failed.
    cxGridduyuru->GuncellemeBaslat();
    auto istek = std::make_shared<TDuyuruIstegi>();
    // The worker gets its own clone, so the page's connection is never used off the page's thread.
    istek->baglanti = m_ortam.bagc->CloneConnection();
    // The flag starts as failure, so the load counts as failed unless the background half sets it.
    // Both lambdas share the request and the flag through these shared pointers, which keeps them
    // alive until the finishing lambda has run.
    auto hata = std::make_shared<bool>(true);
    tasks::RunInBackground(
        this, [istek, hata] { *hata = DuyurulariAl(*istek); }, [this, istek, hata] { YuklemeBitti(*istek, *hata); });
}

bool TDuyurularSayfasi::DuyurulariAl(TDuyuruIstegi& istek) {
    bool alindi = false;
    // ArkaPlandaCagir returns true on failure. The fetch also fails when the server answers with
    // no list at all, because `alindi` then stays false.
    const bool hata = ArkaPlandaCagir(*istek.baglanti, false, [&istek, &alindi](TServerMethods1Client& proxy) {
        // The answer belongs to the proxy: read it before the proxy goes.
        const TAcilisEkranlariki* ekranlar = proxy.AcilisEkranlarVer2();
        if (!ekranlar)
            return;
        // Null entries in the answer are skipped rather than shown as empty rows.
        for (const std::unique_ptr<TAcilisEkran>& e : ekranlar->Ekranlar())
            if (e)
                istek.duyurular.push_back({ResimBaytlari(e->Resim()), e->Baslik(), e->Arama()});
        alindi = true;
    });
    return hata || !alindi;
}

// A failed fetch keeps the rows of the last one.
void TDuyurularSayfasi::YuklemeBitti(const TDuyuruIstegi& istek, bool hata) {
    if (!hata) {
        // Held while the rows are replaced and released at the end of the block.
        const datasnap::TControlsDisabled kapali(*m_duyurular);
        m_duyurular->EmptyDataSet();
        for (const TDuyuru& d : istek.duyurular)
            m_duyurular->AppendRow({d.resim.isEmpty() ? QVariant() : QVariant(d.resim), d.baslik, d.arama});
        // Puts the cursor on the first announcement after the refill.
        m_duyurular->First();
    }
    cxGridduyuru->GuncellemeBitir();
    IzgarayiAc(true);
    // Cleared only after the grid is released, so a later showing can start a new fetch.
    m_yukleniyor = false;
    if (hata)
        MesajGoster(BaglantiHataMesaji(), mtError, mbOK, mbOK);
}

void TDuyurularSayfasi::cxGridduyuruBandedDuyuruDblClick() {
    // A negative record means nothing is focused, for example on an empty grid.
    const int kayit = cxGridduyuru->OdakliKayit();
    if (kayit < 0)
        return;
    // The target is read from the hidden target column of the focused record. A blank or
    // whitespace-only target does nothing.
    const QString hedef = m_duyurular->ValueAt(kayit, m_duyurular->FieldByName(kAramaAlani)->Index()).toString();
    if (hedef.trimmed().isEmpty())
        return;
    emit HedefeGidilsin(hedef);
}
