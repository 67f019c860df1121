// The file members of clsFileAndRegProcess: temporary folder and names, listings, tests for files
// and folders, text files, dates, long-data fields and pictures.
#include "TarnixTesting.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tarnix;
using namespace tarnixtest;

namespace {

// Every test gets a new clsFileAndRegProcess; list converts the folder and returns the names the
// member finds, by default for any extension.
class FileMembers : public ::testing::Test {
protected:
    std::vector<std::u16string> list(const QString& folder, const std::u16string& extension = u"*")
    {
        return files->getFilesByPointExtraFileNameInArray(toU16(folder), extension);
    }

    ComPtr<_clsFileAndRegProcess> files = newFileAndRegProcess();
};

// A long-data field held in memory that counts the chunks it moves.
class MemoryField : public IField {
public:
    // The attributes decide whether the member under test treats the field as long data; 0 makes
    // it a plain field.
    explicit MemoryField(std::int32_t attributes) : attributes_(attributes) { }
    std::int32_t Attributes() override { return attributes_; }
    // Any value other than null will do, because the members under test only check whether the
    // field is null.
    Variant Value() override { return null_ ? Variant::null() : Variant(u"bytes"); }
    std::int32_t ActualSize() override { return static_cast<std::int32_t>(bytes.size()); }
    void AppendChunk(const std::vector<std::uint8_t>& chunk) override
    {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        // Each chunk's size is logged, so a test can check how the member split the data.
        chunkSizes.push_back(chunk.size());
    }
    std::vector<std::uint8_t> GetChunk(std::int32_t length) override
    {
        // Reading continues where the last read stopped and is clamped at the end: 20000 bytes
        // read 5000 at a time give four chunks of 5000, and a fifth read would be empty.
        const std::size_t end = std::min(bytes.size(), read_ + static_cast<std::size_t>(length));
        std::vector<std::uint8_t> chunk(bytes.begin() + static_cast<std::ptrdiff_t>(read_), bytes.begin() + static_cast<std::ptrdiff_t>(end));
        read_ = end;
        chunkSizes.push_back(chunk.size());
        return chunk;
    }
    void makeNull() { null_ = true; }

    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> chunkSizes;

private:
    std::int32_t attributes_;
    std::size_t read_ = 0;
    bool null_ = false;
};

// A picture target that reads the picture file while it exists.
class PictureHolder : public IPictureHolder {
public:
    // Calls are recorded in order, so a test can check that the picture was cleared before it was
    // loaded.
    void ClearPicture() override { calls.push_back(QStringLiteral("clear")); }
    void LoadPictureFromFile(const std::u16string& fileName) override
    {
        calls.push_back(QStringLiteral("load"));
        file = fromU16(fileName);
        // The content is read during the call because the temporary file is gone once the member
        // returns.
        content = readFile(file);
    }
    QStringList calls;
    QString file;
    QByteArray content;
};

std::vector<std::uint8_t> bytesOf(const QByteArray& data) { return {data.begin(), data.end()}; }

} // namespace

