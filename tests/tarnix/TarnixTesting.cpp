/*
 * Test helpers: freshFolder makes a new numbered folder inside the sandbox, and writeFile and
 * readFile write and read a whole file in one call.
 */
#include "TarnixTesting.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tarnixtest {

QString freshFolder(const QString& name)
{
    // The counter makes each name unique within the run, so two calls with "out" give "out1" and
    // then "out2".
    static int counter = 0;
    const QString path = sandbox().path() + QStringLiteral("/") + name + QString::number(++counter);
    QDir().mkpath(path);
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array and does not fail the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tarnixtest
