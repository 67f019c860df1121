// The criteria of a recordset's Filter and Find: clauses "field operator value" joined by AND
// and OR (AND binds first) with parentheses. Operators = <> < > <= >= and LIKE, whose pattern
// takes * or % for any run of characters. Values are 'text' (a doubled ' stands for one),
// #date# or a number. Text compares without regard to letter case, as the client cursor does;
// a field holding a number compares with a #date# as the date serial it is.
// A criterion is parsed once; testing a row is one walk over its clauses. Any number of clauses
// may be joined; parentheses nest at most 200 deep (deeper is a criterion that cannot be read).
// Criteria made only of LIKE clauses on text columns can also be said in the engine's SQL, which
// tests a row where it lies instead of handing its text over first.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// A row's field values, in field order.
using RowPredicate = std::function<bool(const QVariant* row)>;

struct Criteria {
    RowPredicate test;
    // The same test as an SQL expression, when the engine answers it as test does for every row:
    // LIKE clauses on the fields textColumn names, whose patterns hold only ASCII characters and
    // characters without letter case (the engine folds the case of ASCII letters only), joined
    // by AND, OR and parentheses. None for any other criteria.
    std::optional<QString> sql;
};

// Parses the criteria; fieldIndex maps a field name to its index in a row (throwing for an
// unknown name), textColumn gives the quoted column of a field index that holds text and none
// for other fields (without it the criteria have no SQL form). AppError BadFilter when the text
// cannot be read.
Criteria parseCriteria(const QString& text, const std::function<int(const QString&)>& fieldIndex,
                       const std::function<std::optional<QString>(int)>& textColumn = {});

// The order of two field values for sorting: Null first, numbers and dates by value, text
// without regard to letter case. Returns <0, 0 or >0.
int compareFieldValues(const QVariant& a, const QVariant& b);
