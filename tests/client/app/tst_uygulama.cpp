// The program's application object: an exception that an event handler does not catch reaches
// the default error display with its message, and the program goes on. The program's icon comes
// from the desktop's icon theme when the theme has it.
#include "client/app/uygulama.h"
#include "client/remote/utils.h"
#include "platform/datasnap/dsexception.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace Qt::StringLiterals;

class TestUygulama : public QObject {
    Q_OBJECT

private slots:
    void yakalanmayanHataMesajlaGosterilir_data();
    void yakalanmayanHataMesajlaGosterilir();
    void programSimgesiTemadanGelir();
};

void TestUygulama::yakalanmayanHataMesajlaGosterilir_data() {
    QTest::addColumn<bool>("uzakHata");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("remote layer") << true << u"Sunucu hatası: tablo yok"_s;
    QTest::newRow("other") << false << u"beklenmeyen durum"_s;
}

void TestUygulama::yakalanmayanHataMesajlaGosterilir() {
    QFETCH(bool, uzakHata);
    QFETCH(QString, mesaj);
    std::vector<MesajIstegi> gosterilen;
    MesajCevaplayicisiniAyarla([&gosterilen](const MesajIstegi& istek) {
        gosterilen.push_back(istek);
        return int(mrOk);
    });
    QObject alici;
    bool sonrakiCalisti = false;
    QTimer::singleShot(0, &alici, [uzakHata, mesaj] {
        if (uzakHata)
            throw datasnap::TDSException(mesaj);
        throw std::runtime_error(mesaj.toStdString());
    });
    QTimer::singleShot(0, &alici, [&sonrakiCalisti] { sonrakiCalisti = true; });
    QTRY_VERIFY(sonrakiCalisti);
    MesajCevaplayicisiniAyarla({});

    QCOMPARE(gosterilen.size(), size_t(1));
    QCOMPARE(gosterilen.front().metin, mesaj);
    QCOMPARE(gosterilen.front().tur, int(mtError));
}

// Without the icon in a theme the built-in picture stands in; once a theme has a picture under the
// desktop entry's icon name, the program shows that one.
void TestUygulama::programSimgesiTemadanGelir() {
    QTemporaryDir temalar;
    QVERIFY(temalar.isValid());
    QIcon::setThemeSearchPaths({temalar.path()});
    QIcon::setThemeName(u"hicolor"_s);
    const QIcon gomulu = ProgramSimgesi();
    QVERIFY(!gomulu.isNull());
    QVERIFY(gomulu.name().isEmpty());

    const QString tema = temalar.filePath(u"hicolor"_s);
    QVERIFY(QDir().mkpath(tema + u"/48x48/apps"_s));
    QFile dizin(tema + u"/index.theme"_s);
    QVERIFY(dizin.open(QIODevice::WriteOnly));
    dizin.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    dizin.close();
    QImage resim(48, 48, QImage::Format_ARGB32);
    resim.fill(Qt::red);
    QVERIFY(resim.save(tema + u"/48x48/apps/tevrano-b2b.png"_s));
    QIcon::setThemeSearchPaths({temalar.path()}); // forgets the earlier look-ups

    const QIcon temadan = ProgramSimgesi();
    QCOMPARE(temadan.name(), u"tevrano-b2b"_s);
    QCOMPARE(temadan.pixmap(48).toImage().pixelColor(24, 24), QColor(Qt::red));
}

int main(int argc, char** argv) {
    TUygulama uygulama(argc, argv);
    TestUygulama test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uygulama.moc"
