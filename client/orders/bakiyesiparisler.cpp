/*
 * Builds and runs the back-order balances window. The constructor lays out the grid, the status
 * legend and the footer panel, and shows or hides columns by user type. BakiyeAlalim then fetches
 * the lines into bakiyesepet, writes the totals and starts the footer of the focused line's order.
 * Footers are fetched on a worker and kept per order in m_dipler; m_yukleme ties each answer to
 * the load it was asked in, so answers that arrive after a reload are dropped. Each popup entry
 * reads the focused row through Deger, asks for confirmation, sends the change with a session copy
 * through BakiyeGonder and, on success, fetches the whole list again.
 */
#include "client/orders/bakiyesiparisler.h"

#include "client/orders/bakiyedegistir.h"
#include "client/orders/fiyatdegistir.h"
#include "client/orders/sepettoplamlari.h"
#include "client/orders/siparisdipi.h"
#include "client/orders/siparissatirlari.h"
#include "client/orders/siparisuzak.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/remote/utils.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"
#include "platform/grid/simgeler.h"
#include "platform/system/sistem.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/pencerekiti.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Screens wider than this share the grid's width by weight; the others fit each column.
constexpr int kGenisEkran = 1152;

} // namespace

Tbakiyesiparisler::Tbakiyesiparisler(QWidget* sahip, datasnap::TSQLConnection* bagim_, TSonucBilgisi* bilgi_,
                                     TBakiyeKullanimi kullanim)
    : QDialog(sahip, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , bagim(bagim_)
    , bilgi(bilgi_)
    , m_kullanim(kullanim) {
    setObjectName(u"bakiyesiparisler"_s);
    setWindowTitle(u"Bakiye Siparişler"_s);
    // In the tab, setWindowFlags replaces the dialog's window flags set above, so the window
    // becomes a plain child widget of the page.
    if (kullanim == TBakiyeKullanimi::Sekme)
        setWindowFlags(Qt::Widget); // no border: a part of the tab

    // The dataset must exist before ArayuzuKur, which binds the data source to it.
    // ToplamlariHesapla runs last because it writes into m_dip, which ArayuzuKur creates, and it
    // does so before anything has been fetched.
    bakiyesepet = kit::Adli(new datasnap::TClientDataSet(this), u"bakiyesepet"_s);
    ArayuzuKur();
    // Runs after ArayuzuKur because it needs cxGrid2 and the F1 action.
    KullaniciTipineUyarla();
    ToplamlariHesapla();
}

Tbakiyesiparisler::~Tbakiyesiparisler() = default;

void Tbakiyesiparisler::ArayuzuKur() {
    // The grid reads bakiyesepet only through this data source, so every reload of the dataset
    // shows up in the grid.
    bakiyeDataSource1 = kit::Adli(new datasnap::TDataSource(this), u"bakiyeDataSource1"_s);
    bakiyeDataSource1->SetDataSet(bakiyesepet);
    cxGrid2 = siparis::SiparisSatiriIzgarasi(this, u"cxGrid2"_s, siparis::TSatirGorunumu::Bakiye, bakiyeDataSource1);
    PopupMenu1 = grid::AcilirMenuOlustur(
        cxGrid2, u"PopupMenu1"_s,
        {{u"B1"_s, u"Bakiyeyi Sil"_s}, {}, {u"B2"_s, u"Bakiye Değiştir"_s}, {}, {u"F1"_s, u"Fiyat Değiştir"_s}});
    cxGrid2->SetAcilirMenu(PopupMenu1);
    // The actions are found by the object names given in the menu entries above. F1 starts hidden,
    // and only KullaniciTipineUyarla shows it, for user type 2.
    B1 = PopupMenu1->findChild<QAction*>(u"B1"_s);
    B2 = PopupMenu1->findChild<QAction*>(u"B2"_s);
    F1 = PopupMenu1->findChild<QAction*>(u"F1"_s);
    F1->setVisible(false);
    m_dip = new TSiparisDipPaneli(this);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cxGrid2, 1);
    duzen->addWidget(LejantKur());
    duzen->addWidget(m_dip);

    // Each change of the focused line drives the footer logic in
    // cxGridDBTableView1FocusedRecordChanged.
    connect(cxGrid2, &grid::TVeriIzgarasi::OdakDegisti, this,
            &Tbakiyesiparisler::cxGridDBTableView1FocusedRecordChanged);
    connect(cxGrid2, &grid::TVeriIzgarasi::Boyutlandi, this, &Tbakiyesiparisler::cxGrid2Resize);
    connect(B1, &QAction::triggered, this, &Tbakiyesiparisler::B1Click);
    connect(B2, &QAction::triggered, this, &Tbakiyesiparisler::B2Click);
    connect(F1, &QAction::triggered, this, &Tbakiyesiparisler::F1Click);
    connect(m_dip->KapatDugmesi(), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_dip->ExcelDugmesi(), &QPushButton::clicked, this, &Tbakiyesiparisler::Button2Click);
    // The close button is hidden in the tab, where the window is part of the page rather than a
    // dialog of its own.
    m_dip->KapatDugmesi()->setVisible(m_kullanim != TBakiyeKullanimi::Sekme);
}

