/*
 * Converts a data table between TDSTable and JSON text shaped as {"columns": [{"name", "type",
 * "size"}], "rows": [[...]]}. Any mismatch of shape or type throws TDSException with a "Malformed
 * table" message. Two readers apply the same checks: the TJsonReader path streams each value
 * straight into a shared TColumnStore, while the QJsonValue path builds each row as a QList of
 * QVariants. Rows can only be decoded once the column types are known, so a rows member met before
 * the columns is kept as raw text and read after the object closes. WriteTable writes the same
 * shape, so its output reads back through either reader.
 */
#include "platform/datasnap/tablecodec.h"

#include "platform/datasnap/columnstore.h"
#include "platform/datasnap/dsexception.h"
#include "platform/datasnap/jsonreader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace datasnap {

namespace {

[[noreturn]] void Malformed(const QString& what) {
    throw TDSException(QStringLiteral("Malformed table: %1").arg(what));
}

// True for a finite, integral value no farther than `limit` from zero. The Int32 checks pass
// 2147483648.0 as the limit so that -2147483648 is accepted, then reject +2147483648 separately.
// For Int64 the limit is 2^53, past which doubles no longer hold every whole number.
bool IsWhole(double d, double limit) {
    return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= limit;
}

// Converts one JSON cell to the QVariant for its column, or throws when the JSON kind does not fit
// the column type. JSON null becomes an invalid QVariant for every type. Dates and date-times stay
// plain doubles, and a Blob cell is base64 text decoded to bytes.
QVariant ReadCell(const QJsonValue& json, const TFieldDef& column) {
    if (json.isNull())
        return {};
    switch (column.type) {
    case TFieldType::Int32:
        if (!json.isDouble() || !IsWhole(json.toDouble(), 2147483648.0) || json.toDouble() > 2147483647.0)
            Malformed(QStringLiteral("column %1 needs a 32-bit whole number").arg(column.name));
        return static_cast<int>(json.toDouble());
    case TFieldType::Int64:
        if (!json.isDouble() || !IsWhole(json.toDouble(), 9007199254740992.0))
            Malformed(QStringLiteral("column %1 needs a whole number").arg(column.name));
        return static_cast<qint64>(json.toDouble());
    case TFieldType::Double:
    case TFieldType::Currency:
    case TFieldType::BCD:
    case TFieldType::Date:
    case TFieldType::DateTime:
        if (!json.isDouble())
            Malformed(QStringLiteral("column %1 needs a number").arg(column.name));
        return json.toDouble();
    case TFieldType::WideString:
        if (!json.isString())
            Malformed(QStringLiteral("column %1 needs a string").arg(column.name));
        return json.toString();
    case TFieldType::Boolean:
        if (!json.isBool())
            Malformed(QStringLiteral("column %1 needs true or false").arg(column.name));
        return json.toBool();
    case TFieldType::Blob:
        if (!json.isString())
            Malformed(QStringLiteral("column %1 needs base64 text").arg(column.name));
        return QByteArray::fromBase64(json.toString().toLatin1());
    }
    // Reached only for a type value outside the listed enumerators, which then reads as null.
    return {};
}

// Builds a column definition from a QJsonValue. Name and type must be strings, and the type must
// be one FieldTypeFromName knows. A size that toInt(0) cannot read becomes 0.
TFieldDef ReadColumn(const QJsonValue& json) {
    const QJsonObject object = json.toObject();
    // toObject on a non-object yields an empty object, so the isObject test is what turns away
    // arrays and scalars here.
    if (!json.isObject() || !object.value(u"name").isString() || !object.value(u"type").isString())
        Malformed(QStringLiteral("a column needs a name and a type"));
    TFieldDef def;
    def.name = object.value(u"name").toString();
    const auto type = FieldTypeFromName(object.value(u"type").toString());
    if (!type)
        Malformed(QStringLiteral("unknown column type %1").arg(object.value(u"type").toString()));
    def.type = *type;
    def.size = object.value(u"size").toInt(0);
    return def;
}

// The same checks as ReadCell, on a value read straight from the text into the column's cells:
// no QVariant and no QString per value; a text goes to the column's buffer in UTF-8.
void ReadCell(TJsonReader& reader, const TFieldDef& column, int index, TColumnStore& store) {
    using TKind = TJsonReader::TKind;
    // Peek does not consume the value. Each branch below consumes it with the matching reader
    // call, and a mismatched kind throws before anything is read.
    const TKind kind = reader.Peek();
    if (kind == TKind::Null) {
        reader.Null();
        store.AppendNull(index);
        return;
    }
    switch (column.type) {
    case TFieldType::Int32: {
        // A non-number gives NaN, which fails IsWhole's isfinite test, so a string such as "5"
        // reports the same 32-bit error as 5.5 does.
        const double d = kind == TKind::Number ? reader.Number() : NAN; // NaN fails the check
        if (!IsWhole(d, 2147483648.0) || d > 2147483647.0)
            Malformed(QStringLiteral("column %1 needs a 32-bit whole number").arg(column.name));
        store.AppendInt(index, static_cast<int>(d));
        return;
    }
    case TFieldType::Int64: {
        const double d = kind == TKind::Number ? reader.Number() : NAN;
        if (!IsWhole(d, 9007199254740992.0))
            Malformed(QStringLiteral("column %1 needs a whole number").arg(column.name));
        store.AppendInt(index, static_cast<qint64>(d));
        return;
    }
    case TFieldType::Double:
    case TFieldType::Currency:
    case TFieldType::BCD:
    case TFieldType::Date:
    case TFieldType::DateTime:
        if (kind != TKind::Number)
            Malformed(QStringLiteral("column %1 needs a number").arg(column.name));
        store.AppendDouble(index, reader.Number());
        return;
    case TFieldType::WideString: {
        if (kind != TKind::String)
            Malformed(QStringLiteral("column %1 needs a string").arg(column.name));
        // The text is appended to the column's shared byte buffer. `start` is the offset where
        // this value's bytes begin, and AppendText records it together with the flag Utf8String
        // sets.
        std::string& buffer = store.TextBuffer(index);
        const size_t start = buffer.size();
        bool generalized = false;
        reader.Utf8String(buffer, generalized);
        store.AppendText(index, start, generalized);
        return;
    }
    case TFieldType::Boolean:
        if (kind != TKind::Bool)
            Malformed(QStringLiteral("column %1 needs true or false").arg(column.name));
        store.AppendBool(index, reader.Bool());
        return;
    case TFieldType::Blob:
        if (kind != TKind::String)
            Malformed(QStringLiteral("column %1 needs base64 text").arg(column.name));
        store.AppendBlob(index, QByteArray::fromBase64(reader.String().toLatin1()));
        return;
    }
}

// A column's "size" as QJsonValue::toInt(0) reads it: a whole number in the int range, else 0.
int ReadSize(TJsonReader& reader) {
    // A size that is not a number is skipped whole, so "12" or {} gives 0.
    if (reader.Peek() != TJsonReader::TKind::Number) {
        reader.Skip();
        return 0;
    }
    const double d = reader.Number();
    // Accepts whole numbers from -2147483647 to 2147483647; 12.5 or 3e10 give 0.
    return IsWhole(d, 2147483647.0) && d >= -2147483648.0 ? static_cast<int>(d) : 0;
}

// Streaming counterpart of the QJsonValue ReadColumn. Members may come in any order and unknown
// ones are skipped. A repeated name or type is an error, while a repeated size keeps its last
// value.
TFieldDef ReadColumn(TJsonReader& reader) {
    using TKind = TJsonReader::TKind;
    const auto noNameOrType = [] { Malformed(QStringLiteral("a column needs a name and a type")); };
    if (reader.Peek() != TKind::Object)
        noNameOrType();
    TFieldDef def;
    std::optional<QString> name, typeName;
    QString key;
    reader.BeginObject();
    while (reader.NextKey(key)) {
        if (key == u"name" || key == u"type") {
            std::optional<QString>& target = key == u"name" ? name : typeName;
            if (target)
                Malformed(QStringLiteral("a column with two %1 members").arg(key));
            if (reader.Peek() != TKind::String)
                noNameOrType();
            target = reader.String();
        } else if (key == u"size") {
            def.size = ReadSize(reader);
        } else {
            reader.Skip();
        }
    }
    // Checked after the loop because name and type may appear in either order.
    if (!name || !typeName)
        noNameOrType();
    def.name = *name;
    const auto type = FieldTypeFromName(*typeName);
    if (!type)
        Malformed(QStringLiteral("unknown column type %1").arg(*typeName));
    def.type = *type;
    return def;
}

// Appends each column in order. Names are compared upper-cased, so "Id" after "ID" counts as a
// duplicate and throws.
void ReadColumns(TJsonReader& reader, TDSTable& table) {
    QSet<QString> names;
    reader.BeginArray();
    while (reader.NextItem()) {
        table.columns.append(ReadColumn(reader));
        const QString key = table.columns.last().name.toUpper();
        if (names.contains(key))
            Malformed(QStringLiteral("duplicate column %1").arg(table.columns.last().name));
        names.insert(key);
    }
}

// Reads every row into one TColumnStore built for table.columns, which must already be filled.
// Each row must be an array with exactly one value per column, so with no columns only empty rows
// pass. Once all rows are in, the store becomes const and is shared through TRowList.
void ReadRows(TJsonReader& reader, TDSTable& table) {
    const auto width = static_cast<int>(table.columns.size());
    const auto wrongWidth = [width] { Malformed(QStringLiteral("a row needs %1 values").arg(width)); };
    auto store = std::make_shared<TColumnStore>(table.columns);
    reader.BeginArray();
    while (reader.NextItem()) {
        if (reader.Peek() != TJsonReader::TKind::Array)
            wrongWidth();
        reader.BeginArray();
        int column = 0;
        while (reader.NextItem()) {
            // Tested before reading, so a row with an extra value throws at that value instead of
            // parsing it.
            if (column == width)
                wrongWidth();
            ReadCell(reader, table.columns[column], column, *store);
            ++column;
        }
        if (column != width)
            wrongWidth();
        // Closes the row in the store once all of its cells have been appended.
        store->EndRow();
    }
    store->ShrinkToFit();
    table.rows = TRowList(std::shared_ptr<const TColumnStore>(std::move(store)));
}

} // namespace

