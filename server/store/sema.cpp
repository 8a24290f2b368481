#include "server/store/sema.h"

#include "server/store/arama.h"
#include "server/store/lehce.h"
#include "server/store/parola.h"
#include "server/store/veritabani.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <span>
#include <vector>

// Column types are the standard ones (INTEGER, DOUBLE PRECISION, TEXT, BLOB) so that the same
// statements serve both engines (SemaMetni of lehce.h spells BLOB and self-numbering keys for
// PostgreSQL); the item search index, different on each engine, is made by arama.cpp. Dates are OLE Automation dates
// (DOUBLE PRECISION), times "HH:mm:ss" texts. Column names are those of the wire tables wherever the client reads them.

namespace {

const char* const tablolarSurum1[] = {
    // Server settings: ISTEMCI_SURUMU (client version), KAYANYAZI (ticker HTML), USD, EUR.
    R"(CREATE TABLE AYARLAR (
        ANAHTAR TEXT PRIMARY KEY,
        DEGER TEXT NOT NULL))",

    R"(CREATE TABLE SATICILAR (
        SATICINO INTEGER PRIMARY KEY,
        SATICIADI TEXT NOT NULL,
        SATICITELEFON TEXT NOT NULL DEFAULT '',
        SATICIMAIL TEXT NOT NULL DEFAULT ''))",

    // Customer accounts. TLBORC/TLALACAK are the sums of the account's movements, TLBAKIYE
    // their difference; whoever writes a movement keeps them in step.
    R"(CREATE TABLE CARILER (
        CARINO INTEGER PRIMARY KEY,
        CARIKOD TEXT NOT NULL UNIQUE,
        CARIADI TEXT NOT NULL,
        ADRES1 TEXT NOT NULL DEFAULT '',
        ADRES2 TEXT NOT NULL DEFAULT '',
        ILCE TEXT NOT NULL DEFAULT '',
        IL TEXT NOT NULL DEFAULT '',
        ULKE TEXT NOT NULL DEFAULT '',
        TEL1 TEXT NOT NULL DEFAULT '',
        TEL2 TEXT NOT NULL DEFAULT '',
        FAX1 TEXT NOT NULL DEFAULT '',
        FAX2 TEXT NOT NULL DEFAULT '',
        GSM TEXT NOT NULL DEFAULT '',
        EMAIL TEXT NOT NULL DEFAULT '',
        VERGIDAIRESI TEXT NOT NULL DEFAULT '',
        VERGINO TEXT NOT NULL DEFAULT '',
        YETKILI TEXT NOT NULL DEFAULT '',
        ANAGRUP TEXT NOT NULL DEFAULT '',
        ALTGRUP TEXT NOT NULL DEFAULT '',
        OZELKOD TEXT NOT NULL DEFAULT '',
        KOD1 TEXT NOT NULL DEFAULT '',
        KOD2 TEXT NOT NULL DEFAULT '',
        KOD3 TEXT NOT NULL DEFAULT '',
        KOD4 TEXT NOT NULL DEFAULT '',
        KOD5 TEXT NOT NULL DEFAULT '',
        INDIRIM DOUBLE PRECISION NOT NULL DEFAULT 0,
        VADE INTEGER NOT NULL DEFAULT 30,
        VADEKONTROLGUN INTEGER NOT NULL DEFAULT 0,
        VADEKONTROLAY INTEGER NOT NULL DEFAULT 0,
        SATICINO INTEGER REFERENCES SATICILAR (SATICINO),
        TLBORC DOUBLE PRECISION NOT NULL DEFAULT 0,
        TLALACAK DOUBLE PRECISION NOT NULL DEFAULT 0,
        TLBAKIYE DOUBLE PRECISION NOT NULL DEFAULT 0,
        SIPARISALINIR INTEGER NOT NULL DEFAULT 1,
        AKTIF INTEGER NOT NULL DEFAULT 1))",
    "CREATE INDEX CARILER_SATICI ON CARILER (SATICINO)",

    // Users. MUSTERITIPI 1 and 2 are sales staff, 3 and 4 dealer logins; CARINO is the dealer's
    // own account (NULL for staff), SATICINO the staff member's own or the dealer's representative.
    // SIFRE holds the password's Argon2id hash (parola.h) from step 2 on, never the password.
    R"(CREATE TABLE KULLANICILAR (
        SIRANO INTEGER PRIMARY KEY,
        ADI TEXT NOT NULL UNIQUE,
        SIFRE TEXT NOT NULL,
        AKTIF INTEGER NOT NULL DEFAULT 1,
        MUSTERITIPI INTEGER NOT NULL CHECK (MUSTERITIPI BETWEEN 1 AND 4),
        EMAIL TEXT NOT NULL DEFAULT '',
        CARINO INTEGER REFERENCES CARILER (CARINO),
        SATICINO INTEGER REFERENCES SATICILAR (SATICINO)))",

    // Machine identifiers bound to users: the login finds its session by BILGISAYARID.
    R"(CREATE TABLE MAKINELER (
        BILGISAYARID TEXT PRIMARY KEY,
        KULLANICISIRANO INTEGER NOT NULL REFERENCES KULLANICILAR (SIRANO) ON DELETE CASCADE,
        BAGLANTITARIHI DOUBLE PRECISION NOT NULL))",
    "CREATE INDEX MAKINELER_KULLANICI ON MAKINELER (KULLANICISIRANO)",

    // Items. DURUM is the stock state (0 Yok, 1 Var, 2 Telefon Açınız, 3 Yolda, 4 Özel Sipariş,
    // 5 Tedarik Sürecinde; NULL = none given). K = campaign item (KAMPFIYAT applies), Y = new
    // item, RESIM = a picture exists in STOK_RESIMLERI.
    R"(CREATE TABLE STOKLAR (
        STOK_STOKNO INTEGER PRIMARY KEY,
        KOD TEXT NOT NULL,
        ADI TEXT NOT NULL,
        DIGERADI TEXT NOT NULL DEFAULT '',
        OEM1 TEXT NOT NULL DEFAULT '',
        OEM2 TEXT NOT NULL DEFAULT '',
        OEM3 TEXT NOT NULL DEFAULT '',
        OEM4 TEXT NOT NULL DEFAULT '',
        OEMNO TEXT NOT NULL DEFAULT '',
        BARKOD TEXT NOT NULL DEFAULT '',
        BARKOD_BARKODNO INTEGER NOT NULL DEFAULT 0,
        MARKA TEXT NOT NULL DEFAULT '',
        MODEL TEXT NOT NULL DEFAULT '',
        FINISHKOD TEXT NOT NULL DEFAULT '',
        URETICIKODU TEXT NOT NULL DEFAULT '',
        ANAGRUP TEXT NOT NULL DEFAULT '',
        ALTGRUP TEXT NOT NULL DEFAULT '',
        DEPARTMAN TEXT NOT NULL DEFAULT '',
        OZELKOD TEXT NOT NULL DEFAULT '',
        PKOD TEXT NOT NULL DEFAULT '',
        DPKOD TEXT NOT NULL DEFAULT '',
        RENK TEXT NOT NULL DEFAULT '',
        BEDEN TEXT NOT NULL DEFAULT '',
        BIRIM TEXT NOT NULL DEFAULT 'ADET',
        KDV DOUBLE PRECISION NOT NULL DEFAULT 20,
        KUR TEXT NOT NULL DEFAULT 'TL',
        LISTEFIYAT1 DOUBLE PRECISION NOT NULL DEFAULT 0,
        KAMPFIYAT DOUBLE PRECISION NOT NULL DEFAULT 0,
        K INTEGER NOT NULL DEFAULT 0,
        Y INTEGER NOT NULL DEFAULT 0,
        KALAN DOUBLE PRECISION NOT NULL DEFAULT 0,
        DURUM INTEGER CHECK (DURUM BETWEEN 0 AND 5),
        RESIM INTEGER NOT NULL DEFAULT 0,
        ALINANSIPARIS DOUBLE PRECISION NOT NULL DEFAULT 0,
        VERILENSIPARIS DOUBLE PRECISION NOT NULL DEFAULT 0,
        AKTIF INTEGER NOT NULL DEFAULT 1))",
    "CREATE INDEX STOKLAR_KAMPANYA ON STOKLAR (K)",
    "CREATE INDEX STOKLAR_YENI ON STOKLAR (Y)",
    "CREATE INDEX STOKLAR_GRUP ON STOKLAR (ANAGRUP, ALTGRUP)",

    // Item pictures (JPEG), apart from the items so that item rows stay small.
    R"(CREATE TABLE STOK_RESIMLERI (
        STOK_STOKNO INTEGER PRIMARY KEY REFERENCES STOKLAR (STOK_STOKNO) ON DELETE CASCADE,
        RESIM BLOB NOT NULL))",

    // Discount rates of a customer: a rule per brand and/or main group ('' = any), up to four
    // rates applied one after the other. See fiyat.h for which rule wins.
    R"(CREATE TABLE CARI_INDIRIMLERI (
        SIRANO INTEGER PRIMARY KEY,
        CARINO INTEGER NOT NULL REFERENCES CARILER (CARINO) ON DELETE CASCADE,
        MARKA TEXT NOT NULL DEFAULT '',
        ANAGRUP TEXT NOT NULL DEFAULT '',
        IND1 DOUBLE PRECISION NOT NULL DEFAULT 0,
        IND2 DOUBLE PRECISION NOT NULL DEFAULT 0,
        IND3 DOUBLE PRECISION NOT NULL DEFAULT 0,
        IND4 DOUBLE PRECISION NOT NULL DEFAULT 0,
        UNIQUE (CARINO, MARKA, ANAGRUP)))",

    // Basket lines. The amounts are computed by the server when a line is written (fiyat.h).
    // VERENIDNO is the placing user's SIRANO, VERENSIRANO that user's SATICINO (0 for a dealer).
    R"(CREATE TABLE SEPET (
        SIRANO INTEGER PRIMARY KEY,
        CARINO INTEGER NOT NULL REFERENCES CARILER (CARINO),
        STOK_STOKNO INTEGER NOT NULL REFERENCES STOKLAR (STOK_STOKNO),
        BARKOD TEXT NOT NULL DEFAULT '',
        STOKADI TEXT NOT NULL DEFAULT '',
        MIKTAR DOUBLE PRECISION NOT NULL,
        BIRIMFIYAT DOUBLE PRECISION NOT NULL,
        INDIRIMORANI1 DOUBLE PRECISION NOT NULL DEFAULT 0,
        INDIRIMORANI2 DOUBLE PRECISION NOT NULL DEFAULT 0,
        INDIRIMORANI3 DOUBLE PRECISION NOT NULL DEFAULT 0,
        INDIRIMORANI4 DOUBLE PRECISION NOT NULL DEFAULT 0,
        NETBIRIMFIYAT DOUBLE PRECISION NOT NULL,
        TUTAR DOUBLE PRECISION NOT NULL,
        INDIRIMTUTAR DOUBLE PRECISION NOT NULL,
        NETTUTAR DOUBLE PRECISION NOT NULL,
        KDV DOUBLE PRECISION NOT NULL,
        VERGITUTARI DOUBLE PRECISION NOT NULL,
        KDVLITUTAR DOUBLE PRECISION NOT NULL,
        K INTEGER NOT NULL DEFAULT 0,
        SEC INTEGER NOT NULL DEFAULT 0,
        VEREN TEXT NOT NULL DEFAULT '',
        VERENIDNO INTEGER NOT NULL DEFAULT 0,
        VERENSIRANO INTEGER NOT NULL DEFAULT 0,
        TARIH DOUBLE PRECISION NOT NULL,
        SAAT TEXT NOT NULL DEFAULT '',
        KUR TEXT NOT NULL DEFAULT 'TL',
        KURTL DOUBLE PRECISION NOT NULL DEFAULT 1,
        ACIKLAMA TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX SEPET_CARI ON SEPET (CARINO, STOK_STOKNO)",

    // Order states; the customer-selection list code n is DURUMNO + 1 (list 1 is the basket).
    R"(CREATE TABLE SIPARIS_DURUMLARI (
        DURUMNO INTEGER PRIMARY KEY,
        DURUMADI TEXT NOT NULL))",

    R"(CREATE TABLE TESLIM_SEKILLERI (
        TESLIMID INTEGER PRIMARY KEY,
        ADI TEXT NOT NULL,
        SIRA INTEGER NOT NULL DEFAULT 0))",

    R"(CREATE TABLE KARGO_TURLERI (
        KARGOTURID INTEGER PRIMARY KEY,
        ADI TEXT NOT NULL,
        SIRA INTEGER NOT NULL DEFAULT 0))",

    R"(CREATE TABLE KARGO_FIRMALARI (
        SIRANO INTEGER PRIMARY KEY,
        KARGOTURID INTEGER NOT NULL REFERENCES KARGO_TURLERI (KARGOTURID),
        ADI TEXT NOT NULL,
        UYARI TEXT NOT NULL DEFAULT '',
        SIRA INTEGER NOT NULL DEFAULT 0))",
    "CREATE INDEX KARGO_FIRMALARI_TUR ON KARGO_FIRMALARI (KARGOTURID, SIRA)",

    // Orders. VERENINNOTU is the customer's message, ALANNOTU the distributor's note,
    // SATICINOTU the representative's note; SATICINO the customer's representative when ordered.
    // Totals are the sums of the lines.
    R"(CREATE TABLE SIPARISLER (
        IDNO INTEGER PRIMARY KEY,
        CARINO INTEGER NOT NULL REFERENCES CARILER (CARINO),
        TARIH DOUBLE PRECISION NOT NULL,
        SAAT TEXT NOT NULL DEFAULT '',
        DURUM INTEGER NOT NULL DEFAULT 1 REFERENCES SIPARIS_DURUMLARI (DURUMNO),
        TESLIMID INTEGER REFERENCES TESLIM_SEKILLERI (TESLIMID),
        KARGOTURID INTEGER REFERENCES KARGO_TURLERI (KARGOTURID),
        KARGOID INTEGER REFERENCES KARGO_FIRMALARI (SIRANO),
        VEREN TEXT NOT NULL DEFAULT '',
        VERENIDNO INTEGER NOT NULL DEFAULT 0,
        SATICINO INTEGER REFERENCES SATICILAR (SATICINO),
        VERENINNOTU TEXT NOT NULL DEFAULT '',
        ALANNOTU TEXT NOT NULL DEFAULT '',
        SATICINOTU TEXT NOT NULL DEFAULT '',
        KUR TEXT NOT NULL DEFAULT 'TL',
        KURTL DOUBLE PRECISION NOT NULL DEFAULT 1))",
    "CREATE INDEX SIPARISLER_CARI ON SIPARISLER (CARINO, IDNO)",
    "CREATE INDEX SIPARISLER_DURUM ON SIPARISLER (DURUM, CARINO)",
    "CREATE INDEX SIPARISLER_TARIH ON SIPARISLER (TARIH)",

    // Order lines. The open back-order balance of a line is MIKTAR - TESLIMEDILEN while
    // KAPANDI = 0 (KAPANDI = 1: the balance was cancelled). ILKFIYAT is the unit price as
    // ordered, BIRIMFIYAT the price in force (a price change keeps ILKFIYAT).
    R"(CREATE TABLE SIPARIS_SATIRLARI (
        SIRANO INTEGER PRIMARY KEY,
        IDNO INTEGER NOT NULL REFERENCES SIPARISLER (IDNO) ON DELETE CASCADE,
        STOK_STOKNO INTEGER NOT NULL REFERENCES STOKLAR (STOK_STOKNO),
        SEPETSIRANO INTEGER NOT NULL DEFAULT 0,
        BARKOD TEXT NOT NULL DEFAULT '',
        STOKADI TEXT NOT NULL DEFAULT '',
        MIKTAR DOUBLE PRECISION NOT NULL,
        TESLIMEDILEN DOUBLE PRECISION NOT NULL DEFAULT 0,
        KAPANDI INTEGER NOT NULL DEFAULT 0,
        ILKFIYAT DOUBLE PRECISION NOT NULL,
        BIRIMFIYAT DOUBLE PRECISION NOT NULL,
        INDIRIMORANI1 DOUBLE PRECISION NOT NULL DEFAULT 0,
        INDIRIMORANI2 DOUBLE PRECISION NOT NULL DEFAULT 0,
        INDIRIMORANI3 DOUBLE PRECISION NOT NULL DEFAULT 0,
        INDIRIMORANI4 DOUBLE PRECISION NOT NULL DEFAULT 0,
        NETBIRIMFIYAT DOUBLE PRECISION NOT NULL,
        TUTAR DOUBLE PRECISION NOT NULL,
        INDIRIMTUTAR DOUBLE PRECISION NOT NULL,
        NETTUTAR DOUBLE PRECISION NOT NULL,
        KDV DOUBLE PRECISION NOT NULL,
        VERGITUTARI DOUBLE PRECISION NOT NULL,
        KDVLITUTAR DOUBLE PRECISION NOT NULL,
        K INTEGER NOT NULL DEFAULT 0,
        VEREN TEXT NOT NULL DEFAULT '',
        VERENIDNO INTEGER NOT NULL DEFAULT 0,
        VERENSIRANO INTEGER NOT NULL DEFAULT 0,
        TARIH DOUBLE PRECISION NOT NULL,
        SAAT TEXT NOT NULL DEFAULT '',
        KUR TEXT NOT NULL DEFAULT 'TL',
        KURTL DOUBLE PRECISION NOT NULL DEFAULT 1,
        ACIKLAMA TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX SIPARIS_SATIRLARI_SIPARIS ON SIPARIS_SATIRLARI (IDNO)",
    "CREATE INDEX SIPARIS_SATIRLARI_STOK ON SIPARIS_SATIRLARI (STOK_STOKNO)",

    // Account movements, the rows of the statement. TURADI: "Devir", "Satış Faturası",
    // "İade Faturası", "Tahsilat", "Tediye". IDNO is the document number that the invoice
    // (FATURALAR) or the collection (TAHSILATLAR) shares. The running balance is not stored:
    // it follows from the order TARIH, IDNO.
    R"(CREATE TABLE CARI_HAREKETLER (
        IDNO INTEGER PRIMARY KEY,
        CARINO INTEGER NOT NULL REFERENCES CARILER (CARINO),
        TARIH DOUBLE PRECISION NOT NULL,
        VADETARIHI DOUBLE PRECISION NOT NULL,
        TURADI TEXT NOT NULL,
        EVRAK TEXT NOT NULL DEFAULT '',
        BORC DOUBLE PRECISION NOT NULL DEFAULT 0,
        ALACAK DOUBLE PRECISION NOT NULL DEFAULT 0,
        KUR TEXT NOT NULL DEFAULT 'TL',
        ACIKLAMA TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX CARI_HAREKETLER_CARI ON CARI_HAREKETLER (CARINO, TARIH, IDNO)",

    // Invoice headers and totals; the customer is that of the movement with the same IDNO.
    R"(CREATE TABLE FATURALAR (
        IDNO INTEGER PRIMARY KEY REFERENCES CARI_HAREKETLER (IDNO) ON DELETE CASCADE,
        EVRAKNO TEXT NOT NULL,
        STOKHAR_HAREKETTARIHI DOUBLE PRECISION NOT NULL,
        STOKHAR_HAREKETTIPI2 TEXT NOT NULL,
        STOKHAR_VADE INTEGER NOT NULL DEFAULT 0,
        SATICINO INTEGER REFERENCES SATICILAR (SATICINO),
        IRSALIYEEVRAKNO TEXT NOT NULL DEFAULT '',
        STOKHAR_IRSTARIHI DOUBLE PRECISION,
        IRSALIYETIP2 TEXT NOT NULL DEFAULT '',
        SIPARISIDNO INTEGER REFERENCES SIPARISLER (IDNO),
        TOPLAM DOUBLE PRECISION NOT NULL,
        TOPLAMINDIRIM DOUBLE PRECISION NOT NULL,
        MATRAH DOUBLE PRECISION NOT NULL,
        KDVTUTAR DOUBLE PRECISION NOT NULL,
        KDVDAHIL DOUBLE PRECISION NOT NULL))",

    R"(CREATE TABLE FATURA_SATIRLARI (
        SIRANO INTEGER PRIMARY KEY,
        IDNO INTEGER NOT NULL REFERENCES FATURALAR (IDNO) ON DELETE CASCADE,
        STOK_STOKNO INTEGER NOT NULL REFERENCES STOKLAR (STOK_STOKNO),
        STOKHAR_MIKTAR DOUBLE PRECISION NOT NULL,
        STOKHAR_TLBIRIMFIYATI DOUBLE PRECISION NOT NULL,
        STOKHAR_TLTUTAR DOUBLE PRECISION NOT NULL,
        STOKHAR_INDIRIM1 DOUBLE PRECISION NOT NULL DEFAULT 0,
        STOKHAR_INDIRIM2 DOUBLE PRECISION NOT NULL DEFAULT 0,
        STOKHAR_INDIRIM3 DOUBLE PRECISION NOT NULL DEFAULT 0,
        STOKHAR_INDIRIM4 DOUBLE PRECISION NOT NULL DEFAULT 0,
        STOKHAR_TOPLAMINDIRIM DOUBLE PRECISION NOT NULL DEFAULT 0,
        STOKHAR_TOPLAMMASRAF DOUBLE PRECISION NOT NULL DEFAULT 0,
        STOKHAR_NETTLBIRIMFIYATI DOUBLE PRECISION NOT NULL,
        STOKHAR_NETTLTUTAR DOUBLE PRECISION NOT NULL,
        KDV DOUBLE PRECISION NOT NULL,
        STOKHAR_TLVERGI DOUBLE PRECISION NOT NULL,
        STOKHAR_SAAT TEXT NOT NULL DEFAULT '',
        SATIRACIKLAMASI TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX FATURA_SATIRLARI_FATURA ON FATURA_SATIRLARI (IDNO)",

    // Rows of a collection or payment document (IDNO of its movement). CINS: "Nakit",
    // "Kredi Kartı", "Çek", "Senet", "Havale/EFT"; VADE is the due date of a cheque or note.
    R"(CREATE TABLE TAHSILATLAR (
        SIRANO INTEGER PRIMARY KEY,
        IDNO INTEGER NOT NULL REFERENCES CARI_HAREKETLER (IDNO) ON DELETE CASCADE,
        TARIH DOUBLE PRECISION NOT NULL,
        SAAT TEXT NOT NULL DEFAULT '',
        TURU TEXT NOT NULL,
        CINS TEXT NOT NULL,
        VADE DOUBLE PRECISION NOT NULL,
        TUTAR DOUBLE PRECISION NOT NULL,
        DOVIZTUTAR DOUBLE PRECISION NOT NULL DEFAULT 0,
        KUR TEXT NOT NULL DEFAULT 'TL',
        KURTL DOUBLE PRECISION NOT NULL DEFAULT 1,
        EVRAKNO TEXT NOT NULL DEFAULT '',
        REF TEXT NOT NULL DEFAULT '',
        ACIKLAMA TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX TAHSILATLAR_HAREKET ON TAHSILATLAR (IDNO)",

    // Card payments through the virtual POS, with their receipt (PDF); IDNO is the collection.
    R"(CREATE TABLE SANALPOS_ODEMELERI (
        SIRANO INTEGER PRIMARY KEY,
        IDNO INTEGER NOT NULL UNIQUE REFERENCES CARI_HAREKETLER (IDNO) ON DELETE CASCADE,
        TARIH DOUBLE PRECISION NOT NULL,
        TUTAR DOUBLE PRECISION NOT NULL,
        KARTNO TEXT NOT NULL,
        ONAYKODU TEXT NOT NULL,
        PDF BLOB NOT NULL))",

    // Announcements (also the opening advertisements), shown in SIRA order. ARAMA:
    // "#KAMPANYA#", "#YENİ#", a search text, or empty.
    R"(CREATE TABLE DUYURULAR (
        SIRANO INTEGER PRIMARY KEY,
        SIRA INTEGER NOT NULL,
        BASLIK TEXT NOT NULL,
        RESIM BLOB,
        ARAMA TEXT NOT NULL DEFAULT '',
        AKTIF INTEGER NOT NULL DEFAULT 1))",

    // The three banners: 1 header (GIF), 2 upper strip (GIF), 3 lower strip (BMP).
    R"(CREATE TABLE BANNERLAR (
        BANNERNO INTEGER PRIMARY KEY CHECK (BANNERNO BETWEEN 1 AND 3),
        BICIM TEXT NOT NULL,
        RESIM BLOB))",

    // Mails and requests: TUR "CARI" (account or password request), "NORMAL" (free mail),
    // "FORM" (the web site's request form).
    R"(CREATE TABLE MAILLER (
        SIRANO INTEGER PRIMARY KEY,
        TARIH DOUBLE PRECISION NOT NULL,
        TUR TEXT NOT NULL,
        CARINO INTEGER NOT NULL DEFAULT 0,
        BILGISAYARID TEXT NOT NULL DEFAULT '',
        BASLIK TEXT NOT NULL DEFAULT '',
        FIRMAADI TEXT NOT NULL DEFAULT '',
        ADRES1 TEXT NOT NULL DEFAULT '',
        ADRES2 TEXT NOT NULL DEFAULT '',
        ILCE TEXT NOT NULL DEFAULT '',
        SEHIR TEXT NOT NULL DEFAULT '',
        TELEFON TEXT NOT NULL DEFAULT '',
        FAX TEXT NOT NULL DEFAULT '',
        VD TEXT NOT NULL DEFAULT '',
        VN TEXT NOT NULL DEFAULT '',
        YETKILI TEXT NOT NULL DEFAULT '',
        KULLANICIADI TEXT NOT NULL DEFAULT '',
        SIFRE TEXT NOT NULL DEFAULT '',
        MAIL TEXT NOT NULL DEFAULT '',
        KARGOAMBAR TEXT NOT NULL DEFAULT '',
        KONU TEXT NOT NULL DEFAULT ''))",

    R"(CREATE TABLE CIKISLAR (
        SIRANO INTEGER PRIMARY KEY,
        TARIH DOUBLE PRECISION NOT NULL,
        BILGISAYARID TEXT NOT NULL DEFAULT '',
        KULLANICISIRANO INTEGER NOT NULL DEFAULT 0,
        ADI TEXT NOT NULL DEFAULT '',
        BILGISAYARADI TEXT NOT NULL DEFAULT '',
        DISIP TEXT NOT NULL DEFAULT '',
        ICIP TEXT NOT NULL DEFAULT ''))",

    R"(CREATE TABLE ARAMALAR (
        SIRANO INTEGER PRIMARY KEY,
        TARIH DOUBLE PRECISION NOT NULL,
        KULLANICISIRANO INTEGER NOT NULL DEFAULT 0,
        CARINO INTEGER NOT NULL DEFAULT 0,
        ARANAN TEXT NOT NULL,
        ADET INTEGER NOT NULL DEFAULT 0))",
};

