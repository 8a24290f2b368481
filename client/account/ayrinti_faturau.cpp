/*
 * Builds the invoice detail dialog and fills it from one server call. The static Ac creates the
 * window on its own stack frame and calls FaturaAl, which copies the invoice lines into `fatura`
 * and the totals into `alt`. Only when that succeeds does Ac call EnIyile and run the window
 * modally; EnIyile formats and best-fits the grid and writes the labels. The grid follows `fatura`
 * through DataSource1. The header and totals labels are set once from the current rows, so they
 * must be written after FaturaAl has moved both sets to their first row.
 */
#include "client/account/ayrinti_faturau.h"

#include "client/account/evrakizgarasi.h"
#include "client/remote/baglanti.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/remote/utils.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/datasnap/dsexception.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"
#include "platform/system/sistem.h"
#include "platform/widgets/pencerekiti.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using grid::TSutun;
using grid::TSutunTuru;

// Short aliases so the long column list below stays on one line per column.
constexpr auto Yazi = TSutunTuru::Yazi;
constexpr auto Sayi = TSutunTuru::Sayi;
constexpr auto Tarih = TSutunTuru::Tarih;

// By default a column is shown and is also offered in the column chooser.
TSutun Sutun(const QString& alan, const QString& baslik, TSutunTuru tur, bool gorunur = true, bool secicide = true) {
    return {.alan = alan, .baslik = baslik, .gorunur = gorunur, .secicide = secicide, .tur = tur};
}

// Hidden for good.
TSutun Gizli(const QString& alan, const QString& baslik = {}, TSutunTuru tur = Yazi) {
    // Neither shown nor offered in the chooser (`secicide` false), unlike the columns passed with
    // only `gorunur` false, which the user can still bring up.
    return Sutun(alan, baslik, tur, false, false);
}

// The rows of a returned table into `hedef`; no table leaves it empty.
void TabloyaKopyala(datasnap::TDBXReader* okuyucu, datasnap::TClientDataSet& hedef) {
    // A null reader empties an already open set, so rows of an earlier load cannot linger; a set
    // that was never opened stays closed.
    if (okuyucu)
        datasnap::CopyReaderToClientDataSet(*okuyucu, hedef);
    else if (hedef.Active())
        hedef.EmptyDataSet();
}

// The value of `alan` in the current row of `veri` as a number; 0 without a row or field.
double Tutar(const datasnap::TClientDataSet& veri, QStringView alan) {
    const datasnap::TField* f = veri.FindField(alan);
    // Checking RecordCount keeps an empty totals set from reading a field with no current row.
    return f && veri.RecordCount() > 0 ? f->AsFloat() : 0.0;
}

// The display text of `alan` in the current row of `veri`; empty without a row or field.
QString Yazisi(const datasnap::TClientDataSet& veri, QStringView alan) {
    const datasnap::TField* f = veri.FindField(alan);
    return f ? f->DisplayText() : QString();
}

QLabel* DegerEtiketi(QWidget* sahip, const QString& ad, Qt::Alignment hiza) {
    QLabel* etiket = kit::Etiket(sahip, ad);
    etiket->setTextFormat(Qt::PlainText); // texts such as "A&B" are shown as they are
    etiket->setAlignment(hiza | Qt::AlignVCenter);
    // Selectable, so a value can be copied from the window.
    etiket->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return etiket;
}

} // namespace

