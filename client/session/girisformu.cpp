/*
 * Runs the login dialog. It fills the boxes from a saved settings file, then runs each attempt as
 * two background steps that hand results back to the UI thread. The first step fetches the
 * external address. The second, on a clone of the connection carrying the typed credentials,
 * fetches this computer's session record. On the UI thread OturumKarariniUygula compares the
 * record with what was typed. It may open the download window, the request form or the account
 * selection before accepting. m_denemeSuruyor keeps attempts from overlapping; DenemeyiBitir
 * clears it and emits denemeBitti; m_iptal is a cancel flag shared with the background work.
 */
#include "client/session/girisformu.h"

#include "client/account/seccariu.h"
#include "client/content/formistekyeniu.h"
#include "client/remote/baglanti.h"
#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "client/remote/utils.h"
#include "client/remote/yayin.h"
#include "client/session/ayardosyasi.h"
#include "client/session/dosyaindiru.h"
#include "client/session/surec.h"
#include "platform/datasnap/connection.h"
#include "platform/system/sistem.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/buyukharf.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/pencerekiti.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Section and key names in the settings file; AyarOku and AyarKaydet must use the same ones.
const QString kBolum = u"kullanici"_s;
const QString kIsim = u"isim"_s;
const QString kSifre = u"sifre"_s;
const QString kHatirla = u"hatırla"_s;

bool EnterMi(int tus) {
    return tus == Qt::Key_Return || tus == Qt::Key_Enter;
}

} // namespace

// What the background half of a login attempt found.
struct Tgirisform::TOturumSonucu {
    // Stays false unless OturumAl got the record and the external address; OturumKarari treats
    // false as a failed connection.
    bool dogru = false;
    TSonucBilgisi kayit;
};

// Controls are built before FormCreate because AyarOku writes into the check box and the two
// boxes.
Tgirisform::Tgirisform(datasnap::TSQLConnection* bagim, TSonucBilgisi* Bilgim)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_bagim(bagim)
    , m_Bilgim(Bilgim)
    , m_iptal(YeniIptalBayragi()) {
    setObjectName(u"girisform"_s);
    setWindowTitle(u"Giriş"_s);
    setFont(kit::YaziTipi(u"Tahoma"_s, 13, true));
    setFixedSize(368, 550);
    KontrolleriKur();
    SiralamayiKur();
    FormCreate();
}

Tgirisform::~Tgirisform() {
    *m_iptal = true; // an address fetch still retrying gives up
}

// Empty when no settings folder is available; AyarOku and AyarKaydet then skip the file
// altogether.
QString Tgirisform::AyarDosyasiYolu() {
    const QString klasor = AyarKlasoruVer();
    return klasor.isEmpty() ? QString() : klasor + u"/ayar.ini"_s;
}

