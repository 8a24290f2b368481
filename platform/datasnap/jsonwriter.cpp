#include "platform/datasnap/jsonwriter.h"

#include "platform/datasnap/dsexception.h"
#include "platform/datasnap/jsonreader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace datasnap {

const QByteArray& TJsonWriter::Bytes() const {
    m_out.truncate(m_size);
    // The caller may keep a copy that shares the buffer: the next write makes room anew, which
    // gives the writer its own buffer again.
    m_data = m_out.data();
    m_capacity = m_size;
    return m_out;
}

QByteArray TJsonWriter::Take() {
    m_out.truncate(m_size);
    m_data = nullptr;
    m_capacity = m_size = 0;
    return std::move(m_out);
}

void TJsonWriter::Grow(qsizetype n) {
    // Geometric growth: growing by what each value needs would copy the output again and again.
    const qsizetype needed = m_size + n;
    qsizetype size = std::max(needed, m_out.capacity());
    if (needed > m_out.capacity())
        size = std::max(needed, 2 * m_out.capacity());
    m_out.resize(size); // within the capacity this neither allocates nor copies, unless shared
    m_data = m_out.data();
    m_capacity = m_out.size();
}

void TJsonWriter::Put(const char* text, qsizetype size) {
    std::memcpy(Room(size), text, static_cast<size_t>(size));
    m_size += size;
}

void TJsonWriter::Reserve(qsizetype more) {
    if (m_capacity - m_size < more)
        Grow(more);
}

void TJsonWriter::Separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasItem.empty()) {
        if (m_hasItem.back())
            Put(',');
        m_hasItem.back() = 1;
    }
}

void TJsonWriter::BeginObject() {
    Separate();
    Put('{');
    m_hasItem.push_back(0);
}

void TJsonWriter::EndObject() {
    m_hasItem.pop_back();
    Put('}');
}

void TJsonWriter::BeginArray() {
    Separate();
    Put('[');
    m_hasItem.push_back(0);
}

void TJsonWriter::EndArray() {
    m_hasItem.pop_back();
    Put(']');
}

void TJsonWriter::Key(QStringView key) {
    String(key);
    Put(':');
    m_afterKey = true;
}

namespace {

const char hexDigits[] = "0123456789abcdef";

// What a byte of UTF-8 text needs in a JSON string.
enum TByteKind : unsigned char { kPlain, kEscape, kMultiByte };

constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c)
        kinds[static_cast<size_t>(c)] = c >= 0x80 ? kMultiByte : (c < 0x20 || c == '"' || c == '\\') ? kEscape : kPlain;
    return kinds;
}();

// True when none of the 8 bytes needs attention: all ASCII, none below 0x20, no '"' or '\\'.
bool AllPlain(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const auto zeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t below20 = (w - 0x2020202020202020ULL) & ~w & highs;
    return ((w & highs) | below20 | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\'))) == 0;
}

// The escape of one byte; writes it at out and returns its end.
char* Escape(char* out, unsigned char c) {
    *out++ = '\\';
    switch (c) {
    case '"':
    case '\\':
        *out++ = static_cast<char>(c);
        return out;
    case '\n':
        *out++ = 'n';
        return out;
    case '\r':
        *out++ = 'r';
        return out;
    case '\t':
        *out++ = 't';
        return out;
    default:
        *out++ = 'u';
        *out++ = '0';
        *out++ = '0';
        *out++ = hexDigits[c >> 4];
        *out++ = hexDigits[c & 0xF];
        return out;
    }
}

// Writes |n| / 100 as fixed-point text with the trailing zeros of its fraction dropped.
char* Hundredths(char* out, std::uint64_t n) {
    const std::uint64_t whole = n / 100;
    const auto cents = static_cast<unsigned>(n % 100);
    out = std::to_chars(out, out + 24, whole).ptr;
    if (cents != 0) {
        *out++ = '.';
        *out++ = static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            *out++ = static_cast<char>('0' + cents % 10);
    }
    return out;
}

} // namespace

char* DoubleText(char* out, double value) {
    // Money and rates have at most two decimals. When value is the double nearest to n / 100
    // and below 2^40, no other text of as few digits reads back as it (those differ from n / 100
    // by 0.01 or more, far above the spacing of doubles there), so the shortest text is n / 100
    // itself; it is the fixed form std::to_chars writes unless a whole number ending in 0 is
    // shorter in exponent form (100000 is "1e+05"), which goes the general way with zero.
    if (std::fabs(value) < 1099511627776.0) {
        const double scaled = value * 100.0;
        const double n = std::nearbyint(scaled);
        const auto whole = static_cast<std::int64_t>(n);
        if (n / 100.0 == value && !(whole % 100 == 0 && (whole / 100) % 10 == 0)) {
            if (value < 0)
                *out++ = '-';
            return Hundredths(out, static_cast<std::uint64_t>(whole < 0 ? -whole : whole));
        }
    }
    return std::to_chars(out, out + 32, value).ptr;
}

