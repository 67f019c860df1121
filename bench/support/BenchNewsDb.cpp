/*
 * Points the program folder at a temporary folder, creates and opens the delivered database there
 * and publishes the connection as gbl::cnNews until destruction clears it.
 */
#include "support/BenchNewsDb.h"

#include "storage/DeliveredDatabase.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"

#include <QDir>

BenchNewsDb::BenchNewsDb(const QString& folderTemplate)
    : dir(folderTemplate.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench-XXXXXX") : folderTemplate)
{
    gbl::setProgramFolder(dir.path());
    createDeliveredDatabase(newsdb::path());
    OpenNewsDatabase(cn);
    gbl::cnNews = &cn;
}

BenchNewsDb::~BenchNewsDb() { gbl::cnNews = nullptr; }
