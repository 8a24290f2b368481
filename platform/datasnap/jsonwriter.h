#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QStringView>
#include <vector>

namespace datasnap {

// Streaming JSON writer that keeps keys in the order they are written (QJsonObject sorts them,
// and the wire order of record fields is their declaration order). Writes straight into one
// buffer that grows geometrically; a value asks for room once.
class TJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(QStringView key);
    void Key(const char* latin1Key);
    void String(QStringView text);
    void Utf8String(QByteArrayView utf8); // text already in UTF-8; ill-formed bytes become U+FFFD
    void Int(qint64 value);
    void Double(double value); // throws TDSException for NaN or infinity
    void Bool(bool value);
    void Null();
    void Value(const QJsonValue& value); // any parsed JSON value, arrays and objects included
    void Raw(const QByteArray& json);    // an already encoded JSON value

    void Reserve(qsizetype more); // room for `more` bytes beyond what is written

    const QByteArray& Bytes() const; // what is written so far; stays valid until the next write
    QByteArray Take();

private:
    // Room for n more bytes at the end; the pointer is valid until the next call.
    char* Room(qsizetype n) {
        if (m_capacity - m_size < n)
            Grow(n);
        return m_data + m_size;
    }
    void Grow(qsizetype n);
    void Put(char c) {
        *Room(1) = c;
        ++m_size;
    }
    void Put(const char* text, qsizetype size);
    void Separate();
    void PlainAscii(const char* text, qsizetype size);  // quoted, nothing to escape
    bool EscapedUtf8(const char* text, qsizetype size); // false (nothing written) for ill-formed UTF-8
    void PutDouble(double value);

    // The buffer: m_out holds m_capacity bytes of which the first m_size are written.
    mutable QByteArray m_out;
    mutable char* m_data = nullptr;
    mutable qsizetype m_capacity = 0;
    qsizetype m_size = 0;
    std::vector<unsigned char> m_hasItem; // per open container: something was written already
    bool m_afterKey = false;
};

// The shortest text of a double that reads back as the same value, as std::to_chars writes it;
// returns the end of the text (at most 32 bytes from `out`).
char* DoubleText(char* out, double value);

} // namespace datasnap