// "Durum Açıklaması:" and the icons of the status column with their words.
QWidget* Tbakiyesiparisler::LejantKur() {
    auto* cubuk = kit::Adli(new QFrame(this), u"durumaciklamasi"_s);
    cubuk->setFixedHeight(27);
    auto* duzen = new QHBoxLayout(cubuk);
    duzen->setContentsMargins(6, 0, 6, 0);
    duzen->setSpacing(0);
    duzen->addWidget(new QLabel(u"Durum Açıklaması:"_s, cubuk));
    constexpr int boy = 24;
    // Each status adds one 24-pixel icon followed by its trimmed text with a space on each side;
    // the stretch at the end keeps them packed to the left.
    for (const grid::TDurumAciklamasi& d : grid::DurumAciklamalari()) {
        auto* simge = new QLabel(cubuk);
        simge->setFixedSize(boy, boy);
        simge->setPixmap(grid::DurumSimgesi(d.kod).pixmap(QSize(boy, boy)));
        duzen->addWidget(simge);
        duzen->addWidget(new QLabel(u' ' + d.yazi.trimmed() + u' ', cubuk));
    }
    duzen->addStretch(1);
    return cubuk;
}

// The columns of the stock figures and the price entry by user type: the sales manager (type 2)
// sees the first price and may change prices; sales staff see the stock in hand, and in the tab
// also the quantities in orders taken and placed; a dealer of type 3 never sees the status. From
// the customer selection the three stock figures are shown to everyone.
void Tbakiyesiparisler::KullaniciTipineUyarla() {
    const int tip = bilgi->MusteriTipi();
    const bool personel = tip == 1 || tip == 2;
    const auto goster = [this](QStringView alan) { cxGrid2->SutunuAyarla(alan, true, true); };
    if (tip == 2) {
        goster(u"ILKFIYAT");
        F1->setVisible(true);
    }
    // Example: a type-1 user in the Pencere use gets only ELDEKI; in the Sekme use also
    // ALINANSIPARIS and VERILENSIPARIS. A type-3 dealer in CariSecimi gets all three figures but
    // loses DURUM.
    const bool stokRakamlari = m_kullanim == TBakiyeKullanimi::CariSecimi || personel;
    if (stokRakamlari)
        goster(u"ELDEKI");
    // This holds only for the Sekme and CariSecimi uses.
    if (stokRakamlari && m_kullanim != TBakiyeKullanimi::Pencere) {
        goster(u"ALINANSIPARIS");
        goster(u"VERILENSIPARIS");
    }
    if (tip == 3)
        cxGrid2->SutunuAyarla(u"DURUM", false, false);
}