// List order is the grid's column order: 17 shown, 14 the user may show, then 32 hidden for good
// (6 discounts, 10 currency and cost figures, 4 texts, 12 keys), 63 in all.
std::vector<TSutun> Tayrinti_fatura::FaturaSutunlari() {
    std::vector<TSutun> s{
        Sutun(u"OEMNO"_s, u"Oem No"_s, Yazi),
        Sutun(u"STOKADI"_s, u"Açıklama"_s, Yazi),
        Sutun(u"FINISHKOD"_s, u"Finish Kod"_s, Yazi),
        Sutun(u"MARKA"_s, u"Marka"_s, Yazi),
        Sutun(u"MODEL"_s, u"Model"_s, Yazi),
        Sutun(u"ANAGRUP"_s, u"Ana Grup"_s, Yazi),
        Sutun(u"BIRIM"_s, u"Birim"_s, Yazi),
        Sutun(u"STOKHAR_MIKTAR"_s, u"Miktar"_s, Sayi),
        Sutun(u"STOKHAR_TLBIRIMFIYATI"_s, u"Birim Fiyat"_s, Sayi),
        Sutun(u"STOKHAR_TLTUTAR"_s, u"Tutar"_s, Sayi),
        Sutun(u"STOKHAR_INDIRIM1"_s, u"%İnd1 "_s, Sayi),
        Sutun(u"STOKHAR_INDIRIM2"_s, u"%İnd2"_s, Sayi),
        Sutun(u"KDV"_s, u"Kdv"_s, Sayi),
        Sutun(u"STOKHAR_TOPLAMINDIRIM"_s, u"İndirim Tutarı"_s, Sayi),
        Sutun(u"STOKHAR_TOPLAMMASRAF"_s, u"Masraf Toplamı"_s, Sayi),
        Sutun(u"STOKHAR_NETTLBIRIMFIYATI"_s, u"Net Birim Fiyat"_s, Sayi),
        Sutun(u"STOKHAR_NETTLTUTAR"_s, u"Net Tutar"_s, Sayi),
        // Hidden; the user may show them.
        Sutun(u"OZELKOD"_s, u"Özel Kod"_s, Yazi, false),
        Sutun(u"BARKOD"_s, u"Barkod"_s, Yazi, false),
        Sutun(u"STOKHAR_HAREKETTARIHI"_s, u"Tarih"_s, Tarih, false),
        Sutun(u"STOKHAR_HAREKETTIPI2"_s, u"Türü"_s, Yazi, false),
        Sutun(u"EVRAKNO"_s, u"Evrak No"_s, Yazi, false),
        Sutun(u"STOKHAR_TLVERGI"_s, u"Vergi"_s, Sayi, false),
        Sutun(u"IRSALIYEEVRAKNO"_s, u"İrsaliye No"_s, Yazi, false),
        Sutun(u"STOKHAR_IRSTARIHI"_s, u"İrsaliye Tarihi"_s, Tarih, false),
        Sutun(u"SATIRACIKLMASI"_s, u"Açıklama"_s, Yazi, false),
        Sutun(u"STOKHAR_SAAT"_s, u"Saat"_s, Yazi, false),
        Sutun(u"STOKHAR_VADE"_s, u"Vade(Gün)"_s, Sayi, false),
        Sutun(u"SIPARISEVRAKNO"_s, u"Sipariş EvrakNo"_s, Yazi, false),
        Sutun(u"SIPARISTARIHI"_s, u"Sipariş Tarihi"_s, Tarih, false),
        Sutun(u"IRSALIYETIP2"_s, u"İrsaliye Tipi"_s, Yazi, false),
    };
    // Gives STOKHAR_INDIRIM3 through STOKHAR_INDIRIM8 with captions "%İnd3" to "%İnd8", continuing
    // the visible Ind1 and Ind2.
    for (int i = 3; i <= 8; ++i)
        s.push_back(Gizli(u"STOKHAR_INDIRIM%1"_s.arg(i), u"%İnd%1"_s.arg(i), Sayi));
    // Plain UTF-16 literals are turned into QString only when pushed, which keeps the table
    // compact.
    const std::pair<const char16_t*, const char16_t*> gizliSayilar[] = {
        {u"STOKHAR_DOVIZBIRIMFIYATI", u"Döviz Birim Fiyat"},
        {u"STOKHAR_DOVIZVERGI", u"Döviz Vergi"},
        {u"STOKHAR_DOVIZTUTAR", u"Döviz Tutar"},
        {u"STOKHAR_MASRAF1", u"%Masraf1"},
        {u"STOKHAR_MASRAF2", u"%Masraf2"},
        {u"STOKHAR_DOVIZTOPLAMINDIRIM", u"Döviz İndirim Tutar"},
        {u"STOKHAR_DOVIZTOPLAMMASRAF", u"Döviz Masraf Tutarı"},
        {u"STOKHAR_NETDOVIZBIRIMFIYATI", u"Net Döviz Birim Fiyat"},
        {u"STOKHAR_NETDOVIZTUTAR", u"Net Döviz Tutar"},
        {u"STOKHAR_KURTL", u"KurTL"},
    };
    for (const auto& [alan, baslik] : gizliSayilar)
        s.push_back(Gizli(QString::fromUtf16(alan), QString::fromUtf16(baslik), Sayi));
    s.push_back(Gizli(u"STOKHAR_PARTI"_s, u"Parti"_s));
    s.push_back(Gizli(u"STOKHAR_BEDEN"_s, u"Beden"_s));
    s.push_back(Gizli(u"STOKHAR_RENK"_s, u"Renk"_s));
    s.push_back(Gizli(u"SATICIADI"_s, u"Satıcısı"_s));
    // These keys get no caption and the default text type.
    for (const QString& alan :
         {u"SIPARISTIPI"_s, u"IRSALIYETIPINO"_s, u"STOKCARIKOD"_s, u"SUBE_NO"_s, u"STOKHAR_CARINO"_s, u"KUR_KURSIMGE"_s,
          u"URETICIKODU"_s, u"DPKOD"_s, u"ENADI"_s, u"PKOD"_s, u"BELGENO"_s, u"IDNO"_s})
        s.push_back(Gizli(alan));
    return s;
}

