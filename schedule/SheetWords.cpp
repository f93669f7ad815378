/*
 * Turns settings into the programming sheet's sentences in the loaded language. RelayInWords
 * dispatches on each relay's mode. Schedule modes go through ScheduleInWords, which groups the 12
 * x 8 days with SummarizeSchedule and names months, day kinds and closed intervals; tariff and sun
 * relays get their own texts. Further helpers list tariff tables in use and a year's holidays, and
 * find the year's shortest and longest day at the sun-computation place.
 */
#include "schedule/SheetWords.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/ConfigValues.h"
#include "core/FirmwareFeatures.h"
#include "core/ScheduleSummary.h"
#include "core/SettingsLimits.h"
#include "core/SunTimes.h"
#include "core/TariffDays.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

// One bit per month and one bit per day kind; a group whose mask equals these covers everything
// and is not named.
constexpr unsigned kAllMonths = (1u << kMonthCount) - 1;
constexpr unsigned kAllDayKinds = (1u << kDayKindCount) - 1;
// The low seven day kinds start at Monday, matching the names read from sMonday; the low five are
// the ones the code words as working days.
constexpr unsigned kWeekDayKinds = 0x7F;
constexpr unsigned kWorkingDayKinds = 0x1F;
constexpr unsigned kHolidayBit = 1u << kHolidayDayKind;

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    // A separator goes in only once the text is non-empty, so an empty first part adds no
    // separator.
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// "Pon–Nie", "dni robocze, Świ", "Sob, Nie, Świ": the holiday never joins a range of weekdays.
std::string DayKindsText(unsigned mask) {
    const std::vector<std::string> names = Abbreviations(sMonday, kDayKindCount);
    std::vector<std::string> parts;
    unsigned week = mask & kWeekDayKinds;
    // The working-days word replaces the five bits only when the whole week is not set. A full
    // week stays a single range such as Mon–Sun.
    if ((week & kWorkingDayKinds) == kWorkingDayKinds && week != kWeekDayKinds) {
        parts.push_back(Text(sWordsWorkingDays));
        week &= ~kWorkingDayKinds;
    }
    if (week != 0) parts.push_back(SheetDashes(FormatMask(week, names)));
    // The holiday is appended on its own, after any weekday range.
    if (mask & kHolidayBit) parts.push_back(names[kHolidayDayKind]);
    return Join(parts, ", ");
}

// The days a daily or weekly relay follows, spread over the year as the device reads them.
std::unique_ptr<TRelayDays> SpreadDays(const TSettings& settings, int relay) {
    auto days = std::make_unique<TRelayDays>();
    for (int m = 0; m < kMonthCount; ++m)
        for (int k = 0; k < kDayKindCount; ++k) (*days)[m][k] = SpreadScheduleDay(settings, relay, m, k);
    return days;
}

std::string TariffInWords(const TSettings& settings, int relay) {
    const TTariffRelay& choice = settings.TariffDef.Relays[relay];
    const bool zone = IsTariffZone(choice.Zone);
    TTariff tariff{};
    CopyDefToTariff(settings.TariffDef, tariff);
    auto days = std::make_unique<TRelayDays>();
    // Without a valid zone, zone 0 is passed and the text below carries no zone letter.
    SetTariffDays(*days, tariff, zone ? choice.Zone : 0, choice.Inverted != 0);
    const std::string schedule = ScheduleInWords(*days);
    if (!zone) return FormatText(Text(sWordsTariffNoZone), {schedule});
    return FormatText(Text(choice.Inverted ? sWordsTariffInverted : sWordsTariff),
                      {std::string(1, choice.Zone), schedule});
}

std::string SunInWordsOfRelay(const TRelaySun& sun) {
    // Only 0 (night) and 1 (day) have words; any other logic value is shown as its number.
    if (sun.Logic > 1) return FormatText(Text(sWordsSunNoLogic), {std::to_string(sun.Logic)});
    std::string text = Text(sun.Logic == 1 ? sWordsSunDay : sWordsSunNight);
    // Corrections are mentioned only when at least one of them is non-zero.
    if (sun.SunriseCorrect != 0 || sun.SunsetCorrect != 0)
        text += ", " + FormatText(Text(sWordsSunCorrections),
                                  {SheetSigned(sun.SunriseCorrect), SheetSigned(sun.SunsetCorrect)});
    return text;
}

