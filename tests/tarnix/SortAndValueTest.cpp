// The value members of clsOftenUseFunction: the two Shell sorts, getMax/getMin, Swap,
// NullToSomething and CopyMemory, all under the exact variant comparisons.
#include "TarnixTesting.h"

#include <gtest/gtest.h>

using namespace tarnix;
using namespace tarnixtest;

namespace {

// Wraps the items in a one-dimensional SafeArray whose first index is lower, 0 unless given.
Variant arrayOf(std::vector<Variant> items, std::int32_t lower = 0) { return Variant(SafeArray::fromItems(std::move(items), lower)); }

// The array's elements as text ("Null" for Null), for readable comparisons.
std::vector<std::u16string> texts(const Variant& array)
{
    std::vector<std::u16string> out;
    // A Double gets a "d" suffix so that 1.0 and 1 can be told apart in the expected lists. For
    // example, 2.5 prints as "2.5d" and the integer 1 as "1".
    for (const Variant& item : array.array().items())
        out.push_back(item.isNull() ? u"Null" : item.toText() + (item.type() == Variant::Type::Double ? u"d" : u""));
    return out;
}

// numEls counts the elements to sort from the array's lower bound. sorted holds the whole array
// afterwards in texts() form, including the elements left alone.
struct SortCase {
    const char* name;
    std::vector<Variant> items;
    std::int32_t numEls;
    bool descending;
    std::vector<std::u16string> sorted;
};

// Makes gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const SortCase& c, std::ostream* out) { *out << c.name; }

class ShellSort : public ::testing::TestWithParam<SortCase> {
protected:
    ComPtr<_clsOftenUseFunction> tools = newOftenUseFunction();
};

// The cases set out the comparison rules. Every number sorts below every string. Strings compare
// by code unit, so "B" (0x42) comes before "a" (0x61). 1.0 and 1 compare equal, and here ascending
// keeps their order while descending swaps it. With Null in the middle of {2, Null, 1} nothing
// moves at all.
const SortCase kSortCases[] = {
    {"ascending", {3, 1, 2}, 3, false, {u"1", u"2", u"3"}},
    {"descending", {3, 1, 2}, 3, true, {u"3", u"2", u"1"}},
    {"one-element-leaves-all", {3, 1, 2}, 1, false, {u"3", u"1", u"2"}},
    {"only-the-first-numEls", {9, 5, 7, 1, 0}, 3, false, {u"5", u"7", u"9", u"1", u"0"}},
    {"zero-does-nothing", {3, 1, 2}, 0, false, {u"3", u"1", u"2"}},
    {"negative-does-nothing", {3, 1, 2}, -4, true, {u"3", u"1", u"2"}},
    {"numbers-below-strings", {u"b", 10, u"a", 2.5}, 4, false, {u"2.5d", u"10", u"a", u"b"}},
    {"strings-by-code-unit", {u"b", u"B", u"a"}, 3, false, {u"B", u"a", u"b"}},
    {"ascending-keeps-equal-order", {1.0, 1, 0}, 3, false, {u"0", u"1d", u"1"}},
    {"descending-passes-equals", {1.0, 1, 2}, 3, true, {u"2", u"1", u"1d"}},
    {"null-stops-shifting", {2, Variant::null(), 1}, 3, false, {u"2", u"Null", u"1"}},
    {"long-sequence", {15, 3, 9, 12, 1, 7, 14, 2, 11, 6, 13, 4, 10, 5, 8}, 15, false,
        {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13", u"14", u"15"}},
};

} // namespace

TEST_P(ShellSort, SortsTheFirstNumElsElements)
{
    const SortCase& c = GetParam();
    Variant array = arrayOf(c.items);
    // Sorts in place through the Variant reference. With numEls of zero or below the array is left
    // as it was.
    tools->ShellSortAny(array, c.numEls, toVariantBool(c.descending));
    EXPECT_EQ(texts(array), c.sorted);
}

// gtest test names may contain only letters, digits and underscores, so the hyphens in each case
// name become underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShellSort, ::testing::ValuesIn(kSortCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == '-')
            ch = '_';
    return name;
});

TEST(ShellSortBounds, LowerBoundIsKeptAndBadInputHandled)
{
    auto tools = newOftenUseFunction();
    // With lower bound 1, the three elements sit at indexes 1 to 3. numEls 3 covers all of them,
    // and the bound survives the sort.
    Variant fromOne = arrayOf({u"c", u"a", u"b"}, 1);
    tools->ShellSortAny(fromOne, 3, VARIANT_FALSE);
    EXPECT_EQ(texts(fromOne), (std::vector<std::u16string> {u"a", u"b", u"c"}));
    EXPECT_EQ(fromOne.array().lowerBound(), 1);

    Variant notAnArray(5);
    // A value that is not an array is left unchanged, and the call does not throw.
    tools->ShellSortAny(notAnArray, 3, VARIANT_FALSE);
    EXPECT_TRUE(equals(notAnArray, Variant(5)));

    Variant tooShort = arrayOf({2, 1});
    // Asking for 5 elements of a 2-element array throws tarnix::Error rather than reading past the
    // end.
    EXPECT_THROW(tools->ShellSortAny(tooShort, 5, VARIANT_FALSE), tarnix::Error) << "elements beyond the array";
}

