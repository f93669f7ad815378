/*
 * Converts TDateTime to QDateTime and back through calendar and clock parts down to the
 * millisecond; no time zone is passed, so QDateTime's default spec applies.
 */
#include "serial/QtDateTime.h"

namespace velor {

QDateTime ToQDateTime(TDateTime value) {
    const TDateParts date = DecodeDate(value);
    const TTimeParts time = DecodeTime(value);
    return QDateTime(QDate(date.Year, date.Month, date.Day),
                     QTime(time.Hour, time.Minute, time.Second, time.MSec));
}

TDateTime FromQDateTime(const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    return EncodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                          time.msec());
}

}  // namespace velor
