// The Jet functions that the program's SQL text calls, registered on every connection so the
// statements run as written: now() (from a clock that tests can replace), clng() (nearest whole
// number, halves to the even one) and datepart() with the intervals 'yyyy', 'm' and 'd'.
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
// The year, month or day of a date serial for the intervals "yyyy", "m", "d" (any letter case);
// AppError 5 for any other interval.
int datepart(const QString& interval, double serial);

// Makes now(), clng() and datepart() callable from SQL on this database handle.
void registerFunctions(sqlite3* db);

} // namespace jet
