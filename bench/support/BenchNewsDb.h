// A delivered sports.inf in a temporary program folder, opened the way start-up opens it and
// shared as gbl::cnNews while the object lives: the ground of the benchmarks that time the
// database. The folder and its files go with the object.
#pragma once

#include "platform/Connection.h"

#include <QTemporaryDir>

class BenchNewsDb {
public:
    // In the system temporary folder, or at folderTemplate (a QTemporaryDir template).
    explicit BenchNewsDb(const QString& folderTemplate = {});
    ~BenchNewsDb();
    BenchNewsDb(const BenchNewsDb&) = delete;
    BenchNewsDb& operator=(const BenchNewsDb&) = delete;

    QTemporaryDir dir;
    Connection cn;
};
