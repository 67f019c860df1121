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

class ModelTest : public NewsDbTest {
protected:
    void SetUp() override
    {
        NewsDbTest::SetUp();
        gbl::bolDownloading = false;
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
