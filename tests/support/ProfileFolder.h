// An empty temporary program folder selected for the test, with the text of its profile.ini and
// a check of the order in which lines were written to it.
#pragma once

#include "storage/Settings.h"
#include "storage/gblModule.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ProfileFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        gbl::setProgramFolder(dir.path());
    }
    QByteArray profile() const
    {
        QFile f(settings::profilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every line is in the profile, each after the one before it.
    void expectLinesInOrder(const QList<QByteArray>& lines) const
    {
        const QByteArray text = profile();
        qsizetype last = -1;
        for (const QByteArray& line : lines) {
            const qsizetype at = text.indexOf(line);
            EXPECT_GT(at, last) << line.constData() << "\n" << text.constData();
            last = at;
        }
    }
    QTemporaryDir dir;
};
