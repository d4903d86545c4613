/*
 * Wraps one SQLite file opened through Qt SQL behind procedures that return an ErrorPair.
 * CreateDatabase and OpenDatabase check the path, obtain a DatabaseConnection, and move it into
 * the Database only on success; until then the other procedures refuse with ObjectClosed. A single
 * Execute goes through a WriteScope, which joins a transaction begun by BeginTrans or else opens
 * and commits one of its own. BeginTrans, CommitTrans and Rollback keep the connection's
 * user-transaction flag in step with the Qt transaction, and Close, the destructor and move
 * assignment release the connection.
 */
#include "core/Database.h"

#include "core/DatabaseConnection.h"
#include "core/DatabaseError.h"
#include "core/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

using namespace DatabaseError;

namespace {

/// Written into the header of every file the program creates, so that the file is a complete
/// SQLite database from the start (an empty file is not taken for one) and tells its origin to
/// anyone who looks: "RSV1".
constexpr int kApplicationId = 0x52535631;

/// The error of a file that QFile could not open.
ErrorPair fileOpenError(const QFile &f, const QString &file)
{
    // The kind of QFile error picks the code: a permissions error gives PermissionDenied, a
    // resource error DiskFull, and anything else PathFileAccess.
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return Make(PermissionDenied, file);
    case QFileDevice::ResourceError:
        return Make(DiskFull, file);
    default:
        return Make(PathFileAccess, file);
    }
}

} // namespace

Database::Database() = default;

Database::~Database()
{
    (void)Close();
}

// The moved-from Database is left with a null connection, so its own destructor's Close does
// nothing.
Database::Database(Database &&other) noexcept : m_connection(std::move(other.m_connection)) { }

Database &Database::operator=(Database &&other) noexcept
{
    // Self-assignment is skipped, because closing first would drop the very connection about to be
    // kept.
    if (this != &other) {
        (void)Close();
        m_connection = std::move(other.m_connection);
    }
    return *this;
}

ErrorPair Database::CreateDatabase(const QString &file, Database &db)
{
    (void)db.Close();
    // Whatever db had open was closed just above, so a failed create leaves db closed rather than
    // still on its old file.
    const QFileInfo info(file);
    if (file.isEmpty())
        return Make(PathFileAccess, file);
    // A dangling symbolic link does not count as existing but is still refused, so the create
    // never writes through a link.
    if (info.exists() || info.isSymLink())
        return Make(DatabaseExists, file);
    if (!info.absoluteDir().exists())
        return Make(PathNotFound, file);

    // Claim the name first with an exclusive create: a file that appears meanwhile is never
    // opened over, and everything below may remove what it created itself.
    QFile claim(file);
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // The exclusive open failed and the name is now taken, so another creator got there first;
        // otherwise the QFile error picks the code.
        if (claim.exists())
            return Make(DatabaseExists, file);
        return fileOpenError(claim, file);
    }
    claim.close();

    std::shared_ptr<DatabaseConnection> connection;
    ErrorPair result = DatabaseConnection::open(file, connection);
    if (result.ok()) {
        QSqlDatabase handle = connection->handle();
        QSqlQuery q(handle);
        if (!q.exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)))
            result = FromSql(q.lastError(), file);
    }
    // Any failure after the claim undoes it: the connection is closed and both the claimed file
    // and any rollback journal beside it are removed, so no half-made database is left.
    if (!result.ok()) {
        if (connection)
            connection->close();
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        return result;
    }
    db.m_connection = std::move(connection);
    return {};
}

ErrorPair Database::OpenDatabase(const QString &file, Database &db)
{
    (void)db.Close();
    const QFileInfo info(file);
    if (file.isEmpty())
        return Make(FileNotFound, file);
    // A missing file under an existing folder is FileNotFound; when the folder is missing too, the
    // result is PathNotFound.
    if (!info.exists())
        return Make(info.absoluteDir().exists() ? FileNotFound : PathNotFound, file);
    if (info.isDir())
        return Make(PathFileAccess, file);

    // SQLite takes an empty file for an empty database and reads some damaged headers as
    // such too; a file the program opens must say it is an SQLite database.
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return fileOpenError(f, file);
        static const QByteArray kMagic("SQLite format 3\0", 16);
        const QByteArray header = f.read(100);
        // A file shorter than the 100-byte header, including an empty one, or one whose first 16
        // bytes differ from the magic, is refused before SQLite sees it.
        if (header.size() < 100 || !header.startsWith(kMagic))
            return Make(UnrecognizedFormat, file);
    }

    std::shared_ptr<DatabaseConnection> connection;
    if (ErrorPair e = DatabaseConnection::open(file, connection); !e.ok())
        return e;
    ErrorPair result;
    {
        QSqlDatabase handle = connection->handle();
        QSqlQuery q(handle);
        // A damaged file is reported when it is opened, not halfway through reading it.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")))
            result = FromSql(q.lastError(), file);
        else if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
            result = Make(Corrupted, file);
    }
    // On a failed check the connection is closed and db stays closed, never holding a file that
    // failed the check.
    if (!result.ok()) {
        connection->close();
        return result;
    }
    db.m_connection = std::move(connection);
    return {};
}

