/*
 * Stores and checks a database password as a salted SHA-256 hash in table database_password.
 * recordPassword writes it when a file is created, and Connection::open consults passwordMatches
 * and carriesPassword.
 */
#include "platform/DatabasePassword.h"

#include "platform/SqliteStatement.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

QByteArray hashOf(const QByteArray& salt, const QString& password)
{
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

void recordPassword(sqlite3* db, const QString& password)
{
    // A fresh 16-byte salt for each recording, filled from the system generator, makes equal
    // passwords hash differently across files.
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    SqliteStatement(db, QStringLiteral("create table if not exists database_password (salt blob, hash blob)")).step();
    // Clearing before inserting keeps a single row, so a second recording replaces the first
    // password.
    SqliteStatement(db, QStringLiteral("delete from database_password")).step();
    SqliteStatement insert(db, QStringLiteral("insert into database_password (salt, hash) values (?, ?)"));
    insert.bind(1, salt);
    insert.bind(2, hashOf(salt, password));
    insert.step();
}

bool carriesPassword(sqlite3* db)
{
    return SqliteStatement(db, QStringLiteral("select 1 from sqlite_master where name='database_password'")).step();
}

bool passwordMatches(sqlite3* db, const QString& password)
{
    // A missing table or an empty one accepts any password.
    if (!carriesPassword(db))
        return true;
    SqliteStatement record(db, QStringLiteral("select salt, hash from database_password"));
    if (!record.step())
        return true;
    const QByteArray salt = record.value(0, ColumnKind::Plain).toByteArray();
    return hashOf(salt, password) == record.value(1, ColumnKind::Plain).toByteArray();
}
