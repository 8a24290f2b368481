/*
 * Builds JSON text by appending to one QByteArray, with a stack of flags that records, for each
 * open object or array, whether it already holds an item, so that a comma goes before every later
 * item. Callers must pair each Begin with its End and follow each Key with exactly one value: Key
 * sets a flag that lets the next value skip the comma step. String escapes quotes, backslashes and
 * control bytes of the UTF-8 form and copies all other bytes unchanged. Numbers go through
 * std::to_chars, so a double comes out in its shortest round-trip form.
 */
#pragma once

// The JSON writer as the server had it before it wrote into one buffer: appends to a
// QByteArray value by value, keeps a vector<bool> of open containers and writes every double
// with std::to_chars. Kept here only as the reference the answers are compared against.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <charconv>
#include <vector>

class TEskiYazici {
public:
    void BeginObject() {
        Separate();
        m_out.append('{');
        m_hasItem.push_back(false);
    }
    void EndObject() {
        m_hasItem.pop_back();
        m_out.append('}');
    }
    void BeginArray() {
        Separate();
        m_out.append('[');
        m_hasItem.push_back(false);
    }
    void EndArray() {
        m_hasItem.pop_back();
        m_out.append(']');
    }
    void Key(QStringView key) {
        // The key goes through String, so it takes its comma from Separate like any item; the flag
        // set afterwards stops the value from adding a second comma.
        String(key);
        m_out.append(':');
        m_afterKey = true;
    }
    void String(QStringView text) {
        Separate();
        const QByteArray utf8 = text.toUtf8();
        m_out.append('"');
        for (const char ch : utf8) {
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"':
                m_out.append("\\\"");
                break;
            case '\\':
                m_out.append("\\\\");
                break;
            case '\n':
                m_out.append("\\n");
                break;
            case '\r':
                m_out.append("\\r");
                break;
            case '\t':
                m_out.append("\\t");
                break;
            default:
                if (c < 0x20) {
                    const char hex[] = "0123456789abcdef";
                    const char unicode[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                    m_out.append(unicode, sizeof unicode);
                } else {
                    m_out.append(ch);
                }
            }
        }
        m_out.append('"');
    }
    void Int(qint64 value) {
        Separate();
        char buffer[24];
        // Twenty characters cover any qint64 including its sign, so 24 bytes are always enough.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr - buffer);
    }
    void Double(double value) {
        Separate();
        char buffer[32];
        // With no format argument to_chars writes the shortest text that reads back as the same
        // double, for example 0.1 as "0.1".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr - buffer);
    }
    void Bool(bool value) {
        Separate();
        m_out.append(value ? "true" : "false");
    }
    void Null() {
        Separate();
        m_out.append("null");
    }

    const QByteArray& Bytes() const { return m_out; }

private:
    // Trace for [1,2]: BeginArray pushes false; the first Int finds false, writes no comma and
    // sets it true; the second Int finds true and writes ",". With an empty stack, at top level,
    // no comma is ever written.
    void Separate() {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (!m_hasItem.empty()) {
            if (m_hasItem.back())
                m_out.append(',');
            m_hasItem.back() = true;
        }
    }

    QByteArray m_out;
    std::vector<bool> m_hasItem;
    bool m_afterKey = false;
};
