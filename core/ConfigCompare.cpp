/*
 * Compares two device images field by field and turns each difference into a readable item tagged
 * with its area and relay. CompareConfigurations builds a TComparer whose Run walks the areas in a
 * fixed order. Each step adds items to FDifferences and marks, in FExplained, the bytes of A's
 * image that its items cover; both images share one layout, so an offset in A names the same field
 * in B. CompareOtherBytes runs last and reports as byte ranges the remaining differences no item
 * marked. AreaTitle, AreaKey, DifferenceLine and WriteDifferences render the items as text.
 */
#include "core/ConfigCompare.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <utility>

#include "core/ConfigValues.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "core/ScheduleSummary.h"
#include "core/TariffDays.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

// A caption's trailing colon dropped.
std::string Caption(const std::string& text) {
    // An empty text, or one not ending in a colon, is returned unchanged.
    return !text.empty() && text.back() == ':' ? text.substr(0, text.size() - 1) : text;
}

// Both values go into the shared pattern text, A's first.
std::string BothValues(const std::string& a, const std::string& b) {
    return FormatText(Text(sCompareValues), {a, b});
}

// A character that IsTariffZone rejects is shown as the no-zone text rather than as itself.
std::string Zone(char zone) {
    return IsTariffZone(zone) ? std::string(1, zone) : Text(sZoneNone);
}

// Whole hours become inclusive minute bounds: hours 2 to 3 give FormatMinute(120) and
// FormatMinute(239), the last minute of the last hour.
std::string HourRange(int first, int last) {
    return FormatMinute(first * kMinutesPerHour) + "-" +
           FormatMinute(last * kMinutesPerHour + kMinutesPerHour - 1);
}

// Cells of a month x kind grid with the same text, grouped: kinds within a month
// first, then months with the same kinds; in order of first month and kind.
struct TGridGroup {
    // Bit m set for each month index m in the group.
    unsigned Months;
    // Bit k set for each column k that holds Text in those months.
    unsigned Kinds;
    std::string Text;
};

// Works in two passes per month. First, the month's non-empty cells are merged by equal text into
// one column mask. Then each (mask, text) pair joins a group with the same mask and text, or
// starts a new one. Example: months 0 and 1 both holding "x" in columns 0 and 2 give one group
// with Months 0b11 and Kinds 0b101. Masks are built with 1u << index, so row and column indexes
// must stay below the bit width of unsigned.
std::vector<TGridGroup> GroupGrid(const std::vector<std::vector<std::string>>& grid) {
    std::vector<TGridGroup> groups;
    for (size_t m = 0; m < grid.size(); ++m) {
        std::vector<std::pair<std::string, unsigned>> kinds;  // text, kind mask, in order
        for (size_t k = 0; k < grid[m].size(); ++k) {
            if (grid[m][k].empty()) continue;
            auto same =
                std::find_if(kinds.begin(), kinds.end(), [&](auto& e) { return e.first == grid[m][k]; });
            if (same == kinds.end())
                kinds.push_back({grid[m][k], 1u << k});
            else
                same->second |= 1u << k;
        }
        for (const auto& kind : kinds) {
            const std::string& text = kind.first;
            const unsigned mask = kind.second;
            // A month joins a group only with an equal mask as well as equal text, so a month
            // where the text covers fewer columns starts its own group.
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const TGridGroup& g) { return g.Kinds == mask && g.Text == text; });
            if (group == groups.end())
                groups.push_back({1u << m, mask, text});
            else
                group->Months |= 1u << m;
        }
    }
    return groups;
}

// Holds both sides and the state of one comparison; Run moves FDifferences out, so each comparer
// serves a single Run.
class TComparer {
public:
    TComparer(const TCompareSide& a, const TCompareSide& b) : A(a), B(b) {}

