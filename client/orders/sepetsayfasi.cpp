/*
 * Shows the basket tab: a grid over the dataset `sepet`, a bar for marking lines, and an order
 * panel with delivery, cargo, note, totals and send. Showing the tab (Gosterildi) starts the
 * balance warning, reloads the basket and fills the delivery and cargo type choices. Adding,
 * changing, deleting or marking a line goes to the server first, and the screen follows only when
 * that call succeeded. Totals are recomputed from the marked lines after each reload and mark
 * change. Sending checks the panel's inputs, asks for confirmation, then saves the order and
 * reloads the basket.
 */
#include "client/orders/sepetsayfasi.h"

#include "client/catalogue/stokayarintiU.h"
#include "client/orders/ONAYSIPU.h"
#include "client/orders/bakiyeuyarisi.h"
#include "client/orders/sepetizgarasi.h"
#include "client/orders/sepettoplamlari.h"
#include "client/orders/siparisdenetimi.h"
#include "client/remote/baglanti.h"
#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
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
#include "platform/widgets/secenekkutusu.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Reads the field at the dataset's current record, so callers Locate the wanted record first; the
// two helpers below do the same.
int TamSayisi(const datasnap::TClientDataSet& veri, QStringView alan) {
    return veri.FieldByName(alan)->AsInteger();
}

double Sayisi(const datasnap::TClientDataSet& veri, QStringView alan) {
    return veri.FieldByName(alan)->AsFloat();
}

QString Yazisi(const datasnap::TClientDataSet& veri, QStringView alan) {
    return veri.FieldByName(alan)->AsString();
}

// The value of `alan` in the record a grid row shows.
QVariant KayitDegeri(const datasnap::TClientDataSet& veri, int kayit, QStringView alan) {
    // Reads by row index without moving the cursor, unlike the current-record helpers above.
    return veri.ValueAt(kayit, veri.FieldByName(alan)->Index());
}

} // namespace

TSepetSayfasi::TSepetSayfasi(TSayfaOrtami ortam, QWidget* sahip)
    : widgets::TSekmeSayfasi(sahip)
    , m_ortam(std::move(ortam)) {
    setObjectName(u"ssepet"_s);
    // Both datasets are children of the page; `sepet` must exist before SepetSekmesiKur, which
    // binds the grid's data source to it.
    sepet = kit::Adli(new datasnap::TClientDataSet(this), u"sepet"_s);
    kargo = kit::Adli(new datasnap::TClientDataSet(this), u"kargo"_s);
    SepetSekmesiKur();
}

TSepetSayfasi::~TSepetSayfasi() = default;

// An item already in the basket opens its line, so that it is changed instead of added twice.
void TSepetSayfasi::ListedenSepeteEkle(grid::TVeriIzgarasi* izgara, datasnap::TClientDataSet* liste, TStokListesi tur) {
    const int kayit = izgara->OdakliKayit();
    if (kayit < 0 || !liste->Active())
        return;
    // The stock number is read by grid row, then Locate puts `liste`'s cursor on that record,
    // because YeniSatirIste and SepetSatiriEkle read `liste`'s current record.
    const int stokno = KayitDegeri(*liste, kayit, u"STOK_STOKNO").toInt();
    liste->Locate(u"STOK_STOKNO", stokno);
    // A basket not loaded yet is loaded first so the STOKNO check below sees the server's lines;
    // if loading fails, `sepet` stays inactive and the item goes to the new-line dialog.
    if (!sepet->Active())
        SepetYenile();
    if (sepet->Active() && sepet->Locate(u"STOKNO", stokno)) {
        // Locate has left `sepet` on the existing line, so this SIRANO is that line's.
        SepetSatiriDuzenle(TamSayisi(*sepet, u"SIRANO"));
        return;
    }
    YeniSatirIste(*liste, tur, stokno);
}

