// The storage tests reach Tarnix through the component registry as the program does: this
// program run gets a registry store of its own with this build's library registered in it.
#include <tarnix/Component.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace {

class TarnixSandbox : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ::setenv("TARNIX_REGISTRY", dir_.filePath("registry.reg").toUtf8().constData(), 1);
        void* library = ::dlopen(VELMORA_BINARY_DIR "/bin/libTarnix.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto registerServer = reinterpret_cast<tarnix::DllRegisterServerFn>(::dlsym(library, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), tarnix::S_OK);
    }

private:
    QTemporaryDir dir_;
};

[[maybe_unused]] ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new TarnixSandbox);

} // namespace
