/*
 * Wraps the shared remote-call forms so that a failure appears in a message box and comes back as
 * false. It also copies server answers into values that outlive the proxy.
 */
#include "client/orders/siparisuzak.h"

#include "client/remote/baglantiu.h"
#include "client/remote/proxim.h"
#include "client/remote/utils.h"
#include "platform/datasnap/command.h"
#include "platform/datasnap/connection.h"
#include "platform/datasnap/dataset.h"
#include "platform/datasnap/dsexception.h"

namespace siparis {

namespace {

// Runs `cagri`; shows what went wrong. A transport failure is the connection message, anything
// the server answered is its own message.
bool Goster(const std::function<bool()>& cagri) {
    // Handlers are tried from top to bottom, so the narrower exception kinds come first. An
    // exception of any other type passes through uncaught.
    try {
        return cagri();
    } catch (const datasnap::TDSTransportException&) {
        MesajGoster(BaglantiHataMesaji(), mtError, mbOK, mbOK);
    } catch (const datasnap::TDSException& hata) {
        MesajGoster(hata.Message(), mtError, mbOK, mbOK);
    } catch (const std::exception& hata) {
        MesajGoster(QString::fromUtf8(hata.what()), mtError, mbOK, mbOK);
    }
    return false;
}

} // namespace

datasnap::TDataPacket OkuyucuPaketi(datasnap::TDBXReader* okuyucu) {
    datasnap::TDataPacket paket;
    if (!okuyucu)
        return paket;
    // The columns are copied even when no rows follow, so an empty answer keeps its shape.
    paket.table.columns = okuyucu->Columns();
    while (okuyucu->Next()) {
        QList<QVariant> satir;
        satir.reserve(okuyucu->ColumnCount());
        for (int i = 0; i < okuyucu->ColumnCount(); ++i)
            satir.append(okuyucu->Value(i));
        paket.table.rows.push_back(std::move(satir));
    }
    return paket;
}

bool DuzCagirGoster(datasnap::TSQLConnection& baglanti, const TUzakIs& is) {
    return Goster([&] {
        DuzCagir(baglanti, is);
        return true;
    });
}

bool OnPlandaCagirGoster(datasnap::TSQLConnection& bagc, const TUzakIs& is) {
    return Goster([&] { return OnPlandaCagir(bagc, is); });
}

std::optional<TSiparisDipAyrinti> SiparisDipiGetir(const datasnap::TSQLConnection& bagc, int idno) {
    TSiparisDipAyrinti dip;
    // ArkaPlandaCagir's result is read as true on failure. A null answer leaves `dip`
    // default-constructed, so the caller gets an empty record instead of nullopt.
    const bool hata = ArkaPlandaCagir(bagc, false, [&](TServerMethods1Client& proxy) {
        if (const TSiparisDipAyrinti* gelen = proxy.SiparisAytintisiDip(0, idno))
            dip.Kopyala(*gelen);
    });
    if (hata)
        return std::nullopt;
    return dip;
}

} // namespace siparis
