/*
 * Lets Tarnix's DataGrid_OrderByRecordset sort the article list by a header click, through two
 * adapters. RecordsetAdapter forwards each Tarnix call to the wrapped Recordset. GridAdapter
 * answers each column's bound field from gridColumns. The remembered sort text goes in and comes
 * back as UTF-16.
 */
#include "models/GridSort.h"

#include "models/GridColumns.h"
#include "platform/Recordset.h"
#include "platform/Tarnix.h"

namespace {

// The recordset as Tarnix sees it; its failures reach Tarnix as library errors.
class RecordsetAdapter final : public tarnix::IRecordset {
public:
    explicit RecordsetAdapter(Recordset& rs) : rs_(rs) {}
    void SetSort(const std::u16string& sortText) override
    {
        // An AppError from setSort is rethrown as tarnix::Error with the same number, source and
        // description, so Tarnix handles it as its own error.
        try {
            rs_.setSort(fromU16(sortText));
        } catch (const AppError& e) {
            throw tarnix::Error(e.number(), toU16(e.source()), toU16(e.description()));
        }
    }
    std::int32_t FieldCount() override { return rs_.fieldCount(); }
    tarnix::Variant FieldValue(std::int32_t index) override { return toTarnixVariant(rs_.field(index).value()); }
    bool IsEOF() override { return rs_.isEOF(); }
    bool IsBOF() override { return rs_.isBOF(); }
    void MoveFirst() override { rs_.moveFirst(); }
    void MoveNext() override { rs_.moveNext(); }
    std::int32_t RecordCount() override { return rs_.recordCount(); }

private:
    Recordset& rs_;
};

// The grid's columns as Tarnix sees them: each column's bound field.
class GridAdapter final : public tarnix::IDataGrid {
public:
    std::u16string ColumnDataField(std::int16_t index) override
    {
        // A column outside gridColumns gets the subscript error Tarnix handles, not an exception
        // from at().
        if (index < 0 || index >= gridColumns.size())
            throw tarnix::Error(tarnix::kErrSubscript, u"DataGrid", u"Subscript out of range");
        return toU16(gridColumns.at(index).field);
    }
};

} // namespace

void DataGrid_OrderByRecordset(int colIndex, Recordset& rs, QString& sortOrder)
{
    RecordsetAdapter recordset(rs);
    GridAdapter grid;
    std::u16string order = toU16(sortOrder);
    callTarnix([&] { newOftenUseFunction()->DataGrid_OrderByRecordset(std::int16_t(colIndex), &recordset, &grid, order); });
    // sortOrder is written back only after the call returns. If callTarnix throws, the caller's
    // text stays as it was.
    sortOrder = fromU16(order);
}
