/*
 * Checks the error helpers and the dictionary. reportingErrors and withPlainMessage run a
 * callable, turn any thrown error into one recorded message and return false. ignoringErrors
 * returns false without any message. ReportError shows nothing for error number zero, and
 * TextDictionary keeps insertion order, keys that match exactly and no duplicates.
 */
#include "platform/ErrorStyles.h"
#include "platform/Prompter.h"
#include "platform/Tarnix.h"
#include "platform/TextDictionary.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

TEST(ErrorStyles, ReportErrorShowsFourLinesAndNothingForNumberZero)
{
    RecordingPrompter rec;
    const bool ok = reportingErrors("DestroyOverThread() ", [] { throw AppError(91, "VelmoraDown", "Object not set"); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(rec.messages.size(), 1);
    // The four lines are joined by CRLF with a tab after each label, and the procedure name keeps
    // its trailing space.
    EXPECT_EQ(rec.messages[0].text,
              QStringLiteral("Error raise in PROC: DestroyOverThread() \r\nError Number: \t91\r\n"
                             "Error Desc: \tObject not set\r\nError Source: \tVelmoraDown"));
    EXPECT_EQ(rec.messages[0].icon, MsgIcon::Information);
    ReportError("x", AppError(0, "s", "d"));
    EXPECT_EQ(rec.messages.size(), 1);
}

TEST(ErrorStyles, PlainMessageAndIgnoring)
{
    RecordingPrompter rec;
    EXPECT_FALSE(withPlainMessage("StartProcess(): ", [] { throw AppError(5, "x", "No Url set"); }));
    EXPECT_TRUE(ignoringErrors([] {}));
    // A standard exception is swallowed too; the one recorded message comes from withPlainMessage.
    EXPECT_FALSE(ignoringErrors([] { throw std::runtime_error("boom"); }));
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("StartProcess(): No Url set"));
}

TEST(TextDictionary, KeepsInsertionOrderExactKeysAndRefusesDuplicates)
{
    TextDictionary d;
    d.add("b", "1");
    d.add("a", "2");
    d.add("A", "3");
    // A duplicate add throws while addIfAbsent returns false, and "A" counts as a different key
    // from "a".
    EXPECT_THROW(d.add("a", "9"), AppError);
    EXPECT_FALSE(d.addIfAbsent("b", "9"));
    EXPECT_EQ(d.keys(), QStringList({"b", "a", "A"}));
    EXPECT_EQ(d.items(), QStringList({"1", "2", "3"}));
    d.remove("a");
    EXPECT_EQ(d.keys(), QStringList({"b", "A"}));
    EXPECT_EQ(d.item("b"), "1");
}

TEST(ErrorStyles, LibraryErrorKeepsItsNumberAndSource)
{
    RecordingPrompter rec;
    EXPECT_FALSE(reportingErrors("SearchString", [] { throw tarnix::Error(9, u" SearchString(): ", u"Subscript out of range"); }));
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("Error Number: \t9\r\n")));
    // A library error keeps its number and its source text, spaces included.
    EXPECT_TRUE(rec.messages[0].text.endsWith(QStringLiteral("Error Source: \t SearchString(): ")));
}
