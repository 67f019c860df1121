/*
 * Lists the days that hold articles outside the recycle bin, and turns a day number into a node
 * key, back into a date and into display text. Day numbers count days from dayZero, the origin of
 * the date serial. The key and the text are built from the same number, so a key decodes to its
 * date without a query.
 */
#include "models/DateNodes.h"

#include "platform/Connection.h"
#include "platform/DateSerial.h"
#include "platform/ErrorStyles.h"
#include "platform/JetFunctions.h"
#include "platform/Prompter.h"

#include <QLocale>

namespace {

// The date serial's day 0, used both to read keys back and to format node texts.
const QDate dayZero(1899, 12, 30);

// The first character of the system's short date format that separates its parts, when it is
// punctuation; a blank or none gives "/".
QChar systemDateSeparator()
{
    for (const QChar c : QLocale::system().dateFormat(QLocale::ShortFormat))
        if (c.isPunct())
            return c;
    return QLatin1Char('/');
}

} // namespace

// On an error the message is shown and the days read so far are dropped. The {0} added below then
// keeps the result non-empty.
QList<long> GetDateList(Connection& connection)
{
    QList<long> days;
    try {
        Recordset rs = connection.execute(
            QStringLiteral("select distinct newsdate from news where isdeleted=0 order by newsdate desc "));
        for (; !rs.isEOF(); rs.moveNext())
            days.append(jet::dayNumber(toDateSerial(rs.field(0).value().toDateTime())));
    } catch (...) {
        const AppError err = currentError();
        msgBox(QString::number(err.number()) + QStringLiteral("GetDateList():") + err.description());
        days.clear();
    }
    if (days.isEmpty())
        days.append(0);
    return days;
}

QString dateNodeKey(long dayNumber) { return QStringLiteral("Date") + QString::number(dayNumber); }

// mid(4) skips "Date". A tail that is not a number reads as 0, which gives dayZero itself.
QDate dateOfNodeKey(const QString& key) { return dayZero.addDays(key.mid(4).toLong()); }

QString dateNodeText(long dayNumber)
{
    const QChar sep = systemDateSeparator();
    // The separator fills all three %1 places. With '.' the format becomes "MM.dd.yyyy".
    return dayZero.addDays(dayNumber).toString(QStringLiteral("MM%1dd%1yyyy").arg(sep));
}
