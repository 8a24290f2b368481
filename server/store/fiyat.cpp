/*
 * Computes prices and line amounts with the client's two-decimal rounding, and resolves a
 * customer's discount. A discount is a chain of percentages applied one after another.
 * TCariIndirimleri::Yukle reads a customer's general rate and its brand/group rules, and Bul or
 * BulUtf8 then picks the most specific rule that fits an item. StokFiyatiHesapla lets a campaign
 * price replace the customer discount.
 */
#include "server/store/fiyat.h"

#include "platform/datasnap/numberformat.h"
#include "server/store/veritabani.h"

#include <QStringList>
#include <cmath>
#include <utility>

double Yuvarla2(double deger) {
    // The client's rounding, so that totals on screen and on the server agree to the cent.
    return datasnap::RoundHalfAway(deger, 2);
}

// The rates compound and the result is rounded once: 100 with 10 and 5 gives 100 × 0.90 × 0.95 =
// 85.50, not 85.
double TIndirimOranlari::NetFiyat(double fiyat) const {
    double net = fiyat;
    for (const double r : oran)
        net *= 1.0 - r / 100.0;
    return Yuvarla2(net);
}

// Example: {10, 12.5, 0, 0} gives "10+12,5", using a decimal comma. Rates of zero or less are left
// out, so no discount gives an empty text.
QString TIndirimOranlari::Yazi() const {
    QStringList parcalar;
    for (const double r : oran) {
        if (r > 0)
            parcalar.append(QString::number(Yuvarla2(r), 'g', 12).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    return parcalar.join(QLatin1Char('+'));
}

bool TIndirimOranlari::Bos() const {
    for (const double r : oran) {
        if (r != 0)
            return false;
    }
    return true;
}

TSatirTutarlari SatirTutarlariHesapla(double miktar, double birimFiyat, const TIndirimOranlari& indirim, double kdv) {
    return SatirTutarlariHesapla(miktar, birimFiyat, indirim.NetFiyat(birimFiyat), kdv);
}

// Each amount is rounded before the next is derived from it. Example: 3 × 10.00 at net 8.55 and
// 20% VAT gives tutar 30.00, netTutar 25.65, indirimTutar 4.35, vergi 5.13 and kdvli 30.78, so the
// rounded figures add up exactly.
TSatirTutarlari SatirTutarlariHesapla(double miktar, double birimFiyat, double netBirimFiyat, double kdv) {
    TSatirTutarlari t;
    t.tutar = Yuvarla2(miktar * birimFiyat);
    t.netBirimFiyat = Yuvarla2(netBirimFiyat);
    t.netTutar = Yuvarla2(miktar * t.netBirimFiyat);
    t.indirimTutar = Yuvarla2(t.tutar - t.netTutar);
    t.vergiTutari = Yuvarla2(t.netTutar * kdv / 100.0);
    t.kdvliTutar = Yuvarla2(t.netTutar + t.vergiTutari);
    return t;
}

// Builds the rate text here; callers that have a TCariIndirimi can pass it and skip this
// formatting.
TStokFiyati StokFiyatiHesapla(int k, double listeFiyati, double kampanyaFiyati, double kdv,
                              const TIndirimOranlari& cariIndirimi) {
    return StokFiyatiHesapla(k, listeFiyati, kampanyaFiyati, kdv, TCariIndirimi{cariIndirimi, cariIndirimi.Yazi()});
}

TStokFiyati StokFiyatiHesapla(int k, double listeFiyati, double kampanyaFiyati, double kdv,
                              const TCariIndirimi& cariIndirimi) {
    TStokFiyati f;
    // A campaign price, used only when k > 0, replaces the list price and the customer's rates are
    // not applied. Example: list 200, campaign 150 gives "%25".
    if (k > 0 && kampanyaFiyati > 0) {
        f.fiyat = kampanyaFiyati;
        if (listeFiyati > kampanyaFiyati)
            f.indirimYazi = QStringLiteral("%%1").arg(std::lround((1.0 - kampanyaFiyati / listeFiyati) * 100.0));
    } else {
        f.fiyat = listeFiyati;
        f.indirim = cariIndirimi.oranlar;
        f.indirimYazi = cariIndirimi.yazi;
    }
    f.netFiyat = f.indirim.NetFiyat(f.fiyat);
    // The VAT-inclusive price is based on the already rounded net price.
    f.kdvDahil = Yuvarla2(f.netFiyat * (1.0 + kdv / 100.0));
    return f;
}

TCariIndirimleri TCariIndirimleri::Yukle(const QSqlDatabase& db, int cariNo) {
    TCariIndirimleri sonuc;
    // The general rate and the rules in one statement: a customer without rules gives one row
    // whose rule columns are NULL, an unknown customer none (no discount).
    QSqlQuery sorgu = Calistir(db,
                               QStringLiteral("SELECT C.INDIRIM, D.SIRANO, D.MARKA, D.ANAGRUP, D.IND1, D.IND2, D.IND3, "
                                              "D.IND4 FROM CARILER C LEFT JOIN CARI_INDIRIMLERI D ON D.CARINO = "
                                              "C.CARINO WHERE C.CARINO = ? ORDER BY D.SIRANO"),
                               {cariNo});
    // Every row repeats the same general rate, so it is overwritten with the same value on each
    // row.
    while (sorgu.next()) {
        sonuc.m_genel.oranlar.oran[0] = sorgu.value(0).toDouble();
        // A NULL SIRANO comes from the LEFT JOIN and means the customer has no rules.
        if (sorgu.isNull(1))
            continue;
        TKural kural;
        kural.marka = sorgu.value(2).toString();
        kural.anaGrup = sorgu.value(3).toString();
        // The UTF-8 copies let BulUtf8 compare bytes without converting each item's brand and
        // group.
        kural.markaUtf8 = kural.marka.toUtf8();
        kural.anaGrupUtf8 = kural.anaGrup.toUtf8();
        for (int i = 0; i < 4; ++i)
            kural.indirim.oranlar.oran[static_cast<size_t>(i)] = sorgu.value(4 + i).toDouble();
        kural.indirim.yazi = kural.indirim.oranlar.Yazi();
        sonuc.m_kurallar.push_back(std::move(kural));
    }
    sonuc.m_genel.yazi = sonuc.m_genel.oranlar.Yazi();
    return sonuc;
}

// `uyar(kural)` tells whether the rule's brand and its group (each empty = any) fit the item.
template <class TUyar> const TCariIndirimleri::TKural* TCariIndirimleri::KuralBul(const TUyar& uyar) const {
    // Scores: brand only 2, group only 1, both 3, neither 0. The strict > keeps the earliest rule
    // in SIRANO order on a tie. No fitting rule returns null.
    const TKural* enIyi = nullptr;
    int enIyiPuan = -1;
    for (const TKural& kural : m_kurallar) {
        const auto [markaUyar, grupUyar] = uyar(kural);
        if (!markaUyar || !grupUyar)
            continue;
        // A matching brand weighs more than a matching group.
        const int puan = (kural.marka.isEmpty() ? 0 : 2) + (kural.anaGrup.isEmpty() ? 0 : 1);
        if (puan > enIyiPuan) {
            enIyi = &kural;
            enIyiPuan = puan;
        }
    }
    return enIyi;
}

// Falls back to the general rate when no rule fits.
TIndirimOranlari TCariIndirimleri::Bul(const QString& marka, const QString& anaGrup) const {
    const TKural* kural = KuralBul([&](const TKural& k) {
        return std::pair(k.marka.isEmpty() || k.marka == marka, k.anaGrup.isEmpty() || k.anaGrup == anaGrup);
    });
    return kural ? kural->indirim.oranlar : m_genel.oranlar;
}

// Returns a reference into this object, valid only while it lives.
const TCariIndirimi& TCariIndirimleri::BulUtf8(QByteArrayView marka, QByteArrayView anaGrup) const {
    const TKural* kural = KuralBul([&](const TKural& k) {
        return std::pair(k.marka.isEmpty() || k.markaUtf8 == marka, k.anaGrup.isEmpty() || k.anaGrupUtf8 == anaGrup);
    });
    return kural ? kural->indirim : m_genel;
}
