/*
 * Carries one server method call from the decoded request to the answer body. The constructor
 * unmarshals record arguments up front, and the method reads its arguments by position through the
 * typed getters. It writes each out and its result as ready-encoded JSON into a slot per parameter
 * position, with the result in the last slot. Cevap then joins the declared outs and the result
 * into {"result": [...]}, filling unset slots with the zero of their type, and appends any
 * callback messages queued by GeriCagir. The signature and the environment are held by reference,
 * so both must outlive the context.
 */
#include "server/methods/baglam.h"

#include "platform/datasnap/jsonwriter.h"
#include "platform/datasnap/tablecodec.h"
#include "server/store/veritabani.h"

#include <QJsonObject>
#include <QSqlQuery>

using datasnap::TDSType;
using datasnap::TJsonWriter;

namespace {

// Runs a writer callback on a fresh TJsonWriter and returns the bytes it produced.
QByteArray Kodla(const std::function<void(TJsonWriter&)>& yaz) {
    TJsonWriter w;
    yaz(w);
    return w.Take();
}

// The zero of a declared kind, for outs and results a method left unset.
QByteArray Sifir(TDSType tur) {
    switch (tur) {
    case TDSType::String:
        return QByteArray("\"\"");
    case TDSType::Boolean:
        return QByteArray("false");
    case TDSType::Integer:
    case TDSType::Int64:
    case TDSType::Double:
        return QByteArray("0");
    case TDSType::JsonArray:
        return QByteArray("[]");
    case TDSType::RowTable:
        return QByteArray(R"({"table":{"columns":[],"rows":[]}})");
    case TDSType::DataPacket:
        return QByteArray(R"({"datapacket":{"columns":[],"rows":[]}})");
    default:
        return QByteArray("null");
    }
}

} // namespace

TCagriBaglami::TCagriBaglami(const datasnap::TDSMethodSignature& imza, QJsonArray argumanlar,
                             const TSunucuOrtami& ortam, QString arayanAdres, TKimlik kimlik)
    : m_imza(imza)
    , m_argumanlar(std::move(argumanlar))
    , m_ortam(ortam)
    , m_arayanAdres(std::move(arayanAdres))
    , m_kimlik(std::move(kimlik))
    , m_kayitlar(imza.params.size())
    , m_cikislar(imza.params.size() + 1) {
    // Records are decoded here, before the method runs, so a bad class fails the call early and
    // Kayit later only compares classes.
    for (int k = 0; k < imza.params.size(); ++k)
        if (imza.params[k].type == TDSType::Record)
            m_kayitlar[k] = datasnap::Unmarshal(m_argumanlar.at(k)); // an unknown class throws
}

TCagriBaglami::~TCagriBaglami() = default;

QSqlDatabase TCagriBaglami::Db() const {
    return m_ortam.veritabani->Baglanti();
}

// The answer for each customer number is remembered for this call, so a method that asks about the
// same customer for many rows runs the query once.
bool TCagriBaglami::CariyiGorur(int cariNo) const {
    const auto bilinen = m_gorulenler.constFind(cariNo);
    if (bilinen != m_gorulenler.cend())
        return *bilinen;
    const bool gorur = Arayan().CariyiGorur(Db(), cariNo);
    m_gorulenler.insert(cariNo, gorur);
    return gorur;
}

QString TCagriBaglami::Yazi(int k) const {
    return m_argumanlar.at(k).toString();
}

// JSON numbers arrive as doubles; the cast truncates toward zero, so 3.7 gives 3 and -2.5 gives
// -2.
int TCagriBaglami::Tam(int k) const {
    return static_cast<int>(m_argumanlar.at(k).toDouble());
}

qint64 TCagriBaglami::Uzun(int k) const {
    return static_cast<qint64>(m_argumanlar.at(k).toDouble());
}

double TCagriBaglami::Ondalik(int k) const {
    return m_argumanlar.at(k).toDouble();
}

// A value that is not a JSON boolean reads as false.
bool TCagriBaglami::Mantik(int k) const {
    return m_argumanlar.at(k).toBool();
}

const datasnap::TObject* TCagriBaglami::KayitNesnesi(int k) const {
    return m_kayitlar.at(k).get();
}

// at() throws std::out_of_range for a position past the result slot.
void TCagriBaglami::Yaz(int k, QByteArray json) {
    m_cikislar.at(k) = std::move(json);
}

void TCagriBaglami::Cikti(int k, int deger) {
    Yaz(k, QByteArray::number(deger));
}

void TCagriBaglami::Cikti(int k, qint64 deger) {
    Yaz(k, QByteArray::number(deger));
}

// Doubles go through TJsonWriter so their text follows its number format.
void TCagriBaglami::Cikti(int k, double deger) {
    Yaz(k, Kodla([deger](TJsonWriter& w) { w.Double(deger); }));
}

void TCagriBaglami::Cikti(int k, bool deger) {
    Yaz(k, deger ? "true" : "false");
}

