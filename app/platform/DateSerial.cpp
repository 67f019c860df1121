#include "platform/DateSerial.h"

#include <cmath>

namespace {

const QDate epoch(1899, 12, 30);
constexpr double msPerDay = 86400000.0;

// Whole days and the time of day as a positive fraction joined the way the serial writes them.
double join(qint64 days, double fraction) { return days < 0 ? double(days) - fraction : double(days) + fraction; }

} // namespace

double toDateSerial(const QDateTime& moment)
{
    return join(epoch.daysTo(moment.date()), moment.time().msecsSinceStartOfDay() / msPerDay);
}

double toDateSerial(const QDate& day) { return double(epoch.daysTo(day)); }

QDateTime fromDateSerial(double serial)
{
    const double whole = std::trunc(serial);
    qint64 days = qint64(whole);
    qint64 ms = std::llround(std::fabs(serial - whole) * msPerDay);
    if (ms >= qint64(msPerDay)) { // a time that rounds up to the next midnight
        ms -= qint64(msPerDay);
        ++days;
    }
    return QDateTime(epoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}
