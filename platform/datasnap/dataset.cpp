/*
 * Implements the in-memory data set behind a grid. TClientDataSet owns one TField per column and a
 * TColumnStore of cells. After a load it may share that store with the TRowList of the packet or
 * table it came from, until its first change, when Store() copies it. Fields read through the
 * owner's cursor, or through its edit buffer in Edit or Insert state, and Post writes that buffer
 * back. Every change goes out through AnnounceReset, AnnounceRow or AnnounceCursor; while
 * DisableControls brackets are open, these collapse into one contentReset and cursorMoved after
 * the last EnableControls.
 */
#include "platform/datasnap/dataset.h"

#include "platform/datasnap/columnstore.h"
#include "platform/datasnap/dsexception.h"
#include "platform/datasnap/numberformat.h"

#include <QDateTime>
#include <QLocale>
#include <array>
#include <cmath>

namespace datasnap {

namespace {

struct TypeName {
    TFieldType type;
    const char* name;
};

// Both FieldTypeName and FieldTypeFromName search this table linearly, and name matching is exact
// and case-sensitive, so "int32" is not recognised.
constexpr std::array<TypeName, 10> kTypeNames{{
    {TFieldType::Int32, "Int32"},
    {TFieldType::Int64, "Int64"},
    {TFieldType::Double, "Double"},
    {TFieldType::Currency, "Currency"},
    {TFieldType::BCD, "BCD"},
    {TFieldType::WideString, "WideString"},
    {TFieldType::Boolean, "Boolean"},
    {TFieldType::Date, "Date"},
    {TFieldType::DateTime, "DateTime"},
    {TFieldType::Blob, "Blob"},
}};

// OLE Automation date (days since 1899-12-30) to a date and a wall-clock time. The value carries
// no time zone; the date-time is built without one so no zone lookup is made per cell.
QDate OleToDate(double ole) {
    // Day 0 of the OLE scale; addDays with the floor of the value gives the calendar date, so
    // 45000.75 lands on day 45000.
    static const QDate epoch(1899, 12, 30);
    return epoch.addDays(static_cast<qint64>(std::floor(ole)));
}

QDateTime OleToDateTime(double ole) {
    const double days = std::floor(ole);
    // The fraction of the day becomes milliseconds, rounded to the nearest one: 45000.75 gives
    // 0.75 * 86400000 = 64800000 ms, i.e. 18:00.
    const qint64 msecs = std::llround((ole - days) * 86400000.0);
    return QDateTime(OleToDate(ole), QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

} // namespace

// Returns an empty string for a type that has no entry in kTypeNames.
QString FieldTypeName(TFieldType type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type)
            return QString::fromLatin1(t.name);
    return {};
}

std::optional<TFieldType> FieldTypeFromName(QStringView name) {
    for (const TypeName& t : kTypeNames)
        if (name == QLatin1String(t.name))
            return t.type;
    return std::nullopt;
}

// The rows stay in column form until something asks for them as rows; size() answers from the
// store without building them.
TRowList::TRowList(std::shared_ptr<const TColumnStore> columns)
    : m_columns(std::move(columns)) {}

// Assigning rows drops any column form, so Columns() returns nullptr from then on.
TRowList& TRowList::operator=(std::initializer_list<Row> rows) {
    m_columns.reset();
    m_rows = rows;
    return *this;
}

TRowList& TRowList::operator=(Rows rows) {
    m_columns.reset();
    m_rows = std::move(rows);
    return *this;
}

// Uses the column store's count while the rows are still by column, so asking for the size never
// builds the rows.
size_t TRowList::size() const {
    return m_columns ? m_columns->RowCount() : m_rows.size();
}

void TRowList::clear() {
    m_columns.reset();
    m_rows.clear();
}

// Every element access, iterator and change goes through here, including the const ones, so the
// first such call ends the column form for good. The store is moved into a local first, so it
// stays alive while its rows are copied out even though m_columns is already empty.
TRowList::Rows& TRowList::Built() const {
    if (m_columns) {
        const std::shared_ptr<const TColumnStore> columns = std::move(m_columns);
        m_columns.reset();
        m_rows.clear();
        m_rows.reserve(columns->RowCount());
        for (size_t r = 0; r < columns->RowCount(); ++r)
            m_rows.push_back(columns->Row(r));
    }
    return m_rows;
}

// Linear and case-insensitive; with two columns named alike, the first one wins.
int TDSTable::ColumnIndex(QStringView name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Null or invalid input stays an invalid QVariant, the NULL of the tables. Otherwise Qt's
// conversions apply as they are, so a text that is not a number becomes 0 for Int32.
QVariant ConvertToFieldType(const QVariant& value, TFieldType type) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case TFieldType::Int32:
        return value.toInt();
    case TFieldType::Int64:
        return value.toLongLong();
    case TFieldType::Double:
    case TFieldType::Currency:
    case TFieldType::BCD:
    // Dates are kept as OLE day numbers (doubles), in line with how the wire tables hold them;
    // only DisplayTextAt turns them into calendar values.
    case TFieldType::Date:
    case TFieldType::DateTime:
        return value.toDouble();
    case TFieldType::WideString:
        return value.toString();
    case TFieldType::Boolean:
        return value.toBool();
    case TFieldType::Blob:
        return value.toByteArray();
    }
    return value;
}

// ---------------------------------------------------------------------------------------------
// TField

TField::TField(TClientDataSet* owner, int index, TFieldDef def)
    : m_owner(owner)
    , m_index(index)
    , m_def(std::move(def)) {}

bool TField::IsNumeric() const {
    switch (m_def.type) {
    case TFieldType::Int32:
    case TFieldType::Int64:
    case TFieldType::Double:
    case TFieldType::Currency:
    case TFieldType::BCD:
        return true;
    default:
        return false;
    }
}

// A new format can change every shown cell of the column, so views are told to reload everything
// rather than a single row.
void TField::SetDisplayFormat(const QString& format) {
    m_displayFormat = format;
    m_owner->AnnounceReset();
}

// The owner answers from its edit buffer while editing or inserting, and from the stored row at
// the cursor otherwise.
QVariant TField::Value() const {
    return m_owner->CurrentValue(m_index);
}

// The value is converted to the column's kind before it reaches the edit buffer; the owner throws
// outside Edit or Insert state.
void TField::SetValue(const QVariant& value) {
    m_owner->SetCurrentValue(m_index, ConvertToFieldType(value, m_def.type));
}

int TField::AsInteger() const {
    return Value().toInt();
}

qint64 TField::AsLargeInt() const {
    return Value().toLongLong();
}

double TField::AsFloat() const {
    return Value().toDouble();
}

bool TField::AsBoolean() const {
    return Value().toBool();
}

QString TField::AsString() const {
    return Value().toString();
}

QString TField::DisplayText() const {
    // RecNo is -1 when there is no current row, and then the text is empty.
    return m_owner->RecNo() < 0 ? QString() : m_owner->DisplayTextAt(m_owner->RecNo(), m_index);
}

// ---------------------------------------------------------------------------------------------
// TClientDataSet

TClientDataSet::TClientDataSet(QObject* parent)
    : QObject(parent)
    , m_store(std::make_shared<TColumnStore>()) {}

// Copy-on-write: a use count above one means the cells are still shared, for example with the
// packet they were loaded from, so they are copied before the caller may change them.
TColumnStore& TClientDataSet::Store() {
    if (m_store.use_count() > 1)
        m_store = std::make_shared<TColumnStore>(*m_store);
    return *m_store;
}

int TClientDataSet::Rows() const {
    return static_cast<int>(m_store->RowCount());
}

TClientDataSet::~TClientDataSet() = default;

// The fields are rebuilt, not reused, because each TField keeps its column index and definition.
// The rows are dropped, and the set ends up open (Browse) with no current row.
void TClientDataSet::SetFieldDefs(const QList<TFieldDef>& defs) {
    m_fields.clear();
    m_fields.reserve(defs.size());
    for (int i = 0; i < defs.size(); ++i)
        m_fields.push_back(std::make_unique<TField>(this, i, defs[i]));
    m_store = std::make_shared<TColumnStore>(defs);
    m_state = TState::Browse;
    m_cursor = -1;
    m_eof = m_bof = true;
    AnnounceReset();
}

TField* TClientDataSet::FindField(QStringView name) const {
    for (const auto& field : m_fields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField* TClientDataSet::FieldByName(QStringView name) const {
    TField* field = FindField(name);
    if (!field)
        throw TDSException(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

// The bracket folds the reset from SetFieldDefs and the cursor move from First into one
// contentReset plus cursorMoved at EnableControls.
void TClientDataSet::SetData(const TDataPacket& packet) {
    DisableControls();
    SetFieldDefs(packet.table.columns);
    const std::shared_ptr<const TColumnStore>& columns = packet.table.rows.Columns();
    // Column-form rows are taken by pointer only when their column count matches the fields;
    // otherwise each row is appended, which builds the packet's row vector.
    if (columns && columns->ColumnCount() == FieldCount()) {
        m_store = std::const_pointer_cast<TColumnStore>(columns); // copied before any change
    } else {
        m_store->Reserve(packet.table.rows.size());
        for (const QList<QVariant>& row : packet.table.rows)
            m_store->AppendRow(row);
    }
    First();
    EnableControls();
}

// Does the same work as SetData for a bare table.
void TClientDataSet::CopyFromTable(const TDSTable& table) {
    DisableControls();
    SetFieldDefs(table.columns);
    const std::shared_ptr<const TColumnStore>& columns = table.rows.Columns();
    if (columns && columns->ColumnCount() == FieldCount()) {
        m_store = std::const_pointer_cast<TColumnStore>(columns);
    } else {
        m_store->Reserve(table.rows.size());
        for (const QList<QVariant>& row : table.rows)
            m_store->AppendRow(row);
    }
    First();
    EnableControls();
}

// Throws unless the set is open. A first row on an empty set becomes current, with Eof and Bof
// cleared; otherwise the cursor stays where it is.
void TClientDataSet::AppendRow(QList<QVariant> values) {
    if (!Active())
        throw TDSException(QStringLiteral("Dataset not in browse state"));
    Store().AppendRow(values);
    if (m_cursor < 0) {
        m_cursor = 0;
        m_eof = m_bof = false;
    }
    AnnounceReset();
}

// Keeps the field definitions and drops all rows, leaving no current row. An open set returns to
// Browse state even if it was editing.
void TClientDataSet::EmptyDataSet() {
    m_store = std::make_shared<TColumnStore>(FieldDefs());
    m_cursor = -1;
    m_eof = m_bof = true;
    if (Active())
        m_state = TState::Browse;
    AnnounceReset();
}

// Opening an open set keeps its state; either way the cursor goes to the first row.
void TClientDataSet::Open() {
    if (m_state == TState::Inactive)
        m_state = TState::Browse;
    First();
    AnnounceReset();
}

// The fields survive; only the rows are dropped.
void TClientDataSet::Close() {
    m_state = TState::Inactive;
    m_store = std::make_shared<TColumnStore>(FieldDefs());
    m_cursor = -1;
    m_eof = m_bof = true;
    AnnounceReset();
}

// A pending edit or insert is posted before the cursor moves. On an empty set the cursor is -1 and
// Eof and Bof are both true.
void TClientDataSet::First() {
    if (m_state == TState::Edit || m_state == TState::Insert)
        Post();
    m_cursor = Rows() == 0 ? -1 : 0;
    m_bof = true;
    m_eof = Rows() == 0;
    AnnounceCursor();
}

// On the last row the cursor stays and only Eof turns true: with 3 rows and the cursor at 2, Next
// leaves it at 2 with Eof set.
void TClientDataSet::Next() {
    if (m_state == TState::Edit || m_state == TState::Insert)
        Post();
    if (m_cursor + 1 < Rows()) {
        ++m_cursor;
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
    AnnounceCursor();
}

// Mirrors Next at the start: on row 0 the cursor stays and only Bof turns true. Unlike First and
// Next, it does not post a pending edit.
void TClientDataSet::Prior() {
    if (m_cursor > 0) {
        --m_cursor;
        m_eof = false;
        m_bof = false;
    } else {
        m_bof = true;
    }
    AnnounceCursor();
}

// On an empty set this leaves the cursor at -1 with Eof and Bof set.
void TClientDataSet::Last() {
    m_cursor = Rows() - 1;
    m_eof = true;
    m_bof = Rows() == 0;
    AnnounceCursor();
}

// Out-of-range rows are ignored silently, with no signal.
void TClientDataSet::MoveTo(int row) {
    if (row < 0 || row >= Rows())
        return;
    m_cursor = row;
    m_eof = m_bof = false;
    AnnounceCursor();
}

// The search value is converted to the column's kind first, so the text "42" finds an Int32 cell
// holding 42. The first matching row wins, and an unknown field name throws.
bool TClientDataSet::Locate(QStringView fieldName, const QVariant& value) {
    const TField* field = FieldByName(fieldName);
    const QVariant wanted = ConvertToFieldType(value, field->DataType());
    for (int row = 0; row < Rows(); ++row) {
        if (m_store->Value(static_cast<size_t>(row), field->Index()) == wanted) {
            MoveTo(row);
            return true;
        }
    }
    return false;
}

// The buffer starts as a copy of the current row, so unassigned fields keep their values when
// posted.
void TClientDataSet::Edit() {
    if (m_state != TState::Browse || m_cursor < 0)
        throw TDSException(QStringLiteral("Dataset not in browse state or empty"));
    m_editBuffer = m_store->Row(static_cast<size_t>(m_cursor));
    m_state = TState::Edit;
}

void TClientDataSet::Append() {
    if (m_state != TState::Browse)
        throw TDSException(QStringLiteral("Dataset not in browse state"));
    // The buffer holds FieldCount invalid values, so every field of the new row starts as NULL.
    m_editBuffer = QList<QVariant>(FieldCount());
    m_state = TState::Insert;
}

// Edit writes every column of the buffer back at the cursor and reports just that row. Insert
// appends at the end, makes the new row current and reports a full reset. In Browse state only the
// buffer is cleared.
void TClientDataSet::Post() {
    if (m_state == TState::Edit) {
        TColumnStore& store = Store();
        for (int c = 0; c < FieldCount(); ++c)
            store.SetValue(static_cast<size_t>(m_cursor), c, m_editBuffer.value(c));
        m_state = TState::Browse;
        AnnounceRow(m_cursor);
    } else if (m_state == TState::Insert) {
        Store().AppendRow(m_editBuffer);
        m_cursor = Rows() - 1;
        m_eof = m_bof = false;
        m_state = TState::Browse;
        AnnounceReset();
    }
    m_editBuffer.clear();
}

void TClientDataSet::Cancel() {
    if (m_state == TState::Edit || m_state == TState::Insert)
        m_state = TState::Browse;
    m_editBuffer.clear();
}

// Cancel runs first, so a pending edit is discarded rather than posted. The cursor then clamps to
// the new last row: deleting row 2 of 3 leaves it on row 1, and deleting the only row leaves -1
// with Eof and Bof set.
void TClientDataSet::Delete() {
    if (m_cursor < 0)
        return;
    Cancel();
    Store().EraseRow(static_cast<size_t>(m_cursor));
    if (m_cursor >= Rows())
        m_cursor = Rows() - 1;
    m_eof = m_bof = Rows() == 0;
    AnnounceReset();
}

// Any row or column out of range gives an invalid value, which DisplayTextAt shows as empty text.
QVariant TClientDataSet::ValueAt(int row, int column) const {
    if (row < 0 || row >= Rows() || column < 0 || column >= FieldCount())
        return {};
    return m_store->Value(static_cast<size_t>(row), column);
}

QString TClientDataSet::DisplayTextAt(int row, int column) const {
    const QVariant value = ValueAt(row, column);
    if (!value.isValid())
        return {};
    const TField* field = m_fields[column].get();
    // Uses the application's default locale for number and date text.
    const QLocale locale;
    switch (field->DataType()) {
    case TFieldType::Double:
    case TFieldType::Currency:
    case TFieldType::BCD:
        if (!field->DisplayFormat().isEmpty())
            return FormatFloat(field->DisplayFormat(), value.toDouble(), locale);
        // Without a display format, floats are shown with up to 15 significant digits.
        return locale.toString(value.toDouble(), 'g', 15);
    case TFieldType::Date:
        return locale.toString(OleToDate(value.toDouble()), QLocale::ShortFormat);
    case TFieldType::DateTime:
        return locale.toString(OleToDateTime(value.toDouble()), QLocale::ShortFormat);
    case TFieldType::Boolean:
        // Fixed English words, whatever the locale.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

// Rebuilt from the live fields; used when the rows are dropped but the columns stay.
QList<TFieldDef> TClientDataSet::FieldDefs() const {
    QList<TFieldDef> defs;
    for (const auto& field : m_fields)
        defs.append({field->FieldName(), field->DataType(), field->Size()});
    return defs;
}

void TClientDataSet::DisableControls() {
    ++m_disableCount;
}

// An unmatched call is ignored. Only the outermost call can emit, and only if a reset was held
// back; cursor moves made while disabled are not replayed on their own.
void TClientDataSet::EnableControls() {
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingReset) {
        m_pendingReset = false;
        emit contentReset();
        emit cursorMoved(m_cursor);
    }
}

// QList::value gives an invalid value for a column outside the buffer.
QVariant TClientDataSet::CurrentValue(int column) const {
    if (m_state == TState::Edit || m_state == TState::Insert)
        return m_editBuffer.value(column);
    return ValueAt(m_cursor, column);
}

// Requires Edit or Insert state and a column index inside the buffer.
void TClientDataSet::SetCurrentValue(int column, const QVariant& value) {
    if (m_state != TState::Edit && m_state != TState::Insert)
        throw TDSException(QStringLiteral("Dataset not in edit or insert mode"));
    m_editBuffer[column] = value;
}

void TClientDataSet::AnnounceReset() {
    if (ControlsDisabled()) {
        m_pendingReset = true;
        return;
    }
    emit contentReset();
}

// While controls are disabled, a single-row change is widened to a full reset at the end.
void TClientDataSet::AnnounceRow(int row) {
    if (ControlsDisabled()) {
        m_pendingReset = true;
        return;
    }
    emit rowChanged(row);
}

// Cursor moves made while controls are disabled are dropped, not queued.
void TClientDataSet::AnnounceCursor() {
    if (!ControlsDisabled())
        emit cursorMoved(m_cursor);
}

} // namespace datasnap
