// One prepared statement of the engine, with the conversions between stored values and
// QVariant that the whole data layer shares: date columns (declared DATE/TIME) read as
// QDateTime from their date serial, yes/no columns (declared YESNO) read as bool and are
// written as -1/0, a NULL reads as a null QVariant. Preparing costs a parse of the text;
// each step returns one row.
#pragma once

#include <QString>
#include <QByteArrayView>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// How a column's values are read and written, from its declared type.
enum class ColumnKind { Plain, Date, YesNo };

class SqliteStatement {
public:
    // Prepares exactly one statement; AppError StatementFailed when the engine refuses it or
    // when text other than blanks and ";" follows it.
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds parameter index (1-based); the value is written as the kind says.
    void bind(int index, const QVariant& value, ColumnKind kind = ColumnKind::Plain);
    // Runs to the next row: true when a row is ready, false when the statement is done.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    ColumnKind columnKind(int column) const;
    // Whether the column is declared as text (its type names CHAR, CLOB or TEXT), so that it
    // holds its values as text.
    bool columnHoldsText(int column) const;
    QVariant value(int column, ColumnKind kind) const;
    // The value of column 0 as a whole number (keys and counts).
    qint64 int64(int column) const;
    // For reading many rows without converting them: a column as a number, as its UTF-8 text
    // (valid until the next step), and whether it is NULL.
    double number(int column) const;
    QByteArrayView utf8(int column) const;
    bool isNull(int column) const;
    const QString& sql() const { return sql_; }

private:
    [[noreturn]] void fail() const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

// The value as the engine stores it for a column of that kind (a date as its serial, a yes/no
// as -1 or 0); other values keep their type.
QVariant storedValue(const QVariant& value, ColumnKind kind);
