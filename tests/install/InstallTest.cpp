// The program as a user installs it: cmake --install of this build into a temporary prefix, then
// the installed program started with a data home and a registry store of the test's own.
#include "support/TarnixSandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <tarnix/RegistryStore.h>

#include <unistd.h>

namespace {

// status is -1 when the run did not end in time or did not exit normally, so a crash never passes
// a check for 0. out and err are the whole output read as UTF-8.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program and waits for it; a run that does not end within two minutes fails the test.
Outcome run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Outcome r;
    // After the kill, the second wait lets the killed process end before the QProcess is
    // destroyed. The returned Outcome keeps status -1.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << " did not end";
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The registry key whose unnamed value registeredLibrary reads to learn which library is
// registered.
const QString tarnixClass = QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{5E02387F-B902-4EFA-B519-1E98DCFA2286}\\InprocServer32");

} // namespace

// Installs the build once for the whole suite into a temporary prefix. Each test gets its own home
// folder, so data and registry store never carry over between tests.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix = new QTemporaryDir;
        // VELMORA_CMAKE_COMMAND and VELMORA_BINARY_DIR are macros naming the cmake program and
        // this build's folder as string literals.
        const Outcome install = run(QStringLiteral(VELMORA_CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(VELMORA_BINARY_DIR), QStringLiteral("--prefix"), prefix->path()});
        // On failure the install output is printed once here, and every test then stops in SetUp
        // at ASSERT_TRUE(installed).
        installed = install.status == 0;
        if (!installed)
            std::fprintf(stderr, "%s%s", qUtf8Printable(install.out), qUtf8Printable(install.err));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the installed tree with it.
        delete prefix;
        prefix = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(installed);
        ASSERT_TRUE(home.isValid());
    }

    static QString installedFile(const QString& path) { return prefix->filePath(path); }
    static QString program() { return installedFile(QStringLiteral("bin/velmoradown")); }
    // The environment of a user whose home, data home and registry store are the test's.
    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("TARNIX_REGISTRY"), registry());
        return env;
    }
    QString registry() const { return home.filePath(QStringLiteral("registry.reg")); }
    QString registeredLibrary() const
    {
        // Reads the store file directly; an empty string means nothing is registered.
        return QString::fromStdString(tarnix::RegistryStore(registry().toStdString()).queryValue(tarnixClass.toStdString(), "").value_or(""));
    }

    static inline QTemporaryDir* prefix = nullptr;
    static inline bool installed = false;
    // A new fixture object is made for each test, so each test starts with a fresh, empty home.
    QTemporaryDir home;
};

TEST_F(InstallTest, InstallsProgramLibraryTemplatesDesktopEntryAndIcon)
{
    for (const char* path : {"bin/velmoradown", "lib/libTarnix.so", "share/velmoradown/sports.inf", "share/velmoradown/Help.htm",
                             "share/applications/velmoradown.desktop", "share/icons/hicolor/scalable/apps/velmoradown.svg"})
        EXPECT_TRUE(QFile::exists(installedFile(QString::fromLatin1(path)))) << path;

    const QString desktop = installedFile(QStringLiteral("share/applications/velmoradown.desktop"));
    const Outcome validate = run(QStringLiteral("desktop-file-validate"), {desktop});
    EXPECT_EQ(validate.status, 0) << validate.out.toStdString() << validate.err.toStdString();
    // The Exec line must hold the absolute path of the installed program and nothing more.
    EXPECT_TRUE(contents(desktop).contains("\nExec=" + program().toUtf8() + "\n"));

    QXmlStreamReader svg(contents(installedFile(QStringLiteral("share/icons/hicolor/scalable/apps/velmoradown.svg"))));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QStringLiteral("svg"));
    // Reading to the end makes hasError cover the whole file, not just the root element.
    while (!svg.atEnd())
        svg.readNext();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();

    const Outcome version = run(program(), {QStringLiteral("--version")}, userEnvironment());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("VelmoraDown 1.1.0\n"));
}

TEST_F(InstallTest, FirstStartFillsTheUserDataFolderAndRegistersTarnix)
{
    const QString data = home.filePath(QStringLiteral("data/velmoradown"));
    // The data folder must not exist before the first start, so the checks below see only what
    // that start created.
    ASSERT_FALSE(QFile::exists(data));
    const Outcome tree = run(program(), {QStringLiteral("--offline"), QStringLiteral("tree")}, userEnvironment());
    ASSERT_EQ(tree.status, 0) << tree.err.toStdString();
    EXPECT_TRUE(tree.out.contains(QStringLiteral("<Default>")));
    EXPECT_TRUE(tree.out.contains(QStringLiteral("回收站")));
    // Help.htm is copied from the installed templates byte for byte, and sports.inf lands in the
    // data folder, not beside the program.
    EXPECT_EQ(contents(data + QStringLiteral("/Help.htm")), contents(installedFile(QStringLiteral("share/velmoradown/Help.htm"))));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/sports.inf")));
    EXPECT_FALSE(QFile::exists(installedFile(QStringLiteral("bin/sports.inf"))));
    // canonicalPath resolves links in the temporary prefix, so the registered path is compared in
    // its resolved form.
    EXPECT_EQ(registeredLibrary(), QDir(installedFile(QStringLiteral("lib"))).canonicalPath() + QStringLiteral("/libTarnix.so"));

    // A second start works in the folder the first one filled.
    const Outcome again = run(program(), {QStringLiteral("--offline"), QStringLiteral("list"), QStringLiteral("<Default>")}, userEnvironment());
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
}

