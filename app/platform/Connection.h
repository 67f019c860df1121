// A connection to one database file, opened from a connection string with the Jet provider's
// keys ("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=…;Jet OLEDB:Database Password=…").
// Opening checks the file and its password, turns on write-ahead logging (a crash at any moment
// leaves every committed statement and nothing else) and registers the Jet functions. Execute
// runs one statement of SQL text as written; a select gives a read-only recordset.
#pragma once

#include "platform/Recordset.h"
#include "platform/SelectStatement.h"

#include <QString>
#include <functional>
#include <memory>

class DatabaseSession;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // AppError ProviderNotFound, FileNotFound, UnrecognizedFormat or NotValidPassword when the
    // string names another provider, no file, a file that is not a database, or another password.
    void open(const QString& connectionString);
    void close();
    bool isOpen() const;

    // Runs one statement; recordsAffected receives the rows it changed (-1 for a select).
    Recordset execute(const QString& sql, long* recordsAffected = nullptr);
    // Runs a select and hands each row to the reader as it comes, keeping none: constant memory
    // for any number of rows.
    void readRows(const QString& sql, const std::function<void(const SqliteStatement&)>& reader);

    // From now on, statements that write to the view run on its base table where they can.
    void addViewOverTable(const ViewOverTable& view);

    void beginTrans();
    void commitTrans();
    void rollbackTrans();

    // Creates a new, empty database file protected by the password; AppError when the file
    // exists or cannot be created.
    static void createDatabase(const QString& path, const QString& password);

private:
    friend class Recordset;
    friend class Command;
    // The open session; AppError ObjectClosed when the connection is not open.
    std::shared_ptr<DatabaseSession> session() const;

    std::shared_ptr<DatabaseSession> session_;
};
