// profile.ini through Tarnix: defaults, reading at the moment of use, the dialog's load and OK.
#include "platform/ErrorStyles.h"
#include "storage/Settings.h"
#include "storage/frmSetModel.h"
#include "storage/gblModule.h"
#include "support/ProfileFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using SettingsTest = ProfileFolderTest;

// With no profile.ini each reader gets its own default, and the dialog fills its controls with
// defaults of its own that can differ from a reader's: ErrReDown reads as "3" but the dialog shows
// "1".
TEST_F(SettingsTest, WithoutProfileEveryReaderGetsItsDefaultAndTheDialogShowsItsOwn)
{
    EXPECT_EQ(settings::read("MaxThreadNum", "8"), "8");
    EXPECT_EQ(settings::read("ErrReDown", "3"), "3");
    frmSetModel dialog;
    dialog.load();
    EXPECT_EQ(dialog.txtMaxThread, "8");
    EXPECT_EQ(dialog.lblDay, "1");
    EXPECT_EQ(dialog.txtErrReDown, "1");
    EXPECT_EQ(dialog.txtTimeOut, "60");
    EXPECT_EQ(dialog.chkDel, 1);
    // Loading the dialog reads the profile but leaves the file uncreated; only OK writes it.
    EXPECT_FALSE(QFile::exists(settings::profilePath())); // reading creates nothing

    dialog.cmdOK();
    // Once OK has stored the dialog's "1", the reader's default "3" no longer applies.
    EXPECT_EQ(settings::read("ErrReDown", "3"), "1"); // OK stored the dialog's default
    EXPECT_TRUE(profile().contains("[UserDefine]"));
    // The check compares the first position of each line, so the keys must have been written in
    // exactly this order under the section.
    expectLinesInOrder({"MaxThreadNum=8", "FetchDays=1", "SureToDelete=1", "ErrReDown=1", "RequestTimeOut=60"});
}

// Values go into the profile as typed, "30 秒" included, and are only converted when a reader asks
// for a number.
TEST_F(SettingsTest, AChangeTakesEffectAtTheNextReadAndValuesAreStoredAsTyped)
{
    frmSetModel dialog;
    dialog.load();
    dialog.txtMaxThread = "0";
    dialog.txtTimeOut = "30 秒";
    dialog.chkDel = 0;
    dialog.cmdOK();
    EXPECT_EQ(settings::toNumber(settings::read("MaxThreadNum", "8")), 0);
    EXPECT_EQ(settings::read("SureToDelete", "1"), "0");
    EXPECT_EQ(settings::read("RequestTimeOut", "60"), "30 秒");
    // A direct write goes around the dialog, and the next read already sees it; the new dialog
    // then loads "12".
    settings::write("MaxThreadNum", "12");
    EXPECT_EQ(settings::read("MaxThreadNum", "8"), "12");

    frmSetModel again;
    again.load();
    EXPECT_EQ(again.txtMaxThread, "12");
    EXPECT_EQ(again.chkDel, 0);
}

TEST_F(SettingsTest, AValueThatIsNoNumberFailsTheConversionWithTypeMismatch)
{
    // Conversion trims blanks, rounds halves to the even neighbour ("2.5" gives 2, "3.5" gives 4)
    // and accepts exponents ("1e2" gives 100).
    const std::pair<const char*, long> numbers[] = {{"8", 8}, {" 12 ", 12}, {"2.5", 2}, {"3.5", 4}, {"-1", -1}, {"1e2", 100}};
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(settings::toNumber(text), value) << text;
    // Trailing words, empty text and a hex prefix all fail with error 13.
    for (const char* text : {"abc", "", "8 threads", "0x10"}) {
        try {
            settings::toNumber(text);
            ADD_FAILURE() << text;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 13) << text;
            EXPECT_EQ(e.description(), "Type mismatch");
        }
    }
    EXPECT_THROW(settings::toNumber("99999999999"), AppError);
}

// A stored value the checkbox cannot take leaves the control as it was: "abc" leaves it unchecked,
// and "2" leaves the 1 set before loading.
TEST_F(SettingsTest, ADialogValueThatCannotLoadLeavesItsControlAsDesigned)
{
    settings::write("SureToDelete", "abc");
    settings::write("MaxThreadNum", "x");
    frmSetModel dialog;
    dialog.load();
    EXPECT_EQ(dialog.chkDel, 0);
    // Text boxes take the stored text without conversion, so "x" shows as it is.
    EXPECT_EQ(dialog.txtMaxThread, "x"); // text boxes show whatever is stored
    settings::write("SureToDelete", "2");
    dialog.chkDel = 1;
    dialog.load();
    EXPECT_EQ(dialog.chkDel, 1);
}

// Exactly one slash separates the folder from profile.ini, whether or not the folder already ends
// in one.
TEST(SettingsPath, IsTheProgramFolderWithOneSlashBeforeProfileIni)
{
    gbl::setProgramFolder("/");
    EXPECT_EQ(settings::profilePath(), "/profile.ini");
    gbl::setProgramFolder("/opt/velmora/");
    EXPECT_EQ(settings::profilePath(), "/opt/velmora/profile.ini");
}