// The item dialog for the row `liste` stands on; a confirmed dialog adds the line.
void TSepetSayfasi::YeniSatirIste(const datasnap::TClientDataSet& liste, TStokListesi tur, int stokno) {
    Tstokayarinti pencere(this);
    pencere.ListeSatiriniGoster(liste, tur, m_ortam.sbilgi->MusteriTipi());
    StokResmiGoster(*m_ortam.bagc, stokno, pencere.Image1());
    // A cancelled dialog adds nothing.
    if (sistem::ModalCalistir(&pencere) != QDialog::Accepted)
        return;
    // Sales staff may type the unit price of a new line; otherwise the list's price is sent.
    SepetSatiriEkle(liste, pencere.Miktar(),
                    pencere.BirimFiyatDegisebilir() && pencere.BirimFiyatDuzenlendi() ? pencere.BirimFiyat()
                                                                                      : Sayisi(liste, u"FIYAT"));
}

// Opens the basket line numbered `sirano` in the item dialog; an accepted dialog sends the new
// quantity and unit price.
void TSepetSayfasi::SepetSatiriDuzenle(int sirano) {
    // The line may have left the basket after a reload; then nothing opens.
    if (!sepet->Locate(u"SIRANO", sirano))
        return;
    Tstokayarinti pencere(this);
    pencere.SepetSatiriniGoster(*sepet);
    StokResmiGoster(*m_ortam.bagc, TamSayisi(*sepet, u"STOKNO"), pencere.Image1());
    if (sistem::ModalCalistir(&pencere) != QDialog::Accepted)
        return;
    SepetSatiriGuncelle(sirano, pencere.Miktar(), pencere.BirimFiyat());
    // The basket is reloaded whether or not the server accepted the change, so the grid shows the
    // server's lines.
    SepetYenile();
}

// A new line with the list's discounts; the server prices the line itself and takes `birimFiyat`
// only from sales staff.
void TSepetSayfasi::SepetSatiriEkle(const datasnap::TClientDataSet& liste, int miktar, double birimFiyat) {
    // Stays 0 when the connection could not be opened and the lambda never ran.
    int sonuc = 0;
    const bool acildi = OnPlandaCagir(*m_ortam.bagc, [&](TServerMethods1Client& proxy) {
        // Every item value comes from `liste`'s current record, so the caller must have Located
        // the chosen item.
        sonuc =
            proxy.SepetEkle2(OturumKopyasi(*m_ortam.sbilgi), m_ortam.sbilgi->CARINO(), TamSayisi(liste, u"STOK_STOKNO"),
                             Yazisi(liste, u"BARKOD"), Yazisi(liste, u"ADI"), miktar, TamSayisi(liste, u"KDV"),
                             birimFiyat, Sayisi(liste, u"IND1"), m_ortam.sbilgi->Sirano(), TamSayisi(liste, u"K"),
                             Sayisi(liste, u"IND2"), Sayisi(liste, u"IND3"), Sayisi(liste, u"IND4"));
    });
    // Only a result of 1 counts as added; any other result leaves the basket on screen as it was.
    if (acildi && sonuc == 1)
        SepetYenile();
}

// A changed line: `birimFiyat` is the dialog's unit price (the server takes it from sales staff only).
void TSepetSayfasi::SepetSatiriGuncelle(int sirano, int miktar, double birimFiyat) {
    int sonuc = 0;
    const bool acildi = OnPlandaCagir(*m_ortam.bagc, [&](TServerMethods1Client& proxy) {
        // Barcode, name, VAT and discounts are read from `sepet`'s current record, which
        // SepetSatiriDuzenle has Located on `sirano`.
        sonuc = proxy.SepetGuncelle2(OturumKopyasi(*m_ortam.sbilgi), m_ortam.sbilgi->CARINO(), 0,
                                     Yazisi(*sepet, u"BARKOD"), Yazisi(*sepet, u"STOKADI"), miktar,
                                     TamSayisi(*sepet, u"KDV"), birimFiyat, Sayisi(*sepet, u"INDIRIMORANI1"),
                                     m_ortam.sbilgi->Sirano(), sirano, Sayisi(*sepet, u"INDIRIMORANI2"),
                                     Sayisi(*sepet, u"INDIRIMORANI3"), Sayisi(*sepet, u"INDIRIMORANI4"));
    });
    // As in SepetSatiriEkle, only a result of 1 reloads.
    if (acildi && sonuc == 1)
        SepetYenile();
}

