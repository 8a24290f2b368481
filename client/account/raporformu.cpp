/*
 * A modal report window that fetches two date-ranged reports from the server into two datasets,
 * each shown in its own tab's grid. The constructor builds the grids, moves them into the tabs and
 * lays out the date bar. "Göster" goes by the current tab to AlinanSiparisleriAl or
 * SatilanStoklariAl; both go through RaporAl with a lambda naming the server method. "Excel
 * Kaydet" exports whichever grid EtkinIzgara picks, and every call runs on the window's connection
 * copy bag with a session copy made from sbilgi.
 */
#include "client/account/raporformu.h"

#include "client/account/tarihsecu.h"
#include "client/remote/baglanti.h"
#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "client/remote/utils.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/datasnap/dsexception.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"
#include "platform/system/sistem.h"
#include "platform/widgets/pencerekiti.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Only field, kind and visibility are set; columns default to visible text.
grid::TSutun Sutun(const QString& alan, grid::TSutunTuru tur = grid::TSutunTuru::Yazi, bool gorunur = true) {
    grid::TSutun s;
    s.alan = alan;
    s.tur = tur;
    s.gorunur = gorunur;
    return s;
}

// The received orders: the shown columns in the design's order, then the hidden ones (the user
// may show them). The representative's column is the grouping one.
std::vector<grid::TSutun> SiparisSutunlari() {
    using enum grid::TSutunTuru;
    return {Sutun(u"TARIH"_s, Tarih),
            Sutun(u"VERGI"_s, Sayi),
            Sutun(u"NETTUTAR"_s, Sayi),
            Sutun(u"TUTAR"_s, Sayi),
            Sutun(u"KARGO"_s),
            Sutun(u"TESLIM"_s),
            Sutun(u"VEREN"_s),
            Sutun(u"CARIKOD"_s),
            Sutun(u"CARIADI"_s),
            Sutun(u"DURUM"_s),
            Sutun(u"KARGOADI"_s),
            Sutun(u"SATICIADI"_s, Yazi, false),
            Sutun(u"IDNO"_s, Sayi, false),
            Sutun(u"CARINO"_s, Sayi, false),
            Sutun(u"KUR"_s, Yazi, false),
            Sutun(u"KURTL"_s, Sayi, false),
            Sutun(u"VERENIDNO"_s, Sayi, false)};
}

std::vector<grid::TSutun> StokSutunlari() {
    using enum grid::TSutunTuru;
    return {Sutun(u"BARKOD"_s),        Sutun(u"KOD"_s),          Sutun(u"ADI"_s),
            Sutun(u"DEPARTMAN"_s),     Sutun(u"MIKTAR"_s, Sayi), Sutun(u"NETTUTAR"_s, Sayi),
            Sutun(u"TLVERGI"_s, Sayi), Sutun(u"TUTAR"_s, Sayi)};
}

grid::TOzet Toplam(const QString& alan) {
    return {.alan = alan, .tur = grid::TOzetTuru::Toplam};
}

QDateEdit* TarihSecici(QWidget* sahip, const QString& ad) {
    // Each picker starts on today, so an untouched pair asks for today alone.
    auto* secici = kit::Adli(new QDateEdit(QDate::currentDate(), sahip), ad);
    secici->setCalendarPopup(true);
    secici->setDisplayFormat(u"dd.MM.yyyy"_s);
    return secici;
}

} // namespace

// All calls in this window go through bag, the window's own clone, not bagc.
Traporform::Traporform(QWidget* sahip, const datasnap::TSQLConnection& bagc, const TSonucBilgisi* sbilgi_)
    : QDialog(sahip)
    , bag(bagc.CloneConnection())
    , sbilgi(sbilgi_)
    , m_siparis(new datasnap::TClientDataSet(this))
    , m_stok(new datasnap::TClientDataSet(this))
    , m_siparisKaynagi(new datasnap::TDataSource(this))
    , m_stokKaynagi(new datasnap::TDataSource(this)) {
    setObjectName(u"raporform"_s);
    setWindowTitle(u"Raporlar"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_siparis->setObjectName(u"siparis"_s);
    m_stok->setObjectName(u"stok"_s);
    m_siparisKaynagi->SetDataSet(m_siparis);
    m_stokKaynagi->SetDataSet(m_stok);

    // The grids are first created with the window as parent; the loop below reparents each into
    // its tab, so this order is needed.
    IzgaralariKur();
    PageControl1 = kit::Adli(new QTabWidget(this), u"PageControl1"_s);
    tabsiparis = kit::Adli(new QWidget(PageControl1), u"tabsiparis"_s);
    tabstok = kit::Adli(new QWidget(PageControl1), u"tabstok"_s);
    for (auto [sekme, izgara] : {std::pair{tabsiparis, cxGrid1}, std::pair{tabstok, cxGrid2}}) {
        auto* duzen = new QVBoxLayout(sekme);
        duzen->setContentsMargins(0, 0, 0, 0);
        izgara->setParent(sekme);
        duzen->addWidget(izgara);
    }
    PageControl1->addTab(tabsiparis, u"Alınan Siparişler"_s);
    PageControl1->addTab(tabstok, u"Satılan Stoklar"_s);

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(UstCubuk());
    duzen->addWidget(PageControl1, 1);
    // resize sets the size the window returns to when it is restored from the maximized state.
    resize(1000, 600);
    setWindowState(Qt::WindowMaximized);
}

Traporform::~Traporform() = default;

void Traporform::RaporlariGoster(QWidget* sahip, const datasnap::TSQLConnection& bagc, const TSonucBilgisi* sbilgi_) {
    // The window lives on the stack, so it and its connection copy are destroyed when
    // ModalCalistir returns.
    Traporform pencere(sahip, bagc, sbilgi_);
    sistem::ModalCalistir(&pencere);
}

QWidget* Traporform::UstCubuk() {
    auto* cubuk = new QWidget(this);
    auto* duzen = new QHBoxLayout(cubuk);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kit::Etiket(cubuk, u"Label1"_s, u"Tarihler"_s));
    tarih1 = TarihSecici(cubuk, u"tarih1"_s);
    tarih2 = TarihSecici(cubuk, u"tarih2"_s);
    duzen->addWidget(tarih1);
    duzen->addWidget(tarih2);
    Button1 = kit::Dugme(cubuk, u"Button1"_s, u"Göster"_s, duzen);
    Button2 = kit::Dugme(cubuk, u"Button2"_s, u"Excel Kaydet"_s, duzen);
    // Neither button becomes the default, so Enter in a date field presses neither.
    for (QPushButton* tus : {Button1, Button2})
        tus->setAutoDefault(false);
    duzen->addStretch(1);
    connect(Button1, &QPushButton::clicked, this, &Traporform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Traporform::Button2Click);
    return cubuk;
}

