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
#include <QList>
#include <QPair>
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

// One site of a navigation text: its name and its categories as (display name, keyURL).
struct NavSite {
    QString name;
    QList<QPair<QString, QString>> categories;
};

class NewsDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a navigation text listing the sites, with the fixed views in the usual places:
    // by date and favourites first, the recycle bin last.
    void storeNavigation(const QList<NavSite>& sites)
    {
        QString nav = QStringLiteral("<NavVerNum>1</NavVerNum><DateFormat>yyyymmdd</DateFormat>"
                                     "<WS><WN>按日期查看</WN></WS><WS><WN>我的最爱</WN></WS>");
        for (const NavSite& site : sites) {
            nav += QStringLiteral("<WS><WN>") + site.name + QStringLiteral("</WN>");
            for (const auto& [name, key] : site.categories)
                nav += QStringLiteral("<D><M>%1</M><U>%2</U></D>").arg(name, key);
            nav += QStringLiteral("</WS>");
        }
        nav += QStringLiteral("<WS><WN>回收站</WN></WS>");
        Command update(cn, QStringLiteral("update BaseInfo set Nav=?"));
        update.appendParameter(QStringLiteral("nav"), nav);
        update.execute();
    }

    // Saves the article; returns its newsID.
    int add(const Article& a);
    // The first field of the first row of a query.
    QVariant scalar(const QString& sql);

    QTemporaryDir dir;
    Connection cn;
    int counter = 0;
};
