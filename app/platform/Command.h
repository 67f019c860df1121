// A prepared text command on a connection with input parameters, one for each "?" of the text
// in order of appending. A date parameter is passed as QDate or QDateTime. The statement is
// prepared at the first execution (or taken from the connection's kept statements) and kept for
// the next ones; the connection keeps it when the command goes.
#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class Connection;
class DatabaseSession;
class SqliteStatement;

class Command {
public:
    Command(Connection& connection, const QString& commandText);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    void appendParameter(const QString& name, const QVariant& value);
    // AppError ItemNotFound for a name that was not appended (letter case ignored).
    void setParameterValue(const QString& name, const QVariant& value);
    Recordset execute(long* recordsAffected = nullptr);

private:
    std::shared_ptr<DatabaseSession> session_;
    QString text_;
    std::unique_ptr<SqliteStatement> statement_;
    QStringList names_;
    QVariantList values_;
};
