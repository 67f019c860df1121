// The parts of a select on one table or view that a recordset needs to write its rows back:
// the source's name and where the select list starts, so the row key can be selected in front
// of the list. Selects with DISTINCT, grouping, compound parts, joins or expressions in the list
// are not single-table selects: their rows cannot be written back. Parsing is one pass.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class SelectStatement {
public:
    static std::optional<SelectStatement> parseSingleTable(const QString& sql);

    const QString& source() const { return source_; }
    const QString& columns() const { return columns_; }
    // The statement with keyExpression selected in front of the select list.
    QString withKey(const QString& keyExpression) const;
    // The statement selecting only keyExpression, of the rows that also meet condition when one
    // is given, in the same order; none for a statement with a limit or ordered by column number.
    std::optional<QString> keysOnly(const QString& keyExpression, const QString& condition = QString()) const;
    // Whether the select list shows the source's column of that name as it is (by "*" or by
    // its bare name, not renamed).
    bool showsColumn(const QString& name) const;
    // The statement that counts its rows (without its order, which a count does not need).
    QString countSql() const;

private:
    QString sql_;
    QString source_;
    QString columns_;
    qsizetype listStart_ = 0;
    qsizetype fromStart_ = 0;
    qsizetype sourceEnd_ = 0;
    qsizetype whereAt_ = -1;
    qsizetype orderAt_ = -1;
    qsizetype limitAt_ = -1;
    // Where the order clause ends: at the limit, or at the end of the statement.
    qsizetype orderEnd() const;
};

// The statement that counts the rows of any select.
QString countStatementOf(const QString& select);

// A view whose rows are one base table's rows joined with columns kept elsewhere (the news view
// over news_row and its pages). An update that sets only base columns, or a delete, whose
// condition names neither the view nor a column kept elsewhere, runs on the base table as it
// stands: the engine then changes the matched rows in place instead of first copying every
// matched row of the view with its long columns (the base table's own triggers remove what a
// deleted row kept elsewhere). An update that assigns the key stays on the view, whose trigger
// refuses it. Checking a statement is one pass over its text.
struct ViewOverTable {
    QString view;
    QString table;
    QString key;
    QStringList columnsElsewhere;

    // The statement on the base table, or the statement unchanged.
    QString route(const QString& sql) const;
};
