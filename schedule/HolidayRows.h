// Rules of the holiday calendar window, on the values its controls hold: how a
// stored holiday opens in a row, which controls a row shows, the defaults, and
// how a row is written back when the window closes.
#pragma once

#include <array>

#include "core/CalendarRules.h"
#include "core/HolidaySets.h"
#include "core/SettingsLimits.h"

namespace velor {

// The feast box's index for a stored Day; -1 when it is none of the feasts.
int FeastIndex(int day);

// One row as the window's controls hold it.
struct THolidayRow {
    int Type = -1;   // type box index: 0 none, 1 fixed, 2 moving; -1 nothing chosen
    int Feast = -1;  // feast box index 0..3; -1 nothing chosen
    int Month = 1;   // month spin edit, 1..12
    int Day = 1;     // day spin edit, 1..31

    bool operator==(const THolidayRow&) const = default;
};

// Which controls of a row are visible for its type.
enum class THolidayFields { None, Feast, Date };
THolidayFields VisibleFields(int type);

// Opening: the row `current` (what the controls held) after loading `holiday`.
// Kind and Month are read as signed bytes; the spin edits limit to their ranges.
THolidayRow OpenRow(const THoliday& holiday, THolidayRow current);

// "Domyślne" (or another list's button): row `index` (0..15) of the list applied to
// `current`.
THolidayRow DefaultRow(int index, THolidayRow current, THolidaySet set = THolidaySet::Default);

// Closing: the row written into `holiday`. No type chosen stores 0xFF; a moving
// holiday without a feast keeps its Day; "none" keeps Month and Day.
void StoreRow(const THolidayRow& row, THoliday& holiday);

}  // namespace velor
