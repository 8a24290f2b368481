/*
 * Keeps a table's cells in per-column vectors of 8-byte words. Numbers and flags are stored
 * directly, doubles by bit pattern, blobs as an index into the column's blob list, and texts as an
 * offset/length pair into one UTF-8 buffer per column. Rows enter either through AppendRow and
 * SetValue, which convert a QVariant in PutCell, or through the Append* calls of a decoder that
 * writes one cell per column and then calls EndRow. NULL marks are created lazily by MarkNull, and
 * Value turns a cell back into a QVariant according to the column's type.
 */
#include "platform/datasnap/columnstore.h"

#include "platform/datasnap/dataset.h"
#include "platform/datasnap/dsexception.h"
#include "platform/datasnap/jsonreader.h"

#include <bit>
#include <cstring>

namespace datasnap {

namespace {

// The types whose cell holds the bit pattern of a double, as PutCell stores them and Value's
// default branch reads them.
bool IsFloating(TFieldType type) {
    switch (type) {
    case TFieldType::Double:
    case TFieldType::Currency:
    case TFieldType::BCD:
    case TFieldType::Date:
    case TFieldType::DateTime:
        return true;
    default:
        return false;
    }
}

// A text cell: where the text starts in its column's buffer (high half) and its length.
quint64 TextRef(size_t start, size_t length) {
    // Both halves are 32 bits wide, so a column's buffer offset and any one text's length must fit
    // in 0xFFFFFFFF bytes; past that the store throws instead of wrapping. Example: start 10,
    // length 3 gives 0x0000000A00000003.
    if (start > 0xFFFFFFFFu || length > 0xFFFFFFFFu)
        throw TDSException(QStringLiteral("A text column holds more than 4 GiB"));
    return (static_cast<quint64>(start) << 32) | static_cast<quint64>(length);
}

// UTF-8 that may hold lone surrogates as 3-byte forms back to UTF-16, unit for unit.
QString FromGeneralizedUtf8(const char* text, size_t size) {
    // Each input byte yields at most one UTF-16 unit, and a 4-byte form yields two, so size units
    // always suffice; the string is cut to n at the end.
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    auto* units = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < size;) {
        const unsigned char b = p[i];
        char32_t code = b;
        int length = 1;
        // The lead byte fixes the length and keeps its payload bits, and each continuation byte
        // adds six bits. A surrogate's 3-byte form ED A0 80 gives 0x0D, then 0x360, then 0xD800,
        // which goes out as that one unit rather than being rejected.
        if (b >= 0xF0) {
            code = b & 0x07;
            length = 4;
        } else if (b >= 0xE0) {
            code = b & 0x0F;
            length = 3;
        } else if (b >= 0xC0) {
            code = b & 0x1F;
            length = 2;
        }
        // The bound on i + k keeps a sequence that is cut short at the end from reading past size;
        // i still advances by the full length, which ends the loop.
        for (int k = 1; k < length && i + static_cast<size_t>(k) < size; ++k)
            code = (code << 6) | (p[i + static_cast<size_t>(k)] & 0x3F);
        i += static_cast<size_t>(length);
        // Code points above 0xFFFF become a surrogate pair. Example: 0x1F600 minus 0x10000 is
        // 0xF600, giving 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            units[n++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units[n++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units[n++] = static_cast<char16_t>(code);
        }
    }
    out.truncate(n);
    return out;
}

// True when a high surrogate has no low one after it, or a low surrogate stands alone; a proper
// pair is stepped over as one.
bool HasLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (u >= 0xD800 && u <= 0xDFFF)
            return true;
    }
    return false;
}

// UTF-16 to UTF-8, lone surrogates written as their 3-byte forms.
void AppendGeneralizedUtf8(std::string& out, QStringView text) {
    // A proper pair is joined into one code point before encoding; any other unit goes to
    // AppendUtf8 unchanged.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i].unicode() - 0xDC00);
        AppendUtf8(out, c);
    }
}

} // namespace

