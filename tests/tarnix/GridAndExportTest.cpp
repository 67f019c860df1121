// The members that drive the caller's objects: sorting a grid's recordset or array by a clicked
// column, membership tests on collections and dictionaries, and the spreadsheet export.
#include "TarnixTesting.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace tarnix;
using namespace tarnixtest;

namespace {

// A recordset over rows held in memory.
class MemoryRecordset : public IRecordset {
public:
    // FieldCount reports fields_ as given, whatever the rows hold, so the mismatch test can ask
    // for two fields with a single name. FieldValue reads row `current` through at(), so a read
    // past the last row throws std::out_of_range instead of reading outside the vector.
    explicit MemoryRecordset(std::vector<std::vector<Variant>> rows, std::int32_t fields) : rows_(std::move(rows)), fields_(fields) { }
    // Keeps every sort text in call order, so a test can check the whole sequence the member
    // produced, e.g. "NewsTitle ASC" then "NewsTitle DESC".
    void SetSort(const std::u16string& sortText) override { sorts.push_back(sortText); }
    std::int32_t FieldCount() override { return fields_; }
    Variant FieldValue(std::int32_t index) override { return rows_.at(current).at(static_cast<std::size_t>(index)); }
    bool IsEOF() override { return current >= rows_.size(); }
    // BOF depends only on emptiness, not on the cursor, so an empty recordset is at both BOF and
    // EOF.
    bool IsBOF() override { return rows_.empty(); }
    void MoveFirst() override { current = 0; }
    void MoveNext() override { ++current; }
    std::int32_t RecordCount() override { return static_cast<std::int32_t>(rows_.size()); }

