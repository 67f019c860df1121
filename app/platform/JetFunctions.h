// The Jet functions that the program's SQL text calls, registered on every connection so the
// statements run as written: now() (from a clock that tests can replace), clng() (the nearest
// whole day number of a date, halves to the even one) and datepart() with the intervals 'yyyy', 'm' and 'd'.
// Dates reach them as date serials (DateSerial.h). Each call is a few arithmetic steps.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

struct sqlite3;

namespace jet {

// The present moment as now() and the program see it.
QDateTime now();
// Replaces the clock (an empty function restores the system clock).
void setClock(std::function<QDateTime()> clock);

// The nearest whole number, halves to the even one; AppError 6 "Overflow" outside 32 bits.
qint32 clng(double value);
// The nearest whole day number of a date serial, a moment exactly at noon going to the even
// day number; before 1899-12-30 too (1899-12-29 18:00 gives day 0). SQL's clng() is this, as
// the program's SQL applies clng() to dates only.
qint32 dayNumber(double serial);
// The year, month or day of a date serial for the intervals "yyyy", "m", "d" (any letter case);
// AppError 5 for any other interval.
int datepart(const QString& interval, double serial);

// Makes now(), clng() and datepart() callable from SQL on this database handle.
void registerFunctions(sqlite3* db);

} // namespace jet