TEST(ShellSortRows, MovesWholeRowsByTheKeyColumn)
{
    auto tools = newOftenUseFunction();
    // Columns 0..2 (first dimension) of rows 1..4 (second dimension).
    SafeArray table({{0, 3}, {1, 4}});
    // The data is listed row by row. The loop below stores it as at(column, row), with the column
    // in the first dimension and rows counting from 1.
    const std::vector<std::vector<Variant>> rows = {
        {u"c", 3, u"third"}, {u"a", 1, u"first"}, {u"d", 4, u"fourth"}, {u"b", 2, u"second"}};
    for (std::int32_t r = 0; r < 4; ++r)
        for (std::int32_t c = 0; c < 3; ++c)
            table.at(c, r + 1) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    Variant array(table);
    // Sorts by key column 1, the numbers, in ascending order. Each row moves as a whole, so row r
    // ends up holding r and its name.
    tools->ShellSortAny2Bound(array, 1, VARIANT_FALSE);
    const std::u16string names[] = {u"first", u"second", u"third", u"fourth"};
    for (std::int32_t r = 1; r <= 4; ++r) {
        EXPECT_TRUE(equals(array.array().at(1, r), Variant(r)));
        EXPECT_EQ(array.array().at(2, r).toText(), names[r - 1]) << "the row moved with its key";
    }
    // "d" was paired with 4, so it follows 4 to the last row.
    EXPECT_EQ(array.array().at(0, 4).toText(), u"d");

    // Sorting descending by column 0 puts "d" first and the "a"/"first" row last, in row 4.
    tools->ShellSortAny2Bound(array, 0, VARIANT_TRUE);
    EXPECT_EQ(array.array().at(0, 1).toText(), u"d");
    EXPECT_EQ(array.array().at(2, 4).toText(), u"first");

    Variant flat = arrayOf({2, 1});
    EXPECT_THROW(tools->ShellSortAny2Bound(flat, 0, VARIANT_FALSE), tarnix::Error) << "needs two dimensions";
    // Column 7 lies outside the columns 0 to 2, so it is refused with an error.
    EXPECT_THROW(tools->ShellSortAny2Bound(array, 7, VARIANT_FALSE), tarnix::Error) << "no such key column";
}

TEST(Values, MaxAndMinKeepTheEarlierOfEqualValues)
{
    auto tools = newOftenUseFunction();
    EXPECT_TRUE(equals(tools->getMax({3, 9.5, 2}), Variant(9.5)));
    EXPECT_TRUE(equals(tools->getMin({3, 9.5, 2}), Variant(2)));
    // 1.0 and 1 are equal, so the earlier value wins. getMax returns the Double and getMin on {1,
    // 1.0} returns the Integer.
    EXPECT_EQ(tools->getMax({1.0, 1}).type(), Variant::Type::Double);
    EXPECT_EQ(tools->getMin({1, 1.0}).type(), Variant::Type::Integer);
    EXPECT_TRUE(equals(tools->getMax({5, u"a"}), Variant(u"a"))) << "any string is above any number";
    // Because nothing compares greater than a leading Null, the Null stays the maximum.
    EXPECT_TRUE(tools->getMax({Variant::null(), 4}).isNull()) << "nothing compares greater than Null";
    EXPECT_TRUE(equals(tools->getMin({4, Variant::null(), 1}), Variant(1)));
    // An empty list has no maximum and throws.
    EXPECT_THROW(tools->getMax({}), tarnix::Error);
    try {
        tools->getMax({1, Variant(ComPtr<IUnknown>(tools.get()))});
        ADD_FAILURE() << "an object cannot be compared";
    } catch (const tarnix::Error& e) {
        // A comparison involving an object throws an Error whose number is 13.
        EXPECT_EQ(e.number(), 13);
    }
}

TEST(Values, SwapNullToSomethingAndCopyMemory)
{
    auto tools = newOftenUseFunction();
    Variant first(u"one");
    Variant second(2);
    // Exchanges both values and their types, so first becomes the Integer 2.
    tools->Swap(first, second);
    EXPECT_TRUE(equals(first, Variant(2)));
    EXPECT_TRUE(equals(second, Variant(u"one")));

    // Only Null is replaced by the fallback. Empty and 0 come back unchanged.
    EXPECT_TRUE(tools->NullToSomething(Variant(), Variant(u"x")).isEmpty()) << "Empty is not Null";
    EXPECT_TRUE(equals(tools->NullToSomething(Variant::null(), Variant(u"x")), Variant(u"x")));
    EXPECT_TRUE(equals(tools->NullToSomething(Variant(0), Variant(u"x")), Variant(0)));

    Variant target(7);
    Variant source(2.5);
    // A count of 16 moves the whole source value, so target becomes the Double 2.5.
    tools->CopyMemory(target, source, 16);
    EXPECT_TRUE(equals(target, Variant(2.5)));
    Variant flag(true);
    Variant number(123456);
    tools->CopyMemory(number, flag, 2); // only the type tag moves: the bytes now read as a boolean
    EXPECT_EQ(number.type(), Variant::Type::Boolean);
    Variant text(u"owned storage");
    // A string source is refused, and so is a count of 17, which is more than the 16 that moves a
    // whole value. Either refusal leaves target as it was.
    EXPECT_THROW(tools->CopyMemory(target, text, 16), tarnix::Error);
    EXPECT_THROW(tools->CopyMemory(target, source, 17), tarnix::Error);
    EXPECT_TRUE(equals(target, Variant(2.5))) << "a refused move changes nothing";
}
