/*
 * Shows one collection or payment in a dialog and can store its virtual POS receipt as a PDF. Ac
 * builds the window on its stack, TahsilatAl loads the rows into TAH and the POS number in one
 * server call, and only on success is the connection stored and EnIyile run before the modal loop.
 * EnIyile shows "PDF Al" only for a POS number above 0. That button fetches the receipt through
 * DekontAl on the stored connection, writes it atomically to the path from DekontDosyasi and opens
 * it; with no stored connection or POS number it does nothing.
 */
#include "client/account/ayrinti_tahsilatu.h"

#include "client/account/evrakizgarasi.h"
#include "client/remote/baglanti.h"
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

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

std::vector<grid::TSutun> Tayrinti_tahsilat::TahsilatSutunlari() {
    using grid::TSutunTuru;
    const auto sutun = [](const QString& alan, TSutunTuru tur, bool gorunur, bool secicide) {
        return grid::TSutun{.alan = alan, .gorunur = gorunur, .secicide = secicide, .tur = tur};
    };
    constexpr auto Yazi = TSutunTuru::Yazi;
    constexpr auto Sayi = TSutunTuru::Sayi;
    constexpr auto Tarih = TSutunTuru::Tarih;
    // The captions are the field names.
    return {
        sutun(u"Tarih"_s, Tarih, true, true),   sutun(u"Türü"_s, Yazi, true, true),
        sutun(u"Cins"_s, Yazi, true, true),     sutun(u"Vade"_s, Tarih, true, true),
        sutun(u"Tutar"_s, Sayi, true, true),    sutun(u"Açıklama"_s, Yazi, true, true),
        sutun(u"EvrakNo"_s, Yazi, false, true), sutun(u"Ref"_s, Yazi, false, true),
        sutun(u"Saat"_s, Yazi, false, true),    sutun(u"Kur"_s, Yazi, false, false),
        sutun(u"KurTL"_s, Sayi, false, false),  sutun(u"Döviz Tutar"_s, Sayi, false, false),
    };
}

Tayrinti_tahsilat::Tayrinti_tahsilat(QWidget* sahip)
    : QDialog(sahip) {
    setObjectName(u"ayrinti_tahsilat"_s);
    setWindowTitle(u"Evrak Ayrıntı"_s);
    TAH = kit::Adli(new datasnap::TClientDataSet(this), u"TAH"_s);
    DataSource1 = kit::Adli(new datasnap::TDataSource(this), u"DataSource1"_s);
    DataSource1->SetDataSet(TAH);
    ArayuzuKur();
    // Fixed starting size; unlike the invoice window, nothing later resizes it to the screen.
    resize(900, 380);
}

Tayrinti_tahsilat::~Tayrinti_tahsilat() = default;

void Tayrinti_tahsilat::ArayuzuKur() {
    cxGrid2 = EvrakIzgarasiOlustur(this, TahsilatSutunlari(), u"Tarih"_s, u"Tutar"_s, DataSource1);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(6, 6, 6, 6);
    duzen->setSpacing(6);
    duzen->addWidget(cxGrid2, 1);
    auto* dugmeler = new QHBoxLayout;
    belgeyaz = kit::Dugme(this, u"belgeyaz"_s, u"PDF Al"_s, dugmeler);
    Button2 = kit::Dugme(this, u"Button2"_s, u"Excel Kaydet"_s, dugmeler);
    dugmeler->addStretch(1);
    Kapat = kit::Dugme(this, u"Kapat"_s, u"Kapat"_s, dugmeler);
    EvrakDugmeleriniBoyutla({belgeyaz, Button2, Kapat});
    // Hidden until EnIyile knows whether there is a POS transaction.
    belgeyaz->setVisible(false);
    duzen->addLayout(dugmeler);
    connect(Kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_tahsilat::Button2Click);
    connect(belgeyaz, &QPushButton::clicked, this, &Tayrinti_tahsilat::belgeyazClick);
}

void Tayrinti_tahsilat::Ac(QWidget* sahip, datasnap::TSQLConnection& bagc, int idno) {
    Tayrinti_tahsilat pencere(sahip);
    if (const std::optional<QString> hata = pencere.TahsilatAl(bagc, idno)) {
        MesajGoster(*hata, mtError, mbOK, mbOK);
        return;
    }
    // The pointer stays valid for the window's life, because the window is destroyed before Ac
    // returns.
    pencere.SetBaglanti(&bagc);
    pencere.EnIyile();
    sistem::ModalCalistir(&pencere);
}

