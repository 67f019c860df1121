// _clsOftenUseFunction: the interface of Tarnix's string, sort and system class. Its operations
// follow the dispatch base in this exact slot order. Texts are UTF-16 and positions count code
// units; marker searches return arrays with lower bound 0 (as vectors). Parameters that a member
// changes in the caller's variable are taken by non-const reference.
#pragma once

#include "tarnix/Component.h"
#include "tarnix/ExternalObjects.h"
#include "tarnix/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarnix {

class _clsOftenUseFunction : public IDispatch {
public:
    static constexpr const GUID& IID = IID__clsOftenUseFunction;

    // 1, 2: the greatest / smallest value (ties keep the earlier); at least one value.
    virtual Variant getMax(const std::vector<Variant>& args) = 0;
    virtual Variant getMin(const std::vector<Variant>& args) = 0;
    // 3: exchanges the two values.
    virtual void Swap(Variant& first, Variant& second) = 0;
    // 4: moves length bytes of the source variable's 16-byte image onto the destination's.
    virtual void CopyMemory(Variant& Destional, Variant& source, std::int32_t length) = 0;
    // 5: Shell sort of the first numEls elements of the one-dimensional array held in arr.
    virtual void ShellSortAny(Variant& arr, std::int32_t numEls, VARIANT_BOOL descending) = 0;
    // 6: Shell sort of the rows (second dimension) of arr on column pointCompareNum.
    virtual void ShellSortAny2Bound(Variant& arr, std::int32_t pointCompareNum, VARIANT_BOOL descending) = 0;
    // 7: every block from a begin marker to the next end marker, markers included, markers found
    // without regard to letter case; one empty element when there is none.
    virtual std::vector<std::u16string> SearchString(const std::u16string& inString, const std::u16string& beginStr,
        const std::u16string& endStr) = 0;
    // 8: blocks the calling thread.
    virtual void SleepProgram(std::int32_t dwMilliseconds) = 0;
    // 9: milliseconds since the system started, as a signed 32-bit number.
    virtual std::int32_t GetTickCountFromProgRun() = 0;
    // 10: the blocks of SearchString without their markers (a block with nothing between its
    // markers stays whole).
    virtual std::vector<std::u16string> SearchStringMiddle(const std::u16string& inString,
        const std::u16string& beginStr, const std::u16string& endStr) = 0;
    // 11: the key's asynchronous state, sign-extended (negative while down).
    virtual std::int32_t GetAsyncKeyStateEx(std::int32_t key) = 0;
    // 12: raises the window; non-zero on success, 0 when it cannot.
    virtual std::int32_t BringAWindowToTop(IWindow* objForm) = 0;
    // 13, 14: remove every marked block (markers included / only its middle) from the text.
    virtual VARIANT_BOOL DeleteInStrIncludeBeginAndEnd(std::u16string& whichSourceStringBeDeleteFrom,
        const std::u16string& beginStr, const std::u16string& endStr) = 0;
    virtual VARIANT_BOOL DeleteInStrMiddleNotIncludeBeginAndEnd(std::u16string& whichSourceStringBeDeleteFrom,
        const std::u16string& beginStr, const std::u16string& endStr) = 0;
    // 15: returnValueIfNull when InputData is Null (not when Empty), else InputData.
    virtual Variant NullToSomething(const Variant& InputData, const Variant& returnValueIfNull) = 0;
    // 16: sorts the array behind the grid on a clicked column, alternating ascending/descending.
    virtual void TDB_OrderByArray(IArrayGrid* objTDB, IXArray* XArray, std::int16_t ColIndex,
        std::int32_t& lngColShouldBeStaticSave, VARIANT_BOOL& bolAscendShouldBeStaticSave,
        std::int32_t TDBConst__XORDER_DESCEND, std::int32_t TDBConst__XORDER_ASCEND,
        std::int32_t TDBConst__XTYPE_STRING) = 0;
    // 17: sorts the recordset on the grid column's field: " ASC" first, " DESC" on the next click.
    virtual void DataGrid_OrderByRecordset(std::int16_t ColIndex, IRecordset* Rs, IDataGrid* grdDataGrid,
        std::u16string& oldSortStringShouldBeStoreStatic) = 0;
    // 18: lays the records out on a sheet and opens it with the desktop's spreadsheet program;
    // rsData is set to null afterwards. Only a field-name count that differs from the recordset's
    // field count fails; without a spreadsheet program the export just ends.
    virtual void sendDataToExcel(IRecordset*& rsData, const std::u16string& excelCaption,
        const std::vector<std::u16string>& fieldName) = 0;
    // 19-22: whether the key is down at the moment of the call.
    virtual VARIANT_BOOL isPressCtrl() = 0;
    virtual VARIANT_BOOL isPressShift() = 0;
    virtual VARIANT_BOOL isPressAlt() = 0;
    virtual VARIANT_BOOL isPressSomeKey(std::int32_t vbKeyValue) = 0;
    // 23-25: whether an element (a value of the dictionary, a selected bookmark) equals item.
    virtual VARIANT_BOOL isExistInCollection(const Variant& item, ICollection* whichCollection) = 0;
    virtual VARIANT_BOOL isExistInDictionary(const Variant& item, IDictionary* whichDictionary) = 0;
    virtual VARIANT_BOOL isExistInDataGridSelBookMarks(const Variant& item, ICollection* whichSelBookMarks) = 0;

protected:
    ~_clsOftenUseFunction() = default;
};

} // namespace tarnix
