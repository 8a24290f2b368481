#pragma once

#include "platform/datasnap/fielddef.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVariant>
#include <string>
#include <vector>

namespace datasnap {

// The cells of a table kept by column, compactly: one 8-byte cell per value (a number, a flag,
// or where a text lies in its column's UTF-8 buffer), a NULL mark per cell only in columns that
// have NULLs, and the texts of a column one after another in one buffer. Values read back as
// the QVariant kinds of TDSTable.
class TColumnStore {
public:
    explicit TColumnStore(const QList<TFieldDef>& columns = {});

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    size_t RowCount() const { return m_rows; }

    QVariant Value(size_t row, int column) const;
    QList<QVariant> Row(size_t row) const;
    bool IsNull(size_t row, int column) const;

    void AppendRow(const QList<QVariant>& values); // converted to the columns' kinds; missing = NULL
    void SetValue(size_t row, int column, const QVariant& value);
    void EraseRow(size_t row);
    void Reserve(size_t rows);
    // Gives back what growing left unused, once the last row is in.
    void ShrinkToFit();

    // Building row by row, one cell per column in order, then EndRow().
    void AppendNull(int column);
    void AppendInt(int column, qint64 value);
    void AppendDouble(int column, double value);
    void AppendBool(int column, bool value);
    void AppendBlob(int column, QByteArray value);
    // The column's text buffer, to append a text's UTF-8 to; then AppendText with where it began.
    // `generalized`: the text holds lone surrogates, encoded as their 3-byte forms.
    std::string& TextBuffer(int column) { return m_columns[static_cast<size_t>(column)].text; }
    void AppendText(int column, size_t start, bool generalized = false);
    void EndRow() { ++m_rows; }

private:
    struct TColumn {
        TFieldType type = TFieldType::WideString;
        std::vector<quint64> cells;
        std::vector<bool> nulls; // empty while the column has no NULL
        std::string text;        // WideString: the texts' UTF-8
        std::vector<QByteArray> blobs;
        bool generalized = false; // some text holds a lone surrogate
    };

    void PutCell(TColumn& column, size_t row, const QVariant& value); // row == size: append
    void MarkNull(TColumn& column, size_t row, bool null);
    quint64 TextCell(TColumn& column, QStringView text);

    std::vector<TColumn> m_columns;
    size_t m_rows = 0;
};

} // namespace datasnap
