#include "core/ConfigReport.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "core/DeviceImage.h"
#include "core/ScheduleSummary.h"
#include "core/TariffDays.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

constexpr int kAbbreviation = 3;

TextId Offset(TextId first, int index) {
    return static_cast<TextId>(first + index);
}

// An entry used as a value: a caption's trailing colon dropped.
std::string Value(TextId id) {
    std::string text = Text(id);
    if (!text.empty() && text.back() == ':') text.pop_back();
    return text;
}

// Item `index` of a list of consecutive entries, or the number when out of range.
std::string Item(TextId first, int count, int index) {
    return index >= 0 && index < count ? Value(Offset(first, index)) : std::to_string(index);
}

// Bytes from a file: 8-bit characters (Windows-1250) up to the first zero,
// control characters shown as '?'.
std::string Characters(const char* bytes, size_t size) {
    std::string raw;
    for (size_t i = 0; i < size && bytes[i] != 0; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        raw += c < 0x20 || c == 0x7F ? '?' : bytes[i];
    }
    return Cp1250ToUtf8(raw);
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string FourDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", value % 10000);
    return text;
}

std::string SignedNumber(int value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

std::string Coordinate(const TCoordinate& coordinate) {
    const bool negative = coordinate.Degree < 0 || (coordinate.Degree == 0 && coordinate.Minute < 0);
    return std::string(negative ? "-" : "") + std::to_string(std::abs(int{coordinate.Degree})) + "º" +
           TwoDigits(std::abs(int{coordinate.Minute})) + "'";
}

std::vector<std::string> Abbreviations(TextId first, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(FirstCharacters(Text(Offset(first, i)), kAbbreviation));
    return names;
}

}  // namespace

std::string ModeCaption(uint8_t mode) {
    if (mode == rmInactive) return Text(sModeInactive);
    return Item(sModePeriodic, rmPulse + 1, mode);
}

std::string MovingHoliday(int day) {
    const std::pair<int, TextId> feasts[] = {
        {0, sEasterSunday}, {1, sEasterMonday}, {49, sWhitSunday}, {60, sCorpusChristi}};
    for (auto [offset, id] : feasts)
        if (offset == day) return Text(id);
    return Text(sEasterSunday) + " " + SignedNumber(day);
}