std::string PulseInWords(const TRelayPulse& pulse) {
    // Polarity 1 is worded as closing and 0 as opening; any other value appears as its number.
    const std::string polarity = pulse.Polarity == 1   ? Text(sWordsPulseClosing)
                                 : pulse.Polarity == 0 ? Text(sWordsPulseOpening)
                                                       : std::to_string(pulse.Polarity);
    const std::string width = std::to_string(uint16_t{pulse.Width});
    if (pulse.Mode == 1)
        return FormatText(Text(sWordsPulseOnce),
                          {polarity, width, FormatMinute(pulse.Hour * kMinutesPerHour + pulse.Minute)});
    // Only modes 1 and 2 are described; any other pulse mode shows just the mode caption.
    if (pulse.Mode == 2) return FormatText(Text(sWordsPulseQuarter), {polarity, width});
    return ModeCaption(rmPulse);
}

// "52°03′ N" from degrees, north (east) positive.
std::string CoordinateText(double degrees, const char* positive, const char* negative) {
    // Rounding to whole minutes of arc before splitting keeps 59.6′ from printing as 60′. For
    // example, 52.05° gives 3123 minutes, printed as 52°03′.
    const int minutes = int(std::lround(std::fabs(degrees) * 60));
    char text[32];
    std::snprintf(text, sizeof text, "%d°%02d′ %s", minutes / 60, minutes % 60,
                  degrees < 0 ? negative : positive);
    return text;
}

std::string ZoneText(double hours) {
    const int minutes = int(std::lround(std::fabs(hours) * 60));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    // A zone of 1.0 gives +01:00 and -3.5 gives −03:30 with a minus sign; zero gets a plus.
    return (hours < 0 ? "\u2212" : "+") + std::string(text);
}

std::string SunDayText(TextId id, const TSheetSunDay& day) {
    return FormatText(Text(id),
                      {SheetDateText(day.Date), FormatMinute(day.Clock.Rise), FormatMinute(day.Clock.Set)});
}

}  // namespace

std::string SheetDashes(std::string text) {
    std::string result;
    // Replaces byte by byte. Bytes of multi-byte UTF-8 characters are never '-', so other text
    // passes through unchanged.
    for (char c : text) result += c == '-' ? std::string("\u2013") : std::string(1, c);
    return result;
}

std::string SheetSigned(int value) {
    // Negative values get the minus sign U+2212 instead of a hyphen.
    if (value < 0) return "\u2212" + std::to_string(-value);
    return value > 0 ? "+" + std::to_string(value) : "0";
}

std::string SheetDateText(TDateTime date) {
    const TDateParts parts = DecodeDate(date);
    char text[16];
    // The remainders cap each field at its printed width, so the text always fits the buffer.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", parts.Day % 100, parts.Month % 100,
                  parts.Year % 10000);
    return text;
}

std::string ScheduleInWords(const TRelayDays& days) {
    const std::vector<std::string> months = Abbreviations(sJanuary, kMonthCount);
    std::vector<std::string> parts;
    // Each group becomes one phrase. Its months, day kinds and intervals are separated by spaces,
    // and groups are joined with semicolons.
    for (const TScheduleGroup& group : SummarizeSchedule(days)) {
        std::vector<std::string> words;
        if (group.Months != kAllMonths) words.push_back(SheetDashes(FormatMask(group.Months, months)));
        if (group.DayKinds != kAllDayKinds) words.push_back(DayKindsText(group.DayKinds));
        // A group with no closed interval is worded as never closed.
        words.push_back(group.Closed.empty() ? Text(sWordsNeverClosed)
                                             : SheetDashes(FormatIntervals(group.Closed)));
        parts.push_back(Join(words, " "));
    }
    return Join(parts, "; ");
}

std::string RelayInWords(const TSettings& settings, int version, int relay) {
    const uint8_t mode = settings.Mode[relay];
    switch (mode) {
        case rmAlternating: {
            const TRelayCyclic& cyclic = settings.Cyclic[relay];
            return FormatText(Text(sWordsAlternating), {std::to_string(uint16_t{cyclic.PeriodOn}),
                                                        std::to_string(uint16_t{cyclic.PeriodOff})});
        }
        case rmRandom: {
            const TRelayRandom& random = settings.Random[relay];
            return FormatText(Text(sWordsRandom), {std::to_string(uint16_t{random.PeriodOnMin}),
                                                   std::to_string(uint16_t{random.PeriodOnMax}),
                                                   std::to_string(uint16_t{random.PeriodOffMin}),
                                                   std::to_string(uint16_t{random.PeriodOffMax})});
        }
        // Daily and weekly relays are described from their spread days, which is how the device
        // reads them. Yearly relays use their own 12 x 8 days as stored.
        case rmDaily: return FormatText(Text(sWordsDaily), {ScheduleInWords(*SpreadDays(settings, relay))});
        case rmWeekly: return FormatText(Text(sWordsWeekly), {ScheduleInWords(*SpreadDays(settings, relay))});
        case rmYearly: return FormatText(Text(sWordsYearly), {ScheduleInWords(settings.Relays[relay])});
        case rmTariff: return TariffInWords(settings, relay);
        case rmSun: return SunInWordsOfRelay(settings.SunRiseSet[relay]);
        case rmPulse:
            // Pulse details are worded only when the firmware version supports control pulses.
            if (!FirmwareFeatures(version).HasControlPulse) return ModeCaption(mode);
            return PulseInWords(settings.RelaySync[relay]);
        case rmInactive: return Text(sWordsInactive);
        default: return ModeCaption(mode);
    }
}

