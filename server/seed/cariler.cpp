// Sales representatives, customer accounts with their discount rules, and users.

#include "server/seed/adlar.h"
#include "server/seed/kodlar.h"
#include "server/seed/tohum_ic.h"
#include "server/store/arama.h"
#include "server/store/parola.h"

#include <set>

namespace {

// One representative's fixed contact data; SaticilariYaz numbers the rows from 1 in array order,
// and that number is the SATICINO that customers, users and orders refer to.
struct TSatici {
    const char* adi;
    const char* telefon;
    const char* mail;
};

const TSatici saticilar[] = {
    {"AHMET YILMAZ", "0532 411 20 01", "ahmet.yilmaz@tevrano.com.tr"},
    {"MEHMET KAYA", "0533 411 20 02", "mehmet.kaya@tevrano.com.tr"},
    {"AYŞE DEMİR", "0542 411 20 03", "ayse.demir@tevrano.com.tr"},
    {"MUSTAFA ÇELİK", "0505 411 20 04", "mustafa.celik@tevrano.com.tr"},
    {"ZEYNEP ŞAHİN", "0555 411 20 05", "zeynep.sahin@tevrano.com.tr"},
};
// Five representatives, so random assignment draws SATICINO from 1 to 5, and saticilar[saticiNo -
// 1] stays in range for every value drawn or listed here.
constexpr int saticiAdedi = static_cast<int>(std::size(saticilar));

// One demo user; its position in kullanicilar, counted from 1, is the SIRANO that KullanicilariYaz
// writes, so KullaniciSiraNo can find that number by name without querying the database.
struct TKullanici {
    const char* adi;
    int tip;
    int cariNo;   // 0 for staff
    int saticiNo; // staff: own number; 0 = the customer's representative
    int aktif;
};

// The demo users; customer 1 and 2 are the dealers of the demo.
const TKullanici kullanicilar[] = {
    {"TEMSILCI1", 1, 0, 1, 1}, {"TEMSILCI2", 2, 0, 2, 1}, {"BAYI3", 3, 1, 0, 1},
    {"BAYI4", 4, 2, 0, 1},     {"BAYIPASIF", 3, 3, 0, 0},
};
// kullanicilar refers to customers 1 to 3: two active dealers and the inactive one. These three
// get representative 1 and the fixed discount rules. The customers option enforces a minimum of 3,
// so these rows exist.
constexpr int demoCariAdedi = 3;

// Arguments of one call are evaluated in no fixed order, so each draw is a statement of its own.
QString Telefon(TRastgele& r, const QString& alanKodu) {
    const QString a = r.Rakamlar(3);
    const QString b = r.Rakamlar(2);
    const QString c = r.Rakamlar(2);
    return alanKodu + QStringLiteral(" %1 %2 %3").arg(a, b, c);
}

QString Gsm(TRastgele& r) {
    // A mobile number: one of six prefixes, followed by the same three digit groups that Telefon
    // draws.
    static const char* const onekler[] = {"0532", "0533", "0542", "0505", "0555", "0544"};
    return Telefon(r, Yazi(r.Sec(onekler)));
}

// The given name is drawn in its own statement, before the surname. The operands of + are not
// sequenced, and the draw order has to stay fixed for a given seed.
QString KisiAdi(TRastgele& r) {
    const QString ad = Yazi(r.Sec(KisiAdlari()));
    return ad + QLatin1Char(' ') + Yazi(r.Sec(Soyadlari()));
}

// For the same reason, the company type is drawn before the activity.
QString FirmaAdi(TRastgele& r, const QString& onAd) {
    const QString tur = Yazi(r.Sec(FirmaTurleri()));
    QString ad = onAd + QLatin1Char(' ') + Yazi(r.Sec(FirmaFaaliyetleri()));
    // An empty type leaves no trailing space: the name is the prefix and the activity alone.
    return tur.isEmpty() ? ad : ad + QLatin1Char(' ') + tur;
}

// A customer's first words as an e-mail domain: "ÖZ ANADOLU" → "ozanadolu".
QString AlanAdi(const QString& onAd) {
    return AramaAnahtari(onAd).toLower();
}

// Builds one CARILER row whose values follow cariSutunlari position by position. It also fills
// ozet with the fields that later writers read: number, representative, code, name and payment
// term. Elements of a braced list are evaluated left to right, so the draws inside the list happen
// in a fixed order, after the tel2 and fax1 draws.
QVariantList CariSatiri(TRastgele& r, int cariNo, int saticiNo, TCariOzeti& ozet) {
    // The city's position in the list is also reused in the account code. Sehirler() and each
    // city's district list must not be empty, or the range and at() below fail.
    const int sehirSirasi = r.Aralik(0, static_cast<int>(Sehirler().size()) - 1);
    const TSehir& sehir = Sehirler()[static_cast<size_t>(sehirSirasi)];
    const QStringList ilceler = Parcala(sehir.ilceler, ',');
    const QString ilce = ilceler.at(r.Aralik(0, static_cast<int>(ilceler.size()) - 1));
    // The prefix is not random. It cycles through FirmaOnAdlari by customer number, so customers N
    // and N plus the list size share a prefix and also an e-mail domain.
    const QString onAd = Yazi(FirmaOnAdlari()[static_cast<size_t>(cariNo - 1) % FirmaOnAdlari().size()]);
    const QString alanKodu = Yazi(sehir.alanKodu);
    static const int vadeler[] = {30, 45, 60, 90};
    static const int kontrolGunleri[] = {0, 7, 15};
    static const double indirimler[] = {0, 5, 10, 15};
    static const char* const anaGruplar[] = {"BAYİ", "SERVİS", "FİLO", "PERAKENDE"};
    static const char* const altGruplar[] = {"A GRUBU", "B GRUBU", "C GRUBU"};

    ozet.cariNo = cariNo;
    ozet.saticiNo = saticiNo;
    // The account code is the city position plus one and the customer number, both zero-padded:
    // city index 4 and customer 7 give "120.05.007".
    ozet.kod =
        QStringLiteral("120.%1.%2").arg(sehirSirasi + 1, 2, 10, QLatin1Char('0')).arg(cariNo, 3, 10, QLatin1Char('0'));
    ozet.adi = FirmaAdi(r, onAd);
    ozet.vade = r.Sec(vadeler);
    // The optional second phone and fax are drawn here, so their Olasilik calls come before every
    // draw inside the list below.
    const QString tel2 = r.Olasilik(0.5) ? Telefon(r, alanKodu) : QString();
    const QString fax1 = r.Olasilik(0.6) ? Telefon(r, alanKodu) : QString();
    // The 27 values must stay in cariSutunlari order. FAX2 is always empty. The last value turns
    // off order taking (SIPARISALINIR 0) for every 17th customer, such as 17 and 34.
    return {cariNo,
            ozet.kod,
            ozet.adi,
            QStringLiteral("%1 SANAYİ SİTESİ %2. BLOK NO: %3").arg(ilce).arg(r.Aralik(1, 40)).arg(r.Aralik(1, 120)),
            r.Olasilik(0.5) ? QStringLiteral("%1 OTO SANAYİ").arg(Yazi(sehir.adi)) : QString(),
            ilce,
            Yazi(sehir.adi),
            QStringLiteral("TÜRKİYE"),
            Telefon(r, alanKodu),
            tel2,
            fax1,
            QString(),
            Gsm(r),
            QStringLiteral("info@%1otomotiv.com.tr").arg(AlanAdi(onAd)),
            ilce + QStringLiteral(" V.D."),
            r.Rakamlar(10),
            KisiAdi(r),
            Yazi(r.Sec(anaGruplar)),
            Yazi(r.Sec(altGruplar)),
            QStringLiteral("BÖLGE-%1").arg(r.Aralik(1, 4)),
            Yazi(sehir.adi),
            QStringLiteral("VADE-%1").arg(ozet.vade),
            r.Sec(indirimler),
            ozet.vade,
            r.Sec(kontrolGunleri),
            saticiNo,
            cariNo % 17 == 0 ? 0 : 1};
}

// Column names of CARILER in the order CariSatiri returns its values. A new column needs its value
// at the same position there.
const QStringList cariSutunlari = {
    QStringLiteral("CARINO"),
    QStringLiteral("CARIKOD"),
    QStringLiteral("CARIADI"),
    QStringLiteral("ADRES1"),
    QStringLiteral("ADRES2"),
    QStringLiteral("ILCE"),
    QStringLiteral("IL"),
    QStringLiteral("ULKE"),
    QStringLiteral("TEL1"),
    QStringLiteral("TEL2"),
    QStringLiteral("FAX1"),
    QStringLiteral("FAX2"),
    QStringLiteral("GSM"),
    QStringLiteral("EMAIL"),
    QStringLiteral("VERGIDAIRESI"),
    QStringLiteral("VERGINO"),
    QStringLiteral("YETKILI"),
    QStringLiteral("ANAGRUP"),
    QStringLiteral("ALTGRUP"),
    QStringLiteral("OZELKOD"),
    QStringLiteral("KOD1"),
    QStringLiteral("KOD2"),
    QStringLiteral("INDIRIM"),
    QStringLiteral("VADE"),
    QStringLiteral("VADEKONTROLGUN"),
    QStringLiteral("SATICINO"),
    QStringLiteral("SIPARISALINIR"),
};

// A discount rule whose four rates are written as IND1 to IND4. Either marka or anaGrup may be
// empty.
struct TIndirimKurali {
    QString marka, anaGrup;
    std::array<double, 4> oran;
};

// The first demo customer has one rule of every kind, so each lookup path has a known answer.
std::vector<TIndirimKurali> DemoKurallari(int cariNo) {
    // Customer 1 covers the four combinations: neither field, brand only, group only, and brand
    // with group. Customer 2 has a general rule and a brand rule, and customer 3 gets none.
    if (cariNo == 1)
        return {{QString(), QString(), {10, 0, 0, 0}},
                {QStringLiteral("BOSCH"), QString(), {15, 5, 0, 0}},
                {QString(), QStringLiteral("FİLTRE"), {25, 0, 0, 0}},
                {QStringLiteral("BOSCH"), QStringLiteral("FİLTRE"), {20, 10, 0, 0}}};
    if (cariNo == 2)
        return {{QString(), QString(), {5, 0, 0, 0}}, {QStringLiteral("SACHS"), QString(), {12, 3, 2, 0}}};
    return {};
}

// Rules for customers past the demo ones. There may be a general rule of 5 to 20 %, there are zero
// to two brand rules of 10 to 30 %, and there may be a group rule of 10 to 25 %.
std::vector<TIndirimKurali> RastgeleKurallar(TRastgele& r) {
    std::vector<TIndirimKurali> kurallar;
    if (r.Olasilik(0.6))
        kurallar.push_back({QString(), QString(), {5.0 * r.Aralik(1, 4), r.Olasilik(0.3) ? 5.0 : 0.0, 0, 0}});
    const int markaKurali = r.Aralik(0, 2);
    // Two brand rules can draw the same brand; KurallariYaz then keeps only the first one.
    for (int i = 0; i < markaKurali; ++i)
        kurallar.push_back({Yazi(r.Sec(UreticiMarkalar()).adi),
                            QString(),
                            {5.0 * r.Aralik(2, 6), r.Olasilik(0.5) ? 5.0 : 0.0, r.Olasilik(0.1) ? 2.0 : 0.0, 0}});
    if (r.Olasilik(0.4))
        kurallar.push_back({QString(), Yazi(r.Sec(AnaGruplar()).adi), {5.0 * r.Aralik(2, 5), 0, 0, 0}});
    return kurallar;
}

// Writes CARI_INDIRIMLERI rows. siraNo is shared across all customers and advances only for rows
// actually written, so SIRANO has no gaps over the whole table.
void KurallariYaz(TEkleyici& ekleyici, int& siraNo, int cariNo, const std::vector<TIndirimKurali>& kurallar) {
    std::set<std::pair<QString, QString>> yazilanlar;
    for (const TIndirimKurali& k : kurallar) {
        // For a repeated (marka, anaGrup) pair the first rule wins and later ones are dropped, so
        // at most one row exists per pair.
        if (!yazilanlar.insert({k.marka, k.anaGrup}).second)
            continue;
        ekleyici.Ekle({++siraNo, cariNo, k.marka, k.anaGrup, k.oran[0], k.oran[1], k.oran[2], k.oran[3]});
    }
}

// Finds the staff user whose own number is saticiNo. Only representatives 1 and 2 have such a
// user, so 3 to 5 yield an empty string.
QString SaticiKullanicisi(int saticiNo) {
    for (const TKullanici& k : kullanicilar) {
        if (k.cariNo == 0 && k.saticiNo == saticiNo)
            return Yazi(k.adi);
    }
    return {};
}

// Returns the user's 1-based position, which is the SIRANO written for it. It returns 0 when no
// user has that name, including the empty name.
int KullaniciSiraNo(const QString& ad) {
    int sira = 0;
    for (const TKullanici& k : kullanicilar) {
        ++sira;
        if (Yazi(k.adi) == ad)
            return sira;
    }
    return 0;
}

// Who places a customer's orders in the demo: its own active dealer user, else its representative.
void VereniBelirle(TCariOzeti& cari) {
    // BAYIPASIF, on customer 3, is inactive, so customer 3 falls through to its representative and
    // gets TEMSILCI1 with verenIdNo 1.
    for (const TKullanici& k : kullanicilar) {
        if (k.cariNo == cari.cariNo && k.aktif) {
            cari.veren = Yazi(k.adi);
            cari.verenIdNo = KullaniciSiraNo(cari.veren);
            return;
        }
    }
    // For representatives without a user, veren is the representative's name from saticilar, and
    // verenIdNo is 0 because the empty name matches no user. verenSiraNo is set only on this path;
    // the dealer path leaves it untouched.
    const QString temsilci = SaticiKullanicisi(cari.saticiNo);
    cari.veren = temsilci.isEmpty() ? Yazi(saticilar[cari.saticiNo - 1].adi) : temsilci;
    cari.verenIdNo = KullaniciSiraNo(temsilci);
    cari.verenSiraNo = cari.saticiNo;
}

} // namespace