Tayrinti_fatura::Tayrinti_fatura(QWidget* sahip)
    : QDialog(sahip) {
    setObjectName(u"ayrinti_fatura"_s);
    setWindowTitle(u"Evrak Ayrıntısı"_s);
    fatura = kit::Adli(new datasnap::TClientDataSet(this), u"fatura"_s);
    alt = kit::Adli(new datasnap::TClientDataSet(this), u"alt"_s);
    DataSource1 = kit::Adli(new datasnap::TDataSource(this), u"DataSource1"_s);
    // Only `fatura` is bound to the grid; `alt` has no data source and is read directly by
    // FaturaBilgileriYaz.
    DataSource1->SetDataSet(fatura);
    ArayuzuKur();
}

Tayrinti_fatura::~Tayrinti_fatura() = default;

void Tayrinti_fatura::ArayuzuKur() {
    cxGrid2 = EvrakIzgarasiOlustur(this, FaturaSutunlari(), u"OEMNO"_s, u"STOKHAR_MIKTAR"_s, DataSource1);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(6, 6, 6, 6);
    duzen->setSpacing(6);
    auto* ust = new QHBoxLayout;
    ust->addWidget(EvrakBilgileriKur());
    // The stretch keeps the header group box at the left instead of letting it widen.
    ust->addStretch(1);
    duzen->addLayout(ust);
    // Stretch factor 1 lets the grid take all height left over by the header and the bottom panel.
    duzen->addWidget(cxGrid2, 1);
    duzen->addWidget(AltPaneliKur());
}

QWidget* Tayrinti_fatura::EvrakBilgileriKur() {
    auto* grup = kit::Adli(new QGroupBox(u"Evrak Bilgileri"_s, this), u"GroupBox1"_s);
    auto* duzen = new QGridLayout(grup);
    duzen->setHorizontalSpacing(8);
    const auto satir = [&](int sira, const QString& baslik, const QString& ad) {
        QLabel* deger = DegerEtiketi(grup, ad, Qt::AlignLeft);
        deger->setMinimumWidth(220);
        // The caption is plain text as well, so characters such as "&" are shown literally.
        kit::EtiketliAlan(duzen, sira, baslik, deger)->setTextFormat(Qt::PlainText);
        return deger;
    };
    _tarih = satir(0, u"Tarih:"_s, u"_tarih"_s);
    _evrakcinsi = satir(1, u"Evrak Cinsi:"_s, u"_evrakcinsi"_s);
    _saticiadi = satir(2, u"Temsilci:"_s, u"_saticiadi"_s);
    _evrakno = satir(3, u"Evrak No:"_s, u"_evrakno"_s);
    _vadegun = satir(4, u"Vade (Gün):"_s, u"_vadegun"_s);
    return grup;
}

QWidget* Tayrinti_fatura::AltPaneliKur() {
    auto* panel = kit::Adli(new QWidget(this), u"Panel1"_s);
    auto* duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(0, 0, 0, 0);
    Button2 = kit::Dugme(panel, u"Button2"_s, u"Excel Kaydet"_s, duzen);
    Kapat = kit::Dugme(panel, u"Kapat"_s, u"Kapat"_s, duzen);
    EvrakDugmeleriniBoyutla({Button2, Kapat});
    // Pushes the totals block to the right edge, away from the buttons.
    duzen->addStretch(1);
    auto* toplamlar = new QGridLayout;
    toplamlar->setHorizontalSpacing(8);
    toplamlar->setVerticalSpacing(0);
    const auto satir = [&](int sira, const QString& baslik, const QString& ad) {
        QLabel* deger = DegerEtiketi(panel, ad, Qt::AlignRight);
        deger->setMinimumWidth(130);
        kit::EtiketliAlan(toplamlar, sira, baslik, deger);
        return deger;
    };
    aratoplaml = satir(0, u"Toplam:"_s, u"aratoplaml"_s);
    indiriml = satir(1, u"İndirim Toplam:"_s, u"indiriml"_s);
    nettutarl = satir(2, u"Ara Toplam:"_s, u"nettutarl"_s);
    vergil = satir(3, u"Vergi:"_s, u"vergil"_s);
    geneltoplaml = satir(4, u"Genel Toplam:"_s, u"geneltoplaml"_s);
    // Only the grand total is bold.
    QFont kalin = geneltoplaml->font();
    kalin.setBold(true);
    geneltoplaml->setFont(kalin);
    duzen->addLayout(toplamlar);
    connect(Kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_fatura::Button2Click);
    return panel;
}

