// Sorting the article list by a clicked column header through Tarnix's DataGrid_OrderByRecordset:
// the first click on a column sorts on its field ascending, the next click on the same column
// descending, and the sort text is remembered by the caller between clicks. The recordset sorts
// in memory (one sort of its rows).
#pragma once

#include <QString>

class Recordset;

// Sorts rs on the field of grid column colIndex; sortOrder is the remembered sort text, updated.
// Failures (no such column, a recordset that cannot sort) are thrown as AppError.
void DataGrid_OrderByRecordset(int colIndex, Recordset& rs, QString& sortOrder);
