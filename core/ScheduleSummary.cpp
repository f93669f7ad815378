/*
 * Turns a relay's month by day-kind grid of minute days into groups for display. ClosedIntervals
 * reduces each day to its closed runs. SummarizeSchedule merges equal days, first within a month
 * and then across months. The Format helpers render masks, minutes and intervals as text, and
 * FirstCharacters shortens UTF-8 names.
 */
#include "core/ScheduleSummary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

namespace velor {

std::vector<TMinuteInterval> ClosedIntervals(const TDayArray& day) {
    // The day's rows are read as one contiguous run of kMinutesPerDay bytes, starting at its first
    // row.
    const uint8_t* minutes = day.front().data();
    std::vector<TMinuteInterval> intervals;
    int minute = 0;
    while (minute < kMinutesPerDay) {
        if (minutes[minute] != 1) {
            ++minute;
            continue;
        }
        const int first = minute;
        while (minute < kMinutesPerDay && minutes[minute] == 1) ++minute;
        // Minutes 420 to 779 holding 1 give {420, 779}; a run reaching minute 1439 ends the loop.
        intervals.push_back({first, minute - 1});
    }
    return intervals;
}

std::vector<TScheduleGroup> SummarizeSchedule(const TRelayDays& days) {
    // Distinct days by their intervals; pattern[m][d] indexes them.
    std::vector<std::vector<TMinuteInterval>> patterns;
    std::array<std::array<size_t, kDayKindCount>, kMonthCount> pattern{};
    for (int m = 0; m < kMonthCount; ++m) {
        for (int d = 0; d < kDayKindCount; ++d) {
            std::vector<TMinuteInterval> intervals = ClosedIntervals(days[m][d]);
            // Equal interval lists share one index: a new list takes the index equal to the count
            // before it is added.
            const auto found = std::find(patterns.begin(), patterns.end(), intervals);
            pattern[m][d] = static_cast<size_t>(found - patterns.begin());
            if (found == patterns.end()) patterns.push_back(std::move(intervals));
        }
    }

    // Within a month, the day kinds sharing a pattern; then months sharing both.
    struct TKey {
        size_t Pattern;
        uint8_t DayKinds;
        uint16_t Months;
    };
    std::vector<TKey> keys;
    for (int m = 0; m < kMonthCount; ++m) {
        std::vector<std::pair<size_t, uint8_t>> inMonth;  // pattern, day kinds
        for (int d = 0; d < kDayKindCount; ++d) {
            auto it = std::find_if(inMonth.begin(), inMonth.end(),
                                   [&](const auto& entry) { return entry.first == pattern[m][d]; });
            // Day kinds 0 and 2 with the same pattern in one month give one entry with mask 0b101.
            if (it == inMonth.end()) it = inMonth.insert(inMonth.end(), {pattern[m][d], 0});
            it->second |= static_cast<uint8_t>(1u << d);
        }
        for (const auto& entry : inMonth) {
            auto it = std::find_if(keys.begin(), keys.end(), [&](const TKey& key) {
                return key.Pattern == entry.first && key.DayKinds == entry.second;
            });
            // A key is a pattern plus its exact set of day kinds; each month with both equal adds
            // its bit, so months 2 and 3 give Months 0b1100.
            if (it == keys.end()) it = keys.insert(keys.end(), {entry.first, entry.second, 0});
            it->Months |= static_cast<uint16_t>(1u << m);
        }
    }

    // Sorting by each key's lowest month, then its lowest day kind, sets the printed order.
    std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
        const int monthA = std::countr_zero(a.Months), monthB = std::countr_zero(b.Months);
        if (monthA != monthB) return monthA < monthB;
        return std::countr_zero(a.DayKinds) < std::countr_zero(b.DayKinds);
    });
    std::vector<TScheduleGroup> groups;
    groups.reserve(keys.size());
    for (const TKey& key : keys) groups.push_back({key.Months, key.DayKinds, patterns[key.Pattern]});
    return groups;
}

std::string FormatMask(unsigned mask, std::span<const std::string> names) {
    std::string text;
    const int count = static_cast<int>(names.size());
    int i = 0;
    while (i < count) {
        if (!(mask & (1u << i))) {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < count && (mask & (1u << (last + 1)))) ++last;
        auto append = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
        // Three or more adjacent names collapse to a range: bits 0 to 2 with month names give
        // "Jan-Mar", while bits 0 and 1 give "Jan, Feb".
        if (last - i >= 2) {
            append(names[i] + "-" + names[last]);
        } else {
            for (int j = i; j <= last; ++j) append(names[j]);
        }
        i = last + 1;
    }
    return text;
}

std::string FormatMinute(int minute) {
    char text[8];
    // Minute 1439 gives "23:59"; the hour is kept under 100 so the text fits its eight bytes.
    std::snprintf(text, sizeof text, "%02d:%02d", minute / kMinutesPerHour % 100, minute % kMinutesPerHour);
    return text;
}

std::string FormatIntervals(std::span<const TMinuteInterval> intervals) {
    if (intervals.empty()) return "-";
    std::string text;
    for (const TMinuteInterval& interval : intervals) {
        if (!text.empty()) text += ", ";
        text += FormatMinute(interval.First) + "-" + FormatMinute(interval.Last);
    }
    return text;
}

std::string FirstCharacters(std::string_view utf8, size_t count) {
    size_t end = 0;
    // Bytes of the form 10xxxxxx continue a character: in "Paź" the two bytes of "ź" count as one,
    // so three characters end at byte 4.
    for (size_t characters = 0; end < utf8.size() && characters < count; ++characters) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(utf8.substr(0, end));
}

}  // namespace velor
