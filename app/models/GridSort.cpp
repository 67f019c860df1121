#include "models/GridSort.h"

#include "models/GridColumns.h"
#include "platform/ComponentLoader.h"
#include "platform/DateSerial.h"
#include "platform/ErrorStyles.h"
#include "platform/Recordset.h"

#include <tarnix/Tarnix.h>

namespace {

tarnix::Variant toVariant(const QVariant& value)
{
    if (value.isNull())
        return tarnix::Variant::null();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return tarnix::Variant(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return tarnix::Variant(value.toLongLong());
    case QMetaType::Double:
        return tarnix::Variant(value.toDouble());
    case QMetaType::QDateTime:
        return tarnix::Variant(tarnix::Date{toDateSerial(value.toDateTime())});
    default:
        return tarnix::Variant(value.toString().toStdU16String());
    }
}

// The recordset as Tarnix sees it.
class RecordsetAdapter final : public tarnix::IRecordset {
public:
    explicit RecordsetAdapter(Recordset& rs) : rs_(rs) {}
    void SetSort(const std::u16string& sortText) override
    {
        try {
            rs_.setSort(QString::fromStdU16String(sortText));
        } catch (const AppError& e) {
            throw tarnix::Error(e.number(), e.source().toStdU16String(), e.description().toStdU16String());
        }
    }
    std::int32_t FieldCount() override { return rs_.fieldCount(); }
    tarnix::Variant FieldValue(std::int32_t index) override { return toVariant(rs_.field(index).value()); }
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
        if (index < 0 || index >= gridColumns.size())
            throw tarnix::Error(9, u"DataGrid", u"Subscript out of range");
        return gridColumns.at(index).field.toStdU16String();
    }
};

} // namespace

void DataGrid_OrderByRecordset(int colIndex, Recordset& rs, QString& sortOrder)
{
    const auto tools = componentLoader::create<tarnix::_clsOftenUseFunction>(tarnix::CLSID_clsOftenUseFunction);
    RecordsetAdapter recordset(rs);
    GridAdapter grid;
    std::u16string order = sortOrder.toStdU16String();
    try {
        tools->DataGrid_OrderByRecordset(std::int16_t(colIndex), &recordset, &grid, order);
    } catch (const tarnix::Error& e) {
        throw AppError(e.number(), QString::fromStdU16String(e.source()), QString::fromStdU16String(e.description()));
    }
    sortOrder = QString::fromStdU16String(order);
}