void Tgirisform::KontrolleriKur() {
    m_Image1 = new QLabel(this);
    m_Image1->setObjectName(u"Image1"_s);
    m_Image1->setGeometry(0, 0, 368, 550);
    m_Image1->setAlignment(Qt::AlignCenter);
    m_Image1->setPixmap(QPixmap(u":/tevrano/giris_arka.svg"_s));

    m_benihatirla = new QCheckBox(u"Beni hatırla"_s, this);
    m_benihatirla->setObjectName(u"benihatirla"_s);
    m_benihatirla->setGeometry(46, 280, 97, 17);
    m_benihatirla->setChecked(true);
    m_benihatirla->setFont(kit::YaziTipi(u"Tahoma"_s, 12, true));
    m_benihatirla->setStyleSheet(u"QCheckBox { color: white; background: transparent; }"_s);

    const QString etiketStili = u"QLabel { color: white; background-color: rgb(0, 64, 128); }"_s;
    m_Label1 = new QLabel(u" Kullanıcı Adı:"_s, this);
    m_Label1->setObjectName(u"Label1"_s);
    m_Label1->setGeometry(46, 303, 104, 24);
    m_Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_Label1->setStyleSheet(etiketStili);

    m_adi = new QLineEdit(this);
    m_adi->setObjectName(u"adi"_s);
    m_adi->setGeometry(152, 303, 171, 24);
    BuyukHarfYap(m_adi);

    m_Label2 = new QLabel(u" Şifre:"_s, this);
    m_Label2->setObjectName(u"Label2"_s);
    m_Label2->setGeometry(46, 333, 104, 24);
    m_Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_Label2->setStyleSheet(etiketStili);

    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(u"sifre"_s);
    m_sifre->setGeometry(152, 334, 171, 24);
    m_sifre->setEchoMode(QLineEdit::Password);
    m_sifre->setStyleSheet(u"QLineEdit { lineedit-password-character: 42; }"_s);
    BuyukHarfYap(m_sifre);

    m_Button1 = new QPushButton(u"Giriş"_s, this);
    m_Button1->setObjectName(u"Button1"_s);
    m_Button1->setGeometry(46, 364, 100, 41);
    m_Button1->setAutoDefault(false);

    // Busy indicator between the two buttons, hidden until Bekleme shows it during an attempt.
    m_RxGIFAnimator1 = new widgets::TMesgulGostergesi(this);
    m_RxGIFAnimator1->setObjectName(u"RxGIFAnimator1"_s);
    m_RxGIFAnimator1->setGeometry(173, 364, 28, 28);
    m_RxGIFAnimator1->SetRenk(QColor(0xBB, 0xDE, 0xFB));
    m_RxGIFAnimator1->hide();

    m_Button2 = new QPushButton(u"Vazgeç"_s, this);
    m_Button2->setObjectName(u"Button2"_s);
    m_Button2->setGeometry(223, 364, 100, 41);
    m_Button2->setAutoDefault(false);

    m_RxLabel1 = new QLabel(u"Sanayi Mah. Yedek Parça Cad. No: 42\n"
                            "Osmangazi / BURSA\n"
                            "siparis@tevrano.com.tr\n"
                            "Gsm: 0532 000 00 00"_s,
                            this);
    m_RxLabel1->setObjectName(u"RxLabel1"_s);
    m_RxLabel1->setGeometry(24, 424, 321, 126);
    m_RxLabel1->setAlignment(Qt::AlignCenter);
    m_RxLabel1->setFont(kit::YaziTipi(u"Arial"_s, 15, true));
    m_RxLabel1->setStyleSheet(u"QLabel { color: black; background: transparent; }"_s);

    // Enter in the two boxes is handled in eventFilter rather than by the dialog, so it can move
    // focus or start a login.
    m_adi->installEventFilter(this);
    m_sifre->installEventFilter(this);
    // Both buttons go through BitirebilirCalistir, as the other handlers in this dialog do.
    connect(m_Button1, &QPushButton::clicked, this, [this] { BitirebilirCalistir([this] { Button1Click(); }); });
    connect(m_Button2, &QPushButton::clicked, this, [this] { BitirebilirCalistir([this] { Button2Click(); }); });
}

void Tgirisform::SiralamayiKur() {
    setTabOrder(m_Button1, m_Button2);
    setTabOrder(m_Button2, m_benihatirla);
    setTabOrder(m_benihatirla, m_adi);
    setTabOrder(m_adi, m_sifre);
    // Focus starts in the name box, the last link of the tab chain.
    m_adi->setFocus();
}

void Tgirisform::FormCreate() {
    m_baglimi = false;
    // The computer identifier is read once here and reused for the session request and the request
    // form address.
    m_idsi = BilgisayarIdVer();
    AyarOku();
}

