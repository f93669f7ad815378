// Rules of the tariff that need no window: whether it is complete, which table
// serves a kind of day, and the minute schedule a tariff-mode relay follows.
#pragma once

#include "core/Common.h"
#include "core/SettingsLimits.h"

namespace velor {

// True when every one of the 4 x 12 x 24 cells holds 'A'..'D'.
bool TariffDefined(const TTariffTables& tables);
inline bool TariffDefined(const TTariff& tariff) {
    return TariffDefined(tariff.Tables);
}

// The four kinds of day a tariff table can apply to, in the order of the bit pairs
// of `When` (highest pair first) and of the editor's day-kind boxes.
enum TDayKindGroup : int { dkWorkingDays = 0, dkSaturdays, dkSundays, dkHolidays };
constexpr int kDayKindGroupCount = 4;

// The group of a day kind of the relay days (0..4 working days, 5 Saturday,
// 6 Sunday, 7 holiday).
TDayKindGroup DayKindGroupOf(int dayKind);
// Bit position of a group's pair in `When`.
constexpr int WhenShift(TDayKindGroup group) {
    return 6 - 2 * group;
}
// The table index (0..3) that `When` gives to a group.
int TariffTableFor(uint8_t when, TDayKindGroup group);

// Fills all 12 x 8 days of one relay: an hour is closed when its zone letter equals
// `zone` (open when inverted). With no zone (0, "Brak") no letter matches, so the
// relay is open all year, or closed all year when inverted. A zone box with no
// item chosen leaves the days alone: the caller then does not call this.
void SetTariffDays(TRelayDays& days, const TTariff& tariff, char zone, bool inverted);

// The days of every relay in tariff mode, from `tariff` and the relay's entry in
// settings.TariffDef.Relays; other relays keep their days.
void SetTariffRelaysDays(TSettings& settings, const TTariff& tariff);

}  // namespace velor