// ---------------------------------------------------------------------------------------------
// Basket tab

void TSepetSayfasi::SepetSekmesiKur() {
    // The grid reads `sepet` through this data source.
    sepetkaynak = new datasnap::TDataSource(this);
    sepetkaynak->setObjectName(u"sepetkaynak"_s);
    sepetkaynak->SetDataSet(sepet);
    cxGrid2 = siparis::SepetIzgarasiOlustur(this, sepetkaynak);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cxGrid2, 1);
    duzen->addWidget(SecimCubuguKur());
    duzen->addWidget(SiparisPaneliKur());
    // The warning writes into `lbluyarbakiye`, which exists only once SecimCubuguKur has run, so
    // it is made after the layout.
    m_bakiyeUyarisi = new TCariBakiyeUyarisi(*m_ortam.bagc, lbluyarbakiye, this);

    connect(cxGrid2, &grid::TVeriIzgarasi::Boyutlandi, this, &TSepetSayfasi::cxGrid2Resize);
    connect(cxGrid2, &grid::TVeriIzgarasi::CiftTiklandi, this, &TSepetSayfasi::Deitir1Click);
    // Menu actions are found by object name among the grid's children; a name that is not found
    // leaves that entry unconnected.
    const auto menuden = [this](const QString& ad, void (TSepetSayfasi::*isleyici)()) {
        if (auto* eylem = cxGrid2->findChild<QAction*>(ad))
            connect(eylem, &QAction::triggered, this, isleyici);
    };
    menuden(u"Deitir1"_s, &TSepetSayfasi::Deitir1Click);
    menuden(u"SatrSil1"_s, &TSepetSayfasi::SatrSil1Click);
    menuden(u"HepsiniSil1"_s, &TSepetSayfasi::HepsiniSil1Click);
    // Each showing of the tab reloads the warning, the basket and the choices.
    connect(this, &TSepetSayfasi::Gosterildi, this, &TSepetSayfasi::ssepetShow);
}

QWidget* TSepetSayfasi::SecimCubuguKur() {
    auto* panelsec = new QWidget(this);
    panelsec->setObjectName(u"panelsec"_s);
    panelsec->setFixedHeight(36);
    auto* duzen = new QHBoxLayout(panelsec);
    duzen->setContentsMargins(4, 2, 4, 2);
    duzen->setSpacing(6);
    Button4 = kit::Dugme(panelsec, u"Button4"_s, u"Hepsini Seç"_s);
    Button5 = kit::Dugme(panelsec, u"Button5"_s, u"Seçimleri Kaldır"_s);
    for (QPushButton* d : {Button4, Button5}) {
        d->setFixedHeight(30);
        // Keeps these buttons from taking Enter, which keyPressEvent turns into "Gönder".
        d->setAutoDefault(false);
        duzen->addWidget(d);
    }
    lbluyarbakiye = new QLabel(panelsec);
    lbluyarbakiye->setObjectName(u"lbluyarbakiye"_s);
    lbluyarbakiye->setFont(kit::YaziTipi(u"Tahoma"_s, 16, true));
    lbluyarbakiye->setStyleSheet(u"color: red;"_s); // a style of its own, kept whatever the visual style
    lbluyarbakiye->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    duzen->addWidget(lbluyarbakiye, 1);
    connect(Button4, &QPushButton::clicked, this, &TSepetSayfasi::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TSepetSayfasi::Button5Click);
    return panelsec;
}

