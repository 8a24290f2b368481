/*
 * Implements the mail dialog. Button2Click checks the fields, then packs a TGonderim: a connection
 * clone, this computer's id, the title, and the message lines turned into one comma-separated
 * text. It also sets m_gonderiliyor and disables both buttons. MailYolla runs on a worker and only
 * writes into the TGonderim. MailYollandi runs afterwards on the dialog: it shows the outcome,
 * then clears the flag and enables the buttons. done refuses closing while the flag is set.
 */
#include "client/content/mailformu.h"

#include "client/remote/baglanti.h"
#include "client/remote/baglantiu.h"
#include "client/remote/mobilstokunit.h"
#include "client/remote/proxim.h"
#include "client/remote/utils.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dsexception.h"
#include "platform/system/sistem.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/pencerekiti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The message shown both when no connection could be made and when the send failed without a
// server message.
const QString kHataMesaji = u"Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"_s;

// Closes the connection when the send ends, whichever way it ends.
struct TKapatici {
    datasnap::TSQLConnection& baglanti;
    ~TKapatici() { baglanti.Close(); }
};

} // namespace

// Everything one send works with, owned by the send itself: the window may be gone before it ends.
struct Tmailform::TGonderim {
    // The default outcome is Hata, so a send that never sets its outcome is reported as failed.
    enum class TSonuc { Gonderildi, Baglanamadi, Hata };

    std::unique_ptr<datasnap::TSQLConnection> baglanti; // a copy of the window's connection
    QString kimlik;
    QString baslik;
    QString konu; // the message lines as one comma-separated text
    TSonuc sonuc = TSonuc::Hata;
    QString sunucuMesaji; // what the server answered when it refused the mail
};

// The dialog keeps its own clone of the connection. Each send then clones it again, so a send
// never shares a connection with the window.
Tmailform::Tmailform(QWidget* sahip, const datasnap::TSQLConnection& _c, const TSonucBilgisi& _b)
    : QDialog(sahip)
    , con(_c.CloneConnection())
    , Bilgim(std::make_unique<TSonucBilgisi>()) {
    Bilgim->Kopyala(_b);
    setObjectName(u"mailform"_s);
    setWindowTitle(u"Mail Gönder"_s);
    setFont(kit::YaziTipi(u"Tahoma"_s, 11, false));
    resize(671, 451);

    auto* alanlar = new QGridLayout;
    alanlar->setContentsMargins(15, 15, 15, 0);
    baslik = kit::Adli(new QLineEdit(this), u"baslik"_s);
    baslik->setFixedWidth(560);
    konu = kit::Adli(new QPlainTextEdit(this), u"konu"_s);
    konu->setFixedSize(560, 324);
    konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setTabChangesFocus(true);
    kit::EtiketliAlan(alanlar, 0, u"Konu:"_s, baslik);
    kit::EtiketliAlan(alanlar, 1, u"Mail:"_s, konu)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    alanlar->setColumnStretch(1, 1);

    auto* altCubuk = new QHBoxLayout;
    altCubuk->setContentsMargins(15, 15, 15, 15);
    Button2 = kit::Dugme(this, u"Button2"_s, u"Gönder"_s, altCubuk);
    altCubuk->addStretch(1);
    Button1 = kit::Dugme(this, u"Button1"_s, u"Kapat"_s, altCubuk);
    for (QPushButton* tus : {Button2, Button1}) {
        tus->setFixedSize(131, 35);
        tus->setAutoDefault(false);
    }

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addLayout(alanlar, 1);
    duzen->addLayout(altCubuk);

    connect(Button2, &QPushButton::clicked, this, &Tmailform::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tmailform::Button1Click);
    baslik->setFocus();
}

Tmailform::~Tmailform() = default;

// The dialog lives on this stack frame, so it is destroyed as soon as the modal run returns.
void Tmailform::Ac(QWidget* sahip, const datasnap::TSQLConnection& _c, const TSonucBilgisi& _b) {
    Tmailform pencere(sahip, _c, _b);
    sistem::ModalCalistir(&pencere);
}

// Example: "a\r\nb\r\n" splits into "a\r", "b\r" and "". The trailing empty entry is dropped and
// the carriage returns are chopped, giving "a" and "b".
QStringList Tmailform::Satirlar(const QString& metin) {
    if (metin.isEmpty())
        return {};
    QStringList satirlar = metin.split(u'\n');
    if (satirlar.last().isEmpty())
        satirlar.removeLast();
    for (QString& satir : satirlar)
        if (satir.endsWith(u'\r'))
            satir.chop(1);
    return satirlar;
}