void Tgirisform::AyarOku() {
    const QString yol = AyarDosyasiYolu();
    TAyarDosyasi ayar(yol);
    // A missing, empty or unreadable settings file leaves the check box checked and the boxes
    // empty.
    if (yol.isEmpty() || !ayar.Var() || !ayar.Oku())
        return;
    // A missing key reads as true. When "remember" was saved as false, the boxes stay empty but
    // the unchecked state is shown.
    m_benihatirla->setChecked(ayar.Mantiksal(kBolum, kHatirla, true));
    if (!m_benihatirla->isChecked())
        return;
    m_adi->setText(ayar.Yazi(kBolum, kIsim));
    m_sifre->setText(ayar.Yazi(kBolum, kSifre));
}

// The name and password are written whatever the state of the check box; it only decides whether
// they come back into the boxes at the next start. A file that cannot be written is passed over.
void Tgirisform::AyarKaydet() {
    const QString yol = AyarDosyasiYolu();
    if (yol.isEmpty())
        return;
    TAyarDosyasi ayar(yol);
    // The existing file is read first, so saving starts from its current contents rather than from
    // nothing.
    if (ayar.Var())
        ayar.Oku();
    ayar.YaziYaz(kBolum, kIsim, m_adi->text());
    ayar.YaziYaz(kBolum, kSifre, m_sifre->text());
    ayar.MantiksalYaz(kBolum, kHatirla, m_benihatirla->isChecked());
    ayar.Kaydet();
}

bool Tgirisform::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        bool yutuldu = false;
        // yutuldu is set inside the lambda and read right after; true swallows the key so the box
        // does not also handle Enter.
        BitirebilirCalistir([&] {
            if (nesne == m_adi)
                yutuldu = adiKeyDown(tus);
            else if (nesne == m_sifre)
                yutuldu = sifreKeyDown(tus);
        });
        if (yutuldu)
            return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

// Escape does not close the login; the title-bar close button does (modal result Cancel).
void Tgirisform::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Escape) {
        olay->accept();
        return;
    }
    QDialog::keyPressEvent(olay);
}

void Tgirisform::BosAlanUyarisi(QLineEdit* kutu, const QString& mesaj) {
    // Beeps, warns, then selects the box's text and focuses it so the user can retype at once.
    BipSesiCal(SistemSesi::Hata);
    StandartMesajGoster(mesaj, mtWarning);
    kutu->selectAll();
    kutu->setFocus();
}

bool Tgirisform::adiKeyDown(int tus) {
    if (!EnterMi(tus))
        return false;
    // Whitespace-only input counts as empty because of trimmed().
    if (m_adi->text().trimmed().isEmpty()) {
        BosAlanUyarisi(m_adi, u"Lütfen kullanıcı adını giriniz !"_s);
        return true;
    }
    m_sifre->selectAll();
    m_sifre->setFocus();
    return true;
}

bool Tgirisform::sifreKeyDown(int tus) {
    if (!EnterMi(tus))
        return false;
    if (m_sifre->text().trimmed().isEmpty()) {
        BosAlanUyarisi(m_sifre, u"Lütfen kullanıcı şifresini giriniz !"_s);
        return true;
    }
    // Enter in the password box starts the same attempt as the Giriş button, subject to the
    // m_denemeSuruyor guard.
    Button1Click();
    return true;
}

// The animation turns while it is shown.
void Tgirisform::Bekleme(bool surer) {
    m_RxGIFAnimator1->setVisible(surer);
}

// Only one attempt runs at a time: the background half writes the shared session record.
void Tgirisform::Button1Click() {
    if (m_denemeSuruyor)
        return;
    m_denemeSuruyor = true;
    m_Button1->setText(u"Bağlanıyor..."_s);
    // The button stays disabled until BostaKal or the empty-address path in Devamet enables it
    // again.
    m_Button1->setEnabled(false);
    Bekleme(true);
    // nullopt from DisAdresAl means the cancel flag was set; the attempt then just ends. An empty
    // string reaches Devamet, which reports that no connection could be made.
    auto adres = std::make_shared<std::optional<QString>>();
    tasks::RunInBackground(
        this, [adres, iptal = m_iptal] { *adres = DisAdresAl(iptal); },
        [this, adres] {
            BitirebilirCalistir([this, adres] {
                m_Button1->setText(u"Giriş!"_s);
                Bekleme(false);
                if (adres->has_value())
                    Devamet(**adres);
                else
                    DenemeyiBitir();
            });
        });
}