QWidget* TSepetSayfasi::SiparisPaneliKur() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"siparispaneli"_s);
    panel->setFixedHeight(131);
    auto* duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(4, 0, 4, 4);
    duzen->setSpacing(6);

    teslimbox = new widgets::TSecenekKutusu(u"Teslim Durumu"_s, panel);
    teslimbox->setObjectName(u"teslimbox"_s);
    boxkargo = new widgets::TSecenekKutusu(u"Kargo Türleri"_s, panel);
    boxkargo->setObjectName(u"boxkargo"_s);
    duzen->addWidget(teslimbox, 2);
    duzen->addWidget(boxkargo, 2);
    // A cargo type click loads the companies of that type into `kargocombo`.
    connect(boxkargo, &widgets::TSecenekKutusu::Tiklandi, this, &TSepetSayfasi::boxkargoClick);

    auto* kargoKutusu = new QGroupBox(u"Kargo"_s, panel);
    auto* kargoDuzeni = new QVBoxLayout(kargoKutusu);
    kargoDuzeni->setContentsMargins(6, 2, 6, 2);
    kargocombo = new QComboBox(kargoKutusu);
    kargocombo->setObjectName(u"kargocombo"_s);
    kargocombo->setEditable(false);
    uyarikargo = new QLabel(kargoKutusu);
    uyarikargo->setObjectName(u"uyarikargo"_s);
    uyarikargo->setWordWrap(true);
    uyarikargo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kargoDuzeni->addWidget(kargocombo);
    kargoDuzeni->addWidget(uyarikargo, 1);
    duzen->addWidget(kargoKutusu, 2);
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex, which is why
    // KargolariYukle calls kargocomboChange itself.
    connect(kargocombo, &QComboBox::activated, this, &TSepetSayfasi::kargocomboChange);

    auto* mesajKutusu = new QGroupBox(u"Mesaj"_s, panel);
    auto* mesajDuzeni = new QHBoxLayout(mesajKutusu);
    mesajDuzeni->setContentsMargins(6, 2, 6, 2);
    aciklamagir = new QPlainTextEdit(mesajKutusu);
    aciklamagir->setObjectName(u"aciklamagir"_s);
    aciklamagir->setFont(kit::YaziTipi(u"Tahoma"_s, 13, true));
    aciklamagir->setTabChangesFocus(true);
    mesajDuzeni->addWidget(aciklamagir, 1);
    // The totals block sits beside the note in the same group.
    mesajDuzeni->addWidget(ToplamlarKur(mesajKutusu));
    duzen->addWidget(mesajKutusu, 5);

    auto* dugmeler = new QVBoxLayout;
    Button1 = kit::Dugme(panel, u"Button1"_s, u"Gönder"_s);
    Button2 = kit::Dugme(panel, u"Button2"_s, u"Excel Kaydet"_s);
    for (QPushButton* d : {Button1, Button2}) {
        d->setFixedSize(131, 50);
        d->setAutoDefault(false);
        dugmeler->addWidget(d);
    }
    duzen->addLayout(dugmeler);
    connect(Button1, &QPushButton::clicked, this, &TSepetSayfasi::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSepetSayfasi::Button2Click);
    return panel;
}

QWidget* TSepetSayfasi::ToplamlarKur(QWidget* sahip) {
    auto* blok = new QWidget(sahip);
    blok->setObjectName(u"toplamlar"_s);
    auto* duzen = new QGridLayout(blok);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setHorizontalSpacing(8);
    duzen->setVerticalSpacing(0);
    // Each row is a caption and a right-aligned value label; `kalin` bolds both.
    const auto satir = [&](int sira, const QString& baslik, const QString& ad, bool kalin) {
        QLabel* deger = kit::Etiket(blok, ad);
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        deger->setMinimumWidth(110);
        QLabel* etiket = kit::EtiketliAlan(duzen, sira, baslik, deger);
        if (kalin) {
            QFont yazi = etiket->font();
            yazi.setBold(true);
            etiket->setFont(yazi);
            deger->setFont(yazi);
        }
        return deger;
    };
    // `nettutarl`, captioned "Ara Toplam:", shows Toplam minus İndirim: Toplam 100 and İndirim 10
    // give 90, a tax of 18 and a Genel Toplam of 108.
    aratoplaml = satir(0, u"Toplam:"_s, u"aratoplaml"_s, false);
    indiriml = satir(1, u"İndirim Toplam:"_s, u"indiriml"_s, false);
    nettutarl = satir(2, u"Ara Toplam:"_s, u"nettutarl"_s, false);
    vergil = satir(3, u"Vergi:"_s, u"vergil"_s, false);
    geneltoplaml = satir(4, u"Genel Toplam:"_s, u"geneltoplaml"_s, true);
    return blok;
}

