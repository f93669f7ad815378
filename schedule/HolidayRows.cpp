/*
 * Converts between stored holidays and the values the holiday window's row controls hold. OpenRow
 * reads a stored entry into a row, DefaultRow overlays a row with an entry of a built-in holiday
 * list, and StoreRow writes a row back into the stored entry. FeastIndex turns a stored Day into
 * the feast box index, and kFeastDays turns the index back into a Day.
 */
#include "schedule/HolidayRows.h"

#include <algorithm>

namespace velor {

namespace {

// Type box indexes 0..2 are valid; a stored Kind outside them opens with nothing chosen.
constexpr int kTypeCount = 3;

}  // namespace

int FeastIndex(int day) {
    const auto it = std::find(kFeastDays.begin(), kFeastDays.end(), day);
    return it == kFeastDays.end() ? -1 : int(it - kFeastDays.begin());
}

THolidayFields VisibleFields(int type) {
    if (type == hkMoving) return THolidayFields::Feast;
    if (type == hkFixed) return THolidayFields::Date;
    return THolidayFields::None;
}

THolidayRow OpenRow(const THoliday& holiday, THolidayRow row) {
    // Reading Kind as a signed byte turns a stored 0xFF into -1, which fails the range check and
    // leaves Type at -1.
    const int kind = static_cast<int8_t>(holiday.Kind);
    row.Type = kind >= 0 && kind < kTypeCount ? kind : -1;
    if (row.Type == hkFixed) {
        row.Month = kHolidayMonthRange.Clamp(static_cast<int8_t>(holiday.Month));
        // Month and Day are forced into the spin edits' ranges, so a stored value outside them
        // opens at the nearest end.
        row.Day = kHolidayDayRange.Clamp(holiday.Day);
    } else if (row.Type == hkMoving) {
        // A Day that is none of the feasts gives Feast -1.
        row.Feast = FeastIndex(holiday.Day);
    }
    return row;
}

THolidayRow DefaultRow(int index, THolidayRow row, THolidaySet set) {
    // An index outside the list leaves the row exactly as it came in.
    if (index < 0 || index >= kHolidayCount) return row;
    const THoliday& holiday = HolidaySet(set)[index];
    row.Type = holiday.Kind;
    if (holiday.Kind == hkFixed) {
        row.Month = holiday.Month;
        row.Day = holiday.Day;
    } else if (holiday.Kind == hkMoving) {
        row.Feast = FeastIndex(holiday.Day);
    }
    return row;
}

void StoreRow(const THolidayRow& row, THoliday& holiday) {
    holiday.Kind = row.Type >= 0 && row.Type < kTypeCount ? uint8_t(row.Type) : 0xFF;
    if (row.Type == hkFixed) {
        holiday.Month = uint8_t(row.Month);
        holiday.Day = int16_t(row.Day);
    } else if (row.Type == hkMoving) {
        // A moving holiday always stores Month 1; Day is replaced only when a feast is chosen.
        holiday.Month = 1;
        if (row.Feast >= 0 && row.Feast < kFeastCount) holiday.Day = int16_t(kFeastDays[row.Feast]);
    }
}

}  // namespace velor
