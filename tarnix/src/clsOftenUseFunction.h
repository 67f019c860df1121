// clsOftenUseFunction: marker searches, small value utilities, Shell sorts, grid sorting, key
// state, sleeping, window raising, membership tests and the spreadsheet export. Stateless. The
// four marker members re-raise a failure with their own source and the text they worked on; the
// sleep, the tick count, window raising and the export after its first check suppress errors;
// the rest let errors reach the caller.
#pragma once

#include "ComObject.h"
#include "tarnix/clsOftenUseFunction.h"

namespace tarnix {

class clsOftenUseFunction final : public ComObject<_clsOftenUseFunction> {
public:
    Variant getMax(const std::vector<Variant>& args) override;
    Variant getMin(const std::vector<Variant>& args) override;
    void Swap(Variant& first, Variant& second) override;
    void CopyMemory(Variant& Destional, Variant& source, std::int32_t length) override;
    void ShellSortAny(Variant& arr, std::int32_t numEls, VARIANT_BOOL descending) override;
    void ShellSortAny2Bound(Variant& arr, std::int32_t pointCompareNum, VARIANT_BOOL descending) override;
    std::vector<std::u16string> SearchString(const std::u16string& inString, const std::u16string& beginStr,
        const std::u16string& endStr) override;
    void SleepProgram(std::int32_t dwMilliseconds) override;
    std::int32_t GetTickCountFromProgRun() override;
    std::vector<std::u16string> SearchStringMiddle(const std::u16string& inString, const std::u16string& beginStr,
        const std::u16string& endStr) override;
    std::int32_t GetAsyncKeyStateEx(std::int32_t key) override;
    std::int32_t BringAWindowToTop(IWindow* objForm) override;
    VARIANT_BOOL DeleteInStrIncludeBeginAndEnd(std::u16string& whichSourceStringBeDeleteFrom,
        const std::u16string& beginStr, const std::u16string& endStr) override;
    VARIANT_BOOL DeleteInStrMiddleNotIncludeBeginAndEnd(std::u16string& whichSourceStringBeDeleteFrom,
        const std::u16string& beginStr, const std::u16string& endStr) override;
    Variant NullToSomething(const Variant& InputData, const Variant& returnValueIfNull) override;
    void TDB_OrderByArray(IArrayGrid* objTDB, IXArray* XArray, std::int16_t ColIndex,
        std::int32_t& lngColShouldBeStaticSave, VARIANT_BOOL& bolAscendShouldBeStaticSave,
        std::int32_t TDBConst__XORDER_DESCEND, std::int32_t TDBConst__XORDER_ASCEND,
        std::int32_t TDBConst__XTYPE_STRING) override;
    void DataGrid_OrderByRecordset(std::int16_t ColIndex, IRecordset* Rs, IDataGrid* grdDataGrid,
        std::u16string& oldSortStringShouldBeStoreStatic) override;
    void sendDataToExcel(IRecordset*& rsData, const std::u16string& excelCaption,
        const std::vector<std::u16string>& fieldName) override;
    VARIANT_BOOL isPressCtrl() override;
    VARIANT_BOOL isPressShift() override;
    VARIANT_BOOL isPressAlt() override;
    VARIANT_BOOL isPressSomeKey(std::int32_t vbKeyValue) override;
    VARIANT_BOOL isExistInCollection(const Variant& item, ICollection* whichCollection) override;
    VARIANT_BOOL isExistInDictionary(const Variant& item, IDictionary* whichDictionary) override;
    VARIANT_BOOL isExistInDataGridSelBookMarks(const Variant& item, ICollection* whichSelBookMarks) override;
};

} // namespace tarnix
