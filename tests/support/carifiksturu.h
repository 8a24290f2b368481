/*
 * Writes the two customers straight into a database file through a connection named
 * "carifiksturu", and releases that connection before returning. Ekle runs every insert in turn:
 * the customer rows, the basket lines, the orders and their lines, then the ledger movements.
 * SiparisEkle hands back each new order number so that order lines can point at their order.
 * Calistir logs each failing statement and reports it as false. Ekle ANDs those results into one
 * flag, so the later statements still run after a failure.
 */
#pragma once

// Two customers of known content added to a seeded demo database before the server starts:
// 1234 of the first representative (TEMSILCI1) and 1235 of the second.
//   1234: balance 250.50 in its favour; 2 basket lines; orders: 1 received, 2 approved,
//         1 partly prepared; one open back-order line (5 ordered, 2 delivered), one closed and
//         one delivered line; a sales invoice of 1,000.00 on 10 May 2025 and collections of 400.00
//         on 20 May and 850.50 on 25 May.
//   1235: one basket line, one shipped order.

#include "server/store/sema.h"
#include "tests/support/sunucusureci.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace carifiksturu {

inline constexpr int kCari = 1234;
inline constexpr int kBaskaTemsilcininCarisi = 1235;
inline const QString kCariAdi = QStringLiteral("DENEME OTO YEDEK PARÇA");
inline const QString kCariKod = QStringLiteral("120.99.1234");
inline const QString kBaskaCariAdi = QStringLiteral("KONTROL MAKİNA SANAYİ");
inline const QString kTemsilci1Adi = QStringLiteral("AHMET YILMAZ");

// OLE dates of the fixture (2025-05-10, 2025-05-20, 2025-05-25).
inline constexpr double kFaturaTarihi = 45787.0;
// The two collections fall 10 and 15 days after the invoice date.
inline constexpr double kTahsilatTarihi = 45797.0;
inline constexpr double kIkinciTahsilatTarihi = 45802.0;

