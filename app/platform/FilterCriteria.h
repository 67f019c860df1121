// The criteria of a recordset's Filter and Find: clauses "field operator value" joined by AND
// and OR (AND binds first) with parentheses. Operators = <> < > <= >= and LIKE, whose pattern
// takes * or % for any run of characters. Values are 'text' (a doubled ' stands for one),
// #date# or a number. Text compares without regard to letter case, as the client cursor does;
// a field holding a number compares with a #date# as the date serial it is.
// A criterion is parsed once; testing a row is one walk over its clauses. Any number of clauses
// may be joined; parentheses nest at most 200 deep (deeper is a criterion that cannot be read).
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// A row's field values, in field order.
using RowPredicate = std::function<bool(const QVariant* row)>;

// Parses the criteria; fieldIndex maps a field name to its index in a row (throwing for an
// unknown name). AppError BadFilter when the text cannot be read.
RowPredicate parseCriteria(const QString& text, const std::function<int(const QString&)>& fieldIndex);

// The order of two field values for sorting: Null first, numbers and dates by value, text
// without regard to letter case. Returns <0, 0 or >0.
int compareFieldValues(const QVariant& a, const QVariant& b);
