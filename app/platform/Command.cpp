/*
 * Wraps one SQL text on the connection's session as a reusable prepared statement. Parameters are
 * collected by name but bound by position, in the order they were appended. The statement is
 * prepared on the first execute and reset and rebound on each later one. The destructor hands it
 * to the session.
 */
#include "platform/Command.h"

#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseSession.h"
#include "platform/SqliteStatement.h"

Command::Command(Connection& connection, const QString& commandText)
    : session_(connection.session()), text_(commandText)
{
}

// Ownership of the statement passes to the session, even when execute never ran.
Command::~Command() { session_->keep(std::move(statement_)); }

void Command::appendParameter(const QString& name, const QVariant& value)
{
    names_.append(name);
    values_.append(value);
}

void Command::setParameterValue(const QString& name, const QVariant& value)
{
    // Only the first name that matches, ignoring case, is updated.
    for (qsizetype i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            values_[i] = value;
            return;
        }
    throwDataError(DataError::ItemNotFound, name);
}

Recordset Command::execute(long* recordsAffected)
{
    session_->handle(); // a closed connection fails here, before the kept statement runs
    if (!statement_)
        statement_ = session_->prepare(session_->routeWrite(text_));
    // The reset clears the previous run before rebinding, so the same statement can be executed
    // again.
    statement_->reset();
    for (qsizetype i = 0; i < values_.size(); ++i)
        statement_->bind(int(i + 1), values_[i]);
    return Recordset::run(session_, *statement_, recordsAffected);
}
