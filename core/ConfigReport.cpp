/*
 * Writes a settings snapshot as indented plain-text lines. The output gives the firmware and
 * header, then holidays, sync output with the summer-time flag, and the tariff. Each relay follows
 * with its mode, its parameters and, for schedule modes, a schedule summary. The locale and
 * display groups come last, only when the version's features carry them. Values are rendered by
 * the same ConfigValues helpers the comparison uses.
 */
#include "core/ConfigReport.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/ConfigValues.h"
#include "core/DeviceImage.h"
#include "core/FirmwareFeatures.h"
#include "core/ScheduleSummary.h"
#include "core/TariffDays.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

TextId Offset(TextId first, int index) {
    // Assumes the text ids from first onward are consecutive.
    return static_cast<TextId>(first + index);
}

void Line(std::ostream& out, int indent, const std::string& label, const std::string& value) {
    out << std::string(indent, ' ') << label << " " << value << "\n";
}

void Lines(std::ostream& out, const std::vector<TConfigValue>& values) {
    for (const TConfigValue& value : values) {
        // A value without a label is written alone, indented by two spaces.
        if (value.Label.empty())
            out << "  " << value.Value << "\n";
        else
            Line(out, 2, value.Label, value.Value);
    }
}

void WriteHeader(std::ostream& out, const TSettings& s, int version) {
    out << "Firmware: " << FirmwareVersionText(version) << "\n";
    Lines(out, HeaderValues(s.Header));
}

void WriteHolidays(std::ostream& out, const TSettings& s) {
    out << Text(sHolidaysGroup) << "\n";
    bool any = false;
    for (int row = 0; row < kHolidayCount; ++row) {
        const std::string text = HolidayText(s.Holidays[row]);
        if (text.empty()) continue;
        char number[8];
        // Row numbers start at 1 and are right-aligned to width two: row index 2 gives " 3.".
        std::snprintf(number, sizeof number, "%2d.", row + 1);
        Line(out, 2, number, text);
        any = true;
    }
    // Written only when every row's text was empty.
    if (!any) Line(out, 2, Text(sHolidayNone), "");
}

void WriteSyncOut(std::ostream& out, const TSettings& s) {
    out << Text(sSyncGroup) << "\n";
    Lines(out, SyncOutValues(s.SyncOut));
    out << (s.AutoTimeChange ? "[x] " : "[ ] ") << Text(sAutoTimeChange) << "\n";
}

void WriteTariff(std::ostream& out, const TSettings& s) {
    const TTariffDef& tariff = s.TariffDef;
    Line(out, 0, Text(sTariffLabel), Characters(tariff.Id.data(), tariff.Id.size()));
    for (int table = 0; table < kTariffTableCount; ++table) {
        std::string kinds;
        for (int kind = 0; kind < 4; ++kind) {
            // A kind is listed under the table that its 2-bit field in When selects, kind 0 in the
            // top two bits; a table that no kind selects gets no line.
            if (((tariff.When >> (6 - 2 * kind)) & 3) != table) continue;
            kinds += (kinds.empty() ? "" : ", ") + Text(Offset(sWorkingDays, kind));
        }
        if (!kinds.empty()) Line(out, 2, FormatText(sTableAppliesIn, table + 1), kinds);
    }
    if (!TariffDefined(tariff.Tables)) out << "  " << Text(sTariffNotDefined) << "\n";
}

void WriteSchedule(std::ostream& out, const TRelayDays& days) {
    const std::vector<std::string> months = Abbreviations(sJanuary, kMonthCount);
    const std::vector<std::string> dayKinds = Abbreviations(sMonday, kDayKindCount);
    // Each group covers the months and day kinds that share one set of closed intervals.
    for (const TScheduleGroup& group : SummarizeSchedule(days)) {
        Line(out, 2, FormatMask(group.Months, months) + " " + FormatMask(group.DayKinds, dayKinds) + ":",
             FormatIntervals(group.Closed));
    }
}

bool UsesSchedule(uint8_t mode) {
    // Only these modes print the relay's schedule; any other mode prints the mode and parameters
    // alone.
    return mode == rmDaily || mode == rmWeekly || mode == rmYearly || mode == rmTariff;
}

void WriteRelay(std::ostream& out, const TSettings& s, int version, int r) {
    out << FormatText(sRelayTab, r + 1) << ": " << ModeCaption(s.Mode[r]) << "\n";
    Lines(out, RelayParameterValues(RelayFields(s, r), version));
    if (UsesSchedule(s.Mode[r])) WriteSchedule(out, s.Relays[r]);
}

}  // namespace

std::string HolidayName(const THoliday& holiday) {
    // A fixed holiday gets the generic text and a moving one its day's name; any other kind gives
    // an empty string.
    if (holiday.Kind == hkFixed) return Text(sHoliday);
    if (holiday.Kind == hkMoving) return MovingHoliday(holiday.Day);
    return {};
}

void WriteConfigReport(std::ostream& out, const TSettings& settings, int version) {
    WriteHeader(out, settings, version);
    WriteHolidays(out, settings);
    WriteSyncOut(out, settings);
    WriteTariff(out, settings);
    for (int r = 0; r < kRelayCount; ++r) WriteRelay(out, settings, version, r);
    // The optional groups follow the features of the version passed in, not anything stored in the
    // settings.
    const TFirmwareFeatures& features = FirmwareFeatures(version);
    if (features.HasLocale) {
        out << Text(sLocaleGroup) << "\n";
        Lines(out, LocaleValues(settings.Locale));
    }
    if (features.HasDisplay) {
        out << Text(sDisplayGroup) << "\n";
        Lines(out, DisplayValues(settings.DisplaySettings));
    }
}

}  // namespace velor
