#pragma once

// Helpers of the tests against a real server: a client connection and the session of a demo
// user, raw calls to see the HTTP status, and direct reads and writes of the server's database.

#include "client/remote/proxim.h"
#include "server/seed/tohum.h"
#include "tests/support/sunucusureci.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <httplib.h>
#include <memory>

// Every demo user's password.
inline const QString kDemoSifresi = QStringLiteral("1234");

// The credentials every request of the connection (and of its copies) carries, as the login
// window sets them.
inline void KimlikVer(datasnap::TSQLConnection& b, const QString& kullanici, const QString& sifre = kDemoSifresi) {
    b.Params().SetValues(QStringLiteral("DSAuthUser"), kullanici);
    b.Params().SetValues(QStringLiteral("DSAuthPassword"), sifre);
}

// Every row of a row-table answer, read to the end; empty for no answer.
inline datasnap::TDSTable Tablo(datasnap::TDBXReader* okuyucu) {
    datasnap::TDSTable t;
    if (!okuyucu)
        return t;
    t.columns = okuyucu->Columns();
    while (okuyucu->Next()) {
        QList<QVariant> satir;
        for (int i = 0; i < okuyucu->ColumnCount(); ++i)
            satir << okuyucu->Value(i);
        t.rows.push_back(satir);
    }
    return t;
}

// An open connection to the server, with the credentials of a demo user when one is named.
inline std::unique_ptr<datasnap::TSQLConnection> BaglantiAc(int port, const char* kullanici = nullptr) {
    auto b = std::make_unique<datasnap::TSQLConnection>();
    b->Params().SetValues(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    b->Params().SetValues(QStringLiteral("Port"), QString::number(port));
    if (kullanici)
        KimlikVer(*b, QString::fromLatin1(kullanici));
    b->Open();
    return b;
}

inline QString MakineKimligi(const char* kullanici) {
    for (const TSabitMakine& m : SabitMakineler())
        if (qstrcmp(m.kullanici, kullanici) == 0)
            return QString::fromLatin1(m.bilgisayarId);
    return {};
}

// The session record of a demo user as the login gets it: the proxy's connection carries that
// user's credentials from here on.
inline TSonucBilgisi OturumAl(TServerMethods1Client& vekil, const char* kullanici) {
    KimlikVer(*vekil.DBXConnection(), QString::fromLatin1(kullanici));
    TSonucBilgisi s;
    s.Kopyala(*vekil.BuyukGetir(MakineKimligi(kullanici)));
    return s;
}

inline QJsonValue KayitJson(const TSonucBilgisi& s) {
    return QJsonDocument::fromJson(datasnap::MarshalToJson(&s)).object();
}

struct THamCevap {
    int durum = 0;
    QJsonObject govde;
};

// Credentials of a raw call: none, or a user name and password.
struct THamKimlik {
    const char* kullanici = nullptr;
    QString sifre = kDemoSifresi;
};

// One call with hand-made parameters (or a hand-made body), to see the status the server gives.
inline THamCevap HamGovde(int port, const QString& metot, const QByteArray& govde, const THamKimlik& kimlik = {}) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(60, 0);
    if (kimlik.kullanici)
        c.set_basic_auth(kimlik.kullanici, kimlik.sifre.toStdString().c_str());
    const std::string yol = "/datasnap/rest/TServerMethods1/" + metot.toStdString();
    auto r = c.Post(yol, govde.constData(), static_cast<size_t>(govde.size()), "application/json");
    if (!r)
        return {-1, {}};
    return {r->status, QJsonDocument::fromJson(QByteArray::fromStdString(r->body)).object()};
}

inline THamCevap HamCagri(int port, const QString& metot, const QJsonArray& parametreler,
                          const THamKimlik& kimlik = {}) {
    return HamGovde(
        port, metot,
        QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), parametreler}}).toJson(QJsonDocument::Compact),
        kimlik);
}

// A connection of the test's own to the server's database (an SQLite file in WAL mode, or a
// PostgreSQL database): it reads and writes beside the running server.
class TTestVeritabani {
public:
    explicit TTestVeritabani(const QString& dosya)
        : m_ad(QUuid::createUuid().toString()) {
        QSqlDatabase db = TestBaglantisi(dosya, m_ad);
        if (!db.isOpen())
            qFatal("database: %s", qPrintable(db.lastError().text()));
        if (Postgres())
            return;
        Komut(QStringLiteral("PRAGMA busy_timeout = 10000"));
        Komut(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    ~TTestVeritabani() {
        QSqlDatabase::database(m_ad, false).close();
        QSqlDatabase::removeDatabase(m_ad);
    }
    TTestVeritabani(const TTestVeritabani&) = delete;
    TTestVeritabani& operator=(const TTestVeritabani&) = delete;

    QSqlDatabase Db() const { return QSqlDatabase::database(m_ad, false); }

    // Runs a statement with positional values; a failure fails loudly.
    QSqlQuery Sorgu(const QString& sql, const QVariantList& degerler = {}) const {
        QSqlQuery q(Db());
        const bool tamam = degerler.isEmpty() ? q.exec(sql) : (q.prepare(sql), BaglaVeCalistir(q, degerler));
        if (!tamam)
            qFatal("SQL failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q;
    }

    QVariant Deger(const QString& sql, const QVariantList& degerler = {}) const {
        QSqlQuery q = Sorgu(sql, degerler);
        return q.next() ? q.value(0) : QVariant();
    }

    void Komut(const QString& sql, const QVariantList& degerler = {}) const { Sorgu(sql, degerler); }

    bool Postgres() const { return Db().driverName() == QLatin1String("QPSQL"); }

private:
    static bool BaglaVeCalistir(QSqlQuery& q, const QVariantList& degerler) {
        for (int i = 0; i < degerler.size(); ++i)
            q.bindValue(i, degerler[i]);
        return q.exec();
    }

    QString m_ad;
};

// A value of a named column in a row of a wire table.
inline QVariant Hucre(const datasnap::TDSTable& t, size_t satir, QStringView sutun) {
    const int i = t.ColumnIndex(sutun);
    return i < 0 ? QVariant() : t.rows.at(satir).at(i);
}
