// The account methods: the statement, invoice lines and totals, collection rows, the card
// payment's number and its receipt, through the client's proxy against a real server process,
// checked against the seeded database.
#include "client/remote/baglanti.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;
using datasnap::TDBXReader;
using datasnap::TDSTable;

namespace {

// Every statement, invoice and collection test takes its documents from this customer, and the
// statement test expects it to have more than ten movements.
constexpr int kBayi3Cari = 1; // the demo dealer BAYI3
// Used only as the customer asked for one of BAYI3's invoices, which must come back empty.
constexpr int kBayi4Cari = 2; // the demo dealer BAYI4

// Writes the bytes to a temporary file because pdftotext reads from a path. The "-" argument sends
// the text to standard output, and -layout keeps each printed line together, so the receipt test
// can match "İşlem No : n" on one line.
QString PdfMetni(const QByteArray& pdf) {
    QTemporaryFile dosya;
    // Any failure (the file won't open, the 30 s wait runs out, or the exit code is not zero)
    // yields an empty string, so the later contains checks fail and print that empty text.
    if (!dosya.open())
        return {};
    dosya.write(pdf);
    // Without the flush, buffered bytes could still be in this process when pdftotext reads the
    // file; the file stays open and is removed when it goes out of scope.
    dosya.flush();
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, dosya.fileName(), u"-"_s});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// All slots share one server process, one database handle and one logged-in connection, so rows a
// slot writes, such as customer 4711, stay visible to the slots after it.
class TstSunucuHesap : public QObject {
    Q_OBJECT
private:
    // Owns the server process; it is created first because the database handle needs its file path
    // and the connection needs its port.
    std::unique_ptr<TSunucuSureci> m_sunucu;
    // Reads the server's database directly, to build the expected value for each remote call.
    std::unique_ptr<TTestVeritabani> m_db;
    std::unique_ptr<datasnap::TSQLConnection> m_baglanti;
    // Typed proxy built on the raw pointer of m_baglanti, so it must be destroyed before that
    // connection.
    std::unique_ptr<TServerMethods1Client> m_vekil;

    // The first movement of `cariNo` of type `turAdi`, and of those the first with a card payment
    // when `sanalPos`.
    int Hareket(int cariNo, const QString& turAdi, bool sanalPos = false) const {
        // The LEFT JOIN leaves P.SIRANO null for movements without a card payment, and the CASE
        // turns that into 0 or 1 to match the flag. So sanalPos=false skips card-paid collections.
        // When nothing matches, MIN gives NULL and toInt gives 0, which callers reject with idno >
        // 0.
        return m_db
            ->Deger(u"SELECT MIN(H.IDNO) FROM CARI_HAREKETLER H LEFT JOIN SANALPOS_ODEMELERI P ON P.IDNO = H.IDNO "
                    "WHERE H.CARINO = ? AND H.TURADI = ? AND CASE WHEN P.SIRANO IS NULL THEN 0 ELSE 1 END = ?"_s,
                    {cariNo, turAdi, sanalPos ? 1 : 0})
            .toInt();
    }

private slots:
    // The order is required: create the server, open its database, start the process, and only
    // then connect to the port it listens on.
    void initTestCase() {
        SUNUCU_MOTORU_HAZIR();
        KayitSiniflariniKaydet();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
        QVERIFY(m_sunucu->Baslat());
        m_baglanti = BaglantiAc(m_sunucu->Port(), "TEMSILCI2"); // the sales manager sees every customer
        m_vekil = std::make_unique<TServerMethods1Client>(m_baglanti.get());
    }

    // Tears down in reverse order of construction, so the proxy never outlives the connection and
    // the connection is closed before the process is stopped.
    void cleanupTestCase() {
        m_vekil.reset();
        m_baglanti.reset();
        m_db.reset();
        m_sunucu.reset();
    }

