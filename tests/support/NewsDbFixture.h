// A delivered sports.inf in a temporary program folder, opened the way start-up opens it and
// shared as gbl::cnNews for the test, with helpers that save an article through the news view
// and read one value. Every test ends with no shared connection, no loaded date patterns and
// the real clock behind now().
#pragma once

#include "platform/Command.h"
#include "platform/Connection.h"
#include "platform/JetFunctions.h"
#include "platform/Recordset.h"
#include "storage/DeliveredDatabase.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"

#include <QDate>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

struct Article {
    QString title = {};
    QDate newsDate = QDate(2024, 3, 1);
    bool isNew = true;
    int categoryId = 1;
    QString favourite = QStringLiteral("<Default>");
    QString content = QStringLiteral("<html>page</html>");
    QString url = {};
};

class NewsDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves the article; returns its newsID.
    int add(const Article& a);
    // The first field of the first row of a query.
    QVariant scalar(const QString& sql);

    QTemporaryDir dir;
    Connection cn;
    int counter = 0;
};
