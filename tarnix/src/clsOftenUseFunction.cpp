/*
 * Implements clsOftenUseFunction's helpers: extremes over variant lists, a byte copy between plain
 * variants, sorting, search and deletion of text between markers, sleeping and tick counts, key
 * and window calls through platform hooks, grid sort toggles, membership tests and a spreadsheet
 * export of a recordset. The deletion members build on SearchString and SearchStringMiddle, and
 * every marker member turns any failure into an error through reraised, naming the member and the
 * text it worked on. Object arguments pass through required, which turns a null pointer into
 * "object not set" before any use.
 */
#include "clsOftenUseFunction.h"

#include "AtomicFile.h"
#include "BlockRemoval.h"
#include "MarkerSearch.h"
#include "PlatformHooksState.h"
#include "ShellSort.h"
#include "Spreadsheet.h"
#include "Suppress.h"
#include "TempFolder.h"
#include "VariantImage.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

namespace tarnix {

namespace {

// Virtual key codes that isPressShift, isPressCtrl and isPressAlt pass to GetAsyncKeyStateEx.
constexpr std::int32_t kVirtualKeyShift = 0x10;
constexpr std::int32_t kVirtualKeyControl = 0x11;
constexpr std::int32_t kVirtualKeyMenu = 0x12;

// The error being handled, raised again with a marker member's source; its description is the
// text the member worked on, CR LF, and the description of the original error.
Error reraised(const char16_t* source, std::u16string_view workingText)
{
    // Used when the caught exception carries no error number.
    std::int32_t number = kErrInvalidCall;
    std::u16string description;
    try {
        // Rethrows the exception being handled to classify it, so reraised may only be called
        // inside a catch block.
        throw;
    } catch (const Error& e) {
        number = e.number();
        description = e.description();
    } catch (const std::bad_alloc&) {
        number = kErrOutOfMemory;
        description = runtimeError(kErrOutOfMemory).description();
    } catch (const std::exception& e) {
        description = utf8ToUtf16(e.what());
    } catch (...) {
        description = runtimeError(kErrInvalidCall).description();
    }
    // Example: source " SearchString(): " with text "abc" gives the description "abc", CR LF, then
    // the original description, under the original number.
    return Error(number, source, std::u16string(workingText) + u"\r\n" + description);
}

template <class T>
T* required(T* object)
{
    if (!object)
        throw runtimeError(kErrObjectNotSet);
    return object;
}

// The first value kept while walking the others: a later one replaces it when better.
Variant extreme(const std::vector<Variant>& args, int better)
{
    // An empty list raises a subscript error.
    if (args.empty())
        throw runtimeError(kErrSubscript);
    Variant held = args.front();
    for (const Variant& value : args)
        if (const std::optional<int> order = compare(value, held); order && *order == better)
            held = value;
    return held;
}

// The top bit of the 16-bit key state marks a key held down.
bool keyIsDown(std::int32_t state) { return (state & 0x8000) != 0; }

// The length of a value's text; nullopt for Null, whose length is Null too.
std::optional<std::size_t> textLength(const Variant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toText().size();
}

// Steps 5-8 of the export: caption, field names and records on the sheet, widening each column
// to its longest text.
Sheet layOutSheet(IRecordset& records, const std::u16string& caption, const std::vector<std::u16string>& names)
{
    Sheet sheet;
    // upper is the last field index; the caption sits in row 2 over the middle column, so 5 names
    // give column 3.
    const int upper = static_cast<int>(names.size()) - 1;
    sheet.put(2, upper / 2 + 1, Variant(caption));
    for (int c = 1; c <= upper + 1; ++c) {
        // Field names fill row 4 and set each column's starting width; records start in row 5.
        sheet.put(4, c, Variant(names[static_cast<std::size_t>(c - 1)]));
        sheet.setColumnWidth(c, names[static_cast<std::size_t>(c - 1)].size());
    }
    std::int32_t count = 0;
    // A failing RecordCount leaves the sheet without records.
    quietly([&] { count = records.RecordCount(); });
    for (std::int32_t r = 1; r <= count; ++r) {
        for (int c = 1; c <= upper + 1; ++c)
            quietly([&] {
                const Variant value = records.FieldValue(c - 1);
                sheet.put(static_cast<int>(r) + 4, c, value);
                // Null values never widen a column.
                if (const auto length = textLength(value); length && *length > sheet.columnWidth(c))
                    sheet.setColumnWidth(c, *length);
            });
        // The recordset moves once per row, after all its cells.
        quietly([&] { records.MoveNext(); });
    }
    return sheet;
}

} // namespace

Variant clsOftenUseFunction::getMax(const std::vector<Variant>& args) { return extreme(args, 1); }

Variant clsOftenUseFunction::getMin(const std::vector<Variant>& args) { return extreme(args, -1); }

void clsOftenUseFunction::Swap(Variant& first, Variant& second) { std::swap(first, second); }

void clsOftenUseFunction::CopyMemory(Variant& Destional, Variant& source, std::int32_t length)
{
    if (length < 0 || length > 16)
        throw runtimeError(kErrInvalidCall); // beyond a variant's 16 bytes
    // Both variants must be plain values; a string, object or array throws before anything
    // changes.
    VariantImage target = imageOf(Destional);
    const VariantImage from = imageOf(source);
    // The leading length bytes are copied, tag bytes included: 16 copies everything; 8 takes the
    // source's tag but keeps the destination's value bytes.
    std::memmove(target.data(), from.data(), static_cast<std::size_t>(length));
    // Destional changes only when fromImage accepts the mixed image.
    Destional = fromImage(target);
}

void clsOftenUseFunction::ShellSortAny(Variant& arr, std::int32_t numEls, VARIANT_BOOL descending)
{
    // A value that is not an array is left untouched.
    if (arr.isArray())
        shellSortElements(arr.array(), numEls, descending != VARIANT_FALSE);
}

void clsOftenUseFunction::ShellSortAny2Bound(Variant& arr, std::int32_t pointCompareNum, VARIANT_BOOL descending)
{
    if (arr.isArray())
        shellSortRows(arr.array(), pointCompareNum, descending != VARIANT_FALSE);
}

std::vector<std::u16string> clsOftenUseFunction::SearchString(const std::u16string& inString,
    const std::u16string& beginStr, const std::u16string& endStr)
{
    std::size_t position = 0;
    try {
        return markedBlocks(inString, beginStr, endStr, position);
    } catch (...) {
        // The error shows inString from position onward; a position past the end gives empty text.
        throw reraised(u" SearchString(): ", std::u16string_view(inString).substr(std::min(position, inString.size())));
    }
}

void clsOftenUseFunction::SleepProgram(std::int32_t dwMilliseconds)
{
    if (dwMilliseconds <= 0)
        return;
    // Example: 1500 ms becomes 1 s and 500000000 ns.
    timespec wait {dwMilliseconds / 1000, static_cast<long>(dwMilliseconds % 1000) * 1000000L};
    // An interrupted nanosleep writes the time left into wait, so the loop sleeps only the
    // remainder.
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) { }
}