    // Every movement of the customer, by date and then document, with the two columns the
    // client fills; their sum is the balance the database keeps for the customer.
    void statementListsEveryMovementInOrder() {
        const TDSTable t = Tablo(m_vekil->CariEkstreVer(kBayi3Cari));
        QSqlQuery q = m_db->Sorgu(u"SELECT IDNO, TURADI, EVRAK, BORC, ALACAK FROM CARI_HAREKETLER "
                                  "WHERE CARINO = ? ORDER BY TARIH, IDNO"_s,
                                  {kBayi3Cari});
        // Rows are matched by position, and the QVERIFY guards each index, so a short server table
        // fails cleanly instead of reading past its end.
        size_t satir = 0;
        double bakiye = 0;
        for (; q.next(); ++satir) {
            QVERIFY(satir < t.rows.size());
            QCOMPARE(Hucre(t, satir, u"IDNO").toInt(), q.value(0).toInt());
            QCOMPARE(Hucre(t, satir, u"TURADI").toString(), q.value(1).toString());
            QCOMPARE(Hucre(t, satir, u"EVRAK").toString(), q.value(2).toString());
            QCOMPARE(Hucre(t, satir, u"BORC").toDouble(), q.value(3).toDouble());
            QCOMPARE(Hucre(t, satir, u"ALACAK").toDouble(), q.value(4).toDouble());
            QCOMPARE(Hucre(t, satir, u"CARINO").toInt(), kBayi3Cari);
            // Each row adds its debit minus its credit; for example, BORC 100 and ALACAK 40 add 60
            // to the running balance.
            bakiye += q.value(3).toDouble() - q.value(4).toDouble();
        }
        // Ensures the row-by-row comparison actually checked a real history and did not pass on an
        // empty one.
        QVERIFY(satir > 10);
        QCOMPARE(t.rows.size(), satir);
        const double tlBakiye =
            m_db->Deger(u"SELECT TLBAKIYE FROM CARILER WHERE CARINO = ?"_s, {kBayi3Cari}).toDouble();
        // A tolerance of half a kuruş absorbs rounding from summing doubles.
        QVERIFY(std::abs(bakiye - tlBakiye) < 0.005);
        // BAKIYE and D are not database columns, so only their presence and field types are
        // checked.
        const int b = t.ColumnIndex(u"BAKIYE");
        const int d = t.ColumnIndex(u"D");
        QVERIFY(b >= 0 && d >= 0);
        QCOMPARE(t.columns[b].type, datasnap::TFieldType::Double);
        QCOMPARE(t.columns[d].type, datasnap::TFieldType::WideString);
    }

    void statementOfACustomerWithoutMovementsIsEmpty() {
        // A customer with no movements at all; the row stays in the database for the rest of the
        // run.
        m_db->Komut(u"INSERT INTO CARILER (CARINO, CARIKOD, CARIADI, SATICINO) VALUES (4711, 'T.4711', 'BOŞ', 1)"_s);
        const TDSTable t = Tablo(m_vekil->CariEkstreVer(4711));
        QVERIFY(t.rows.empty());
        // Even with no rows, the table still carries its column list.
        QVERIFY(t.ColumnIndex(u"BAKIYE") >= 0);
    }