std::vector<TSheetTariffTable> TariffTablesInUse(const TSettings& settings) {
    bool tariffMode = false;
    for (int r = 0; r < kRelayCount; ++r) tariffMode = tariffMode || settings.Mode[r] == rmTariff;
    if (!tariffMode) return {};
    std::vector<TSheetTariffTable> tables;
    for (int table = 0; table < kTariffTableCount; ++table) {
        std::vector<std::string> kinds;
        for (int group = 0; group < kDayKindGroupCount; ++group) {
            if (TariffTableFor(settings.TariffDef.When, TDayKindGroup(group)) != table) continue;
            // Relies on the texts of the day-kind groups following sWordsWorkingDays in group
            // order.
            kinds.push_back(Text(static_cast<TextId>(sWordsWorkingDays + group)));
        }
        // A table that no group of day kinds maps to is left out.
        if (!kinds.empty()) tables.push_back({table, Join(kinds, ", ")});
    }
    return tables;
}

std::vector<std::string> HolidaysOfYear(const THolidays& holidays, int year) {
    const std::vector<std::string> weekdays = Abbreviations(sMonday, 7);
    std::vector<std::string> lines;
    // Every day of the year is tried, so the lines come out in date order.
    const int count = IsLeapYear(year) ? 366 : 365;
    const TDateTime first = EncodeDate(year, 1, 1);
    for (int d = 0; d < count; ++d) {
        const TDateTime date = first + d;
        const int row = HolidayRow(holidays, date);
        if (row < 0) continue;
        // DayOfTheWeek counts Monday as 1, so subtracting 1 indexes the names that start at
        // Monday.
        std::string line = SheetDateText(date) + " (" + weekdays[DayOfTheWeek(date) - 1] + ")";
        if (holidays[row].Kind == hkMoving) line += " " + MovingHoliday(holidays[row].Day);
        lines.push_back(line);
    }
    return lines;
}

TSheetSun SunOfYear(const TSettings& settings, int version, int year) {
    TSheetSun sun;
    sun.Place = PreviewSunPlace(settings.Locale, version);
    // The starting values lie outside any day length, so the first day sets both. The strict
    // comparisons keep the earliest date when lengths tie.
    double shortest = 25, longest = -1;
    const int count = IsLeapYear(year) ? 366 : 365;
    for (int d = 0; d < count; ++d) {
        const TDateTime date = EncodeDate(year, 1, 1) + d;
        // Each day is computed at noon (date + 0.5).
        const double length =
            SunTimes(date + 0.5, sun.Place.TimeZone, sun.Place.Latitude, sun.Place.Longitude).DayLength;
        if (length < shortest) {
            shortest = length;
            sun.Shortest.Date = date;
        }
        if (length > longest) {
            longest = length;
            sun.Longest.Date = date;
        }
    }
    for (TSheetSunDay* day : {&sun.Shortest, &sun.Longest})
        day->Clock = SunClockMinutes(settings, version, day->Date, 0, 0);
    return sun;
}

std::vector<std::string> SunInWords(const TSettings& settings, int version, int year) {
    const TSheetSun sun = SunOfYear(settings, version, year);
    const std::string place =
        CoordinateText(sun.Place.Latitude, "N", "S") + ", " + CoordinateText(sun.Place.Longitude, "E", "W");
    return {FormatText(Text(sSheetPlace), {place, ZoneText(sun.Place.TimeZone)}),
            SunDayText(sSheetShortestDay, sun.Shortest), SunDayText(sSheetLongestDay, sun.Longest),
            Text(settings.AutoTimeChange == 1 ? sSheetSummerTimeOn : sSheetSummerTimeOff)};
}

}  // namespace velor
