// A process killed while it saves articles leaves a database that opens, passes the integrity
// check and holds every article whose save had finished, each complete.
#include "ChildProcess.h"
#include "support/NewsDbFixture.h"

#include <QElapsedTimer>
#include <QSet>

#include <signal.h>

namespace {

const char* const crashVariable = "VELMORA_TEST_CRASH_DB";

QString pageOf(int n) { return QStringLiteral("<p>%1</p>").arg(n).repeated(400); }

} // namespace

TEST(Crash, KilledWhileSavingLosesNoSavedArticle)
{
    QTemporaryDir dir;
    gbl::setProgramFolder(dir.path());
    createDeliveredDatabase(newsdb::path());

    QProcess child;
    startChild(child, "CrashChild.SaveUntilKilled", crashVariable, dir.path());
    ASSERT_TRUE(child.waitForStarted());
    QSet<int> saved;
    QByteArray pending;
    QElapsedTimer timer;
    timer.start();
    const auto readReports = [&] {
        pending += child.readAllStandardOutput();
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0; pending.remove(0, nl + 1))
            if (pending.startsWith("saved "))
                saved.insert(pending.mid(6, nl - 6).toInt());
    };
    while (saved.size() < 300 && timer.elapsed() < 60000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        readReports();
    }
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    readReports(); // saves the child finished after our last read and before the kill
    ASSERT_GE(saved.size(), 300);

    Connection cn;
    OpenNewsDatabase(cn);
    EXPECT_EQ(cn.execute("pragma integrity_check").field(0).value().toString(), "ok");
    Recordset rows = cn.execute("select NewsTitle, NewsContent from news");
    QSet<int> stored;
    for (; !rows.isEOF(); rows.moveNext()) {
        const int n = rows.field("NewsTitle").value().toInt();
        stored.insert(n);
        EXPECT_EQ(rows.field("NewsContent").value().toString(), pageOf(n)) << n;
    }
    for (int n : saved)
        EXPECT_TRUE(stored.contains(n)) << n;
    EXPECT_LE(stored.size(), saved.size() + 1); // at most the save in progress when killed
}

// The child of the crash test: saves articles one by one, as a harvest does, reporting each.
TEST(CrashChild, SaveUntilKilled)
{
    const QString folder = childWork(crashVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of KilledWhileSavingLosesNoSavedArticle";
    gbl::setProgramFolder(folder);
    Connection cn;
    OpenNewsDatabase(cn);
    for (int n = 1;; ++n) {
        Recordset rs;
        rs.open("select * from news where 1=0 ", cn, CursorType::Dynamic, LockType::Optimistic);
        rs.addNew();
        rs.field("URL").setValue(QStringLiteral("http://site/%1.htm").arg(n));
        rs.field("NewsTitle").setValue(QString::number(n));
        rs.field("NewsContent").setValue(pageOf(n));
        rs.field("isNew").setValue(1);
        rs.update();
        printf("saved %d\n", n);
        fflush(stdout);
    }
}