void Tayrinti_fatura::Ac(QWidget* sahip, datasnap::TSQLConnection& bagc, int cariNo, int idno) {
    // The window lives on this stack frame, so it is destroyed when Ac returns, whether after the
    // error message or after the modal run.
    Tayrinti_fatura pencere(sahip);
    if (const std::optional<QString> hata = pencere.FaturaAl(bagc, cariNo, idno)) {
        MesajGoster(*hata, mtError, mbOK, mbOK);
        return;
    }
    // Runs only after a successful load, since it reads the current rows of both sets.
    pencere.EnIyile();
    sistem::ModalCalistir(&pencere);
}

// The lines and the totals come in one call, so a failure is reported once and the window is
// never shown half filled.
std::optional<QString> Tayrinti_fatura::FaturaAl(datasnap::TSQLConnection& bagc, int cariNo, int idno) {
    try {
        // Both copies happen inside one call; if either throws, the whole load fails with a single
        // message and the window is never shown.
        const bool acildi = OnPlandaCagir(
            bagc,
            [&](TServerMethods1Client& proxy) {
                TabloyaKopyala(proxy.FaturaGetir(cariNo, idno), *fatura);
                TabloyaKopyala(proxy.FaturaAltGetir(idno), *alt);
            },
            false);
        // A connection that could not be opened gets the same message as a transport failure.
        if (!acildi)
            return BaglantiHataMesaji();
    } catch (const datasnap::TDSTransportException&) {
        return BaglantiHataMesaji();
    } catch (const datasnap::TDSException& hata) {
        // Other server errors pass the server's own text to the user after a fixed first line.
        return u"Fatura bilgileri alınamadı:\n"_s + hata.Message();
    }
    // Only the lines must exist; an empty or closed totals set is allowed and shows zero totals
    // through Tutar.
    if (!KayitVarMi(fatura))
        return u"Fatura bulunamadı."_s;
    // Moves to the first line, whose fields FaturaBilgileriYaz reads for the header.
    fatura->First();
    // `alt` may still be closed when the server returned no totals table, so First is called only
    // on an open set.
    if (alt->Active())
        alt->First();
    return std::nullopt;
}

void Tayrinti_fatura::EnIyile() {
    // Number formats go on the lines only; the totals are formatted by ParaYaz as text.
    SayiBicimiUygula(fatura);
    cxGrid2->EnIyiSigdir();
    FaturaBilgileriYaz();
}

// The totals as the server booked them (the client computes nothing here; no totals row shows
// zeros), the header from the current line, and the window's place on the screen.
void Tayrinti_fatura::FaturaBilgileriYaz() {
    aratoplaml->setText(ParaYaz(Tutar(*alt, u"TOPLAM")));
    indiriml->setText(ParaYaz(Tutar(*alt, u"TOPLAMINDIRIM")));
    nettutarl->setText(ParaYaz(Tutar(*alt, u"MATRAH")));
    vergil->setText(ParaYaz(Tutar(*alt, u"KDVTUTAR")));
    geneltoplaml->setText(ParaYaz(Tutar(*alt, u"KDVDAHIL")));

    _tarih->setText(Yazisi(*fatura, u"STOKHAR_HAREKETTARIHI"));
    _evrakcinsi->setText(Yazisi(*fatura, u"STOKHAR_HAREKETTIPI2"));
    _saticiadi->setText(Yazisi(*fatura, u"SATICIADI"));
    _evrakno->setText(Yazisi(*fatura, u"EVRAKNO"));
    _vadegun->setText(Yazisi(*fatura, u"STOKHAR_VADE"));

    // The window may have no screen of its own before it is shown, so the primary screen is used;
    // with neither, the geometry is left unchanged.
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        const QRect alan = ekran->geometry();
        // Leaves 40 px at each side and 75 px at top and bottom: a 1920×1080 screen at the origin
        // gives x 40, y 75, 1840×930.
        setGeometry(alan.left() + 40, alan.top() + 75, alan.width() - 80, alan.height() - 150);
    }
}

void Tayrinti_fatura::Button2Click() {
    // Exports the grid `cxGrid2` with this window as parent.
    IzgarayiExceleKaydet(this, *cxGrid2);
}
