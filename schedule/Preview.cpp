/*
 * Builds one date's minute-by-minute state for the three relays and reduces it to the dial's
 * quarters and the bar's minutes. RecomputePreview works out the month and day kind and fills
 * state.Days. Schedule relays copy a stored day; sun relays derive closed spans from sunrise and
 * sunset, shifted for summer time and by per-relay corrections. It then fills the ring. PreviewBar
 * later cuts one hour out of the same Days using the stored Modes. SpreadSchedules copies daily
 * and weekly days into every month.
 */
#include "schedule/Preview.h"

#include <algorithm>

#include "core/CalendarRules.h"
#include "core/FirmwareFeatures.h"
#include "core/SunTimes.h"

namespace velor {

namespace {

constexpr int kMinutesPerQuarter = kMinutesPerHour / kQuartersPerHour;
// One hour as a fraction of a day, added for summer time.
constexpr double kHourOfDay = 1.0 / 24;

// Degrees and minutes (or hours and minutes), the sign carried by the whole part.
double SignedValue(int whole, int minutes) {
    // Whole -1 with 30 minutes gives -1.5, not -0.5.
    return whole >= 0 ? whole + minutes / 60.0 : whole - minutes / 60.0;
}

// Back into the day after a shift: [0, 1], where 1.0 reads as 00:00.
double IntoDay(double time) {
    // Only one day's wrap is undone, e.g. -0.02 becomes 0.98.
    if (time < 0) return time + 1;
    if (time > 1) return time - 1;
    return time;
}

double DropSeconds(double time) {
    const TTimeParts parts = DecodeTime(time);
    // Keeps the date part and truncates to a whole minute: 06:12:40 becomes 06:12.
    return DateOf(time) + (parts.Hour * kMinutesPerHour + parts.Minute) / double(kMinutesPerDay);
}

int MinuteOfDay(double time) {
    const TTimeParts parts = DecodeTime(time);
    // The date part is ignored, so 1.0 gives minute 0.
    return parts.Hour * kMinutesPerHour + parts.Minute;
}

void ComputeScheduleDay(const TDayArray& schedule, TDayArray& day) {
    const uint8_t* from = schedule.front().data();
    uint8_t* to = day.front().data();
    // Without branches, so that the compiler can take many minutes at once.
    for (int i = 0; i < kMinutesPerDay; ++i) {
        const uint8_t value = from[i];
        // Schedule cells 0 and 1 map to open and closed; any other value keeps whatever `day`
        // already held at that minute.
        to[i] = value == 0 ? kPreviewOpen : value == 1 ? kPreviewClosed : to[i];
    }
}

void ComputeSunDay(const TSettings& settings, int version, int relay, TDateTime date, TDayArray& day) {
    const TSunMinutes sun = PreviewSunMinutes(settings, version, relay, date);
    const uint8_t logic = settings.SunRiseSet[relay].Logic;
    uint8_t* minutes = day.front().data();
    // The day starts fully open, so an unknown logic leaves it open.
    std::fill_n(minutes, kMinutesPerDay, kPreviewOpen);
    if (logic != 0 && logic != 1) return;  // no such logic: never closed
    auto close = [minutes](int first, int end) {
        if (first < end) std::fill(minutes + first, minutes + end, kPreviewClosed);
    };
    // By day the relay is closed from sunrise to sunset, at night from sunset to sunrise;
    // an interval that passes midnight is closed at both ends of the day.
    const int from = logic == 1 ? sun.Rise : sun.Set;
    const int to = logic == 1 ? sun.Set : sun.Rise;
    // Daytime with rise 360 and set 1200 closes minutes 360..1199. Night with the same times is
    // not same-day, so it closes minutes 0..359 and 1200..1439.
    const bool sameDay = logic == 1 ? sun.Set > sun.Rise : sun.Set <= sun.Rise;
    if (sameDay) {
        close(from, to);
    } else {
        close(0, to);
        close(from, kMinutesPerDay);
    }
}

// The days of relays in modes 2..6; `scheduleOf(relay)` is the stored day a
// schedule relay shows.
template <class TScheduleOf>
void ComputeDays(const TSettings& settings, int version, TDateTime date, TPreviewDays& days,
                 TScheduleOf scheduleOf) {
    for (int r = 0; r < kRelayCount; ++r) {
        const uint8_t mode = settings.Mode[r];
        // Relays in other modes leave their entry of `days` untouched.
        if (mode == rmSun)
            ComputeSunDay(settings, version, r, date, days[r]);
        else if (IsPreviewMode(mode))
            ComputeScheduleDay(scheduleOf(r), days[r]);
    }
}

}  // namespace

bool IsPreviewMode(uint8_t mode) {
    // Relies on the daily..sun modes having consecutive values.
    return mode >= rmDaily && mode <= rmSun;
}

bool IsPreviewDateInRange(TDateTime date) {
    return date >= kPreviewFirstDate && date < kPreviewEndDate;
}

void SpreadSchedules(TSettings& settings) {
    for (int r = 0; r < kRelayCount; ++r) {
        // Only daily and weekly relays are spread; other modes keep their own months.
        if (settings.Mode[r] != rmDaily && settings.Mode[r] != rmWeekly) continue;
        // The days read lie in month 0 and are never written over before they are read.
        for (int m = 0; m < kMonthCount; ++m) {
            for (int k = 0; k < kDayKindCount; ++k) {
                const TDayArray& from = SpreadScheduleDay(settings, r, m, k);
                // The address check skips copying a day onto itself, i.e. the month-0 source days.
                if (&from != &settings.Relays[r][m][k]) settings.Relays[r][m][k] = from;
            }
        }
    }
}

TSunPlace PreviewSunPlace(const TLocale& locale, int version) {
    // Firmware without locale settings uses a fixed time zone and fixed coordinates instead of the
    // configuration's.
    if (!FirmwareFeatures(version).HasLocale) return {1, 52.05, 19.45};
    const TCoordinates& c = locale.Coordinates;
    return {SignedValue(locale.TimeZone.Hour, locale.TimeZone.Minute),
            SignedValue(c.Latitude.Degree, c.Latitude.Minute),
            SignedValue(c.Longitude.Degree, c.Longitude.Minute)};
}

TSunMinutes PreviewSunMinutes(const TSettings& settings, int version, int relay, TDateTime date) {
    const TRelaySun& correction = settings.SunRiseSet[relay];
    return SunClockMinutes(settings, version, date, correction.SunriseCorrect, correction.SunsetCorrect);
}

TSunMinutes SunClockMinutes(const TSettings& settings, int version, TDateTime date, int riseCorrection,
                            int setCorrection) {
    // Sun times are computed for noon of the date; the summer-time check also uses noon.
    const TDateTime noon = DateOf(date) + 0.5;
    const TSunPlace place = PreviewSunPlace(settings.Locale, version);
    const TSunTimes sun = SunTimes(noon, place.TimeZone, place.Latitude, place.Longitude);
    double rise = sun.Sunrise;
    double set = sun.Sunset;
    // The extra hour is added only when automatic time change is 1. Seconds are then dropped and
    // the result is wrapped back into the day.
    if (IsSummerTime(noon) && settings.AutoTimeChange == 1) {
        rise = IntoDay(DropSeconds(rise + kHourOfDay));
        set = IntoDay(DropSeconds(set + kHourOfDay));
    }
    // Corrections are in minutes; +30 adds 30/1440 of a day, and the result is wrapped again.
    rise = IntoDay(rise + riseCorrection / double(kMinutesPerDay));
    set = IntoDay(set + setCorrection / double(kMinutesPerDay));
    return {MinuteOfDay(rise), MinuteOfDay(set)};
}

const TDayArray& SpreadScheduleDay(const TSettings& settings, int relay, int month, int dayKind) {
    const TRelayDays& days = settings.Relays[relay];
    if (settings.Mode[relay] == rmDaily) return days[0][0];
    if (settings.Mode[relay] == rmWeekly) return days[0][dayKind];
    // Daily relays always read month 0, kind 0; weekly relays read month 0 of the given kind;
    // other modes read their own month and kind.
    return days[month][dayKind];
}

void ComputePreviewDay(const TSettings& settings, int version, TDateTime date, int month, int dayKind,
                       TPreviewDays& days) {
    // Reads the stored cell directly, so daily and weekly relays are right only after
    // SpreadSchedules; the unspread variant below reads through SpreadScheduleDay instead.
    ComputeDays(settings, version, date, days,
                [&](int relay) -> const TDayArray& { return settings.Relays[relay][month][dayKind]; });
}

void ComputeUnspreadPreviewDay(const TSettings& settings, int version, TDateTime date, int month, int dayKind,
                               TPreviewDays& days) {
    ComputeDays(settings, version, date, days, [&](int relay) -> const TDayArray& {
        return SpreadScheduleDay(settings, relay, month, dayKind);
    });
}

uint8_t QuarterState(const TDayArray& day, int hour, int firstMinute) {
    int sum = 0;
    for (int m = firstMinute; m < firstMinute + kMinutesPerQuarter; ++m) {
        const uint8_t value = day[hour][m];
        // Open minutes count -1 and any other minute adds its own value. A quarter is Off only
        // when all its minutes are open, On when the values add up to exactly its minute count,
        // and Partial otherwise.
        sum += value == kPreviewOpen ? -1 : value;
    }
    if (sum == -kMinutesPerQuarter) return kSegmentOff;
    if (sum == kMinutesPerQuarter) return kSegmentOn;
    return kSegmentPartial;
}

void FillPreviewRing(const std::array<uint8_t, kRelayCount>& modes, const TPreviewDays& days,
                     TPreviewRing& ring) {
    for (int r = 0; r < kRelayCount; ++r) {
        // PreviewRingOfRelay is 1-based, hence the -1. Band index h*kQuartersPerHour+q; relays not
        // in a preview mode show Off everywhere.
        auto& band = ring[PreviewRingOfRelay(r) - 1];
        for (int h = 0; h < kHoursPerDay; ++h) {
            for (int q = 0; q < kQuartersPerHour; ++q) {
                band[h * kQuartersPerHour + q] =
                    IsPreviewMode(modes[r]) ? QuarterState(days[r], h, q * kMinutesPerQuarter) : kSegmentOff;
            }
        }
    }
}

void FillPreviewBar(const std::array<uint8_t, kRelayCount>& modes, const TPreviewDays& days, int hour,
                    TPreviewBar& bar) {
    for (int r = 0; r < kRelayCount; ++r) {
        auto& band = bar[PreviewBarOfRelay(r) - 1];
        // An hour outside 0..23 or a non-preview mode fills the band with Off.
        if (IsPreviewMode(modes[r]) && hour >= 0 && hour < kHoursPerDay)
            band = days[r][hour];
        else
            band.fill(kSegmentOff);
    }
}

void RecomputePreview(const TSettings& settings, int version, TDateTime date, TPreviewState& state) {
    const int dayKind = DayKind(settings.Holidays, date);
    // Month becomes a 0-based index into the Relays array.
    const int month = DecodeDate(date).Month - 1;
    // Modes are stored alongside Days so that PreviewBar later uses the same modes the days were
    // computed with.
    state.Modes = settings.Mode;
    ComputePreviewDay(settings, version, date, month, dayKind, state.Days);
    FillPreviewRing(state.Modes, state.Days, state.Ring);
}

TPreviewBar PreviewBar(const TPreviewState& state, int hour) {
    TPreviewBar bar;
    FillPreviewBar(state.Modes, state.Days, hour, bar);
    return bar;
}

}  // namespace velor
