// The program through its command line against the demo news world: a data folder is set up,
// pointed at the news world, ticked and harvested, and its articles are read, deleted,
// restored, moved and searched, each step checked in the output and in sports.inf.
#include "CliFixture.h"

#include "storage/InstanceLock.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QThread>

#include <sys/stat.h>

namespace {

// One line of the tree: "  [x] text\tkey".
struct TreeLine {
    // Depth is the leading spaces divided by two: 0 for sites and fixed nodes, 1 for nodes under
    // them.
    int level = 0;
    bool checked = false;
    QString text;
};

// The tree output by key; an ill-formed line fails the test.
QMap<QString, TreeLine> parseTree(const Outcome& run, QStringList* order = nullptr)
{
    QMap<QString, TreeLine> tree;
    // Groups: up to two leading spaces, a tick box holding a space or x, the shown text without
    // tabs, and after a tab the node's key, which becomes the map key.
    const QRegularExpression form(QStringLiteral("^( {0,2})\\[([ x])\\] ([^\\t]*)\\t(.+)$"));
    for (const QString& line : run.lines()) {
        const QRegularExpressionMatch m = form.match(line);
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        // The text keeps any count suffix, e.g. a category with three unread articles shows its
        // name followed by (3).
        tree.insert(m.captured(4), {int(m.captured(1).size() / 2), m.captured(2) == QLatin1String("x"), m.captured(3)});
        if (order)
            order->append(m.captured(4));
    }
    return tree;
}

// "name" or "name(N)" for a count.
QString counted(const QString& name, int n) { return n > 0 ? QStringLiteral("%1(%2)").arg(name).arg(n) : name; }

// A listed row: id, unread flag, date, deletion time, title.
struct ListRow {
    long id;
    bool isNew;
    QString date;
    QString deleted;
    QString title;
};

// Splits each line on tabs into five fields; a line with a different field count fails the test
// and is skipped.
QList<ListRow> parseList(const Outcome& run)
{
    QList<ListRow> rows;
    for (const QString& line : run.lines()) {
        const QStringList f = line.split(QLatin1Char('\t'));
        EXPECT_EQ(f.size(), 5) << line.toStdString();
        // The unread flag is true only for the literal 1; a non-numeric id becomes 0.
        if (f.size() == 5)
            rows.append({f[0].toLong(), f[1] == QLatin1String("1"), f[2], f[3], f[4]});
    }
    return rows;
}

// A category of the manifest with the articles a harvest of today takes.
struct ExpectedCategory {
    QString site;
    QString name;
    QString keyURL;
    QMap<QString, QString> titleByUrl;
};

// For each manifest category, builds the url-to-title map of articles dated the manifest's today
// and not marked fails, which is what one harvest should save. Categories with no such articles
// stay in the list with an empty map.
QList<ExpectedCategory> expectedHarvest(const QJsonObject& manifest)
{
    QList<ExpectedCategory> out;
    const QString today = manifest.value(QStringLiteral("today")).toString();
    for (const QJsonValue& c : manifest.value(QStringLiteral("categories")).toArray()) {
        const QJsonObject o = c.toObject();
        ExpectedCategory e{o.value(QStringLiteral("site")).toString(), o.value(QStringLiteral("category")).toString(),
                           o.value(QStringLiteral("keyURL")).toString(), {}};
        for (const QJsonValue& a : o.value(QStringLiteral("articles")).toArray()) {
            const QJsonObject art = a.toObject();
            if (art.value(QStringLiteral("date")).toString() == today && !art.value(QStringLiteral("fails")).toBool())
                e.titleByUrl.insert(art.value(QStringLiteral("url")).toString(), art.value(QStringLiteral("title")).toString());
        }
        out.append(e);
    }
    return out;
}

// Makes a single-quoted SQL literal with inner quotes doubled, e.g. it's becomes 'it''s', so
// titles and URLs can be matched in queries.
QString quoted(QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

} // namespace

class EndToEndTest : public CliTest {
protected:
    // The demo news world runs for the whole test; its address is given to the definitions
    // command.
    NewsWorld world;
};

TEST_F(EndToEndTest, HarvestReadAndManageThroughTheCommandLine)
{
    // The test needs the manifest to describe nine categories with at least one article due today,
    // and every count below is derived from it.
    const QList<ExpectedCategory> expected = expectedHarvest(manifestOf(world));
    ASSERT_EQ(expected.size(), 9);
    int total = 0;
    for (const ExpectedCategory& c : expected)
        total += int(c.titleByUrl.size());
    ASSERT_GT(total, 0);

    // init creates the delivered files; the shipped definitions know only the fixed views.
    Outcome run = offline({QStringLiteral("init")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("sports.inf"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Help.htm"))));
    // A fresh database has no categories until definitions are fetched from the news world.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category")).toInt(), 0);

    run = offline({QStringLiteral("definitions"), world.address()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // definitions stores the given address in BaseInfo.VerNum; the test checks only that the field
    // contains it.
    EXPECT_TRUE(scalar(QStringLiteral("select VerNum from BaseInfo")).toString().contains(world.address()));

    // The next start takes the whole chain: the sites and their categories appear.
    run = velmoradown({QStringLiteral("tree")});
    // This run is not offline, so it fetches from the stored address and fills the category table.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QStringList order;
    QMap<QString, TreeLine> tree = parseTree(run, &order);
    // The fixed by-date view comes first and the recycle bin last, with the sites and their
    // categories between them.
    EXPECT_EQ(order.first(), QStringLiteral("按日期查看"));
    EXPECT_EQ(order.last(), QStringLiteral("回收站"));
    EXPECT_EQ(tree.value(QStringLiteral("<Default>")).level, 1);
    for (const ExpectedCategory& c : expected) {
        EXPECT_EQ(tree.value(c.keyURL).text, c.name);
        EXPECT_EQ(tree.value(c.keyURL).level, 1);
        // Sites are top-level nodes with their categories one level below; nothing is ticked after
        // the first load.
        EXPECT_EQ(tree.value(c.site).level, 0);
        EXPECT_FALSE(tree.value(c.keyURL).checked);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category")).toInt(), 9);

    // Ticking the sites ticks every category; a fixed node keeps no tick.
    QStringList sites;
    for (const ExpectedCategory& c : expected)
        if (!sites.contains(c.site))
            sites << c.site;
    // The recycle bin is included to show that ticking a fixed node is ignored rather than
    // rejected.
    run = offline(QStringList{QStringLiteral("tick")} + sites + QStringList{QStringLiteral("回收站")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    tree = parseTree(run);
    for (const ExpectedCategory& c : expected)
        EXPECT_TRUE(tree.value(c.keyURL).checked) << c.keyURL.toStdString();
    EXPECT_FALSE(tree.value(QStringLiteral("回收站")).checked);
    // Unticking one category leaves 8 of 9 checked and ticking it again restores 9, checked in
    // both the printed tree and the category table.
    run = offline({QStringLiteral("tick"), QStringLiteral("--off"), expected[0].keyURL});
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(parseTree(run).value(expected[0].keyURL).checked);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category where checked<>0")).toInt(), 8);
    ASSERT_EQ(offline({QStringLiteral("tick"), expected[0].keyURL}).status, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category where checked<>0")).toInt(), 9);

    // The harvest saves today's articles of every category, each under its own category.
    run = offline({QStringLiteral("harvest")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The same total appears twice in the report, once as found and once as saved.
    const QString report = QStringLiteral("总共找到%1条新闻，成功保存%1条！").arg(total);
    EXPECT_EQ(run.out.trimmed(), report);
    // Stage lines on stderr begin with 正在 or 完成 and must appear in exactly this order.
    QStringList stages;
    for (const QString& line : run.err.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("正在")) || line.startsWith(QStringLiteral("完成")))
            stages << line;
    EXPECT_EQ(stages, (QStringList{"正在作准备工作 ...", "正在下载新闻目录 ...", "正在分析新闻目录 ...", "正在下载新闻文件 ...",
                                   "正在分析新闻文件 ...", "正在保存新闻文件 ...", "正在下载新闻图片 ...",
                                   "完成任务，向朋友推荐吧！"}));
    EXPECT_TRUE(run.err.contains(report));
    // Each article's photo, and per site its style sheet, logo and background, once each.
    EXPECT_EQ(scalar(QStringLiteral("select count(1) from resource")).toInt(), total + 9);
    // The resource count above is total + 9: one photo per article plus three files per site.
    EXPECT_EQ(count(QStringLiteral("1=1")), total);
    // Every saved article starts unread, not deleted and not filed as a favourite.
    EXPECT_EQ(count(QStringLiteral("isnew<>0 and isdeleted=0 and isfavorate=0")), total);
    // Each expected article must be saved exactly once, under its own category, matched by URL and
    // title.
    for (const ExpectedCategory& c : expected)
        for (auto it = c.titleByUrl.cbegin(); it != c.titleByUrl.cend(); ++it)
            EXPECT_EQ(count(QStringLiteral("URL=%1 and NewsTitle=%2 and category_ID=(select category_ID from category where keyURL=%3)")
                                .arg(quoted(it.key()), quoted(it.value()), quoted(c.keyURL))),
                      1)
                << it.key().toStdString();

    // The tree counts them: each category, each site, the day and the by-date root.
    run = offline({QStringLiteral("tree")});
    tree = parseTree(run);
    QMap<QString, int> siteSums;
    for (const ExpectedCategory& c : expected) {
        // A category shows its unread count; counted leaves just the bare name when the count is
        // zero.
        EXPECT_EQ(tree.value(c.keyURL).text, counted(c.name, int(c.titleByUrl.size())));
        siteSums[c.site] += int(c.titleByUrl.size());
    }
    for (auto it = siteSums.cbegin(); it != siteSums.cend(); ++it)
        EXPECT_EQ(tree.value(it.key()).text, counted(it.key(), it.value()));
    EXPECT_EQ(tree.value(QStringLiteral("按日期查看")).text, counted(QStringLiteral("按日期查看"), total));
    // Day nodes are keyed Date plus the day number counted from the OLE automation epoch; only the
    // count suffix of the label is checked.
    const QString dayKey = QStringLiteral("Date%1").arg(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    EXPECT_TRUE(tree.value(dayKey).text.endsWith(QStringLiteral("(%1)").arg(total))) << dayKey.toStdString();
    EXPECT_EQ(tree.value(QStringLiteral("回收站")).text, QStringLiteral("回收站"));

    // A category's list: its articles, all unread, of today.
    const ExpectedCategory& nba = expected[1];
    // expected[1] is the category under test. Its articles must all be listed as unread, dated
    // today in ISO form, with no deletion time.
    run = offline({QStringLiteral("list"), nba.keyURL});
    ASSERT_EQ(run.status, 0);
    QList<ListRow> rows = parseList(run);
    ASSERT_EQ(rows.size(), nba.titleByUrl.size());
    QSet<QString> titles;
    for (const ListRow& r : rows) {
        EXPECT_TRUE(r.isNew);
        EXPECT_EQ(r.date, QDate::currentDate().toString(Qt::ISODate));
        EXPECT_TRUE(r.deleted.isEmpty());
        titles.insert(r.title);
    }
    // Listed titles have tabs replaced by spaces, so the expected titles are compared the same
    // way.
    for (const QString& t : nba.titleByUrl)
        EXPECT_TRUE(titles.contains(QString(t).replace(QLatin1Char('\t'), QLatin1Char(' ')))) << t.toStdString();

    // Showing an article writes its page, marks it read and lowers its counts by one.
    const ListRow shown = rows.first();
    // show prints a title line and the path of the page it wrote, and that page must equal the
    // stored NewsContent.
    run = offline({QStringLiteral("show"), QString::number(shown.id)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(run.lines().size(), 2);
    // The title line is 主题：, the title, four spaces, then today's date in Chinese year-month-day
    // form.
    EXPECT_EQ(run.lines()[0], QStringLiteral("主题：") + shown.title + QDate::currentDate().toString(QStringLiteral("    yyyy年MM月dd日")));
    QFile page(run.lines()[1]);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << run.lines()[1].toStdString();
    EXPECT_EQ(QString::fromUtf8(page.readAll()), scalar(QStringLiteral("select NewsContent from news where newsID=%1").arg(shown.id)).toString());
    // Reading lowers the unread total, the category's count and the by-date root's count by one
    // each.
    EXPECT_EQ(count(QStringLiteral("isnew<>0")), total - 1);
    tree = parseTree(offline({QStringLiteral("tree")}));
    EXPECT_EQ(tree.value(nba.keyURL).text, counted(nba.name, int(nba.titleByUrl.size()) - 1));
    EXPECT_EQ(tree.value(QStringLiteral("按日期查看")).text, counted(QStringLiteral("按日期查看"), total - 1));
    // Read rows sort after unread ones, so the shown article is now last.
    EXPECT_FALSE(parseList(offline({QStringLiteral("list"), nba.keyURL})).last().isNew); // read rows sort last

    // Delete a read and an unread article: both go to the recycle bin, which counts the unread one.
    const long unread = rows.at(1).id;
    // rows.at(1) is still unread. Deleting it together with the read one sets isdeleted and
    // datedeleted on both.
    run = offline({QStringLiteral("delete"), QString::number(shown.id), QString::number(unread)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("isdeleted<>0 and datedeleted is not null")), 2);
    tree = parseTree(offline({QStringLiteral("tree")}));
    // The bin counts only unread articles, so it shows 1 for two deleted; the category loses the
    // unread one from its count, falling to n - 2.
    EXPECT_EQ(tree.value(QStringLiteral("回收站")).text, QStringLiteral("回收站(1)"));
    EXPECT_EQ(tree.value(nba.keyURL).text, counted(nba.name, int(nba.titleByUrl.size()) - 2));
    rows = parseList(offline({QStringLiteral("list"), QStringLiteral("回收站")}));
    ASSERT_EQ(rows.size(), 2);
    // Deleted rows list unread first and carry a deletion time in yyyy-MM-dd HH:mm form.
    EXPECT_EQ(rows.first().id, unread); // unread first
    EXPECT_TRUE(QDateTime::fromString(rows.first().deleted, QStringLiteral("yyyy-MM-dd HH:mm")).isValid()) << rows.first().deleted.toStdString();

    // Restore the unread one: back in its category, its deletion time kept.
    ASSERT_EQ(offline({QStringLiteral("restore"), QString::number(unread)}).status, 0);
    // Restoring clears isdeleted but keeps datedeleted; the bin count disappears and the category
    // goes back to n - 1.
    EXPECT_EQ(count(QStringLiteral("newsid=%1 and isdeleted=0 and datedeleted is not null").arg(unread)), 1);
    tree = parseTree(offline({QStringLiteral("tree")}));
    EXPECT_EQ(tree.value(QStringLiteral("回收站")).text, QStringLiteral("回收站"));
    EXPECT_EQ(tree.value(nba.keyURL).text, counted(nba.name, int(nba.titleByUrl.size()) - 1));

    // Move the deleted one and the restored one to "<Default>": filed there, out of the bin.
    run = offline({QStringLiteral("move"), QStringLiteral("<Default>"), QString::number(shown.id), QString::number(unread)});
    // Moving files both articles under the favourite folder <Default> and takes the deleted one
    // out of the bin.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("isfavorate<>0 and isdeleted=0 and favoratecategory='<Default>'")), 2);
    rows = parseList(offline({QStringLiteral("list"), QStringLiteral("<Default>")}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first().id, unread);
    tree = parseTree(offline({QStringLiteral("tree")}));
    // Only the unread one of the two counts, in <Default> and in its parent 我的最爱; the category
    // falls back to n - 2 because the moved unread article is no longer under it.
    EXPECT_EQ(tree.value(QStringLiteral("<Default>")).text, QStringLiteral("<Default>(1)"));
    EXPECT_EQ(tree.value(QStringLiteral("我的最爱")).text, QStringLiteral("我的最爱(1)"));
    EXPECT_EQ(tree.value(nba.keyURL).text, counted(nba.name, int(nba.titleByUrl.size()) - 2));

    // Find lists the by-date articles whose title holds any of the words.
    const QString word = rows.first().title.left(2);
    // The first two characters of a moved article's title are the search word; the second word
    // matches nothing, showing that any one word is enough.
    run = offline({QStringLiteral("find"), QStringLiteral("按日期查看"), word, QStringLiteral("没有这个词")});
    ASSERT_EQ(run.status, 0);
    rows = parseList(run);
    // The row count must equal the number of non-deleted titles containing the word.
    EXPECT_EQ(rows.size(), count(QStringLiteral("isdeleted=0 and NewsTitle like %1").arg(quoted(QLatin1Char('%') + word + QLatin1Char('%')))));
    for (const ListRow& r : rows)
        EXPECT_TRUE(r.title.contains(word, Qt::CaseInsensitive)) << r.title.toStdString();

    // Commands on what does not exist fail and change nothing.
    EXPECT_EQ(offline({QStringLiteral("delete"), QString::number(unread), QStringLiteral("999999")}).status, 1);
    // Status 1 marks a failed command, as opposed to 2 for wrong usage.
    EXPECT_EQ(offline({QStringLiteral("move"), QStringLiteral("无此收藏夹"), QString::number(unread)}).status, 1);
    EXPECT_EQ(offline({QStringLiteral("show"), QStringLiteral("999999")}).status, 1);
    EXPECT_EQ(offline({QStringLiteral("list"), QStringLiteral("no such node")}).status, 1);
    run = offline({QStringLiteral("find"), QStringLiteral("按日期查看"), QStringLiteral("it's")});
    EXPECT_EQ(run.status, 1);
    // A single quote in a search word is refused with this message once the list has rows.
    EXPECT_TRUE(run.err.contains(QStringLiteral("不要输入字符\"'\"")));
    // The delete above named one real id and one unknown id, and it must have left the real
    // article undeleted.
    EXPECT_EQ(count(QStringLiteral("isdeleted<>0")), 0);

    // init keeps the existing database; a second harvest finds nothing new.
    ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
    // A second init keeps the data; the second harvest reports zero because every article is
    // already stored.
    EXPECT_EQ(count(QStringLiteral("1=1")), total);
    run = offline({QStringLiteral("harvest")});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("总共下载0条新闻，成功保存了0条！"));
    EXPECT_EQ(count(QStringLiteral("1=1")), total);
}

class CommandLineTest : public CliTest {};

TEST_F(CommandLineTest, WrongUsageExitsWithTwoAndShowsTheUsage)
{
    // Wrong usage covers unknown commands, an option before the command, missing or extra
    // arguments, a non-numeric or zero id, and definitions addresses with another scheme, no
    // scheme or no host.
    const QList<QStringList> wrong{
        {QStringLiteral("frobnicate")},
        {QStringLiteral("--verbose"), QStringLiteral("tree")},
        {QStringLiteral("tree"), QStringLiteral("extra")},
        {QStringLiteral("list")},
        {QStringLiteral("find"), QStringLiteral("按日期查看")},
        {QStringLiteral("show"), QStringLiteral("12x")},
        {QStringLiteral("delete")},
        {QStringLiteral("restore"), QStringLiteral("0")},
        {QStringLiteral("move"), QStringLiteral("<Default>")},
        {QStringLiteral("tick"), QStringLiteral("--off")},
        {QStringLiteral("definitions")},
        {QStringLiteral("definitions"), QStringLiteral("ftp://example.test/ver.txt")},
        {QStringLiteral("definitions"), QStringLiteral("file:///etc/passwd")},
        {QStringLiteral("definitions"), QStringLiteral("example.test/ver.txt")},
        {QStringLiteral("definitions"), QStringLiteral("http://")},
    };
    for (const QStringList& args : wrong) {
        const Outcome run = velmoradown(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: velmoradown"))) << args.join(' ').toStdString();
    }
    // Wrong usage exits before any database is created in the data folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("sports.inf"))));
}

TEST_F(CommandLineTest, HelpPrintsTheUsage)
{
    const Outcome run = velmoradown({QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("usage: velmoradown")));
}

// Whether the process holds the instance lock of the folder, read from the kernel's lock table
// (/proc/locks), so that looking does not take the lock itself.
bool holdsFolderLock(qint64 pid, const QString& folder)
{
    // Looks up the lock file's inode, then searches /proc/locks for an FLOCK line owned by this
    // pid whose device:inode field ends in that inode.
    struct stat info {};
    if (::stat(QFile::encodeName(QDir(folder).filePath(QStringLiteral("velmoradown.lock"))).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // The colon keeps inode 123 from matching a field ending in 1123.
    const QString inode = QStringLiteral(":%1").arg(qulonglong(info.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // simplified collapses runs of spaces so the fields split cleanly; field 1 is the lock
        // class and field 4 the owner's pid.
        const QStringList fields = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        if (fields.size() > 5 && fields.at(1) == QLatin1String("FLOCK") && fields.at(4) == QString::number(pid)
            && fields.at(5).endsWith(inode))
            return true;
    }
    return false;
}

// Without a command the desktop program starts: it holds the data folder (a command run beside
// it is refused as a second copy) while its window is open.
TEST_F(CommandLineTest, WithoutACommandTheDesktopStartsOnTheData)
{
    ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
    QProcess desktop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window open without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    desktop.setProcessEnvironment(env);
    desktop.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/velmoradown"),
                  {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--offline")});
    ASSERT_TRUE(desktop.waitForStarted());
    // A command run while the desktop is still starting could take the lock first; wait until
    // the desktop holds it.
    for (int attempt = 0; attempt < 600 && desktop.state() == QProcess::Running; ++attempt) {
        if (holdsFolderLock(desktop.processId(), dir.path()))
            break;
        QThread::msleep(100);
    }
    // The loop above polls up to 600 times at 100 ms, about a minute, and stops early if the
    // desktop exits.
    ASSERT_TRUE(holdsFolderLock(desktop.processId(), dir.path())) << desktop.readAllStandardError().toStdString();
    const Outcome beside = offline({QStringLiteral("tree")});
    // The command run beside the desktop must fail with the already-running message while the
    // desktop keeps running.
    EXPECT_EQ(desktop.state(), QProcess::Running) << desktop.readAllStandardError().toStdString();
    EXPECT_EQ(beside.status, 1);
    EXPECT_TRUE(beside.err.contains(QStringLiteral("系统已经在运行了")));
    desktop.kill();
    desktop.waitForFinished();
}

TEST_F(CommandLineTest, WithoutADatabaseACommandFails)
{
    // Without init there is no sports.inf, so the command fails and reports on stderr.
    const Outcome run = offline({QStringLiteral("tree")});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.isEmpty());
}

TEST_F(CommandLineTest, ASecondCopyInTheSameFolderStopsAtOnce)
{
    ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
    // The test process itself holds the folder's instance lock, so the command must stop before
    // printing anything.
    InstanceLock running;
    ASSERT_TRUE(running.acquire(dir.path()));
    const Outcome run = offline({QStringLiteral("tree")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("系统已经在运行了")));
    EXPECT_TRUE(run.out.isEmpty());
}

TEST_F(CommandLineTest, EveryRunEndsWithTheRecycleBinPurge)
{
    ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
    // Inserts two deleted articles, deleted 20 and 1 days ago. After any command only the
    // 1-day-old one remains, so the purge age lies between the two.
    for (const int daysAgo : {20, 1})
        execute(QStringLiteral("insert into news (URL, NewsTitle, NewsDate, isNew, isDeleted, dateDeleted, isFavorate, "
                               "favoratecategory) values ('http://x/%1', 't', now(), 0, 1, now()-%1, 0, '<Default>')")
                    .arg(daysAgo));
    ASSERT_EQ(count(QStringLiteral("isdeleted<>0")), 2);
    ASSERT_EQ(offline({QStringLiteral("tree")}).status, 0);
    EXPECT_EQ(count(QStringLiteral("isdeleted<>0")), 1);
    EXPECT_EQ(count(QStringLiteral("URL='http://x/1'")), 1);
}

TEST_F(CommandLineTest, FindActsOnlyOnAListWithRows)
{
    ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
    const QStringList refused{QStringLiteral("find"), QStringLiteral("按日期查看"), QStringLiteral("it's")};
    // With no articles the quote check never runs: the command succeeds with no output and no
    // warning.
    Outcome run = offline(refused);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(run.err.contains(QStringLiteral("不要输入字符")));

    execute(QStringLiteral("insert into news (URL, NewsTitle, NewsDate, isNew, isDeleted, isFavorate, favoratecategory) "
                           "values ('http://x/1', '湖人 胜', now(), 1, 0, 0, '<Default>')"));
    run = offline(refused);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("不要输入字符\"'\"")));
    // Words are alternatives: NBA matches nothing here, 湖人 matches the inserted title, and a word
    // found nowhere gives empty output with success.
    run = offline({QStringLiteral("find"), QStringLiteral("按日期查看"), QStringLiteral("NBA"), QStringLiteral("湖人")});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines().size(), 1);
    EXPECT_TRUE(run.lines()[0].endsWith(QStringLiteral("\t湖人 胜")));
    EXPECT_TRUE(offline({QStringLiteral("find"), QStringLiteral("按日期查看"), QStringLiteral("中超")}).out.isEmpty());
}
