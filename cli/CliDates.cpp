/*
 * Thin wrappers that give velor-cli the shared conversions: the Qt local clock, and date text
 * written and parsed.
 */
#include "cli/CliDates.h"

#include <QDateTime>

#include "serial/QtDateTime.h"

namespace velor::cli {

TDateTime LocalNow() {
    return FromQDateTime(QDateTime::currentDateTime());
}

std::string FormatDateTime(TDateTime value) {
    return DateTimeText(value);
}

std::optional<TDateTime> ParseDateTime(const std::string& text) {
    return ParseDateTimeText(text);
}

}  // namespace velor::cli