void TSepetSayfasi::ssepetShow() {
    // An earlier warning text is removed before the new check.
    lbluyarbakiye->clear();
    CariBakiyeUyariBak();
    SepetYenile();
    TeslimKargoYukle();
}

void TSepetSayfasi::CariBakiyeUyariBak() {
    m_bakiyeUyarisi->Baslat(m_ortam.sbilgi->CARINO());
}

void TSepetSayfasi::SepetYenile() {
    SepetiYukle(true);
}

// Reloads `sepet` on a copy of the connection. A connection that cannot be opened keeps the
// basket, its caption and its totals as they were.
bool TSepetSayfasi::SepetiYukle(bool mesaj) {
    std::optional<datasnap::TDataPacket> paket;
    // The clone gives the load a connection of its own, used only for this call and freed when the
    // method returns.
    const std::unique_ptr<datasnap::TSQLConnection> kopya = m_ortam.bagc->CloneConnection();
    const bool acildi = OnPlandaCagir(
        *kopya, [&](TServerMethods1Client& proxy) { paket = proxy.SepetVer2(m_ortam.sbilgi->CARINO()); }, mesaj);
    if (!acildi || !paket)
        return false;
    ListeyiDoldur(sepet, *paket);
    // The page's count caption gets the number of basket lines.
    m_ortam.sayiYaz(sepet->RecordCount());
    SepetToplamlari();
    // Column widths follow the new contents.
    cxGrid2Resize(); // new totals and dates may need wider columns
    return true;
}

void TSepetSayfasi::SepetToplamlari() {
    // Totals cover the marked lines only.
    SepetToplamlariniGoster(SepetToplamlariHesapla(sepet), {aratoplaml, indiriml, nettutarl, vergil, geneltoplaml});
}

// Stores a mark on a copy of the connection. Returns nothing when it was stored; otherwise what
// to tell the user: the connection message when the server could not be reached, else the
// server's own message.
std::optional<QString> TSepetSayfasi::SecimGonder(int sirano, int secim) {
    const std::unique_ptr<datasnap::TSQLConnection> kopya = m_ortam.bagc->CloneConnection();
    try {
        const bool acildi = OnPlandaCagir(
            *kopya, [sirano, secim](TServerMethods1Client& proxy) { proxy.SepetSecimGuncelle(sirano, secim); }, false);
        if (acildi)
            return std::nullopt;
    } catch (const datasnap::TDSTransportException&) {
    } catch (const datasnap::TDSException& hata) {
        return hata.Message();
    }
    return BaglantiHataMesaji();
}

// A mark the server did not store: its message once, then the server's own marks (when it can be
// reached again), so the screen never shows marks an order would not use.
void TSepetSayfasi::SecimSaklanamadi(const QString& mesaj) {
    MesajGoster(mesaj, mtError, mbOK, mbOK);
    // The reload replaces the local marks with the server's ones and recomputes the totals.
    SepetiYukle(false);
}

// A line's mark changes on the screen only once the server has stored it.
bool TSepetSayfasi::SatiriIsaretle(int sirano, int secim) {
    if (const std::optional<QString> hata = SecimGonder(sirano, secim)) {
        SecimSaklanamadi(*hata);
        return false;
    }
    // A line no longer in `sepet` is only updated on the server.
    if (sepet->Locate(u"SIRANO", sirano)) {
        sepet->Edit();
        // The record is edited in place instead of reloading the whole basket.
        sepet->FieldByName(siparis::SecimAlani)->SetValue(secim);
        sepet->Post();
    }
    return true;
}