QString Tmailform::VirgulluMetin(const QStringList& satirlar) {
    // Reached for the text "\n": Satirlar gives one empty line, which becomes "" instead of an
    // empty text.
    if (satirlar.size() == 1 && satirlar.first().isEmpty())
        return u"\"\""_s;
    QStringList parcalar;
    for (const QString& satir : satirlar) {
        const bool tirnakli = std::any_of(satir.cbegin(), satir.cend(),
                                          [](QChar c) { return c.unicode() <= 0x20 || c == u'"' || c == u','; });
        if (!tirnakli) {
            parcalar << satir;
            continue;
        }
        QString kopya = satir;
        parcalar << u'"' + kopya.replace(u"\""_s, u"\"\""_s) + u'"';
    }
    return parcalar.join(u',');
}

void Tmailform::done(int sonuc) {
    if (m_gonderiliyor)
        return; // the title bar, Escape and "Kapat" all end here
    QDialog::done(sonuc);
}

bool Tmailform::MailDenetle() {
    const auto uyar = [](auto* kutu, const QString& mesaj) {
        kutu->selectAll();
        kutu->setFocus();
        MesajGoster(mesaj, mtWarning, mbOK, mbOK);
        return false;
    };
    // A title of only blanks counts as empty.
    if (baslik->text().trimmed().isEmpty())
        return uyar(baslik, u"Lütfen Başlık Giriniz !"_s);
    if (konu->toPlainText().trimmed().isEmpty())
        return uyar(konu, u"Lütfen Konu Giriniz !"_s);
    return true;
}

void Tmailform::Button2Click() {
    // Guards against a second send starting while one still runs.
    if (m_gonderiliyor || !MailDenetle())
        return;
    auto gonderim = std::make_shared<TGonderim>();
    // The send owns this clone, so it stays valid even if the window and its `con` are gone.
    gonderim->baglanti = con->CloneConnection();
    gonderim->kimlik = BilgisayarIdVer();
    gonderim->baslik = baslik->text();
    gonderim->konu = VirgulluMetin(Satirlar(konu->toPlainText()));
    m_gonderiliyor = true;
    Button2->setEnabled(false);
    Button1->setEnabled(false);
    // Both lambdas capture the shared TGonderim, keeping it alive until MailYollandi has read it.
    tasks::RunInBackground(
        this, [gonderim] { MailYolla(*gonderim); }, [this, gonderim] { MailYollandi(*gonderim); });
}

// On a worker: the firm record of this computer, then the mail with it. Never a password: the
// server neither needs nor keeps one.
void Tmailform::MailYolla(TGonderim& g) {
    // Without a connection nothing else is tried. Baglanamadi ends in the same generic message as
    // a failure with no server text.
    if (!BaglantiKur(g.baglanti.get(), true)) {
        g.sonuc = TGonderim::TSonuc::Baglanamadi;
        return;
    }
    try {
        // Declared inside the try, so the connection is closed when the block ends, either
        // normally or by an exception, before any handler runs.
        TKapatici kapatici{*g.baglanti};
        TServerMethods1Client proxy(g.baglanti.get());
        TMobilCariBilgisi firma; // stays empty when the server has no firm record for this computer
        // A null answer means no firm record, and `firma` keeps its empty fields.
        if (const TMobilCariBilgisi* kayit = proxy.MobilCariBilgisiGetir(0, g.kimlik))
            firma.Kopyala(*kayit);
        // The two arguments given as empty QString() are always sent blank.
        proxy.MailGonserCariNormal(g.kimlik, g.baslik, firma.CARIADI(), firma.ADRES1(), firma.ADRES2(), firma.ILCE(),
                                   firma.SEHIR(), firma.TEL1(), firma.FAX1(), firma.VERGIDAIRESI(), firma.VERGINO(),
                                   firma.YETKILI(), firma.KULLANICIADI(), QString(), firma.MAIL(), QString(), g.konu);
        g.sonuc = TGonderim::TSonuc::Gonderildi;
    } catch (const datasnap::TDSTransportException&) {
        g.sonuc = TGonderim::TSonuc::Hata;
    } catch (const datasnap::TDSException& e) {
        g.sonuc = TGonderim::TSonuc::Hata;
        // The server's refusal text is kept; a non-empty one selects the specific message in
        // MailYollandi.
        g.sunucuMesaji = e.Message();
    } catch (...) {
        g.sonuc = TGonderim::TSonuc::Hata;
    }
}

void Tmailform::MailYollandi(const TGonderim& g) {
    if (g.sonuc == TGonderim::TSonuc::Gonderildi)
        MesajGoster(u"Mail Gönderildi !"_s, mtInformation, mbOK, mbOK);
    else if (!g.sunucuMesaji.isEmpty()) // refused: the server says why, trying again would not help
        MesajGoster(u"Mail Göndermede Hata\r\n"_s + g.sunucuMesaji, mtError, mbOK, mbOK);
    else
        MesajGoster(kHataMesaji, mtError, mbOK, mbOK);
    // The flag is cleared only after the message call, so closing stays refused until the outcome
    // has been shown.
    m_gonderiliyor = false;
    Button2->setEnabled(true);
    Button1->setEnabled(true);
    emit gonderimBitti();
}

void Tmailform::Button1Click() {
    // close ends in done, which refuses to close while a send runs.
    close();
}
