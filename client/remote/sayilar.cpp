/*
 * Gives client data sets the shared two-decimal display format on their floating-point fields,
 * fills lists from server packets, and rounds and formats money values through the platform number
 * helpers.
 */
#include "client/remote/sayilar.h"

#include "platform/datasnap/dataset.h"
#include "platform/datasnap/numberformat.h"

void SayiBicimiUygula(datasnap::TClientDataSet* veri) {
    if (!veri)
        return;
    const datasnap::TControlsDisabled kapali(*veri);
    for (int i = 0; i < veri->FieldCount(); ++i) {
        datasnap::TField* alan = veri->Fields(i);
        // Only fields whose format differs are set, so running this again after each fill leaves
        // already formatted fields untouched.
        if (alan->IsFloat() && alan->DisplayFormat() != SayiBicimi)
            alan->SetDisplayFormat(SayiBicimi);
    }
}

void ListeyiDoldur(datasnap::TClientDataSet* veri, const datasnap::TDataPacket& paket) {
    const datasnap::TControlsDisabled kilit(*veri);
    veri->SetData(paket);
    SayiBicimiUygula(veri);
}

double Yuvarla(double deger) {
    return datasnap::RoundHalfAway(deger, 2);
}

QString ParaYaz(double deger, const QLocale& yerel) {
    return datasnap::FormatFloat(SayiBicimi, deger, yerel);
}
