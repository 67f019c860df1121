// The desktop start against a real definition server on loopback: the order of the phases, the
// advert values applied to both windows, the tree, the offline advert files, and the refusals of
// the program entry. Each start costs its three pauses of 500 ms.
#include "definitions/NewsConnection.h"
#include "platform/Command.h"
#include "platform/Tarnix.h"
#include "storage/DeliveredDatabase.h"
#include "storage/InstanceLock.h"
#include "storage/Main.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"
#include "storage/windows/DesktopStartup.h"
#include "storage/windows/frmSet.h"
#include "storage/windows/frmSplash.h"
#include "support/RecordingPrompter.h"
#include "support/TestHttpServer.h"
#include "ui/common/WebView.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A port on loopback that nothing listens on.
quint16 closedPort()
{
    // The probe takes a free loopback port from the system and releases it when it is destroyed at
    // return, so no listener is left on the number returned.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// An address on the test server that answers text as it stands.
QString rawText(const TestHttpServer& server, const QString& path, const QString& text)
{
    // The text is percent-encoded so that markup, Chinese characters and whole nested addresses
    // survive as one query value. serveChain relies on this to nest pointer, catalogue and
    // definitions.
    return server.url(path + QStringLiteral("?raw=1&text=") + QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

// A navigation text of one site with one category.
QString navigationText(int version, const QString& site)
{
    // Four sites, so the tree has four top rows. arg fills %1 first, then every %2, so the site
    // name appears both as the site and in its category address: (5, "远端体育") gives version 5 and a
    // URL under /远端体育/soccer/.
    return QStringLiteral("<NavVerNum>%1</NavVerNum><DateFormat>yyyymmdd</DateFormat>"
                          "<WS><WN>按日期查看</WN></WS><WS><WN>我的最爱</WN></WS>"
                          "<WS><WN>%2</WN><D><M>足球</M><U>http://127.0.0.1:1/%2/soccer/</U></D></WS>"
                          "<WS><WN>回收站</WN></WS>")
        .arg(version).arg(site);
}

// The test expects a fifteenth of each height as pixels, and compares the intervals directly with
// the timers' milliseconds.
struct Adverts {
    int height1;
    int height2;
    int interval1;
    int interval2;
};

QString advertText(int version, const Adverts& ad, const QString& tag)
{
    // Each arg fills the lowest remaining placeholder, so the calls follow the numbers and not the
    // text: interval1 goes to %2 before height1 goes to %3. The tag marks the offline pages, the
    // static text and the start page of each case.
    return QStringLiteral("<AdVerNum>%1</AdVerNum><AdU1>http://127.0.0.1:1/a1.htm</AdU1><TMInterval1>%2</TMInterval1>"
                          "<Height1>%3</Height1><AdOffline1><b>主窗口广告 %6</b></AdOffline1>"
                          "<AdU2>http://127.0.0.1:1/a2.htm</AdU2><TMInterval2>%4</TMInterval2><Height2>%5</Height2>"
                          "<AdOffline2><b>下载窗口广告 %6</b></AdOffline2><AdTextStatic>静态广告 %6</AdTextStatic>"
                          "<MyNewsURL>http://127.0.0.1:1/start-%6.htm</MyNewsURL>")
        .arg(version).arg(ad.interval1).arg(ad.height1).arg(ad.interval2).arg(ad.height2).arg(tag);
}

// The offline advert page file of that name in the temporary folder.
QString advertFile(const QString& name) { return fromU16(newFileAndRegProcess()->getTempDir()) + name; }

QString fileText(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty string, the same as an empty file, which is what
    // the empty-advert case expects.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the splash and the main window looked like when a phase began.
struct PhaseSeen {
    QString text;
    bool splashVisible;
    bool mainVisible;
    // Defaulted equality compares all three fields, so the whole phase list is checked with one
    // EXPECT_EQ.
    friend bool operator==(const PhaseSeen&, const PhaseSeen&) = default;
};

class RecordingStartup : public DesktopStartup {
public:
    using DesktopStartup::DesktopStartup;
    void setPhase(const QString& text) override
    {
        // The base call runs first, so the label read next already holds the new phase text. With
        // no splash the entry records an empty text and false.
        DesktopStartup::setPhase(text);
        phases.append({splash_ ? splash_->lblProgress->text() : QString(), splash_ && splash_->isVisible(), mainWindow_.isVisible()});
    }
    QList<PhaseSeen> phases;
};

// The advert areas' heights (pixels) and timer intervals of windows that no start-up touched.
struct DesignValues {
    int height1, height2, interval1, interval2;
};

DesignValues designOfAWindowNotStarted()
{
    // The throwaway folder and its own database give the window something to open. The folder is
    // deleted on return, so callers set their own program folder before starting.
    QTemporaryDir folder;
    gbl::setProgramFolder(folder.path());
    createDeliveredDatabase(newsdb::path());
    Connection cn;
    OpenNewsDatabase(cn);
    // The global points at the local connection only while the window exists: the inner scope
    // destroys the window, and the pointer is cleared before cn goes out of scope.
    gbl::cnNews = &cn;
    DesignValues design;
    {
        frmMain window;
        design = {window.picAD()->height(), window.threadState().picAD()->height(), window.tmrAd()->interval(),
                  window.threadState().tmrAd2()->interval()};
    }
    gbl::cnNews = nullptr;
    return design;
}

// A delivered program folder whose stored version pointer names the given address.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        gbl::setProgramFolder(dir.path());
        createDeliveredDatabase(newsdb::path());
    }
    void TearDown() override
    {
        // The window goes before the database is unloaded. The table-driven test also calls this
        // between rows to drop the previous start.
        window.reset();
        UnloadNewsDatabase();
    }
    // Sets a BaseInfo column on the closed database.
    void store(const QString& column, const QString& text)
    {
        Connection cn;
        OpenNewsDatabase(cn);
        // With no where clause the update sets the column on every BaseInfo row. The column name
        // goes into the statement text, and the value is bound as a parameter.
        Command update(cn, QStringLiteral("update BaseInfo set %1=?").arg(column));
        update.appendParameter(QStringLiteral("text"), text);
        update.execute();
        cn.close();
    }
    void pointAt(const QString& pointerAddress)
    {
        // The stored version 0 makes the served versions of 5 count as newer.
        store(QStringLiteral("VerNum"), QStringLiteral("<VerNum>0</VerNum><VerSelfUrl>%1</VerSelfUrl>").arg(pointerAddress));
    }
    // The whole chain on the test server, every text newer than the stored ones.
    void serveChain(const QString& site, const Adverts& ad, const QString& tag)
    {
        // Builds the chain inside out: the navigation and advert texts are served first, the
        // catalogue names their addresses, and the pointer names the catalogue's.
        const QString catalogue = QStringLiteral("<VerNum>5</VerNum><NavNum>5</NavNum><NavUrl>%1</NavUrl><AdNum>5</AdNum><AdUrl>%2</AdUrl>")
                                      .arg(rawText(server, "/nav", navigationText(5, site)), rawText(server, "/ad", advertText(5, ad, tag)));
        const QString pointer = QStringLiteral("<VerNum>5</VerNum><VerSelfUrl>%1</VerSelfUrl><VerUrl>%2</VerUrl>")
                                    .arg(server.url("/"), rawText(server, "/catalogue", catalogue));
        pointAt(rawText(server, "/pointer", pointer));
    }
    // Starts as the desktop does, recording the phases.
    void start()
    {
        ASSERT_TRUE(Main({QStringLiteral("velmoradown")}));
        window = std::make_unique<frmMain>();
        // The window exists before the startup that is built on it. emplace replaces the previous
        // row's startup.
        startup.emplace(*window);
        // With true the start fetches the definitions; the paint test, which also passes true,
        // sees one hit on its pointer.
        InitializeSystem(*startup, true);
    }
    frmThreadState& progress() { return window->threadState(); }

    QTemporaryDir dir;
    TestHttpServer server;
    // Its messages are those shown during a start. The tests expect none on a good start and
    // exactly one on a refused entry.
    RecordingPrompter prompter;
    std::unique_ptr<frmMain> window;
    // Optional because it can only be built once a window exists. It is declared after window, so
    // it is destroyed first.
    std::optional<RecordingStartup> startup;
};

} // namespace

TEST(StartupSequence, AsksTheWindowsInItsOrder)
{
    // Records each call by name, or the phase text itself, so the list shows the order in which
    // InitializeSystem calls the windows.
    class Recorder : public StartupWindows {
    public:
        void showSplash() override { calls << "showSplash"; }
        void setPhase(const QString& text) override { calls << text; }
        AdvertInfo designValues() override { calls << "designValues"; return {}; }
        void applyAdverts(const AdvertInfo&) override { calls << "applyAdverts"; }
        void pause() override { calls << "pause"; }
        void showMainWindow() override
        {
            calls << "showMainWindow";
            throw AppError(5, "test", "a failing step"); // skipped; the sequence goes on
        }
        void refreshTV() override { calls << "refreshTV"; }
        void showOfflineAdverts(const AdvertInfo&) override { calls << "showOfflineAdverts"; }
        void closeSplash() override { calls << "closeSplash"; }
        void reportDefinitionNotes(const QStringList&) override { calls << "reportDefinitionNotes"; }
        QStringList calls;
    } recorder;
    QTemporaryDir dir;
    gbl::setProgramFolder(dir.path());
    createDeliveredDatabase(newsdb::path());
    ASSERT_TRUE(Main({QStringLiteral("velmoradown")}));
    // With false no definitions are fetched, and reportDefinitionNotes, absent from the expected
    // list, is not called in this run.
    InitializeSystem(recorder, false);
    UnloadNewsDatabase();
    // Each of the three phases ends with its pause. The throw from showMainWindow does not stop
    // refreshTV and the later steps.
    EXPECT_EQ(recorder.calls, (QStringList{"showSplash", "初始化系统数据 ... ... ", "designValues", "applyAdverts", "pause",
                                           "初始化新闻列表 ... ... ", "showMainWindow", "refreshTV", "pause",
                                           "初始化界面元素 ... ... ", "showOfflineAdverts", "pause", "closeSplash"}));
}

// One start per row; every row reaches the main window with its tree.
TEST_F(StartupTest, ReachesTheMainWindowWithTheAdvertValuesApplied)
{
    struct Case {
        const char* name;
        bool reachable;      // the chain is served (else the pointer names a closed port)
        Adverts ad;          // served, or stored when the server is down
        bool emptyAdvertText; // stored Ad is empty and the server is down
        bool readOnlyFiles;  // the offline advert files exist read-only before the start
    };
    // Read before the loop for the empty-advert row, in which the windows keep these values.
    const DesignValues design = designOfAWindowNotStarted();
    const Case cases[] = {
        {"reachable with newer texts", true, {900, 750, 30000, 20000}, false, false},
        {"server down", false, {600, 450, 40000, 25000}, false, false},
        {"main advert height 0", true, {0, 750, 30000, 20000}, false, false},
        {"progress advert height 0", true, {900, 0, 30000, 20000}, false, false},
        {"empty advert text", false, {}, true, false},
        {"read-only advert files", true, {900, 750, 30000, 20000}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's window and database, so each row starts from nothing.
        TearDown();
        QTemporaryDir folder;
        gbl::setProgramFolder(folder.path());
        createDeliveredDatabase(newsdb::path());
        const QString tag = QString::fromUtf8(c.name);
        // The site name differs by source, so its node shows which navigation text built the tree:
        // the served one when reachable, the stored version 1 when the server is down.
        const QString site = c.reachable ? QStringLiteral("远端体育") : QStringLiteral("存储体育");
        if (c.reachable) {
            serveChain(site, c.ad, tag);
        } else {
            // Nothing listens on this port, so the fetch fails and the tree is built from the
            // stored Nav text.
            pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
            store(QStringLiteral("Nav"), navigationText(1, site));
            store(QStringLiteral("Ad"), c.emptyAdvertText ? QString() : advertText(1, c.ad, tag));
        }
        for (const QString& name : {offlineAdvertFile1, offlineAdvertFile2}) {
            // Removed first so that a previous row's files cannot satisfy this row's checks. With
            // readOnlyFiles an old file is then written and left readable by the owner only.
            QFile::remove(advertFile(name));
            if (c.readOnlyFiles) {
                QFile old(advertFile(name));
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old advert");
                old.close();
                old.setPermissions(QFileDevice::ReadOwner);
            }
        }
        start();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join('|').toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(progress().isVisible());
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<frmSplash*>(top), nullptr) << "the splash is unloaded";
        // The splash is visible at every phase; the main window is visible only by the third,
        // after showMainWindow ran in the second.
        EXPECT_EQ(startup->phases, (QList<PhaseSeen>{{"初始化系统数据 ... ... ", true, false},
                                                     {"初始化新闻列表 ... ... ", true, false},
                                                     {"初始化界面元素 ... ... ", true, true}}));
        // The tree: the fixed views and the site of the navigation text that counts.
        const QTreeView* tree = window->findChild<QTreeView*>("tvList");
        ASSERT_NE(tree, nullptr);
        // The three fixed views plus the one site of the navigation text.
        EXPECT_EQ(tree->model()->rowCount(), 4);
        EXPECT_NE(window->model().tvList.node(site), nullptr);

        // Integer division by 15 turns the served heights into pixels: 900 gives 60, 750 gives 50,
        // and 0 gives 0, which hides the area. With no advert text the design values stand.
        const int height1 = c.emptyAdvertText ? design.height1 : c.ad.height1 / 15;
        const int height2 = c.emptyAdvertText ? design.height2 : c.ad.height2 / 15;
        EXPECT_EQ(window->picAD()->isVisible(), height1 > 0);
        EXPECT_EQ(window->lblText()->isVisible(), height1 > 0);
        if (height1 > 0) {
            EXPECT_EQ(window->picAD()->height(), height1);
        }
        EXPECT_EQ(window->lblText()->text(), QString());
        EXPECT_EQ(window->lblText()->height(), 0);
        // The progress window is hidden after the start, and isVisible is false while its window
        // is hidden, so it is shown just for these checks.
        progress().show();
        EXPECT_EQ(progress().picAD()->isVisible(), height2 > 0);
        if (height2 > 0) {
            EXPECT_EQ(progress().picAD()->height(), height2);
        }
        progress().hide();
        // The intervals are taken as served, and both timers run after the start.
        EXPECT_EQ(window->tmrAd()->interval(), c.emptyAdvertText ? design.interval1 : c.ad.interval1);
        EXPECT_EQ(progress().tmrAd2()->interval(), c.emptyAdvertText ? design.interval2 : c.ad.interval2);
        EXPECT_TRUE(window->tmrAd()->isActive());
        EXPECT_TRUE(progress().tmrAd2()->isActive());
        // The static advert goes to status panel 5, and the main browser opens the MyNewsURL
        // address; both carry the row's tag.
        EXPECT_EQ(window->statusPanelText(5), c.emptyAdvertText ? QString() : QStringLiteral("静态广告 ") + tag);
        if (!c.emptyAdvertText) {
            EXPECT_EQ(static_cast<WebView&>(window->WB()).lastAddress(), QStringLiteral("http://127.0.0.1:1/start-%1.htm").arg(tag));
        }
        // The offline advert pages, rewritten also over read-only files, in both advert browsers.
        EXPECT_EQ(fileText(advertFile(offlineAdvertFile1)), c.emptyAdvertText ? QString() : QStringLiteral("<b>主窗口广告 ") + tag + "</b>");
        EXPECT_EQ(fileText(advertFile(offlineAdvertFile2)), c.emptyAdvertText ? QString() : QStringLiteral("<b>下载窗口广告 ") + tag + "</b>");
        // Both advert browsers open the files even when the files are empty.
        EXPECT_EQ(static_cast<WebView&>(window->WbAD()).lastAddress(), advertFile(offlineAdvertFile1));
        EXPECT_EQ(static_cast<WebView&>(progress().WB()).lastAddress(), advertFile(offlineAdvertFile2));
        if (!c.emptyAdvertText) {
            // Each AdU address becomes the single entry of its global list.
            EXPECT_EQ(gbl::adUrls1, QStringList{"http://127.0.0.1:1/a1.htm"});
            EXPECT_EQ(gbl::adUrls2, QStringList{"http://127.0.0.1:1/a2.htm"});
        }
    }
}

TEST_F(StartupTest, TheSplashKeepsRepaintingWhileTheServerDoesNotAnswer)
{
    // The pointer is served with a delay, so the first phase waits on the fetch.
    pointAt(server.url("/pointer?delay=2000"));
    ASSERT_TRUE(Main({QStringLiteral("velmoradown")}));
    window = std::make_unique<frmMain>();
    class PaintCounting : public DesktopStartup {
    public:
        using DesktopStartup::DesktopStartup;
        void setPhase(const QString& text) override
        {
            DesktopStartup::setPhase(text);
            // Only the first phase starts the counting.
            if (text != phaseSystemData || !splash_)
                return;
            // While the definitions are fetched, something asks the splash to repaint every 20 ms.
            splash_->installEventFilter(&counter);
            // update only schedules a repaint, so each paint counted shows that the event loop ran
            // during the fetch.
            QObject::connect(&ticker, &QTimer::timeout, splash_.data(), qOverload<>(&QWidget::update));
            ticker.start(20);
        }
        AdvertInfo designValues() override
        {
            // designValues is the next call after the first phase, so the count stops once the
            // fetch is over.
            ticker.stop();
            paintsDuringRefresh = counter.paints;
            return DesktopStartup::designValues();
        }
        struct Counter : QObject {
            bool eventFilter(QObject*, QEvent* e) override
            {
                // The bool adds 0 or 1. Returning false lets every event reach the splash.
                paints += e->type() == QEvent::Paint;
                return false;
            }
            int paints = 0;
        } counter;
        QTimer ticker;
        int paintsDuringRefresh = 0;
    } windows(*window);
    InitializeSystem(windows, true);
    // The pointer is asked for once and not again after the wait.
    EXPECT_EQ(server.hits("/pointer?delay=2000"), 1);
    EXPECT_GE(windows.paintsDuringRefresh, 5);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(StartupTest, TheEntryRefusesASecondCopyAndAMissingDatabaseWithoutAWindow)
{
    struct Case {
        const char* name;
        bool secondCopy;
        const char* message;
    };
    // The second copy expects the exact refusal text; the missing database expects only a
    // non-empty message.
    const Case cases[] = {{"second copy", true, "系统已经在运行了"}, {"no database", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        gbl::setProgramFolder(folder.path());
        // Taken only in the second-copy row, and released when it is destroyed at the end of the
        // row.
        InstanceLock running;
        if (c.secondCopy) {
            // The database exists in this row, so the refusal comes from the lock alone.
            createDeliveredDatabase(newsdb::path());
            ASSERT_TRUE(running.acquire(folder.path()));
        }
        // The fixture's prompter lives across rows, so its messages are cleared for each one.
        prompter.messages.clear();
        EXPECT_EQ(startDesktop({QStringLiteral("velmoradown")}, false), nullptr);
        EXPECT_EQ(gbl::cnNews, nullptr);
        ASSERT_EQ(prompter.messages.size(), 1);
        if (*c.message) {
            EXPECT_EQ(prompter.messages.first().text, QString::fromUtf8(c.message));
        } else {
            EXPECT_FALSE(prompter.messages.first().text.isEmpty());
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<frmMain*>(top), nullptr);
    }
}

TEST_F(StartupTest, TheEntryShowsTheMainWindowOfTheStoredTextsWhenOffline)
{
    store(QStringLiteral("Nav"), navigationText(1, QStringLiteral("存储体育")));
    pointAt(server.url("/pointer"));
    // With false the start stays offline: the tree comes from the stored Nav text, and the server
    // is never asked.
    window = startDesktop({QStringLiteral("velmoradown")}, false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->model().tvList.node(QStringLiteral("存储体育")), nullptr);
    EXPECT_EQ(server.hits("/pointer"), 0); // offline: the definitions are not refreshed
}

TEST_F(StartupTest, TheSettingsCommandOpensANewModalDialogEachTime)
{
    window = startDesktop({QStringLiteral("velmoradown")}, false);
    ASSERT_NE(window, nullptr);
    for (int time = 0; time < 2; ++time) {
        QString seen;
        // Queued before the modal call, so the dialog's own event loop runs it, and rejecting ends
        // that loop so the click returns. If no frmSet is modal, seen stays empty and the check
        // fails.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<frmSet*>(QApplication::activeModalWidget())) {
                seen = dialog->windowTitle();
                dialog->reject();
            }
        });
        window->mnu_Property_Click();
        EXPECT_EQ(seen, "设置参数");
    }
    EXPECT_TRUE(window->findChildren<frmSet*>().isEmpty()); // each closed dialog is gone
}
