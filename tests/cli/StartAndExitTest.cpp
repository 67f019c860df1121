// What scripts and cron rely on: the program finds its own Tarnix (registering it when the
// registry store lacks it or names a library that is gone) or stops with a clear error, and the
// exit status says whether a harvest fetched anything and whether the database could be read.
#include "CliFixture.h"

#include <tarnix/Component.h>
#include <tarnix/RegistryStore.h>

#include <QFile>
#include <QTcpServer>

#include <climits>
#include <cstdlib>

namespace {

// The two keys whose default value names the component library; libraryIn indexes this array, so
// index 0 and index 1 must stay in this order.
const std::string kClassKeys[] = {
    "HKEY_CLASSES_ROOT\\CLSID\\" + tarnix::CLSID_clsFileAndRegProcess.toString() + "\\InprocServer32",
    "HKEY_CLASSES_ROOT\\CLSID\\" + tarnix::CLSID_clsOftenUseFunction.toString() + "\\InprocServer32",
};

// The POSIX realpath call resolves links and relative parts. The test expects the store to hold
// this resolved form. When resolution fails, for example because the file does not exist, the
// input comes back unchanged.
std::string realPath(const std::string& path)
{
    // realpath requires a buffer of at least PATH_MAX bytes for its second argument.
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// The environment variable set to value while the object lives.
class EnvironmentValue {
public:
    // The old value is read before it is overwritten. qgetenv gives an empty array for an unset
    // variable.
    EnvironmentValue(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) { qputenv(name, value); }
    // This restores the value read at construction, so each loop iteration leaves TARNIX_REGISTRY
    // as it found it.
    ~EnvironmentValue() { qputenv(name_, old_); }

private:
    // Only the pointer is kept, so the name must outlive the object. The string literals used here
    // do.
    const char* name_;
    QByteArray old_;
};

} // namespace

class StartAndExitTest : public CliTest {
protected:
    // A registry store of the test's own in which both classes name library (none: empty store).
    QString storeNaming(const QString& name, const std::string& library)
    {
        // Each store is a file in the test folder named after its case. For example, the case
        // "gone" gives gone.reg.
        const QString path = dir.filePath(name + QStringLiteral(".reg"));
        // With no library, nothing is written at the path.
        if (!library.empty()) {
            // Both classes get the same library, so the test can check each key separately after
            // the start.
            for (const std::string& key : kClassKeys)
                EXPECT_TRUE(tarnix::RegistryStore(path.toStdString()).setValue(key, "", library));
        }
        return path;
    }
    std::string libraryIn(const QString& store, int k = 0)
    {
        // A missing entry reads as an empty string, which is the expected value when nothing was
        // registered.
        return tarnix::RegistryStore(store.toStdString()).queryValue(kClassKeys[k], "").value_or("");
    }
    // A data folder whose navigation lists one category at keyURL, ticked.
    void oneTickedCategory(const QString& keyURL)
    {
        // The data folder must exist before its BaseInfo row can be rewritten and ticked.
        ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
        // The navigation has version 1, one date pattern and one site named S. That site has one
        // category, News, whose key is keyURL.
        execute(QStringLiteral("update BaseInfo set Nav='<NavVerNum>1</NavVerNum><DateFormat>yyyymmdd</DateFormat>"
                               "<WS><WN>S</WN><D><M>News</M><U>%1</U></D></WS>'").arg(keyURL));
        // Ticking site S marks its only category, so a harvest has a list page to try.
        ASSERT_EQ(offline({QStringLiteral("tick"), QStringLiteral("S")}).status, 0);
    }
    void writeProfile(const QByteArray& lines)
    {
        // Truncate makes each case replace the previous case's settings instead of adding to them.
        QFile profile(dir.filePath(QStringLiteral("profile.ini")));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each value line must end with its own newline.
        profile.write("[UserDefine]\n" + lines);
    }
};

TEST_F(StartAndExitTest, TheProgramRegistersItsTarnixWhenTheStoreLacksItOrNamesAGoneLibrary)
{
    ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
    const std::string own = realPath(VELMORA_BINARY_DIR "/bin/libTarnix.so");
    // A second, real copy of the library at another path. It shows that a registered library that
    // exists is left as it is.
    const std::string otherCopy = dir.filePath(QStringLiteral("copy/libTarnix.so")).toStdString();
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("copy"))));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(own), QString::fromStdString(otherCopy)));
    const struct {
        const char* name;
        std::string registered;
        std::string afterStart;
    } cases[] = {
        {"empty", "", own},
        {"gone", dir.filePath(QStringLiteral("removed/libTarnix.so")).toStdString(), own},
        {"another existing library", otherCopy, otherCopy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store file, so no case sees another case's registrations.
        const QString store = storeNaming(QString::fromLatin1(c.name), c.registered);
        // The override lasts only for this iteration and is restored when the loop body ends.
        const EnvironmentValue registry("TARNIX_REGISTRY", store.toUtf8());
        const Outcome run = offline({QStringLiteral("tree")});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // The tree output shows its fixed date view only when the component was found and loaded.
        EXPECT_TRUE(run.out.contains(QStringLiteral("按日期查看")));
        EXPECT_EQ(libraryIn(store, 0), c.afterStart);
        EXPECT_EQ(libraryIn(store, 1), c.afterStart);
    }
}

