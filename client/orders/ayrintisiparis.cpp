/*
 * Implements the order-detail window. Ac creates it on the stack and fetches the order's lines,
 * then its footer, before computing the totals and showing it modally. SepetHesapla depends on
 * both fetches having run: it sums all rows of `sepet` into the footer panel and writes the
 * `asagi` footer texts. A failed fetch leaves its part empty, and the window still opens.
 */
#include "client/orders/ayrintisiparis.h"

#include "client/orders/sepettoplamlari.h"
#include "client/orders/siparisdipi.h"
#include "client/orders/siparissatirlari.h"
#include "client/orders/siparisuzak.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/remote/utils.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"
#include "platform/system/sistem.h"
#include "platform/widgets/pencerekiti.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tayrinti_siparis::Tayrinti_siparis(QWidget* sahip)
    : QDialog(sahip, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint) {
    setObjectName(u"ayrinti_siparis"_s);
    setWindowTitle(u"Sipariş Ayrıntısı"_s);
    sepet = kit::Adli(new datasnap::TClientDataSet(this), u"sepet"_s);
    kaynak = kit::Adli(new datasnap::TDataSource(this), u"DataSource1"_s);
    kaynak->SetDataSet(sepet);
    cxGrid2 = siparis::SiparisSatiriIzgarasi(this, u"cxGrid2"_s, siparis::TSatirGorunumu::Ayrinti, kaynak);
    m_dip = new TSiparisDipPaneli(this);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cxGrid2, 1);
    duzen->addWidget(m_dip);
    connect(cxGrid2, &grid::TVeriIzgarasi::Boyutlandi, this, &Tayrinti_siparis::cxGrid2Resize);
    // "Kapat" rejects the dialog, which ends the modal run in Ac.
    connect(m_dip->KapatDugmesi(), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_dip->ExcelDugmesi(), &QPushButton::clicked, this, &Tayrinti_siparis::Button2Click);
}

Tayrinti_siparis::~Tayrinti_siparis() = default;

void Tayrinti_siparis::Ac(QWidget* sahip, datasnap::TSQLConnection& bagc, int carino, int idno) {
    Tayrinti_siparis pencere(sahip);
    // The lines come first, so that the totals computed in SepetHesapla see every row.
    pencere.SiparisSatirlariniAl(bagc, carino, idno);
    pencere.SiparisDipAl(bagc, idno);
    pencere.SepetHesapla();
    sistem::ModalCalistir(&pencere);
}

bool Tayrinti_siparis::SiparisSatirlariniAl(datasnap::TSQLConnection& bagc, int carino, int idno) {
    datasnap::TDataPacket paket;
    // Returns false after reporting the failure; `sepet` is then left untouched.
    if (!siparis::OnPlandaCagirGoster(bagc, [&](TServerMethods1Client& proxy) {
            paket = siparis::OkuyucuPaketi(proxy.SiparisAyrintisi2(carino, idno));
        }))
        return false;
    // The grid is locked while the dataset is refilled and released when the lock leaves scope.
    const grid::TYuklemeKilidi kilit(*cxGrid2);
    ListeyiDoldur(sepet, paket);
    return true;
}

bool Tayrinti_siparis::SiparisDipAl(datasnap::TSQLConnection& bagc, int idno) {
    return siparis::OnPlandaCagirGoster(bagc, [&](TServerMethods1Client& proxy) {
        const TSiparisDipAyrinti* dip = proxy.SiparisAytintisiDip(0, idno);
        // When the server gives no footer, an empty one is copied, so `asagi` never keeps older
        // values.
        asagi.Kopyala(dip ? *dip : TSiparisDipAyrinti());
    });
}

void Tayrinti_siparis::SepetHesapla() {
    m_dip->ToplamlariYaz(TumSatirlarinToplamlari(sepet));
    DipBilgileriYaz();
}

// The footer texts, and the window 50 pixels from the screen's left edge, 100 narrower and 150
// lower than the screen.
void Tayrinti_siparis::DipBilgileriYaz() {
    m_dip->DipYaz(asagi, true);
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the window keeps its current geometry.
    if (ekran) {
        const QRect alan = ekran->geometry();
        // Example: on a 1920×1080 screen at 0,0 the window goes to 50,50 with size 1820×930.
        setGeometry(alan.x() + 50, alan.y() + 50, alan.width() - 100, alan.height() - 150);
    }
}

void Tayrinti_siparis::cxGrid2Resize() {
    // Updates are held while the columns are rescaled to the new width, so the grid redraws once.
    cxGrid2->GuncellemeBaslat();
    cxGrid2->SutunlariOrantila();
    cxGrid2->GuncellemeBitir();
}

void Tayrinti_siparis::Button2Click() {
    IzgarayiExceleKaydet(this, *cxGrid2);
}
