/*
 * Builds the JSON form of a configuration for show --json. The result holds the firmware text,
 * header values, active holidays, sync output, the summer-time flag, the tariff id and one entry
 * per relay. Locale and display sections are added only when the firmware version has those
 * features. Helpers turn value lists into label/value objects, bit masks into lists of numbers
 * from 1, and each relay's days into the groups returned by SummarizeSchedule.
 */
#include "cli/ShowJson.h"

#include <QJsonArray>

#include "core/ConfigValues.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "core/ScheduleSummary.h"

namespace velor::cli {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QJsonArray ValuesJson(const std::vector<TConfigValue>& values) {
    QJsonArray array;
    for (const TConfigValue& value : values)
        array.append(QJsonObject{{"label", Q(value.Label)}, {"value", Q(value.Value)}});
    return array;
}

// The numbers (from 1) of the bits set in `mask`.
QJsonArray Numbers(unsigned mask, int count) {
    QJsonArray numbers;
    for (int i = 0; i < count; ++i)
        if (mask & (1u << i)) numbers.append(i + 1);
    return numbers;
}

QJsonArray HolidaysJson(const TSettings& s) {
    static const char* const kKinds[] = {"none", "fixed", "moving"};
    QJsonArray holidays;
    for (int row = 0; row < kHolidayCount; ++row) {
        const THoliday& holiday = s.Holidays[row];
        // Rows of any other kind are skipped. "row" keeps the position counted from 1, so skipped
        // rows leave gaps in the numbering.
        if (holiday.Kind != hkFixed && holiday.Kind != hkMoving) continue;
        holidays.append(QJsonObject{{"row", row + 1},
                                    {"kind", kKinds[holiday.Kind]},
                                    {"month", holiday.Month},
                                    {"day", holiday.Day},
                                    {"text", Q(HolidayText(holiday))}});
    }
    return holidays;
}

QJsonArray ScheduleJson(const TRelayDays& days) {
    QJsonArray groups;
    for (const TScheduleGroup& group : SummarizeSchedule(days)) {
        QJsonArray closed;
        for (const TMinuteInterval& interval : group.Closed)
            closed.append(QJsonArray{Q(FormatMinute(interval.First)), Q(FormatMinute(interval.Last))});
        // Each group lists its months and day kinds as numbers from 1.
        groups.append(QJsonObject{{"months", Numbers(group.Months, kMonthCount)},
                                  {"day-kinds", Numbers(group.DayKinds, kDayKindCount)},
                                  {"closed", closed}});
    }
    return groups;
}

}  // namespace

QJsonObject ConfigJson(const TSettings& s, int version) {
    QJsonArray relays;
    // Relays are numbered from 1 in the output. "mode" is the raw value and "mode-text" its
    // caption.
    for (int r = 0; r < kRelayCount; ++r) {
        relays.append(
            QJsonObject{{"relay", r + 1},
                        {"mode", s.Mode[r]},
                        {"mode-text", Q(ModeCaption(s.Mode[r]))},
                        {"parameters", ValuesJson(RelayParameterValues(RelayFields(s, r), version))},
                        {"schedule", ScheduleJson(s.Relays[r])}});
    }
    QJsonObject document{{"firmware", Q(FirmwareVersionText(version))},
                         {"header", ValuesJson(HeaderValues(s.Header))},
                         {"holidays", HolidaysJson(s)},
                         {"sync-output", ValuesJson(SyncOutValues(s.SyncOut))},
                         {"summer-time", s.AutoTimeChange != 0},
                         {"tariff", Q(Characters(s.TariffDef.Id.data(), s.TariffDef.Id.size()))},
                         {"relays", relays}};
    // Both sections depend on the version's features, so older firmware gives a document without
    // these keys.
    if (FirmwareFeatures(version).HasLocale) document.insert("locale", ValuesJson(LocaleValues(s.Locale)));
    if (FirmwareFeatures(version).HasDisplay)
        document.insert("display", ValuesJson(DisplayValues(s.DisplaySettings)));
    return document;
}

}  // namespace velor::cli