// Writes the five representatives numbered 1 to 5, the same numbers that saticilar[n - 1] uses
// elsewhere.
void SaticilariYaz(TTohumBaglami& b) {
    TEkleyici ekleyici(b.db, QStringLiteral("SATICILAR"),
                       {QStringLiteral("SATICINO"), QStringLiteral("SATICIADI"), QStringLiteral("SATICITELEFON"),
                        QStringLiteral("SATICIMAIL")});
    int no = 0;
    for (const TSatici& s : saticilar)
        ekleyici.Ekle({++no, Yazi(s.adi), Yazi(s.telefon), Yazi(s.mail)});
}

void CarileriYaz(TTohumBaglami& b) {
    // All customer draws come from stream 2. For each customer the row is drawn first and the
    // random rules second, so any extra draw shifts every customer after it.
    TRastgele r = b.Akis(2);
    TEkleyici cari(b.db, QStringLiteral("CARILER"), cariSutunlari);
    TEkleyici indirim(b.db, QStringLiteral("CARI_INDIRIMLERI"),
                      {QStringLiteral("SIRANO"), QStringLiteral("CARINO"), QStringLiteral("MARKA"),
                       QStringLiteral("ANAGRUP"), QStringLiteral("IND1"), QStringLiteral("IND2"),
                       QStringLiteral("IND3"), QStringLiteral("IND4")});
    int indirimNo = 0;
    for (int cariNo = 1; cariNo <= b.ayarlar.cariAdedi; ++cariNo) {
        // The demo dealers belong to the first representative (TEMSILCI1).
        const int saticiNo = cariNo <= demoCariAdedi ? 1 : r.Aralik(1, saticiAdedi);
        TCariOzeti ozet;
        cari.Ekle(CariSatiri(r, cariNo, saticiNo, ozet));
        // Customer 3 is a demo customer but gets no rules, and this path consumes no draws for it.
        const auto kurallar = cariNo <= demoCariAdedi ? DemoKurallari(cariNo) : RastgeleKurallar(r);
        KurallariYaz(indirim, indirimNo, cariNo, kurallar);
        // b.cariler ends up ordered so that index cariNo - 1 holds customer cariNo.
        // KullanicilariYaz relies on that layout.
        b.cariler.push_back(std::move(ozet));
    }
}

