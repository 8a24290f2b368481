// The e-mail a stored mail becomes: the message lines read back from their comma-separated text,
// and headers that no text of a sender can break out of.
#include "server/posta/ileti.h"
#include "server/store/sema.h"
#include "server/store/veritabani.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

TGidenPosta Posta() {
    TGidenPosta g;
    g.siraNo = 3;
    g.mailSiraNo = 42;
    g.mesajKimligi = u"abc@tevrano-sunucu"_s;
    g.tarih = 45800.5;
    g.gonderenAdi = u"BAYI3"_s;
    g.posta.tur = u"NORMAL"_s;
    g.posta.baslik = u"Sipariş"_s;
    g.posta.firmaAdi = u"ÇAĞRI OTO"_s;
    g.posta.mail = u"ayse@ornek.com.tr"_s;
    g.posta.konu = u"\"Merhaba, dün\",TAMAM"_s;
    return g;
}

QList<QByteArray> Basliklar(const QByteArray& ileti) {
    QList<QByteArray> satirlar = ileti.left(ileti.indexOf("\r\n\r\n") + 2).split('\n');
    satirlar.removeLast(); // after the last line break
    return satirlar;
}

} // namespace

class TstPosta : public QObject {
    Q_OBJECT
private slots:
    void commaTextIsReadBack_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("plain") << u"a,b"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("quoted blank") << u"\"a b\",c"_s << QStringList{u"a b"_s, u"c"_s};
        QTest::newRow("doubled quote") << u"\"5\"\" jant\""_s << QStringList{u"5\" jant"_s};
        QTest::newRow("quoted comma") << u"\"a,b\""_s << QStringList{u"a,b"_s};
        QTest::newRow("one empty line") << u"\"\""_s << QStringList{QString()};
        QTest::newRow("empty between") << u"a,,b"_s << QStringList{u"a"_s, QString(), u"b"_s};
        QTest::newRow("empty at the end") << u"a,"_s << QStringList{u"a"_s, QString()};
        QTest::newRow("nothing") << QString() << QStringList{};
    }
    void commaTextIsReadBack() {
        QFETCH(QString, metin);
        QFETCH(QStringList, satirlar);
        const std::optional<QStringList> okunan = VirgulluMetniAc(metin);
        QVERIFY(okunan);
        QCOMPARE(*okunan, satirlar);
    }

    // Text not of that form is taken as it is (the body then shows it raw).
    void malformedCommaText_data() {
        QTest::addColumn<QString>("metin");
        QTest::newRow("open quote") << u"\"abc"_s;
        QTest::newRow("bare blank") << u"a b"_s;
        QTest::newRow("text after quote") << u"\"a\"b"_s;
    }
    void malformedCommaText() {
        QFETCH(QString, metin);
        QVERIFY(!VirgulluMetniAc(metin));
        TGidenPosta g = Posta();
        g.posta.konu = metin;
        QVERIFY(PostaGovdesi(g).contains(metin));
    }

    void mailAddresses_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("plain") << u"siparis@tevrano.com.tr"_s << true;
        QTest::newRow("plus") << u"a.b+c@x-y.com"_s << true;
        QTest::newRow("no at") << u"siparis"_s << false;
        QTest::newRow("blank") << u"a b@c.com"_s << false;
        QTest::newRow("display name") << u"Ali <a@b.com>"_s << false;
        QTest::newRow("line break") << u"a@b.com\r\nBcc: x@y.com"_s << false;
        QTest::newRow("two ats") << u"a@b@c.com"_s << false;
        QTest::newRow("too long") << QString(250, u'a') + u"@b.com"_s << false;
    }
    void mailAddresses() {
        QFETCH(QString, adres);
        QFETCH(bool, gecerli);
        QCOMPARE(PostaAdresiMi(adres), gecerli);
    }

    // Whatever a sender types, it reaches no header as it is: the subject is encoded, a line
    // break in a one-line field is a blank, and a reply address that is not plain is left out.
    void sendersTextCannotAddHeaders() {
        TGidenPosta g = Posta();
        g.posta.baslik = u"Konu\r\nBcc: kotu@ornek.com\r\n\r\nsahte"_s;
        g.posta.firmaAdi = u"FİRMA\nX-Ek: 1"_s;
        g.posta.mail = u"a@b.com\r\nBcc: kotu@ornek.com"_s;
        const QByteArray ileti = IletiYaz(g, u"b2b@tevrano.example"_s, u"siparis@tevrano.example"_s,
                                          QDateTime(QDate(2025, 6, 2), QTime(10, 0)));
        const QList<QByteArray> basliklar = Basliklar(ileti);
        static const QRegularExpression alan(u"^[A-Za-z-]+: "_s);
        QStringList adlar;
        for (const QByteArray& satir : basliklar) {
            QVERIFY2(satir.endsWith('\r'), satir.constData());
            QVERIFY2(satir.size() <= 79, satir.constData()); // 78 characters and the CR
            if (!satir.startsWith(' '))
                adlar << QString::fromLatin1(satir.left(satir.indexOf(':')));
        }
        QCOMPARE(adlar, (QStringList{u"Date"_s, u"From"_s, u"To"_s, u"Subject"_s, u"Message-ID"_s, u"MIME-Version"_s,
                                     u"Content-Type"_s, u"Content-Transfer-Encoding"_s, u"X-Tevrano-Kayit"_s}));
        QVERIFY(!ileti.contains("Bcc"));
        const QString govde = QString::fromUtf8(QByteArray::fromBase64(ileti.mid(ileti.indexOf("\r\n\r\n") + 4)));
        QVERIFY(govde.contains(u"Firma Adı: FİRMA X-Ek: 1\r\n"_s));
        QVERIFY(govde.contains(u"Başlık: Konu  Bcc: kotu@ornek.com    sahte\r\n"_s));
    }

    // A long Turkish subject is folded into encoded words of whole characters.
    void longSubjectIsFolded() {
        TGidenPosta g = Posta();
        g.posta.baslik = QString(120, u'ş') + u"😀"_s;
        const QByteArray ileti = IletiYaz(g, u"a@b.c"_s, u"d@e.f"_s, QDateTime::currentDateTime());
        const QByteArray konu = ileti.mid(ileti.indexOf("Subject: "));
        const QByteArray ham = konu.left(konu.indexOf("\r\nMessage-ID"));
        static const QRegularExpression kelime(u"=\\?UTF-8\\?B\\?([^?]*)\\?="_s);
        QString cozulen;
        auto it = kelime.globalMatch(QString::fromLatin1(ham));
        int parca = 0;
        while (it.hasNext()) {
            cozulen += QString::fromUtf8(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
            ++parca;
        }
        QVERIFY(parca > 1);
        QCOMPARE(cozulen, PostaKonusu(g));
        QVERIFY(cozulen.endsWith(u"😀 (ÇAĞRI OTO)"_s));
    }

    // Mails stored before the outbox existed are put into it by the schema update, none lost;
    // one stored now is put into it with the mail, in the same transaction.
    void outboxHoldsEveryStoredMail() {
        QTemporaryDir klasor;
        TVeritabani vt(klasor.filePath(u"posta.db"_s));
        const QSqlDatabase db = vt.Baglanti();
        Guncelle(db);
        // Back to the schema before the outbox, with a mail stored then.
        Calistir(db, u"DELETE FROM SEMA_SURUMU WHERE SURUM > 2"_s);
        for (const QString& tablo : {u"SAYACLAR"_s, u"GIRIS_HATALARI"_s, u"GIRIS_KILITLERI"_s})
            Calistir(db, u"DROP TABLE "_s + tablo);
        Calistir(db, u"DROP TABLE GIDEN_POSTALAR"_s);
        Calistir(db, u"DROP INDEX MAILLER_ISTEMCI"_s);
        Calistir(db, u"ALTER TABLE MAILLER DROP COLUMN ISTEMCIADRESI"_s);
        Calistir(db, u"ALTER TABLE MAILLER DROP COLUMN KULLANICISIRANO"_s);
        Calistir(db, u"INSERT INTO MAILLER (SIRANO, TARIH, TUR, BASLIK) VALUES (7, 45800, 'NORMAL', 'Eski')"_s);
        Guncelle(db);
        QCOMPARE(SemaSurumu(db), SonSemaSurumu());
        QCOMPARE(TekDeger(db, u"SELECT COUNT(*) FROM GIDEN_POSTALAR WHERE MAILSIRANO = 7 AND DURUM = 0"_s).toInt(), 1);

        TPosta p;
        p.tur = u"CARI"_s;
        p.firmaAdi = u"YENİ"_s;
        const int no = PostayiSakla(db, p);
        QCOMPARE(TekDeger(db, u"SELECT COUNT(*) FROM GIDEN_POSTALAR WHERE MAILSIRANO = ?"_s, {no}).toInt(), 1);
        const qint64 simdi = QDateTime::currentSecsSinceEpoch();
        const std::optional<TGidenPosta> ilk = SiradakiniAl(db, u"a"_s, simdi, 100);
        QVERIFY(ilk);
        QCOMPARE(ilk->mailSiraNo, 7);
        QCOMPARE(ilk->posta.baslik, u"Eski"_s);
        // A mail held by one sender is nobody else's until the hold runs out.
        const std::optional<TGidenPosta> ikinci = SiradakiniAl(db, u"b"_s, simdi, 100);
        QVERIFY(ikinci);
        QCOMPARE(ikinci->mailSiraNo, no);
        QVERIFY(!SiradakiniAl(db, u"c"_s, simdi, 100));
        const std::optional<TGidenPosta> ucuncu = SiradakiniAl(db, u"c"_s, simdi + 101, 100); // a died
        QVERIFY(ucuncu);
        QCOMPARE(ucuncu->mailSiraNo, 7);
        // The relay took a's copy after all: sent, whoever holds it now.
        GonderildiIsaretle(db, ilk->siraNo, simdi + 102);
        QCOMPARE(TekDeger(db, u"SELECT DURUM FROM GIDEN_POSTALAR WHERE SIRANO = ?"_s, {ilk->siraNo}).toInt(), 1);
        // A failure is recorded only by the holder; then the mail waits its turn.
        TekrarDenenecek(db, ikinci->siraNo, u"x"_s, simdi + 60, u"relay down"_s);
        QCOMPARE(TekDeger(db, u"SELECT DENEME FROM GIDEN_POSTALAR WHERE SIRANO = ?"_s, {ikinci->siraNo}).toInt(), 0);
        TekrarDenenecek(db, ikinci->siraNo, u"b"_s, simdi + 60, u"relay down"_s);
        QCOMPARE(TekDeger(db, u"SELECT DENEME FROM GIDEN_POSTALAR WHERE SIRANO = ?"_s, {ikinci->siraNo}).toInt(), 1);
        QCOMPARE(SiradakiZaman(db), std::optional<qint64>(simdi + 60));
        QVERIFY(!SiradakiniAl(db, u"c"_s, simdi + 59, 100));
        const std::optional<TGidenPosta> tekrar = SiradakiniAl(db, u"c"_s, simdi + 60, 100);
        QVERIFY(tekrar);
        QCOMPARE(tekrar->mailSiraNo, no);
        QCOMPARE(tekrar->deneme, 1);
    }

    void bodyHasTheFirmAndTheLines() {
        const QString govde = PostaGovdesi(Posta());
        QVERIFY(govde.startsWith(u"Bayi Maili\r\n"_s));
        QVERIFY(govde.contains(u"Kayıt No: 42\r\n"_s));
        QVERIFY(govde.contains(u"Gönderen Kullanıcı: BAYI3\r\n"_s));
        QVERIFY(govde.contains(u"Mesaj:\r\nMerhaba, dün\r\nTAMAM\r\n"_s));
    }
};

QTEST_GUILESS_MAIN(TstPosta)
#include "tst_posta.moc"