void Tgirisform::Button2Click() {
    sistem::SurecBitir(0);
}

void Tgirisform::Devamet(const QString& adres) {
    // A blank address ends the attempt with the button enabled again, but without BostaKal's
    // refocus.
    if (adres.trimmed().isEmpty()) {
        MesajGoster(u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyiniz !"_s, mtError, mbOK, mbOK);
        m_Button1->setEnabled(true);
        DenemeyiBitir();
        return;
    }
    // The external address is stored on the shared record before the session request; OturumAl
    // fetches it again later.
    m_Bilgim->SetDisip(adres);
    m_bagim->Params().SetValues(u"HostName"_s, yayin::SunucuAdi());
    const yayin::TYayinDegerleri yayinDegerleri = yayin::Degerler();
    // HTTPS settings are added only when the release values ask for it; otherwise the connection
    // keeps its existing protocol parameters.
    if (yayinDegerleri.sunucuHttps) {
        m_bagim->Params().SetValues(u"CommunicationProtocol"_s, u"https"_s);
        m_bagim->Params().SetValues(u"CAFile"_s, yayinDegerleri.sunucuCaDosyasi);
    }
    // The typed name and password travel with the connection (and every copy of it) to the
    // main window: every request sends them, and the server answers for that user only.
    m_bagim->Params().SetValues(u"DSAuthUser"_s, m_adi->text());
    m_bagim->Params().SetValues(u"DSAuthPassword"_s, m_sifre->text());
    // The copy is taken here, on the user-interface thread, the only one that changes `bagim`.
    std::shared_ptr<datasnap::TSQLConnection> kopya = m_bagim->CloneConnection();
    auto sonuc = std::make_shared<TOturumSonucu>();
    tasks::RunInBackground(
        this, [kopya, sonuc, idsi = m_idsi, iptal = m_iptal] { OturumAl(*kopya, idsi, iptal, *sonuc); },
        [this, sonuc] { BitirebilirCalistir([this, sonuc] { OturumKarari(*sonuc); }); });
}

// The background half: the session record of this computer, completed with the local fields and
// a fresh external address. The record is handed to the user-interface thread, which copies it
// into `Bilgim`.
void Tgirisform::OturumAl(datasnap::TSQLConnection& kopya, const QString& idsi, const TIptalBayragi& iptal,
                          TOturumSonucu& sonuc) {
    // A connection that cannot open returns with dogru false; OturumKarari then shows the generic
    // failure.
    if (!BaglantiKur(&kopya, false))
        return;
    try {
        TServerMethods1Client proxy(&kopya);
        const TSonucBilgisi* kayit = proxy.BuyukGetir(idsi);
        // A missing record goes through the same path as a server exception, thrown as a
        // runtime_error.
        if (!kayit)
            throw std::runtime_error("Sunucu bu bilgisayar için oturum bilgisi göndermedi.");
        sonuc.kayit.Kopyala(*kayit);
    } catch (const std::exception& hata) {
        const QString metin = QString::fromUtf8(hata.what());
        // The message is shown synchronously on the UI thread; after that, OturumKarari also shows
        // its failure message because dogru stays false.
        tasks::SyncToUi([&metin] { MesajGoster(metin, mtCustom, mbOK, mbOK); });
        kopya.Close();
        return;
    }
    kopya.Close();
    // The local computer name, user, internal IP and identifier overwrite whatever the server
    // record held for them.
    sonuc.kayit.SetBilgiSayarAdi(BilgisayarAdiVer());
    sonuc.kayit.SetBilgisayarKullanici(KullaniciAdiVer());
    sonuc.kayit.SetIcip(IpAdresiVer());
    sonuc.kayit.SetBILGISAYARID(BilgisayarIdVer());
    const std::optional<QString> disAdres = DisAdresAl(iptal);
    if (!disAdres) // the window is closing
        return;
    sonuc.kayit.SetDisip(*disAdres);
    sonuc.dogru = true;
}

void Tgirisform::OturumKarari(const TOturumSonucu& sonuc) {
    // Hides the busy indicator again; the first completion hid it already, but it is shown nowhere
    // in between.
    Bekleme(false);
    if (!sonuc.dogru) {
        MesajGoster(u"Bağlantı Kurulamadı !"_s, mtError, mbOK, mbOK);
        BostaKal();
        DenemeyiBitir();
        return;
    }
    m_Bilgim->Kopyala(sonuc.kayit);
    OturumKarariniUygula();
}

void Tgirisform::OturumKarariniUygula() {
    // A differing version opens the download window modally; both completion paths of that window
    // call SurecBitir.
    if (m_Bilgim->Version() != yayin::IstemciSurumu)
        YeniSurumAc();
    // No record for this computer: the request form opens, then the process is told to end.
    if (!m_Bilgim->Varmi()) {
        IstekFormuAc(yayin::SiteAdresi());
        sistem::SurecBitir(0);
    }
    // The typed texts must equal the record's name and password exactly. A match with AKTIF other
    // than 1 falls through to the same wrong-credentials message as a mismatch.
    const bool eslesti = m_adi->text() == m_Bilgim->ADI() && m_sifre->text() == m_Bilgim->SIFRE();
    if (eslesti) {
        // Settings are saved on any credential match, before the active check.
        AyarKaydet();
        if (m_Bilgim->AKTIF() == 1) {
            const int tip = m_Bilgim->MusteriTipi();
            // Only customer types 1 and 2 get the account selection; others are accepted directly.
            if (tip == 1 || tip == 2)
                CariSecimiAc();
            DenemeyiBitir();
            accept();
            return;
        }
    }
    MesajGoster(u"Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !"_s, mtWarning, mbOK, mbOK);
    BostaKal();
    DenemeyiBitir();
}

void Tgirisform::YeniSurumAc() {
    const std::unique_ptr<Tdosyaindir> pencere = Tdosyaindir::Yeni(this, m_Bilgim->Version());
    sistem::ModalCalistir(pencere.get());
}

void Tgirisform::IstekFormuAc(const QString& siteAdresi) {
    Tformistekyeni pencere(this);
    pencere.setWindowTitle(u"Tevrano B2B İstek Formu"_s);
    // The identifier is appended as it is; the blank after "kullanici=" belongs to the address.
    pencere.Git(siteAdresi + u"formmailgonder.aspx?carino=0&kullanici= &id="_s + m_idsi);
    sistem::ModalCalistir(&pencere);
}

// A failure while the selection fills its counters reaches the default error display; the window
// is then idle again rather than stuck in the attempt.
void Tgirisform::CariSecimiAc() {
    Tseccari secim(this, m_bagim, m_Bilgim);
    try {
        secim.SepetSayisiYaz();
        secim.TusSonuclari();
    } catch (const sistem::TSurecBitti&) {
        // A process end requested from inside the selection passes through unchanged, without
        // resetting the window.
        throw;
    } catch (...) {
        BostaKal();
        DenemeyiBitir();
        throw;
    }
    // Any result other than Accepted, such as closing the selection, ends the process.
    if (sistem::ModalCalistir(&secim) != QDialog::Accepted)
        sistem::SurecBitir(0);
}

void Tgirisform::BostaKal() {
    m_Button1->setEnabled(true);
    m_adi->selectAll();
    m_adi->setFocus();
}

void Tgirisform::DenemeyiBitir() {
    // Emitted at the end of every attempt, whether it succeeded or failed.
    m_denemeSuruyor = false;
    emit denemeBitti();
}