const char* const verilerSurum1[] = {
    "INSERT INTO SIPARIS_DURUMLARI (DURUMNO, DURUMADI) VALUES (1, 'Alındı')",
    "INSERT INTO SIPARIS_DURUMLARI (DURUMNO, DURUMADI) VALUES (2, 'Onaylandı')",
    "INSERT INTO SIPARIS_DURUMLARI (DURUMNO, DURUMADI) VALUES (3, 'Görüldü')",
    "INSERT INTO SIPARIS_DURUMLARI (DURUMNO, DURUMADI) VALUES (4, 'Parçalı Hazırlandı')",
    "INSERT INTO SIPARIS_DURUMLARI (DURUMNO, DURUMADI) VALUES (5, 'Hazırlandı')",
    "INSERT INTO SIPARIS_DURUMLARI (DURUMNO, DURUMADI) VALUES (6, 'Sevk Edildi')",
    "INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('ISTEMCI_SURUMU', '2')",
    "INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('KAYANYAZI', '')",
    "INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('USD', '0')",
    "INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('EUR', '0')",
};

void Komutlar(const QSqlDatabase& db, std::span<const char* const> komutlar) {
    for (const char* komut : komutlar)
        Calistir(db, SemaMetni(db, QString::fromUtf8(komut)));
}

