// The pages of a download run: held in the smaller form, read back exactly, processed in place.
#include "download/PageDictionary.h"
#include "platform/ErrorStyles.h"

#include <gtest/gtest.h>

namespace {

TEST(PageDictionary, PagesReadBackExactlyInInsertionOrder)
{
    const QString pages[] = {QString(), "<p>plain</p>", QString::fromUtf8("姚明今晚出场 \U00020BB7 é\r\n"),
                             QString(3, QChar(0)) + "after NULs"};
    PageDictionary dict;
    for (int i = 0; i < 4; ++i)
        dict.add(QString("u%1").arg(3 - i), pages[i]);
    EXPECT_EQ(dict.keys(), QStringList({"u3", "u2", "u1", "u0"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dict.item(QString("u%1").arg(3 - i)), pages[i]) << i;
    // The smaller form of each: UTF-8 for markup (12 and 13 bytes), UTF-16 for the Chinese page
    // (13 code units, where UTF-8 takes 28 bytes).
    EXPECT_EQ(dict.byteSize(), qsizetype(12 + 26 + 13));
    EXPECT_TRUE(dict.item("absent").isEmpty());
}

TEST(PageDictionary, SetItemReplacesInPlaceAndAPresentKeyCannotBeAdded)
{
    PageDictionary dict;
    dict.add("a", "one");
    dict.add("b", CompactPage("two"));
    dict.setItem("a", QString::fromUtf8("一"));
    EXPECT_EQ(dict.keys(), QStringList({"a", "b"}));
    EXPECT_EQ(dict.item("a"), QString::fromUtf8("一"));
    EXPECT_EQ(dict.item("b"), "two");
    try {
        dict.add("b", "again");
        FAIL() << "a present key was added";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 457);
    }
    EXPECT_EQ(dict.item("b"), "two");
    const QString loneSurrogate = QString(QChar(0xD800)) + "<p>x</p>"; // no UTF-8 form holds it
    dict.setItem("c", loneSurrogate);
    EXPECT_EQ(dict.item("c"), loneSurrogate);
    EXPECT_EQ(dict.keys(), QStringList({"a", "b", "c"}));
    dict.clear();
    EXPECT_EQ(dict.count(), 0);
}

} // namespace
