/*
 * Shows a request form that sends company and user details to the server, with no password. The
 * constructor clones the caller's connection, copies the session record, builds length-limited
 * boxes and pre-fills the user and company names. Ac then fills address and tax fields through
 * CariBilgiDoldur before showing the window modally. Gönder checks the required boxes with
 * IstekKontrol and sends through IstekGonder while m_durum is teski. Both server calls go through
 * OnPlandaCagir and report transport and server errors the same way.
 */
#include "client/session/kullanicikayitu.h"

#include "client/remote/baglanti.h"
#include "client/remote/baglantiu.h"
#include "client/remote/mobilstokunit.h"
#include "client/remote/proxim.h"
#include "client/remote/utils.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dsexception.h"
#include "platform/system/sistem.h"
#include "platform/widgets/pencerekiti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The longest texts the server takes in a request.
constexpr int kAd = 200;
// The other limits, in characters, become setMaxLength on the boxes made through Kutu.
constexpr int kAdres = 250;
constexpr int kKisa = 100;
constexpr int kNumara = 50;
constexpr int kMail = 254;

// Centred section heading spanning both grid columns.
QLabel* Bolum(QWidget* sahip, const QString& ad, const QString& yazi) {
    QLabel* etiket = kit::Etiket(sahip, ad, yazi);
    etiket->setAlignment(Qt::AlignCenter);
    return etiket;
}

// Two boxes side by side in one row of the form.
QWidget* Yanyana(QWidget* sahip, QLineEdit* sol, QLineEdit* sag) {
    // Each box is fixed at 233 pixels; the trailing stretch keeps the pair on the left instead of
    // spreading them apart.
    auto* satir = new QWidget(sahip);
    auto* duzen = new QHBoxLayout(satir);
    duzen->setContentsMargins(0, 0, 0, 0);
    for (QLineEdit* kutu : {sol, sag}) {
        kutu->setFixedWidth(233);
        duzen->addWidget(kutu);
    }
    duzen->addStretch(1);
    return satir;
}

} // namespace

