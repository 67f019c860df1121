// The by-date view: the days that hold articles not in the recycle bin, newest first, and the
// keys and texts of their nodes. A day is its whole day number in the date serial, so the key
// "Date" + day number turns back into the date without a lookup. One distinct query per list.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// Day numbers of "select distinct newsdate …", newest first, each the nearest whole day of the
// stored date; {0} when there is none or on an error (shown as number, "GetDateList():" and
// description run together).
QList<long> GetDateList(Connection& connection);

// "Date" followed by the day number.
QString dateNodeKey(long dayNumber);
// The date of a date node's key (its day number from the fifth character on).
QDate dateOfNodeKey(const QString& key);
// The date as "MM/DD/YYYY" with the system's date separator ("/" when it has none).
QString dateNodeText(long dayNumber);
