/*
 * A tab page that searches items on the server and lists them in the stock grid. A search closes
 * the search tools, detaches and freezes the grid, and runs StokAraGetir on a cloned connection in
 * the background. Then, on the user-interface thread, it loads the packet into `stok`, reopens the
 * tools and reattaches the grid. The enabled state of araedit also marks "no search running": Ara,
 * both buttons, AramaKutusunaDon and the resize re-layout all check it. Grid actions emit
 * SepeteEklenecek and SiparisleriGosterilsin for the owner to act on.
 */
#include "client/catalogue/stoklistesisayfasi.h"

#include "assets/varliklar.h"
#include "client/catalogue/harfler.h"
#include "client/catalogue/stokayarintiU.h"
#include "client/catalogue/stokizgarasi.h"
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
#include "platform/widgets/buyukharf.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/pencerekiti.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TStokListesiSayfasi::TStokListesiSayfasi(TSayfaOrtami ortam, QWidget* sahip)
    : widgets::TSekmeSayfasi(sahip)
    , m_ortam(std::move(ortam)) {
    setObjectName(u"sstoklistesi"_s);
    // `stok` must exist before StokIzgarasiKur, because the data source is bound to it there.
    stok = kit::Adli(new datasnap::TClientDataSet(this), u"stok"_s);
    m_aramaKutusu = AramaKutusuKur();
    StokIzgarasiKur();
}

TStokListesiSayfasi::~TStokListesiSayfasi() = default;

// The box and its buttons sit in the main window's search bar, above the tabs.
QWidget* TStokListesiSayfasi::AramaKutusuKur() {
    auto* kutu = kit::Adli(new QWidget(this), u"aramakutusu"_s);
    auto* duzen = new QHBoxLayout(kutu);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    duzen->addWidget(kit::Resim(kutu, varlik::Yol(u"ara.svg"), QSize(28, 28)));
    araedit = kit::Adli(new QLineEdit(kutu), u"araedit"_s);
    araedit->setFixedWidth(340);
    araedit->setFont(kit::YaziTipi(u"Tahoma"_s, 20, true));
    BuyukHarfYap(araedit);
    // The page filters this box's keys so that Enter starts a search and typed letters can be
    // replaced.
    araedit->installEventFilter(this);
    duzen->addWidget(araedit);
    SpeedButton2 = kit::Dugme(kutu, u"SpeedButton2"_s, u"Ara"_s, duzen);
    SpeedButton1 = kit::Dugme(kutu, u"SpeedButton1"_s, u"Temizle"_s, duzen);
    for (QPushButton* d : {SpeedButton2, SpeedButton1}) {
        d->setFixedHeight(29);
        // No focus, so clicking a button leaves the caret in the search box.
        d->setFocusPolicy(Qt::NoFocus);
    }
    connect(SpeedButton2, &QPushButton::clicked, this, &TStokListesiSayfasi::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TStokListesiSayfasi::SpeedButton1Click);
    return kutu;
}

void TStokListesiSayfasi::StokIzgarasiKur() {
    stokkaynak = kit::Adli(new datasnap::TDataSource(this), u"stokkaynak"_s);
    stokkaynak->SetDataSet(stok);
    cxGrid1 = katalog::StokIzgarasiOlustur(this, stokkaynak);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cxGrid1);
    connect(cxGrid1, &grid::TVeriIzgarasi::Boyutlandi, this, &TStokListesiSayfasi::cxGrid1Resize);
    connect(cxGrid1, &grid::TVeriIzgarasi::CiftTiklandi, this, &TStokListesiSayfasi::cxGrid1DBTableView1DblClick);
    // Each action is looked up by name in the grid's menu. If a name is missing, that menu item
    // simply does nothing.
    if (auto* sepeteEkle = cxGrid1->findChild<QAction*>(u"SepeteEkle1"_s))
        connect(sepeteEkle, &QAction::triggered, this, &TStokListesiSayfasi::S2Click);
    if (auto* siparisler = cxGrid1->findChild<QAction*>(u"SiparisleriGoster1"_s))
        connect(siparisler, &QAction::triggered, this, &TStokListesiSayfasi::S3Click);
    if (auto* bakiyeler = cxGrid1->findChild<QAction*>(u"SiparisBakiyeleriniz1"_s))
        connect(bakiyeler, &QAction::triggered, this, &TStokListesiSayfasi::BakiyelerGosterilsin);
}

