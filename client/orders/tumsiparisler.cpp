/*
 * A read-only dialog that lists order movements for the current customer. The constructor creates
 * a data set and its data source, a grid in the movements view bound to them, and the Kapat and
 * Excel buttons. Ac builds the dialog on the stack and fetches with Getir. Only when the fetch
 * succeeds does it size the window and run it modally. All calls go over the dialog's own clone of
 * the connection, held in `bagim`, and the customer number and type are read from `bilgi`.
 */
#include "client/orders/tumsiparisler.h"

#include "client/orders/siparissatirlari.h"
#include "client/orders/siparisuzak.h"
#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "client/remote/sayilar.h"
#include "client/remote/utils.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/datasource.h"
#include "platform/grid/izgara.h"
#include "platform/grid/izgarakurulumu.h"
#include "platform/system/sistem.h"
#include "platform/widgets/pencerekiti.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Ttumsiparisler::Ttumsiparisler(QWidget* sahip, const datasnap::TSQLConnection& bagc, const TSonucBilgisi* bilgi_,
                               int stokno_)
    : QDialog(sahip, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , bagim(bagc.CloneConnection())
    , bilgi(bilgi_)
    , stokno(stokno_) {
    setObjectName(u"tumsiparisler"_s);
    setWindowTitle(u"Sipariş Hareketleri"_s);
    bakiyesepet = kit::Adli(new datasnap::TClientDataSet(this), u"bakiyesepet"_s);
    bakiyeDataSource1 = kit::Adli(new datasnap::TDataSource(this), u"bakiyeDataSource1"_s);
    bakiyeDataSource1->SetDataSet(bakiyesepet);
    cxGrid1 = siparis::SiparisSatiriIzgarasi(this, u"cxGrid1"_s, siparis::TSatirGorunumu::Hareket, bakiyeDataSource1);
    cxGrid1->SetGenisligeSigdir(true);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setContentsMargins(4, 4, 4, 4);
    dugmeler->addStretch(1);
    Button1 = kit::Dugme(this, u"Button1"_s, u"Kapat"_s, dugmeler);
    Button2 = kit::Dugme(this, u"Button2"_s, u"Excel Kaydet"_s, dugmeler);
    for (QPushButton* d : {Button1, Button2}) {
        d->setAutoDefault(false);
        d->setMinimumSize(120, 40);
    }
    // Kapat rejects, which ends the modal run.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &Ttumsiparisler::Button2Click);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cxGrid1, 1);
    duzen->addLayout(dugmeler);
    // Runs last because it needs cxGrid1 to exist. `bilgi` is dereferenced without a check, so it
    // must not be null.
    KullaniciTipineUyarla();
}

Ttumsiparisler::~Ttumsiparisler() = default;

// Sales staff see the stock in hand; a dealer of type 3 never sees the status.
void Ttumsiparisler::KullaniciTipineUyarla() {
    const int tip = bilgi->MusteriTipi();
    // Types 1 and 2 get ELDEKI shown and offered in the chooser. Type 3 loses DURUM entirely. Any
    // other type keeps the table's settings.
    if (tip == 1 || tip == 2)
        cxGrid1->SutunuAyarla(u"ELDEKI", true, true);
    if (tip == 3)
        cxGrid1->SutunuAyarla(u"DURUM", false, false);
}

void Ttumsiparisler::Ac(QWidget* sahip, const datasnap::TSQLConnection& bagc, const TSonucBilgisi* bilgi, int stokno) {
    // Lives on the stack and is destroyed when Ac returns, after the modal loop has ended.
    Ttumsiparisler pencere(sahip, bagc, bilgi, stokno);
    // Getir has already shown the error, so returning here just leaves no window behind.
    if (!pencere.Getir())
        return;
    pencere.Goster();
    sistem::ModalCalistir(&pencere);
}

bool Ttumsiparisler::Getir() {
    datasnap::TDataPacket paket;
    const int carino = bilgi->CARINO();
    // The lambda turns the reader into a packet straight away, and the reader itself is not kept.
    if (!siparis::DuzCagirGoster(*bagim, [&](TServerMethods1Client& proxy) {
            paket = siparis::OkuyucuPaketi(proxy.TumSiparislerVer(carino, stokno));
        }))
        return false;
    // The guard lives until the end of Getir, so it covers the whole fill of the data set.
    const grid::TYuklemeKilidi kilit(*cxGrid1);
    ListeyiDoldur(bakiyesepet, paket);
    return true;
}

void Ttumsiparisler::Goster() {
    // screen() can be null. In that case the primary screen is used, and with no screen at all the
    // geometry is left as it is.
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->geometry();
    // Example: a 1920×1080 screen at (0,0) gives the rectangle (50,50) with size 1820×930.
    setGeometry(alan.x() + 50, alan.y() + 50, alan.width() - 100, alan.height() - 150);
}

void Ttumsiparisler::Button2Click() {
    IzgarayiExceleKaydet(this, *cxGrid1);
}
