#include "TarnixTesting.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace tarnixtest {

namespace {

void* libraryHandle()
{
    static void* handle = ::dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle;
}

tarnix::HRESULT callEntry(const char* name)
{
    auto entry = reinterpret_cast<tarnix::HRESULT (*)()>(::dlsym(libraryHandle(), name));
    return entry ? entry() : tarnix::E_FAIL;
}

class SandboxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox().isValid());
        ASSERT_TRUE(QDir(sandbox().path()).mkpath(QStringLiteral("tmp")));
        ::setenv("TARNIX_REGISTRY", registryPath().c_str(), 1);
        ::setenv("TMPDIR", (sandbox().path() + QStringLiteral("/tmp")).toUtf8().constData(), 1);
        ASSERT_NE(libraryHandle(), nullptr) << ::dlerror();
        ASSERT_EQ(registerLibrary(), tarnix::S_OK);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SandboxEnvironment);

} // namespace

const QTemporaryDir& sandbox()
{
    static QTemporaryDir dir;
    return dir;
}

std::string registryPath() { return (sandbox().path() + QStringLiteral("/registry.reg")).toStdString(); }

QString freshFolder(const QString& name)
{
    static int counter = 0;
    const QString path = sandbox().path() + QStringLiteral("/") + name + QString::number(++counter);
    QDir().mkpath(path);
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

tarnix::HRESULT libraryCanUnloadNow() { return callEntry("DllCanUnloadNow"); }
tarnix::HRESULT registerLibrary() { return callEntry("DllRegisterServer"); }
tarnix::HRESULT unregisterLibrary() { return callEntry("DllUnregisterServer"); }

} // namespace tarnixtest