// Needs b.cariler from CarileriYaz, because a dealer's SATICINO is copied from its customer. After
// the users are written, it fills each customer's veren fields, which the basket and order writers
// then stamp on their lines.
void KullanicilariYaz(TTohumBaglami& b) {
    TEkleyici ekleyici(b.db, QStringLiteral("KULLANICILAR"),
                       {QStringLiteral("SIRANO"), QStringLiteral("ADI"), QStringLiteral("SIFRE"),
                        QStringLiteral("AKTIF"), QStringLiteral("MUSTERITIPI"), QStringLiteral("EMAIL"),
                        QStringLiteral("CARINO"), QStringLiteral("SATICINO")});
    int no = 0;
    // Every demo user has the password 1234, each with a hash (and salt) of its own.
    for (const TKullanici& k : kullanicilar) {
        const bool personel = k.cariNo == 0;
        // For a dealer, k.cariNo - 1 indexes b.cariler; at() throws if that customer was never
        // written.
        const int saticiNo = personel ? k.saticiNo : b.cariler.at(static_cast<size_t>(k.cariNo - 1)).saticiNo;
        // Staff use their representative's address. Dealers get an address built from their
        // lowercased user name.
        const QString mail = personel ? Yazi(saticilar[k.saticiNo - 1].mail)
                                      : QStringLiteral("%1@bayi.tevrano.com.tr").arg(Yazi(k.adi).toLower());
        // Staff rows get a null CARINO, while dealer rows point to their customer.
        ekleyici.Ekle({++no, Yazi(k.adi), ParolaOzeti(QStringLiteral("1234")), k.aktif, k.tip, mail,
                       personel ? QVariant() : QVariant(k.cariNo), saticiNo});
    }
    // Every customer gets an order placer, not only those that have a dealer user.
    for (TCariOzeti& cari : b.cariler)
        VereniBelirle(cari);
}
