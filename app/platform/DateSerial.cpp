#include "platform/DateSerial.h"

#include <QHash>

#include <cmath>
#include <cstring>

namespace {

const QDate epoch(1899, 12, 30);
constexpr double msPerDay = 86400000.0;

// Whole days and the time of day as a positive fraction joined the way the serial writes them.
double join(qint64 days, double fraction) { return days < 0 ? double(days) - fraction : double(days) + fraction; }

// 100-01-01 and the day after 9999-12-31.
constexpr double firstSerial = -657434.0;
constexpr double endSerial = 2958466.0;
constexpr qsizetype rememberedMoments = 4096;

struct DayAndTime {
    qint64 days;
    qint64 ms;
};

// Whole days from the epoch and milliseconds into that day; false when the serial names no date.
bool split(double serial, DayAndTime& out)
{
    if (!(serial > firstSerial - 1 && serial < endSerial)) // also false for NaN
        return false;
    const double whole = std::trunc(serial);
    out.days = qint64(whole);
    out.ms = std::llround(std::fabs(serial - whole) * msPerDay);
    if (out.ms >= qint64(msPerDay)) { // a time that rounds up to the next midnight
        out.ms -= qint64(msPerDay);
        ++out.days;
    }
    return true;
}

} // namespace

double toDateSerial(const QDateTime& moment)
{
    return join(epoch.daysTo(moment.date()), moment.time().msecsSinceStartOfDay() / msPerDay);
}

double toDateSerial(const QDate& day) { return double(epoch.daysTo(day)); }

QDateTime fromDateSerial(double serial)
{
    DayAndTime parts {};
    if (!split(serial, parts))
        return {};
    thread_local QHash<quint64, QDateTime> remembered;
    quint64 bits = 0;
    std::memcpy(&bits, &serial, sizeof bits);
    if (const auto it = remembered.constFind(bits); it != remembered.constEnd())
        return *it;
    if (remembered.size() >= rememberedMoments)
        remembered.clear();
    const QDateTime moment(epoch.addDays(parts.days), QTime::fromMSecsSinceStartOfDay(int(parts.ms)));
    remembered.insert(bits, moment);
    return moment;
}

QDate dateOfSerial(double serial)
{
    DayAndTime parts {};
    return split(serial, parts) ? epoch.addDays(parts.days) : QDate();
}
