// Main's steps: automation-start refusal, the second running copy, the shared connection.
#include "ChildProcess.h"
#include "support/NewsDbFixture.h"

#include "platform/ErrorStyles.h"
#include "storage/InstanceLock.h"
#include "storage/Main.h"
#include "support/RecordingPrompter.h"

namespace {

const char* const secondStartVariable = "VELMORA_TEST_SECOND_START";

// A delivered program folder, selected as the program folder.
struct ProgramFolder {
    ProgramFolder()
    {
        gbl::setProgramFolder(dir.path());
        createDeliveredDatabase(newsdb::path());
    }
    QTemporaryDir dir;
};

} // namespace

TEST(Main, RefusesAnAutomationStartBeforeAnythingElse)
{
    ProgramFolder folder;
    for (const char* flag : {"-Embedding", "/Embedding", "-embedding"}) {
        try {
            Main({"velmoradown", flag});
            FAIL() << flag;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), automationStartError);
            EXPECT_EQ(e.description(), "Unable to be instantiated as a component");
        }
        EXPECT_EQ(gbl::cnNews, nullptr);
    }
}

TEST(Main, OpensTheSharedConnectionAndRefusesASecondStartInTheSameFolder)
{
    ProgramFolder folder;
    RecordingPrompter prompter;
    ASSERT_TRUE(Main({"velmoradown"}));
    ASSERT_NE(gbl::cnNews, nullptr);
    EXPECT_EQ(gbl::cnNews->execute("select count(1) from BaseInfo").field(0).value().toInt(), 1);

    // A second start, in another process, while this one runs.
    QProcess child;
    startChild(child, "MainChild.SecondStart", secondStartVariable, folder.dir.path());
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_TRUE(out.contains("refused: 系统已经在运行了")) << out.toStdString();
    EXPECT_TRUE(out.contains("cnNews: none")) << out.toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty()); // the first copy is left untouched

    // And in this process, which already holds the folder.
    Connection* first = gbl::cnNews;
    EXPECT_FALSE(Main({"velmoradown"}));
    ASSERT_EQ(prompter.texts(), QStringList({"系统已经在运行了"}));
    EXPECT_EQ(gbl::cnNews, first);
    UnloadNewsDatabase();
    EXPECT_EQ(gbl::cnNews, nullptr);
}

TEST(Main, AFolderWithoutDatabaseFailsToOpenAndLeavesNoConnection)
{
    QTemporaryDir dir;
    gbl::setProgramFolder(dir.path());
    EXPECT_THROW(Main({"velmoradown"}), AppError);
    EXPECT_EQ(gbl::cnNews, nullptr);
}

TEST(InstanceLock, IsHeldUntilReleasedAndPerFolder)
{
    QTemporaryDir a, b;
    auto first = std::make_unique<InstanceLock>();
    ASSERT_TRUE(first->acquire(a.path()));
    InstanceLock second, other;
    EXPECT_FALSE(second.acquire(a.path()));
    EXPECT_TRUE(other.acquire(b.path()));
    first.reset();
    EXPECT_TRUE(second.acquire(a.path()));
}

// The child of the second-start test: runs Main in the given folder and reports what it saw.
TEST(MainChild, SecondStart)
{
    const QString folder = childWork(secondStartVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of OpensTheSharedConnectionAndRefusesASecondStartInTheSameFolder";
    gbl::setProgramFolder(folder);
    RecordingPrompter prompter;
    const bool started = Main({"velmoradown"});
    printf("started: %d\n", int(started));
    for (const QString& text : prompter.texts())
        printf("refused: %s\n", text.toUtf8().constData());
    printf("cnNews: %s\n", gbl::cnNews ? "open" : "none");
    fflush(stdout);
}
