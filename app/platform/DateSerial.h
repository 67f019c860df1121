// Date serials: a date and time as a number of days since 1899-12-30 00:00, the fraction being
// the time of day. This is how the database stores every date column, so that whole-day
// arithmetic (clng, "Date" + day number keys) works on the stored value. Before 1899-12-30 the
// fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00). Times are kept to
// the millisecond and are local wall-clock times. Serials outside the years 100 to 9999 (and
// NaN) name no date. A list repeats few distinct dates, so each thread remembers the last few
// thousand it built: the local time of a repeated serial costs no time-zone lookup.
#pragma once

#include <QDate>
#include <QDateTime>

double toDateSerial(const QDateTime& moment);
double toDateSerial(const QDate& day);
// The moment of the serial; an invalid QDateTime when it names no date.
QDateTime fromDateSerial(double serial);
// The calendar day of the serial (its time of day ignored), without a time zone; an invalid
// QDate when it names no date.
QDate dateOfSerial(double serial);