bool TStokListesiSayfasi::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == araedit && olay->type() == QEvent::KeyPress) {
        const auto* tus = static_cast<QKeyEvent*>(olay);
        if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
            AramaBaslat();
            return true;
        }
        // Only plain keys go through letter replacement; Ctrl, Alt and Meta combinations pass
        // through untouched.
        if (!(tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            araeditKeyPress(tus->text()))
            return true;
    }
    return widgets::TSekmeSayfasi::eventFilter(nesne, olay);
}

// A typed Turkish letter goes into the box as its plain Latin letter; pasted text is untouched.
bool TStokListesiSayfasi::araeditKeyPress(const QString& yazi) {
    // Keys with no text, such as arrows, are left to the box.
    if (yazi.isEmpty())
        return false;
    const QString yeni = katalog::YazilanHarfiDegistir(yazi);
    // An unchanged letter is typed normally; a replaced one is inserted here and the original key
    // is swallowed.
    if (yeni == yazi)
        return false;
    araedit->insert(yeni);
    return true;
}

void TStokListesiSayfasi::SpeedButton2Click() {
    // Ignored while a search runs, because the box is disabled then.
    if (araedit->isEnabled())
        AramaBaslat();
}

void TStokListesiSayfasi::Ara(const QString& metin) {
    // Ignored during a search, so the box text is not replaced while results are pending.
    if (!araedit->isEnabled())
        return;
    araedit->setText(metin);
    SpeedButton2Click();
}

void TStokListesiSayfasi::AramaAraclariniAc(bool acik) {
    araedit->setEnabled(acik);
    SpeedButton2->setEnabled(acik);
    SpeedButton1->setEnabled(acik);
    // The indicator is shown exactly while the tools are closed. The page may have no indicator.
    if (Gosterge())
        Gosterge()->setVisible(!acik);
}

void TStokListesiSayfasi::AramaBaslat() {
    m_ortam.oneGetir();
    // The length check is on trimmed text. For example, " a " trims to "a" (1 character) and is
    // rejected.
    if (araedit->text().trimmed().size() < 2) {
        MesajGoster(u"Lütfen en az 2 harf giriniz !"_s, mtWarning, mbOK, mbOK);
        return;
    }
    AramaAraclariniAc(false);
    // The grid is detached and frozen until AramaBitti, and its filters are cleared so the new
    // rows are not hidden.
    cxGrid1->VeriKaynaginiAyir();
    cxGrid1->GuncellemeBaslat();
    cxGrid1->SuzgecleriTemizle();

    auto arama = std::make_shared<TStokArama>();
    // A cloned connection and a copied session keep the background call off the main connection's
    // objects.
    arama->baglanti = m_ortam.bagc->CloneConnection();
    arama->oturum = OturumKopyasi(*m_ortam.sbilgi);
    arama->metin = araedit->text(); // sent as it stands, blanks included
    // Starts as failure, so if the work never sets a result, it still counts as an error. Both
    // callbacks share these objects through the shared pointers.
    auto hata = std::make_shared<bool>(true);
    tasks::RunInBackground(
        this, [arama, hata] { *hata = AramaYap(*arama); }, [this, arama, hata] { AramaBitti(*arama, *hata); });
}