std::optional<QString> Tayrinti_tahsilat::TahsilatAl(datasnap::TSQLConnection& bagc, int idno) {
    int posNo = 0;
    try {
        const bool acildi = OnPlandaCagir(
            bagc,
            [&](TServerMethods1Client& proxy) {
                // A null reader leaves TAH as it was; no record check follows, so an empty
                // collection still opens.
                datasnap::TDBXReader* okuyucu = proxy.Tahsilat(idno);
                posNo = proxy.SanalposSiranoVer(idno);
                if (okuyucu)
                    datasnap::CopyReaderToClientDataSet(*okuyucu, *TAH);
            },
            false);
        if (!acildi)
            return BaglantiHataMesaji();
    } catch (const datasnap::TDSTransportException&) {
        return BaglantiHataMesaji();
    } catch (const datasnap::TDSException& hata) {
        return u"Tahsilat bilgileri alınamadı:\n"_s + hata.Message();
    }
    // `sirano` changes only on success; a failed load leaves it untouched.
    sirano = posNo;
    return std::nullopt;
}

void Tayrinti_tahsilat::EnIyile() {
    SayiBicimiUygula(TAH);
    belgeyaz->setVisible(sirano > 0);
}

QString Tayrinti_tahsilat::DekontDosyasi(int no) {
    QString klasor = BelgelerKlasoruVer();
    if (klasor.isEmpty())
        klasor = QDir::homePath();
    // For POS number 57 the path is "sanalposodeme57.pdf" in that folder.
    return QDir(klasor).filePath(u"sanalposodeme%1.pdf"_s.arg(no));
}

// The receipt on `con` with one opening attempt. Nothing when it did not arrive whole; `hata`
// then says why.
std::optional<QByteArray> Tayrinti_tahsilat::DekontAl(QString& hata) {
    try {
        // A single opening attempt, without the retry rule; any failure closes the connection so
        // it is left in a known state.
        con->Open();
    } catch (const std::exception&) {
        con->Close();
        hata = BaglantiHataMesaji();
        return std::nullopt;
    }
    std::optional<QByteArray> pdf;
    try {
        DuzCagir(*con, [&](TServerMethods1Client& proxy) {
            qint64 boy = 0;
            QIODevice* akis = proxy.SAnalPosPdfVer(sirano, boy);
            pdf = AkisKopyala(akis, boy);
        });
    } catch (const datasnap::TDSTransportException&) {
        hata = BaglantiHataMesaji();
        return std::nullopt;
    } catch (const datasnap::TDSException& e) {
        hata = u"Ödeme dekontu alınamadı:\n"_s + e.Message();
        return std::nullopt;
    }
    // A call that threw nothing but produced no PDF still gets its own message, so `hata` is set
    // on every empty return.
    if (!pdf)
        hata = u"Ödeme dekontu alınamadı: sunucudan eksik ya da boş geldi."_s;
    return pdf;
}

// The receipt replaces an older file of the same name only once it is written whole; every
// failure is told, and an older receipt stays as it was.
void Tayrinti_tahsilat::belgeyazClick() {
    if (!con || sirano <= 0)
        return;
    QString hata;
    const std::optional<QByteArray> pdf = DekontAl(hata);
    if (!pdf) {
        MesajGoster(hata, mtError, mbOK, mbOK);
        return;
    }
    const QString dosya = DekontDosyasi(sirano);
    const QString gorunen = QDir::toNativeSeparators(dosya);
    // Creates the target folder when it is missing; a failure here surfaces as the save error
    // below.
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    QSaveFile kayit(dosya);
    // Short-circuit order: a failed open, a short write or a failed commit all end here, and
    // QSaveFile drops its temporary file without touching the existing one.
    if (!kayit.open(QIODevice::WriteOnly) || kayit.write(*pdf) != pdf->size() || !kayit.commit()) {
        MesajGoster(u"Ödeme dekontu kaydedilemedi:\n"_s + gorunen, mtError, mbOK, mbOK);
        return;
    }
    if (!sistem::KabuktaAc(QUrl::fromLocalFile(dosya)))
        MesajGoster(u"Ödeme dekontu kaydedildi ancak açılamadı:\n"_s + gorunen, mtWarning, mbOK, mbOK);
}

void Tayrinti_tahsilat::Button2Click() {
    // Exports the grid `cxGrid2` with this window as parent.
    IzgarayiExceleKaydet(this, *cxGrid2);
}