TEST_F(StartAndExitTest, AComponentThatCannotBeLoadedStopsTheStartWithExitOne)
{
    ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
    // The file has the library's name but text content, so loading it has to fail.
    const QString notALibrary = dir.filePath(QStringLiteral("libTarnix.so"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    // The broken file is named for both classes, so the program cannot fall back on another entry.
    const EnvironmentValue registry("TARNIX_REGISTRY", storeNaming(QStringLiteral("broken"), notALibrary.toStdString()).toUtf8());
    const Outcome run = offline({QStringLiteral("tree")});
    EXPECT_EQ(run.status, 1);
    // The error goes to stderr only. Nothing is printed before the start stops.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("Tarnix"))) << run.err.toStdString();
}

TEST_F(StartAndExitTest, AHarvestThatFetchesNoListPageExitsWithOne)
{
    QTcpServer closed; // a port that was free a moment ago and refuses connections now
    // Listening on port 0 of localhost lets the system pick a free port. Closing the server right
    // after leaves that port refusing connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/list.htm").arg(closed.serverPort());
    closed.close();
    oneTickedCategory(refused);
    const struct {
        const char* name;
        QByteArray profile;
        const char* says;
    } cases[] = {
        {"every list page fails", "ErrReDown=0\n", "no list page could be fetched"},
        {"the batch cannot start", "MaxThreadNum=x\n", "没有可供下载的文件!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the whole profile, so the first case's setting is gone in the second.
        writeProfile(c.profile);
        const Outcome run = offline({QStringLiteral("harvest")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
    // Unticking the only category checks the third way a harvest exits with 1.
    ASSERT_EQ(offline({QStringLiteral("tick"), QStringLiteral("--off"), QStringLiteral("S")}).status, 0);
    const Outcome nothingTicked = offline({QStringLiteral("harvest")});
    EXPECT_EQ(nothingTicked.status, 1);
    EXPECT_TRUE(nothingTicked.err.contains(QStringLiteral("no category is ticked")));
}

TEST_F(StartAndExitTest, ADamagedDatabasePageGivesOneClearMessage)
{
    ASSERT_EQ(offline({QStringLiteral("init")}).status, 0);
    // The recursive query makes 300 rows. Each has 3000 random bytes hex-encoded into 6000
    // characters, so the content fills many pages of the file.
    execute(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<300) "
                           "insert into news (URL, NewsTitle, NewsDate, NewsContent, isNew, isDeleted, isFavorate, favoratecategory) "
                           "select 'http://x/'||i, 't'||i, now(), hex(randomblob(3000)), 1, 0, 0, '<Default>' from n"));
    // The id is read while the file is still intact. The show command later asks for an article
    // that does exist.
    const qint64 articleId = scalar(QStringLiteral("select newsID from news where URL='http://x/150'")).toLongLong();
    QFile file(dir.filePath(QStringLiteral("sports.inf")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    // The middle third is overwritten with 0xff bytes. For a 3 MB file that is bytes 1 MB to 2 MB,
    // and the first third, including the file's start, stays intact.
    file.seek(size / 3);
    file.write(QByteArray(int(size / 3), '\xff'));
    file.close();
    const Outcome run = offline({QStringLiteral("show"), QString::number(articleId)});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("damaged"))) << run.err.toStdString();
    // The damage must be reported as such, not as a missing article.
    EXPECT_FALSE(run.err.contains(QStringLiteral("no article"))) << run.err.toStdString();
}
