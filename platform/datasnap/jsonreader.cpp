/*
 * Pull parser over UTF-8 JSON held as a borrowed byte view, so the bytes must outlive the reader.
 * The caller asks Peek for the next value's kind and reads it with String, Utf8String, Number,
 * Bool, Null or Skip. Containers are walked with BeginObject/NextKey or BeginArray/NextItem until
 * these return false, and End closes the parse. The only state is a position and a stack of flags,
 * one per open container, telling whether its first member is still ahead. Errors throw
 * TJsonSyntaxError carrying the offset where they were found.
 */
#include "platform/datasnap/jsonreader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace datasnap {

namespace {

// Containers nested deeper than this are refused (Qt's own parser has the same limit), so that
// a hostile text cannot exhaust the stack.
constexpr size_t kMaxDepth = 1024;

// The four whitespace characters JSON allows between tokens.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Overlong forms, surrogates and values above U+10FFFF are not well-formed.
int DecodeUtf8(const unsigned char* p, qsizetype available, char32_t& code) {
    // Needs at least one available byte. Returns the sequence length with the code point in code,
    // or 0 when the bytes are not well-formed; for example E2 82 AC gives length 3 and code
    // 0x20AC.
    const unsigned char b = p[0];
    int length = 0;
    // The lead byte narrows the second byte's range: after E0 it must be A0..BF (no overlong
    // form), after ED 80..9F (no surrogates), after F0 90..BF, and after F4 80..8F (nothing above
    // U+10FFFF). Lead bytes C0, C1 and F5 and above fail outright.
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (b < 0x80) {
        code = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        code = b & 0x0F;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        code = b & 0x07;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The short-circuit means p[1] is read only when the sequence fits in the available bytes.
    if (available < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    return length;
}

// ASCII bytes are stepped over without a call; any other byte must begin a complete, well-formed
// sequence.
bool IsWellFormedUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        const int length = DecodeUtf8(p + i, size - i, code);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

TJsonReader::TJsonReader(QByteArrayView json)
    : m_data(json.data())
    , m_size(json.size()) {}

// The offset reported is the current position, so callers move m_pos first when the error belongs
// elsewhere.
void TJsonReader::Fail(const char* what) const {
    throw TJsonSyntaxError(QString::fromLatin1(what), m_pos);
}

void TJsonReader::SkipSpace() {
    while (m_pos < m_size && IsSpace(m_data[m_pos]))
        ++m_pos;
}

char TJsonReader::Next() {
    SkipSpace();
    return m_pos < m_size ? m_data[m_pos] : '\0';
}

void TJsonReader::Expect(char c) {
    if (Next() != c)
        Fail(c == ':' ? "':' expected" : "unexpected character");
    ++m_pos;
}

// Classifies by the first character only, without consuming it; a 't' counts as Bool even if
// "true" does not follow, and Bool reports that.
TJsonReader::TKind TJsonReader::Peek() {
    switch (Next()) {
    case '{':
        return TKind::Object;
    case '[':
        return TKind::Array;
    case '"':
        return TKind::String;
    case 't':
    case 'f':
        return TKind::Bool;
    case 'n':
        return TKind::Null;
    default:
        if (m_pos < m_size && (m_data[m_pos] == '-' || IsDigit(m_data[m_pos])))
            return TKind::Number;
        Fail(m_pos < m_size ? "a value expected" : "unexpected end");
    }
}

// The depth check comes before the bracket is consumed, so the error offset points at the bracket
// that would exceed kMaxDepth.
void TJsonReader::Open(char bracket) {
    if (Next() != bracket)
        Fail(bracket == '{' ? "an object expected" : "an array expected");
    if (m_first.size() >= kMaxDepth)
        Fail("nested too deeply");
    ++m_pos;
    m_first.push_back(true);
}

// After the opening bracket or a member: true when a member follows (its separator consumed),
// false when the container closes here.
bool TJsonReader::Close(char bracket) {
    // Protocol example for "[1,2]": after '[' the flag is true, so '1' is accepted without a comma
    // and the flag turns false; then ',' is required and consumed before 2; finally ']' pops the
    // flag and returns false.
    if (m_first.empty())
        Fail("no open container");
    const char c = Next();
    if (c == bracket) {
        ++m_pos;
        m_first.pop_back();
        return false;
    }
    if (m_first.back()) {
        m_first.back() = false;
        return true;
    }
    if (c != ',')
        Fail("',' expected");
    ++m_pos;
    return true;
}

void TJsonReader::BeginObject() {
    Open('{');
}

// Returns false once the object's closing brace has been consumed; otherwise it leaves the
// position just after the member name's ':', ready for the value.
bool TJsonReader::NextKey(QString& key) {
    if (!Close('}'))
        return false;
    if (Next() != '"')
        Fail("a member name expected");
    key = String();
    Expect(':');
    return true;
}

void TJsonReader::BeginArray() {
    Open('[');
}

bool TJsonReader::NextItem() {
    if (!Close(']'))
        return false;
    // The comma has already been consumed, so a ']' here means a trailing comma such as "[1,]".
    if (Next() == ']')
        Fail("a value expected"); // a trailing comma
    return true;
}

// Borrows the bytes of a string that needs no decoding. Returns false without consuming the string
// when it holds an escape, a control character or a non-ASCII byte, so the caller can fall back to
// String or Utf8String.
bool TJsonReader::PlainString(QByteArrayView& text) {
    if (Next() != '"')
        return false;
    qsizetype end = m_pos + 1;
    for (; end < m_size; ++end) {
        const auto c = static_cast<unsigned char>(m_data[end]);
        if (c == '"')
            break;
        if (c < 0x20 || c == '\\' || c >= 0x80)
            return false;
    }
    if (end >= m_size)
        return false; // unterminated: String() reports it
    text = QByteArrayView(m_data + m_pos + 1, end - m_pos - 1);
    m_pos = end + 1;
    return true;
}

char16_t TJsonReader::Escape() {
    if (m_pos + 1 >= m_size)
        Fail("unterminated string");
    const char e = m_data[m_pos + 1];
    m_pos += 2;
    switch (e) {
    case '"':
    case '\\':
    case '/':
        return static_cast<char16_t>(e);
    case 'b':
        return u'\b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'u': {
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = m_pos + i < m_size ? HexValue(m_data[m_pos + i]) : -1;
            if (digit < 0)
                Fail("\\u needs four hex digits");
            unit = unit * 16 + digit;
        }
        m_pos += 4;
        return static_cast<char16_t>(unit);
    }
    default:
        // Moves back to the backslash, so the error points at the escape itself.
        m_pos -= 2;
        Fail("an unknown escape");
    }
}

// Returns the text decoded to UTF-16, failing on control characters, invalid UTF-8 and bad
// escapes.
QString TJsonReader::String() {
    if (Next() != '"')
        Fail("a string expected");
    const qsizetype start = ++m_pos;
    // The usual text is plain ASCII without escapes: one scan, one conversion.
    bool plain = true;
    qsizetype end = start;
    for (; end < m_size; ++end) {
        const auto c = static_cast<unsigned char>(m_data[end]);
        if (c == '"')
            break;
        if (c < 0x20 || c == '\\' || c >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain) {
        if (end >= m_size) {
            m_pos = end;
            Fail("unterminated string");
        }
        m_pos = end + 1;
        // Every byte here is below 0x80, so Latin-1 conversion gives the same text as UTF-8.
        return QString::fromLatin1(m_data + start, end - start);
    }

    // The closing quote (an escaped quote does not close); UTF-16 never needs more units than
    // the UTF-8 text up to it has bytes.
    for (; end < m_size && m_data[end] != '"'; ++end) {
        if (m_data[end] == '\\')
            ++end;
    }
    // Sized from the bytes up to the quote: an escape takes at least 2 bytes for 1 unit, and a
    // 4-byte UTF-8 sequence gives 2 units, so the writes always fit and the text is truncated to
    // what was written.
    QString text(std::min(end, m_size) - start, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype written = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_data);
    m_pos = start;
    while (true) {
        if (m_pos >= m_size)
            Fail("unterminated string");
        const unsigned char c = bytes[m_pos];
        if (c == '"')
            break;
        if (c < 0x20)
            Fail("a control character in a string");
        if (c == '\\') {
            // Each escape is one UTF-16 unit; a pair of escapes forms a surrogate pair.
            out[written++] = Escape();
            continue;
        }
        char32_t code = 0;
        const int length = DecodeUtf8(bytes + m_pos, m_size - m_pos, code);
        if (length == 0)
            Fail("invalid UTF-8 in a string");
        m_pos += length;
        if (code >= 0x10000) {
            // Code points above the BMP are split into a surrogate pair: 0x1F600 gives D83D then
            // DE00.
            out[written++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out[written++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out[written++] = static_cast<char16_t>(code);
        }
    }
    ++m_pos; // the closing quote
    text.truncate(written);
    return text;
}

namespace {

// True when none of the 8 bytes needs a look: ASCII, not below 0x20, no '"' or '\\'.
bool AllPlain(std::uint64_t w) {
    // Works on all 8 bytes at once with word arithmetic: a set high bit means non-ASCII, below20
    // flags bytes under 0x20, and zeroByte on the XOR with a repeated '"' or '\\' flags bytes
    // equal to those.
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const auto zeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t below20 = (w - 0x2020202020202020ULL) & ~w & highs;
    return ((w & highs) | below20 | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\'))) == 0;
}

} // namespace

// Appends the string's UTF-8 to out, copying runs of unescaped bytes in one go from run to the
// current position. generalized is set, never cleared, when an escape leaves a lone surrogate in
// the output.
void TJsonReader::Utf8String(std::string& out, bool& generalized) {
    if (Next() != '"')
        Fail("a string expected");
    ++m_pos;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_data);
    qsizetype run = m_pos; // start of the bytes not yet copied
    const auto flush = [&] { out.append(m_data + run, static_cast<size_t>(m_pos - run)); };
    while (true) {
        // Skips 8 plain bytes per step while at least 8 remain; the byte-by-byte checks below deal
        // with whatever stopped the skip.
        while (m_size - m_pos >= 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes + m_pos, 8);
            if (!AllPlain(w))
                break;
            m_pos += 8;
        }
        if (m_pos >= m_size)
            Fail("unterminated string");
        const unsigned char c = bytes[m_pos];
        if (c == '"') {
            flush();
            ++m_pos;
            return;
        }
        if (c < 0x20)
            Fail("a control character in a string");
        // Multi-byte sequences are validated and stay in the pending run, since they are already
        // UTF-8.
        if (c >= 0x80) {
            char32_t code = 0;
            const int length = DecodeUtf8(bytes + m_pos, m_size - m_pos, code);
            if (length == 0)
                Fail("invalid UTF-8 in a string");
            m_pos += length;
            continue;
        }
        if (c != '\\') {
            ++m_pos;
            continue;
        }
        // The run before the escape is copied out first, because the escape's text is replaced by
        // its decoded form.
        flush();
        char32_t unit = Escape();
        // A pair of escapes forms one character; a lone surrogate keeps its unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && m_pos + 6 <= m_size && m_data[m_pos] == '\\' &&
            m_data[m_pos + 1] == 'u') {
            const qsizetype second = m_pos;
            const char32_t low = Escape();
            if (low >= 0xDC00 && low <= 0xDFFF)
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            else
                m_pos = second; // read again as a character of its own
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            generalized = true;
        AppendUtf8(out, unit);
        run = m_pos;
    }
}

// Consumes one number in the JSON grammar (optional minus, no leading zeros, optional fraction and
// exponent) without converting it, failing where the grammar breaks.
void TJsonReader::SkipNumber() {
    if (Next() == '-')
        ++m_pos;
    if (m_pos >= m_size || !IsDigit(m_data[m_pos]))
        Fail("a digit expected");
    // A leading 0 stands alone, so "012" stops after the 0 and the rest is left for the caller to
    // reject.
    if (m_data[m_pos] == '0') {
        ++m_pos;
    } else {
        while (m_pos < m_size && IsDigit(m_data[m_pos]))
            ++m_pos;
    }
    if (m_pos < m_size && m_data[m_pos] == '.') {
        ++m_pos;
        if (m_pos >= m_size || !IsDigit(m_data[m_pos]))
            Fail("a digit expected after '.'");
        while (m_pos < m_size && IsDigit(m_data[m_pos]))
            ++m_pos;
    }
    if (m_pos < m_size && (m_data[m_pos] == 'e' || m_data[m_pos] == 'E')) {
        ++m_pos;
        if (m_pos < m_size && (m_data[m_pos] == '+' || m_data[m_pos] == '-'))
            ++m_pos;
        if (m_pos >= m_size || !IsDigit(m_data[m_pos]))
            Fail("a digit expected in the exponent");
        while (m_pos < m_size && IsDigit(m_data[m_pos]))
            ++m_pos;
    }
}

// Returns the value as a double, failing on malformed text or on a value out of range.
double TJsonReader::Number() {
    if (Peek() != TKind::Number)
        Fail("a number expected");
    const qsizetype start = m_pos;
    // The usual number (up to 15 digits, at most 22 after the point, no exponent) in one scan:
    // its digits as a whole number divided by a power of ten, both exact, is correctly rounded.
    {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        qsizetype p = m_pos;
        const bool negative = m_data[p] == '-';
        if (negative)
            ++p;
        const qsizetype first = p;
        std::uint64_t digits = 0;
        while (p < m_size && IsDigit(m_data[p]))
            digits = digits * 10 + static_cast<unsigned>(m_data[p++] - '0');
        const qsizetype wholeDigits = p - first;
        qsizetype fractionDigits = 0;
        if (p < m_size && m_data[p] == '.') {
            const qsizetype point = ++p;
            while (p < m_size && IsDigit(m_data[p]))
                digits = digits * 10 + static_cast<unsigned>(m_data[p++] - '0');
            fractionDigits = p - point;
        }
        const bool exponent = p < m_size && (m_data[p] == 'e' || m_data[p] == 'E');
        // Rejects leading zeros ("01") and a point without digits ("1."); these fall through to
        // SkipNumber, which reports the exact error.
        const bool wellFormed = wholeDigits > 0 && (m_data[first] != '0' || wholeDigits == 1) &&
                                (fractionDigits > 0 || p == first + wholeDigits);
        if (wellFormed && !exponent && wholeDigits + fractionDigits <= 15 && fractionDigits <= 22) {
            m_pos = p;
            // 15 digits stay below 2^53 and powers of ten up to 1e22 are exact doubles, so one
            // division rounds correctly: "12.5" gives 125 / 1e1 = 12.5.
            const double value = static_cast<double>(digits) / kPowers[fractionDigits];
            return negative ? -value : value;
        }
    }
    SkipNumber();
    double value = 0;
    // from_chars reads exactly the span SkipNumber accepted; a result out of double range fails
    // with the offset of the number's start.
    const auto result = std::from_chars(m_data + start, m_data + m_pos, value);
    if (result.ec != std::errc() || result.ptr != m_data + m_pos) {
        m_pos = start;
        Fail("a number out of range");
    }
    return value;
}

// Matches the word byte by byte from the current position; a text cut short fails at the byte
// where it ends.
void TJsonReader::Literal(const char* word) {
    SkipSpace();
    for (const char* c = word; *c; ++c, ++m_pos) {
        if (m_pos >= m_size || m_data[m_pos] != *c)
            Fail("a value expected");
    }
}

bool TJsonReader::Bool() {
    const char c = Next();
    if (c == 't') {
        Literal("true");
        return true;
    }
    if (c != 'f')
        Fail("true or false expected");
    Literal("false");
    return false;
}

void TJsonReader::Null() {
    if (Next() != 'n')
        Fail("null expected");
    Literal("null");
}

void TJsonReader::SkipString() {
    String();
}

// Skips a whole object or array by walking its members with the same checks as a normal read, so
// the depth limit and syntax errors still apply.
void TJsonReader::SkipNested() {
    QString key;
    if (Peek() == TKind::Object) {
        BeginObject();
        while (NextKey(key))
            Skip();
    } else {
        BeginArray();
        while (NextItem())
            Skip();
    }
}

// The returned view is the raw text of the skipped value, from its first character after any
// leading whitespace up to its end.
QByteArrayView TJsonReader::Skip() {
    const TKind kind = Peek();
    const qsizetype start = m_pos;
    switch (kind) {
    case TKind::Object:
    case TKind::Array:
        SkipNested();
        break;
    case TKind::String:
        SkipString();
        break;
    case TKind::Number:
        Number();
        break;
    case TKind::Bool:
        Bool();
        break;
    case TKind::Null:
        Null();
        break;
    }
    return QByteArrayView(m_data + start, m_pos - start);
}

// Every container must have been closed, and nothing but whitespace may follow the top-level
// value.
void TJsonReader::End() {
    if (!m_first.empty())
        Fail("unexpected end");
    SkipSpace();
    if (m_pos != m_size)
        Fail("text after the value");
}

} // namespace datasnap