void Tbakiyesiparisler::Ac(QWidget* sahip, datasnap::TSQLConnection* bagim, TSonucBilgisi* bilgi,
                           TBakiyeKullanimi kullanim) {
    // The window lives on the stack; ModalCalistir blocks until it closes, so it is destroyed when
    // Ac returns. A failed fetch is reported inside BakiyeAlalim, and the window still opens, with
    // an empty list.
    Tbakiyesiparisler pencere(sahip, bagim, bilgi, kullanim);
    pencere.BakiyeAlalim();
    pencere.Goster();
    // Maximizing comes after Goster, so in the CariSecimi use it overrides the computed geometry.
    if (kullanim == TBakiyeKullanimi::CariSecimi)
        pencere.setWindowState(Qt::WindowMaximized);
    sistem::ModalCalistir(&pencere);
}

void Tbakiyesiparisler::Goster() {
    // Falls back to the primary screen while the widget has no screen of its own; with no screen
    // at all, the geometry is left as it is.
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->geometry();
    // Example: a 1920×1080 screen at the origin gives x 50, y 50, width 1820, height 930.
    setGeometry(alan.x() + 50, alan.y() + 50, alan.width() - 100, alan.height() - 150);
}

int Tbakiyesiparisler::OdakliKayit() const {
    // Returns -1 while the dataset is not active, and every caller treats that as no focused line.
    return bakiyesepet->Active() ? cxGrid2->OdakliKayit() : -1;
}

QVariant Tbakiyesiparisler::Deger(int kayit, QStringView alan) const {
    // An unknown field gives an invalid QVariant, which callers turn into 0 or an empty string.
    const datasnap::TField* sutun = bakiyesepet->FindField(alan);
    return sutun ? bakiyesepet->ValueAt(kayit, sutun->Index()) : QVariant();
}

// ---------------------------------------------------------------------------------------------
// The list, its totals and the footer

void Tbakiyesiparisler::BakiyeAlalim() {
    datasnap::TDataPacket paket;
    const int carino = bilgi->CARINO();
    // When the call fails, the method returns here, so the list, the footer caches and the load
    // counter stay as they were.
    if (!siparis::DuzCagirGoster(
            *bagim, [&](TServerMethods1Client& proxy) { paket = siparis::OkuyucuPaketi(proxy.BakiyelerVer2(carino)); }))
        return;
    // Raising the load counter first makes DipAlindi drop any footer still in flight. The caches
    // belong to the old list. Resetting m_dipSiparisi to 0 makes the focus call below fetch again,
    // even when the same order stays focused.
    ++m_yukleme;
    m_dipler.clear();
    m_istenenDipler.clear();
    m_dipSiparisi = 0;
    asagi = TSiparisDipAyrinti();
    {
        // The grid is held only while the rows go in; it is released before the totals and the
        // column widths are worked out.
        const grid::TYuklemeKilidi kilit(*cxGrid2);
        ListeyiDoldur(bakiyesepet, paket);
    }
    ToplamlariHesapla();
    cxGrid2Resize();
    // Called directly, so the footer follows the focused line of the new list.
    cxGridDBTableView1FocusedRecordChanged(OdakliKayit());
}

void Tbakiyesiparisler::ToplamlariHesapla() {
    m_dip->ToplamlariYaz(TumSatirlarinToplamlari(bakiyesepet));
    DipYaz();
}

void Tbakiyesiparisler::DipYaz() {
    m_dip->DipYaz(asagi, false);
}