void Surum1(const QSqlDatabase& db) {
    Komutlar(db, tablolarSurum1);
    AramaDiziniOlustur(db);
    Komutlar(db, verilerSurum1);
}

// Passwords only as Argon2id hashes: every password kept in clear is hashed, and the mail
// table no longer has a place for one.
void Surum2(const QSqlDatabase& db) {
    QSqlQuery q = Calistir(db, QStringLiteral("SELECT SIRANO, SIFRE FROM KULLANICILAR"));
    std::vector<std::pair<int, QString>> aciklar;
    while (q.next())
        if (!ParolaOzetiMi(q.value(1).toString()))
            aciklar.emplace_back(q.value(0).toInt(), q.value(1).toString());
    for (const auto& [siraNo, parola] : aciklar)
        Calistir(db, QStringLiteral("UPDATE KULLANICILAR SET SIFRE = ? WHERE SIRANO = ?"),
                 {ParolaOzeti(parola), siraNo});
    Calistir(db, QStringLiteral("ALTER TABLE MAILLER DROP COLUMN SIFRE"));
}

// The outbox: every stored mail and request is forwarded by e-mail from here (server/posta). A
// mail records who sent it and from which address (the anonymous request form is limited per
// address). Mails stored before are put into the outbox too, so that none is lost.
const char* const tablolarSurum3[] = {
    "ALTER TABLE MAILLER ADD COLUMN KULLANICISIRANO INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE MAILLER ADD COLUMN ISTEMCIADRESI TEXT NOT NULL DEFAULT ''",
    "CREATE INDEX MAILLER_ISTEMCI ON MAILLER (TUR, ISTEMCIADRESI, TARIH)",

    // DURUM 0 waiting, 1 sent (the relay accepted it). Times are seconds since the Unix epoch:
    // SONRAKIDENEME when it may be tried, TUTMABITISI until when the sender SAHIP holds it,
    // GONDERIM when it was accepted. MESAJKIMLIGI is its Message-ID, the same on every attempt.
    R"(CREATE TABLE GIDEN_POSTALAR (
        SIRANO INTEGER PRIMARY KEY,
        MAILSIRANO INTEGER NOT NULL UNIQUE REFERENCES MAILLER (SIRANO) ON DELETE CASCADE,
        MESAJKIMLIGI TEXT NOT NULL UNIQUE,
        DURUM INTEGER NOT NULL DEFAULT 0 CHECK (DURUM IN (0, 1)),
        DENEME INTEGER NOT NULL DEFAULT 0,
        SONRAKIDENEME BIGINT NOT NULL,
        SAHIP TEXT NOT NULL DEFAULT '',
        TUTMABITISI BIGINT NOT NULL DEFAULT 0,
        GONDERIM BIGINT,
        SONHATA TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX GIDEN_POSTALAR_SIRA ON GIDEN_POSTALAR (DURUM, SONRAKIDENEME)",
};

