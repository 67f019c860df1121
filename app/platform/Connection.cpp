#include "platform/Connection.h"

#include "platform/ConnectionString.h"
#include "platform/DataErrors.h"
#include "platform/DatabasePassword.h"
#include "platform/DatabaseSession.h"
#include "platform/JetFunctions.h"
#include "platform/SelectStatement.h"
#include "platform/SqliteStatement.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Only the Jet provider's strings are understood; their keys are the ones read here.
const QLatin1String jetProvider("microsoft.jet.oledb.4.0");

// The file exists and starts like a database file.
void checkDatabaseFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throwDataError(DataError::FileNotFound, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16))
        throwDataError(DataError::UnrecognizedFormat, path);
}

sqlite3* openFile(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" (") + path + QLatin1Char(')');
        sqlite3_close_v2(db);
        throwDataError(DataError::StatementFailed, message);
    }
    return db;
}

// The session's waits and SQL functions. (Connections are opened without the engine's per-call
// locking: the program uses them on its one thread.)
void configure(sqlite3* db)
{
    sqlite3_busy_timeout(db, 5000);
    jet::registerFunctions(db);
}

// Write-ahead logging with a sync at checkpoints only: a killed process loses no committed
// statement, and each statement costs no disk flush. Switching changes the file, so it is done
// only to a file of this program whose password matched.
void useWriteAheadLog(sqlite3* db)
{
    SqliteStatement(db, QStringLiteral("pragma journal_mode=wal")).step();
    SqliteStatement(db, QStringLiteral("pragma synchronous=normal")).step();
}

} // namespace

Connection::Connection() = default;

Connection::~Connection() { close(); }

void Connection::open(const QString& connectionString)
{
    if (isOpen())
        throwDataError(DataError::ObjectOpen);
    const ConnectionString cs = ConnectionString::parse(connectionString);
    if (cs.value(QStringLiteral("Provider")).toLower() != jetProvider)
        throwDataError(DataError::ProviderNotFound, cs.value(QStringLiteral("Provider")));
    const QString path = cs.value(QStringLiteral("Data Source"));
    checkDatabaseFile(path);
    auto session = std::make_shared<DatabaseSession>(openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX));
    configure(session->handle());
    if (!passwordMatches(session->handle(), cs.value(QStringLiteral("Jet OLEDB:Database Password"))))
        throwDataError(DataError::NotValidPassword);
    if (carriesPassword(session->handle()))
        useWriteAheadLog(session->handle());
    session_ = std::move(session);
}

void Connection::close()
{
    if (session_)
        session_->close();
    session_.reset();
}

bool Connection::isOpen() const { return session_ && session_->isOpen(); }

std::shared_ptr<DatabaseSession> Connection::session() const
{
    if (!isOpen())
        throwDataError(DataError::ObjectClosed);
    return session_;
}

Recordset Connection::execute(const QString& sql, long* recordsAffected)
{
    const auto s = session();
    std::unique_ptr<SqliteStatement> statement = s->prepare(s->routeWrite(sql));
    Recordset result = Recordset::run(s, *statement, recordsAffected);
    s->keep(std::move(statement));
    return result;
}

void Connection::readRows(const QString& sql, const std::function<void(const SqliteStatement&)>& reader)
{
    SqliteStatement statement(session()->handle(), sql);
    while (statement.step())
        reader(statement);
}

void Connection::addViewOverTable(const ViewOverTable& view) { session()->addViewOverTable(view); }

void Connection::beginTrans() { execute(QStringLiteral("begin")); }

void Connection::commitTrans() { execute(QStringLiteral("commit")); }

void Connection::rollbackTrans() { execute(QStringLiteral("rollback")); }

void Connection::createDatabase(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throwDataError(DataError::StatementFailed, QStringLiteral("Database already exists. (%1)").arg(path));
    DatabaseSession session(openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX));
    configure(session.handle());
    useWriteAheadLog(session.handle());
    recordPassword(session.handle(), password);
}