bool Database::isOpen() const
{
    return m_connection && m_connection->isOpen();
}

QString Database::path() const
{
    return m_connection ? m_connection->file() : QString();
}

ErrorPair Database::Execute(const std::string &sql)
{
    if (!isOpen())
        return Make(ObjectClosed, path());
    // A failed exec returns while the scope is still alive, so its destructor rolls back the
    // transaction it began; inside a user transaction it began none, and that transaction stays
    // open.
    WriteScope scope(*m_connection);
    if (ErrorPair e = scope.begin(); !e.ok())
        return e;
    {
        QSqlDatabase handle = m_connection->handle();
        QSqlQuery q(handle);
        if (!q.exec(QString::fromStdString(sql)))
            return FromSql(q.lastError(), path());
    }
    return scope.commit();
}

ErrorPair Database::OpenRecordset(const std::string &sql, Recordset &rs)
{
    (void)rs.Close();
    if (!isOpen())
        return Make(ObjectClosed, path());
    // Only a bare SELECT * FROM a single table name is accepted, optionally bracketed and ending
    // in a semicolon; "select * from [Positions];" loads the table Positions, and anything with a
    // WHERE or a column list fails.
    static const QRegularExpression kSelectAll(
            QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*;?\s*$)"),
            QRegularExpression::CaseInsensitiveOption);
    const auto match = kSelectAll.match(QString::fromStdString(sql));
    if (!match.hasMatch())
        return Make(InvalidSelect, path(), sql);
    return rs.load(m_connection, match.captured(1).toStdString());
}

ErrorPair Database::TableNames(std::vector<std::string> &names) const
{
    names.clear();
    if (!isOpen())
        return Make(ObjectClosed, path());
    QSqlDatabase handle = m_connection->handle();
    QSqlQuery q(handle);
    q.setForwardOnly(true);
    // ORDER BY rowid of sqlite_master gives creation order, and the escaped LIKE keeps out
    // SQLite's own tables, whose names start with sqlite_.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                               "NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
        return FromSql(q.lastError(), path());
    while (q.next())
        names.push_back(q.value(0).toString().toStdString());
    return {};
}

ErrorPair Database::BeginTrans()
{
    if (!isOpen())
        return Make(ObjectClosed, path());
    // Only one user transaction at a time: a second BeginTrans is refused rather than nested.
    if (m_connection->inUserTransaction())
        return Make(EngineError, path(), "já há uma transação iniciada");
    QSqlDatabase handle = m_connection->handle();
    if (!handle.transaction())
        return FromSql(handle.lastError(), path());
    m_connection->setUserTransaction(true);
    return {};
}

ErrorPair Database::CommitTrans()
{
    if (!isOpen())
        return Make(ObjectClosed, path());
    if (!m_connection->inUserTransaction())
        return Make(NoTransaction, path());
    // The flag is cleared before the commit; when the commit fails, the transaction is rolled
    // back, so in either case none stays open.
    m_connection->setUserTransaction(false);
    QSqlDatabase handle = m_connection->handle();
    if (!handle.commit()) {
        const ErrorPair e = FromSql(handle.lastError(), path());
        handle.rollback();
        return e;
    }
    return {};
}

ErrorPair Database::Rollback()
{
    if (!isOpen())
        return Make(ObjectClosed, path());
    if (!m_connection->inUserTransaction())
        return Make(NoTransaction, path());
    // The flag is cleared even when the rollback itself fails.
    m_connection->setUserTransaction(false);
    QSqlDatabase handle = m_connection->handle();
    if (!handle.rollback())
        return FromSql(handle.lastError(), path());
    return {};
}

ErrorPair Database::Close()
{
    // Always reports success; the connection's close rolls back an open user transaction and
    // unregisters the Qt connection.
    if (m_connection) {
        m_connection->close();
        m_connection.reset();
    }
    return {};
}