void Surum3(const QSqlDatabase& db) {
    Komutlar(db, tablolarSurum3);
    QSqlQuery q = Calistir(db, QStringLiteral("SELECT SIRANO FROM MAILLER ORDER BY SIRANO"));
    std::vector<int> mailler;
    while (q.next())
        mailler.push_back(q.value(0).toInt());
    const qint64 simdi = QDateTime::currentSecsSinceEpoch();
    for (const int no : mailler)
        Calistir(
            db, QStringLiteral("INSERT INTO GIDEN_POSTALAR (MAILSIRANO, MESAJKIMLIGI, SONRAKIDENEME) VALUES (?, ?, ?)"),
            {no, QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@tevrano-sunucu"), simdi});
}

// Basket line numbers come from a counter instead of the highest number + 1: two writers on
// several server processes cannot draw the same one, and a number once given never comes back.
void Surum4(const QSqlDatabase& db) {
    SayacOlustur(db, QStringLiteral("SEPET_SIRANO"));
    SepetSayaciniEsitle(db);
}

// Failed logins are counted in the database, so the lock after repeated failures holds on every
// server process of the database. ANAHTAR is the user name and the client address; times are
// milliseconds since the Unix epoch.
const char* const tablolarSurum5[] = {
    R"(CREATE TABLE GIRIS_HATALARI (
        SIRANO INTEGER PRIMARY KEY,
        ANAHTAR TEXT NOT NULL,
        ZAMAN BIGINT NOT NULL))",
    "CREATE INDEX GIRIS_HATALARI_ANAHTAR ON GIRIS_HATALARI (ANAHTAR, ZAMAN)",
    "CREATE INDEX GIRIS_HATALARI_ZAMAN ON GIRIS_HATALARI (ZAMAN)",
    R"(CREATE TABLE GIRIS_KILITLERI (
        ANAHTAR TEXT PRIMARY KEY,
        BITIS BIGINT NOT NULL))",
};