// Reads one table object from the reader's current position. "columns" and "rows" must each appear
// exactly once and be arrays; other members are skipped. Rows met before the columns are skipped
// as raw text and parsed after the object closes, when the column types are known.
TDSTable ReadTable(TJsonReader& reader) {
    using TKind = TJsonReader::TKind;
    const auto incomplete = [] { Malformed(QStringLiteral("columns and rows are needed")); };
    if (reader.Peek() != TKind::Object)
        incomplete();
    TDSTable table;
    bool haveColumns = false;
    bool haveRows = false;
    QByteArrayView rowsText; // rows that came before the columns, read once the columns are known
    QString key;
    reader.BeginObject();
    while (reader.NextKey(key)) {
        if (key == u"columns" || key == u"rows") {
            bool& seen = key == u"columns" ? haveColumns : haveRows;
            if (seen)
                Malformed(QStringLiteral("two %1 members").arg(key));
            seen = true;
            if (reader.Peek() != TKind::Array)
                incomplete();
            if (key == u"columns")
                ReadColumns(reader, table);
            else if (haveColumns)
                ReadRows(reader, table);
            else
                rowsText = reader.Skip();
        } else {
            reader.Skip();
        }
    }
    if (!haveColumns || !haveRows)
        incomplete();
    // rowsText is set only when rows came before columns. The view points into the reader's input,
    // which is still alive here.
    if (!rowsText.isEmpty()) {
        // A second reader over the saved rows text, ended after ReadRows just as
        // ReadTable(QByteArrayView) ends its own reader.
        TJsonReader rows(rowsText);
        ReadRows(rows, table);
        rows.End();
    }
    return table;
}

