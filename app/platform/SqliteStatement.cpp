/*
 * Wraps one prepared engine statement and converts between the engine's stored values and
 * QVariant. Writes go through storedValue, which turns dates into serials and yes/no values into
 * -1 or 0 before bind picks the engine type. Reads go through value, which dispatches on the
 * ColumnKind the caller passes (usually from columnKind) to dateValue, a non-zero test or
 * plainValue. Each engine error reported by the code below ends in fail, which throws a data error
 * built from the connection's current error code. The usual order is construct, bind, step until
 * false, then reset before binding again.
 */
#include "platform/SqliteStatement.h"

#include "platform/DataErrors.h"
#include "platform/DateSerial.h"

#include <sqlite3.h>

namespace {

// Whether what follows a statement, up to end, is only blanks and semicolons.
bool isBlankTail(const char16_t* tail, const char16_t* end)
{
    // A null tail counts as blank, because the loop then never runs.
    for (const char16_t* c = tail; c && c < end; ++c)
        if (!QChar(*c).isSpace() && *c != u';')
            return false;
    return true;
}

QVariant dateValue(sqlite3_stmt* stmt, int column)
{
    // A date stored as a number is a serial; any other stored form, such as text, is returned as
    // its text unchanged.
    const int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return fromDateSerial(sqlite3_column_double(stmt, column));
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
}

QVariant plainValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, column);
        // A value that survives the round trip through 32 bits stays an int: 42 comes back as
        // qint32, while 3000000000 stays qint64.
        return v == qint64(qint32(v)) ? QVariant(qint32(v)) : QVariant(v);
    }
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default: // the file stores UTF-8; Qt's decoder is quicker than the engine's conversion
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
    }
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::Short:
        return true;
    default: return false;
    }
}

// A text written to a yes/no column: "True" and "False" in any letter case, or a number.
// Other text is kept and stored as true, being non-zero.
QVariant yesNoOfText(const QString& text)
{
    // Blanks around the text are ignored for the tests, but text that matches nothing is returned
    // untrimmed.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return -1;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    const double number = t.toDouble(&ok);
    // Any parsable number maps to -1 or 0: "2.5" gives -1 and "0" gives 0, while "maybe" stays
    // text.
    return ok ? QVariant(number != 0 ? -1 : 0) : QVariant(text);
}

} // namespace

QVariant storedValue(const QVariant& value, ColumnKind kind)
{
    if (value.isNull())
        return {};
    // An invalid date or date-time is stored as NULL rather than as a serial.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().isValid() ? QVariant(toDateSerial(value.toDateTime())) : QVariant();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? QVariant(toDateSerial(value.toDate())) : QVariant();
    // A bool becomes -1 or 0 in any column, but a number only in a yes/no column, so 5 becomes -1
    // there and stays 5 elsewhere.
    if (value.typeId() == QMetaType::Bool || (kind == ColumnKind::YesNo && isNumber(value)))
        return value.toDouble() != 0 ? -1 : 0;
    if (kind == ColumnKind::YesNo && value.typeId() == QMetaType::QString)
        return yesNoOfText(value.toString());
    return value;
}

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db), sql_(sql)
{
    const void* tail = nullptr;
    // The statement's real length: a NUL inside it must not end it unseen.
    const char16_t* text = reinterpret_cast<const char16_t*>(sql.utf16());
    // The length is in bytes, twice the UTF-16 unit count, and tail receives the position where
    // the first statement ends.
    if (sqlite3_prepare16_v2(db_, text, int(sql.size() * sizeof(char16_t)), &stmt_, &tail) != SQLITE_OK)
        fail();
    // The statement is finalized here because a constructor that throws leaves no object for the
    // destructor to clean up.
    if (!isBlankTail(static_cast<const char16_t*>(tail), text + sql.size())) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throwDataError(DataError::StatementFailed, QStringLiteral("Characters found after end of SQL statement. (%1)").arg(sql));
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// Every branch ends in throwDataError, and the declaration marks fail as never returning, so
// callers put nothing after it.
void SqliteStatement::fail() const
{
    const int code = sqlite3_errcode(db_);
    if (code == SQLITE_NOTADB)
        throwDataError(DataError::UnrecognizedFormat, QString::fromUtf8(sqlite3_db_filename(db_, "main")));
    if (code == SQLITE_CORRUPT)
        throwDataError(DataError::StatementFailed,
                       QStringLiteral("The database file is damaged and cannot be read (%1).")
                           .arg(QString::fromUtf8(sqlite3_db_filename(db_, "main"))));
    throwDataError(DataError::StatementFailed,
                   QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(" (") + sql_ + QLatin1Char(')'));
}

void SqliteStatement::bind(int index, const QVariant& value, ColumnKind kind)
{
    const QVariant v = storedValue(value, kind);
    int rc = SQLITE_OK;
    // The switch sees the converted value, so a bool has already become an int and a date a double
    // here.
    switch (v.typeId()) {
    case QMetaType::UnknownType: rc = sqlite3_bind_null(stmt_, index); break;
    case QMetaType::Double: case QMetaType::Float: rc = sqlite3_bind_double(stmt_, index, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, since b goes out of scope at the end
        // of this case.
        rc = sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        if (isNumber(v)) {
            rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
        } else {
            const QString s = v.toString();
            // The length is in bytes: s.size() UTF-16 units times two.
            rc = sqlite3_bind_text16(stmt_, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK)
        fail();
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset before throwing so that it can be stepped again from the start.
    sqlite3_reset(stmt_);
    fail();
}

void SqliteStatement::reset()
{
    sqlite3_reset(stmt_);
    // Clearing bindings sets every parameter back to NULL, so a parameter left unbound on the next
    // run does not keep an earlier value.
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(stmt_); }

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(stmt_, column)));
}

ColumnKind SqliteStatement::columnKind(int column) const
{
    // The declared type is null for an expression column; it is read as empty and so gives Plain.
    const char* declared = sqlite3_column_decltype(stmt_, column);
    const QByteArray type = QByteArray(declared ? declared : "").toUpper();
    // These are substring tests on the upper-cased type, with yes/no tested first: "BOOLEAN" gives
    // YesNo, "DATETIME" gives Date and "INTEGER" gives Plain.
    if (type.contains("YESNO") || type.contains("BOOL"))
        return ColumnKind::YesNo;
    if (type.contains("DATE") || type.contains("TIME"))
        return ColumnKind::Date;
    return ColumnKind::Plain;
}

bool SqliteStatement::columnHoldsText(int column) const
{
    const char* declared = sqlite3_column_decltype(stmt_, column);
    const QByteArray type = QByteArray(declared ? declared : "").toUpper();
    // "VARCHAR(20)" matches CHAR, while a column with no declared type matches nothing.
    return type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT");
}

QVariant SqliteStatement::value(int column, ColumnKind kind) const
{
    // NULL is tested first, so a NULL never reaches the kind conversions below.
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL)
        return {};
    switch (kind) {
    case ColumnKind::Date: return dateValue(stmt_, column);
    // Any non-zero number reads true, so a stored -1 reads true.
    case ColumnKind::YesNo: return sqlite3_column_double(stmt_, column) != 0;
    case ColumnKind::Plain: break;
    }
    return plainValue(stmt_, column);
}

qint64 SqliteStatement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::number(int column) const { return sqlite3_column_double(stmt_, column); }

QByteArrayView SqliteStatement::utf8(int column) const
{
    // The text is fetched before the byte count so that the count measures its UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column gives a null pointer and so an empty view.
    return QByteArrayView(text, text ? sqlite3_column_bytes(stmt_, column) : 0);
}

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
