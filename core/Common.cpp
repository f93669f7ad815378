/*
 * Fills the default holiday calendar, tariff and relay zone choices, and moves a tariff's
 * identifier, tables and When between the working TTariff and the TTariffDef held in the settings.
 * Both copy functions leave TTariffDef.Relays untouched, so the relays' zone choice survives
 * moving a tariff in either direction.
 */
#include "core/Common.h"

#include <algorithm>
#include <cstring>

namespace velor {

void SetDefaultHolidays(TSettings& settings) {
    // Fixed rows give a month and day. For moving rows HolidayRow reads only Day, an offset from
    // Easter Sunday, so their Month of 1 is not consulted there.
    static constexpr THoliday kDefaults[kHolidayCount] = {
        {hkFixed, 1, 1},   {hkFixed, 1, 6},  {hkFixed, 5, 1},   {hkFixed, 5, 3},
        {hkFixed, 8, 15},  {hkFixed, 11, 1}, {hkFixed, 11, 11}, {hkFixed, 12, 25},
        {hkFixed, 12, 26}, {hkMoving, 1, 0}, {hkMoving, 1, 1},  {hkMoving, 1, 60},
        {hkMoving, 1, 49}, {hkNone, 0, 0},   {hkNone, 0, 0},    {hkNone, 0, 0},
    };
    std::copy(std::begin(kDefaults), std::end(kDefaults), settings.Holidays.begin());
}

std::string SetDefaultTariff(TTariff& tariff) {
    // The two trailing zero bytes end the name for TariffName, which gives "B23".
    tariff.Id = {'B', '2', '3', 0, 0};
    // Table 1 differs between the winter months and April..September in hours 16..21.
    for (int month = 0; month < kMonthCount; ++month) {
        // Months are counted from 0, so 3..8 covers April to September.
        const bool summer = month >= 3 && month <= 8;
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            char zone = 'C';
            if (hour >= 7 && hour <= 12) {
                zone = 'A';
            } else if (summer ? (hour >= 19 && hour <= 21) : (hour >= 16 && hour <= 20)) {
                zone = 'B';
            }
            tariff.Tables[0][month][hour] = zone;
            tariff.Tables[1][month][hour] = 'C';
            tariff.Tables[2][month][hour] = 'A';
            tariff.Tables[3][month][hour] = 'A';
        }
    }
    tariff.When = 0x15;  // working days table 1; Saturdays, Sundays and holidays table 2
    return TariffName(tariff.Id);
}

void SetDefaultTariffRelays(std::array<TTariffRelay, kRelayCount>& relays) {
    // Relay 0 takes zone A, relay 1 takes B and relay 2 takes C, none of them inverted.
    for (int r = 0; r < kRelayCount; ++r) relays[r] = {static_cast<char>('A' + r), 0};
}

std::string TariffName(const std::array<char, kTariffIdLength>& id) {
    // With no zero byte, all five characters make up the name.
    const auto end = std::find(id.begin(), id.end(), '\0');
    return std::string(id.begin(), end);
}

void CopyTariffToDef(const TTariff& tariff, TTariffDef& def) {
    def.Id = tariff.Id;
    def.Tables = tariff.Tables;
    def.When = tariff.When;
}

void CopyDefToTariff(const TTariffDef& def, TTariff& tariff) {
    tariff.Id = def.Id;
    tariff.Tables = def.Tables;
    tariff.When = def.When;
}

}  // namespace velor