void TSepetSayfasi::HepsiniIsaretle(int secim) {
    if (sepet->Active()) {
        // Line numbers are collected first because SatiriIsaretle moves the cursor with Locate and
        // a failure reloads `sepet`, either of which would upset a loop over row indexes.
        std::vector<int> satirlar;
        for (int r = 0; r < sepet->RecordCount(); ++r)
            satirlar.push_back(KayitDegeri(*sepet, r, u"SIRANO").toInt());
        // The loop stops at the first mark the server refused; the reload after that refusal shows
        // what the server kept.
        for (const int sirano : satirlar)
            if (!SatiriIsaretle(sirano, secim))
                break;
    }
    // Totals are recomputed even for an inactive basket, where they come out as zero.
    SepetToplamlari();
    emit AramaKutusunaDonulsun();
}

void TSepetSayfasi::Button4Click() {
    HepsiniIsaretle(1);
}

void TSepetSayfasi::Button5Click() {
    HepsiniIsaretle(0);
}

// On the "Seç" cell the line's mark is toggled; on any other cell the line opens in the item dialog.
void TSepetSayfasi::Deitir1Click() {
    const int kayit = cxGrid2->OdakliKayit();
    if (kayit < 0 || !sepet->Active())
        return;
    const int sirano = KayitDegeri(*sepet, kayit, u"SIRANO").toInt();
    // Locate puts `sepet` on this line so the mark read below and the edit dialog see it.
    sepet->Locate(u"SIRANO", sirano);
    if (cxGrid2->OdakliSutun().compare(siparis::SecimAlani, Qt::CaseInsensitive) != 0) {
        SepetSatiriDuzenle(sirano);
        return;
    }
    // A mark of 0 becomes 1 and any other value becomes 0.
    const int yeni = TamSayisi(*sepet, siparis::SecimAlani) == 0 ? 1 : 0;
    if (SatiriIsaretle(sirano, yeni))
        SepetToplamlari();
}

void TSepetSayfasi::SatrSil1Click() {
    const int kayit = cxGrid2->OdakliKayit();
    if (kayit < 0 || !sepet->Active())
        return;
    const int sirano = KayitDegeri(*sepet, kayit, u"SIRANO").toInt();
    // Locate makes the barcode and name read below this line's.
    sepet->Locate(u"SIRANO", sirano);
    if (MesajGoster(u"Satırı silmek istiyor musunuz "_s, mtConfirmation, mbYesNo, mbNo) != mrYes)
        return;
    // Barcode and item name joined by a dash describe the deleted line to the server.
    const QString aciklama = Yazisi(*sepet, u"BARKOD") + u'-' + Yazisi(*sepet, u"STOKADI");
    const bool acildi = OnPlandaCagir(*m_ortam.bagc, [&](TServerMethods1Client& proxy) {
        proxy.SepetSatirSil(OturumKopyasi(*m_ortam.sbilgi), sirano, aciklama);
    });
    // Nothing is reloaded or reported when the connection could not be opened.
    if (!acildi)
        return;
    SepetYenile();
    MesajGoster(u"Satır silindi !"_s, mtInformation, mbOK, mbOK);
}

void TSepetSayfasi::HepsiniSil1Click() {
    // An unloaded or empty basket asks nothing.
    if (!sepet->Active() || sepet->RecordCount() == 0)
        return;
    if (MesajGoster(u"Tüm Sepeti Silmek İstiyor musunuz "_s, mtConfirmation, mbYesNo, mbNo) != mrYes)
        return;
    const bool acildi = OnPlandaCagir(
        *m_ortam.bagc, [this](TServerMethods1Client& proxy) { proxy.SepetHepsiniSil(OturumKopyasi(*m_ortam.sbilgi)); });
    if (!acildi)
        return;
    MesajGoster(u"Sepet Silindi !"_s, mtInformation, mbOK, mbOK);
    SepetYenile();
}

void TSepetSayfasi::cxGrid2Resize() {
    // A disabled grid keeps its column widths.
    if (!cxGrid2->isEnabled())
        return;
    // The width comes from the page's screen, else the primary screen, else the page itself when
    // there is no screen.
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    siparis::SepetIzgarasiDuzenle(*cxGrid2, ekran ? ekran->geometry().width() : width());
}

