/*
 * Keeps a whole SQLite table in memory with a cursor over it, and writes edits through to the
 * file. load reads every row with its rowid, and the Move calls, FindFirst and SetBookmark only
 * move m_position over those rows. Edit or AddNew fills m_buffer, SetField changes it and marks
 * the column in m_changed, and Update writes just the marked columns inside one WriteScope. Update
 * then reads the row back and only after the commit replaces or appends it here. Delete removes a
 * row the same way and leaves the cursor on the following row's place, flagged by m_onDeleted.
 */
#include "core/Recordset.h"

#include "core/DatabaseConnection.h"
#include "core/DatabaseError.h"
#include "core/Numbers.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <utility>

using namespace DatabaseError;

namespace {

// Puts double quotes around a table or column name and doubles any quote inside, so my"t becomes
// "my""t" and the whole text is taken as one name.
QString quotedName(const std::string &name)
{
    QString s = QString::fromStdString(name);
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// A NULL column stays apart from an empty text here; GetField later reads both as empty.
std::optional<std::string> textOf(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString().toStdString();
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
// Moves go member by member; the moved-from recordset's shared_ptr is left empty, so it reads as
// closed.
Recordset::Recordset(Recordset &&other) noexcept = default;
Recordset &Recordset::operator=(Recordset &&other) noexcept = default;

// Empty when the recordset is not open; used to name the file in error messages.
QString Recordset::file() const
{
    return m_connection ? m_connection->file() : QString();
}

// Reads into locals first and replaces this recordset's state only once the whole table has been
// read, so a failed load leaves an already open recordset as it was.
ErrorPair Recordset::load(std::shared_ptr<DatabaseConnection> connection, const std::string &table)
{
    std::vector<std::string> fields;
    std::vector<Row> rows;
    {
        QSqlDatabase handle = connection->handle();
        QSqlQuery q(handle);
        q.setForwardOnly(true);
        // The rowid comes first so that every row can be found again for writing; ordering by
        // it gives the order in which the rows were added.
        if (!q.exec(QStringLiteral("SELECT _rowid_, * FROM %1 ORDER BY _rowid_")
                            .arg(quotedName(table))))
            return FromSql(q.lastError(), connection->file());
        const QSqlRecord record = q.record();
        // Column 0 is the rowid, so table field i is record column i + 1: columns A and B give
        // fields {A, B}, and each row is read as (rowid, A, B).
        for (int i = 1; i < record.count(); ++i)
            fields.push_back(record.fieldName(i).toStdString());
        while (q.next()) {
            Row row;
            row.rowid = q.value(0).toLongLong();
            row.values.reserve(fields.size());
            for (int i = 1; i < record.count(); ++i)
                row.values.push_back(textOf(q.value(i)));
            rows.push_back(std::move(row));
        }
        // A damaged page met while stepping ends the loop early; that is an error, not the
        // end of the table.
        if (q.lastError().isValid())
            return FromSql(q.lastError(), connection->file());
    }
    *this = Recordset();
    m_connection = std::move(connection);
    m_table = table;
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    // Position 0 is the first row; on an empty table Bof and Eof are both true, because they test
    // for no rows first.
    m_position = 0;
    return {};
}

ErrorPair Recordset::checkOpen() const
{
    // Reading needs only the rows held in memory, so a connection object is enough; file() would
    // be empty here anyway.
    if (!m_connection)
        return Make(ObjectClosed, QString());
    return {};
}

ErrorPair Recordset::checkWritable() const
{
    // Writing also needs the connection itself to be open.
    if (!m_connection || !m_connection->isOpen())
        return Make(ObjectClosed, file());
    return {};
}

ErrorPair Recordset::checkCurrent() const
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    // A deleted row is reported as deleted before the position is checked, since m_position then
    // already names another row.
    if (m_onDeleted)
        return Make(RecordDeleted, file());
    if (m_position < 0 || m_position >= static_cast<std::int64_t>(m_rows.size()))
        return Make(NoCurrentRecord, file());
    return {};
}

int Recordset::fieldIndex(const std::string &name) const
{
    const QString wanted = QString::fromStdString(name);
    // Linear, case-insensitive search; the first matching column wins.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (QString::fromStdString(m_fields[i]).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Every move calls this, so a pending edit never carries over to another row.
void Recordset::leaveEdit()
{
    m_mode = EditMode::None;
    m_buffer = Row();
    m_changed.clear();
}

std::int32_t Recordset::RecordCount() const
{
    return static_cast<std::int32_t>(m_rows.size());
}

bool Recordset::Bof() const
{
    // On a deleted row neither Bof nor Eof holds, even when the deleted row was the last, so the
    // next MoveNext or MovePrevious is still allowed.
    return !m_onDeleted && (m_rows.empty() || m_position < 0);
}

bool Recordset::Eof() const
{
    return !m_onDeleted
            && (m_rows.empty() || m_position >= static_cast<std::int64_t>(m_rows.size()));
}

ErrorPair Recordset::MoveFirst()
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    leaveEdit();
    if (m_rows.empty())
        return Make(NoCurrentRecord, file());
    m_position = 0;
    m_onDeleted = false;
    return {};
}

ErrorPair Recordset::MoveLast()
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    leaveEdit();
    if (m_rows.empty())
        return Make(NoCurrentRecord, file());
    m_position = static_cast<std::int64_t>(m_rows.size()) - 1;
    m_onDeleted = false;
    return {};
}

ErrorPair Recordset::MoveNext()
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    leaveEdit();
    // After Delete, m_position already names the following row, so the move only clears the flag:
    // with rows r0, r1, r2 and r1 deleted, position 1 is now r2.
    if (m_onDeleted) {
        // Already on the row that followed the deleted one.
        m_onDeleted = false;
        return {};
    }
    // From the last row the move is allowed and leaves the cursor past the end; only a move from
    // there fails.
    if (Eof())
        return Make(NoCurrentRecord, file());
    ++m_position;
    return {};
}

