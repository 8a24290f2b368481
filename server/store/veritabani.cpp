#include "server/store/veritabani.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <atomic>
#include <map>
#include <memory>

namespace {

std::atomic<quint64> sonVeritabaniKimligi{0};
std::atomic<quint64> sonIsParcacigiKimligi{0};

// The connections that the current thread opened, one per TVeritabani; removed when the thread ends.
class TIsParcacigiBaglantilari {
public:
    ~TIsParcacigiBaglantilari() {
        for (const auto& [kimlik, ad] : m_adlar)
            Kaldir(ad);
    }

    quint64 IsParcacigi() const { return m_isParcacigi; }

    const QString* Bul(quint64 veritabani) const {
        const auto it = m_adlar.find(veritabani);
        return it == m_adlar.end() ? nullptr : &it->second;
    }

    void Ekle(quint64 veritabani, const QString& ad) { m_adlar[veritabani] = ad; }

    void Sil(quint64 veritabani) {
        const auto it = m_adlar.find(veritabani);
        if (it == m_adlar.end())
            return;
        Kaldir(it->second);
        m_adlar.erase(it);
    }

private:
    static void Kaldir(const QString& ad) {
        {
            QSqlDatabase db = QSqlDatabase::database(ad, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(ad);
    }

    quint64 m_isParcacigi = ++sonIsParcacigiKimligi;
    std::map<quint64, QString> m_adlar;
};

TIsParcacigiBaglantilari& BuIsParcacigi() {
    thread_local TIsParcacigiBaglantilari baglantilar;
    return baglantilar;
}

} // namespace

TVeritabaniHatasi::TVeritabaniHatasi(const QString& mesaj)
    : std::runtime_error(mesaj.toStdString()) {}

TVeritabaniHatasi::TVeritabaniHatasi(const QString& baglam, const QSqlError& hata)
    : std::runtime_error((hata.text() + QStringLiteral(" [") + baglam + QStringLiteral("]")).toStdString())
    , m_tekrarDenenebilir(::TekrarDenenebilir(hata)) {}

TVeritabani::TVeritabani(QString adres)
    : m_dosyaYolu(std::move(adres))
    , m_motor(AdresMotoru(m_dosyaYolu))
    , m_kimlik(++sonVeritabaniKimligi) {}

TVeritabani::~TVeritabani() {
    BaglantiyiKapat();
}

QString TVeritabani::BaglantiAdi() const {
    return QStringLiteral("tevrano-%1-%2").arg(m_kimlik).arg(BuIsParcacigi().IsParcacigi());
}

QSqlDatabase TVeritabani::Baglanti() const {
    auto& baglantilar = BuIsParcacigi();
    if (const QString* ad = baglantilar.Bul(m_kimlik))
        return QSqlDatabase::database(*ad, false);

    const QString ad = BaglantiAdi();
    QSqlDatabase db = QSqlDatabase::addDatabase(SurucuAdi(m_motor), ad);
    baglantilar.Ekle(m_kimlik, ad);
    try {
        if (m_motor == TMotor::Postgres)
            PostgresAdresiniUygula(db, m_dosyaYolu);
        else
            db.setDatabaseName(m_dosyaYolu);
        if (!db.open())
            throw TVeritabaniHatasi(GosterilenAdres(m_dosyaYolu), db.lastError());
        BaglantiyiAyarla(db);
    } catch (...) {
        db = QSqlDatabase();
        baglantilar.Sil(m_kimlik);
        throw;
    }
    return db;
}

void TVeritabani::BaglantiyiKapat() const {
    BuIsParcacigi().Sil(m_kimlik);
}

namespace {

// SQLite lets one writer in at a time, and a writer kept out polls with growing sleeps until the
// busy timeout: under many writers some starve past it (and fail) while others pass. The writers
// of one process queue on a lock per database file instead, and only writers of other processes
// poll. A writer that waits longer than the busy timeout goes on to SQLite's own wait, as before.
constexpr std::chrono::milliseconds kSiraBeklemesi{5000}; // as busy_timeout (lehce.cpp)

std::timed_mutex& YazmaSirasi(const QString& dosya) {
    static std::mutex haritaKilidi;
    static std::map<QString, std::unique_ptr<std::timed_mutex>> siralar;
    std::lock_guard k(haritaKilidi);
    std::unique_ptr<std::timed_mutex>& sira = siralar[dosya];
    if (!sira)
        sira = std::make_unique<std::timed_mutex>();
    return *sira;
}

} // namespace

TIslem::TIslem(QSqlDatabase db)
    : m_db(std::move(db)) {
    if (Motor(m_db) == TMotor::Sqlite) {
        m_sira = std::unique_lock(YazmaSirasi(m_db.databaseName()), std::defer_lock);
        (void)m_sira.try_lock_for(kSiraBeklemesi);
    }
    Calistir(m_db, YazmaBaslangici(m_db));
    m_acik = true;
}

TIslem::~TIslem() {
    if (!m_acik)
        return;
    QSqlQuery sorgu(m_db);
    sorgu.exec(QStringLiteral("ROLLBACK"));
}

void TIslem::Onayla() {
    QSqlQuery sorgu(m_db);
    if (sorgu.exec(QStringLiteral("COMMIT"))) {
        m_acik = false;
        if (m_sira.owns_lock())
            m_sira.unlock();
        return;
    }
    // PostgreSQL ends a transaction whose COMMIT failed; SQLite keeps it open (a busy database),
    // and the destructor rolls it back.
    if (Motor(m_db) == TMotor::Postgres)
        m_acik = false;
    throw TVeritabaniHatasi(QStringLiteral("COMMIT"), sorgu.lastError());
}

namespace {

// Forward-only on SQLite (several times faster there). Not on PostgreSQL: Qt's driver reads a
// forward-only result row by row from the server and drops the rest when another statement runs
// on the connection meanwhile, which a loop that writes while it reads would do.
void IleriYalniz(QSqlQuery& sorgu, const QSqlDatabase& db) {
    sorgu.setForwardOnly(Motor(db) == TMotor::Sqlite);
}

// A value as SQL text, in the driver's own quoting (the text Qt's PostgreSQL driver itself sends
// for a bound value), with DegerBagla's rule for a null text.
QString DegerMetni(const QSqlDatabase& db, const QVariant& deger) {
    QSqlField alan(QString(), deger.metaType());
    const bool bosMetin = deger.typeId() == QMetaType::QString && deger.toString().isNull();
    alan.setValue(bosMetin ? QVariant(QStringLiteral("")) : deger);
    return db.driver()->formatValue(alan);
}

// The statement with its ? placeholders (outside quoted text and names) replaced by the values.
QString DegerleriYerlestir(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler) {
    QString metin;
    metin.reserve(sql.size() + 16 * degerler.size());
    QChar tirnak; // the quote character of the quoted part being copied, or null
    qsizetype sira = 0;
    for (const QChar c : sql) {
        if (!tirnak.isNull()) {
            if (c == tirnak)
                tirnak = QChar();
        } else if (c == u'\'' || c == u'"') {
            tirnak = c;
        } else if (c == u'?') {
            if (sira == degerler.size())
                throw TVeritabaniHatasi(sql + QStringLiteral(": more placeholders than values"));
            metin += DegerMetni(db, degerler.at(sira++));
            continue;
        }
        metin += c;
    }
    if (sira != degerler.size())
        throw TVeritabaniHatasi(sql + QStringLiteral(": more values than placeholders"));
    return metin;
}

} // namespace

QSqlQuery Hazirla(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery sorgu(db);
    IleriYalniz(sorgu, db);
    if (!sorgu.prepare(sql))
        throw TVeritabaniHatasi(sql, sorgu.lastError());
    return sorgu;
}

void Calistir(QSqlQuery& sorgu) {
    if (!sorgu.exec())
        throw TVeritabaniHatasi(sorgu.lastQuery(), sorgu.lastError());
}

void DegerBagla(QSqlQuery& sorgu, int sira, const QVariant& deger) {
    if (deger.typeId() == QMetaType::QString && deger.toString().isNull())
        sorgu.bindValue(sira, QStringLiteral(""));
    else
        sorgu.bindValue(sira, deger);
}

QSqlQuery Calistir(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler) {
    // On PostgreSQL a statement run once goes as one text with its values in it: one round trip,
    // where Qt's prepared statement takes three (PREPARE, EXECUTE with the same value texts,
    // DEALLOCATE). Without values it runs as it is on both engines (PostgreSQL prepares only
    // queries, not BEGIN, SET or the schema's DDL).
    if (degerler.isEmpty() || Motor(db) == TMotor::Postgres) {
        QSqlQuery sorgu(db);
        IleriYalniz(sorgu, db);
        if (!sorgu.exec(degerler.isEmpty() ? sql : DegerleriYerlestir(db, sql, degerler)))
            throw TVeritabaniHatasi(sql, sorgu.lastError());
        return sorgu;
    }
    QSqlQuery sorgu = Hazirla(db, sql);
    for (int i = 0; i < degerler.size(); ++i)
        DegerBagla(sorgu, i, degerler.at(i));
    Calistir(sorgu);
    return sorgu;
}

QVariant TekDeger(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler) {
    QSqlQuery sorgu = Calistir(db, sql, degerler);
    return sorgu.next() ? sorgu.value(0) : QVariant();
}
