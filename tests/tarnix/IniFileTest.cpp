// The profile members: the settings reader and writer of the program (the "Directly" pair) and
// the pair that finds its file through the registry store.
#include "TarnixTesting.h"

#include <gtest/gtest.h>

using namespace tarnix;
using namespace tarnixtest;

namespace {

// Each test gets a new process object and a path in a fresh folder, so the profile file does not
// exist until a test writes it.
class IniFile : public ::testing::Test {
protected:
    std::u16string read(const std::u16string& section, const std::u16string& key, const std::u16string& fallback)
    {
        return files->GetInfoFromIniFileDirectly(section, key, fallback, toU16(path));
    }
    void write(const std::u16string& section, const std::u16string& key, const std::u16string& value)
    {
        files->WriteInfoToIniFileDirectly(section, key, value, toU16(path));
    }

    ComPtr<_clsFileAndRegProcess> files = newFileAndRegProcess();
    QString path = freshFolder(QStringLiteral("ini")) + QStringLiteral("/profile.ini");
};

} // namespace

TEST_F(IniFile, MissingFileSectionOrKeyGivesTheDefaultUnchanged)
{
    EXPECT_EQ(read(u"UserDefine", u"ThreadCount", u"5"), u"5") << "missing file";
    writeFile(path, "[Other]\nThreadCount=9\n[UserDefine]\nTimeOut=30\n");
    EXPECT_EQ(read(u"UserDefine", u"ThreadCount", u"5"), u"5") << "key only in another section";
    EXPECT_EQ(read(u"Missing", u"TimeOut", u" 7 "), u" 7 ") << "missing section";
    // Section and key names match in any letter case; the stored value is returned as written.
    EXPECT_EQ(read(u"userdefine", u"TIMEOUT", u"5"), u"30") << "names match in any letter case";
}

TEST_F(IniFile, StoredValuesComeBackExactly)
{
    // The file uses CRLF endings and holds Name twice; the first Name line wins, blanks around
    // keys and values are trimmed, and only the first '=' separates.
    writeFile(path, "[UserDefine]\r\nEmpty=\r\nName =  体育新闻 \r\nPath=C:\\a=b\r\nName=second\r\n");
    EXPECT_EQ(read(u"UserDefine", u"Empty", u"default"), u"") << "an empty value is not the default";
    EXPECT_EQ(read(u"UserDefine", u"Name", u""), u"体育新闻") << "Chinese text, blanks around it trimmed";
    EXPECT_EQ(read(u"UserDefine", u"Path", u""), u"C:\\a=b") << "only the first = separates";
}

TEST_F(IniFile, ValuesAndDefaultsAreCutTo254Characters)
{
    const std::u16string longValue(300, u'x');
    write(u"UserDefine", u"Long", longValue);
    EXPECT_EQ(read(u"UserDefine", u"Long", u""), longValue.substr(0, 254));
    EXPECT_EQ(read(u"UserDefine", u"Missing", longValue), longValue.substr(0, 254));
    const std::u16string chinese(260, u'中');
    // The Chinese default is also cut to 254, so the limit counts UTF-16 characters, not bytes.
    EXPECT_EQ(read(u"UserDefine", u"Missing", chinese), chinese.substr(0, 254));
}

TEST_F(IniFile, FirstWriteCreatesFileAndSectionAndLaterWritesReplaceInPlace)
{
    write(u"UserDefine", u"ThreadCount", u"3");
    write(u"UserDefine", u"TimeOut", u"20");
    write(u"Window", u"Left", u"100");
    // A different-case write replaces the existing line and takes the new spelling "threadcount";
    // a new section is appended at the end, and a new file gets LF endings.
    write(u"USERDEFINE", u"threadcount", u"4");
    EXPECT_EQ(read(u"UserDefine", u"ThreadCount", u""), u"4");
    EXPECT_EQ(readFile(path), QByteArray("[UserDefine]\nthreadcount=4\nTimeOut=20\n[Window]\nLeft=100\n"));
}

TEST_F(IniFile, WritesKeepOtherLinesAndTheFilesLineEndings)
{
    writeFile(path, "; settings\r\n[UserDefine]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n");
    write(u"UserDefine", u"C", u"汉字");
    // The new key goes after the section's last key, before the blank line, and takes the file's
    // CRLF ending.
    EXPECT_EQ(readFile(path), QByteArray("; settings\r\n[UserDefine]\r\nA=1\r\nC=汉字\r\n\r\n[Other]\r\nB=2\r\n"));
    EXPECT_EQ(read(u"UserDefine", u"C", u""), u"汉字");
}

TEST_F(IniFile, AWriteLeavesNoTemporaryFileBehind)
{
    write(u"UserDefine", u"A", u"1");
    write(u"UserDefine", u"A", u"2");
    // QDir::Hidden is included so a leftover dot-named temporary file would also show up.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("profile.ini")});
}

TEST_F(IniFile, RegistryPairFindsItsFileUnderProfileName)
{
    files->ProcessKeyName(Variant(u"Software\\Quorvel\\IniTest"));
    std::u16string file = toU16(path);
    // Stores the profile path under the value name ProfileName in the key set just above, where
    // the registry pair then looks for its file.
    files->OpenZhuCeBiao(VARIANT_TRUE, file, u"ProfileName");

    // A missing key writes the default back, so the next reader finds it in the file.
    EXPECT_EQ(files->getInfoFromIniFile(u"UserDefine", u"Speed", u"12"), u"12");
    EXPECT_EQ(read(u"UserDefine", u"Speed", u"none"), u"12");
    // A blank value gives the default without writing it.
    write(u"UserDefine", u"Blank", u"   ");
    EXPECT_EQ(files->getInfoFromIniFile(u"UserDefine", u"Blank", u"x"), u"x");
    EXPECT_EQ(read(u"UserDefine", u"Blank", u"none"), u"");

    files->WriteInfoToIniFile(u"UserDefine", u"Speed", u"15", Variant(u"Software\\Quorvel\\IniTest"));
    EXPECT_EQ(read(u"UserDefine", u"Speed", u""), u"15");
}

TEST_F(IniFile, RegistryPairWithoutAKeyNameFallsBackToTheDefaultAndWritesNothing)
{
    const QString cwdBefore = QDir::currentPath();
    const QString here = freshFolder(QStringLiteral("cwd"));
    // The working directory is moved to an empty folder so that any file created through a
    // relative name would appear there.
    QDir::setCurrent(here);
    EXPECT_EQ(files->getInfoFromIniFile(u"UserDefine", u"Speed", u"12"), u"12");
    files->WriteInfoToIniFile(u"UserDefine", u"Speed", u"15");
    QDir::setCurrent(cwdBefore);
    EXPECT_TRUE(QDir(here).isEmpty()) << "no stray file named by the failed registry read";
}
