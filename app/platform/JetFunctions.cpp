#include "platform/JetFunctions.h"

#include "platform/DateSerial.h"
#include "platform/ErrorStyles.h"

#include <sqlite3.h>

#include <cmath>

namespace jet {

namespace {

std::function<QDateTime()>& clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// The argument as a number, or false when it is NULL; text that does not read as a number is
// a type mismatch, as in Jet.
bool numericArgument(sqlite3_context* ctx, sqlite3_value* arg, double& out)
{
    switch (sqlite3_value_numeric_type(arg)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: out = sqlite3_value_double(arg); return true;
    case SQLITE_NULL: sqlite3_result_null(ctx); return false;
    default: sqlite3_result_error(ctx, "Type mismatch", -1); return false;
    }
}

// Runs one function body, turning an AppError into the statement's error.
template <typename Body> void guarded(sqlite3_context* ctx, Body body)
{
    try {
        body();
    } catch (const AppError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void sqlNow(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, toDateSerial(now())); }

void sqlClng(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double v = 0;
    if (numericArgument(ctx, argv[0], v))
        guarded(ctx, [&] { sqlite3_result_int(ctx, dayNumber(v)); });
}

void sqlDatepart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double v = 0;
    if (!numericArgument(ctx, argv[1], v))
        return;
    const auto* interval = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    guarded(ctx, [&] { sqlite3_result_int(ctx, datepart(QString::fromUtf8(interval ? interval : ""), v)); });
}

} // namespace

QDateTime now()
{
    const auto& clock = clockFunction();
    return clock ? clock() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock) { clockFunction() = std::move(clock); }

qint32 clng(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode takes halves to even
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw AppError(6, QStringLiteral("clng"), QStringLiteral("Overflow"));
    return qint32(rounded);
}

qint32 dayNumber(double serial)
{
    // Before day 0 the serial writes the time of day as a fraction below the day's number
    // (-1.75 is 1899-12-29 18:00); on the time line that moment is day -0.25.
    const double whole = std::trunc(serial);
    return clng(whole + std::fabs(serial - whole));
}

int datepart(const QString& interval, double serial)
{
    const QDate day = dateOfSerial(serial);
    const QString i = interval.toLower();
    if (i == QLatin1String("yyyy"))
        return day.year();
    if (i == QLatin1String("m"))
        return day.month();
    if (i == QLatin1String("d"))
        return day.day();
    throw AppError(5, QStringLiteral("datepart"), QStringLiteral("Invalid procedure call or argument"));
}

void registerFunctions(sqlite3* db)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "now", 0, SQLITE_UTF8, nullptr, sqlNow, nullptr, nullptr);
    sqlite3_create_function(db, "clng", 1, pure, nullptr, sqlClng, nullptr, nullptr);
    sqlite3_create_function(db, "datepart", 2, pure, nullptr, sqlDatepart, nullptr, nullptr);
}

} // namespace jet