void Surum5(const QSqlDatabase& db) {
    Komutlar(db, tablolarSurum5);
}

struct TGoc {
    int surum;
    const char* aciklama;
    void (*uygula)(const QSqlDatabase&);
};

// Steps in order; a new step is appended here and never changes once released.
const TGoc goclar[] = {
    {1, "Alan şeması, arama dizini", Surum1},
    {2, "Parolalar Argon2id özeti olarak", Surum2},
    {3, "Posta kutusu", Surum3},
    {4, "Sepet satır numarası sayacı", Surum4},
    {5, "Giriş hataları veritabanında", Surum5},
};

bool SurumTablosuVar(const QSqlDatabase& db) {
    return db.tables().contains(QStringLiteral("SEMA_SURUMU"), Qt::CaseInsensitive);
}

void SurumTablosunuOlustur(const QSqlDatabase& db) {
    Calistir(db,
             QStringLiteral("CREATE TABLE IF NOT EXISTS SEMA_SURUMU ("
                            "SURUM INTEGER NOT NULL PRIMARY KEY, ACIKLAMA TEXT NOT NULL, UYGULANDI TEXT NOT NULL)"));
}

void Uygula(const QSqlDatabase& db, const TGoc& goc) {
    TIslem islem(db);
    if (SemaSurumu(db) >= goc.surum) // another process got there first
        return;
    goc.uygula(db);
    Calistir(db, QStringLiteral("INSERT INTO SEMA_SURUMU (SURUM, ACIKLAMA, UYGULANDI) VALUES (?, ?, ?)"),
             {goc.surum, QString::fromUtf8(goc.aciklama), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    islem.Onayla();
}

} // namespace

void SepetSayaciniEsitle(const QSqlDatabase& db) {
    const qint64 sepette = TekDeger(db, QStringLiteral("SELECT COALESCE(MAX(SIRANO), 0) FROM SEPET")).toLongLong();
    const qint64 sipariste =
        TekDeger(db, QStringLiteral("SELECT COALESCE(MAX(SEPETSIRANO), 0) FROM SIPARIS_SATIRLARI")).toLongLong();
    SayaciYukselt(db, QStringLiteral("SEPET_SIRANO"), std::max(sepette, sipariste));
}

void NumaralariEsitle(const QSqlDatabase& db) {
    KendiNumaralariniEsitle(db);
    SepetSayaciniEsitle(db);
}

int SemaSurumu(const QSqlDatabase& db) {
    if (!SurumTablosuVar(db))
        return 0;
    return TekDeger(db, QStringLiteral("SELECT COALESCE(MAX(SURUM), 0) FROM SEMA_SURUMU")).toInt();
}

int SonSemaSurumu() {
    return std::end(goclar)[-1].surum;
}

void Guncelle(const QSqlDatabase& db) {
    const TGocKilidi kilit(db);
    if (!SurumTablosuVar(db)) {
        TIslem islem(db);
        SurumTablosunuOlustur(db);
        islem.Onayla();
    }
    const int mevcut = SemaSurumu(db);
    if (mevcut > SonSemaSurumu())
        throw TVeritabaniHatasi(QStringLiteral("Veritabanı şeması %1, bu program en çok %2 sürümünü tanıyor")
                                    .arg(mevcut)
                                    .arg(SonSemaSurumu()));
    for (const TGoc& goc : goclar) {
        if (goc.surum > mevcut)
            Uygula(db, goc);
    }
}
