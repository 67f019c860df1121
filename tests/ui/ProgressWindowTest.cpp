// The progress window during a real harvest of one category of the demo news world (a GBK
// site, one article in five failing): its rows and colours, its labels and their copies in the
// main window's status bar, hiding with Esc and the close control while the downloads go on,
// the stop question answered No, and an article of the GBK site shown in the viewer.
#include "WindowFixture.h"

#include "definitions/UpdateDefineTexts.h"
#include "storage/Settings.h"
#include "support/NewsWorld.h"
#include "ui/common/WebView.h"
#include "ui/itemmodels/StatusListItemModel.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

const QString success = QStringLiteral("数据已成功接收到！");
const QString failure = QStringLiteral("连接失败，数据未成功接受！");

} // namespace

class ProgressWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        world = std::make_unique<NewsWorld>(QStringList{QStringLiteral("--fail-rate"), QStringLiteral("0.2")});
        cn.execute(QStringLiteral("update BaseInfo set VerNum='<VerNum>0</VerNum><VerSelfUrl>%1</VerSelfUrl>', "
                                  "Ver='<VerNum>0</VerNum><NavNum>0</NavNum><AdNum>0</AdNum>'")
                       .arg(world->address()));
        UpdateDefineTexts();
        window->refreshTV();
        csl = world->address() + QStringLiteral("site/huaxia/csl/index.htm");
        ASSERT_TRUE(nodeIndex(csl).isValid());
        cn.execute(QStringLiteral("update category set checked=0"));
        cn.execute(QStringLiteral("update category set checked=1 where keyURL='%1'").arg(csl));
        // The article run is the harvest's last batch, whose rows the test reads.
        settings::write(QStringLiteral("SaveImages"), QStringLiteral("0"));
    }
    QLabel* label(const QString& name) { return window->threadState().findChild<QLabel*>(name); }

    std::unique_ptr<NewsWorld> world;
    QString csl;
};

TEST_F(ProgressWindowTest, HarvestFillsTheWindowWhichHidesWhileTheDownloadsGoOn)
{
    frmThreadState& progress = window->threadState();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("下载线程状态"));
    bool shownAtStart = false, hiddenByEsc = false, hiddenByClose = false;
    long activeBeforeNo = 0, activeAfterNo = -1;
    // Acts once while fetches run: Esc, the close control and the stop question answered No.
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (progress.scheduler().activeCount() == 0 || activeAfterNo >= 0)
            return;
        shownAtStart = progress.isVisible();
        QTest::keyClick(&progress, Qt::Key_Escape);
        hiddenByEsc = !progress.isVisible() && gbl::bolDownloading;
        progress.show();
        progress.close();
        hiddenByClose = !progress.isVisible();
        prompter.answers = {MsgAnswer::No};
        activeBeforeNo = progress.scheduler().activeCount();
        progress.findChild<QPushButton*>(QStringLiteral("cmdStopAll"))->click();
        activeAfterNo = progress.scheduler().activeCount();
    });
    during.start(5);
    action(QStringLiteral("mnu_Download"))->trigger(); // returns when the harvest is over
    during.stop();

    EXPECT_TRUE(shownAtStart);
    EXPECT_TRUE(hiddenByEsc);
    EXPECT_TRUE(hiddenByClose);
    EXPECT_GT(activeBeforeNo, 0);
    EXPECT_EQ(activeAfterNo, activeBeforeNo);
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("正在下载 ..."));

    // Every row of the last batch ended, black on success, red on failure.
    const StatusListItemModel& rows = progress.taskModel();
    int good = 0, bad = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QModelIndex status = rows.index(r, 2);
        const QColor colour = status.data(Qt::ForegroundRole).value<QColor>();
        if (status.data().toString() == success && colour == QColor(Qt::black))
            ++good;
        else if (status.data().toString() == failure && colour == QColor(255, 0, 0))
            ++bad;
        else
            ADD_FAILURE() << "row " << r << ": " << status.data().toString().toStdString();
    }
    EXPECT_GT(good, 0);
    EXPECT_GT(bad, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(1) from news where isdeleted=0 and category_ID=%1").arg(categoryOf(csl))).toInt(),
              good);

    EXPECT_EQ(label(QStringLiteral("lblProgess"))->text(), QStringLiteral("完成任务，向朋友推荐吧！"));
    for (const auto& [panel, name] : {std::pair{3, "lblProgess"}, std::pair{4, "lblProcess"}, std::pair{5, "lblReport"}}) {
        EXPECT_FALSE(label(QString::fromLatin1(name))->text().isEmpty()) << name;
        EXPECT_EQ(window->statusPanelText(panel), label(QString::fromLatin1(name))->text()) << name;
    }
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("pg"))->isVisible());
    EXPECT_TRUE(action(QStringLiteral("mnu_Download"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("mnu_Stop"))->isEnabled());
    EXPECT_TRUE(nodeText(csl).endsWith(QStringLiteral("(%1)").arg(good)));

    // An article of the GBK site reads as Chinese in the viewer.
    auto* WB = window->findChild<WebView*>(QStringLiteral("WB"));
    QSignalSpy loaded(WB, &QWebEngineView::loadFinished);
    clickNode(csl);
    clickRow(0);
    ASSERT_TRUE(loaded.wait(20000));
    QString text;
    WB->page()->toPlainText([&](const QString& t) { text = t; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 10000));
    // The first Chinese words of the first paragraph, as stored.
    QFile page(WB->lastAddress());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch words
        = QRegularExpression(QStringLiteral("<p[^>]*>[\\s\\x{3000}]*([\\x{4e00}-\\x{9fff}]{6,})")).match(QString::fromUtf8(page.readAll()));
    ASSERT_TRUE(words.hasMatch());
    EXPECT_TRUE(text.contains(words.captured(1))) << words.captured(1).toStdString();
}