std::int32_t clsOftenUseFunction::GetTickCountFromProgRun()
{
    timespec now {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    // Milliseconds on the boot-time clock, which also counts time spent suspended.
    const std::uint64_t milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Only the low 32 bits are kept, so the value wraps and turns negative after about 24.8 days.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds));
}

std::vector<std::u16string> clsOftenUseFunction::SearchStringMiddle(const std::u16string& inString,
    const std::u16string& beginStr, const std::u16string& endStr)
{
    try {
        std::vector<std::u16string> blocks = SearchString(inString, beginStr, endStr);
        cutToMiddles(blocks, beginStr.size(), endStr.size());
        return blocks;
    } catch (...) {
        // An error from SearchString is wrapped again, so the description holds this member's
        // whole input before SearchString's own text.
        throw reraised(u" SearchStringMiddle(): ", inString);
    }
}

std::int32_t clsOftenUseFunction::GetAsyncKeyStateEx(std::int32_t key)
{
    const PlatformHooks& hooks = platformHooks();
    // With no hook installed every key reads as up.
    return hooks.asyncKeyState ? static_cast<std::int32_t>(hooks.asyncKeyState(key)) : 0;
}

std::int32_t clsOftenUseFunction::BringAWindowToTop(IWindow* objForm)
{
    std::int32_t result = 0;
    quietly([&] {
        // A null window, a zero handle or a missing hook returns 0.
        const std::intptr_t handle = objForm ? objForm->hwnd() : 0;
        if (handle != 0 && platformHooks().bringWindowToTop)
            result = platformHooks().bringWindowToTop(handle);
    });
    return result;
}

