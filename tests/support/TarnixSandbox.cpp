/*
 * Sets up this run's registry store and this build's library for all tests. The library is opened
 * once, on first use, and kept for the whole run. The environment's SetUp points TARNIX_REGISTRY
 * and TMPDIR into one static temporary folder and then registers the library there, so
 * registration writes into this run's store. callEntry calls an entry point of that library by
 * name.
 */
#include "support/TarnixSandbox.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace tarnixSandbox {

namespace {

void* library()
{
    // The static local runs dlopen at most once; when loading fails the handle stays null for the
    // rest of the run.
    static void* handle = ::dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle;
}

class Sandbox : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder().isValid());
        ::setenv("TARNIX_REGISTRY", registryPath().c_str(), 1);
        // Test programs run side by side must not share the page files of the temporary folder.
        ASSERT_TRUE(QDir(folder().path()).mkpath(QStringLiteral("tmp")));
        ::setenv("TMPDIR", (folder().path() + QStringLiteral("/tmp")).toUtf8().constData(), 1);
        ASSERT_NE(library(), nullptr) << ::dlerror();
        // The environment variables are set before this call, so the registration lands in this
        // run's store rather than the user's.
        ASSERT_EQ(callEntry("DllRegisterServer"), tarnix::S_OK);
    }
};

} // namespace

const QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

std::string registryPath() { return (folder().path() + QStringLiteral("/registry.reg")).toStdString(); }

tarnix::HRESULT callEntry(const char* name)
{
    // A missing library or a missing symbol both yield E_FAIL rather than a call through a null
    // pointer.
    auto entry = library() ? reinterpret_cast<tarnix::DllRegisterServerFn>(::dlsym(library(), name)) : nullptr;
    return entry ? entry() : tarnix::E_FAIL;
}

void install() { ::testing::AddGlobalTestEnvironment(new Sandbox); }

} // namespace tarnixSandbox