    // The lines of an invoice and its totals as the database holds them.
    void invoiceLinesAndTotalsAreTheDatabases_data() {
        QTest::addColumn<QString>("turAdi");
        QTest::newRow("sale") << u"Satış Faturası"_s;
        QTest::newRow("return") << u"İade Faturası"_s;
    }
    void invoiceLinesAndTotalsAreTheDatabases() {
        QFETCH(QString, turAdi);
        // The first invoice of that type that has no card payment.
        const int idno = Hareket(kBayi3Cari, turAdi);
        QVERIFY(idno > 0);
        const TDSTable satirlar = Tablo(m_vekil->FaturaGetir(kBayi3Cari, idno));
        // The LEFT JOIN on SATICILAR keeps a line whose invoice has no salesman, giving a null
        // name instead of dropping the line.
        QSqlQuery q = m_db->Sorgu(u"SELECT L.STOKHAR_MIKTAR, L.STOKHAR_TLBIRIMFIYATI, L.STOKHAR_NETTLTUTAR, "
                                  "S.BARKOD, F.EVRAKNO, F.STOKHAR_HAREKETTIPI2, F.STOKHAR_VADE, SA.SATICIADI, "
                                  "F.STOKHAR_HAREKETTARIHI FROM FATURA_SATIRLARI L JOIN FATURALAR F ON F.IDNO = "
                                  "L.IDNO JOIN STOKLAR S ON S.STOK_STOKNO = L.STOK_STOKNO LEFT JOIN SATICILAR SA "
                                  "ON SA.SATICINO = F.SATICINO WHERE L.IDNO = ? ORDER BY L.SIRANO"_s,
                                  {idno});
        size_t satir = 0;
        for (; q.next(); ++satir) {
            QVERIFY(satir < satirlar.rows.size());
            QCOMPARE(Hucre(satirlar, satir, u"STOKHAR_MIKTAR").toDouble(), q.value(0).toDouble());
            QCOMPARE(Hucre(satirlar, satir, u"STOKHAR_TLBIRIMFIYATI").toDouble(), q.value(1).toDouble());
            QCOMPARE(Hucre(satirlar, satir, u"STOKHAR_NETTLTUTAR").toDouble(), q.value(2).toDouble());
            QCOMPARE(Hucre(satirlar, satir, u"BARKOD").toString(), q.value(3).toString());
            QCOMPARE(Hucre(satirlar, satir, u"EVRAKNO").toString(), q.value(4).toString());
            QCOMPARE(Hucre(satirlar, satir, u"STOKHAR_HAREKETTIPI2").toString(), q.value(5).toString());
            QCOMPARE(Hucre(satirlar, satir, u"STOKHAR_VADE").toInt(), q.value(6).toInt());
            QCOMPARE(Hucre(satirlar, satir, u"SATICIADI").toString(), q.value(7).toString());
            QCOMPARE(Hucre(satirlar, satir, u"STOKHAR_HAREKETTARIHI").toDouble(), q.value(8).toDouble());
            QCOMPARE(Hucre(satirlar, satir, u"IDNO").toInt(), idno);
        }
        QVERIFY(satir > 0);
        QCOMPARE(satirlar.rows.size(), satir);

        const TDSTable alt = Tablo(m_vekil->FaturaAltGetir(idno));
        // Totals come back as exactly one row per invoice.
        QCOMPARE(alt.rows.size(), size_t{1});
        QSqlQuery t = m_db->Sorgu(
            u"SELECT TOPLAM, TOPLAMINDIRIM, MATRAH, KDVTUTAR, KDVDAHIL FROM FATURALAR WHERE IDNO = ?"_s, {idno});
        QVERIFY(t.next());
        // The names follow the SELECT's column order, so index i pairs each field with t.value(i).
        const char16_t* alanlar[] = {u"TOPLAM", u"TOPLAMINDIRIM", u"MATRAH", u"KDVTUTAR", u"KDVDAHIL"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Hucre(alt, 0, QStringView(alanlar[i])).toDouble(), t.value(i).toDouble());
        // The invoice's total is the amount of its movement.
        const double tutar =
            m_db->Deger(u"SELECT BORC + ALACAK FROM CARI_HAREKETLER WHERE IDNO = ?"_s, {idno}).toDouble();
        QCOMPARE(Hucre(alt, 0, u"KDVDAHIL").toDouble(), tutar);
    }

    // Numbers that name no invoice of that customer answer empty tables.
    void otherDocumentsAreNoInvoice_data() {
        QTest::addColumn<int>("cariNo");
        QTest::addColumn<QString>("belge"); // which document number
        QTest::newRow("unknown number") << kBayi3Cari << u"yok"_s;
        QTest::newRow("a collection") << kBayi3Cari << u"tahsilat"_s;
        QTest::newRow("another customer's number") << kBayi4Cari << u"fatura"_s;
    }
    void otherDocumentsAreNoInvoice() {
        QFETCH(int, cariNo);
        QFETCH(QString, belge);
        // The three cases are: 999999, which names no movement; a BAYI3 collection, which exists
        // but is no invoice; and a BAYI3 invoice asked for under BAYI4's number.
        const int idno = belge == u"yok"_s        ? 999999
                         : belge == u"tahsilat"_s ? Hareket(kBayi3Cari, u"Tahsilat"_s)
                                                  : Hareket(kBayi3Cari, u"Satış Faturası"_s);
        const TDSTable satirlar = Tablo(m_vekil->FaturaGetir(cariNo, idno));
        QVERIFY(satirlar.rows.empty());
        // The empty answer still has its columns.
        QVERIFY(satirlar.ColumnIndex(u"STOKHAR_HAREKETTARIHI") >= 0);
        // FaturaAltGetir takes no customer number, so for another customer's invoice it would
        // still find totals; that case is left unchecked.
        if (belge != u"fatura"_s)
            QVERIFY(Tablo(m_vekil->FaturaAltGetir(idno)).rows.empty());
    }