TEST_F(InstallTest, StartRegistersTarnixOnlyWhenTheStoreNamesNoLibraryThatExists)
{
    const QString installedLibrary = QDir(installedFile(QStringLiteral("lib"))).canonicalPath() + QStringLiteral("/libTarnix.so");
    const QString buildLibrary = QString::fromStdString(tarnixSandbox::kLibraryPath);
    const QString removedLibrary = home.filePath(QStringLiteral("libTarnix.so"));
    // Each case starts from no store file. registered, if set, is written with the build's
    // regtarnix tool, and after is what the installed program must leave registered.
    struct Case {
        const char* what;
        QString registered; // registered before the start, as the build registers it; empty: nothing
        QString after;
    };
    const QList<Case> cases{
        {"nothing registered", {}, installedLibrary},
        {"a library that was removed since", removedLibrary, installedLibrary},
        {"another library that exists", buildLibrary, buildLibrary},
    };
    QProcessEnvironment env = userEnvironment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(registry());
        if (!c.registered.isEmpty()) {
            if (c.registered == removedLibrary) {
                // A copy of the build library is registered at this path and then deleted, so the
                // store names a file that no longer exists.
                ASSERT_TRUE(QFile::copy(buildLibrary, removedLibrary));
            }
            ASSERT_EQ(run(QStringLiteral(VELMORA_BINARY_DIR "/bin/regtarnix"), {c.registered}, env).status, 0);
            ASSERT_EQ(registeredLibrary(), c.registered);
            // For the other cases there is no file at this path, and the remove does nothing.
            QFile::remove(removedLibrary);
        }
        const Outcome tree = run(program(), {QStringLiteral("--offline"), QStringLiteral("tree")}, env);
        EXPECT_EQ(tree.status, 0) << tree.err.toStdString();
        EXPECT_EQ(registeredLibrary(), c.after);
    }
}

TEST_F(InstallTest, HelpNamesTheDataFolderOfEachKindOfStart)
{
    const QString buildProgram = QStringLiteral(VELMORA_BINARY_DIR "/bin/velmoradown");
    struct Case {
        const char* what;
        QString program;
        QString xdgDataHome; // "-": unset
        QStringList options;
        QString folder;
    };
    // A relative XDG_DATA_HOME is treated like an unset one and falls back to .local/share under
    // HOME. A program run from its build folder keeps its data in its own bin folder, and
    // --data-dir sets the folder directly.
    const QList<Case> cases{
        {"installed", program(), home.filePath(QStringLiteral("xdg")), {}, home.filePath(QStringLiteral("xdg/velmoradown"))},
        {"installed, no XDG_DATA_HOME", program(), QStringLiteral("-"), {}, home.filePath(QStringLiteral(".local/share/velmoradown"))},
        {"installed, relative XDG_DATA_HOME", program(), QStringLiteral("rel"), {}, home.filePath(QStringLiteral(".local/share/velmoradown"))},
        {"installed, --data-dir", program(), QStringLiteral("-"), {QStringLiteral("--data-dir"), home.filePath(QStringLiteral("mine"))},
         home.filePath(QStringLiteral("mine"))},
        {"in its build folder", buildProgram, home.filePath(QStringLiteral("xdg")), {}, QDir(QStringLiteral(VELMORA_BINARY_DIR "/bin")).canonicalPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = userEnvironment();
        if (c.xdgDataHome == QLatin1String("-"))
            env.remove(QStringLiteral("XDG_DATA_HOME"));
        else
            env.insert(QStringLiteral("XDG_DATA_HOME"), c.xdgDataHome);
        const Outcome help = run(c.program, c.options + QStringList{QStringLiteral("--help")}, env);
        EXPECT_EQ(help.status, 0);
        // The data folder is the last line of the help text.
        EXPECT_TRUE(help.out.endsWith(QStringLiteral("data folder: ") + c.folder + QLatin1Char('\n'))) << help.out.toStdString();
    }
}

// A program in a folder its user cannot write, without templates beside it, keeps its data in
// the user's data folder too. Needs another user to run it as: root runs it as nobody.
TEST(ReadOnlyProgramFolder, UsesTheUserDataFolder)
{
    // Both are needed to run the copy as another user; without them the test is skipped, not
    // failed.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "needs root and setpriv to run the program as another user";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString home = root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(home));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_BINARY_DIR "/bin/velmoradown"), bin + QStringLiteral("/velmoradown")));
    // The owner may read, write and run, while group and others may only read and run, so user
    // 65534 cannot write into the program folder.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(root.path(), open) && QFile::setPermissions(bin, open));
    // The home folder is owned by 65534, so the program run as that user can create its data
    // folder there.
    ASSERT_EQ(::chown(home.toLocal8Bit().constData(), 65534, 65534), 0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    // setpriv sets the real and effective user and group to 65534 and drops supplementary groups
    // before running the copy.
    const Outcome help = run(QStringLiteral("setpriv"),
                             {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                              bin + QStringLiteral("/velmoradown"), QStringLiteral("--help")},
                             env);
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    // With XDG_DATA_HOME unset, the expected folder is .local/share/velmoradown under the new
    // HOME.
    EXPECT_TRUE(help.out.endsWith(QStringLiteral("data folder: ") + home + QStringLiteral("/.local/share/velmoradown\n")))
        << help.out.toStdString();
}
