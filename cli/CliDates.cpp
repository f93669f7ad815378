#include "cli/CliDates.h"

#include <QDateTime>
#include <cstdio>

#include "serial/QtDateTime.h"

namespace velor::cli {

TDateTime LocalNow() {
    return FromQDateTime(QDateTime::currentDateTime());
}

std::string FormatDateTime(TDateTime value) {
    const TDateParts date = DecodeDate(value);
    const TTimeParts time = DecodeTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year, date.Month, date.Day,
                  time.Hour, time.Minute, time.Second);
    return text;
}

std::optional<TDateTime> ParseDateTime(const std::string& text) {
    int year, month, day, hour, minute, second, length = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &length) != 6 ||
        length != int(text.size()))
        return std::nullopt;
    return TryEncodeDateTime(year, month, day, hour, minute, second);
}

}  // namespace velor::cli
