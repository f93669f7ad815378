/*
 * Sums, per relay, the minutes a computed timeline marks as closed into twelve month totals and a
 * year total, then writes them as a text table, as CSV or as one JSON line. ComputeYearlyHours
 * builds each day of a year with ComputeTimelineDay, while SumYearlyHours takes days already
 * built. Both start from NoHours and add each day through AddDay, which counts only relays whose
 * forecast is Predictable. The three writers read the same TYearlyHours and turn minutes into
 * hours, and into kWh when Watts is set, as integer hundredths rounded half up, so no floating
 * point or locale touches the digits.
 */
#include "app/YearlyHours.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ostream>

#include "core/ConfigValues.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

constexpr int kLabelWidth = 14;  // "Przekaźnik 1" and a gap
constexpr int kNumberWidth = 9;  // "744.00" in the longest month, and the year's "8784.00"

int ClosedMinutes(const TDayArray& minutes) {
    int closed = 0;
    // Counts kPreviewClosed cells across every hour of the day, so the result is that day's closed
    // minutes.
    for (const auto& hour : minutes) closed += int(std::count(hour.begin(), hour.end(), kPreviewClosed));
    return closed;
}

// Padded on the left to `width` characters (UTF-8 characters, not bytes).
std::string Padded(const std::string& text, int width, bool left) {
    int characters = 0;
    // Counts only bytes that are not UTF-8 continuation bytes (top bits 10), so "Przekaźnik 1" is
    // 12 characters in 13 bytes and gets a gap of 2 at width 14.
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Text as wide as the column or wider still gets one space, so neighbouring columns never
    // touch. With `left` true the gap goes after the text.
    const std::string gap(characters < width ? width - characters : 1, ' ');
    return left ? text + gap : gap + text;
}

bool Predictable(const TYearlyHours& hours, int relay) {
    return hours.Relays[relay].Forecast == TRelayForecast::Predictable;
}

// The relay's load when watts were given and it has one.
int Load(const TYearlyHours& hours, int relay) {
    // 0 stands for no load, whether watts were not given or this relay's entry is 0. The writers
    // skip the kWh figures on 0.
    return hours.Watts ? (*hours.Watts)[relay] : 0;
}

// Hundredths rounded half up, "12.05".
std::string Hundredths(int64_t hundredths) {
    // Callers have already rounded; this only formats. 75 gives "0.75" and 5 gives "0.05".
    const int64_t part = hundredths % 100;
    return std::to_string(hundredths / 100) + (part < 10 ? ".0" : ".") + std::to_string(part);
}

void AddDay(TYearlyHours& hours, const TTimelineDay& day) {
    // Month index 0..11 into MonthMinutes.
    const int month = DecodeDate(day.Date).Month - 1;
    for (int r = 0; r < kRelayCount; ++r) {
        // Relays that are not predictable keep their zero totals.
        if (day.Forecast[r] != TRelayForecast::Predictable) continue;
        const int closed = ClosedMinutes(day.Minutes[r]);
        hours.Relays[r].MonthMinutes[month] += closed;
        hours.Relays[r].YearMinutes += closed;
    }
}

TYearlyHours NoHours(int year, const std::array<uint8_t, kRelayCount>& modes) {
    TYearlyHours hours;
    // Out-of-range years are computed as 2000 or 2099 instead, and hours.Year reports the year
    // actually used.
    hours.Year = std::clamp(year, kFirstHoursYear, kLastHoursYear);
    hours.Modes = modes;
    for (int r = 0; r < kRelayCount; ++r) hours.Relays[r].Forecast = ForecastOfMode(modes[r]);
    return hours;
}

}  // namespace

TYearlyHours ComputeYearlyHours(const TSettings& settings, int version, int year) {
    TYearlyHours hours = NoHours(year, settings.Mode);
    const TDateTime first = EncodeDate(hours.Year, 1, 1);
    const TDateTime end = EncodeDate(hours.Year + 1, 1, 1);
    // TDateTime counts days, so each step is one calendar day. A leap year gives 366 days.
    for (TDateTime date = first; date < end; date += 1)
        AddDay(hours, ComputeTimelineDay(settings, version, date));
    return hours;
}

TYearlyHours SumYearlyHours(const std::vector<TTimelineDay>& year,
                            const std::array<uint8_t, kRelayCount>& modes) {
    // An empty vector gives kFirstHoursYear with all totals zero. Otherwise the first day's year
    // decides, and the loop below skips days of any other year.
    TYearlyHours hours = NoHours(year.empty() ? kFirstHoursYear : DecodeDate(year.front().Date).Year, modes);
    for (const TTimelineDay& day : year)
        if (DecodeDate(day.Date).Year == hours.Year) AddDay(hours, day);
    return hours;
}

// "Przekaźnik 2: Losowy - czasów załączenia nie można przewidzieć"
std::string RelayHoursNotice(const TYearlyHours& hours, int relay) {
    // Any forecast other than NotPredictable, Predictable included, gets the inactive text. The
    // writers call this only for relays that are not predictable.
    if (hours.Relays[relay].Forecast == TRelayForecast::NotPredictable)
        return FormatText(Text(sNotPredictable), {ModeCaption(hours.Modes[relay])});
    return Text(sModeInactive);
}

