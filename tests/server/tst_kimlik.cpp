// Reading HTTP Basic credentials, which client addresses may send them in clear HTTP, and
// passwords kept as hashes.
#include "server/http/kimlik.h"
#include "server/store/parola.h"
#include "server/store/sema.h"
#include "server/store/veritabani.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order they are declared, and it feeds each slot named with
// a `_data` suffix into the slot of the same name, one row at a time.
class TstKimlik : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a raw Authorization header, whether it should parse, and the name and
    // password expected. QCOMPARE treats a null QString and an empty one as equal, so the
    // empty-password row passes either way.
    void basicCredentials_data() {
        QTest::addColumn<QByteArray>("baslik");
        QTest::addColumn<bool>("okunur");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        // The header is "Basic " followed by the base64 of the literal's bytes, so the Turkish row
        // carries the source file's UTF-8 bytes.
        const auto basic = [](const QByteArray& s) { return "Basic " + s.toBase64(); };
        QTest::newRow("name and password") << basic("BAYI3:1234") << true << u"BAYI3"_s << u"1234"_s;
        // Only the first colon splits the name from the password, so "a:b" stays whole as the
        // password.
        QTest::newRow("colon in the password") << basic("BAYI3:a:b") << true << u"BAYI3"_s << u"a:b"_s;
        QTest::newRow("Turkish letters (UTF-8)") << basic("İŞÇİ:ğü") << true << u"İŞÇİ"_s << u"ğü"_s;
        QTest::newRow("empty password") << basic("BAYI3:") << true << u"BAYI3"_s << QString();
        QTest::newRow("no colon") << basic("BAYI3") << false << QString() << QString();
        QTest::newRow("not base64") << QByteArray("Basic !!!") << false << QString() << QString();
        QTest::newRow("another scheme") << QByteArray("Bearer abc") << false << QString() << QString();
        // "Basic " with nothing after it decodes to no bytes and so has no colon, which makes it
        // unreadable like the no-colon row.
        QTest::newRow("nothing after the scheme") << QByteArray("Basic ") << false << QString() << QString();
    }
    void basicCredentials() {
        QFETCH(QByteArray, baslik);
        QFETCH(bool, okunur);
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        // BasicKimligi takes a std::string and returns an optional pair of name and password; the
        // pair is compared only when it holds a value.
        const auto kimlik = BasicKimligi(baslik.toStdString());
        QCOMPARE(kimlik.has_value(), okunur);
        if (kimlik) {
            QCOMPARE(kimlik->first, ad);
            QCOMPARE(kimlik->second, sifre);
        }
    }

    void loopbackAddresses() {
        for (const char* a : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"})
            QVERIFY2(GeriDonusAdresi(QString::fromLatin1(a)), a);
        for (const char* a : {"10.0.0.5", "192.168.1.2", "::ffff:10.0.0.1", "fe80::1", "1127.0.0.1", ""})
            QVERIFY2(!GeriDonusAdresi(QString::fromLatin1(a)), a);
    }

    // ParolaOzeti gives an argon2id string with a fresh salt each call, so two hashes of "1234"
    // differ and a check must go through ParolaDogru, never through string equality.
    void passwordHashes() {
        const QString ozet = ParolaOzeti(u"1234"_s);
        QVERIFY(ParolaOzetiMi(ozet));
        QVERIFY(ozet.startsWith(u"$argon2id$"));
        QVERIFY(ParolaDogru(ozet, u"1234"_s));
        QVERIFY(!ParolaDogru(ozet, u"12345"_s));
        QVERIFY(ParolaOzeti(u"1234"_s) != ozet);     // salted
        // A value still stored in clear never verifies, not even against itself; this is why the
        // schema update must hash old passwords.
        QVERIFY(!ParolaDogru(u"1234"_s, u"1234"_s)); // a password in clear matches nothing
    }

    // A database of the first schema, with passwords in clear, keeps only their hashes after the
    // update, and its mail table loses the password column; a second update changes nothing.
    void schemaUpdateHashesPasswordsInClear() {
        QTemporaryDir klasor;
        TVeritabani vt(klasor.filePath(u"eski.db"_s));
        const QSqlDatabase db = vt.Baglanti();
        // The test first builds the latest schema, then strips it back to version 1 by deleting
        // the later version rows and dropping what the later steps add.
        Guncelle(db);
        // Back to the first schema, as a database of the earlier server has it (without the
        // outbox of step 3 either).
        Calistir(db, u"DELETE FROM SEMA_SURUMU WHERE SURUM > 1"_s);
        for (const QString& tablo : {u"SAYACLAR"_s, u"GIRIS_HATALARI"_s, u"GIRIS_KILITLERI"_s})
            Calistir(db, u"DROP TABLE "_s + tablo);
        Calistir(db, u"DROP TABLE GIDEN_POSTALAR"_s);
        Calistir(db, u"DROP INDEX MAILLER_ISTEMCI"_s);
        Calistir(db, u"ALTER TABLE MAILLER DROP COLUMN ISTEMCIADRESI"_s);
        Calistir(db, u"ALTER TABLE MAILLER DROP COLUMN KULLANICISIRANO"_s);
        // Version 1 kept a password on each mail, so that column comes back here with a row in
        // clear.
        Calistir(db, u"ALTER TABLE MAILLER ADD COLUMN SIFRE TEXT NOT NULL DEFAULT ''"_s);
        Calistir(db, u"INSERT INTO MAILLER (TARIH, TUR, SIFRE) VALUES (45800, 'CARI', 'gizli')"_s);
        Calistir(db, u"INSERT INTO KULLANICILAR (SIRANO, ADI, SIFRE, MUSTERITIPI) VALUES (1, 'A', '1234', 2)"_s);
        Calistir(db, u"INSERT INTO KULLANICILAR (SIRANO, ADI, SIFRE, MUSTERITIPI) VALUES (2, 'B', 'ŞİFRE', 3)"_s);
        // With only version 1 recorded, the next Guncelle runs every later step, including the one
        // that hashes passwords.
        QCOMPARE(SemaSurumu(db), 1);

        Guncelle(db);
        QCOMPARE(SemaSurumu(db), SonSemaSurumu());
        const QString a = TekDeger(db, u"SELECT SIFRE FROM KULLANICILAR WHERE SIRANO = 1"_s).toString();
        const QString b = TekDeger(db, u"SELECT SIFRE FROM KULLANICILAR WHERE SIRANO = 2"_s).toString();
        QVERIFY(ParolaDogru(a, u"1234"_s));
        QVERIFY(ParolaDogru(b, u"ŞİFRE"_s));
        // QSqlDatabase::record lists the table's columns, so this proves the mail password column
        // was dropped.
        QVERIFY(!db.record(u"MAILLER"_s).contains(u"SIFRE"_s));
        Guncelle(db);
        // A second hashing would have made a different salted string, so an unchanged value proves
        // the repeated update did nothing.
        QCOMPARE(TekDeger(db, u"SELECT SIFRE FROM KULLANICILAR WHERE SIRANO = 1"_s).toString(), a);
    }
};

QTEST_GUILESS_MAIN(TstKimlik)
#include "tst_kimlik.moc"
