// The main window's model over a delivered sports.inf: the shared connection is the fixture's,
// the stored navigation text is the test's, the browser records where it was sent and every
// message box is recorded and answered.
#pragma once

#include "models/MainWindowModel.h"
#include "support/NewsDbFixture.h"
#include "support/RecordingPrompter.h"

#include <QStringList>

class RecordingBrowser : public Browser {
public:
    void navigate(const QString& address) override { addresses.append(address); }
    QStringList addresses;
};

// One site of a navigation text: its name and its categories as (display name, keyURL).
struct NavSite {
    QString name;
    QList<QPair<QString, QString>> categories;
};

class ModelTest : public NewsDbTest {
protected:
    void SetUp() override
    {
        NewsDbTest::SetUp();
        gbl::bolDownloading = false;
    }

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

    // The category_ID of a stored category key.
    int categoryId(const QString& keyURL)
    {
        Command query(cn, QStringLiteral("select category_ID from category where keyURL=?"));
        query.appendParameter(QStringLiteral("key"), keyURL);
        Recordset rs = query.execute();
        return rs.isEOF() ? -1 : rs.field(0).value().toInt();
    }

    // The text of the node with that key ("" when there is none).
    QString textOf(const QString& key) const
    {
        const TreeNode* node = model.tvList.node(key);
        return node ? node->text : QString();
    }

    RecordingPrompter prompter;
    RecordingBrowser browser;
    MainWindowModel model{browser};
};