std::string HoursText(int minutes) {
    // 45 minutes: (4500 + 30) / 60 = 75, "0.75". 1 minute: 130 / 60 = 2, "0.02".
    return Hundredths((int64_t(minutes) * 100 + 30) / 60);  // rounded half up
}

std::string KwhText(int minutes, int watts) {
    // minutes / 60 h x W / 1000 = minutes x W / 60000 kWh, in hundredths / 600
    return Hundredths((int64_t(minutes) * watts + 300) / 600);
}

std::optional<int> ParseWatts(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars would accept a leading '-'. Requiring a digit first rejects "-5", "+5" and " 5".
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A trailing unit such as "100W" leaves stop short of end. Out-of-range input sets error.
    if (error != std::errc() || stop != end || value > kMaxWatts) return std::nullopt;
    return value;
}

void WriteHoursText(std::ostream& out, const TYearlyHours& hours) {
    out << FormatText(Text(sHoursTitle), {std::to_string(hours.Year)}) << "\n";
    // Blank label cell, so the month headings line up over the numbers.
    out << Padded("", kLabelWidth, true);
    for (const std::string& month : Abbreviations(sJanuary, kMonthCount))
        out << Padded(month, kNumberWidth, false);
    out << Padded(Text(sHoursYear), kNumberWidth, false) << "\n";
    for (int r = 0; r < kRelayCount; ++r) {
        out << Padded(FormatText(sRelayTab, r + 1), kLabelWidth, true);
        const TRelayHours& relay = hours.Relays[r];
        if (relay.Forecast != TRelayForecast::Predictable) {
            out << RelayHoursNotice(hours, r) << "\n";
            continue;
        }
        for (const int minutes : relay.MonthMinutes) out << Padded(HoursText(minutes), kNumberWidth, false);
        out << Padded(HoursText(relay.YearMinutes), kNumberWidth, false) << "\n";
        const int watts = Load(hours, r);
        // A relay with no load gets no kWh row.
        if (watts == 0) continue;
        out << Padded("kWh (" + std::to_string(watts) + " W)", kLabelWidth, true);
        for (const int minutes : relay.MonthMinutes)
            out << Padded(KwhText(minutes, watts), kNumberWidth, false);
        out << Padded(KwhText(relay.YearMinutes, watts), kNumberWidth, false) << "\n";
    }
}

void WriteHoursCsv(std::ostream& out, const TYearlyHours& hours) {
    out << "relay,predictable";
    for (int month = 1; month <= kMonthCount; ++month) out << "," << month;
    out << ",year";
    if (hours.Watts) {
        out << ",watts";
        for (int month = 1; month <= kMonthCount; ++month) out << ",kwh-" << month;
        out << ",kwh-year";
    }
    out << "\n";
    for (int r = 0; r < kRelayCount; ++r) {
        const TRelayHours& relay = hours.Relays[r];
        const bool predictable = Predictable(hours, r);
        out << r + 1 << "," << (predictable ? "true" : "false");
        // Rows that are not predictable keep their empty fields, so every row has as many columns
        // as the header.
        for (const int minutes : relay.MonthMinutes) out << "," << (predictable ? HoursText(minutes) : "");
        out << "," << (predictable ? HoursText(relay.YearMinutes) : "");
        if (hours.Watts) {
            const int watts = Load(hours, r);
            const bool energy = predictable && watts > 0;
            // The load is written even when the relay is not predictable. Only the kWh fields stay
            // empty then.
            out << "," << watts;
            for (const int minutes : relay.MonthMinutes)
                out << "," << (energy ? KwhText(minutes, watts) : "");
            out << "," << (energy ? KwhText(relay.YearMinutes, watts) : "");
        }
        out << "\n";
    }
}

void WriteHoursJson(std::ostream& out, const TYearlyHours& hours) {
    out << "{\"year\":" << hours.Year << ",\"relays\":[";
    for (int r = 0; r < kRelayCount; ++r) {
        const TRelayHours& relay = hours.Relays[r];
        const bool predictable = relay.Forecast == TRelayForecast::Predictable;
        out << (r > 0 ? "," : "") << "{\"relay\":" << r + 1
            << ",\"predictable\":" << (predictable ? "true" : "false");
        // HoursText gives bare numbers such as 12.05, valid JSON numbers without quotes. "months"
        // and "year-hours" are left out for relays that are not predictable.
        if (predictable) {
            out << ",\"months\":[";
            for (int m = 0; m < kMonthCount; ++m)
                out << (m > 0 ? "," : "") << HoursText(relay.MonthMinutes[m]);
            out << "],\"year-hours\":" << HoursText(relay.YearMinutes);
        }
        if (hours.Watts) {
            const int watts = Load(hours, r);
            out << ",\"watts\":" << watts;
            if (predictable && watts > 0) {
                out << ",\"kwh\":{\"months\":[";
                for (int m = 0; m < kMonthCount; ++m)
                    out << (m > 0 ? "," : "") << KwhText(relay.MonthMinutes[m], watts);
                out << "],\"year\":" << KwhText(relay.YearMinutes, watts) << "}";
            }
        }
        out << "}";
    }
    out << "]}";
}

}  // namespace velor
