/*
 * Shows the session customer's account statement in a grid and fetches it again from the server
 * each time the tab is shown. A load has two halves. First, sccariekstreShow and YuklemeyeBasla
 * prepare the grid on the user-interface thread. Then CariEkstreAl calls the server in the
 * background into a shared TEkstreAlimi. CariEkstreGeldi afterwards either installs the table
 * through EkstreyiGoster or reports the failure; both paths end in YuklemeyiBitir, which clears
 * m_yukleniyor.
 */
#include "client/account/cariekstresayfasi.h"

#include "client/account/ayrinti_faturau.h"
#include "client/account/ayrinti_tahsilatu.h"
#include "client/account/ekstre.h"
#include "client/remote/baglanti.h"
#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/remote/utils.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/datasource.h"
#include "platform/datasnap/dsexception.h"
#include "platform/grid/izgara.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/pencerekiti.h"

#include <QAction>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TCariEkstreSayfasi::TCariEkstreSayfasi(TSayfaOrtami ortam, QWidget* sahip)
    : widgets::TSekmeSayfasi(sahip)
    , m_ortam(std::move(ortam)) {
    setObjectName(u"sccariekstre"_s);
    EKSTRE = kit::Adli(new datasnap::TClientDataSet(this), u"EKSTRE"_s);
    DataSource_EKSTRE = kit::Adli(new datasnap::TDataSource(this), u"DataSource_EKSTRE"_s);
    DataSource_EKSTRE->SetDataSet(EKSTRE);
    cxGrid5 = hesap::EkstreIzgarasiOlustur(this, DataSource_EKSTRE);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cxGrid5);
    connect(cxGrid5, &grid::TVeriIzgarasi::CiftTiklandi, this, &TCariEkstreSayfasi::H1Click);
    // The action is found by the object name that EkstreIzgarasiOlustur gives the popup item; if
    // it is not found, only a double-click opens a document.
    if (auto* h1 = cxGrid5->findChild<QAction*>(u"H1"_s))
        connect(h1, &QAction::triggered, this, &TCariEkstreSayfasi::H1Click);
    connect(this, &TCariEkstreSayfasi::Gosterildi, this, &TCariEkstreSayfasi::sccariekstreShow);
}

TCariEkstreSayfasi::~TCariEkstreSayfasi() = default;

// Every showing of the tab fetches the whole statement again; a load already running is enough.
void TCariEkstreSayfasi::sccariekstreShow() {
    if (m_yukleniyor)
        return;
    YuklemeyeBasla();
    // Both lambdas capture the shared pointers, so the completion reads what the background half
    // wrote and the objects live as long as either lambda does.
    auto alim = std::make_shared<TEkstreAlimi>();
    // The background half gets its own copy of the page's connection rather than m_ortam.bagc
    // itself.
    alim->baglanti = m_ortam.bagc->CloneConnection();
    alim->cariNo = m_ortam.sbilgi->CARINO();
    // Starts as failure, so the completion reports an error unless the background half assigned a
    // result.
    auto hata = std::make_shared<bool>(true);
    tasks::RunInBackground(
        this, [alim, hata] { *hata = CariEkstreAl(*alim); }, [this, alim, hata] { CariEkstreGeldi(*alim, *hata); });
}

void TCariEkstreSayfasi::YuklemeyeBasla() {
    m_yukleniyor = true;
    if (Gosterge())
        Gosterge()->show();
    // Detaching the source and holding updates keep the grid from redrawing while EKSTRE is
    // replaced. YuklemeyiBitir undoes all three steps, so every call here must be followed by one
    // call there.
    cxGrid5->setEnabled(false);
    cxGrid5->VeriKaynaginiAyir();
    cxGrid5->GuncellemeBaslat();
}

bool TCariEkstreSayfasi::CariEkstreAl(TEkstreAlimi& alim) {
    const bool hata = ArkaPlandaCagir(*alim.baglanti, false, [&alim](TServerMethods1Client& proxy) {
        try {
            datasnap::TDBXReader* okuyucu = proxy.CariEkstreVer(alim.cariNo);
            if (okuyucu)
                alim.tablo = hesap::EkstreTablosu(*okuyucu);
        } catch (const datasnap::TDSTransportException&) {
            // Caught ahead of TDSException so a transport failure leaves sunucuMesaji empty and is
            // later reported with the connection message.
            throw;
        } catch (const datasnap::TDSException& e) {
            alim.sunucuMesaji = e.Message();
            throw;
        }
    });
    // A call that succeeded but returned no reader also counts as a failure, because tablo then
    // stays empty.
    return hata || !alim.tablo;
}

// An unreachable server is reported with the connection message, a refusal with the server's
// own words; either way once, and the grid keeps the statement it had.
void TCariEkstreSayfasi::CariEkstreGeldi(TEkstreAlimi& alim, bool hata) {
    if (!hata) {
        EkstreyiGoster(std::move(*alim.tablo));
        return;
    }
    // The grid is reattached and enabled before the message, still holding the previous statement.
    YuklemeyiBitir();
    MesajGoster(alim.sunucuMesaji.value_or(BaglantiHataMesaji()), mtError, mbOK, mbOK);
}

void TCariEkstreSayfasi::EkstreyiGoster(datasnap::TDSTable tablo) {
    {
        // The block limits TControlsDisabled to the replacement and the balance pass, so it is
        // released before YuklemeyiBitir reattaches and repaints the grid.
        const datasnap::TControlsDisabled kapali(*EKSTRE);
        EKSTRE->SetData(datasnap::TDataPacket{std::move(tablo)});
        // Runs after SetData because the arrived BAKIYE and D columns are empty or hold values
        // that must be overwritten.
        hesap::BakiyeHesapla(*EKSTRE);
        SayiBicimiUygula(EKSTRE);
    }
    YuklemeyiBitir();
}

void TCariEkstreSayfasi::YuklemeyiBitir() {
    cxGrid5->VeriKaynaginaBagla();
    cxGrid5->GuncellemeBitir();
    cxGrid5->setEnabled(true);
    if (Gosterge())
        Gosterge()->hide();
    m_yukleniyor = false;
}

void TCariEkstreSayfasi::H1Click() {
    const int kayit = cxGrid5->OdakliKayit();
    const datasnap::TField* turAdi = EKSTRE->FindField(u"TURADI");
    const datasnap::TField* idNo = EKSTRE->FindField(u"IDNO");
    if (kayit < 0 || !turAdi || !idNo)
        return;
    const int idno = EKSTRE->ValueAt(kayit, idNo->Index()).toInt();
    // For example, a TURADI of "Tediye" opens the collection window for that row's IDNO; a name
    // matched by neither rule does nothing.
    switch (hesap::EvrakTuruBul(EKSTRE->ValueAt(kayit, turAdi->Index()).toString())) {
    case hesap::TEvrakTuru::Fatura:
        FaturaAyrintisiGoster(idno);
        break;
    case hesap::TEvrakTuru::Tahsilat:
        TahsilatAyrintisiGoster(idno);
        break;
    case hesap::TEvrakTuru::Yok:
        break;
    }
}

void TCariEkstreSayfasi::FaturaAyrintisiGoster(int idno) {
    Tayrinti_fatura::Ac(this, *m_ortam.bagc, m_ortam.sbilgi->CARINO(), idno);
}

void TCariEkstreSayfasi::TahsilatAyrintisiGoster(int idno) {
    Tayrinti_tahsilat::Ac(this, *m_ortam.bagc, idno);
}