// The footer follows the order of the focused line, not the line: moving within one order
// fetches nothing, and each order is fetched once per load of the list, on a worker, so the
// window never waits for it. A failure is reported once until a footer arrives again.
void Tbakiyesiparisler::cxGridDBTableView1FocusedRecordChanged(int kayit) {
    // With no focused line, the footer keeps whatever it shows.
    if (kayit < 0)
        return;
    const int idno = Deger(kayit, u"IDNO").toInt();
    // Moving to another line of the same order changes nothing.
    if (idno == m_dipSiparisi)
        return;
    m_dipSiparisi = idno;
    // A footer already fetched for this load is shown at once, with no call.
    if (const auto bilinen = m_dipler.constFind(idno); bilinen != m_dipler.cend()) {
        asagi.Kopyala(*bilinen);
        DipYaz();
        return;
    }
    asagi = TSiparisDipAyrinti(); // no other order's footer while this one is fetched
    DipYaz();
    // A fetch already running for this order is not started twice; DipAlindi shows its answer if
    // the order is still focused when it arrives.
    if (m_istenenDipler.contains(idno))
        return;
    m_istenenDipler.insert(idno);
    // The worker uses its own clone of the connection, held by shared_ptr for the task's lifetime.
    // The worker writes its answer into the shared optional, and the finishing callback reads it
    // on the user-interface thread.
    auto baglanti = std::shared_ptr<const datasnap::TSQLConnection>(bagim->CloneConnection());
    auto dip = std::make_shared<std::optional<TSiparisDipAyrinti>>();
    // The load number is captured now, so DipAlindi can tell whether the list was fetched again in
    // the meantime.
    const int yukleme = m_yukleme;
    tasks::RunInBackground(
        this, [baglanti, idno, dip] { *dip = siparis::SiparisDipiGetir(*baglanti, idno); },
        [this, yukleme, idno, dip] { DipAlindi(yukleme, idno, *dip); });
}

void Tbakiyesiparisler::DipAlindi(int yukleme, int idno, const std::optional<TSiparisDipAyrinti>& dip) {
    if (yukleme != m_yukleme)
        return; // asked for before the list was loaded again
    // Removed from the running set whether the fetch worked or not. A failed order is not cached,
    // so focusing it again after another order fetches it again.
    m_istenenDipler.remove(idno);
    if (!dip) {
        // Only the first failure in a row shows a message; the flag is cleared by the next footer
        // that arrives.
        if (!m_dipHatasiBildirildi) {
            m_dipHatasiBildirildi = true;
            MesajGoster(BaglantiHataMesaji(), mtError, mbOK, mbOK);
        }
        return;
    }
    m_dipHatasiBildirildi = false;
    m_dipler.insert(idno, *dip);
    // Shown only if the user is still on that order; otherwise it is only cached for later focus.
    if (idno == m_dipSiparisi) {
        asagi.Kopyala(*dip);
        DipYaz();
    }
    // Emitted for every footer that arrives, whether it was shown or not.
    emit DipGeldi(idno);
}

void Tbakiyesiparisler::cxGrid2Resize() {
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    // Example: on a screen 1280 wide the columns share the grid's width by weight inside an update
    // bracket; on a screen 1024 wide each column is fitted to its content.
    if (ekran && ekran->geometry().width() > kGenisEkran) {
        cxGrid2->GuncellemeBaslat();
        cxGrid2->SutunlariOrantila();
        cxGrid2->GuncellemeBitir();
        return;
    }
    cxGrid2->EnIyiSigdir();
}

// ---------------------------------------------------------------------------------------------
// Changes

bool Tbakiyesiparisler::BakiyeGonder(
    const std::function<void(TServerMethods1Client&, std::unique_ptr<TSonucBilgisi>)>& is) {
    // Each call gets a fresh copy of the session. The result of DuzCagirGoster is returned, so
    // callers reload only on success.
    return siparis::DuzCagirGoster(*bagim, [&](TServerMethods1Client& proxy) { is(proxy, OturumKopyasi(*bilgi)); });
}

void Tbakiyesiparisler::B1Click() {
    const int kayit = OdakliKayit();
    if (kayit < 0)
        return;
    // The values are read before the question is asked, so the change goes to the line that was
    // focused when the entry was chosen.
    const int stokno = Deger(kayit, u"STOK_STOKNO").toInt();
    const int sirano = Deger(kayit, u"SIRANO").toInt();
    const int stokharNo = Deger(kayit, u"STOKHAR_NO").toInt();
    const double miktar = Deger(kayit, u"MIKTAR").toDouble();
    const double kalan = Deger(kayit, u"KALAN").toDouble();
    const QString barkod = Deger(kayit, u"BARKOD").toString();
    if (MesajGoster(u"Sipariş Bakiyesini Silmek İstiyor musunuz ?"_s, mtConfirmation, mbYesNo, mbNo) != mrYes)
        return;
    // On success the list is fetched again; unlike the other two entries, no confirmation message
    // follows.
    if (BakiyeGonder([&](TServerMethods1Client& proxy, std::unique_ptr<TSonucBilgisi> k) {
            proxy.BakiyeDuzenle(std::move(k), stokno, sirano, stokharNo, miktar, kalan, barkod);
        }))
        BakiyeAlalim();
}