// Only the column types are taken from the definitions; every column starts with no rows and no
// NULL marks.
TColumnStore::TColumnStore(const QList<TFieldDef>& columns) {
    m_columns.resize(static_cast<size_t>(columns.size()));
    for (qsizetype i = 0; i < columns.size(); ++i)
        m_columns[static_cast<size_t>(i)].type = columns[i].type;
}

bool TColumnStore::IsNull(size_t row, int column) const {
    const TColumn& c = m_columns[static_cast<size_t>(column)];
    // An empty nulls vector means the column has never held a NULL, so every row reads as set.
    return !c.nulls.empty() && c.nulls[row];
}

QVariant TColumnStore::Value(size_t row, int column) const {
    // An out-of-range row or column reads as an invalid QVariant, the same as a NULL cell.
    if (row >= m_rows || column < 0 || column >= ColumnCount() || IsNull(row, column))
        return {};
    const TColumn& c = m_columns[static_cast<size_t>(column)];
    const quint64 cell = c.cells[row];
    switch (c.type) {
    case TFieldType::Int32:
        // Int32 cells are stored as a 64-bit value (toLongLong or AppendInt), so narrowing back
        // gives the original number.
        return static_cast<int>(static_cast<qint64>(cell));
    case TFieldType::Int64:
        return static_cast<qint64>(cell);
    case TFieldType::Boolean:
        return cell != 0;
    case TFieldType::Blob:
        return c.blobs[cell];
    case TFieldType::WideString: {
        // The high half is the offset into the column's text buffer and the low half the byte
        // length. Only a column that has ever taken a lone surrogate uses the generalized decoder.
        const char* text = c.text.data() + (cell >> 32);
        const auto size = static_cast<size_t>(cell & 0xFFFFFFFFu);
        return c.generalized ? FromGeneralizedUtf8(text, size) : QString::fromUtf8(text, static_cast<qsizetype>(size));
    }
    default:
        return std::bit_cast<double>(cell);
    }
}

QList<QVariant> TColumnStore::Row(size_t row) const {
    QList<QVariant> values;
    values.reserve(ColumnCount());
    for (int c = 0; c < ColumnCount(); ++c)
        values.append(Value(row, c));
    return values;
}

// Marks are created only on the first NULL. The vector is then sized to the cells already stored,
// all false, and later marks overwrite a row inside it or append at its end. Callers therefore
// mark a row before pushing its cell.
void TColumnStore::MarkNull(TColumn& column, size_t row, bool null) {
    if (column.nulls.empty()) {
        if (!null)
            return;
        column.nulls.resize(column.cells.size());
    }
    if (row < column.nulls.size())
        column.nulls[row] = null;
    else
        column.nulls.push_back(null);
}

// Appends the text's bytes at the end of the buffer and returns a reference to them. Once any text
// in a column holds a lone surrogate, the column stays generalized.
quint64 TColumnStore::TextCell(TColumn& column, QStringView text) {
    const size_t start = column.text.size();
    if (HasLoneSurrogate(text)) {
        AppendGeneralizedUtf8(column.text, text);
        column.generalized = true;
    } else {
        const QByteArray utf8 = text.toUtf8();
        column.text.append(utf8.constData(), static_cast<size_t>(utf8.size()));
    }
    return TextRef(start, column.text.size() - start);
}

