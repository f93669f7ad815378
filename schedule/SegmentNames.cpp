/*
 * Builds the screen-reader names of dial and bar segments from relay indexes and minutes of the
 * day.
 */
#include "schedule/SegmentNames.h"

#include <cstdio>

#include "core/Common.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

std::string Clock(int minuteOfDay) {
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / kMinutesPerHour,
                  minuteOfDay % kMinutesPerHour);
    return text;
}

}  // namespace

std::string MinuteSpan(int first, int count) {
    // The end is exclusive: first 375 with count 15 gives 06:15–06:30.
    return Clock(first) + "\u2013" + Clock(first + count);
}

std::string SegmentPlace(int relay, int first, int count) {
    // Relays are numbered from 1 when spoken, so relay index 0 is read as relay 1.
    return FormatText(sRelayTab, relay + 1) + ", " + MinuteSpan(first, count);
}

std::string MinuteOfNoHour(int relay, int minute) {
    return FormatText(sRelayTab, relay + 1) + ", " + Text(sAccMinute) + " " + std::to_string(minute);
}

}  // namespace velor
