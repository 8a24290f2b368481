// Account methods: the statement of a customer, the lines and totals of an invoice, the rows of
// a collection or payment, and the receipt of a card payment through the virtual POS.
//
// Every answer comes from the movements the database holds (CARI_HAREKETLER and the documents
// that share their IDNO). The running balance is not computed here: the statement carries the
// columns BAKIYE and D for the client to fill in the server's row order (date, then document).
// A number that names no document answers an empty table, 0 or no stream. Before a method runs,
// the customer behind every number it is given must be visible to the caller (metotlar.h).
#include "platform/datasnap/tablecodec.h"
#include "server/methods/metotlar.h"
#include "server/store/veritabani.h"

#include <QSqlQuery>
#include <QStringList>
#include <optional>

using datasnap::TFieldDef;
using datasnap::TFieldType;
using datasnap::TJsonWriter;

namespace {

// One column of an answer: its wire name and kind and the SQL that fills it.
struct TSutun {
    const char16_t* ad;
    TFieldType tur;
    const char* ifade;
    int boy = 0; // WideString length, 0 = not given
};

constexpr auto Yazi = TFieldType::WideString;
constexpr auto Sayi = TFieldType::Double;
constexpr auto Tam = TFieldType::Int32;
constexpr auto Tarih = TFieldType::Date;

// The statement, in the order the client's grid lists it. BAKIYE and D travel empty and
// writable: the client computes the running balance and its mark.
const TSutun kEkstreSutunlari[] = {
    {u"CARINO", Tam, "H.CARINO"}, {u"TARIH", Tarih, "H.TARIH"},      {u"TURADI", Yazi, "H.TURADI"},
    {u"EVRAK", Yazi, "H.EVRAK"},  {u"BORC", Sayi, "H.BORC"},         {u"ALACAK", Sayi, "H.ALACAK"},
    {u"KUR", Yazi, "H.KUR"},      {u"BAKIYE", Sayi, "0.0"},          {u"D", Yazi, "' '", 1},
    {u"IDNO", Tam, "H.IDNO"},     {u"ACIKLAMA", Yazi, "H.ACIKLAMA"},
};

// Invoice lines: the columns the detail window shows, those the user may show, and those it
// keeps hidden. Figures the distributor does not keep (foreign currency, lots, costs) are zero.
const TSutun kFaturaSutunlari[] = {
    {u"OEMNO", Yazi, "S.OEMNO"},
    {u"STOKADI", Yazi, "S.ADI"},
    {u"FINISHKOD", Yazi, "S.FINISHKOD"},
    {u"MARKA", Yazi, "S.MARKA"},
    {u"MODEL", Yazi, "S.MODEL"},
    {u"ANAGRUP", Yazi, "S.ANAGRUP"},
    {u"BIRIM", Yazi, "S.BIRIM"},
    {u"STOKHAR_MIKTAR", Sayi, "L.STOKHAR_MIKTAR"},
    {u"STOKHAR_TLBIRIMFIYATI", Sayi, "L.STOKHAR_TLBIRIMFIYATI"},
    {u"STOKHAR_TLTUTAR", Sayi, "L.STOKHAR_TLTUTAR"},
    {u"STOKHAR_INDIRIM1", Sayi, "L.STOKHAR_INDIRIM1"},
    {u"STOKHAR_INDIRIM2", Sayi, "L.STOKHAR_INDIRIM2"},
    {u"KDV", Sayi, "L.KDV"},
    {u"STOKHAR_TOPLAMINDIRIM", Sayi, "L.STOKHAR_TOPLAMINDIRIM"},
    {u"STOKHAR_TOPLAMMASRAF", Sayi, "L.STOKHAR_TOPLAMMASRAF"},
    {u"STOKHAR_NETTLBIRIMFIYATI", Sayi, "L.STOKHAR_NETTLBIRIMFIYATI"},
    {u"STOKHAR_NETTLTUTAR", Sayi, "L.STOKHAR_NETTLTUTAR"},
    {u"OZELKOD", Yazi, "S.OZELKOD"},
    {u"BARKOD", Yazi, "S.BARKOD"},
    {u"STOKHAR_HAREKETTARIHI", Tarih, "F.STOKHAR_HAREKETTARIHI"},
    {u"STOKHAR_HAREKETTIPI2", Yazi, "F.STOKHAR_HAREKETTIPI2"},
    {u"EVRAKNO", Yazi, "F.EVRAKNO"},
    {u"STOKHAR_TLVERGI", Sayi, "L.STOKHAR_TLVERGI"},
    {u"IRSALIYEEVRAKNO", Yazi, "F.IRSALIYEEVRAKNO"},
    {u"STOKHAR_IRSTARIHI", Tarih, "F.STOKHAR_IRSTARIHI"},
    {u"SATIRACIKLMASI", Yazi, "L.SATIRACIKLAMASI"},
    {u"STOKHAR_SAAT", Yazi, "L.STOKHAR_SAAT"},
    {u"STOKHAR_VADE", Tam, "F.STOKHAR_VADE"},
    {u"SIPARISEVRAKNO", Yazi, "COALESCE(CAST(F.SIPARISIDNO AS TEXT), '')"},
    {u"SIPARISTARIHI", Tarih, "SI.TARIH"},
    {u"IRSALIYETIP2", Yazi, "F.IRSALIYETIP2"},
    {u"STOKHAR_INDIRIM3", Sayi, "L.STOKHAR_INDIRIM3"},
    {u"STOKHAR_INDIRIM4", Sayi, "L.STOKHAR_INDIRIM4"},
    {u"STOKHAR_INDIRIM5", Sayi, "0.0"},
    {u"STOKHAR_INDIRIM6", Sayi, "0.0"},
    {u"STOKHAR_INDIRIM7", Sayi, "0.0"},
    {u"STOKHAR_INDIRIM8", Sayi, "0.0"},
    {u"STOKHAR_DOVIZBIRIMFIYATI", Sayi, "0.0"},
    {u"STOKHAR_DOVIZVERGI", Sayi, "0.0"},
    {u"STOKHAR_DOVIZTUTAR", Sayi, "0.0"},
    {u"STOKHAR_PARTI", Yazi, "''"},
    {u"STOKHAR_BEDEN", Yazi, "S.BEDEN"},
    {u"STOKHAR_RENK", Yazi, "S.RENK"},
    {u"STOKHAR_MASRAF1", Sayi, "0.0"},
    {u"STOKHAR_MASRAF2", Sayi, "0.0"},
    {u"STOKHAR_DOVIZTOPLAMINDIRIM", Sayi, "0.0"},
    {u"STOKHAR_DOVIZTOPLAMMASRAF", Sayi, "0.0"},
    {u"STOKHAR_NETDOVIZBIRIMFIYATI", Sayi, "0.0"},
    {u"STOKHAR_NETDOVIZTUTAR", Sayi, "0.0"},
    {u"STOKHAR_KURTL", Sayi, "1.0"},
    {u"SIPARISTIPI", Yazi, "CASE WHEN F.SIPARISIDNO IS NULL THEN '' ELSE 'Alınan Sipariş' END"},
    {u"IRSALIYETIPINO", Tam, "CASE WHEN H.BORC > 0 THEN 1 ELSE 2 END"},
    {u"STOKCARIKOD", Yazi, "C.CARIKOD"},
    {u"SUBE_NO", Tam, "0"},
    {u"STOKHAR_CARINO", Tam, "H.CARINO"},
    {u"KUR_KURSIMGE", Yazi, "H.KUR"},
    {u"SATICIADI", Yazi, "COALESCE(SA.SATICIADI, '')"},
    {u"URETICIKODU", Yazi, "S.URETICIKODU"},
    {u"DPKOD", Yazi, "S.DPKOD"},
    {u"ENADI", Yazi, "S.DIGERADI"},
    {u"PKOD", Yazi, "S.PKOD"},
    {u"BELGENO", Yazi, "F.EVRAKNO"},
    {u"IDNO", Tam, "F.IDNO"},
};

// The totals of an invoice as the distributor booked them.
const TSutun kFaturaAltSutunlari[] = {
    {u"TOPLAM", Sayi, "F.TOPLAM"},     {u"TOPLAMINDIRIM", Sayi, "F.TOPLAMINDIRIM"}, {u"MATRAH", Sayi, "F.MATRAH"},
    {u"KDVTUTAR", Sayi, "F.KDVTUTAR"}, {u"KDVDAHIL", Sayi, "F.KDVDAHIL"},           {u"EVRAKNO", Yazi, "F.EVRAKNO"},
    {u"IDNO", Tam, "F.IDNO"},
};

// The rows of a collection or payment; the client shows the column names as captions.
const TSutun kTahsilatSutunlari[] = {
    {u"Tarih", Tarih, "T.TARIH"},    {u"Türü", Yazi, "T.TURU"},   {u"Cins", Yazi, "T.CINS"},
    {u"Vade", Tarih, "T.VADE"},      {u"Tutar", Sayi, "T.TUTAR"}, {u"Açıklama", Yazi, "T.ACIKLAMA"},
    {u"EvrakNo", Yazi, "T.EVRAKNO"}, {u"Ref", Yazi, "T.REF"},     {u"Saat", Yazi, "T.SAAT"},
    {u"Kur", Yazi, "T.KUR"},         {u"KurTL", Sayi, "T.KURTL"}, {u"Döviz Tutar", Sayi, "T.DOVIZTUTAR"},
};

template <size_t N> QList<TFieldDef> Tanimlar(const TSutun (&sutunlar)[N]) {
    QList<TFieldDef> tanimlar;
    tanimlar.reserve(static_cast<qsizetype>(N));
    for (const TSutun& s : sutunlar)
        tanimlar.append({QString::fromUtf16(s.ad), s.tur, s.boy});
    return tanimlar;
}

template <size_t N> QString Secim(const TSutun (&sutunlar)[N]) {
    QStringList ifadeler;
    for (const TSutun& s : sutunlar)
        ifadeler << QString::fromUtf8(s.ifade);
    return QStringLiteral("SELECT ") + ifadeler.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

// Answers the rows of `sql` (which selects the columns of `sutunlar` in order) as the result
// table, written row by row.
template <size_t N>
void TabloYaz(TCagriBaglami& c, const TSutun (&sutunlar)[N], const QString& sql, const QVariantList& degerler) {
    QSqlQuery q = Calistir(c.Db(), Secim(sutunlar) + sql, degerler);
    c.SonucTablo(Tanimlar(sutunlar), [&q, &sutunlar](TJsonWriter& w) {
        while (q.next()) {
            w.BeginArray();
            for (size_t i = 0; i < N; ++i)
                datasnap::WriteCell(w, sutunlar[i].tur, q.value(static_cast<int>(i)));
            w.EndArray();
        }
    });
}

// CariEkstreVer(carino): every movement of the customer, by date and then document number.
void CariEkstreVer(TCagriBaglami& c) {
    TabloYaz(c, kEkstreSutunlari, QStringLiteral("FROM CARI_HAREKETLER H WHERE H.CARINO = ? ORDER BY H.TARIH, H.IDNO"),
             {c.Tam(0)});
}

// FaturaGetir(carino, idnosu): the lines of the customer's invoice idnosu; none when the
// document is not an invoice of that customer.
void FaturaGetir(TCagriBaglami& c) {
    TabloYaz(c, kFaturaSutunlari,
             QStringLiteral("FROM FATURA_SATIRLARI L JOIN FATURALAR F ON F.IDNO = L.IDNO "
                            "JOIN CARI_HAREKETLER H ON H.IDNO = F.IDNO JOIN CARILER C ON C.CARINO = H.CARINO "
                            "JOIN STOKLAR S ON S.STOK_STOKNO = L.STOK_STOKNO "
                            "LEFT JOIN SATICILAR SA ON SA.SATICINO = F.SATICINO "
                            "LEFT JOIN SIPARISLER SI ON SI.IDNO = F.SIPARISIDNO "
                            "WHERE F.IDNO = ? AND H.CARINO = ? ORDER BY L.SIRANO"),
             {c.Tam(1), c.Tam(0)});
}

// FaturaAltGetir(idnosu): the totals of invoice idnosu, one row (none for another document).
void FaturaAltGetir(TCagriBaglami& c) {
    TabloYaz(c, kFaturaAltSutunlari, QStringLiteral("FROM FATURALAR F WHERE F.IDNO = ?"), {c.Tam(0)});
}

// Tahsilat(idnosu): the rows of collection or payment idnosu.
void Tahsilat(TCagriBaglami& c) {
    TabloYaz(c, kTahsilatSutunlari, QStringLiteral("FROM TAHSILATLAR T WHERE T.IDNO = ? ORDER BY T.SIRANO"),
             {c.Tam(0)});
}

// SanalposSiranoVer(idnosu): the virtual-POS transaction of collection idnosu, 0 for none.
void SanalposSiranoVer(TCagriBaglami& c) {
    const QVariant sirano =
        TekDeger(c.Db(), QStringLiteral("SELECT SIRANO FROM SANALPOS_ODEMELERI WHERE IDNO = ?"), {c.Tam(0)});
    c.Sonuc(sirano.isValid() ? sirano.toInt() : 0);
}

// SAnalPosPdfVer(sirano, out boy): the receipt of transaction sirano as a PDF document and its
// size; no stream and size 0 for an unknown transaction.
void SAnalPosPdfVer(TCagriBaglami& c) {
    const QVariant pdf =
        TekDeger(c.Db(), QStringLiteral("SELECT PDF FROM SANALPOS_ODEMELERI WHERE SIRANO = ?"), {c.Tam(0)});
    if (!pdf.isValid()) {
        c.Cikti(1, qint64{0});
        c.SonucAkis(std::nullopt);
        return;
    }
    const QByteArray baytlar = pdf.toByteArray();
    c.Cikti(1, static_cast<qint64>(baytlar.size()));
    c.SonucAkis(baytlar);
}

} // namespace

// The statement's customer number is checked by its name; every document number names the
// customer of its movement, which the caller must be allowed to see.
void HesapMetotlari(TMetotTablosu& tablo) {
    using enum TArgumanRolu;
    tablo.insert(QStringLiteral("CariEkstreVer"), {CariEkstreVer});
    tablo.insert(QStringLiteral("FaturaGetir"), {FaturaGetir, {{1, Hareket}}});
    tablo.insert(QStringLiteral("FaturaAltGetir"), {FaturaAltGetir, {{0, Hareket}}});
    tablo.insert(QStringLiteral("Tahsilat"), {Tahsilat, {{0, Hareket}}});
    tablo.insert(QStringLiteral("SanalposSiranoVer"), {SanalposSiranoVer, {{0, Hareket}}});
    tablo.insert(QStringLiteral("SAnalPosPdfVer"), {SAnalPosPdfVer, {{0, SanalPos}}});
}