ErrorPair Recordset::MovePrevious()
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    leaveEdit();
    if (m_onDeleted) {
        m_onDeleted = false;
        // The row before the deleted one sits one below m_position; deleting row 0 and moving back
        // reaches -1, which is Bof.
        --m_position;
        return {};
    }
    // From row 0 the move reaches -1 (Bof); only a move from there fails.
    if (Bof())
        return Make(NoCurrentRecord, file());
    --m_position;
    return {};
}

ErrorPair Recordset::FindFirst(const std::string &criteria)
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    // Accepts FIELD or [FIELD], an equals sign and a literal running to the end with outer blanks
    // dropped: "[N] = 'a''b'" gives field N and literal 'a''b'.
    static const QRegularExpression kCriteria(
            QStringLiteral(R"(^\s*\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*=\s*(\S.*?)\s*$)"));
    const auto match = kCriteria.match(QString::fromStdString(criteria));
    if (!match.hasMatch())
        return Make(CriteriaSyntax, file(), criteria);
    const std::string field = match.captured(1).toStdString();
    const int index = fieldIndex(field);
    if (index < 0)
        return Make(UnknownCriteriaField, file(), field);

    const QString literal = match.captured(2);
    std::optional<std::string> text;
    std::optional<double> number;
    // A literal in single quotes is text, with doubled quotes undone ('a''b' becomes a'b); any
    // other literal must read as a number, or the criteria are refused.
    if (literal.size() >= 2 && literal.startsWith(QLatin1Char('\''))
        && literal.endsWith(QLatin1Char('\''))) {
        QString inner = literal.mid(1, literal.size() - 2);
        inner.replace(QLatin1String("''"), QLatin1String("'"));
        text = inner.toStdString();
    } else {
        number = TryTextToNumber(literal.toStdString(), 15);
        if (!number)
            return Make(CriteriaSyntax, file(), criteria);
    }

    // The edit is dropped even when no row matches.
    leaveEdit();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const std::optional<std::string> &value = m_rows[i].values[static_cast<std::size_t>(index)];
        // NULL columns never match, whether the literal is text or a number.
        if (!value)
            continue;
        bool matches = false;
        if (text) {
            matches = *value == *text;
        } else if (!QString::fromStdString(*value).trimmed().isEmpty()) {
            const std::optional<double> v = TryTextToNumber(*value, 15);
            matches = v && *v == *number;
        }
        if (matches) {
            m_position = static_cast<std::int64_t>(i);
            m_onDeleted = false;
            m_noMatch = false;
            return {};
        }
    }
    // The cursor and m_onDeleted are left as they were.
    m_noMatch = true;
    return {};
}

