// The settings preview: for one date, when each relay is closed. Days are kept per
// relay minute by minute and reduced to the quarter-hour states of the ring and the
// minute states of the bar.
#pragma once

#include <array>
#include <cstdint>

#include "core/Common.h"
#include "core/DateTime.h"

namespace velor {

// Minute values of the preview days.
constexpr uint8_t kPreviewNotComputed = 0;
constexpr uint8_t kPreviewClosed = 1;
constexpr uint8_t kPreviewOpen = 255;

// Segment states as bytes: on, partly on, off.
constexpr uint8_t kSegmentOn = 1;
constexpr uint8_t kSegmentPartial = 0;
constexpr uint8_t kSegmentOff = 255;

constexpr int kQuartersPerHour = 4;
constexpr int kPreviewSegmentCount = kHoursPerDay * kQuartersPerHour;

// One day per relay.
using TPreviewDays = std::array<TDayArray, kRelayCount>;
// Index band - 1; ring 1 is the innermost (relay 3), ring 3 the outermost (relay 1).
using TPreviewRing = std::array<std::array<uint8_t, kPreviewSegmentCount>, kRelayCount>;
// Index band - 1; bar 1 is relay 1.
using TPreviewBar = std::array<std::array<uint8_t, kMinutesPerHour>, kRelayCount>;

// The ring band (1..3) and the bar band (1..3) that show relay 0..2.
constexpr int PreviewRingOfRelay(int relay) {
    return kRelayCount - relay;
}
constexpr int PreviewBarOfRelay(int relay) {
    return relay + 1;
}

// Daily, weekly, yearly, tariff and sun modes have a preview; the others show nothing.
bool IsPreviewMode(uint8_t mode);

// Dates the picker accepts: 1 January 2000 00:00 up to, not including, 1 January 2100.
constexpr TDateTime kPreviewFirstDate = 36526;
constexpr TDateTime kPreviewEndDate = 73051;
bool IsPreviewDateInRange(TDateTime date);

// Daily relays: day kind 0 of month 0 into all 12 x 8 days; weekly relays: the 8
// days of month 0 into months 1..11.
void SpreadSchedules(TSettings& settings);

// Place and zone of the sun computation: fixed for firmware 01.00, else the locale.
struct TSunPlace {
    double TimeZone = 0;   // hours east of UTC
    double Latitude = 0;   // degrees, north positive
    double Longitude = 0;  // degrees, east positive
};
TSunPlace PreviewSunPlace(const TLocale& locale, int version);

// Minutes of the day at which a sun-mode relay switches on `date`: sunrise R and
// sunset S with summer time and the relay's corrections applied.
struct TSunMinutes {
    int Rise = 0;
    int Set = 0;
};
TSunMinutes PreviewSunMinutes(const TSettings& settings, int version, int relay, TDateTime date);
// The same for given corrections in minutes (0 and 0: sunrise and sunset as the
// device's clock shows them).
TSunMinutes SunClockMinutes(const TSettings& settings, int version, TDateTime date, int riseCorrection,
                            int setCorrection);

// Overwrites the days of relays in modes 2..6 for `date`, stored under month index
// `month` and day kind `dayKind`; minutes with values other than 0 and 1 in the
// schedules, and relays in other modes, keep what the buffer held.
void ComputePreviewDay(const TSettings& settings, int version, TDateTime date, int month, int dayKind,
                       TPreviewDays& days);
// The same on settings whose schedules were not spread: daily and weekly relays read
// the day SpreadSchedules would have copied there, the settings stay as they are.
void ComputeUnspreadPreviewDay(const TSettings& settings, int version, TDateTime date, int month, int dayKind,
                               TPreviewDays& days);
// The day a relay's schedule holds for month and day kind once spread.
const TDayArray& SpreadScheduleDay(const TSettings& settings, int relay, int month, int dayKind);

// The state of the quarter starting at `firstMinute` of `hour`: on when all 15
// minutes are closed, off when all are open, partial otherwise.
uint8_t QuarterState(const TDayArray& day, int hour, int firstMinute);

// Ring states from the days; relays whose mode has no preview are off.
void FillPreviewRing(const std::array<uint8_t, kRelayCount>& modes, const TPreviewDays& days,
                     TPreviewRing& ring);
// Bar states of one hour, by the same rule.
void FillPreviewBar(const std::array<uint8_t, kRelayCount>& modes, const TPreviewDays& days, int hour,
                    TPreviewBar& bar);

// What the page shows: the days (kept between computations, never cleared), the
// ring, and the modes the days were computed with.
struct TPreviewState {
    TPreviewDays Days{};
    TPreviewRing Ring{};
    std::array<uint8_t, kRelayCount> Modes{rmInactive, rmInactive, rmInactive};
};

// For a date: the day kind and month, the days of the relays, the ring.
void RecomputePreview(const TSettings& settings, int version, TDateTime date, TPreviewState& state);
// The bar for one hour from the last computation.
TPreviewBar PreviewBar(const TPreviewState& state, int hour);

}  // namespace velor
