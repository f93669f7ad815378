/*
 * Builds the two offered holiday lists once from the device defaults, names them for the command
 * line, and tells whether a list is the default calendar without 24 December.
 */
#include "core/HolidaySets.h"

#include <algorithm>
#include <memory>

namespace velor {
namespace {

constexpr THoliday kChristmasEve{hkFixed, 12, 24};

THolidays DefaultList() {
    auto settings = std::make_unique<TSettings>();
    // SetDefaultHolidays fills a whole settings record, so one is made only to copy its holiday
    // rows out.
    SetDefaultHolidays(*settings);
    return settings->Holidays;
}

// The default calendar with 24 December before the Christmas days, so that the
// fixed days stay in date order.
THolidays StatutoryList() {
    const THolidays before = DefaultList();
    THolidays list{};
    int next = 0;
    for (const THoliday& holiday : before) {
        // 24 December lands right before the fixed 25 December row, and rows of kind none are
        // dropped, which moves the used rows to the front.
        if (holiday.Kind == hkFixed && holiday.Month == 12 && holiday.Day == 25) list[next++] = kChristmasEve;
        if (holiday.Kind != hkNone && next < kHolidayCount) list[next++] = holiday;
    }
    return list;
}

// Moving rows match on the feast alone: their month byte carries nothing.
bool SameDay(const THoliday& a, const THoliday& b) {
    if (a.Kind != b.Kind) return false;
    if (a.Kind == hkMoving) return a.Day == b.Day;
    return a.Kind == hkFixed && a.Month == b.Month && a.Day == b.Day;
}

bool Holds(const THolidays& holidays, const THoliday& wanted) {
    return std::any_of(holidays.begin(), holidays.end(),
                       [&](const THoliday& holiday) { return SameDay(holiday, wanted); });
}

}  // namespace

const THolidays& HolidaySet(THolidaySet set) {
    // Both lists are built on the first call and shared by every later one; any set other than
    // Statutory2025 gets the defaults.
    static const THolidays defaults = DefaultList();
    static const THolidays statutory = StatutoryList();
    return set == THolidaySet::Statutory2025 ? statutory : defaults;
}

std::optional<THolidaySet> ParseHolidaySet(std::string_view name) {
    if (name == "default") return THolidaySet::Default;
    if (name == "statutory-2025") return THolidaySet::Statutory2025;
    return std::nullopt;
}

bool LacksChristmasEve(const THolidays& holidays) {
    if (Holds(holidays, kChristmasEve)) return false;
    // When 24 December is absent, the answer is true only if each used default row is present: the
    // default list itself gives true, and a list of unused rows gives false.
    return std::all_of(HolidaySet(THolidaySet::Default).begin(), HolidaySet(THolidaySet::Default).end(),
                       [&](const THoliday& day) { return day.Kind == hkNone || Holds(holidays, day); });
}

}  // namespace velor