// Parses a whole text as one table. End is called only after the table object has been fully read.
TDSTable ReadTable(QByteArrayView json) {
    TJsonReader reader(json);
    TDSTable table = ReadTable(reader);
    reader.End();
    return table;
}

// Writes one cell in the form ReadCell expects for `type`. Invalid or null QVariants become JSON
// null, integers go through toLongLong, and a Blob becomes base64 text.
void WriteCell(TJsonWriter& writer, TFieldType type, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        writer.Null();
        return;
    }
    switch (type) {
    case TFieldType::Int32:
    case TFieldType::Int64:
        writer.Int(value.toLongLong());
        break;
    case TFieldType::Double:
    case TFieldType::Currency:
    case TFieldType::BCD:
    case TFieldType::Date:
    case TFieldType::DateTime:
        writer.Double(value.toDouble());
        break;
    case TFieldType::WideString:
        writer.String(value.toString());
        break;
    case TFieldType::Boolean:
        writer.Bool(value.toBool());
        break;
    case TFieldType::Blob:
        writer.String(QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    }
}

// Writes the column list. A size of 0 or less is left out, and both readers turn a missing size
// into 0, so it reads back as 0.
void WriteTableColumns(TJsonWriter& writer, const QList<TFieldDef>& columns) {
    writer.Key("columns");
    writer.BeginArray();
    for (const TFieldDef& column : columns) {
        writer.BeginObject();
        writer.Key("name");
        writer.String(column.name);
        writer.Key("type");
        writer.String(FieldTypeName(column.type));
        if (column.size > 0) {
            writer.Key("size");
            writer.Int(column.size);
        }
        writer.EndObject();
    }
    writer.EndArray();
}

