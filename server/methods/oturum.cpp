// Session and account methods: the session record of a machine, the account data, test echoes.
// BuyukGetir, EchoString and ReverseString are public; the rest need credentials.
#include "client/remote/baglantiu.h"
#include "client/remote/mobilstokunit.h"
#include "server/methods/metotlar.h"
#include "server/store/veritabani.h"

#include <QSqlRecord>
#include <algorithm>

namespace {

// The user, the dealer's account of that user and the representative.
const QString kKullanicininBilgileri =
    QStringLiteral(" FROM KULLANICILAR K LEFT JOIN CARILER C ON C.CARINO = K.CARINO "
                   "LEFT JOIN SATICILAR S ON S.SATICINO = COALESCE(K.SATICINO, C.SATICINO) "
                   "WHERE K.SIRANO = ?");

// BuyukGetir(idsi): the session record of a machine, for the user bound to it, answered in full
// only when the credentials name that user with the right password (SIFRE is the password the
// request carried: the server keeps none). A machine bound to nobody gets Varmi false; any other
// caller Varmi true and nothing else, so that the login shows its wrong-credentials warning and
// learns nothing of the account.
void BuyukGetir(TCagriBaglami& c) {
    TSonucBilgisi s;
    s.SetVersion(c.Ortam().istemciSurumu);
    const QVariant bagli =
        TekDeger(c.Db(), QStringLiteral("SELECT KULLANICISIRANO FROM MAKINELER WHERE BILGISAYARID = ?"), {c.Yazi(0)});
    if (!bagli.isValid()) {
        c.SonucKayit(&s);
        return;
    }
    s.SetVarmi(true);
    const TKimlik& kimlik = c.Kimlik();
    if (!kimlik.SifreDogru() || kimlik.kullanici.siraNo != bagli.toInt()) {
        c.SonucKayit(&s);
        return;
    }
    QSqlQuery q = Calistir(c.Db(),
                           QStringLiteral("SELECT K.SIRANO, K.ADI, K.AKTIF, K.MUSTERITIPI, K.EMAIL, "
                                          "COALESCE(C.CARINO, 0), COALESCE(C.CARIKOD, ''), COALESCE(C.CARIADI, ''), "
                                          "COALESCE(S.SATICINO, 0), COALESCE(S.SATICIADI, ''), "
                                          "COALESCE(S.SATICITELEFON, ''), COALESCE(S.SATICIMAIL, '')") +
                               kKullanicininBilgileri,
                           {kimlik.kullanici.siraNo});
    if (q.next()) {
        s.SetBILGISAYARID(c.Yazi(0));
        s.SetSirano(q.value(0).toInt());
        s.SetADI(q.value(1).toString());
        s.SetSIFRE(kimlik.sifre);
        s.SetAKTIF(q.value(2).toInt());
        s.SetMusteriTipi(q.value(3).toInt());
        s.SetKullanicimail(q.value(4).toString());
        s.SetCARINO(q.value(5).toInt());
        s.Setcarikod(q.value(6).toString());
        s.SetCariAdi(q.value(7).toString());
        s.SetSaticiNo(q.value(8).toInt());
        s.SetSaticiAdi(q.value(9).toString());
        s.SetSaticiTelefon(q.value(10).toString());
        s.SetSaticiMail(q.value(11).toString());
    }
    c.SonucKayit(&s);
}

// MobilCariBilgisiGetir(sirano, _idsi): the account data of the calling user (the dealer's
// account, or the user's own data for staff); `sirano` is the caller's own number. The password
// field holds the password the request carried.
void MobilCariBilgisiGetir(TCagriBaglami& c) {
    TMobilCariBilgisi b;
    b.SetBILGISAYARID(c.Yazi(1));
    QSqlQuery q = Calistir(
        c.Db(),
        QStringLiteral("SELECT K.ADI, K.EMAIL, COALESCE(C.CARINO, 0), COALESCE(C.CARIKOD, ''), "
                       "COALESCE(C.CARIADI, ''), COALESCE(C.ADRES1, ''), COALESCE(C.ADRES2, ''), "
                       "COALESCE(C.ILCE, ''), COALESCE(C.IL, ''), COALESCE(C.ULKE, ''), COALESCE(C.TEL1, ''), "
                       "COALESCE(C.TEL2, ''), COALESCE(C.FAX1, ''), COALESCE(C.FAX2, ''), COALESCE(C.GSM, ''), "
                       "COALESCE(C.EMAIL, ''), COALESCE(C.VERGIDAIRESI, ''), COALESCE(C.VERGINO, ''), "
                       "COALESCE(C.YETKILI, ''), COALESCE(C.ANAGRUP, ''), COALESCE(C.ALTGRUP, ''), "
                       "COALESCE(C.OZELKOD, ''), COALESCE(C.TLBORC, 0), COALESCE(C.TLALACAK, 0), "
                       "COALESCE(C.TLBAKIYE, 0), COALESCE(S.SATICIADI, ''), COALESCE(S.SATICIMAIL, ''), "
                       "COALESCE(S.SATICITELEFON, '')") +
            kKullanicininBilgileri,
        {c.Tam(0)});
    if (q.next()) {
        int i = 0;
        auto yazi = [&q, &i] { return q.value(i++).toString(); };
        b.SetKULLANICIADI(yazi());
        b.SetSIFRE(c.Kimlik().sifre);
        b.SetMAIL(yazi());
        b.SetCARINO(q.value(i++).toInt());
        b.SetCARIKOD(yazi());
        b.SetCARIADI(yazi());
        b.SetADRES1(yazi());
        b.SetADRES2(yazi());
        b.SetILCE(yazi());
        b.SetSEHIR(yazi());
        b.SetULKE(yazi());
        b.SetTEL1(yazi());
        b.SetTEL2(yazi());
        b.SetFAX1(yazi());
        b.SetFAX2(yazi());
        b.SetGSM(yazi());
        b.SetEMAIL(yazi());
        b.SetVERGIDAIRESI(yazi());
        b.SetVERGINO(yazi());
        b.SetYETKILI(yazi());
        b.SetAnaGrup(yazi());
        b.SetAltGrup(yazi());
        b.SetOzelKod(yazi());
        b.SetTLBORC(q.value(i++).toDouble());
        b.SetTLALACAK(q.value(i++).toDouble());
        b.SetTLBAKIYE(q.value(i++).toDouble());
        b.SetSATICIADI(yazi());
        b.SetSATICIMAIL(yazi());
        b.SetSATICITELEFON(yazi());
    }
    c.SonucKayit(&b);
}

void EchoString(TCagriBaglami& c) {
    c.Sonuc(c.Yazi(0));
}

// Reversed by code points, so letters outside the BMP stay whole.
void ReverseString(TCagriBaglami& c) {
    QList<uint> harfler = c.Yazi(0).toUcs4();
    std::reverse(harfler.begin(), harfler.end());
    c.Sonuc(QString::fromUcs4(reinterpret_cast<const char32_t*>(harfler.constData()), harfler.size()));
}

} // namespace

void OturumMetotlari(TMetotTablosu& tablo) {
    tablo.insert(QStringLiteral("BuyukGetir"), {BuyukGetir});
    tablo.insert(QStringLiteral("MobilCariBilgisiGetir"), {MobilCariBilgisiGetir, {{0, TArgumanRolu::KullaniciNo}}});
    tablo.insert(QStringLiteral("EchoString"), {EchoString});
    tablo.insert(QStringLiteral("ReverseString"), {ReverseString});
}
