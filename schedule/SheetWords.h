// What the programming sheet says in words, in the loaded language: what each relay
// does, which tariff tables serve which days, the holidays of a year, and the sun at
// the device's place.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/CalendarRules.h"
#include "core/Common.h"
#include "core/DateTime.h"
#include "schedule/Preview.h"

namespace velor {

// One line: "Od zachodu do wschodu słońca, korekty: wschód −10 min, zachód +5 min".
std::string RelayInWords(const TSettings& settings, int version, int relay);

// The closed intervals of 12 x 8 days grouped over months and day kinds: "Pon–Pią
// 06:00–07:59; Sob–Świ bez załączeń"; months and day kinds that cover all are left out.
std::string ScheduleInWords(const TRelayDays& days);

// A tariff table that a relay in tariff mode follows, with the kinds of day it serves
// ("dni robocze, soboty").
struct TSheetTariffTable {
    int Table = 0;  // 0..3
    std::string Days;
};
// Empty when no relay is in tariff mode.
std::vector<TSheetTariffTable> TariffTablesInUse(const TSettings& settings);

// "06.04.2026 (Pon) Poniedziałek Wielkanocny": every date of `year` the calendar
// makes a holiday, in date order; the feast named for a moving holiday.
std::vector<std::string> HolidaysOfYear(const THolidays& holidays, int year);

// The place of the sun computation and the year's shortest and longest day with their
// sunrise and sunset as the device's clock shows them.
struct TSheetSunDay {
    TDateTime Date = 0;
    TSunMinutes Clock;
};
struct TSheetSun {
    TSunPlace Place;
    TSheetSunDay Shortest, Longest;
};
TSheetSun SunOfYear(const TSettings& settings, int version, int year);
// "Położenie: 52°03′ N, 19°27′ E, strefa czasowa UTC+01:00", then the two days.
std::vector<std::string> SunInWords(const TSettings& settings, int version, int year);

// "14.03.2026".
std::string SheetDateText(TDateTime date);
// "06:00–07:59" with a typographic dash; "−10" with a minus sign, "+5", "0".
std::string SheetDashes(std::string text);
std::string SheetSigned(int value);

}  // namespace velor
