#include "storage/NewsDatabase.h"

#include "platform/Connection.h"
#include "platform/ErrorStyles.h"
#include "storage/ArticleResources.h"
#include "storage/DeliveredDatabase.h"
#include "storage/gblModule.h"

namespace newsdb {

QString path() { return gbl::programFile(QStringLiteral("sports.inf")); }

QString connectionString()
{
    // A folder whose name holds ";" would cut the string short, so such a path is quoted.
    QString source = path();
    if (source.contains(QLatin1Char(';')))
        source = QLatin1Char('"') + source.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + QStringLiteral("Data Source=") + source
        + QStringLiteral(";Jet OlEDB:DataBase password=") + QString::fromUtf16(password)
        + QStringLiteral(";Persist Security Info=true");
}

} // namespace newsdb

// A database from before the pictures were kept gets their tables at its first open; where
// they cannot be added (a read-only file) the articles are shown without their pictures.
void OpenNewsDatabase(Connection& connection)
{
    connection.open(newsdb::connectionString());
    upgradeNewsDatabase(connection);
    connection.addViewOverTable(newsViewOverTable);
    ignoringErrors([&] { ensureArticleResourceTables(connection); });
}
