/*
 * Shows message boxes through a responder and a beep player that can be swapped out, finds the
 * settings and documents folders, and checks data sets for records and selections. The responder
 * and player each live in a function-local static; an empty std::function means the real window or
 * the desktop beep is used. MesajGoster and StandartMesajGoster both hand their request to the
 * responder when one is set, and otherwise open a real dialog owned by the active window.
 */
#include "client/remote/utils.h"

#include "client/remote/mesajpenceresi.h"
#include "client/remote/sayilar.h"
#include "platform/datasnap/dataset.h"
#include "platform/grid/izgarakurulumu.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// A function-local static is built on first use, so a responder can be set before any message is
// shown, whatever the order of static initialization.
MesajCevaplayici& Cevaplayici() {
    static MesajCevaplayici cevaplayici;
    return cevaplayici;
}

BipSesiCalici& Calici() {
    static BipSesiCalici calici;
    return calici;
}

// A folder path without a trailing separator, with "/" as separator.
QString KlasorYolu(const QString& yol) {
    // An empty path stays empty instead of being passed to cleanPath.
    return yol.isEmpty() ? QString() : QDir::cleanPath(yol);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Message box

QString MesajBasligi(int tur) {
    switch (tur) {
    case mtWarning:
        return u"Uyarı"_s;
    case mtError:
        return u"Hata"_s;
    case mtInformation:
        return u"Bilgi"_s;
    case mtConfirmation:
        return u"Soru"_s;
    default:
        // Custom message kinds fall through to here and are captioned with the application's
        // display name.
        return QGuiApplication::applicationDisplayName();
    }
}

SistemSesi MesajSesi(int tur) {
    switch (tur) {
    case mtWarning:
        return SistemSesi::Unlem;
    case mtError:
        return SistemSesi::Hata;
    case mtInformation:
        return SistemSesi::Yildiz;
    case mtConfirmation:
        return SistemSesi::Soru;
    default:
        return SistemSesi::Yok;
    }
}

void MesajCevaplayicisiniAyarla(MesajCevaplayici cevaplayici) {
    Cevaplayici() = std::move(cevaplayici);
}

void BipSesiCaliciniAyarla(BipSesiCalici calici) {
    Calici() = std::move(calici);
}

void BipSesiCal(SistemSesi ses) {
    // A player that has been set receives the exact kind of sound; without one, every kind gives
    // the same desktop beep.
    if (Calici())
        Calici()(ses);
    else
        QApplication::beep(); // the desktop has a single beep for every kind
}

int MesajGoster(const QString& metin, int tur, MesajTuslari tuslar, int odakliTus) {
    const MesajIstegi istek{metin, tur, MesajBasligi(tur), tuslar, odakliTus, QApplication::activeWindow()};
    const SistemSesi ses = MesajSesi(tur);
    // The responder is copied before it is called, so a responder that calls
    // MesajCevaplayicisiniAyarla while answering does not replace the function that is running.
    // The sound is still played, so a test player hears what a real box would make.
    if (const MesajCevaplayici cevaplayici = Cevaplayici()) {
        if (ses != SistemSesi::Yok)
            BipSesiCal(ses);
        return cevaplayici(istek);
    }
    // The window is built before the beep is played, and the runner takes ownership of it.
    std::unique_ptr<MesajPenceresi> pencere = MesajPenceresiOlustur(istek);
    if (ses != SistemSesi::Yok)
        BipSesiCal(ses);
    return MesajPenceresiniCalistir(std::move(pencere));
}

void StandartMesajGoster(const QString& metin, int tur) {
    const bool hata = tur == mtError;
    MesajIstegi istek;
    istek.metin = metin;
    // Every kind except mtError becomes a warning; for example, mtInformation gets the "Warning"
    // caption and icon.
    istek.tur = hata ? mtError : mtWarning;
    istek.baslik = hata ? u"Error"_s : u"Warning"_s;
    istek.tuslar = mbOK;
    istek.odakliTus = mbOK;
    istek.sahip = QApplication::activeWindow();
    if (const MesajCevaplayici cevaplayici = Cevaplayici()) {
        // The responder's answer is dropped because the box has only the OK button.
        cevaplayici(istek);
        return;
    }
    QMessageBox kutu(hata ? QMessageBox::Critical : QMessageBox::Warning, istek.baslik, metin, QMessageBox::Ok,
                     istek.sahip);
    kutu.exec();
}

// ---------------------------------------------------------------------------------------------
// Folders

QString AyarKlasoruVer() {
    const QString ayarlar = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // When no writable settings location is known, nothing is created and the result is empty.
    if (ayarlar.isEmpty())
        return {};
    const QString klasor = KlasorYolu(ayarlar + u"/tevrano"_s);
    // The settings folder itself may be missing on a fresh account, so create the whole path.
    QDir().mkpath(klasor);
    return klasor;
}

QString BelgelerKlasoruVer() {
    return KlasorYolu(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void IzgarayiExceleKaydet(QWidget* sahip, const grid::TVeriIzgarasi& izgara) {
    // An error text comes back only when saving failed; it is shown as a one-button error message.
    if (const std::optional<QString> hata = grid::ExceleKaydetSor(sahip, izgara, BelgelerKlasoruVer()))
        MesajGoster(*hata, mtError, mbOK, mbOK);
}

// ---------------------------------------------------------------------------------------------
// Data-set helpers

void OndalikBicimle(datasnap::TClientDataSet* veri) {
    SayiBicimiUygula(veri);
}

bool KayitVarMi(const datasnap::TClientDataSet* veri) {
    return veri && veri->Active() && veri->RecordCount() > 0;
}

bool SeciliVarMi(datasnap::TClientDataSet* veri) {
    if (!KayitVarMi(veri))
        return false;
    // The field is looked up once before the walk; the loop starts at the first record and returns
    // at the first one with SEC = 1, leaving the cursor there.
    const datasnap::TField* sec = veri->FieldByName(u"SEC");
    for (veri->First(); !veri->Eof(); veri->Next())
        if (sec->AsInteger() == 1)
            return true;
    return false;
}
