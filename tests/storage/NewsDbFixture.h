// A delivered sports.inf in a temporary program folder, opened the way start-up opens it, with
// a helper that saves articles through the news view. The clock of now() is restored after
// each test.
#pragma once

#include "platform/Command.h"
#include "platform/Connection.h"
#include "platform/JetFunctions.h"
#include "storage/DeliveredDatabase.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"

#include <QDate>
#include <QTemporaryDir>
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
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        gbl::setProgramFolder(dir.path());
        createDeliveredDatabase(newsdb::path());
        OpenNewsDatabase(cn);
    }
    void TearDown() override { jet::setClock({}); }

    // Saves the article; returns its newsID.
    int add(const Article& a)
    {
        Command insert(cn, QStringLiteral("insert into news (category_ID, URL, NewsTitle, NewsDate, DownloadDate, "
                                          "NewsContent, favoratecategory, isFavorate, isNew) values (?,?,?,?,?,?,?,?,?)"));
        const QString url = a.url.isEmpty() ? QStringLiteral("http://site/%1.htm").arg(++counter) : a.url;
        for (const QVariant& v : QVariantList{a.categoryId, url, a.title, a.newsDate, QDateTime(a.newsDate, QTime(8, 0)),
                                              a.content, a.favourite, a.favourite != QLatin1String("<Default>"), a.isNew ? 1 : 0})
            insert.appendParameter(QString(), v);
        insert.execute();
        return cn.execute(QStringLiteral("select max(newsID) from news")).field(0).value().toInt();
    }

    // The first field of the first row of a query.
    QVariant scalar(const QString& sql) { return cn.execute(sql).field(0).value(); }

    QTemporaryDir dir;
    Connection cn;
    int counter = 0;
};
