// The open database that a connection shares with its recordsets and commands: the engine
// handle, closed once for all of them, and the rows that the running statement changed, taken
// from the engine's update hook. Those rows give the records-affected count and a new row's
// key also where the statement wrote to a view whose triggers did the work. Recording a change
// is an append; counting is one pass over the changes of one statement.
// A recordset that reads its rows on demand reads them through a snapshot: a read-only
// connection to the same file (kept in a small pool) holding one read transaction, so what it
// reads later is the database as it stood when it opened, whatever this connection writes
// meanwhile. Taking a pooled snapshot costs one BEGIN. Each connection keeps the statements
// given back to it, so a list opened again runs without preparing its statement again.
#pragma once

#include "platform/SelectStatement.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
class DatabaseSession;
class SqliteStatement;

// Prepared statements kept on one connection for their next run: a statement given back is
// reset and kept under its text; the last 32 texts are kept.
class KeptStatements {
public:
    explicit KeptStatements(sqlite3* db) : db_(db) {}
    // One kept from an earlier run, else a new one.
    std::unique_ptr<SqliteStatement> prepare(const QString& sql);
    void keep(std::unique_ptr<SqliteStatement> statement);
    void clear() { kept_.clear(); }

private:
    sqlite3* db_;
    std::vector<std::unique_ptr<SqliteStatement>> kept_; // most recently kept last
};

// A read-only connection of the snapshot pool with its kept statements; closed when destroyed.
struct PooledReader {
    explicit PooledReader(sqlite3* handle) : db(handle), statements(handle) {}
    ~PooledReader();
    PooledReader(const PooledReader&) = delete;
    PooledReader& operator=(const PooledReader&) = delete;
    // Runs a statement without rows through the kept statements; false when it fails.
    bool run(const QString& sql);

    sqlite3* db;
    KeptStatements statements;
};

// One read transaction on a connection of its own; ends (and goes back to the pool) when
// destroyed.
class ReadSnapshot {
public:
    ReadSnapshot(std::shared_ptr<DatabaseSession> session, std::unique_ptr<PooledReader> reader);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    sqlite3* handle() const { return reader_->db; }
    std::unique_ptr<SqliteStatement> prepare(const QString& sql) { return reader_->statements.prepare(sql); }
    // Keeps the statement for the next snapshot that prepares its text.
    void keep(std::unique_ptr<SqliteStatement> statement) { reader_->statements.keep(std::move(statement)); }

private:
    std::shared_ptr<DatabaseSession> session_;
    std::unique_ptr<PooledReader> reader_;
};

class DatabaseSession : public std::enable_shared_from_this<DatabaseSession> {
public:
    explicit DatabaseSession(sqlite3* db);
    ~DatabaseSession();
    DatabaseSession(const DatabaseSession&) = delete;
    DatabaseSession& operator=(const DatabaseSession&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // The engine handle; AppError ObjectClosed once the connection is closed.
    sqlite3* handle() const;
    void close();

    // Forgets the changes recorded so far; called before each statement that may write.
    void watchChanges();
    // Rows the statement changed: those of the first table it changed (a view's statement
    // changes its base table through triggers), else the engine's own count.
    long rowsAffected(qint64 totalChangesBefore) const;
    qint64 totalChanges() const;
    // The rowid of the first row the statement inserted, if it inserted one.
    std::optional<qint64> firstInsertedRow() const;

    // The column that identifies a row of a table or view for writing it back: "rowid" for a
    // table, the first column for a view (the news view shows its base row's key first);
    // empty when no such table or view exists.
    QString keyColumnOf(const QString& source);

    // A snapshot of the committed database for reading later; none inside a transaction (its
    // changes would not show) or for a database that lives only in this connection.
    std::unique_ptr<ReadSnapshot> takeSnapshot();

    // A prepared statement of the text: one kept from an earlier run, else a new one. Giving it
    // back keeps it (reset) for the next run of the same text; the last 32 texts are kept.
    std::unique_ptr<SqliteStatement> prepare(const QString& sql);
    void keep(std::unique_ptr<SqliteStatement> statement);

    // Statements that write to the view run on its base table where they can (SelectStatement.h).
    void addViewOverTable(const ViewOverTable& view) { views_.push_back(view); }
    QString routeWrite(const QString& sql) const;

private:
    friend class ReadSnapshot;
    void giveBack(std::unique_ptr<PooledReader> reader);

    struct Change {
        int op;
        QString table;
        qint64 rowid;
    };
    static void onChange(void* self, int op, const char* database, const char* table, long long rowid);

    sqlite3* db_;
    std::vector<Change> changes_;
    QHash<QString, QString> keyColumns_;
    std::vector<std::unique_ptr<PooledReader>> idleReaders_;
    std::vector<ViewOverTable> views_;
    KeptStatements kept_;
};
