// Baskets and orders with their lines, states and delivered quantities.

#include "server/seed/adlar.h"
#include "server/seed/tohum_ic.h"
#include "server/store/fiyat.h"

#include <algorithm>
#include <set>

namespace {

// Differs from the customer writer's count: only customers 1 and 2 have active dealer users, so
// only they get the full set of demo baskets and orders.
constexpr int demoCariAdedi = 2; // the demo dealers BAYI3 and BAYI4

// Order states stored in DURUM, numbered 1 to 6 in the order an order moves through them.
enum TDurum { Alindi = 1, Onaylandi, Goruldu, ParcaliHazirlandi, Hazirlandi, SevkEdildi };

// Lines of a basket and of an order share these columns, in this order.
const QStringList satirSutunlari = {
    QStringLiteral("STOK_STOKNO"),
    QStringLiteral("BARKOD"),
    QStringLiteral("STOKADI"),
    QStringLiteral("MIKTAR"),
    QStringLiteral("BIRIMFIYAT"),
    QStringLiteral("INDIRIMORANI1"),
    QStringLiteral("INDIRIMORANI2"),
    QStringLiteral("INDIRIMORANI3"),
    QStringLiteral("INDIRIMORANI4"),
    QStringLiteral("NETBIRIMFIYAT"),
    QStringLiteral("TUTAR"),
    QStringLiteral("INDIRIMTUTAR"),
    QStringLiteral("NETTUTAR"),
    QStringLiteral("KDV"),
    QStringLiteral("VERGITUTARI"),
    QStringLiteral("KDVLITUTAR"),
    QStringLiteral("K"),
    QStringLiteral("VEREN"),
    QStringLiteral("VERENIDNO"),
    QStringLiteral("VERENSIRANO"),
    QStringLiteral("TARIH"),
    QStringLiteral("SAAT"),
};

// Returns the 22 values of satirSutunlari for one line. The amounts come from
// SatirTutarlariHesapla, using the quantity, the discounted price and the item's VAT rate. The
// line is stamped with the customer's order placer and the moment an.
QVariantList SatirDegerleri(const TStokOzeti& stok, const TSatirFiyati& fiyat, double miktar, const TCariOzeti& cari,
                            const TTohumBaglami::TAn& an) {
    const TSatirTutarlari t = SatirTutarlariHesapla(miktar, fiyat.birimFiyat, fiyat.indirim, stok.kdv);
    const auto& o = fiyat.indirim.oran;
    return {stok.stokNo,  stok.barkod,    stok.adi,   miktar,         fiyat.birimFiyat,
            o[0],         o[1],           o[2],       o[3],           t.netBirimFiyat,
            t.tutar,      t.indirimTutar, t.netTutar, stok.kdv,       t.vergiTutari,
            t.kdvliTutar, stok.k,         cari.veren, cari.verenIdNo, cari.verenSiraNo,
            an.ole,       an.saat};
}

// Distinct random items.
std::vector<int> StokSec(TRastgele& r, int adet, int stokAdedi) {
    std::vector<int> secilenler;
    std::set<int> gorulenler;
    // The count is capped at the number of items; otherwise the loop below could never find enough
    // distinct numbers. A count of 0 returns an empty list and draws nothing.
    adet = std::min(adet, stokAdedi);
    // Draws are rejected until a new item number comes up, so the number of draws varies and
    // shifts the rest of the stream.
    while (static_cast<int>(secilenler.size()) < adet) {
        const int no = r.Aralik(1, stokAdedi);
        if (gorulenler.insert(no).second)
            secilenler.push_back(no);
    }
    return secilenler;
}

double Miktar(TRastgele& r, double listeFiyati) {
    // Items with a list price above 3000 are ordered 1 to 3 at a time, cheaper ones 1 to 12. The
    // result is always a whole number.
    return listeFiyati > 3000 ? r.Aralik(1, 3) : r.Aralik(1, 12);
}

struct TSiparisPlani {
    // Days before the demo's today.
    int geriGun;
    int durum;
    int satirAdedi = 0; // 0: one to seven lines
};

// The demo dealers have one order in every state (newest first: received … shipped) and older
// shipped ones; the other customers have a few orders whose state follows their age, and most
// of them one recent order still in progress, so that every state lists several customers.
std::vector<TSiparisPlani> SiparisPlanlari(TRastgele& r, int cariNo, int buyukCariSiparisAdedi) {
    // Plans are returned oldest first, so the order numbers given in sequence later rise with the
    // date.
    std::vector<TSiparisPlani> planlar;
    // The benchmark replaces the demo plan for customer 1. With fewer than six orders, only the
    // first states are covered.
    if (cariNo == 1 && buyukCariSiparisAdedi > 0) {
        // The benchmark's customer: the newest orders in every state, the others shipped over two
        // years, ten lines each.
        const int gunler[] = {1, 2, 3, 5, 8, 12};
        for (int i = 0; i < buyukCariSiparisAdedi; ++i) {
            const bool yeni = i < SevkEdildi;
            // Example: i = 0 gives 1 day back and Alindi; i = 5 gives 12 days back and SevkEdildi;
            // every i from 6 up is shipped, 15 to 730 days back.
            planlar.push_back({yeni ? gunler[i] : r.Aralik(15, 730), yeni ? i + 1 : int(SevkEdildi), 10});
        }
    } else if (cariNo <= demoCariAdedi) {
        const int gunler[] = {1, 2, 3, 5, 8, 12};
        for (int d = Alindi; d <= SevkEdildi; ++d)
            planlar.push_back({gunler[d - 1], d});
        // The six demo orders in every state are followed by six shipped ones, 15 to 180 days old.
        for (int i = 0; i < 6; ++i)
            planlar.push_back({r.Aralik(15, 180), SevkEdildi});
    } else {
        const int adet = r.Aralik(2, 9);
        for (int i = 0; i < adet; ++i) {
            const int gun = r.Aralik(1, 180);
            int durum = SevkEdildi;
            // Orders up to 3 days old are received, confirmed or seen. Orders 4 to 10 days old are
            // partly prepared, prepared or shipped. Older ones are shipped.
            if (gun <= 3)
                durum = r.Aralik(Alindi, Goruldu);
            else if (gun <= 10)
                durum = r.Aralik(ParcaliHazirlandi, SevkEdildi);
            planlar.push_back({gun, durum});
        }
        // The extra recent order can be in any state except shipped.
        if (r.Olasilik(0.6)) {
            const int gun = r.Aralik(1, 7);
            planlar.push_back({gun, r.Aralik(Alindi, Hazirlandi)});
        }
    }
    // A stable sort keeps the generation order for plans on the same day, so the result depends
    // only on the draws.
    std::stable_sort(planlar.begin(), planlar.end(),
                     [](const TSiparisPlani& a, const TSiparisPlani& b) { return a.geriGun > b.geriGun; });
    return planlar;
}

// kapandi 1 closes a line's shortage, and OzetleriGuncelle then no longer counts it as ordered.
struct TTeslimat {
    double teslimEdilen = 0;
    int kapandi = 0;
};

// Delivered quantities: nothing before shipping, except a partly prepared order that went
// out in part; a shipped order is mostly complete, with some shortages left open or closed.
TTeslimat Teslimat(TRastgele& r, int durum, double miktar) {
    // Partly prepared: half of the draws deliver everything, and three in ten deliver part if the
    // quantity exceeds 1. The rest deliver nothing, which includes the three-in-ten case with a
    // quantity of 1.
    if (durum == ParcaliHazirlandi) {
        const int secim = r.Aralik(0, 9);
        if (secim < 5)
            return {miktar, 0};
        if (secim < 8 && miktar > 1)
            return {static_cast<double>(r.Aralik(1, static_cast<int>(miktar) - 1)), 0};
        return {};
    }
    if (durum != SevkEdildi)
        return {};
    // Olasilik is drawn even when the quantity is 1, so the stream advances the same way for every
    // shipped line.
    if (r.Olasilik(0.8) || miktar <= 1)
        return {miktar, 0};
    const double kismen = r.Aralik(1, static_cast<int>(miktar) - 1);
    // A shortage on a shipped line is closed one time in four and stays open otherwise.
    return {kismen, r.Olasilik(0.25) ? 1 : 0};
}

// Writes SIPARISLER and SIPARIS_SATIRLARI from stream 4. Its counters span all customers, so IDNO
// and SIRANO are unique across each table.
class TSiparisYazici {
public:
    explicit TSiparisYazici(TTohumBaglami& b)
        : m_b(b)
        , r(b.Akis(4))
        , m_siparis(b.db, QStringLiteral("SIPARISLER"),
                    {QStringLiteral("IDNO"), QStringLiteral("CARINO"), QStringLiteral("TARIH"), QStringLiteral("SAAT"),
                     QStringLiteral("DURUM"), QStringLiteral("TESLIMID"), QStringLiteral("KARGOTURID"),
                     QStringLiteral("KARGOID"), QStringLiteral("VEREN"), QStringLiteral("VERENIDNO"),
                     QStringLiteral("SATICINO"), QStringLiteral("VERENINNOTU"), QStringLiteral("ALANNOTU"),
                     QStringLiteral("SATICINOTU")})
        , m_satir(b.db, QStringLiteral("SIPARIS_SATIRLARI"),
                  QStringList{QStringLiteral("SIRANO"), QStringLiteral("IDNO"), QStringLiteral("SEPETSIRANO"),
                              QStringLiteral("TESLIMEDILEN"), QStringLiteral("KAPANDI"), QStringLiteral("ILKFIYAT")} +
                      satirSutunlari) {}

