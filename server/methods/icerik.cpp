// Content methods: the announcements (also the opening advertisement, one at a time), the
// banners and the ticker.
#include "client/remote/mobilstokunit.h"
#include "server/methods/listesayilari.h"
#include "server/methods/metotlar.h"
#include "server/store/veritabani.h"

#include <vector>

namespace {

// The active announcements in the order to show.
const QString kDuyurular = QStringLiteral("FROM DUYURULAR WHERE AKTIF = 1");
const QString kDuyuruSirasi = QStringLiteral(" ORDER BY SIRA, SIRANO");

// One announcement from a row of SIRANO, RESIM, BASLIK, ARAMA; its picture as hexadecimal text.
std::unique_ptr<TAcilisEkran> Duyuru(const QSqlQuery& q) {
    auto e = std::make_unique<TAcilisEkran>();
    e->SetSiraNo(q.value(0).toInt());
    e->SetResim(QString::fromLatin1(q.value(1).toByteArray().toHex().toUpper()));
    e->SetBaslik(q.value(2).toString());
    e->SetArama(q.value(3).toString());
    return e;
}

const QString kDuyuruSutunlari = QStringLiteral("SELECT SIRANO, RESIM, BASLIK, ARAMA ");

// AcilisEkranlarVer2: every active announcement.
void AcilisEkranlarVer2(TCagriBaglami& c) {
    QSqlQuery q = Calistir(c.Db(), kDuyuruSutunlari + kDuyurular + kDuyuruSirasi);
    std::vector<std::unique_ptr<TAcilisEkran>> ekranlar;
    while (q.next())
        ekranlar.push_back(Duyuru(q));
    TAcilisEkranlariki sonuc;
    sonuc.SetEkranlar(std::move(ekranlar));
    c.SonucKayit(&sonuc);
}

// AcilisReklamAdet: the number of announcements the opening advertisement pages through.
void AcilisReklamAdet(TCagriBaglami& c) {
    c.Sonuc(DuyuruSayisi(c.Db()));
}

// AcilisREklamVer(sira): the announcement at zero-based position `sira`.
void AcilisREklamVer(TCagriBaglami& c) {
    const int sira = c.Tam(0);
    if (sira < 0)
        throw TIstekHatasi(QStringLiteral("Duyuru sırası negatif olamaz"));
    QSqlQuery q =
        Calistir(c.Db(), kDuyuruSutunlari + kDuyurular + kDuyuruSirasi + QStringLiteral(" LIMIT 1 OFFSET ?"), {sira});
    if (!q.next())
        throw TIstekHatasi(QStringLiteral("Bu sırada duyuru yok"));
    c.SonucKayit(Duyuru(q).get());
}

// The banner `no` (1 header, 2 upper strip, 3 lower strip) and its size; none is size 0.
void BannerVer(TCagriBaglami& c, int no) {
    const QByteArray resim =
        TekDeger(c.Db(), QStringLiteral("SELECT RESIM FROM BANNERLAR WHERE BANNERNO = ?"), {no}).toByteArray();
    c.Cikti(0, static_cast<qint64>(resim.size()));
    c.SonucAkis(resim);
}

void BannerResimVer(TCagriBaglami& c) {
    BannerVer(c, 1);
}

void BannerResimVer2(TCagriBaglami& c) {
    BannerVer(c, 2);
}

void BannerResimVer3(TCagriBaglami& c) {
    BannerVer(c, 3);
}

// KayanYaziGetir: the ticker's HTML text, empty when none is set.
void KayanYaziGetir(TCagriBaglami& c) {
    c.Sonuc(TekDeger(c.Db(), QStringLiteral("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'KAYANYAZI'")).toString());
}

} // namespace

int DuyuruSayisi(const QSqlDatabase& db) {
    return TekDeger(db, QStringLiteral("SELECT COUNT(*) ") + kDuyurular).toInt();
}

void IcerikMetotlari(TMetotTablosu& tablo) {
    tablo.insert(QStringLiteral("AcilisEkranlarVer2"), {AcilisEkranlarVer2});
    tablo.insert(QStringLiteral("AcilisReklamAdet"), {AcilisReklamAdet});
    tablo.insert(QStringLiteral("AcilisREklamVer"), {AcilisREklamVer});
    tablo.insert(QStringLiteral("BannerResimVer"), {BannerResimVer});
    tablo.insert(QStringLiteral("BannerResimVer2"), {BannerResimVer2});
    tablo.insert(QStringLiteral("BannerResimVer3"), {BannerResimVer3});
    tablo.insert(QStringLiteral("KayanYaziGetir"), {KayanYaziGetir});
}