    // The call order sets the order of the items in the result. CompareOtherBytes must come last:
    // it reports only bytes that no earlier step marked, so a step run after it would see its
    // bytes already reported as other bytes.
    std::vector<TConfigDifference> Run() {
        CompareHeader();
        CompareHolidays();
        CompareValues(TCompareArea::SyncOut, 0, SyncOutValues(A.Image.SyncOut),
                      SyncOutValues(B.Image.SyncOut));
        CompareSummerTime();
        CompareTariffId();
        CompareTariffTables();
        // Relays are compared in index order, each with its mode, parameters and schedule.
        for (int r = 0; r < kRelayCount; ++r) CompareRelay(r);
        CompareOptionalGroup(TCompareArea::Locale, &TFirmwareFeatures::HasLocale,
                             LocaleValues(A.Image.Locale), LocaleValues(B.Image.Locale));
        CompareOptionalGroup(TCompareArea::Display, &TFirmwareFeatures::HasDisplay,
                             DisplayValues(A.Image.DisplaySettings), DisplayValues(B.Image.DisplaySettings));
        CompareOtherBytes();
        return std::move(FDifferences);
    }

private:
    void Add(TCompareArea area, int relay, const std::string& text) {
        FDifferences.push_back({area, relay, text});
    }

    // Marks bytes of A's image (and so the same bytes of B's) as told by an item.
    void Explain(const void* fieldOfA, size_t size) {
        // fieldOfA must point into A.Image; its byte offset from the start of A's image indexes
        // FExplained.
        const size_t offset =
            size_t(static_cast<const char*>(fieldOfA) - reinterpret_cast<const char*>(&A.Image));
        // The marked range is clipped to FExplained, which has one flag per byte of
        // TDeviceSettings.
        for (size_t i = offset; i < offset + size && i < FExplained.size(); ++i) FExplained[i] = true;
    }

    // Where a value's bytes lie in its own image; the same place in both images is the same value.
    static size_t OffsetIn(const TDeviceSettings& image, const TConfigValue& value) {
        // value.Field must point into the same image the value was read from.
        return size_t(static_cast<const char*>(value.Field) - reinterpret_cast<const char*>(&image));
    }

    static std::string Shown(const TConfigValue& value) {
        // CompareValues uses this joined form to decide whether two matched values differ at all.
        return value.Label.empty() ? value.Value : value.Label + " " + value.Value;
    }

    // "Mode: Daily in A, Weekly in B"
    static std::string Item(const std::string& label, const std::string& a, const std::string& b) {
        return (label.empty() ? "" : label + " ") + BothValues(a, b);
    }

    // The values of one group, matched by the bytes they are read from; a value on
    // one side only is compared with "-".
    void CompareValues(TCompareArea area, int relay, const std::vector<TConfigValue>& a,
                       const std::vector<TConfigValue>& b) {
        // Records which of B's values found a partner in A, so the second loop can report B's
        // leftovers.
        std::vector<bool> matched(b.size(), false);
        for (const TConfigValue& value : a) {
            // Values pair up by their byte offset in each image, not by label or list position. A
            // value whose label differs between the versions is still compared with its
            // counterpart.
            const size_t offset = OffsetIn(A.Image, value);
            auto other = std::find_if(b.begin(), b.end(),
                                      [&](const TConfigValue& v) { return OffsetIn(B.Image, v) == offset; });
            if (other == b.end()) {
                Add(area, relay, Item(value.Label, value.Value, "-"));
                Explain(value.Field, value.Size);
                continue;
            }
            matched[size_t(other - b.begin())] = true;
            // An equal label and value add no item and mark nothing; any differing bytes behind
            // them fall through to CompareOtherBytes.
            if (Shown(value) == Shown(*other)) continue;
            // When the labels differ as well, each side is shown with its own label instead of one
            // shared label.
            Add(area, relay,
                value.Label == other->Label ? Item(value.Label, value.Value, other->Value)
                                            : BothValues(Shown(value), Shown(*other)));
            // The larger of the two sizes is marked, so bytes covered only by the wider field are
            // not reported again as other bytes.
            Explain(value.Field, std::max(value.Size, other->Size));
        }
        for (size_t i = 0; i < b.size(); ++i) {
            if (matched[i]) continue;
            Add(area, relay, Item(b[i].Label, "-", b[i].Value));
            // B's value is marked at the same offset in A's image, because FExplained is indexed
            // by A's offsets.
            Explain(reinterpret_cast<const char*>(&A.Image) + OffsetIn(B.Image, b[i]), b[i].Size);
        }
    }