namespace {

void Line(std::ostream& out, int indent, const std::string& label, const std::string& value) {
    out << std::string(indent, ' ') << label << " " << value << "\n";
}

void WriteHeader(std::ostream& out, const TSettings& s, int version) {
    const TDeviceHeader& h = s.Header;
    out << "Firmware: " << FirmwareVersionText(version) << "\n";
    Line(out, 2, "Header.Name:", Characters(h.Name.data(), h.Name.size()));
    Line(out, 2, Text(sVersion), TwoDigits(h.Version.Major) + "." + TwoDigits(h.Version.Minor));
    Line(out, 2, Text(sDate),
         TwoDigits(h.Date.Day) + "." + TwoDigits(h.Date.Month) + "." + FourDigits(h.Date.Year));
    Line(out, 2, "Header.Size:", std::to_string(uint32_t{h.Size}));
}

void WriteHolidays(std::ostream& out, const TSettings& s) {
    out << Text(sHolidaysGroup) << "\n";
    bool any = false;
    for (int row = 0; row < kHolidayCount; ++row) {
        const THoliday& holiday = s.Holidays[row];
        std::string text;
        if (holiday.Kind == hkFixed) {
            text = Text(sFixedHoliday) + ": " + TwoDigits(holiday.Day) + "." + TwoDigits(holiday.Month);
        } else if (holiday.Kind == hkMoving) {
            text = Text(sMovingHoliday) + ": " + MovingHoliday(holiday.Day);
        } else {
            continue;
        }
        char number[8];
        std::snprintf(number, sizeof number, "%2d.", row + 1);
        Line(out, 2, number, text);
        any = true;
    }
    if (!any) Line(out, 2, Text(sHolidayNone), "");
}

void WriteSyncOut(std::ostream& out, const TSettings& s) {
    const TPulseSync& sync = s.SyncOut;
    out << Text(sSyncGroup) << "\n";
    Line(out, 2, Text(sSyncMode), Item(sSyncInactive, 4, sync.Mode));
    if (sync.Mode == 1 || sync.Mode == 2) {
        Line(out, 2, Text(sPulseLength), std::to_string(uint16_t{sync.Width}));
        Line(out, 2, Text(sPolarityGroup), Item(sPolarityNegative, 2, sync.Polarity));
        Line(out, 2, Text(sync.Mode == 1 ? sPulseHour : sPulseInterval), std::to_string(sync.HourInt));
    }
    out << (s.AutoTimeChange ? "[x] " : "[ ] ") << Text(sAutoTimeChange) << "\n";
}

void WriteTariff(std::ostream& out, const TSettings& s) {
    const TTariffDef& tariff = s.TariffDef;
    Line(out, 0, Text(sTariffLabel), Characters(tariff.Id.data(), tariff.Id.size()));
    for (int table = 0; table < kTariffTableCount; ++table) {
        std::string kinds;
        for (int kind = 0; kind < 4; ++kind) {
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
    for (const TScheduleGroup& group : SummarizeSchedule(days)) {
        Line(out, 2, FormatMask(group.Months, months) + " " + FormatMask(group.DayKinds, dayKinds) + ":",
             FormatIntervals(group.Closed));
    }
}

void WriteRelay(std::ostream& out, const TSettings& s, int version, int r) {
    const uint8_t mode = s.Mode[r];
    out << FormatText(sRelayTab, r + 1) << ": " << ModeCaption(mode) << "\n";
    switch (mode) {
        case rmAlternating:
            Line(out, 2, Text(sPeriodOn), std::to_string(uint16_t{s.Cyclic[r].PeriodOn}));
            Line(out, 2, Text(sPeriodOff), std::to_string(uint16_t{s.Cyclic[r].PeriodOff}));
            break;
        case rmRandom: {
            const TRelayRandom& random = s.Random[r];
            Line(out, 2, Text(sPeriodOnGroup),
                 Text(sPeriodOnMin) + " " + std::to_string(uint16_t{random.PeriodOnMin}) + ", " +
                     Text(sPeriodOnMax) + " " + std::to_string(uint16_t{random.PeriodOnMax}));
            Line(out, 2, Text(sPeriodOffGroup),
                 Text(sPeriodOffMin) + " " + std::to_string(uint16_t{random.PeriodOffMin}) + ", " +
                     Text(sPeriodOffMax) + " " + std::to_string(uint16_t{random.PeriodOffMax}));
            break;
        }
        case rmDaily:
        case rmWeekly:
        case rmYearly:
            WriteSchedule(out, s.Relays[r]);
            break;
        case rmTariff: {
            const TTariffRelay& relay = s.TariffDef.Relays[r];
            Line(out, 2, Text(relay.Inverted ? sOpenInZone : sClosedInZone),
                 IsTariffZone(relay.Zone) ? std::string(1, relay.Zone) : Text(sZoneNone));
            if (relay.Inverted) out << "  [x] " << Text(sInverted) << "\n";
            WriteSchedule(out, s.Relays[r]);
            break;
        }
        case rmSun: {
            const TRelaySun& sun = s.SunRiseSet[r];
            Line(out, 2, Text(sLogicGroup), Item(sLogicNight, 2, sun.Logic));
            Line(out, 2, Text(sTimeCorrection),
                 Text(sSunriseCorrect) + " " + std::to_string(sun.SunriseCorrect) + ", " +
                     Text(sSunsetCorrect) + " " + std::to_string(sun.SunsetCorrect));
            break;
        }
        case rmPulse: {
            if (version <= 100) break;
            const TRelayPulse& pulse = s.RelaySync[r];
            const std::string pulseMode = pulse.Mode == 1   ? Value(sSyncOnceADay)
                                          : pulse.Mode == 2 ? Value(sPulseEveryQuarter)
                                                            : std::to_string(pulse.Mode);
            Line(out, 2, Text(sSyncMode), pulseMode);
            Line(out, 2, Text(sPulseLength), std::to_string(uint16_t{pulse.Width}));
            Line(out, 2, Text(sPolarityGroup), Item(sPulseOpen, 2, pulse.Polarity));
            if (pulse.Mode != 2) Line(out, 2, Text(sPulseHour), std::to_string(pulse.Hour));
            Line(out, 2, Text(sPulseMinute), std::to_string(pulse.Minute));
            break;
        }
        default:
            break;
    }
}

void WriteLocale(std::ostream& out, const TLocale& locale) {
    static const char* const kLanguages[] = {"Polski", "English"};
    out << Text(sLocaleGroup) << "\n";
    Line(out, 2, Text(sDeviceLanguage),
         locale.DeviceLanguage < 2 ? kLanguages[locale.DeviceLanguage]
                                   : std::to_string(locale.DeviceLanguage));
    Line(out, 2, Text(sTimeZone),
         SignedNumber(locale.TimeZone.Hour) + " " + Text(sHoursUnit) + " " +
             TwoDigits(locale.TimeZone.Minute) + " " + Text(sMinutesUnit));
    Line(out, 2, Text(sLatitude), Coordinate(locale.Coordinates.Latitude));
    Line(out, 2, Text(sLongitude), Coordinate(locale.Coordinates.Longitude));
}

void WriteDisplay(std::ostream& out, const TDisplaySettings& display) {
    out << Text(sDisplayGroup) << "\n";
    Line(out, 2, Text(sDisplayMode), Item(sBrightnessNormal, 3, display.Mode));
    if (display.Mode == 2) Line(out, 2, Text(sDimAfter), std::to_string(uint16_t{display.DimmingTime}));
}

}  // namespace

std::string HolidayName(const THoliday& holiday) {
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
    if (version > 100) WriteLocale(out, settings.Locale);
    if (version > 101) WriteDisplay(out, settings.DisplaySettings);
}

}  // namespace velor