ErrorPair Recordset::Edit()
{
    if (ErrorPair e = checkWritable(); !e.ok())
        return e;
    if (ErrorPair e = checkCurrent(); !e.ok())
        return e;
    // The buffer starts as a copy of the row, keeping its rowid for the UPDATE; with no column
    // marked changed, Update writes nothing.
    m_buffer = m_rows[static_cast<std::size_t>(m_position)];
    m_changed.assign(m_fields.size(), false);
    m_mode = EditMode::Edit;
    return {};
}

ErrorPair Recordset::AddNew()
{
    if (ErrorPair e = checkWritable(); !e.ok())
        return e;
    m_buffer = Row();
    // One unset value per column, and rowid 0 until the database gives one. m_position is
    // untouched, so the cursor stays where it was.
    m_buffer.values.assign(m_fields.size(), std::nullopt);
    m_changed.assign(m_fields.size(), false);
    m_mode = EditMode::AddNew;
    return {};
}

ErrorPair Recordset::Update()
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    // The edit mode is checked before writability, so a recordset with a closed connection and no
    // edit reports the missing edit.
    if (m_mode == EditMode::None)
        return Make(UpdateWithoutEdit, file());
    if (ErrorPair e = checkWritable(); !e.ok())
        return e;

    QStringList columns;
    QVariantList values;
    // Only columns set with SetField are written, so columns left alone keep what the file holds.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i])
            continue;
        columns << quotedName(m_fields[i]);
        const auto &v = m_buffer.values[i];
        values << (v ? QVariant(QString::fromStdString(*v)) : QVariant());
    }
    // An Edit with nothing changed writes nothing but still counts as stored for LastModified.
    if (m_mode == EditMode::Edit && columns.isEmpty()) {
        m_lastModified = m_buffer.rowid;
        leaveEdit();
        return {};
    }

    // Every return from here up to the commit comes before leaveEdit, so the edit and its buffer
    // stay open for another Update or CancelUpdate.
    WriteScope scope(*m_connection);
    if (ErrorPair e = scope.begin(); !e.ok())
        return e;
    Row stored;
    {
        QSqlDatabase handle = m_connection->handle();
        QSqlQuery q(handle);
        std::int64_t rowid = m_buffer.rowid;
        if (m_mode == EditMode::Edit) {
            QStringList sets;
            for (const QString &c : std::as_const(columns))
                sets << c + QStringLiteral(" = ?");
            q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                              .arg(quotedName(m_table), sets.join(QStringLiteral(", "))));
        } else if (columns.isEmpty()) {
            // An AddNew with no field set still inserts a row, with every column at its default.
            q.prepare(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(m_table)));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(quotedName(m_table), columns.join(QStringLiteral(", ")),
                                   marks.join(QStringLiteral(", "))));
        }
        // Bind order follows the placeholders: the changed values in column order, then, for
        // UPDATE, the rowid of the WHERE.
        for (const QVariant &v : std::as_const(values))
            q.addBindValue(v);
        if (m_mode == EditMode::Edit)
            q.addBindValue(QVariant::fromValue<qlonglong>(rowid));
        if (!q.exec())
            return FromSql(q.lastError(), file());
        if (m_mode == EditMode::Edit) {
            // No row touched means the row has gone from the file since it was read.
            if (q.numRowsAffected() == 0)
                return Make(RecordDeleted, file());
        } else {
            rowid = q.lastInsertId().toLongLong();
        }
        // The statement is finished before the read-back query runs on the same connection.
        q.finish();

        // Read the row back as the file now holds it: a new row gets its key from the
        // database, and a column's type may have changed how a value is kept.
        QSqlQuery back(handle);
        back.prepare(QStringLiteral("SELECT _rowid_, * FROM %1 WHERE _rowid_ = ?")
                             .arg(quotedName(m_table)));
        back.addBindValue(QVariant::fromValue<qlonglong>(rowid));
        if (!back.exec())
            return FromSql(back.lastError(), file());
        // A row that cannot be found right after the write is reported as deleted.
        if (!back.next())
            return Make(RecordDeleted, file());
        stored.rowid = back.value(0).toLongLong();
        // Values come from the read-back, not from the buffer, so the rows held here match the
        // file.
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            stored.values.push_back(textOf(back.value(static_cast<int>(i) + 1)));
    }
    if (ErrorPair e = scope.commit(); !e.ok())
        return e;

    // The rows held here change only after a successful commit. An added row goes to the end,
    // matching rowid order, and the cursor does not move to it.
    if (m_mode == EditMode::Edit)
        m_rows[static_cast<std::size_t>(m_position)] = stored;
    else
        m_rows.push_back(stored);
    m_lastModified = stored.rowid;
    leaveEdit();
    return {};
}

