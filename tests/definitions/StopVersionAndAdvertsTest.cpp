// The stopped-version check and the online advert rotation.
#include "definitions/AdvertRotation.h"
#include "definitions/InitalDataStru.h"
#include "definitions/StopVersion.h"
#include "storage/gblModule.h"
#include "support/RecordingPrompter.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// Sets the global stop list by parsing a pointer text with version 1 and the given S elements. A
// failing ASSERT returns from this helper only, not from the calling test.
void parsePointerWithStops(const QString& stops)
{
    VersionPointer p;
    ASSERT_TRUE(AnalyseVerNumText("<VerNum>1</VerNum>" + stops, p));
}

TEST(StopVersion, VersionTextRunsMinorAndRevisionTogether)
{
    // Minor and patch run together without a dot. Version 1.1.0 gives "1.10".
    EXPECT_EQ(programVersionText(), QString("%1.%2%3").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR)
                                        .arg(VELMORA_VERSION_PATCH));
    EXPECT_EQ(programVersionText(), "1.10"); // the delivered version 1.1.0
}

TEST(StopVersion, ListGivesBackExactlyTheParsedValues)
{
    // Values come back raw: spaces are kept, an empty element yields its own markers, and a nested
    // S start marker stays inside the value.
    parsePointerWithStops("<S>1.05</S><s> 1.10 </s><S></S><S>a<S>b</S>");
    EXPECT_EQ(stopVersionList(), QStringList({"1.05", " 1.10 ", "<S></S>", "a<S>b"}));
    // Without any S element the list holds one empty entry.
    parsePointerWithStops("");
    EXPECT_EQ(stopVersionList(), QStringList({""}));
}

TEST(StopVersion, UnlistedVersionsGoOn)
{
    RecordingPrompter prompter;
    // Each of these is close to 1.10 but not equal to it, so none stops the program.
    for (const char* stops : {"", "<S>1.1.0</S>", "<S>1.1</S><S> 1.10</S>", "<S>1.100</S>", "<S>2.112</S>"}) {
        parsePointerWithStops(stops);
        CheckStopVersion();
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST(StopVersionDeathTest, ListedVersionShowsTheMessageAndEndsAtOnce)
{
    // The threadsafe style re-runs the test binary for the death test instead of forking the
    // current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only when the process exits with code 0 and writes the message. If CheckStopVersion
    // returned, the block would print and exit with 3.
    EXPECT_EXIT(
        {
            parsePointerWithStops("<S>1.05</S><S>1.10</S>");
            CheckStopVersion();
            std::fputs("went on\n", stderr);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "造成了本软件1.10版已无法正常使用");
}

TEST(AdvertRotation, ShowsEachAddressOnceInOrderWhileTheGateIsOpen)
{
    AdvertRotation rotation({"a1", "a2", "a3"});
    int probes = 0;
    bool online = true;
    // Counts each probe, to show when the rotation consults the gate.
    auto probe = [&] { ++probes; return online; };
    EXPECT_EQ(rotation.tick(probe), "a1");
    online = false;
    EXPECT_EQ(rotation.tick(probe), std::nullopt); // the same address is tried again next time
    online = true;
    EXPECT_EQ(rotation.tick(probe), "a2");
    EXPECT_EQ(rotation.tick(probe), "a3");
    EXPECT_EQ(probes, 4);
    // After the last address the rotation does not start over.
    EXPECT_EQ(rotation.tick(probe), std::nullopt); // no wrap
    EXPECT_EQ(rotation.tick(probe), std::nullopt);
    EXPECT_EQ(probes, 4); // and no more probing once every entry was shown
}

TEST(AdvertRotation, EmptyListNeverOpensAnything)
{
    // A default-constructed rotation has no addresses.
    AdvertRotation rotation;
    EXPECT_EQ(rotation.tick([] { return true; }), std::nullopt);
}

} // namespace