// The dialog gets its own cloned connection and its own copy of the record, so its calls and edits
// leave the caller's objects untouched.
Tkullanicikayit::Tkullanicikayit(QWidget* sahip, const datasnap::TSQLConnection& _c, const TSonucBilgisi& _b)
    : QDialog(sahip)
    , con(_c.CloneConnection())
    , Bilgim(std::make_unique<TSonucBilgisi>()) {
    Bilgim->Kopyala(_b);
    _idsi = BilgisayarIdVer();
    setObjectName(u"kullanicikayit"_s);
    setWindowTitle(u"Şifre Değiştirme İsteği"_s);
    setFont(kit::YaziTipi(u"Tahoma"_s, 13, true));
    resize(705, 514);

    // The identifier can be selected with the mouse, so the user can copy it.
    lblid = kit::Etiket(this, u"lblid"_s, u"Bilgisayar ID: "_s + _idsi);
    lblid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    firmaadi = Kutu(u"firmaadi"_s, kAd);
    firmaadi->setFixedWidth(502);
    adres1 = Kutu(u"adres1"_s, kAdres);
    adres2 = Kutu(u"adres2"_s, kAdres);
    ilce = Kutu(u"ilce"_s, kKisa);
    sehir = Kutu(u"sehir"_s, kKisa);
    telefon = Kutu(u"telefon"_s, kNumara);
    fax = Kutu(u"fax"_s, kNumara);
    vd = Kutu(u"vd"_s, kKisa);
    vn = Kutu(u"vn"_s, kNumara);
    yetkili = Kutu(u"yetkili"_s, kAd);
    kullaniciadi = Kutu(u"kullaniciadi"_s, kAd);
    mail = Kutu(u"mail"_s, kMail);
    kargoambar = Kutu(u"kargoambar"_s, kAd);

    // satir counts grid rows as they are added; after the last field it is the row index given the
    // stretch.
    auto* alanlar = new QGridLayout;
    int satir = 0;
    alanlar->addWidget(Bolum(this, u"Label1"_s, u"Firma Bilgileri"_s), satir++, 0, 1, 2);
    kit::EtiketliAlan(alanlar, satir++, u"Firma Adı:"_s, firmaadi);
    kit::EtiketliAlan(alanlar, satir++, u"Adres:"_s, adres1);
    kit::EtiketliAlan(alanlar, satir++, u"Adres2:"_s, adres2);
    kit::EtiketliAlan(alanlar, satir++, u"İlçe/Şehir:"_s, Yanyana(this, ilce, sehir));
    kit::EtiketliAlan(alanlar, satir++, u"Telefon/Fax:"_s, Yanyana(this, telefon, fax));
    kit::EtiketliAlan(alanlar, satir++, u"Vergi Dairesi / No:"_s, Yanyana(this, vd, vn));
    kit::EtiketliAlan(alanlar, satir++, u"Yetkili:"_s, yetkili);
    alanlar->addWidget(Bolum(this, u"Label8"_s, u"Kullanıcı Bilgileri"_s), satir++, 0, 1, 2);
    kit::EtiketliAlan(alanlar, satir++, u"Kullanıcı Adı:"_s, kullaniciadi);
    kit::EtiketliAlan(alanlar, satir++, u"Mail:"_s, mail);
    kit::EtiketliAlan(alanlar, satir++, u"Kargo Ambar:"_s, kargoambar);
    QLabel* not_ = kit::Etiket(this, u"sifrenotu"_s,
                               u"Şifreler bu formla gönderilmez: yeni şifreniz size ayrıca bildirilecektir."_s);
    not_->setFont(kit::YaziTipi(u"Tahoma"_s, 12, false));
    not_->setWordWrap(true);
    // The note sits in the field column only, under the boxes.
    alanlar->addWidget(not_, satir++, 1);
    alanlar->setColumnStretch(1, 1);
    // The empty row after the last one absorbs extra height, so the fields stay at the top.
    alanlar->setRowStretch(satir, 1);

    auto* altCubuk = new QHBoxLayout;
    Button2 = kit::Dugme(this, u"Button2"_s, u"Gönder"_s, altCubuk);
    altCubuk->addStretch(1);
    Button1 = kit::Dugme(this, u"Button1"_s, u"Kapat"_s, altCubuk);
    // Auto-default is turned off, so Enter in a box does not press Gönder or Kapat.
    for (QPushButton* tus : {Button2, Button1}) {
        tus->setFixedSize(131, 35);
        tus->setAutoDefault(false);
    }

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(lblid);
    duzen->addLayout(alanlar, 1);
    duzen->addLayout(altCubuk);

    kullaniciadi->setText(Bilgim->ADI());
    firmaadi->setText(Bilgim->CariAdi());
    // Set only here in this file; Button2Click sends only while it holds this state.
    m_durum = TIstek::teski;

    connect(Button2, &QPushButton::clicked, this, &Tkullanicikayit::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

Tkullanicikayit::~Tkullanicikayit() = default;

void Tkullanicikayit::Ac(QWidget* sahip, const datasnap::TSQLConnection& _c, const TSonucBilgisi& _b) {
    // Company details are fetched before the window is shown. If that fails, it still opens with
    // only the pre-filled names.
    Tkullanicikayit pencere(sahip, _c, _b);
    pencere.CariBilgiDoldur();
    sistem::ModalCalistir(&pencere);
}

QLineEdit* Tkullanicikayit::Kutu(const QString& ad, int enFazla) {
    auto* kutu = kit::Adli(new QLineEdit(this), ad);
    kutu->setMaxLength(enFazla);
    return kutu;
}

void Tkullanicikayit::CariBilgiDoldur() {
    TMobilCariBilgisi firma;
    bool bulundu = false;
    try {
        const bool acildi = OnPlandaCagir(*con, [&](TServerMethods1Client& proxy) {
            // A null record leaves bulundu false; the boxes are then left as they are and a
            // warning asks the user to fill them.
            if (const TMobilCariBilgisi* kayit = proxy.MobilCariBilgisiGetir(0, _idsi)) {
                firma.Kopyala(*kayit);
                bulundu = true;
            }
        });
        if (!acildi)
            return; // the connection message has been shown
    } catch (const datasnap::TDSTransportException&) {
        BaglantiHatasiniGoster();
        return;
    } catch (const datasnap::TDSException& e) {
        MesajGoster(e.Message(), mtError, mbOK, mbOK);
        return;
    }
    if (!bulundu) {
        MesajGoster(u"Bu bilgisayar için firma bilgisi bulunamadı.\nLütfen firma bilgilerinizi kendiniz doldurunuz."_s,
                    mtWarning, mbOK, mbOK);
        return;
    }
    // Only address, district, city, phone, fax and tax fields are filled; the company and user
    // names come from the session record.
    adres1->setText(firma.ADRES1());
    adres2->setText(firma.ADRES2());
    ilce->setText(firma.ILCE());
    sehir->setText(firma.SEHIR());
    telefon->setText(firma.TEL1());
    fax->setText(firma.FAX1());
    vd->setText(firma.VERGIDAIRESI());
    vn->setText(firma.VERGINO());
}

bool Tkullanicikayit::IstekKontrol() {
    // Checked in this order; the first blank box gets focus and the only message of the click.
    // Adres2, fax, tax office, tax number and cargo depot are optional.
    const std::pair<QLineEdit*, QString> gerekliler[] = {
        {firmaadi, u"Firma Adı boş olamaz !"_s},      {adres1, u"Adres boş olamaz !"_s},
        {ilce, u"İlçe Adı boş olamaz !"_s},           {sehir, u"Şehir Adı boş olamaz !"_s},
        {telefon, u"Telefon  boş olamaz !"_s},        {yetkili, u"Yetkili  boş olamaz !"_s},
        {kullaniciadi, u"Kullanıcı  boş olamaz !"_s}, {mail, u"Mail  boş olamaz !"_s},
    };
    for (const auto& [kutu, mesaj] : gerekliler) {
        // Whitespace-only text counts as blank.
        if (!kutu->text().trimmed().isEmpty())
            continue;
        kutu->selectAll();
        kutu->setFocus();
        MesajGoster(mesaj, mtWarning, mbOK, mbOK);
        return false;
    }
    return true;
}

// The request exactly as typed, without a password; the window stays open for another one.
void Tkullanicikayit::IstekGonder() {
    try {
        const bool acildi = OnPlandaCagir(*con, [&](TServerMethods1Client& proxy) {
            proxy.MailGonserCari(_idsi, u"Şifre Değiştirme İsteği"_s, firmaadi->text(), adres1->text(), adres2->text(),
                                 ilce->text(), sehir->text(), telefon->text(), fax->text(), vd->text(), vn->text(),
                                 yetkili->text(), kullaniciadi->text(), QString(), mail->text(), kargoambar->text());
        });
        if (!acildi)
            return;
    } catch (const datasnap::TDSTransportException&) {
        BaglantiHatasiniGoster();
        return;
    } catch (const datasnap::TDSException& e) {
        MesajGoster(e.Message(), mtError, mbOK, mbOK);
        return;
    }
    // Shown only when the call returned without an exception and the connection could be opened.
    MesajGoster(u"İsteğiniz Gönderildi!"_s, mtInformation, mbOK, mbOK);
}

void Tkullanicikayit::Button2Click() {
    // A request with a blank required box is never sent.
    if (!IstekKontrol())
        return;
    if (m_durum == TIstek::teski)
        IstekGonder();
}
