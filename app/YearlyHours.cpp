#include "app/YearlyHours.h"

#include <algorithm>
#include <ostream>

#include "core/ConfigValues.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

constexpr int kLabelWidth = 14;  // "Przekaźnik 1" and a gap
constexpr int kNumberWidth = 9;  // "744.00" in the longest month, and the year's "8784.00"

int ClosedMinutes(const TDayArray& minutes) {
    int closed = 0;
    for (const auto& hour : minutes) closed += int(std::count(hour.begin(), hour.end(), kPreviewClosed));
    return closed;
}

// Padded on the left to `width` characters (UTF-8 characters, not bytes).
std::string Padded(const std::string& text, int width, bool left) {
    int characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const std::string gap(characters < width ? width - characters : 1, ' ');
    return left ? text + gap : gap + text;
}

// "Przekaźnik 2: Losowy - czasów załączenia nie można przewidzieć"
std::string WhyNoNumbers(const TYearlyHours& hours, int relay) {
    if (hours.Relays[relay].Forecast == TRelayForecast::NotPredictable)
        return FormatText(Text(sNotPredictable), {ModeCaption(hours.Modes[relay])});
    return Text(sModeInactive);
}

}  // namespace

TYearlyHours ComputeYearlyHours(const TSettings& settings, int version, int year) {
    TYearlyHours hours;
    hours.Year = std::clamp(year, kFirstHoursYear, kLastHoursYear);
    hours.Modes = settings.Mode;
    for (int r = 0; r < kRelayCount; ++r) hours.Relays[r].Forecast = ForecastOfMode(settings.Mode[r]);
    const TDateTime first = EncodeDate(hours.Year, 1, 1);
    const TDateTime end = EncodeDate(hours.Year + 1, 1, 1);
    for (TDateTime date = first; date < end; date += 1) {
        const TTimelineDay day = ComputeTimelineDay(settings, version, date);
        const int month = DecodeDate(date).Month - 1;
        for (int r = 0; r < kRelayCount; ++r) {
            if (day.Forecast[r] != TRelayForecast::Predictable) continue;
            const int closed = ClosedMinutes(day.Minutes[r]);
            hours.Relays[r].MonthMinutes[month] += closed;
            hours.Relays[r].YearMinutes += closed;
        }
    }
    return hours;
}

std::string HoursText(int minutes) {
    const int hundredths = (minutes * 100 + 30) / 60;  // rounded half up
    const int part = hundredths % 100;
    return std::to_string(hundredths / 100) + (part < 10 ? ".0" : ".") + std::to_string(part);
}

void WriteHoursText(std::ostream& out, const TYearlyHours& hours) {
    out << FormatText(Text(sHoursTitle), {std::to_string(hours.Year)}) << "\n";
    out << Padded("", kLabelWidth, true);
    for (const std::string& month : Abbreviations(sJanuary, kMonthCount))
        out << Padded(month, kNumberWidth, false);
    out << Padded(Text(sHoursYear), kNumberWidth, false) << "\n";
    for (int r = 0; r < kRelayCount; ++r) {
        out << Padded(FormatText(sRelayTab, r + 1), kLabelWidth, true);
        const TRelayHours& relay = hours.Relays[r];
        if (relay.Forecast != TRelayForecast::Predictable) {
            out << WhyNoNumbers(hours, r) << "\n";
            continue;
        }
        for (const int minutes : relay.MonthMinutes) out << Padded(HoursText(minutes), kNumberWidth, false);
        out << Padded(HoursText(relay.YearMinutes), kNumberWidth, false) << "\n";
    }
}

void WriteHoursCsv(std::ostream& out, const TYearlyHours& hours) {
    out << "relay,predictable";
    for (int month = 1; month <= kMonthCount; ++month) out << "," << month;
    out << ",year\n";
    for (int r = 0; r < kRelayCount; ++r) {
        const TRelayHours& relay = hours.Relays[r];
        const bool predictable = relay.Forecast == TRelayForecast::Predictable;
        out << r + 1 << "," << (predictable ? "true" : "false");
        for (const int minutes : relay.MonthMinutes) out << "," << (predictable ? HoursText(minutes) : "");
        out << "," << (predictable ? HoursText(relay.YearMinutes) : "") << "\n";
    }
}

void WriteHoursJson(std::ostream& out, const TYearlyHours& hours) {
    out << "{\"year\":" << hours.Year << ",\"relays\":[";
    for (int r = 0; r < kRelayCount; ++r) {
        const TRelayHours& relay = hours.Relays[r];
        const bool predictable = relay.Forecast == TRelayForecast::Predictable;
        out << (r > 0 ? "," : "") << "{\"relay\":" << r + 1
            << ",\"predictable\":" << (predictable ? "true" : "false");
        if (predictable) {
            out << ",\"months\":[";
            for (int m = 0; m < kMonthCount; ++m)
                out << (m > 0 ? "," : "") << HoursText(relay.MonthMinutes[m]);
            out << "],\"year-hours\":" << HoursText(relay.YearMinutes);
        }
        out << "}";
    }
    out << "]}";
}

}  // namespace velor