// Received orders: grouped by representative, the sum of TUTAR and the count of TARIH under
// every group, shown also while the group is closed, and the same in the grid's footer. Sold
// items: the sums of the quantities and amounts in the footer.
void Traporform::IzgaralariKur() {
    // The same list feeds both the footer and the group summaries.
    const QList<grid::TOzet> siparisOzetleri{Toplam(u"TUTAR"_s), {.alan = u"TARIH"_s, .tur = grid::TOzetTuru::Sayi}};
    cxGrid1 = grid::IzgaraOlustur(
        this,
        {.ad = u"cxGrid1"_s, .sutunlar = SiparisSutunlari(), .yaziAilesi = u"Tahoma"_s, .altOzetler = siparisOzetleri},
        m_siparisKaynagi);
    cxGrid1->Tablo()->setObjectName(u"cxGrid1DBTableView1"_s);
    cxGrid1->SetGrupOzetleri(siparisOzetleri);
    // SATICIADI is hidden among the columns but still groups the rows.
    cxGrid1->Gruplandir(u"SATICIADI");

    cxGrid2 = grid::IzgaraOlustur(
        this,
        {.ad = u"cxGrid2"_s,
         .sutunlar = StokSutunlari(),
         .yaziAilesi = u"Tahoma"_s,
         .altOzetler = {Toplam(u"MIKTAR"_s), Toplam(u"NETTUTAR"_s), Toplam(u"TLVERGI"_s), Toplam(u"TUTAR"_s)}},
        m_stokKaynagi);
    cxGrid2->Tablo()->setObjectName(u"cxGridDBTableView1"_s);
}

grid::TVeriIzgarasi* Traporform::EtkinIzgara() const {
    // Any page other than the items tab counts as the orders tab.
    return PageControl1->currentWidget() == tabstok ? cxGrid2 : cxGrid1;
}

void Traporform::Button1Click() {
    if (PageControl1->currentWidget() == tabstok)
        SatilanStoklariAl();
    else
        AlinanSiparisleriAl();
}

void Traporform::Button2Click() {
    IzgarayiExceleKaydet(this, *EtkinIzgara());
}

// One report on the window's connection copy, for the picked days (the server takes each date
// as its whole day). An unreachable server shows the connection message, a refusal the server's
// message; the grid then keeps what it showed.
bool Traporform::RaporAl(const TRaporCagrisi& cagri, datasnap::TClientDataSet& tablo, grid::TVeriIzgarasi& izgara) {
    // Both ends are sent as OLE dates at the start of their days, so picking the same day twice
    // sends equal values.
    const double gun1 = OleTarihineCevir(tarih1->date().startOfDay());
    const double gun2 = OleTarihineCevir(tarih2->date().startOfDay());
    try {
        // The result of OnPlandaCagir is passed on; either caught exception ends in false.
        return OnPlandaCagir(*bag, [&](TServerMethods1Client& proxy) {
            datasnap::TDBXReader* okuyucu = cagri(proxy, gun1, gun2);
            // A missing reader is turned into a TDSException so it is reported like a refusal.
            if (!okuyucu)
                throw datasnap::TDSException(u"Sunucu rapor göndermedi"_s);
            // The grid's load lock and the disabled controls are held during the copy; they are
            // released in reverse order when the lambda ends.
            const grid::TYuklemeKilidi kilit(izgara);
            const datasnap::TControlsDisabled bekle(tablo);
            CopyReaderToClientDataSet(*okuyucu, tablo);
            OndalikBicimle(&tablo);
            tablo.First();
        });
    } catch (const datasnap::TDSTransportException&) {
        BaglantiHatasiniGoster();
    } catch (const datasnap::TDSException& e) {
        MesajGoster(e.Message(), mtError, mbOK, mbOK);
    }
    return false;
}

void Traporform::AlinanSiparisleriAl() {
    const bool alindi = RaporAl([this](TServerMethods1Client& p, double t1,
                                       double t2) { return p.RaporAlinanSiparisler(OturumKopyasi(*sbilgi), t1, t2); },
                                *m_siparis, *cxGrid1);
    // Groups are collapsed only after a load that reported success; a failed one leaves them as
    // they were.
    if (alindi)
        cxGrid1->GruplariDaralt();
}

void Traporform::SatilanStoklariAl() {
    // The result is not used: this grid has no groups to collapse.
    RaporAl([this](TServerMethods1Client& p, double t1,
                   double t2) { return p.RaporEnCokSatilanStoklar(OturumKopyasi(*sbilgi), t1, t2); },
            *m_stok, *cxGrid2);
}
