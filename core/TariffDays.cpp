/*
 * Checks that every tariff cell holds a zone letter, maps a day kind to its tariff table through
 * the two-bit fields of When, and writes each tariff-mode relay's schedule from those tables, its
 * zone and its inversion.
 */
#include "core/TariffDays.h"

#include <algorithm>

namespace velor {

bool TariffDefined(const TTariffTables& tables) {
    for (const auto& table : tables) {
        for (const auto& month : table) {
            if (!std::all_of(month.begin(), month.end(), IsTariffZone)) return false;
        }
    }
    return true;
}

TDayKindGroup DayKindGroupOf(int dayKind) {
    // Day kinds 0..4 map to working days; 5, 6 and 7 map to Saturdays, Sundays and holidays
    // (1..3).
    return dayKind <= 4 ? dkWorkingDays : static_cast<TDayKindGroup>(dayKind - 4);
}

int TariffTableFor(uint8_t when, TDayKindGroup group) {
    // Example: When = 27 (00 01 10 11) gives table 0 for working days, 1 for Saturdays, 2 for
    // Sundays and 3 for holidays.
    return (when >> WhenShift(group)) & 3;
}

void SetTariffDays(TRelayDays& days, const TTariff& tariff, char zone, bool inverted) {
    const bool hasZone = IsTariffZone(zone);
    for (int m = 0; m < kMonthCount; ++m) {
        for (int d = 0; d < kDayKindCount; ++d) {
            const auto& hours = tariff.Tables[TariffTableFor(tariff.When, DayKindGroupOf(d))][m];
            for (int h = 0; h < kHoursPerDay; ++h) {
                const bool inZone = hasZone && hours[h] == zone;
                // Every minute of the hour gets the same value: 1 when the zone matches, flipped
                // when inverted.
                days[m][d][h].fill(inZone != inverted ? 1 : 0);
            }
        }
    }
}

void SetTariffRelaysDays(TSettings& settings, const TTariff& tariff) {
    for (int r = 0; r < kRelayCount; ++r) {
        if (settings.Mode[r] != rmTariff) continue;
        const TTariffRelay& relay = settings.TariffDef.Relays[r];
        SetTariffDays(settings.Relays[r], tariff, relay.Zone, relay.Inverted != 0);
    }
}

}  // namespace velor
