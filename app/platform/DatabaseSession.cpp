#include "platform/DatabaseSession.h"

#include "platform/DataErrors.h"
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <QSet>

DatabaseSession::DatabaseSession(sqlite3* db) : db_(db) { sqlite3_update_hook(db_, &DatabaseSession::onChange, this); }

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
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void DatabaseSession::onChange(void* self, int op, const char*, const char* table, long long rowid)
{
    static_cast<DatabaseSession*>(self)->changes_.push_back({op, QString::fromUtf8(table), rowid});
}

void DatabaseSession::watchChanges() { changes_.clear(); }

qint64 DatabaseSession::totalChanges() const { return sqlite3_total_changes64(handle()); }

long DatabaseSession::rowsAffected(qint64 totalChangesBefore) const
{
    if (changes_.empty()) // nothing seen by the hook: no change, or a whole table cleared at once
        return totalChanges() > totalChangesBefore ? long(sqlite3_changes64(db_)) : 0;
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
