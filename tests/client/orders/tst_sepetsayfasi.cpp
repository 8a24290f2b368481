// The basket page against a stand-in server: what a user is told when a mark is not stored.
#include "client/orders/sepetsayfasi.h"
#include "client/remote/baglantiu.h"
#include "tests/client/proxy/sahteSunucu.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/testortami.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A basket of one unmarked line.
const QByteArray kSepet =
    R"({"result":[{"datapacket":{"columns":[{"name":"SIRANO","type":"Int32"},{"name":"STOKNO","type":"Int32"},)"
    R"({"name":"SEC","type":"Int32"},{"name":"TUTAR","type":"Double"},{"name":"INDIRIMTUTAR","type":"Double"},)"
    R"({"name":"NETTUTAR","type":"Double"}],"rows":[[41,7,0,100.0,10.0,90.0]]}}]})";

} // namespace

class TestSepetSayfasi : public QObject {
    Q_OBJECT

private slots:
    void secimHatasi_data();
    void secimHatasi();
};

void TestSepetSayfasi::secimHatasi_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("mesaj");
    // A refusal of the server is shown as the server wrote it; only an unreachable server gets
    // the connection message.
    QTest::newRow("refused") << 403 << u"Bu satır size ait değil"_s;
    QTest::newRow("failed inside the method") << 500 << u"Veritabanı meşgul"_s;
}

void TestSepetSayfasi::secimHatasi() {
    QFETCH(int, durum);
    QFETCH(QString, mesaj);
    TSeamler seamler;
    TSahteSunucu sunucu;
    sunucu.Cevapla([&](const TSahteIstek& istek) -> std::pair<int, QByteArray> {
        if (istek.metot == u"SepetSecimGuncelle"_s)
            return {durum, QJsonDocument(QJsonObject{{u"error"_s, mesaj}}).toJson()};
        if (istek.metot == u"SepetVer2"_s)
            return {200, kSepet};
        return {200, R"({"result":[]})"};
    });
    datasnap::TSQLConnection bagc;
    bagc.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    bagc.Params().SetValues(u"Port"_s, QString::number(sunucu.Port()));
    TSonucBilgisi sbilgi;
    TSepetSayfasi sayfa(
        {.bagc = &bagc, .sbilgi = &sbilgi, .sayiYaz = [](int) {}, .basligiGeriAl = [] {}, .oneGetir = [] {}}, nullptr);
    sayfa.SepetYenile();

    Tikla(sayfa, u"Button4"_s); // "Hepsini Seç"
    QCOMPARE(seamler.MesajMetinleri(), QStringList{mesaj});
}

QTEST_MAIN(TestSepetSayfasi)
#include "tst_sepetsayfasi.moc"