    // The rows of a collection and of a payment, and the POS number of each.
    void collectionRowsAndPosNumber_data() {
        QTest::addColumn<QString>("turAdi");
        QTest::addColumn<bool>("sanalPos");
        QTest::newRow("collection") << u"Tahsilat"_s << false;
        // Same movement type as the row above, but picked from the collections that have a card
        // payment record.
        QTest::newRow("card payment") << u"Tahsilat"_s << true;
        QTest::newRow("payment") << u"Tediye"_s << false;
    }
    void collectionRowsAndPosNumber() {
        QFETCH(QString, turAdi);
        QFETCH(bool, sanalPos);
        const int idno = Hareket(kBayi3Cari, turAdi, sanalPos);
        QVERIFY(idno > 0);
        const TDSTable t = Tablo(m_vekil->Tahsilat(idno));
        QSqlQuery q = m_db->Sorgu(
            u"SELECT TARIH, TURU, CINS, VADE, TUTAR, ACIKLAMA, EVRAKNO, REF FROM TAHSILATLAR WHERE IDNO = ? ORDER BY SIRANO"_s,
            {idno});
        size_t satir = 0;
        double toplam = 0;
        for (; q.next(); ++satir) {
            QVERIFY(satir < t.rows.size());
            QCOMPARE(Hucre(t, satir, u"Tarih").toDouble(), q.value(0).toDouble());
            QCOMPARE(Hucre(t, satir, u"Türü").toString(), q.value(1).toString());
            QCOMPARE(Hucre(t, satir, u"Cins").toString(), q.value(2).toString());
            QCOMPARE(Hucre(t, satir, u"Vade").toDouble(), q.value(3).toDouble());
            QCOMPARE(Hucre(t, satir, u"Tutar").toDouble(), q.value(4).toDouble());
            QCOMPARE(Hucre(t, satir, u"Açıklama").toString(), q.value(5).toString());
            QCOMPARE(Hucre(t, satir, u"EvrakNo").toString(), q.value(6).toString());
            QCOMPARE(Hucre(t, satir, u"Ref").toString(), q.value(7).toString());
            toplam += q.value(4).toDouble();
        }
        QVERIFY(satir > 0);
        QCOMPARE(t.rows.size(), satir);
        const double tutar =
            m_db->Deger(u"SELECT BORC + ALACAK FROM CARI_HAREKETLER WHERE IDNO = ?"_s, {idno}).toDouble();
        // The rows' TUTAR values must add up to the movement's amount, within half a kuruş.
        QVERIFY(std::abs(toplam - tutar) < 0.005);

        // This is null when the movement has no card payment; it is read only in the card-payment
        // case, and 0 is expected otherwise.
        const QVariant posNo = m_db->Deger(u"SELECT SIRANO FROM SANALPOS_ODEMELERI WHERE IDNO = ?"_s, {idno});
        QCOMPARE(m_vekil->SanalposSiranoVer(idno), sanalPos ? posNo.toInt() : 0);
    }

    // A sales representative sees the documents of the customers it represents, and is refused
    // (403) those of another representative's customers, whichever number names them.
    void representativeSeesItsOwnCustomersDocumentsOnly_data() {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QJsonArray>("parametreler");
        QTest::addColumn<int>("durum");
        // TEMSILCI1's salesman number; the first pass picks documents of its customers, the second
        // pass documents of all other customers.
        const int saticiNo = m_db->Deger(u"SELECT SATICINO FROM KULLANICILAR WHERE ADI = 'TEMSILCI1'"_s).toInt();
        for (const bool kendi : {true, false}) {
            const QString kosul = kendi ? u"C.SATICINO = ?"_s : u"C.SATICINO <> ?"_s;
            // Wraps a query that yields columns X and CARINO, and returns the smallest X whose
            // customer matches the salesman condition of this pass.
            const auto belge = [&](const QString& sql) {
                return m_db
                    ->Deger(
                        u"SELECT MIN(X) FROM (%1) AS BELGE WHERE CARINO IN (SELECT C.CARINO FROM CARILER C WHERE %2)"_s
                            .arg(sql, kosul),
                        {saticiNo})
                    .toInt();
            };
            const int fatura =
                belge(u"SELECT IDNO AS X, CARINO FROM CARI_HAREKETLER WHERE TURADI = 'Satış Faturası'"_s);
            const int tahsilat = belge(u"SELECT IDNO AS X, CARINO FROM CARI_HAREKETLER WHERE TURADI = 'Tahsilat'"_s);
            const int posNo = belge(u"SELECT P.SIRANO AS X, H.CARINO FROM SANALPOS_ODEMELERI P JOIN CARI_HAREKETLER "
                                    "H ON H.IDNO = P.IDNO"_s);
            // The customer is taken from the chosen invoice, so the pair given to FaturaGetir
            // always belongs together.
            const int cariNo = m_db->Deger(u"SELECT CARINO FROM CARI_HAREKETLER WHERE IDNO = ?"_s, {fatura}).toInt();
            const int durum = kendi ? 200 : 403;
            const QString kimin = kendi ? u"own customer"_s : u"another's customer"_s;
            // Rows are named like "FaturaGetir, own customer".
            const auto satir = [&](const char* metot, const QJsonArray& p) {
                QTest::addRow("%s, %s", metot, qPrintable(kimin)) << QString::fromLatin1(metot) << p << durum;
            };
            satir("CariEkstreVer", {cariNo});
            satir("FaturaGetir", {cariNo, fatura});
            satir("FaturaAltGetir", {fatura});
            satir("Tahsilat", {tahsilat});
            // This call takes the movement number, while SAnalPosPdfVer below takes the POS
            // number, with a null second parameter.
            satir("SanalposSiranoVer", {tahsilat});
            satir("SAnalPosPdfVer", {posNo, QJsonValue()});
        }
    }
    void representativeSeesItsOwnCustomersDocumentsOnly() {
        QFETCH(QString, metot);
        QFETCH(QJsonArray, parametreler);
        QFETCH(int, durum);
        // A 0 from MIN over no rows would be refused or found empty for the wrong reason, so the
        // seed must supply a real document on both sides.
        for (const QJsonValue& p : parametreler)
            QVERIFY(p.isNull() || p.toInt() > 0);
        // A raw call under TEMSILCI1, outside the shared proxy, so the HTTP status itself can be
        // compared.
        const THamCevap cevap = HamCagri(m_sunucu->Port(), metot, parametreler, {"TEMSILCI1"});
        QCOMPARE(cevap.durum, durum);
        // A refusal must also carry a non-empty error text in its body.
        if (durum == 403)
            QVERIFY(!cevap.govde.value(u"error").toString().isEmpty());
    }