VARIANT_BOOL clsOftenUseFunction::DeleteInStrIncludeBeginAndEnd(std::u16string& whichSourceStringBeDeleteFrom,
    const std::u16string& beginStr, const std::u16string& endStr)
{
    try {
        // Blocks are found in the current string first, then removed one after another.
        removeMarkedBlocksInTurn(whichSourceStringBeDeleteFrom,
            SearchString(whichSourceStringBeDeleteFrom, beginStr, endStr), beginStr, endStr);
        return VARIANT_TRUE;
    } catch (...) {
        throw reraised(u" DeleteInStrIncludeBeginAndEnd(): ", whichSourceStringBeDeleteFrom);
    }
}

VARIANT_BOOL clsOftenUseFunction::DeleteInStrMiddleNotIncludeBeginAndEnd(std::u16string& whichSourceStringBeDeleteFrom,
    const std::u16string& beginStr, const std::u16string& endStr)
{
    try {
        removeEachInTurn(whichSourceStringBeDeleteFrom,
            SearchStringMiddle(whichSourceStringBeDeleteFrom, beginStr, endStr));
        return VARIANT_TRUE;
    } catch (...) {
        throw reraised(u" DeleteInStrMiddleNotIncludeBeginAndEnd() ", whichSourceStringBeDeleteFrom);
    }
}

Variant clsOftenUseFunction::NullToSomething(const Variant& InputData, const Variant& returnValueIfNull)
{
    return InputData.isNull() ? returnValueIfNull : InputData;
}

void clsOftenUseFunction::TDB_OrderByArray(IArrayGrid* objTDB, IXArray* XArray, std::int16_t ColIndex,
    std::int32_t& lngColShouldBeStaticSave, VARIANT_BOOL& bolAscendShouldBeStaticSave,
    std::int32_t TDBConst__XORDER_DESCEND, std::int32_t TDBConst__XORDER_ASCEND, std::int32_t TDBConst__XTYPE_STRING)
{
    IXArray& array = *required(XArray);
    // A repeat click on the column sorted ascending sorts it descending; any other column, or a
    // click after a descending sort, sorts ascending. The caller keeps both state arguments
    // between calls.
    const bool descendingNow = ColIndex == lngColShouldBeStaticSave && bolAscendShouldBeStaticSave != VARIANT_FALSE;
    array.QuickSort(0, array.UpperBound(1), ColIndex, descendingNow ? TDBConst__XORDER_DESCEND : TDBConst__XORDER_ASCEND,
        TDBConst__XTYPE_STRING);
    bolAscendShouldBeStaticSave = toVariantBool(!descendingNow);
    lngColShouldBeStaticSave = ColIndex;
    IArrayGrid& grid = *required(objTDB);
    // Adding new rows is allowed only during ReBind.
    grid.SetAllowAddNew(true);
    grid.ReBind();
    grid.SetAllowAddNew(false);
}

