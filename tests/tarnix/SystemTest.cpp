// The system members of clsOftenUseFunction: sleeping, the tick count since boot, key state and
// window raising through the hooks the program installs.
#include "TarnixTesting.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace tarnix;
using namespace tarnixtest;

namespace {

class Window : public IWindow {
public:
    explicit Window(std::intptr_t handle) : handle_(handle) { }
    std::intptr_t hwnd() override { return handle_; }

private:
    std::intptr_t handle_;
};

// Holds the handle last passed to the raise hook, so tests can check which window was raised.
std::intptr_t raisedWindow = 0;

// A fake key-state hook. Ctrl (0x11) has the high bit set, meaning down now. Shift (0x10) has only
// bit 0 set, meaning pressed earlier but up now. Every other key returns 0.
std::int16_t controlDownShiftTapped(std::int32_t key)
{
    if (key == 0x11)
        return static_cast<std::int16_t>(0x8000); // down now
    if (key == 0x10)
        return 1; // pressed since the last call, up now
    return 0;
}

std::int32_t raise(std::intptr_t hwnd)
{
    raisedWindow = hwnd;
    return 1;
}

// Installs hooks for one test and takes them away again.
class InstalledHooks {
public:
    // Hooks are global to the component loader. The destructor installs an empty PlatformHooks so
    // later tests run with no hooks again.
    explicit InstalledHooks(const PlatformHooks& hooks) { componentLoader::installPlatformHooks(hooks); }
    ~InstalledHooks() { componentLoader::installPlatformHooks(PlatformHooks {}); }
};

} // namespace

TEST(SystemMembers, WithoutHooksNoKeyIsDownAndNoWindowRises)
{
    auto tools = newOftenUseFunction();
    EXPECT_EQ(tools->GetAsyncKeyStateEx(0x11), 0);
    EXPECT_EQ(tools->isPressCtrl(), VARIANT_FALSE);
    EXPECT_EQ(tools->isPressSomeKey(0x41), VARIANT_FALSE);
    Window window(42);
    EXPECT_EQ(tools->BringAWindowToTop(&window), 0);
}

TEST(SystemMembers, KeyStateAndRaisingGoThroughTheInstalledHooks)
{
    InstalledHooks hooks(PlatformHooks {&controlDownShiftTapped, &raise});
    auto tools = newOftenUseFunction();
    // 0x8000 as an int16 is -32768, and the member hands it on sign-extended rather than as 32768.
    EXPECT_EQ(tools->GetAsyncKeyStateEx(0x11), -32768) << "sign-extended";
    EXPECT_EQ(tools->isPressCtrl(), VARIANT_TRUE);
    EXPECT_EQ(tools->isPressShift(), VARIANT_FALSE) << "pressed earlier but up now";
    EXPECT_EQ(tools->isPressAlt(), VARIANT_FALSE);
    EXPECT_EQ(tools->isPressSomeKey(0x11), VARIANT_TRUE);

    Window window(42);
    EXPECT_EQ(tools->BringAWindowToTop(&window), 1);
    EXPECT_EQ(raisedWindow, 42);
    Window noHandle(0);
    // A window with handle 0 and a null window both return 0.
    EXPECT_EQ(tools->BringAWindowToTop(&noHandle), 0);
    EXPECT_EQ(tools->BringAWindowToTop(nullptr), 0);
}

TEST(SystemMembers, SleepBlocksForTheGivenTime)
{
    auto tools = newOftenUseFunction();
    QElapsedTimer timer;
    timer.start();
    tools->SleepProgram(60);
    EXPECT_GE(timer.elapsed(), 60);
    timer.restart();
    // A negative time must come back quickly; the check allows up to a second.
    tools->SleepProgram(-1);
    EXPECT_LT(timer.elapsed(), 1000) << "a negative time does not sleep forever";
}

TEST(SystemMembers, TickCountIsMillisecondsSinceBootAsSigned32Bit)
{
    // The first field of /proc/uptime is the number of seconds since boot.
    QFile uptime(QStringLiteral("/proc/uptime"));
    ASSERT_TRUE(uptime.open(QIODevice::ReadOnly));
    const double seconds = uptime.readAll().split(' ').front().toDouble();
    // Milliseconds are cut to 32 bits and read as signed, so past 2^31 ms (about 24.8 days of
    // uptime) the count turns negative.
    const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds * 1000)));
    const std::int32_t ticks = newOftenUseFunction()->GetTickCountFromProgRun();
    // Allows 2 seconds of difference between reading the file and the call.
    EXPECT_LT(std::abs(static_cast<std::int64_t>(ticks) - expected), 2000);
}
