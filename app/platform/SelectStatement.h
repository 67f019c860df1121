// The parts of a select on one table or view that a recordset needs to write its rows back:
// the source's name and where the select list starts, so the row key can be selected in front
// of the list. Selects with DISTINCT, grouping, compound parts, joins or expressions in the list
// are not single-table selects: their rows cannot be written back. Parsing is one pass.
#pragma once

#include <QString>
#include <optional>

class SelectStatement {
public:
    static std::optional<SelectStatement> parseSingleTable(const QString& sql);

    const QString& source() const { return source_; }
    const QString& columns() const { return columns_; }
    // The statement with keyExpression selected in front of the select list.
    QString withKey(const QString& keyExpression) const;

private:
    QString sql_;
    QString source_;
    QString columns_;
    qsizetype listStart_ = 0;
};