void clsOftenUseFunction::DataGrid_OrderByRecordset(std::int16_t ColIndex, IRecordset* Rs, IDataGrid* grdDataGrid,
    std::u16string& oldSortStringShouldBeStoreStatic)
{
    const std::u16string field = required(grdDataGrid)->ColumnDataField(ColIndex);
    // Example: saved "Name ASC" gives "Name DESC"; anything else, including "Name DESC" or another
    // field, gives "Name ASC".
    const std::u16string sort = field + (oldSortStringShouldBeStoreStatic == field + u" ASC" ? u" DESC" : u" ASC");
    oldSortStringShouldBeStoreStatic = sort;
    required(Rs)->SetSort(sort);
}

void clsOftenUseFunction::sendDataToExcel(IRecordset*& rsData, const std::u16string& excelCaption,
    const std::vector<std::u16string>& fieldName)
{
    // The name list must match the recordset's field count.
    if (static_cast<std::int32_t>(fieldName.size()) != required(rsData)->FieldCount())
        throw Error(kErrTarnix, u"sendToExcel",
            u"Sorry, Please check the fieldname array bound and the recordset field count to make them accord.");
    // atFirst is false only when MoveFirst failed; a recordset at both BOF and EOF is not moved.
    const bool atFirst = quietly([&] {
        if (!(rsData->IsBOF() && rsData->IsEOF()))
            rsData->MoveFirst();
    });
    bool installed = false;
    quietly([&] { installed = spreadsheetProgramInstalled(); });
    if (!atFirst || !installed)
        return; // "Sorry, You must install the Excel SoftWare at first!", suppressed: the export simply ends
    quietly([&] {
        const Sheet sheet = layOutSheet(*rsData, excelCaption, fieldName);
        const std::string folder = privateTempFolder();
        // The tick count is masked to 31 bits so the file name never holds a minus sign.
        const std::string file = folder + "sendToExcel-" + std::to_string(GetTickCountFromProgRun() & 0x7fffffff) + ".fods";
        // The spreadsheet program is started only after the write reports success.
        if (!folder.empty() && writeFileAtomically(file, sheet.flatOpenDocument()))
            openWithSpreadsheetProgram(file);
    });
    // The caller's pointer is cleared only when the export was attempted; the early return leaves
    // it set.
    rsData = nullptr;
}

VARIANT_BOOL clsOftenUseFunction::isPressCtrl() { return toVariantBool(keyIsDown(GetAsyncKeyStateEx(kVirtualKeyControl))); }

VARIANT_BOOL clsOftenUseFunction::isPressShift() { return toVariantBool(keyIsDown(GetAsyncKeyStateEx(kVirtualKeyShift))); }

VARIANT_BOOL clsOftenUseFunction::isPressAlt() { return toVariantBool(keyIsDown(GetAsyncKeyStateEx(kVirtualKeyMenu))); }

VARIANT_BOOL clsOftenUseFunction::isPressSomeKey(std::int32_t vbKeyValue)
{
    return toVariantBool(keyIsDown(GetAsyncKeyStateEx(vbKeyValue)));
}

VARIANT_BOOL clsOftenUseFunction::isExistInCollection(const Variant& item, ICollection* whichCollection)
{
    ICollection& collection = *required(whichCollection);
    const std::int32_t count = collection.Count();
    // A linear scan comparing each item with equals.
    for (std::int32_t i = 0; i < count; ++i)
        if (equals(collection.Item(i), item))
            return VARIANT_TRUE;
    return VARIANT_FALSE;
}

VARIANT_BOOL clsOftenUseFunction::isExistInDictionary(const Variant& item, IDictionary* whichDictionary)
{
    IDictionary& dictionary = *required(whichDictionary);
    // The dictionary is searched by its values, not its keys.
    for (const Variant& key : dictionary.Keys())
        if (equals(dictionary.Item(key), item))
            return VARIANT_TRUE;
    return VARIANT_FALSE;
}

VARIANT_BOOL clsOftenUseFunction::isExistInDataGridSelBookMarks(const Variant& item, ICollection* whichSelBookMarks)
{
    // Tests bookmarks exactly as isExistInCollection tests a collection.
    return isExistInCollection(item, whichSelBookMarks);
}

} // namespace tarnix
