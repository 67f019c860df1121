/*
 * Implements the shared session. The update hook installed in the constructor appends every
 * changed row to changes_, which rowsAffected and firstInsertedRow read after a statement.
 * takeSnapshot draws read-only connections from idleReaders_, and giveBack returns them after a
 * rollback. KeptStatements recycles prepared statements by their text. close clears the pooled
 * readers and kept statements before closing the engine handle.
 */
#include "platform/DatabaseSession.h"

#include "platform/DataErrors.h"
#include "platform/ErrorStyles.h"
#include "platform/JetFunctions.h"
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <QSet>

DatabaseSession::DatabaseSession(sqlite3* db) : db_(db), kept_(db) { sqlite3_update_hook(db_, &DatabaseSession::onChange, this); }

DatabaseSession::~DatabaseSession() { close(); }

sqlite3* DatabaseSession::handle() const
{
    if (!db_)
        throwDataError(DataError::ObjectClosed);
    return db_;
}

void DatabaseSession::close()
{
    if (!db_)
        return;
    // Pooled readers and kept statements go first, so their statements are finalized and their
    // connections closed before the main handle is.
    idleReaders_.clear();
    kept_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

namespace {

// A read-only connection to the file, with the functions the program's SQL calls.
sqlite3* openReader(const char* path)
{
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(path, &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(reader);
        return nullptr;
    }
    sqlite3_busy_timeout(reader, 5000);
    jet::registerFunctions(reader);
    return reader;
}

} // namespace

std::unique_ptr<ReadSnapshot> DatabaseSession::takeSnapshot()
{
    const char* path = sqlite3_db_filename(handle(), "main");
    // No snapshot is taken inside an open transaction, whose uncommitted writes a separate
    // connection would not see, or for a database with no file name.
    if (!sqlite3_get_autocommit(db_) || !path || !*path)
        return nullptr;
    std::unique_ptr<PooledReader> reader;
    if (!idleReaders_.empty()) {
        reader = std::move(idleReaders_.back());
        idleReaders_.pop_back();
    } else if (sqlite3* opened = openReader(path)) {
        reader = std::make_unique<PooledReader>(opened);
    } else {
        return nullptr;
    }
    // A failed begin drops the reader, closing its connection, and the caller gets no snapshot.
    if (!reader->run(QStringLiteral("begin")))
        return nullptr;
    return std::make_unique<ReadSnapshot>(shared_from_this(), std::move(reader));
}

void DatabaseSession::giveBack(std::unique_ptr<PooledReader> reader)
{
    // A reader returns to the pool only while the session is open and its rollback succeeded;
    // otherwise it is destroyed here.
    if (db_ && reader->run(QStringLiteral("rollback")))
        idleReaders_.push_back(std::move(reader));
}

PooledReader::~PooledReader()
{
    statements.clear();
    sqlite3_close_v2(db);
}

bool PooledReader::run(const QString& sql)
{
    return ignoringErrors([&] {
        std::unique_ptr<SqliteStatement> statement = statements.prepare(sql);
        statement->step();
        statements.keep(std::move(statement));
    });
}

ReadSnapshot::ReadSnapshot(std::shared_ptr<DatabaseSession> session, std::unique_ptr<PooledReader> reader)
    : session_(std::move(session)), reader_(std::move(reader))
{
}

ReadSnapshot::~ReadSnapshot() { session_->giveBack(std::move(reader_)); }

void DatabaseSession::onChange(void* self, int op, const char*, const char* table, long long rowid)
{
    // The list is only appended to here; watchChanges clears it before each statement that may
    // write.
    static_cast<DatabaseSession*>(self)->changes_.push_back({op, QString::fromUtf8(table), rowid});
}

void DatabaseSession::watchChanges() { changes_.clear(); }

qint64 DatabaseSession::totalChanges() const { return sqlite3_total_changes64(handle()); }

long DatabaseSession::rowsAffected(qint64 totalChangesBefore) const
{
    if (changes_.empty()) // nothing seen by the hook: no change, or a whole table cleared at once
        return totalChanges() > totalChangesBefore ? long(sqlite3_changes64(db_)) : 0;
    // Only the distinct rowids of the first changed table count. Updates of news rows 4, 4 and 7
    // through a view trigger, plus an insert into a log table, give 2.
    QSet<qint64> rows;
    for (const Change& c : changes_)
        if (c.table == changes_.front().table)
            rows.insert(c.rowid);
    return long(rows.size());
}

std::optional<qint64> DatabaseSession::firstInsertedRow() const
{
    for (const Change& c : changes_)
        if (c.op == SQLITE_INSERT)
            return c.rowid;
    return std::nullopt;
}

QString DatabaseSession::keyColumnOf(const QString& source)
{
    const QString name = source.toLower();
    // Results are cached per lowercased name, including an empty key for a view without columns. A
    // name that is not found is not cached and is looked up again each time.
    if (const auto it = keyColumns_.constFind(name); it != keyColumns_.constEnd())
        return *it;
    SqliteStatement type(handle(), QStringLiteral("select type from sqlite_master where lower(name)=?"));
    type.bind(1, name);
    if (!type.step())
        return {};
    QString key = QStringLiteral("rowid");
    if (type.value(0, ColumnKind::Plain).toString() == QLatin1String("view")) {
        SqliteStatement columns(handle(), QStringLiteral("select name from pragma_table_info(?)"));
        columns.bind(1, source);
        key = columns.step() ? columns.value(0, ColumnKind::Plain).toString() : QString();
    }
    keyColumns_.insert(name, key);
    return key;
}

QString DatabaseSession::routeWrite(const QString& sql) const
{
    for (const ViewOverTable& view : views_)
        if (const QString routed = view.route(sql); routed != sql)
            return routed;
    return sql;
}

std::unique_ptr<SqliteStatement> DatabaseSession::prepare(const QString& sql)
{
    handle(); // throws once the connection is closed
    return kept_.prepare(sql);
}

void DatabaseSession::keep(std::unique_ptr<SqliteStatement> statement)
{
    if (db_)
        kept_.keep(std::move(statement));
}

std::unique_ptr<SqliteStatement> KeptStatements::prepare(const QString& sql)
{
    // Searching from the back takes the most recently kept statement of that text;
    // std::next(it).base() is the forward iterator to the same element.
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
        if ((*it)->sql() == sql) {
            std::unique_ptr<SqliteStatement> statement = std::move(*it);
            kept_.erase(std::next(it).base());
            return statement;
        }
    return std::make_unique<SqliteStatement>(db_, sql);
}

void KeptStatements::keep(std::unique_ptr<SqliteStatement> statement)
{
    if (!statement)
        return;
    statement->reset();
    kept_.push_back(std::move(statement));
    // Past 32 statements the oldest, at the front, is dropped: the 33rd keep evicts the first one
    // kept.
    if (kept_.size() > 32)
        kept_.erase(kept_.begin());
}