void TJsonWriter::PlainAscii(const char* text, qsizetype size) {
    char* out = Room(size + 2);
    *out++ = '"';
    std::memcpy(out, text, static_cast<size_t>(size));
    out[size] = '"';
    m_size += size + 2;
}

// One scan: copies runs of plain bytes eight at a time, escapes what needs it and checks every
// multi-byte sequence.
bool TJsonWriter::EscapedUtf8(const char* text, qsizetype size) {
    char* const begin = Room(6 * size + 2); // every byte as \u00XX at most
    char* out = begin;
    *out++ = '"';
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    qsizetype i = 0;
    while (i < size) {
        if (size - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, in + i, 8);
            if (AllPlain(w)) {
                std::memcpy(out, &w, 8);
                out += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char c = in[i];
        switch (kByteKinds[c]) {
        case kPlain:
            *out++ = static_cast<char>(c);
            ++i;
            break;
        case kEscape:
            out = Escape(out, c);
            ++i;
            break;
        default: {
            char32_t code = 0;
            const int length = DecodeUtf8(in + i, size - i, code);
            if (length == 0)
                return false;
            std::memcpy(out, in + i, static_cast<size_t>(length));
            out += length;
            i += length;
        }
        }
    }
    *out++ = '"';
    m_size += out - begin;
    return true;
}

void TJsonWriter::String(QStringView text) {
    Separate();
    // Plain ASCII without anything to escape (the usual item text) is narrowed in place;
    // anything else goes through Qt's UTF-8 encoder, which also decides what a lone surrogate
    // becomes.
    const qsizetype size = text.size();
    const char16_t* units = text.utf16();
    bool plain = true;
    for (qsizetype i = 0; i < size && plain; ++i)
        plain = units[i] < 0x80 && kByteKinds[units[i]] == kPlain;
    if (!plain) {
        const QByteArray utf8 = text.toUtf8();
        EscapedUtf8(utf8.constData(), utf8.size()); // Qt's encoder writes well-formed UTF-8
        return;
    }
    char* out = Room(size + 2);
    *out++ = '"';
    for (qsizetype i = 0; i < size; ++i)
        *out++ = static_cast<char>(units[i]);
    *out = '"';
    m_size += size + 2;
}

void TJsonWriter::Key(const char* latin1Key) {
    const auto size = static_cast<qsizetype>(std::strlen(latin1Key));
    const bool plain = std::all_of(latin1Key, latin1Key + size,
                                   [](char c) { return kByteKinds[static_cast<unsigned char>(c)] == kPlain; });
    if (!plain) {
        Key(QString::fromLatin1(latin1Key));
        return;
    }
    Separate();
    PlainAscii(latin1Key, size);
    Put(':');
    m_afterKey = true;
}

void TJsonWriter::Utf8String(QByteArrayView utf8) {
    // Undo the separator as well when the text is ill-formed: the fallback writes its own.
    const qsizetype start = m_size;
    const bool afterKey = m_afterKey;
    const unsigned char hadItem = m_hasItem.empty() ? 0 : m_hasItem.back();
    Separate();
    if (EscapedUtf8(utf8.data(), utf8.size()))
        return;
    m_size = start;
    m_afterKey = afterKey;
    if (!m_hasItem.empty())
        m_hasItem.back() = hadItem;
    String(QString::fromUtf8(utf8)); // the answer stays valid UTF-8 whatever was stored
}

void TJsonWriter::Int(qint64 value) {
    Separate();
    char* out = Room(24);
    m_size += std::to_chars(out, out + 24, value).ptr - out;
}

void TJsonWriter::Double(double value) {
    if (!std::isfinite(value))
        throw TDSException(QStringLiteral("A number that is not finite cannot be sent"));
    Separate();
    char* out = Room(32);
    m_size += DoubleText(out, value) - out;
}

void TJsonWriter::Bool(bool value) {
    Separate();
    if (value)
        Put("true", 4);
    else
        Put("false", 5);
}

void TJsonWriter::Null() {
    Separate();
    Put("null", 4);
}

void TJsonWriter::Raw(const QByteArray& json) {
    Separate();
    Put(json.constData(), json.size());
}

void TJsonWriter::Value(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        Null();
        break;
    case QJsonValue::Bool:
        Bool(value.toBool());
        break;
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
            Int(static_cast<qint64>(d));
        else
            Double(d);
        break;
    }
    case QJsonValue::String:
        String(value.toString());
        break;
    case QJsonValue::Array:
        BeginArray();
        for (const QJsonValue& item : value.toArray())
            Value(item);
        EndArray();
        break;
    case QJsonValue::Object: {
        BeginObject();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            Key(it.key());
            Value(it.value());
        }
        EndObject();
        break;
    }
    }
}

} // namespace datasnap