ErrorPair Recordset::CancelUpdate()
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    // Without Edit or AddNew there is nothing to drop, which is the same error Update gives.
    if (m_mode == EditMode::None)
        return Make(UpdateWithoutEdit, file());
    leaveEdit();
    return {};
}

ErrorPair Recordset::Delete()
{
    if (ErrorPair e = checkWritable(); !e.ok())
        return e;
    if (ErrorPair e = checkCurrent(); !e.ok())
        return e;
    // A pending edit is dropped even if the delete then fails.
    leaveEdit();
    WriteScope scope(*m_connection);
    if (ErrorPair e = scope.begin(); !e.ok())
        return e;
    {
        QSqlDatabase handle = m_connection->handle();
        QSqlQuery q(handle);
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quotedName(m_table)));
        q.addBindValue(
                QVariant::fromValue<qlonglong>(m_rows[static_cast<std::size_t>(m_position)].rowid));
        if (!q.exec())
            return FromSql(q.lastError(), file());
        // No row removed means it was already gone from the file.
        if (q.numRowsAffected() == 0)
            return Make(RecordDeleted, file());
    }
    if (ErrorPair e = scope.commit(); !e.ok())
        return e;
    // Erasing shifts the later rows down, so m_position now names the row after the deleted one,
    // or the end when it was the last. m_onDeleted makes reads fail and tells the next move about
    // this.
    m_rows.erase(m_rows.begin() + m_position);
    m_onDeleted = true;
    return {};
}

ErrorPair Recordset::GetField(const std::string &name, std::string &value) const
{
    // Cleared first, so every failure leaves an empty value.
    value.clear();
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    const int index = fieldIndex(name);
    if (index < 0)
        return Make(ItemNotFound, file(), name);
    // While editing or adding, the buffer is read even when no row is current; otherwise the
    // current row must exist.
    const Row *row = &m_buffer;
    if (m_mode == EditMode::None) {
        if (ErrorPair e = checkCurrent(); !e.ok())
            return e;
        row = &m_rows[static_cast<std::size_t>(m_position)];
    }
    // A NULL column reads as the empty text.
    value = row->values[static_cast<std::size_t>(index)].value_or(std::string());
    return {};
}

ErrorPair Recordset::SetField(const std::string &name, const std::string &value)
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    const int index = fieldIndex(name);
    if (index < 0)
        return Make(ItemNotFound, file(), name);
    if (m_mode == EditMode::None)
        return Make(UpdateWithoutEdit, file());
    // The column is marked changed even when the text equals the stored one, so Update writes it.
    m_buffer.values[static_cast<std::size_t>(index)] = value;
    m_changed[static_cast<std::size_t>(index)] = true;
    return {};
}

std::vector<std::string> Recordset::FieldNames() const
{
    // Returns a copy; the list does not change while the recordset stays loaded.
    return m_fields;
}

std::int64_t Recordset::Bookmark() const
{
    // Returns 0 both when there is no row and when the current row was deleted.
    if (!checkCurrent().ok())
        return 0;
    return m_rows[static_cast<std::size_t>(m_position)].rowid;
}

ErrorPair Recordset::SetBookmark(std::int64_t bookmark)
{
    if (ErrorPair e = checkOpen(); !e.ok())
        return e;
    // Linear search by rowid; a failed search keeps the cursor and any edit.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].rowid == bookmark) {
            leaveEdit();
            m_position = static_cast<std::int64_t>(i);
            m_onDeleted = false;
            return {};
        }
    }
    return Make(NoCurrentRecord, file());
}

// Resets every member, dropping this recordset's share of the connection; LastModified returns to
// 0.
ErrorPair Recordset::Close()
{
    *this = Recordset();
    return {};
}