// The basket grid as an Excel workbook. The file is written as .xlsx; a name typed without an
// extension gets that one.
void TSepetSayfasi::Button2Click() {
    IzgarayiExceleKaydet(this, *cxGrid2);
}

// ---------------------------------------------------------------------------------------------
// Order panel

namespace {

struct TSecenek {
    QString yazi;
    int kimlik;
};

// The rows of a reader as choices: the identifier in the first column, the text in the second.
std::vector<TSecenek> Secenekler(datasnap::TDBXReader* okuyucu) {
    std::vector<TSecenek> secenekler;
    // A null reader gives an empty list.
    while (okuyucu && okuyucu->Next())
        secenekler.push_back({okuyucu->Value(1).toString(), okuyucu->Value(0).toInt()});
    return secenekler;
}

void Doldur(widgets::TSecenekKutusu* kutu, const std::vector<TSecenek>& secenekler) {
    // Earlier choices are removed before the new ones are added.
    kutu->Temizle();
    for (const TSecenek& s : secenekler)
        kutu->Ekle(s.yazi, s.kimlik);
}

} // namespace

// Both lists are replaced only when both arrived; the second delivery option is preselected.
void TSepetSayfasi::TeslimKargoYukle() {
    std::vector<TSecenek> teslimler;
    std::vector<TSecenek> kargolar;
    const std::unique_ptr<datasnap::TSQLConnection> kopya = m_ortam.bagc->CloneConnection();
    // Both lists are read inside one call, so a failure leaves both boxes untouched.
    const bool acildi = OnPlandaCagir(*kopya, [&](TServerMethods1Client& proxy) {
        teslimler = Secenekler(proxy.TeslimVer());
        kargolar = Secenekler(proxy.KargoVer());
    });
    if (!acildi)
        return;
    Doldur(teslimbox, teslimler);
    // Three options give index 1, the second; one option gives 0; none gives -1, no selection.
    teslimbox->SetSeciliIndeks(std::min(teslimbox->Sayi(), 2) - 1);
    Doldur(boxkargo, kargolar);
    // No cargo type is chosen, so the user must pick one; Button1Click checks that.
    boxkargo->SetSeciliIndeks(-1);
}

void TSepetSayfasi::boxkargoClick() {
    // The warning of the previous company is cleared with each click.
    uyarikargo->clear();
    if (boxkargo->SeciliIndeks() >= 0)
        KargolariYukle(boxkargo->SeciliKimlik());
}

void TSepetSayfasi::KargolariYukle(int kargoTuru) {
    const bool acildi = OnPlandaCagir(*m_ortam.bagc, [&](TServerMethods1Client& proxy) {
        // A null reader leaves `kargo` as it was, and the combo below is rebuilt from those rows.
        datasnap::TDBXReader* okuyucu = proxy.KargolarVer(kargoTuru);
        if (okuyucu)
            datasnap::CopyReaderToClientDataSet(*okuyucu, *kargo);
    });
    if (!acildi)
        return;
    kargocombo->clear();
    // A blank first entry at index 0 stands for no company chosen; its index goes to the order
    // check as `kargoIndeksi`.
    kargocombo->addItem(u" "_s);
    for (int r = 0; r < kargo->RecordCount(); ++r)
        kargocombo->addItem(KayitDegeri(*kargo, r, u"ADI").toString());
    // A count of 2 means exactly one company: it is chosen and its warning shown at once, since
    // setCurrentIndex does not emit activated.
    if (kargocombo->count() == 2) {
        kargocombo->setCurrentIndex(1);
        kargocomboChange();
    }
}

namespace {

// The first company row whose name is `ad`; -1 for none.
int KargoSatiri(const datasnap::TClientDataSet& kargo, const QString& ad) {
    const datasnap::TField* adi = kargo.Active() ? kargo.FindField(u"ADI") : nullptr;
    if (!adi)
        return -1;
    // With duplicate names the first matching row wins.
    for (int r = 0; r < kargo.RecordCount(); ++r)
        if (kargo.ValueAt(r, adi->Index()).toString() == ad)
            return r;
    return -1;
}

} // namespace

