// The password of a database file: recorded in the file as a random salt and the SHA-256 hash
// of salt and password (table database_password), never as the password itself. A file without
// that record opens with any password, as a Jet file without a password did.
#pragma once

#include <QString>

struct sqlite3;

void recordPassword(sqlite3* db, const QString& password);
bool passwordMatches(sqlite3* db, const QString& password);
// Whether the file carries a password record, as every file this program creates does.
bool carriesPassword(sqlite3* db);
