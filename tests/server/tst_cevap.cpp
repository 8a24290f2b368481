// The item lists' answers on the demo data: the text is byte for byte what the previous writer
// wrote for the same values, and the rows come in the search's order.
#include "client/remote/kayit.h"
#include "platform/datasnap/jsonreader.h"
#include "server/http/dagitici.h"
#include "server/http/kimlik.h"
#include "server/seed/tohum.h"
#include "server/store/arama.h"
#include "server/store/veritabani.h"
#include "tests/server/eskiyazici.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <memory>

using namespace Qt::StringLiterals;
using datasnap::TJsonReader;

namespace {

// Writes the value at the reader again with the previous writer. A number keeps the kind its
// text shows: a whole number was written as one, anything with a point or exponent as a double.
void YenidenYaz(TJsonReader& r, TEskiYazici& w) {
    // Reads one value in full, recursing into objects and arrays, and calls the matching writer
    // method for each part, so structure, keys and order are kept.
    switch (r.Peek()) {
    case TJsonReader::TKind::Object: {
        QString anahtar;
        w.BeginObject();
        r.BeginObject();
        while (r.NextKey(anahtar)) {
            w.Key(anahtar);
            YenidenYaz(r, w);
        }
        w.EndObject();
        break;
    }
    case TJsonReader::TKind::Array:
        w.BeginArray();
        r.BeginArray();
        while (r.NextItem())
            YenidenYaz(r, w);
        w.EndArray();
        break;
    case TJsonReader::TKind::String:
        w.String(r.String());
        break;
    case TJsonReader::TKind::Number: {
        // Skip gives the raw text of the number; "42" is written back with Int, while "1.5" or
        // "2e3" goes through Double.
        const QByteArrayView metin = r.Skip();
        if (metin.contains('.') || metin.contains('e') || metin.contains('E')) {
            double d = 0;
            std::from_chars(metin.data(), metin.data() + metin.size(), d);
            w.Double(d);
        } else {
            qint64 n = 0;
            std::from_chars(metin.data(), metin.data() + metin.size(), n);
            w.Int(n);
        }
        break;
    }
    case TJsonReader::TKind::Bool:
        w.Bool(r.Bool());
        break;
    case TJsonReader::TKind::Null:
        // The null is read from the reader too, so that the reader moves past it.
        r.Null();
        w.Null();
        break;
    }
}

// End is called once the single top-level value has been rewritten; the returned bytes are the
// previous writer's text for the same values.
QByteArray EskiYaziciyla(const QByteArray& json) {
    TJsonReader r(json);
    TEskiYazici w;
    YenidenYaz(r, w);
    r.End();
    return w.Bytes();
}

QByteArray Govde(const QJsonArray& parametreler) {
    // Produces the body {"_parameters":[...]} in compact form, as each method call takes it.
    return QJsonDocument(QJsonObject{{u"_parameters"_s, parametreler}}).toJson(QJsonDocument::Compact);
}

} // namespace

class TstCevap : public QObject {
    Q_OBJECT

private slots:
    // The database, authenticator and server context are built once for all tests; login with
    // BAYI3's machine id yields the session object that StokAraGetir takes as its second
    // parameter.
    void initTestCase() {
        KayitSiniflariniKaydet();
        QVERIFY(m_klasor.isValid());
        m_vt = std::make_unique<TVeritabani>(m_klasor.filePath(u"demo.db"_s));
        TohumAyarlari ayarlar;
        ayarlar.resimOrani = 0;
        Tohumla(m_vt->Baglanti(), ayarlar);
        m_kimlik = std::make_unique<TKimlikDogrulayici>(*m_vt);
        m_ortam.veritabani = m_vt.get();
        m_ortam.kimlik = m_kimlik.get();
        QString makine;
        for (const TSabitMakine& m : SabitMakineler())
            if (qstrcmp(m.kullanici, "BAYI3") == 0)
                makine = QString::fromLatin1(m.bilgisayarId);
        const TCevap giris = Cagir(u"BuyukGetir"_s, {makine});
        QCOMPARE(giris.durum, 200);
        // The session is the first element of the login answer's "result" array.
        m_oturum = QJsonDocument::fromJson(giris.govde).object().value(u"result").toArray().at(0);
        QVERIFY(m_oturum.isObject());
    }