void TSepetSayfasi::kargocomboChange() {
    const int satir = KargoSatiri(*kargo, kargocombo->currentText());
    const datasnap::TField* uyari = kargo->FindField(u"UYARI");
    // The warning is empty when the name matches no row or `kargo` has no UYARI field.
    uyarikargo->setText(satir >= 0 && uyari ? kargo->ValueAt(satir, uyari->Index()).toString() : QString());
}

void TSepetSayfasi::Button1Click() {
    const TSiparisGirdisi girdi{.seciliSatirVar = GonderilecekParcaVar(sepet),
                                .teslimSecili = teslimbox->SeciliIndeks() >= 0,
                                .kargoTuruSecili = boxkargo->SeciliIndeks() >= 0,
                                .kargoIndeksi = kargocombo->currentIndex()};
    // Only a missing company moves the focus, to the combo.
    const TSiparisEksigi eksik = SiparisEksigiBul(girdi);
    if (eksik != TSiparisEksigi::Yok) {
        MesajGoster(SiparisEksigiMesaji(eksik), mtWarning, mbOK, mbOK);
        if (eksik == TSiparisEksigi::Kargo)
            kargocombo->setFocus();
        return;
    }
    const int satir = KargoSatiri(*kargo, kargocombo->currentText());
    // The company is sent by its SIRANO; 0 when the chosen text matches no row.
    const int kargoNo = satir >= 0 ? KayitDegeri(*kargo, satir, u"SIRANO").toInt() : 0;
    // A declined confirmation sends nothing.
    if (!SiparisiOnayla())
        return;
    if (SiparisGonder(kargoNo, boxkargo->SeciliKimlik(), teslimbox->SeciliKimlik())) {
        MesajGoster(u"Siparişiniz Gönderildi !"_s, mtInformation, mbOK, mbOK);
        SepetYenile();
        // The note is cleared only after a successful send, so after an error it stays for another
        // try.
        aciklamagir->clear();
        return;
    }
    MesajGoster(u"Sipariş Göndermede Hata"_s, mtError, mbOK, mbOK);
}

bool TSepetSayfasi::SiparisiOnayla() {
    // Every value is taken as the screen shows it, the amount being the text of the general total
    // label.
    const TSiparisOnayBilgisi bilgi{.kullanici = m_ortam.sbilgi->ADI(),
                                    .cari = m_ortam.sbilgi->CariAdi(),
                                    .teslim = teslimbox->SeciliYazi(),
                                    .kargoTuru = boxkargo->SeciliYazi(),
                                    .tutar = geneltoplaml->text(),
                                    .kargo = kargocombo->currentText(),
                                    .aciklama = aciklamagir->toPlainText()};
    // The current balance warning is shown in the confirmation as well.
    return TONAYSIP::Onayla(this, bilgi, lbluyarbakiye->text());
}

bool TSepetSayfasi::SiparisGonder(int kargoNo, int kargoTuru, int teslim) {
    // Stays false when the connection could not be opened, which makes Button1Click report an
    // error.
    bool kaydedildi = false;
    // The outcome rests on the server's answer alone, not on whether the connection opened.
    OnPlandaCagir(*m_ortam.bagc, [&](TServerMethods1Client& proxy) {
        kaydedildi = proxy.SiparisKaydet(OturumKopyasi(*m_ortam.sbilgi), m_ortam.sbilgi->CARINO(), teslim, kargoTuru,
                                         aciklamagir->toPlainText(), m_ortam.sbilgi->Sirano(), kargoNo);
    });
    return kaydedildi;
}

// "Gönder" is the window's default button on the basket tab: an Enter that no control of the tab
// used itself sends the order.
void TSepetSayfasi::keyPressEvent(QKeyEvent* olay) {
    const bool enter = olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter;
    // With "Gönder" disabled, Enter goes on to the base class.
    if (enter && Button1->isEnabled()) {
        Button1Click();
        return;
    }
    widgets::TSekmeSayfasi::keyPressEvent(olay);
}
