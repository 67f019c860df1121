// The news database sports.inf beside the program: the connection string that opens it, the
// opening of the shared connection, and the recycle-bin purge run when the main window unloads.
// Opening costs a file check, a password hash and a few pragmas; the purge is one statement
// over the recycle bin's rows.
#pragma once

#include <QString>

class Connection;

namespace newsdb {

// The fixed password of the delivered file.
inline constexpr char16_t password[] = u"pelkawistrunombafedo";
// The purge statement: articles in the recycle bin whose day of deletion lies more than ten
// whole days (nearest day numbers) before today.
inline constexpr char16_t purgeStatement[] = u"delete from news where isdeleted<>0 and clng(now())-clng(datedeleted)>10 ";

// The database file: the program folder, "/", "sports.inf".
QString path();
// The six pieces joined: provider, "Data Source=", the path, the password key, the password
// and "Persist Security Info=true".
QString connectionString();

} // namespace newsdb

// Builds the connection string and opens the connection with it.
void OpenNewsDatabase(Connection& connection);
