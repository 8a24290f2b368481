#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace datasnap {

// Column kinds of the wire tables and the in-memory data set.
enum class TFieldType { Int32, Int64, Double, Currency, BCD, WideString, Boolean, Date, DateTime, Blob };

QString FieldTypeName(TFieldType type);
std::optional<TFieldType> FieldTypeFromName(QStringView name);

struct TFieldDef {
    QString name;
    TFieldType type = TFieldType::WideString;
    int size = 0; // WideString length, 0 = not given
};

} // namespace datasnap