void Tbakiyesiparisler::B2Click() {
    const int kayit = OdakliKayit();
    if (kayit < 0)
        return;
    const int stokno = Deger(kayit, u"STOK_STOKNO").toInt();
    const int sirano = Deger(kayit, u"SIRANO").toInt();
    const int stokharNo = Deger(kayit, u"STOKHAR_NO").toInt();
    const QString barkod = Deger(kayit, u"BARKOD").toString();
    // A snapshot of the line, passed to the quantity dialog.
    const TBakiyeSatirBilgisi satir{.barkod = barkod,
                                    .adi = Deger(kayit, u"STOKADI").toString(),
                                    .finishkod = Deger(kayit, u"FINISHKOD").toString(),
                                    .marka = Deger(kayit, u"MARKA").toString(),
                                    .model = Deger(kayit, u"MODEL").toString(),
                                    .alinanSiparis = Deger(kayit, u"MIKTAR").toDouble(),
                                    .teslimEdilen = Deger(kayit, u"TESLIMEDILEN").toDouble(),
                                    .eldeki = Deger(kayit, u"ELDEKI").toDouble(),
                                    .eskiBakiye = Deger(kayit, u"KALAN").toDouble()};
    if (MesajGoster(u"Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"_s, mtConfirmation, mbYesNo, mbYes) != mrYes)
        return;
    const int tip = bilgi->MusteriTipi();
    // The last argument is true for the staff types 1 and 2.
    Tbakiyedegistir pencere(this, satir, tip == 1 || tip == 2);
    if (sistem::ModalCalistir(&pencere) != QDialog::Accepted)
        return;
    const double yeni = pencere.YeniBakiye();
    if (!BakiyeGonder([&](TServerMethods1Client& proxy, std::unique_ptr<TSonucBilgisi> k) {
            proxy.BakiyeDegistir(std::move(k), stokno, sirano, stokharNo, yeni, yeni, barkod);
        }))
        return;
    BakiyeAlalim();
    MesajGoster(u"Bakiye Değiştirildi !"_s, mtInformation, mbOK, mbOK);
}

void Tbakiyesiparisler::F1Click() {
    const int kayit = OdakliKayit();
    // F1 is visible only for type 2, so this check keeps the entry inert for every other type.
    if (kayit < 0 || !F1->isVisible())
        return;
    const double miktar = Deger(kayit, u"MIKTAR").toDouble();
    const int sirano = Deger(kayit, u"SIRANO").toInt();
    const int stokharNo = Deger(kayit, u"STOKHAR_NO").toInt();
    const QString barkod = Deger(kayit, u"BARKOD").toString();
    // The dialog starts from the line's unit price and its first discount rate.
    Tfiyatdegistir pencere(this, Deger(kayit, u"BIRIMFIYAT").toDouble(), Deger(kayit, u"INDIRIMORANI1").toDouble());
    if (sistem::ModalCalistir(&pencere) != QDialog::Accepted)
        return;
    const double fiyat = pencere.Fiyat();
    const double oran = pencere.Oran();
    if (!BakiyeGonder([&](TServerMethods1Client& proxy, std::unique_ptr<TSonucBilgisi> k) {
            proxy.BakiyeFiyatDegistir(std::move(k), 0, sirano, stokharNo, miktar, miktar, barkod, fiyat, oran);
        }))
        return;
    // The new price is shown only through the refetched list.
    BakiyeAlalim();
    MesajGoster(u"Fiyat Değiştirildi !"_s, mtInformation, mbOK, mbOK);
}

void Tbakiyesiparisler::Button2Click() {
    // Saves the grid to an Excel file.
    IzgarayiExceleKaydet(this, *cxGrid2);
}