    // Public so tests can read the sort texts and place the cursor directly, as the export test
    // does by starting at the end.
    std::vector<std::u16string> sorts;
    std::size_t current = 0;

private:
    std::vector<std::vector<Variant>> rows_;
    std::int32_t fields_;
};

// Maps column 0 to "NewsTitle" and 1 to "NewsDate"; any other index throws error 6148, which the
// sort test expects to come back to the caller unchanged.
class Columns : public IDataGrid {
public:
    std::u16string ColumnDataField(std::int16_t index) override
    {
        static const std::u16string names[] = {u"NewsTitle", u"NewsDate"};
        if (index < 0 || index > 1)
            throw tarnix::Error(6148, u"DataGrid", u"Invalid column index");
        return names[index];
    }
};

// One object serves as both the grid and its array, so the sort member is handed the same pointer
// twice. calls logs add-new switches and rebinds in order; sorts logs each QuickSort argument set.
class ArrayGrid : public IArrayGrid, public IXArray {
public:
    void SetAllowAddNew(bool allow) override { calls.push_back(allow ? u"allow" : u"forbid"); }
    void ReBind() override { calls.push_back(u"rebind"); }
    // Dimension 1 reports 9, so every recorded sort spans rows 0 to 9.
    std::int32_t UpperBound(std::int32_t dimension) override { return dimension == 1 ? 9 : 2; }
    void QuickSort(std::int32_t rowMin, std::int32_t rowMax, std::int32_t column, std::int32_t order, std::int32_t type) override
    {
        sorts.push_back({rowMin, rowMax, column, order, type});
    }
    std::vector<std::u16string> calls;
    std::vector<std::array<std::int32_t, 5>> sorts;
};

class Values : public ICollection {
public:
    explicit Values(std::vector<Variant> items) : items_(std::move(items)) { }
    std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
    // Indexes from 0 through at(); the member under test decides how many items it visits through
    // Count.
    Variant Item(std::int32_t index) override { return items_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<Variant> items_;
};

class Dictionary : public IDictionary {
public:
    std::vector<Variant> Keys() override { return {Variant(u"k1"), Variant(u"k2")}; }
    // Returns "v1" for key "k1" and the integer 2 for any other key, so the values are "v1" and 2
    // while the keys are "k1" and "k2".
    Variant Item(const Variant& key) override { return equals(key, Variant(u"k1")) ? Variant(u"v1") : Variant(2); }
};

} // namespace

TEST(GridSort, RecordsetSortCyclesAscendingDescending)
{
    auto tools = newOftenUseFunction();
    MemoryRecordset records({}, 2);
    Columns grid;
    std::u16string remembered;
    // Clicks 0,0,0 alternate ASC/DESC/ASC against the remembered text; clicking 1 starts at ASC;
    // returning to 0 starts at ASC again because the remembered text then names NewsDate. The
    // recordset has no rows, so only the sort texts are checked.
    for (const std::int16_t column : {0, 0, 0, 1, 0})
        tools->DataGrid_OrderByRecordset(column, &records, &grid, remembered);
    EXPECT_EQ(records.sorts, (std::vector<std::u16string> {u"NewsTitle ASC", u"NewsTitle DESC", u"NewsTitle ASC",
                                 u"NewsDate ASC", u"NewsTitle ASC"}));
    EXPECT_EQ(remembered, u"NewsTitle ASC");

    // The lower-case text does not equal "NewsTitle ASC", so the click is treated as a new column
    // and sorts ascending instead of flipping to DESC.
    remembered = u"newstitle ASC";
    tools->DataGrid_OrderByRecordset(0, &records, &grid, remembered);
    EXPECT_EQ(remembered, u"NewsTitle ASC") << "the remembered text compares exactly";
    try {
        tools->DataGrid_OrderByRecordset(5, &records, &grid, remembered);
        ADD_FAILURE() << "a missing column must fail";
    } catch (const tarnix::Error& e) {
        EXPECT_EQ(e.number(), 6148);
    }
}

// Remembered column -1 matches no column, so the first click on 2 sorts ascending; the second
// click on 2 flips to descending; the click on 1 is a new column and sorts ascending again,
// leaving column 1 and ascending remembered.
TEST(GridSort, ArraySortAlternatesAndRefreshesTheGrid)
{
    auto tools = newOftenUseFunction();
    ArrayGrid grid;
    std::int32_t rememberedColumn = -1;
    VARIANT_BOOL rememberedAscending = VARIANT_FALSE;
    const std::int32_t descend = 1, ascend = 0, text = 2;
    tools->TDB_OrderByArray(&grid, &grid, 2, rememberedColumn, rememberedAscending, descend, ascend, text);
    tools->TDB_OrderByArray(&grid, &grid, 2, rememberedColumn, rememberedAscending, descend, ascend, text);
    tools->TDB_OrderByArray(&grid, &grid, 1, rememberedColumn, rememberedAscending, descend, ascend, text);
    ASSERT_EQ(grid.sorts.size(), 3u);
    EXPECT_EQ(grid.sorts[0], (std::array<std::int32_t, 5> {0, 9, 2, ascend, text}));
    EXPECT_EQ(grid.sorts[1], (std::array<std::int32_t, 5> {0, 9, 2, descend, text}));
    EXPECT_EQ(grid.sorts[2], (std::array<std::int32_t, 5> {0, 9, 1, ascend, text}));
    EXPECT_EQ(rememberedColumn, 1);
    EXPECT_EQ(rememberedAscending, VARIANT_TRUE);
    // Three sorts leave nine calls; only the first three are checked, in order: allow adding rows,
    // rebind, forbid adding rows.
    EXPECT_EQ(grid.calls.size(), 9u);
    EXPECT_EQ(std::vector<std::u16string>(grid.calls.begin(), grid.calls.begin() + 3),
        (std::vector<std::u16string> {u"allow", u"rebind", u"forbid"}));
}

TEST(Membership, CollectionsDictionariesAndBookmarks)
{
    auto tools = newOftenUseFunction();
    Values bookmarks({Variant(3), Variant(u"b"), Variant::null()});
    Values empty({});
    Dictionary dictionary;
    // 3.0 matches the stored integer 3, so numbers compare by value across types, while "B" does
    // not match "b" and Null does not match even the stored Null.
    EXPECT_EQ(tools->isExistInCollection(Variant(3.0), &bookmarks), VARIANT_TRUE);
    EXPECT_EQ(tools->isExistInCollection(Variant(u"B"), &bookmarks), VARIANT_FALSE) << "exact comparison";
    EXPECT_EQ(tools->isExistInCollection(Variant::null(), &bookmarks), VARIANT_FALSE) << "Null equals nothing";
    EXPECT_EQ(tools->isExistInCollection(Variant(1), &empty), VARIANT_FALSE);
    EXPECT_EQ(tools->isExistInDataGridSelBookMarks(Variant(u"b"), &bookmarks), VARIANT_TRUE);
    EXPECT_EQ(tools->isExistInDictionary(Variant(u"v1"), &dictionary), VARIANT_TRUE);
    EXPECT_EQ(tools->isExistInDictionary(Variant(2), &dictionary), VARIANT_TRUE);
    // Membership is tested against the dictionary's values, so "v1" and 2 are found but the key
    // "k1" is not.
    EXPECT_EQ(tools->isExistInDictionary(Variant(u"k1"), &dictionary), VARIANT_FALSE) << "keys are not values";
}

namespace {

// A PATH whose xdg-mime names a spreadsheet program (or none) and whose xdg-open copies the file
// it is given to copyTo, so the export can be followed without a desktop.
class FakeDesktop {
public:
    // bin_ is put first on PATH so its scripts shadow any installed xdg-mime and xdg-open; the
    // destructor restores the saved PATH.
    FakeDesktop(bool withSpreadsheetProgram, const QString& copyTo)
        : bin_(freshFolder(QStringLiteral("bin"))), savedPath_(qgetenv("PATH"))
    {
        // With no program wanted, xdg-mime prints nothing and exits 0, which the export treats as
        // no spreadsheet program being installed.
        script(QStringLiteral("xdg-mime"), withSpreadsheetProgram ? "echo libreoffice-calc.desktop\n" : "exit 0\n");
        // Copying to a ".part" name and then renaming makes the copy appear complete at once, so
        // waitForFile never reads a half-written file.
        script(QStringLiteral("xdg-open"), "cp \"$1\" \"" + copyTo.toUtf8() + ".part\" && mv \"" + copyTo.toUtf8()
                + ".part\" \"" + copyTo.toUtf8() + "\"\n");
        qputenv("PATH", bin_.toUtf8() + ":" + savedPath_);
    }
    ~FakeDesktop() { qputenv("PATH", savedPath_); }

private:
    void script(const QString& name, const QByteArray& body)
    {
        const QString path = bin_ + QStringLiteral("/") + name;
        writeFile(path, "#!/bin/sh\n" + body);
        // Owner read, write and execute, so the shell can run the script through its "#!/bin/sh"
        // line.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString bin_;
    QByteArray savedPath_;
};

// The text of every cell, row by row ("" for an empty cell).
QList<QStringList> cellTexts(const QString& sheet)
{
    QList<QStringList> rows;
    // Splitting on the row start tag and dropping the first piece removes the text before the
    // first row; each remaining piece holds one row and its cells.
    for (const QString& row : sheet.split(QStringLiteral("<table:table-row>")).mid(1)) {
        QStringList cells;
        for (const QString& cell : row.split(QStringLiteral("<table:table-cell")).mid(1)) {
            const qsizetype open = cell.indexOf(QStringLiteral("<text:p>"));
            // 8 is the length of "<text:p>": for a cell whose "<text:p>" starts at index k, the
            // text runs from k+8 up to "</text:p>", e.g. "22". A cell with no paragraph gives an
            // empty string.
            cells.append(open < 0 ? QString() : cell.mid(open + 8, cell.indexOf(QStringLiteral("</text:p>")) - open - 8));
        }
        rows.append(cells);
    }
    return rows;
}

QByteArray waitForFile(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    // The copy is made by the script, so the test polls every 20 ms for up to 10 s; after that it
    // reads anyway and the caller's emptiness check fails.
    while (!QFile::exists(path) && timer.elapsed() < 10000)
        QThread::msleep(20);
    return readFile(path);
}

} // namespace

TEST(SpreadsheetExport, FieldNamesMustMatchTheRecordsetsFields)
{
    auto tools = newOftenUseFunction();
    MemoryRecordset records({{Variant(1), Variant(u"a")}}, 2);
    IRecordset* rs = &records;
    try {
        // One name against two fields raises the kErrTarnix error checked below.
        tools->sendDataToExcel(rs, u"Caption", {u"Only one"});
        ADD_FAILURE() << "a count mismatch must fail";
    } catch (const tarnix::Error& e) {
        EXPECT_EQ(e.number(), kErrTarnix);
        EXPECT_EQ(e.source(), u"sendToExcel");
        EXPECT_EQ(e.description(),
            u"Sorry, Please check the fieldname array bound and the recordset field count to make them accord.");
    }
    // On this failure the caller's recordset variable is left pointing at the recordset, unlike a
    // completed export, which clears it.
    EXPECT_EQ(rs, &records);
}

TEST(SpreadsheetExport, WithoutASpreadsheetProgramTheExportSimplyEnds)
{
    // The "must install" error goes to the export's own suppressing handler: the caller sees a
    // normal return, nothing is opened and the member ends before releasing the recordset.
    const QString copy = freshFolder(QStringLiteral("sheet")) + QStringLiteral("/copy.fods");
    FakeDesktop desktop(false, copy);
    auto tools = newOftenUseFunction();
    MemoryRecordset records({{Variant(1)}}, 1);
    IRecordset* rs = &records;
    EXPECT_NO_THROW(tools->sendDataToExcel(rs, u"Caption", {u"Id"}));
    EXPECT_EQ(rs, &records);
    // Gives any stray xdg-open run time to produce the copy before asserting that none appeared.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST(SpreadsheetExport, SheetIsLaidOutAndOpenedWithTheDesktopsProgram)
{
    const QString copy = freshFolder(QStringLiteral("sheet")) + QStringLiteral("/copy.fods");
    FakeDesktop desktop(true, copy);
    auto tools = newOftenUseFunction();
    // Three fields over two records: a Null field gives an empty cell, true gives "TRUE", and the
    // markup characters must come out escaped.
    MemoryRecordset records({{Variant(1), Variant(u"A headline that is long"), Variant::null()},
                                {Variant(22), Variant(u"<Short & sweet>"), Variant(true)}},
        3);
    records.current = 2; // at the end: the export starts from the first record
    IRecordset* rs = &records;
    tools->sendDataToExcel(rs, u"新闻列表", {u"newsID", u"Title", u"IsNew"});
    EXPECT_EQ(rs, nullptr) << "the caller's recordset variable is released";

    const QString sheet = QString::fromUtf8(waitForFile(copy));
    ASSERT_FALSE(sheet.isEmpty());
    const QList<QStringList> rows = cellTexts(sheet);
    const QStringList none {QString(), QString(), QString()};
    // Three fields give a column upper bound of 2, so 2 / 2 + 1 = 2 places the caption in the
    // second column; rows 1 and 3 stay empty and each still has three cells.
    EXPECT_EQ(rows, (QList<QStringList> {none, {QString(), QStringLiteral("新闻列表"), QString()}, none,
                        {QStringLiteral("newsID"), QStringLiteral("Title"), QStringLiteral("IsNew")},
                        {QStringLiteral("1"), QStringLiteral("A headline that is long"), QString()},
                        {QStringLiteral("22"), QStringLiteral("&lt;Short &amp; sweet&gt;"), QStringLiteral("TRUE")}}))
        << "caption in row 2, column upper bound / 2 + 1; names in row 4; records from row 5";
    EXPECT_TRUE(sheet.contains(QStringLiteral("table:name=\"Sheet1\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("fo:text-align=\"center\"")));
    // Widths in characters: "newsID" 6, the longest title 23, "IsNew" 5 ("True" is shorter).
    for (const char* width : {"co1\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"1.20cm",
             "co2\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"4.60cm",
             "co3\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"1.00cm"})
        EXPECT_TRUE(sheet.contains(QLatin1String(width))) << width;
}
