// Mail methods: a password-change (account) request and a free mail to the distributor. Both are
// stored with the sending user, the customer and the machine, and forwarded by e-mail from the
// outbox (server/posta). Both act for the caller only. No password is stored or forwarded: the request's password
// argument is never read.
#include "server/methods/metotlar.h"
#include "server/posta/gidenkutusu.h"
#include "server/store/veritabani.h"

namespace {

// The arguments both methods share, by position, with their Turkish names and bounds.
struct TAlan {
    int konum;
    const char16_t* ad;
    int enFazla;
    QString TPosta::*hedef;
};

const TAlan kAlanlar[] = {
    {0, u"Bilgisayar ID", postasiniri::kKimlik, &TPosta::bilgisayarId},
    {1, u"Başlık", postasiniri::kBaslik, &TPosta::baslik},
    {2, u"Firma Adı", postasiniri::kAd, &TPosta::firmaAdi},
    {3, u"Adres", postasiniri::kAdres, &TPosta::adres1},
    {4, u"Adres 2", postasiniri::kAdres, &TPosta::adres2},
    {5, u"İlçe", postasiniri::kKisa, &TPosta::ilce},
    {6, u"Şehir", postasiniri::kKisa, &TPosta::sehir},
    {7, u"Telefon", postasiniri::kNumara, &TPosta::telefon},
    {8, u"Faks", postasiniri::kNumara, &TPosta::fax},
    {9, u"Vergi Dairesi", postasiniri::kKisa, &TPosta::vd},
    {10, u"Vergi No", postasiniri::kNumara, &TPosta::vn},
    {11, u"Yetkili", postasiniri::kAd, &TPosta::yetkili},
    {12, u"Kullanıcı Adı", postasiniri::kAd, &TPosta::kullaniciAdi},
    // 13 is the password: never read, never stored.
    {14, u"Mail", postasiniri::kMail, &TPosta::mail},
    {15, u"Kargo Ambar", postasiniri::kAd, &TPosta::kargoAmbar},
};
constexpr int kKonuKonumu = 16; // the message of MailGonserCariNormal

QString SinirliMetin(const TCagriBaglami& c, int konum, const QString& ad, int enFazla) {
    QString deger = c.Yazi(konum);
    if (const std::optional<QString> sorun = UzunlukSorunu(ad, deger, enFazla))
        throw TIstekHatasi(*sorun);
    return deger;
}

void Gerekli(const QString& deger, const QString& mesaj) {
    if (deger.trimmed().isEmpty())
        throw TIstekHatasi(mesaj);
}

// The user a mail comes from is the caller, and it is stored for the caller's customer (a
// dealer's own account; staff have none). The machine it names must be one bound to the caller:
// a login belongs to a computer, and a mail must not speak for another user's computer.
void GondereniBul(const TCagriBaglami& c, TPosta& p) {
    const TOturumKullanicisi& arayan = c.Arayan();
    const QVariant bagli = TekDeger(
        c.Db(), QStringLiteral("SELECT KULLANICISIRANO FROM MAKINELER WHERE BILGISAYARID = ?"), {p.bilgisayarId});
    if (!bagli.isValid() || bagli.toInt() != arayan.siraNo)
        throw TYetkiHatasi(QStringLiteral("Bu bilgisayar sizin kullanıcınıza bağlı değil"));
    p.kullaniciSiraNo = arayan.siraNo;
    p.cariNo = arayan.Personel() ? 0 : arayan.cariNo;
}

TPosta PostaOku(const TCagriBaglami& c, const QString& tur) {
    TPosta p;
    p.tur = tur;
    p.istemciAdresi = c.ArayanAdres();
    for (const TAlan& a : kAlanlar)
        p.*a.hedef = SinirliMetin(c, a.konum, QString::fromUtf16(a.ad), a.enFazla);
    GondereniBul(c, p);
    return p;
}

// MailGonserCari(idsi, baslik, firmaadi, adres1, adres2, ilce, sehir, telefon, fax, vd, vn,
// yetkili, kullaniciadi, sifre, mail, kargoambar): a request to change the account's user name or
// password, with the firm's data as the user completed it. Answers the stored mail's number.
void MailGonserCari(TCagriBaglami& c) {
    const TPosta p = PostaOku(c, QStringLiteral("CARI"));
    Gerekli(p.firmaAdi, QStringLiteral("Firma Adı boş olamaz"));
    Gerekli(p.yetkili, QStringLiteral("Yetkili boş olamaz"));
    c.Sonuc(PostayiSakla(c.Db(), p));
}

// MailGonserCariNormal(the same, then konu): a free mail; `konu` holds its lines as one
// comma-separated text. Answers the stored mail's number.
void MailGonserCariNormal(TCagriBaglami& c) {
    TPosta p = PostaOku(c, QStringLiteral("NORMAL"));
    p.konu = SinirliMetin(c, kKonuKonumu, QStringLiteral("Mesaj"), postasiniri::kKonu);
    Gerekli(p.baslik, QStringLiteral("Mailin başlığı boş olamaz"));
    Gerekli(p.konu, QStringLiteral("Mailin metni boş olamaz"));
    c.Sonuc(PostayiSakla(c.Db(), p));
}

} // namespace

void PostaMetotlari(TMetotTablosu& tablo) {
    tablo.insert(QStringLiteral("MailGonserCari"), {MailGonserCari});
    tablo.insert(QStringLiteral("MailGonserCariNormal"), {MailGonserCariNormal});
}