TEST_F(FileMembers, TempDirIsAPrivateFolderInsideTheSystemTemporaryFolder)
{
    const QString dir = fromU16(files->getTempDir());
    EXPECT_TRUE(dir.endsWith(QLatin1Char('/')));
    // The sandbox pointed TMPDIR into its own folder, so the private folder lies below that
    // folder's tmp.
    EXPECT_TRUE(dir.startsWith(sandbox().path() + QStringLiteral("/tmp/"))) << dir.toStdString();
    struct stat info;
    ASSERT_EQ(::stat(dir.toUtf8().constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(fromU16(files->getTempDir()), dir) << "the same folder every time";
}

TEST_F(FileMembers, TempDirIsRemadeWhenItsNameIsTakenByAnotherKindOfFile)
{
    // TMPDIR moves to a fresh folder for just this one call and is restored straight after it, so
    // later tests use the sandbox again.
    const QString tmp = freshFolder(QStringLiteral("othertmp"));
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.toUtf8());
    // A plain file takes the folder's usual name tarnix-<uid>; the member still returns a folder
    // under that prefix.
    writeFile(tmp + QStringLiteral("/tarnix-") + QString::number(::geteuid()), "not a folder");
    const QString dir = fromU16(files->getTempDir());
    qputenv("TMPDIR", savedTmp);
    EXPECT_TRUE(dir.startsWith(tmp + QStringLiteral("/tarnix-"))) << dir.toStdString();
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST_F(FileMembers, TempFileNameHasTheTimeStampShape)
{
    // The dot and the surrounding blanks are stripped from the extension, so all three spellings
    // end in ".htm".
    for (const char16_t* extension : {u"htm", u".htm", u"  htm  "}) {
        const QString name = fromU16(files->getTempFileNameWithoutPath(extension));
        ASSERT_TRUE(name.endsWith(QStringLiteral(".htm"))) << name.toStdString();
        // A name made at 09:05:07 looks like "090507" + "127" + a number from 1 to 100000 +
        // ".htm": the time, then 12, then the seconds without a leading zero.
        const QTime time = QTime::fromString(name.left(6), QStringLiteral("HHmmss"));
        ASSERT_TRUE(time.isValid()) << name.toStdString();
        const QString marker = QStringLiteral("12") + QString::number(time.second());
        ASSERT_EQ(name.mid(6, marker.size()), marker) << "12, then the seconds without a leading zero";
        const QString random = name.mid(6 + marker.size()).chopped(4);
        bool number = false;
        EXPECT_TRUE(random.toInt(&number) >= 1 && random.toInt() <= 100000 && number) << name.toStdString();
    }
    // An extension that is not a plain word is kept as typed.
    const QString picture = fromU16(files->getTempFileNameWithoutPath(u"TM!!!"));
    EXPECT_TRUE(picture.endsWith(QStringLiteral(".TM!!!"))) << picture.toStdString();
}

TEST_F(FileMembers, EmptyFolderListsAsOneEmptyName)
{
    // An empty folder and a missing one both give a list with a single empty name, never an empty
    // list.
    EXPECT_EQ(list(freshFolder(QStringLiteral("empty"))), std::vector<std::u16string> {u""});
    EXPECT_EQ(list(QStringLiteral("/no/such/folder")), std::vector<std::u16string> {u""});
}

TEST_F(FileMembers, ListingHolds120FilesAndOnlyNormalOnes)
{
    const QString folder = freshFolder(QStringLiteral("many"));
    for (int i = 0; i < 120; ++i)
        writeFile(folder + QStringLiteral("/page%1.htm").arg(i, 3, 10, QLatin1Char('0')), "x");
    writeFile(folder + QStringLiteral("/.hidden.htm"), "x");
    writeFile(folder + QStringLiteral("/note.txt"), "x");
    writeFile(folder + QStringLiteral("/README"), "x");
    QDir(folder).mkdir(QStringLiteral("sub.htm"));

    // Trailing blanks after the folder are trimmed, and of all the .htm entries only the 120
    // normal files are listed: the hidden file and the folder sub.htm are left out.
    const std::vector<std::u16string> pages = list(folder + QStringLiteral("  "), u"htm");
    ASSERT_EQ(pages.size(), 120u) << "upper bound 119";
    EXPECT_EQ(pages.front(), u"page000.htm");
    EXPECT_EQ(pages.back(), u"page119.htm");
    // The default pattern also takes note.txt and README, giving 122, and still leaves out the
    // hidden file and the folder.
    EXPECT_EQ(list(folder + QStringLiteral("/")).size(), 122u) << "star-dot-star also takes names without a dot";
    // "?" matches exactly one character of the extension.
    EXPECT_EQ(list(folder, u"t?t"), std::vector<std::u16string> {u"note.txt"});
}

TEST_F(FileMembers, ClearFileDeletesTheListedFilesOfOneExtension)
{
    const QString folder = freshFolder(QStringLiteral("clear")) + QStringLiteral("/");
    for (const char* name : {"a.htm", "b.htm", "c.txt"})
        writeFile(folder + QLatin1String(name), "x");
    // The call returns an empty string, deletes both .htm files and leaves the .txt file.
    EXPECT_EQ(files->ClearFile(toU16(folder), u"htm"), u"");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {QStringLiteral("c.txt")});
}

TEST_F(FileMembers, FileExistsMeansANormalFileMatches)
{
    const QString folder = freshFolder(QStringLiteral("exists"));
    writeFile(folder + QStringLiteral("/news.html"), "x");
    writeFile(folder + QStringLiteral("/.secret"), "x");
    struct Case {
        QString name;
        bool exists;
    };
    // Wildcards may match; a folder, a hidden file, a blank name and an empty name all count as
    // missing.
    const Case cases[] = {
        {folder + QStringLiteral("/news.html"), true},
        {folder + QStringLiteral("/n?ws.*"), true},
        {folder + QStringLiteral("/*.xml"), false},
        {folder + QStringLiteral("/missing.html"), false},
        {folder, false},
        {folder + QStringLiteral("/.secret"), false},
        {QStringLiteral("   "), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(files->FileExists(toU16(c.name)), c.exists ? VARIANT_TRUE : VARIANT_FALSE) << c.name.toStdString();
}

TEST_F(FileMembers, ValidateDirectoryIsTrueForFoldersOnly)
{
    const QString folder = freshFolder(QStringLiteral("valid"));
    writeFile(folder + QStringLiteral("/f"), "x");
    EXPECT_EQ(files->isValidateDirectory(toU16(folder)), VARIANT_TRUE);
    EXPECT_EQ(files->isValidateDirectory(toU16(folder + QStringLiteral("/"))), VARIANT_TRUE);
    EXPECT_EQ(files->isValidateDirectory(toU16(folder + QStringLiteral("/f"))), VARIANT_FALSE);
    EXPECT_EQ(files->isValidateDirectory(u"/no/such"), VARIANT_FALSE);
    EXPECT_EQ(files->isValidateDirectory(u"  "), VARIANT_FALSE);
}

TEST_F(FileMembers, FileDateIsTheCreationDayOrTheZeroDate)
{
    const QString folder = freshFolder(QStringLiteral("dates"));
    writeFile(folder + QStringLiteral("/today.txt"), "x");
    // The expected day is taken in UTC, the same calendar the member uses for the file's date.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const Date expected = Date::fromCivil(today.year(), static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
    EXPECT_EQ(files->getFileDate(toU16(folder + QStringLiteral("/today.txt"))), expected);
    EXPECT_EQ(files->getFileDate(toU16(folder + QStringLiteral("/*.txt"))), expected);
    // A missing file gives -109205, the value that 1 January 1601 converts to, as the next check
    // confirms.
    EXPECT_EQ(files->getFileDate(toU16(folder + QStringLiteral("/missing"))), Date {-109205.0}) << "1 January 1601";
    EXPECT_EQ(Date::fromCivil(1601, 1, 1), Date {-109205.0});
}

TEST_F(FileMembers, TextFileComesBackLineByLineWithCrLf)
{
    const QString folder = freshFolder(QStringLiteral("text"));
    struct Case {
        QByteArray content;
        std::u16string lines;
    };
    // A CR or a CRLF ends a line, and every line is returned followed by CRLF; a lone LF stays
    // inside its line, so "one\ntwo\n" comes back as one line. An empty file gives an empty
    // string.
    const Case cases[] = {
        {"one\r\ntwo", u"one\r\ntwo\r\n"},
        {"one\rtwo\r\n\r\n", u"one\r\ntwo\r\n\r\n"},
        {"one\ntwo\n", u"one\ntwo\n\r\n"}, // a line feed alone does not end a line
        {"one\n\rtwo\r\n", u"one\n\r\ntwo\r\n"},
        {"中文\r", u"中文\r\n"},
        {"", u""},
    };
    int i = 0;
    for (const Case& c : cases) {
        const QString path = folder + QStringLiteral("/t%1.txt").arg(++i);
        writeFile(path, c.content);
        EXPECT_EQ(files->getTxtFileContent(toU16(path)), c.lines) << c.content.toStdString();
    }
    EXPECT_EQ(files->getTxtFileContent(toU16(folder + QStringLiteral("/missing.txt"))), u"");
}

TEST_F(FileMembers, SmallValueHelpers)
{
    EXPECT_EQ(files->changeSql(u"O'Neil's"), u"O''Neil''s");
    EXPECT_EQ(files->changeSql(u"plain"), u"plain");
    // Without a second argument an empty Variant turns into the empty string; a null turns into
    // the replacement given, and any other value is returned unchanged.
    EXPECT_TRUE(equals(files->ValueIfNull(Variant()), Variant(u"")));
    EXPECT_TRUE(equals(files->ValueIfNull(Variant::null(), Variant(0)), Variant(0)));
    EXPECT_TRUE(equals(files->ValueIfNull(Variant(u"kept"), Variant(0)), Variant(u"kept")));
    // A null key name is rejected with the library's own error.
    EXPECT_THROW(files->ProcessKeyName(Variant::null()), tarnix::Error);
}

TEST_F(FileMembers, FileAndLongDataFieldRoundTripInChunks)
{
    const QString folder = freshFolder(QStringLiteral("blob"));
    QByteArray data;
    // The char cast wraps i * 7, so the 20000 bytes repeat a pattern over the whole byte range.
    for (int i = 0; i < 20000; ++i)
        data.append(static_cast<char>(i * 7));
    writeFile(folder + QStringLiteral("/in.bin"), data);

    MemoryField field(IField::adFldLong);
    files->FileToBlob(&field, toU16(folder + QStringLiteral("/in.bin")));
    EXPECT_EQ(field.bytes, bytesOf(data));
    // The file goes in 8192-byte chunks: 20000 = 8192 + 8192 + 3616.
    EXPECT_EQ(field.chunkSizes, (std::vector<std::size_t> {8192, 8192, 3616}));

    writeFile(folder + QStringLiteral("/out.bin"), "old content that must go");
    field.chunkSizes.clear();
    // Reading uses the requested chunk size, 5000, which divides the 20000 bytes into four chunks;
    // the older and longer content of out.bin is replaced entirely.
    files->BlobToFile(&field, toU16(folder + QStringLiteral("/out.bin")), 5000);
    EXPECT_EQ(readFile(folder + QStringLiteral("/out.bin")), data);
    EXPECT_EQ(field.chunkSizes, (std::vector<std::size_t> {5000, 5000, 5000, 5000}));
}

TEST_F(FileMembers, FieldsWithoutLongDataAndMissingFilesChangeNothing)
{
    const QString folder = freshFolder(QStringLiteral("blobfail"));
    writeFile(folder + QStringLiteral("/in.bin"), "abc");
    // Attributes of 0 lack adFldLong, so neither direction moves any data, and out.bin is never
    // created.
    MemoryField shortField(0);
    files->FileToBlob(&shortField, toU16(folder + QStringLiteral("/in.bin")));
    EXPECT_TRUE(shortField.bytes.empty());
    files->BlobToFile(&shortField, toU16(folder + QStringLiteral("/out.bin")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/out.bin")));

    MemoryField longField(IField::adFldLong);
    // A missing source file leaves even a long-data field empty.
    files->FileToBlob(&longField, toU16(folder + QStringLiteral("/missing.bin")));
    EXPECT_TRUE(longField.bytes.empty());
}

TEST_F(FileMembers, PictureIsLoadedFromATemporaryFileThatIsRemovedAfterwards)
{
    MemoryField field(IField::adFldLong);
    field.bytes = bytesOf("GIF89a-picture-bytes");
    PictureHolder holder;
    // The field's bytes go to a file with the ".TM!!!" extension in the private temporary folder;
    // the holder is cleared, loads from that file, and the file is deleted afterwards.
    files->LoadPictureFromField(&field, &holder);
    EXPECT_EQ(holder.calls, (QStringList {QStringLiteral("clear"), QStringLiteral("load")}));
    EXPECT_EQ(holder.content, QByteArray("GIF89a-picture-bytes"));
    EXPECT_TRUE(holder.file.startsWith(fromU16(files->getTempDir())));
    EXPECT_TRUE(holder.file.endsWith(QStringLiteral(".TM!!!")));
    EXPECT_FALSE(QFileInfo::exists(holder.file));

    PictureHolder untouched;
    // A null field leaves the holder untouched; it is not even cleared.
    field.makeNull();
    files->LoadPictureFromField(&field, &untouched);
    EXPECT_TRUE(untouched.calls.isEmpty());
}