    void CariYaz(const TCariOzeti& cari);

private:
    void SiparisYaz(const TCariOzeti& cari, const TCariIndirimleri& indirimler, const TSiparisPlani& plan);
    void SatirlariYaz(const TCariOzeti& cari, const TCariIndirimleri& indirimler, const TSiparisPlani& plan,
                      const TTohumBaglami::TAn& an);

    TTohumBaglami& m_b;
    TRastgele r;
    TEkleyici m_siparis, m_satir;
    // Order lines number SEPETSIRANO from 100001 upward, on a counter separate from the SIRANO of
    // the SEPET table.
    int m_siparisNo = 0, m_satirNo = 0, m_sepetNo = 100000;
};

void TSiparisYazici::CariYaz(const TCariOzeti& cari) {
    // Loads the discounts from CARI_INDIRIMLERI in the database, so CarileriYaz must already have
    // written them within the seed's transaction. They are loaded once and reused for all of the
    // customer's orders.
    const TCariIndirimleri indirimler = TCariIndirimleri::Yukle(m_b.db, cari.cariNo);
    for (const TSiparisPlani& plan : SiparisPlanlari(r, cari.cariNo, m_b.ayarlar.buyukCariSiparisAdedi))
        SiparisYaz(cari, indirimler, plan);
}

void TSiparisYazici::SiparisYaz(const TCariOzeti& cari, const TCariIndirimleri& indirimler, const TSiparisPlani& plan) {
    const TTohumBaglami::TAn an = m_b.An(plan.geriGun, r);
    // The delivery methods and the carriers come from b, filled earlier in the seed. The carrier
    // is drawn from the list kept for the chosen carrier type.
    const int teslim = r.Sec(std::span<const int>(m_b.teslimSekilleri));
    const int kargoTuru = r.Aralik(1, static_cast<int>(m_b.kargoFirmalari.size()));
    const int kargo = r.Sec(std::span<const int>(m_b.kargoFirmalari.at(kargoTuru)));
    const QString mesaj = Yazi(r.Sec(SiparisMesajlari()));
    // A received order carries no distributor note yet; later states get one.
    const QString not_ = plan.durum > Alindi ? Yazi(r.Sec(DagiticiNotlari())) : QString();
    const QString saticiNotu = r.Olasilik(0.15) ? QStringLiteral("Müşteri ile telefonda görüşüldü.") : QString();
    m_siparis.Ekle({++m_siparisNo, cari.cariNo, an.ole, an.saat, plan.durum, teslim, kargoTuru, kargo, cari.veren,
                    cari.verenIdNo, cari.saticiNo, mesaj, not_, saticiNotu});
    // SatirlariYaz uses m_siparisNo as the lines' IDNO, so it has to run right after the order row
    // is added.
    SatirlariYaz(cari, indirimler, plan, an);
}

void TSiparisYazici::SatirlariYaz(const TCariOzeti& cari, const TCariIndirimleri& indirimler, const TSiparisPlani& plan,
                                  const TTohumBaglami::TAn& an) {
    // Benchmark plans fix 10 lines; the others draw 1 to 7.
    const int adet = plan.satirAdedi > 0 ? plan.satirAdedi : r.Aralik(1, 7);
    for (const int stokNo : StokSec(r, adet, m_b.StokAdedi())) {
        const TStokOzeti stok = StokOku(m_b.db, stokNo);
        const TSatirFiyati fiyat = SatirFiyati(stok, indirimler);
        const double miktar = Miktar(r, stok.listeFiyati);
        const TTeslimat teslimat = Teslimat(r, plan.durum, miktar);
        // ILKFIYAT stores the unit price as it was when the line was written, next to the other
        // line values.
        m_satir.Ekle(QVariantList{++m_satirNo, m_siparisNo, ++m_sepetNo, teslimat.teslimEdilen, teslimat.kapandi,
                                  fiyat.birimFiyat} +
                     SatirDegerleri(stok, fiyat, miktar, cari, an));
    }
}

} // namespace