bool TStokListesiSayfasi::AramaYap(TStokArama& arama) {
    bool alindi = false;
    // Runs on the background thread. The session is moved into the call, so each TStokArama serves
    // one request.
    const bool hata = ArkaPlandaCagir(*arama.baglanti, false, [&arama, &alindi](TServerMethods1Client& proxy) {
        arama.paket = std::make_unique<datasnap::TDataPacket>(proxy.StokAraGetir(arama.metin, std::move(arama.oturum)));
        alindi = true;
    });
    // Returns true on failure: either an error was reported or the call never finished.
    return hata || !alindi;
}

// The packet is loaded here, on the user-interface thread, while the grid is still detached and
// held, so no half-loaded table is ever painted.
bool TStokListesiSayfasi::StokYukle(const datasnap::TDataPacket& paket) {
    try {
        // Any std::exception from loading counts as failure; the record count is written only on
        // success.
        ListeyiDoldur(stok, paket);
    } catch (const std::exception&) {
        return false;
    }
    m_ortam.sayiYaz(stok->RecordCount());
    return true;
}

void TStokListesiSayfasi::AramaBitti(TStokArama& arama, bool hata) {
    // A missing packet or a failed load counts the same as a call error.
    const bool basarili = !hata && arama.paket && StokYukle(*arama.paket);
    // The tools and the grid are restored before the result is checked, so they come back on
    // success and on failure alike.
    AramaAraclariniAc(true);
    cxGrid1->VeriKaynaginaBagla();
    cxGrid1->GuncellemeBitir();
    araedit->selectAll();
    araedit->setFocus();
    if (basarili)
        return;
    // On failure, the old rows are dropped too, so the list never shows results from an earlier
    // search.
    if (stok->Active())
        stok->EmptyDataSet();
    MesajGoster(BaglantiHataMesaji(), mtError, mbOK, mbOK);
    m_ortam.basligiGeriAl();
}

void TStokListesiSayfasi::SpeedButton1Click() {
    if (!araedit->isEnabled())
        return;
    // The title is restored only when there was a list to empty.
    if (stok->Active()) {
        stok->EmptyDataSet();
        m_ortam.basligiGeriAl();
    }
    m_ortam.oneGetir();
    cxGrid1->SuzgecleriTemizle();
    araedit->clear();
    araedit->selectAll();
    araedit->setFocus();
}

// Unlike SpeedButton1Click, this sets the count to 0 even when the list was never loaded, and
// leaves the filters and the box text alone.
void TStokListesiSayfasi::CariDegisti() {
    if (stok->Active())
        stok->EmptyDataSet();
    m_ortam.sayiYaz(0);
    m_ortam.oneGetir();
    araedit->setFocus();
    araedit->selectAll();
}

void TStokListesiSayfasi::AramaKutusunaDon() {
    if (!araedit->isEnabled())
        return;
    araedit->selectAll();
    araedit->setFocus();
}

// No re-layout while a search refills the list; the next size change applies it.
void TStokListesiSayfasi::cxGrid1Resize() {
    // The width is that of the main window, not the grid, because the layout thresholds refer to
    // the window.
    if (araedit->isEnabled())
        katalog::StokIzgarasiDuzenle(*cxGrid1, window()->width());
}

void TStokListesiSayfasi::cxGrid1DBTableView1DblClick() {
    // Passes the grid, the list and its kind so the receiver can read the focused row.
    emit SepeteEklenecek(cxGrid1, stok, TStokListesi::Stok);
}

void TStokListesiSayfasi::S2Click() {
    cxGrid1DBTableView1DblClick();
}

// The order movements of the focused item; nothing without a focused item.
void TStokListesiSayfasi::S3Click() {
    // A negative value means no focused record. The item number is read from the focused record by
    // the field's index.
    const int kayit = cxGrid1->OdakliKayit();
    if (kayit < 0 || !stok->Active())
        return;
    emit SiparisleriGosterilsin(stok->ValueAt(kayit, stok->FieldByName(u"STOK_STOKNO")->Index()).toInt());
}
