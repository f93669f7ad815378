// What a screen reader says of a segment of the schedule editor's dial and bar:
// the relay and the minutes it covers ("Przekaźnik 1, 06:15–06:30").
#pragma once

#include <string>

namespace velor {

// Minutes `first` .. `first` + `count` of a day as "06:15–06:30"; the day ends at 24:00.
std::string MinuteSpan(int first, int count);
// Relay index 0..2 and its minutes of the day.
std::string SegmentPlace(int relay, int first, int count);
// Relay index 0..2 and a minute of an hour not chosen yet ("Przekaźnik 1, minuta 15").
std::string MinuteOfNoHour(int relay, int minute);

}  // namespace velor