// Each customer's discounts are loaded before StokSec even when the basket stays empty; with a
// count of 0, StokSec draws nothing.
void SepetleriYaz(TTohumBaglami& b) {
    TRastgele r = b.Akis(3);
    TEkleyici sepet(b.db, QStringLiteral("SEPET"),
                    QStringList{QStringLiteral("SIRANO"), QStringLiteral("CARINO"), QStringLiteral("SEC")} +
                        satirSutunlari);
    int siraNo = 0;
    for (const TCariOzeti& cari : b.cariler) {
        const bool demo = cari.cariNo <= demoCariAdedi;
        // Demo dealers get 3 to 5 basket lines. Other customers have a basket 35 % of the time,
        // with 1 to 6 lines, and an empty one otherwise.
        const int adet = demo ? r.Aralik(3, 5) : (r.Olasilik(0.35) ? r.Aralik(1, 6) : 0);
        const TCariIndirimleri indirimler = TCariIndirimleri::Yukle(b.db, cari.cariNo);
        int sira = 0;
        for (const int stokNo : StokSec(r, adet, b.StokAdedi())) {
            const TStokOzeti stok = StokOku(b.db, stokNo);
            const double miktar = Miktar(r, stok.listeFiyati);
            // The demo baskets alternate marked and unmarked lines, starting with a marked one.
            const int sec = demo ? (sira++ % 2 == 0 ? 1 : 0) : (r.Olasilik(0.5) ? 1 : 0);
            // Basket lines are dated 0 to 3 days before today, at a random time in working hours.
            const TTohumBaglami::TAn an = b.An(r.Aralik(0, 3), r);
            sepet.Ekle(QVariantList{++siraNo, cari.cariNo, sec} +
                       SatirDegerleri(stok, SatirFiyati(stok, indirimler), miktar, cari, an));
        }
    }
}

// One writer serves every customer, so order and line numbers continue from one customer to the
// next.
void SiparisleriYaz(TTohumBaglami& b) {
    TSiparisYazici yazici(b);
    for (const TCariOzeti& cari : b.cariler)
        yazici.CariYaz(cari);
}