    // A group that only later firmware carries.
    void CompareOptionalGroup(TCompareArea area, bool TFirmwareFeatures::*has,
                              const std::vector<TConfigValue>& a, const std::vector<TConfigValue>& b) {
        // has points to a bool member, so one method serves every optional group; each side is
        // judged by its own firmware version.
        const bool inA = FirmwareFeatures(A.Version).*has, inB = FirmwareFeatures(B.Version).*has;
        // If neither side carries the group, nothing is added. If only one does, a single "only
        // in" item names that side and no bytes are marked.
        if (inA && inB) return CompareValues(area, 0, a, b);
        if (inA != inB) Add(area, 0, FormatText(Text(sCompareOnlyIn), {inA ? "A" : "B"}));
    }

    void CompareHeader() {
        // A differing version is reported as an item of its own, before any header field.
        if (A.Version != B.Version)
            Add(TCompareArea::Header, 0,
                Text(sCompareFirmware) + " " +
                    BothValues(FirmwareVersionText(A.Version), FirmwareVersionText(B.Version)));
        // A 01.00 image has no header of its own.
        if (FirmwareFeatures(A.Version).HasHeader && FirmwareFeatures(B.Version).HasHeader)
            CompareValues(TCompareArea::Header, 0, HeaderValues(A.Image.Header),
                          HeaderValues(B.Image.Header));
    }

    void CompareHolidays() {
        for (int row = 0; row < kHolidayCount; ++row) {
            std::string a = HolidayText(A.Image.Holidays[row]), b = HolidayText(B.Image.Holidays[row]);
            // Rows are compared as rendered text, each against the same row of the other side. A
            // row whose bytes differ but whose text is the same adds no item.
            if (a == b) continue;
            if (a.empty()) a = Text(sHolidayNone);
            if (b.empty()) b = Text(sHolidayNone);
            // Rows are numbered from 1 in the text.
            Add(TCompareArea::Holidays, 0, FormatText(sCompareHoliday, row + 1) + ": " + BothValues(a, b));
            Explain(&A.Image.Holidays[row], sizeof(THoliday));
        }
    }

    void CompareSummerTime() {
        // Any nonzero byte counts as on. Two different nonzero bytes therefore add no item, and
        // being unmarked they appear among the other bytes.
        auto state = [](uint8_t on) { return Text(on ? sCompareOn : sCompareOff); };
        if (state(A.Image.AutoTimeChange) == state(B.Image.AutoTimeChange)) return;
        Add(TCompareArea::SummerTime, 0,
            BothValues(state(A.Image.AutoTimeChange), state(B.Image.AutoTimeChange)));
        Explain(&A.Image.AutoTimeChange, 1);
    }

    void CompareTariffId() {
        const auto& a = A.Image.TariffDef.Id;
        const auto& b = B.Image.TariffDef.Id;
        // The ids are compared as the text Characters makes of their bytes and are shown in
        // quotes.
        const std::string textA = Characters(a.data(), a.size()), textB = Characters(b.data(), b.size());
        if (textA == textB) return;
        Add(TCompareArea::TariffId, 0, BothValues("\"" + textA + "\"", "\"" + textB + "\""));
        // The whole id array is marked, whichever characters differ.
        Explain(&a, sizeof a);
    }

    void CompareTariffTables() {
        const TTariffDef& a = A.Image.TariffDef;
        const TTariffDef& b = B.Image.TariffDef;
        for (int kind = 0; kind < 4; ++kind) {
            // When packs one 2-bit table index per day kind, with kind 0 in the top bits. For When
            // = 0x1B (00 01 10 11), kinds 0 to 3 use tables 0 to 3; items show the indexes from 1.
            const int shift = 6 - 2 * kind;
            const int tableA = (a.When >> shift) & 3, tableB = (b.When >> shift) & 3;
            if (tableA == tableB) continue;
            Add(TCompareArea::TariffTables, 0,
                Text(TextId(sWorkingDays + kind)) + ": " +
                    BothValues(FormatText(sCompareTable, tableA + 1), FormatText(sCompareTable, tableB + 1)));
            Explain(&a.When, 1);
        }
        const std::vector<std::string> months = Abbreviations(sJanuary, kMonthCount);
        for (int table = 0; table < kTariffTableCount; ++table) {
            // Per month, each run of hours with the same pair of zones.
            std::vector<std::vector<std::string>> grid(kMonthCount);
            for (int m = 0; m < kMonthCount; ++m) {
                const auto& hoursA = a.Tables[table][m];
                const auto& hoursB = b.Tables[table][m];
                // A run grows while both sides keep the zones they had at its first hour. Example:
                // A zones p,p,q,q against B zones p,p,p,q give runs 0-1 (equal, skipped), 2 (q
                // against p, reported) and 3 (equal, skipped).
                for (int h = 0; h < kHoursPerDay;) {
                    int last = h;
                    while (last + 1 < kHoursPerDay && hoursA[last + 1] == hoursA[h] &&
                           hoursB[last + 1] == hoursB[h])
                        ++last;
                    if (hoursA[h] != hoursB[h]) {
                        grid[m].push_back(HourRange(h, last) + ": " +
                                          BothValues(Zone(hoursA[h]), Zone(hoursB[h])));
                        // Only the hour bytes of the differing run, in this table and month, are
                        // marked.
                        Explain(&a.Tables[table][m][h], size_t(last - h + 1));
                    }
                    h = last + 1;
                }
            }
            // Here a month's cells are its differing runs in hour order, so the mask serves only
            // for grouping. Months whose runs match in text and position share one item per run,
            // named with those months' abbreviations.
            for (const TGridGroup& group : GroupGrid(grid))
                Add(TCompareArea::TariffTables, 0,
                    FormatText(sCompareTable, table + 1) + ", " + FormatMask(group.Months, months) + " " +
                        group.Text);
        }
    }

