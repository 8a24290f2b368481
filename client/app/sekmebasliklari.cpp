/*
 * Holds the fixed table of the eight tabs and builds count captions from it. A lookup by tab finds
 * its row, and the count, formatted as an integer or as a short decimal, is joined with "=" to
 * that row's counter name.
 */
#include "client/app/sekmebasliklari.h"

#include <algorithm>
#include <array>

namespace {

// The rows are kept in tab order, because Sekmeler hands this array out as it stands.
constexpr std::array<TSekmeTanimi, 8> kSekmeler{{
    {TSekme::StokListesi, u"sstoklistesi", u"Stok Listesi", u"Stok Listesi", u"sekmeler/stok.svg", u"gifstokara"},
    {TSekme::Sepet, u"ssepet", u"Sepet", u"Sepet", u"sekmeler/sepet.svg", u""},
    {TSekme::Onceki, u"sonceki", u"Önceki Siparişler", u"", u"sekmeler/onceki.svg", u"gifoncekiler"},
    {TSekme::CariEkstre, u"sccariekstre", u"Cari Ekstre", u"", u"sekmeler/ekstre.svg", u"gifekstre"},
    {TSekme::Yeniler, u"syeniler", u"Yeni Stoklar", u"Yeni Stoklar", u"sekmeler/yeniler.svg", u"gifyeniler"},
    {TSekme::Kampanyali, u"skampanyali", u"Kampanyalı Stoklar", u"Kampanyalı", u"sekmeler/kampanya.svg",
     u"gifkampanyali"},
    {TSekme::Duyurular, u"sTabSheetduyuru", u"Duyurular", u"Duyurular", u"sekmeler/duyuru.svg", u"gifduyuru"},
    {TSekme::Bakiyeler, u"sTabbakiyeler", u"Bakiyeler", u"Bakiyeler", u"sekmeler/bakiye.svg", u""},
}};

QString Baslik(TSekme sekme, const QString& sayi) {
    return sayi + QLatin1Char('=') + SekmeTanimi(sekme).sayacAdi.toString();
}

} // namespace

std::span<const TSekmeTanimi> Sekmeler() {
    return kSekmeler;
}

// Every TSekme enumerator has a row here, so the search always finds one before the end.
const TSekmeTanimi& SekmeTanimi(TSekme sekme) {
    return *std::find_if(kSekmeler.begin(), kSekmeler.end(),
                         [sekme](const TSekmeTanimi& t) { return t.sekme == sekme; });
}

QString KisaOndalik(double deger, const QLocale& yerel) {
    QLocale bicim = yerel;
    bicim.setNumberOptions(bicim.numberOptions() | QLocale::OmitGroupSeparator);
    // The 'g' format with 15 significant digits drops trailing zeros, so 5.0 gives "5" and 2.5
    // gives "2,5" under Turkish. The error in 0.1 + 0.2 lies beyond 15 digits, so it gives "0,3".
    // Without group separators, 12345 stays "12345".
    return bicim.toString(deger, 'g', 15);
}

QString SayacBasligi(TSekme sekme, int adet) {
    return Baslik(sekme, QString::number(adet));
}

QString SayacBasligi(TSekme sekme, double adet, const QLocale& yerel) {
    return Baslik(sekme, KisaOndalik(adet, yerel));
}
