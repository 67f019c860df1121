// The open database that a connection shares with its recordsets and commands: the engine
// handle, closed once for all of them, and the rows that the running statement changed, taken
// from the engine's update hook. Those rows give the records-affected count and a new row's
// key also where the statement wrote to a view whose triggers did the work. Recording a change
// is an append; counting is one pass over the changes of one statement.
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

struct sqlite3;

class DatabaseSession {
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

private:
    struct Change {
        int op;
        QString table;
        qint64 rowid;
    };
    static void onChange(void* self, int op, const char* database, const char* table, long long rowid);

    sqlite3* db_;
    std::vector<Change> changes_;
    QHash<QString, QString> keyColumns_;
};