void TCagriBaglami::Cikti(int k, const QString& deger) {
    Yaz(k, Kodla([&deger](TJsonWriter& w) { w.String(deger); }));
}

// The result slot is the one after the last parameter position.
void TCagriBaglami::Sonuc(int deger) {
    Cikti(SonucKonumu(), deger);
}

void TCagriBaglami::Sonuc(bool deger) {
    Cikti(SonucKonumu(), deger);
}

void TCagriBaglami::Sonuc(const QString& deger) {
    Cikti(SonucKonumu(), deger);
}

// The object key follows the declared result type: "datapacket" for DataPacket, "table" for
// anything else.
void TCagriBaglami::SonucTablo(const datasnap::TDSTable& tablo) {
    const char* anahtar = m_imza.result == TDSType::DataPacket ? "datapacket" : "table";
    Yaz(SonucKonumu(), Kodla([&](TJsonWriter& w) {
            w.BeginObject();
            w.Key(anahtar);
            datasnap::WriteTable(w, tablo);
            w.EndObject();
        }));
}

// Writes rows straight into the answer, without first building a TDSTable.
void TCagriBaglami::SonucTablo(const QList<datasnap::TFieldDef>& sutunlar,
                               const std::function<void(TJsonWriter&)>& satirlariYaz) {
    const char* anahtar = m_imza.result == TDSType::DataPacket ? "datapacket" : "table";
    Yaz(SonucKonumu(), Kodla([&](TJsonWriter& w) {
            w.BeginObject();
            w.Key(anahtar);
            w.BeginObject();
            datasnap::WriteTableColumns(w, sutunlar);
            w.Key("rows");
            w.BeginArray();
            satirlariYaz(w);
            w.EndArray();
            w.EndObject();
            w.EndObject();
        }));
}

void TCagriBaglami::SonucAkis(const std::optional<QByteArray>& baytlar) {
    // No stream answers JSON null, which differs from an empty stream (an empty base64 string).
    if (!baytlar) {
        Yaz(SonucKonumu(), "null");
        return;
    }
    Yaz(SonucKonumu(), Kodla([&](TJsonWriter& w) {
            w.BeginObject();
            w.Key("stream");
            w.String(QString::fromLatin1(baytlar->toBase64()));
            w.EndObject();
        }));
}

void TCagriBaglami::SonucKayit(const datasnap::TObject* nesne) {
    Yaz(SonucKonumu(), datasnap::MarshalToJson(nesne));
}

void TCagriBaglami::SonucDizi(const QJsonArray& dizi) {
    Yaz(SonucKonumu(), Kodla([&](TJsonWriter& w) { w.Value(dizi); }));
}

// The argument at k must be an object with a non-empty "callback" string; otherwise the message is
// dropped without error.
void TCagriBaglami::GeriCagir(int k, const QJsonValue& deger) {
    const QString id = m_argumanlar.at(k).toObject().value(u"callback").toString();
    if (!id.isEmpty())
        m_geriCagrilar.emplace_back(id, deger);
}

// In-only parameters are skipped even if a value was written to their slot; positions follow the
// signature's order.
QByteArray TCagriBaglami::Cevap() const {
    TJsonWriter w;
    // The reserve estimate is 64 bytes plus each slot's size and a separator, so three 10-byte
    // slots reserve 97 bytes.
    qsizetype boyut = 64;
    for (const QByteArray& parca : m_cikislar)
        boyut += parca.size() + 1;
    w.Reserve(boyut); // one allocation for a large table instead of a series of growths
    w.BeginObject();
    w.Key("result");
    w.BeginArray();
    for (int k = 0; k < m_imza.params.size(); ++k)
        if (m_imza.params[k].out)
            w.Raw(m_cikislar[k].isEmpty() ? Sifir(m_imza.params[k].type) : m_cikislar[k]);
    if (m_imza.HasResult())
        w.Raw(m_cikislar.back().isEmpty() ? Sifir(m_imza.result) : m_cikislar.back());
    w.EndArray();
    // The "callbacks" key appears only when at least one message was queued.
    if (!m_geriCagrilar.empty()) {
        w.Key("callbacks");
        w.BeginArray();
        for (const auto& [id, deger] : m_geriCagrilar) {
            w.BeginObject();
            w.Key("id");
            w.String(id);
            w.Key("value");
            w.Value(deger);
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndObject();
    return w.Take();
}

// Query columns are matched to sutunlar by position, so the SELECT must list at least as many
// columns, in the same order.
datasnap::TDSTable SorguTablosu(QSqlQuery& q, QList<datasnap::TFieldDef> sutunlar) {
    datasnap::TDSTable tablo;
    tablo.columns = std::move(sutunlar);
    const int adet = static_cast<int>(tablo.columns.size());
    while (q.next()) {
        QList<QVariant> satir;
        satir.reserve(adet);
        for (int i = 0; i < adet; ++i)
            satir << datasnap::ConvertToFieldType(q.value(i), tablo.columns[i].type);
        tablo.rows.push_back(std::move(satir));
    }
    return tablo;
}