    void CompareRelay(int r) {
        const uint8_t modeA = A.Image.Mode[r], modeB = B.Image.Mode[r];
        // Modes are compared as raw bytes, and the captions are shown.
        if (modeA != modeB) {
            Add(TCompareArea::Relay, r,
                Text(sModeGroup) + " " + BothValues(ModeCaption(modeA), ModeCaption(modeB)));
            Explain(&A.Image.Mode[r], 1);
        }
        // Each side's parameters are read with that side's version, so a parameter that only one
        // firmware carries is compared with "-".
        CompareValues(TCompareArea::Relay, r, RelayParameterValues(RelayFields(A.Image, r), A.Version),
                      RelayParameterValues(RelayFields(B.Image, r), B.Version));
        CompareSchedule(r);
    }

    void CompareSchedule(int r) {
        const auto& daysA = A.Image.Relays[r];
        const auto& daysB = B.Image.Relays[r];
        // An empty cell means no difference for that month and day kind, and GroupGrid skips it.
        std::vector<std::vector<std::string>> grid(kMonthCount, std::vector<std::string>(kDayKindCount));
        for (int m = 0; m < kMonthCount; ++m) {
            for (int k = 0; k < kDayKindCount; ++k) {
                // Packed days are compared as stored; only the differing ones are unpacked into
                // per-minute flags.
                if (daysA[m][k] == daysB[m][k]) continue;
                TDayArray dayA, dayB, onlyA, onlyB;
                UnpackDay(daysA[m][k], dayA);
                UnpackDay(daysB[m][k], dayB);
                for (int h = 0; h < kHoursPerDay; ++h) {
                    for (int i = 0; i < kMinutesPerHour; ++i) {
                        // Flags set on one side only; minutes set on both sides or on neither drop
                        // out.
                        onlyA[h][i] = dayA[h][i] && !dayB[h][i];
                        onlyB[h][i] = dayB[h][i] && !dayA[h][i];
                    }
                }
                std::string text;
                // A's intervals come first, then B's, joined by a comma; a side with no intervals
                // of its own adds nothing.
                for (auto [only, side] : {std::pair{&onlyA, "A"}, std::pair{&onlyB, "B"}}) {
                    const std::vector<TMinuteInterval> intervals = ClosedIntervals(*only);
                    if (intervals.empty()) continue;
                    text += (text.empty() ? "" : ", ") +
                            FormatText(Text(sCompareClosedOnlyIn), {FormatIntervals(intervals), side});
                }
                // If the packed bytes differ but no minute does, the cell stays empty and adds no
                // item, yet its bytes are still marked.
                grid[m][k] = text;
                Explain(&daysA[m][k], sizeof(TPackedDay));
            }
        }
        const std::vector<std::string> months = Abbreviations(sJanuary, kMonthCount);
        const std::vector<std::string> kinds = Abbreviations(sMonday, kDayKindCount);
        for (const TGridGroup& group : GroupGrid(grid))
            Add(TCompareArea::Relay, r,
                FormatMask(group.Months, months) + " " + FormatMask(group.Kinds, kinds) + ": " + group.Text);
    }