// Binds the values in order to the statement's `?` placeholders. A failure is logged with the SQL
// and the driver's error, and the function returns false rather than stopping.
inline bool Calistir(QSqlDatabase& db, const QString& sql, const QVariantList& degerler = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (int i = 0; i < degerler.size(); ++i)
        q.bindValue(i, degerler[i]);
    if (!q.exec()) {
        qWarning("fixture: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// Any table name other than "SEPET" writes an order line. For a basket line, `idNo` is the
// customer number and `teslim` and `kapandi` are ignored. For an order line, `idNo` is the order
// number. Prices are fixed: 10 net, 20% VAT giving a tax of 2, so 12 in total.
inline bool SatirEkle(QSqlDatabase& db, const QString& tablo, int idNo, double miktar, double teslim, int kapandi) {
    const QString sql =
        tablo == QLatin1String("SEPET")
            ? QStringLiteral("INSERT INTO SEPET (CARINO, STOK_STOKNO, MIKTAR, BIRIMFIYAT, NETBIRIMFIYAT, TUTAR, "
                             "INDIRIMTUTAR, NETTUTAR, KDV, VERGITUTARI, KDVLITUTAR, TARIH) "
                             "VALUES (?, 1, ?, 10, 10, 10, 0, 10, 20, 2, 12, 45800)")
            : QStringLiteral("INSERT INTO SIPARIS_SATIRLARI (IDNO, STOK_STOKNO, MIKTAR, TESLIMEDILEN, KAPANDI, "
                             "ILKFIYAT, BIRIMFIYAT, NETBIRIMFIYAT, TUTAR, INDIRIMTUTAR, NETTUTAR, KDV, "
                             "VERGITUTARI, KDVLITUTAR, TARIH) VALUES (?, 2, ?, ?, ?, 10, 10, 10, 10, 0, 10, 20, "
                             "2, 12, 45800)");
    return tablo == QLatin1String("SEPET") ? Calistir(db, sql, {idNo, miktar})
                                           : Calistir(db, sql, {idNo, miktar, teslim, kapandi});
}

// Returns 0 when the insert fails or the table yields no row.
inline int SiparisEkle(QSqlDatabase& db, int cariNo, int durum) {
    if (!Calistir(db, QStringLiteral("INSERT INTO SIPARISLER (CARINO, TARIH, DURUM) VALUES (?, 45800, ?)"),
                  {cariNo, durum}))
        return 0;
    // Takes the highest IDNO after the insert as the number of the order just added.
    QSqlQuery q(QStringLiteral("SELECT MAX(IDNO) FROM SIPARISLER"), db);
    return q.next() ? q.value(0).toInt() : 0;
}

// Adds the two customers to the database file `dosya`. False when a statement failed.
inline bool Ekle(const QString& dosya) {
    // ANDed over every statement, so a single false anywhere makes Ekle return false.
    bool tamam = true;
    {
        QSqlDatabase db = TestBaglantisi(dosya, QStringLiteral("carifiksturu"));
        if (!db.isOpen())
            return false;
        const QString cari = QStringLiteral(
            "INSERT INTO CARILER (CARINO, CARIKOD, CARIADI, ADRES1, ILCE, IL, TEL1, GSM, YETKILI, VERGIDAIRESI, "
            "VERGINO, EMAIL, INDIRIM, VADE, SATICINO, TLBORC, TLALACAK, TLBAKIYE) "
            "VALUES (?, ?, ?, 'SANAYİ SİTESİ 4. BLOK NO: 7', 'ODUNPAZARI', 'ESKİŞEHİR', ?, '0532 000 00 00', "
            "'AYŞE TEST', 'ODUNPAZARI V.D.', '1234567890', 'deneme@example.com', 12.5, 45, ?, ?, ?, ?)");
        // Customer 1234 has seller 1, with debt 1000 and credit 1250.5, giving a balance of 1000 −
        // 1250.5 = −250.5. This matches the ledger below: an invoice of 1000 against collections
        // of 400 + 850.5.
        tamam &= Calistir(db, cari,
                          {kCari, kCariKod, kCariAdi, QStringLiteral("0222 555 12 34"), 1, 1000.0, 1250.5, -250.5});
        tamam &= Calistir(db, cari,
                          {kBaskaTemsilcininCarisi, QStringLiteral("120.99.1235"), kBaskaCariAdi,
                           QStringLiteral("0222 555 12 35"), 2, 0.0, 0.0, 0.0});
        tamam &= SatirEkle(db, QStringLiteral("SEPET"), kCari, 1, 0, 0);
        tamam &= SatirEkle(db, QStringLiteral("SEPET"), kCari, 3, 0, 0);
        tamam &= SatirEkle(db, QStringLiteral("SEPET"), kBaskaTemsilcininCarisi, 1, 0, 0);
        // These are order statuses 1, 2, 2 and 4. Only the first and last numbers are kept; the
        // two middle results go unchecked.
        const int alindi = SiparisEkle(db, kCari, 1);
        SiparisEkle(db, kCari, 2);
        SiparisEkle(db, kCari, 2);
        const int parcali = SiparisEkle(db, kCari, 4);
        // Because of `&&` short-circuiting, the order of customer 1235 is only inserted when both
        // earlier numbers are non-zero.
        tamam &= alindi > 0 && parcali > 0 && SiparisEkle(db, kBaskaTemsilcininCarisi, 6) > 0;
        tamam &= SatirEkle(db, QStringLiteral("SIPARIS_SATIRLARI"), parcali, 5, 2, 0); // open: 3 left
        tamam &= SatirEkle(db, QStringLiteral("SIPARIS_SATIRLARI"), parcali, 4, 1, 1); // cancelled balance
        tamam &= SatirEkle(db, QStringLiteral("SIPARIS_SATIRLARI"), parcali, 2, 2, 0); // delivered
        const QString hareket = QStringLiteral("INSERT INTO CARI_HAREKETLER (CARINO, TARIH, VADETARIHI, TURADI, "
                                               "EVRAK, BORC, ALACAK) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // The invoice falls due 30 days after its date; each collection falls due on its own date.
        tamam &= Calistir(db, hareket,
                          {kCari, kFaturaTarihi, kFaturaTarihi + 30, QStringLiteral("Satış Faturası"),
                           QStringLiteral("FTR-1234"), 1000.0, 0.0});
        tamam &= Calistir(db, hareket,
                          {kCari, kTahsilatTarihi, kTahsilatTarihi, QStringLiteral("Tahsilat"),
                           QStringLiteral("THS-1234"), 0.0, 400.0});
        tamam &= Calistir(db, hareket,
                          {kCari, kIkinciTahsilatTarihi, kIkinciTahsilatTarihi, QStringLiteral("Tahsilat"),
                           QStringLiteral("THS-1235"), 0.0, 850.5});
        NumaralariEsitle(db); // the rows were written with their numbers
        db.close();
    }
    // Runs after the scope above has destroyed `db`. Removing the named connection while a handle
    // to it still exists would leave that connection in use.
    QSqlDatabase::removeDatabase(QStringLiteral("carifiksturu"));
    return tamam;
}

} // namespace carifiksturu
