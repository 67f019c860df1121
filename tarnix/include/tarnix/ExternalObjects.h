// The caller's objects that Tarnix members work on: database fields and recordsets, grids, the
// array object of a grid, windows, collections and dictionaries. The program passes its own
// objects through these small interfaces; Tarnix uses them only during the call that receives
// them and never keeps or releases them. A failing operation throws tarnix::Error.
#pragma once

#include "tarnix/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarnix {

// A field of a database row; long-data (byte) fields carry attribute flag 128 and move in chunks.
class IField {
public:
    static constexpr std::int32_t adFldLong = 128;
    virtual std::int32_t Attributes() = 0;
    virtual Variant Value() = 0;
    // The stored length in bytes.
    virtual std::int32_t ActualSize() = 0;
    // Appends bytes to the stored value.
    virtual void AppendChunk(const std::vector<std::uint8_t>& bytes) = 0;
    // The next length bytes of the stored value (fewer at its end).
    virtual std::vector<std::uint8_t> GetChunk(std::int32_t length) = 0;

protected:
    ~IField() = default;
};

// An object with a Picture: cleared, then loaded from a picture file while that file exists.
class IPictureHolder {
public:
    virtual void ClearPicture() = 0;
    virtual void LoadPictureFromFile(const std::u16string& fileName) = 0;

protected:
    ~IPictureHolder() = default;
};

// A recordset positioned on a current record.
class IRecordset {
public:
    virtual void SetSort(const std::u16string& sortText) = 0;
    virtual std::int32_t FieldCount() = 0;
    // The value of field index (from 0) of the current record.
    virtual Variant FieldValue(std::int32_t index) = 0;
    virtual bool IsEOF() = 0;
    virtual bool IsBOF() = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveNext() = 0;
    virtual std::int32_t RecordCount() = 0;

protected:
    ~IRecordset() = default;
};

// A data grid bound to a recordset.
class IDataGrid {
public:
    // The data field name bound to the column at index; fails when there is no such column.
    virtual std::u16string ColumnDataField(std::int16_t index) = 0;

protected:
    ~IDataGrid() = default;
};

// A grid that shows an array object (TDB_OrderByArray's grid).
class IArrayGrid {
public:
    virtual void SetAllowAddNew(bool allow) = 0;
    // Refreshes the grid from its array.
    virtual void ReBind() = 0;

protected:
    ~IArrayGrid() = default;
};

// The array object behind an IArrayGrid.
class IXArray {
public:
    virtual std::int32_t UpperBound(std::int32_t dimension) = 0;
    // Sorts rows rowMin..rowMax on column by the order and type constants of the array object.
    virtual void QuickSort(std::int32_t rowMin, std::int32_t rowMax, std::int32_t column, std::int32_t order,
        std::int32_t type) = 0;

protected:
    ~IXArray() = default;
};

// A window; hwnd is its native handle, 0 when it has none.
class IWindow {
public:
    virtual std::intptr_t hwnd() = 0;

protected:
    ~IWindow() = default;
};

// A collection of values (also a grid's selected bookmarks), read by index from 0 to Count - 1.
class ICollection {
public:
    virtual std::int32_t Count() = 0;
    virtual Variant Item(std::int32_t index) = 0;

protected:
    ~ICollection() = default;
};

// A dictionary: its keys and the value stored under a key.
class IDictionary {
public:
    virtual std::vector<Variant> Keys() = 0;
    virtual Variant Item(const Variant& key) = 0;

protected:
    ~IDictionary() = default;
};

} // namespace tarnix