    // Bytes both images carry that differ and that no item told.
    void CompareOtherBytes() {
        // Only offsets inside both versions' extents are scanned, from the larger start to the
        // smaller end, so bytes that only one side carries are not reported here. Adjacent
        // unexplained bytes form one item.
        const TImageExtent extentA = ImageExtent(A.Version), extentB = ImageExtent(B.Version);
        const size_t first = std::max(extentA.Offset, extentB.Offset);
        const size_t end = std::min(extentA.Offset + extentA.Length, extentB.Offset + extentB.Length);
        const auto* a = reinterpret_cast<const uint8_t*>(&A.Image);
        const auto* b = reinterpret_cast<const uint8_t*>(&B.Image);
        auto unexplained = [&](size_t i) { return a[i] != b[i] && !FExplained[i]; };
        for (size_t i = first; i < end; ++i) {
            if (!unexplained(i)) continue;
            size_t last = i;
            while (last + 1 < end && unexplained(last + 1)) ++last;
            // Counted in A's file, which starts at its extent.
            const size_t from = i - extentA.Offset, to = last - extentA.Offset;
            // Bounds are inclusive: one byte is shown as a single offset, and unexplained bytes at
            // extent offsets 10 to 12 give "10-12".
            const std::string range =
                from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
            Add(TCompareArea::OtherBytes, 0, FormatText(Text(sCompareBytes), {range}));
            // The scan resumes after the run, so each run is reported once.
            i = last;
        }
    }

    // Copies of the sides still refer to the callers' images, which must outlive the comparer.
    TCompareSide A;
    TCompareSide B;
    // One flag per byte of TDeviceSettings, indexed by offset within A's image.
    std::vector<bool> FExplained = std::vector<bool>(sizeof(TDeviceSettings), false);
    std::vector<TConfigDifference> FDifferences;
};

}  // namespace

// A fresh comparer for each call, so no marks carry over from one comparison to the next.
std::vector<TConfigDifference> CompareConfigurations(const TCompareSide& a, const TCompareSide& b) {
    return TComparer(a, b).Run();
}

// Most areas show their group caption without its colon. SummerTime uses its text as it stands,
// and Relay shows the relay index plus one.
std::string AreaTitle(const TConfigDifference& difference) {
    switch (difference.Area) {
        case TCompareArea::Header: return Caption(Text(sCompareHeader));
        case TCompareArea::Holidays: return Caption(Text(sHolidaysGroup));
        case TCompareArea::SyncOut: return Caption(Text(sSyncGroup));
        case TCompareArea::SummerTime: return Text(sAutoTimeChange);
        case TCompareArea::TariffId: return Caption(Text(sTariffLabel));
        case TCompareArea::TariffTables: return Caption(Text(sCompareTariffTables));
        case TCompareArea::Relay: return FormatText(sRelayTab, difference.Relay + 1);
        case TCompareArea::Locale: return Caption(Text(sLocaleGroup));
        case TCompareArea::Display: return Caption(Text(sDisplayGroup));
        case TCompareArea::OtherBytes: return Caption(Text(sCompareOtherBytes));
    }
    // Reached only for a value that is none of the enumerators.
    return {};
}

std::string AreaKey(TCompareArea area) {
    static const char* const kKeys[] = {"header",    "holidays",      "sync-output", "summer-time",
                                        "tariff-id", "tariff-tables", "relay",       "locale",
                                        "display",   "other-bytes"};
    // Indexed by the enumerator's value, so the keys must follow TCompareArea's declaration order:
    // ten keys for ten areas.
    return kKeys[int(area)];
}

std::string DifferenceLine(const TConfigDifference& difference) {
    // OtherBytes items are written without the area title.
    if (difference.Area == TCompareArea::OtherBytes) return difference.Text;
    return AreaTitle(difference) + ", " + difference.Text;
}

void WriteDifferences(std::ostream& out, const std::vector<TConfigDifference>& differences) {
    // An empty list writes the identical text once; otherwise each item is written on its own
    // line, in Run's order.
    if (differences.empty()) out << Text(sCompareIdentical) << "\n";
    for (const TConfigDifference& difference : differences) out << DifferenceLine(difference) << "\n";
}

}  // namespace velor