// A replaced text leaves its old bytes unused in the buffer; edits are few.
void TColumnStore::PutCell(TColumn& column, size_t row, const QVariant& given) {
    // An invalid result from ConvertToFieldType is stored as NULL with a zero cell.
    const QVariant value = ConvertToFieldType(given, column.type);
    const bool null = !value.isValid();
    quint64 cell = 0;
    if (!null) {
        if (IsFloating(column.type)) {
            cell = std::bit_cast<quint64>(value.toDouble());
        } else if (column.type == TFieldType::WideString) {
            cell = TextCell(column, value.toString());
        } else if (column.type == TFieldType::Blob) {
            // A blob cell is its index in the column's blob list; a blob that is replaced stays in
            // the list.
            cell = column.blobs.size();
            column.blobs.push_back(value.toByteArray());
        } else if (column.type == TFieldType::Boolean) {
            cell = value.toBool() ? 1 : 0;
        } else {
            cell = static_cast<quint64>(value.toLongLong());
        }
    }
    MarkNull(column, row, null);
    if (row < column.cells.size())
        column.cells[row] = cell;
    else
        column.cells.push_back(cell);
}

void TColumnStore::AppendRow(const QList<QVariant>& values) {
    for (int c = 0; c < ColumnCount(); ++c)
        PutCell(m_columns[static_cast<size_t>(c)], m_rows, values.value(c));
    ++m_rows;
}

void TColumnStore::SetValue(size_t row, int column, const QVariant& value) {
    // Positions out of range are ignored without error.
    if (row < m_rows && column >= 0 && column < ColumnCount())
        PutCell(m_columns[static_cast<size_t>(column)], row, value);
}

// Every later cell in each column shifts down by one. The erased row's texts and blobs stay in
// their buffers, so the other rows' offsets and indices remain valid.
void TColumnStore::EraseRow(size_t row) {
    if (row >= m_rows)
        return;
    for (TColumn& c : m_columns) {
        c.cells.erase(c.cells.begin() + static_cast<std::ptrdiff_t>(row));
        if (!c.nulls.empty())
            c.nulls.erase(c.nulls.begin() + static_cast<std::ptrdiff_t>(row));
    }
    --m_rows;
}

void TColumnStore::Reserve(size_t rows) {
    // Only the cell vectors are reserved; text, blob and NULL storage still grow as needed.
    for (TColumn& c : m_columns)
        c.cells.reserve(rows);
}

void TColumnStore::ShrinkToFit() {
    for (TColumn& c : m_columns) {
        c.cells.shrink_to_fit();
        c.nulls.shrink_to_fit();
        c.text.shrink_to_fit();
        c.blobs.shrink_to_fit();
    }
}

void TColumnStore::AppendNull(int column) {
    TColumn& c = m_columns[static_cast<size_t>(column)];
    // The Append* calls push one cell onto a single column and leave m_rows alone. The caller
    // keeps all columns in step and calls EndRow once each column has its cell.
    MarkNull(c, c.cells.size(), true);
    c.cells.push_back(0);
}

void TColumnStore::AppendInt(int column, qint64 value) {
    TColumn& c = m_columns[static_cast<size_t>(column)];
    MarkNull(c, c.cells.size(), false);
    c.cells.push_back(static_cast<quint64>(value));
}

void TColumnStore::AppendDouble(int column, double value) {
    TColumn& c = m_columns[static_cast<size_t>(column)];
    MarkNull(c, c.cells.size(), false);
    c.cells.push_back(std::bit_cast<quint64>(value));
}

void TColumnStore::AppendBool(int column, bool value) {
    AppendInt(column, value ? 1 : 0);
}

void TColumnStore::AppendBlob(int column, QByteArray value) {
    TColumn& c = m_columns[static_cast<size_t>(column)];
    MarkNull(c, c.cells.size(), false);
    c.cells.push_back(c.blobs.size());
    c.blobs.push_back(std::move(value));
}

// The text's bytes must already be in TextBuffer from start onward, and the cell covers everything
// appended since start. Example: the buffer held 10 bytes, the caller appends 5 and passes start
// 10, so the cell is offset 10, length 5.
void TColumnStore::AppendText(int column, size_t start, bool generalized) {
    TColumn& c = m_columns[static_cast<size_t>(column)];
    MarkNull(c, c.cells.size(), false);
    c.cells.push_back(TextRef(start, c.text.size() - start));
    c.generalized = c.generalized || generalized;
}

} // namespace datasnap