    void cevapOncekiYaziciylaAyni_data() {
        QTest::addColumn<QString>("metot");
        QTest::addColumn<QString>("metin");
        // Texts with Turkish letters put multi-byte UTF-8 into the answers, which the previous
        // writer copies byte for byte without escaping.
        for (const QString& metin : {u"FRE"_s, u"BALAT"_s, u"yağ filtresi"_s, u"8K0"_s, u"FR"_s, u"ŞİŞ"_s})
            QTest::newRow(qPrintable(u"StokAraGetir "_s + metin)) << u"StokAraGetir"_s << metin;
        QTest::newRow("YenilerVer2") << u"YenilerVer2"_s << QString();
        QTest::newRow("KampanyaliVer2") << u"KampanyaliVer2"_s << QString();
        QTest::newRow("CariEkstreVer") << u"CariEkstreVer"_s << QString();
        QTest::newRow("SepetVer2") << u"SepetVer2"_s << QString();
    }

    void cevapOncekiYaziciylaAyni() {
        QFETCH(QString, metot);
        QFETCH(QString, metin);
        QJsonArray parametreler;
        if (metot == u"StokAraGetir")
            parametreler = {metin, m_oturum};
        else if (metot == u"KampanyaliVer2")
            parametreler = {1, 3};
        else
            parametreler = {1};
        const TCevap cevap = Cagir(metot, parametreler);
        QCOMPARE(cevap.durum, 200);
        // More than 100 bytes shows a real answer with rows, not an empty shell that would match
        // trivially.
        QVERIFY(cevap.govde.size() > 100);
        // Equality here means separators, escapes and number forms all match the previous writer
        // for the very same values.
        QCOMPARE(cevap.govde, EskiYaziciyla(cevap.govde));
    }

    // The rows follow the search's ranking (exact and prefix code hits before the rest), not the
    // item numbers.
    void satirlarAramaSirasinda_data() {
        QTest::addColumn<QString>("metin");
        for (const QString& metin : {u"FRE"_s, u"BALAT"_s, u"8K0 1"_s, u"03L"_s, u"FREN BALAT"_s, u"FR"_s})
            QTest::newRow(qPrintable(metin)) << metin;
    }

    void satirlarAramaSirasinda() {
        QFETCH(QString, metin);
        const TStokAramaSonucu bulunan = StokAra(m_vt->Baglanti(), metin, 1000);
        // At least two hits are needed for the order to be tested at all.
        QVERIFY(bulunan.stokNolari.size() > 1);
        const TCevap cevap = Cagir(u"StokAraGetir"_s, {metin, m_oturum});
        QCOMPARE(cevap.durum, 200);
        // Rows are read from result[0].datapacket.rows; each row's first field is the item number.
        const QJsonArray satirlar = QJsonDocument::fromJson(cevap.govde)
                                        .object()
                                        .value(u"result")
                                        .toArray()
                                        .at(0)
                                        .toObject()
                                        .value(u"datapacket")
                                        .toObject()
                                        .value(u"rows")
                                        .toArray();
        QList<int> gelen, beklenen;
        for (const QJsonValue& satir : satirlar)
            gelen << satir.toArray().at(0).toInt();
        for (const int no : bulunan.stokNolari)
            beklenen << no;
        QCOMPARE(gelen, beklenen);
    }

private:
    TCevap Cagir(const QString& metot, const QJsonArray& parametreler) {
        // Every call is made from the local address with the seeded user's Basic credentials, so
        // it passes the same checks as a remote client.
        const TIstekSahibi sahibi{u"127.0.0.1"_s, "Basic " + QByteArray("BAYI3:1234").toBase64().toStdString(), true};
        return MetotCagir(metot, Govde(parametreler), m_ortam, sahibi);
    }

    // Members are destroyed in reverse order, so the authenticator, which holds the database, goes
    // before the database, and the database before its temporary folder.
    QTemporaryDir m_klasor;
    std::unique_ptr<TVeritabani> m_vt;
    std::unique_ptr<TKimlikDogrulayici> m_kimlik;
    TSunucuOrtami m_ortam;
    QJsonValue m_oturum;
};

int main(int argc, char** argv) {
    QGuiApplication uygulama(argc, argv); // the demo data draws receipts with QPainter
    TstCevap t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cevap.moc"