    void unknownDocumentsAnswerNothing() {
        QVERIFY(Tablo(m_vekil->Tahsilat(999999)).rows.empty());
        QCOMPARE(m_vekil->SanalposSiranoVer(999999), 0);
        // Starts at -1, so the check below proves the call wrote a size of 0.
        qint64 boy = -1;
        QIODevice* akis = m_vekil->SAnalPosPdfVer(999999, boy);
        QCOMPARE(boy, qint64{0});
        QVERIFY(!akis);
    }

    // The receipt arrives byte for byte as the database holds it, and reads as a PDF document.
    void receiptArrivesByteForByteAsAPdf() {
        const int idno = Hareket(kBayi3Cari, u"Tahsilat"_s, true);
        // The POS number is taken through the server, not from the database.
        const int posNo = m_vekil->SanalposSiranoVer(idno);
        QVERIFY(posNo > 0);
        qint64 boy = 0;
        QIODevice* akis = m_vekil->SAnalPosPdfVer(posNo, boy);
        // An empty optional means the stream could not be copied for the given length, and the
        // check below fails.
        const std::optional<QByteArray> pdf = AkisKopyala(akis, boy);
        QVERIFY(pdf);
        QCOMPARE(*pdf, m_db->Deger(u"SELECT PDF FROM SANALPOS_ODEMELERI WHERE SIRANO = ?"_s, {posNo}).toByteArray());
        // Every PDF file begins with this header.
        QVERIFY(pdf->startsWith("%PDF-"));
        const QString metin = PdfMetni(*pdf);
        QVERIFY2(metin.contains(u"SANAL POS ÖDEME DEKONTU"_s), qPrintable(metin));
        // \s* allows for the spacing that -layout inserts, and \b keeps number 12 from matching
        // inside 123.
        QVERIFY2(metin.contains(QRegularExpression(u"İşlem No\\s*:\\s*%1\\b"_s.arg(posNo))), qPrintable(metin));
        const double tutar =
            m_db->Deger(u"SELECT TUTAR FROM SANALPOS_ODEMELERI WHERE SIRANO = ?"_s, {posNo}).toDouble();
        // Turkish formatting uses a comma for decimals and a dot for grouping, so 1234.5 becomes
        // "1.234,50" and is searched as "1.234,50 TL".
        const QString tutarYazisi = QLocale(QLocale::Turkish, QLocale::Turkey).toString(tutar, 'f', 2);
        QVERIFY2(metin.contains(tutarYazisi + u" TL"_s), qPrintable(metin));
    }
};

// Runs every private slot of the class without a GUI application object.
QTEST_GUILESS_MAIN(TstSunucuHesap)
#include "tst_sunucu_hesap.moc"