// Writes the columns before the rows, so the streaming reader decodes the rows in one pass.
// row.value(i) returns an invalid QVariant past the end of a row, so a short row is padded with
// nulls up to the column count.
void WriteTable(TJsonWriter& writer, const TDSTable& table) {
    writer.BeginObject();
    WriteTableColumns(writer, table.columns);
    writer.Key("rows");
    writer.BeginArray();
    for (const QList<QVariant>& row : table.rows) {
        writer.BeginArray();
        for (int i = 0; i < table.columns.size(); ++i)
            WriteCell(writer, table.columns[i].type, row.value(i));
        writer.EndArray();
    }
    writer.EndArray();
    writer.EndObject();
}

// Reader for a parsed JSON tree. It keeps the same rules and messages as the streaming path, but
// holds the whole tree in memory and keeps each row as a QList<QVariant>.
TDSTable ReadTable(const QJsonValue& json) {
    const QJsonObject object = json.toObject();
    if (!json.isObject() || !object.value(u"columns").isArray() || !object.value(u"rows").isArray())
        Malformed(QStringLiteral("columns and rows are needed"));

    TDSTable table;
    QSet<QString> names;
    for (const QJsonValue& column : object.value(u"columns").toArray()) {
        table.columns.append(ReadColumn(column));
        const QString key = table.columns.last().name.toUpper();
        if (names.contains(key))
            Malformed(QStringLiteral("duplicate column %1").arg(table.columns.last().name));
        names.insert(key);
    }

    const QJsonArray rows = object.value(u"rows").toArray();
    table.rows.reserve(rows.size());
    const qsizetype width = table.columns.size();
    for (const QJsonValue& rowJson : rows) {
        const QJsonArray cells = rowJson.toArray();
        // toArray on a non-array gives an empty array, so without the isArray test a non-array row
        // would pass when there are no columns.
        if (!rowJson.isArray() || cells.size() != width)
            Malformed(QStringLiteral("a row needs %1 values").arg(width));
        QList<QVariant> row;
        row.reserve(width);
        for (qsizetype i = 0; i < width; ++i)
            row.append(ReadCell(cells.at(i), table.columns[i]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace datasnap
