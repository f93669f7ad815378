/*
 * Judges a settings record or device image, field by field, against what the settings pages can
 * show and what the firmware version carries. One TJudge walks JudgeRelays, then JudgeGeneral. On
 * a const record it only reports; on a writable one it also overwrites each field the pages cannot
 * show with the value they would show. FirstBroken is a separate pass that returns the first
 * broken rule between fields, in a fixed order. FindingText and AllowedRangeText turn a finding
 * into its translated message.
 */
#include "core/SettingsCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/DateTime.h"
#include "core/FirmwareFeatures.h"
#include "core/SettingsLimits.h"
#include "core/TariffDays.h"

namespace velor {
namespace {

constexpr int kAnyLeapYear = 2000;

std::string ZoneText(char zone) {
    const auto byte = static_cast<unsigned char>(zone);
    // Printable ASCII other than space shows as itself, anything else as its number: 'A' gives
    // "A", 0 gives "0", and 0x7F gives "127".
    return byte > ' ' && byte < 0x7F ? std::string(1, zone) : std::to_string(byte);
}

bool Listed(const auto& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The largest list entry not above `value`, or the first entry.
int ListedBelow(const auto& list, int value) {
    int shown = list.front();
    // For a list 0, 30, a value of 40 shows as 30, and a value below every entry shows as the
    // first entry.
    for (int entry : list)
        if (entry <= value) shown = std::max(shown, entry);
    return shown;
}

// A random minimum must lie below its maximum, closed times before open times.
std::optional<TSettingsFinding> BrokenRandomRule(const TRelayRandom& random, int number) {
    // An equal minimum and maximum also break the rule.
    if (random.PeriodOnMin >= random.PeriodOnMax)
        return TSettingsFinding{sOnMaxNotGreater, number, {}, TSettingsControl::PeriodOnMax};
    if (random.PeriodOffMin >= random.PeriodOffMax)
        return TSettingsFinding{sOffMaxNotGreater, number, {}, TSettingsControl::PeriodOffMax};
    return std::nullopt;
}

// A fixed holiday's day must exist in its month in some year: 29 February does.
std::optional<TSettingsFinding> BrokenHolidayRule(const THoliday& holiday, int number) {
    const int day = holiday.Day, month = holiday.Month;
    // An out-of-range month or day is left to its own range check, so only a day that is in range
    // yet past its month's end is reported here.
    if (holiday.Kind != hkFixed || !kHolidayMonthRange.Holds(month) || !kHolidayDayRange.Holds(day))
        return std::nullopt;
    if (day <= DaysInMonth(kAnyLeapYear, month)) return std::nullopt;
    char text[16];
    // Day 30 of month 2 exceeds February's 29 days and is reported as "30.02".
    std::snprintf(text, sizeof text, "%02d.%02d", day, month);
    return TSettingsFinding{sFieldHolidayNoSuchDay, number, text, TSettingsControl::Calendar};
}

// Judges one field after another. While checking, a value that cannot be shown is
// reported; while fitting (a writable record), it is replaced by the value shown
// and reported when that differs. Fields are reached through their addresses and
// copied bytewise: many lie unaligned in the packed records.
template <class Record>
class TJudge {
public:
    // CheckSettings passes a const record, so it only reports; FitSettingsToPages passes a
    // writable TSettings and gets fitting.
    static constexpr bool kFits = !std::is_const_v<Record>;

    explicit TJudge(std::vector<TSettingsFinding>& findings) : FFindings(findings) {}

    template <class T>
    static int Value(T* field) {
        std::remove_const_t<T> value;
        std::memcpy(&value, static_cast<const void*>(field), sizeof value);
        return value;
    }

    template <class T>
    void Field(T* field, bool valid, int shown, TextId id, int number, std::string value,
               std::optional<TRange> allowed = {}) {
        if (valid) return;
        if constexpr (kFits) {
            // When fitting, a field whose shown value equals its stored value is neither changed
            // nor reported, as with the tariff cells below.
            if (shown == Value(field)) return;
            const auto narrowed = static_cast<T>(shown);
            std::memcpy(static_cast<void*>(field), &narrowed, sizeof narrowed);
        }
        // Per-field findings point at no control, unlike the rule findings.
        FFindings.push_back({id, number, std::move(value), TSettingsControl::None, allowed});
    }
    // A rule between values the pages show as they are: fitting leaves it alone.
    void Rule(bool kept, TextId id, int number, std::string value, TSettingsControl control) {
        if constexpr (!kFits) {
            if (!kept) FFindings.push_back({id, number, std::move(value), control});
        }
    }
    template <class T>
    void Number(T* field, bool valid, int shown, TextId id, int number = 0) {
        // The reported value is the stored one before fitting, since the text is made before Field
        // runs.
        Field(field, valid, shown, id, number, std::to_string(Value(field)));
    }
    template <class T>
    void Range(T* field, TRange range, TextId id, int number = 0) {
        const int value = Value(field);
        // For a range of 1 to 60, a stored 75 is reported as "75" with that range and, when
        // fitting, becomes 60.
        Field(field, range.Holds(value), range.Clamp(value), id, number, std::to_string(value), range);
    }
    // A radio group selects its last entry for anything past the list.
    template <class T>
    void Radio(T* field, int count, TextId id, int number = 0) {
        // With three entries, a stored 5 fits to 2.
        Number(field, Value(field) < count, count - 1, id, number);
    }
    // A check box shows anything but 0 as checked.
    template <class T>
    void Flag(T* field, TextId id, int number = 0) {
        // Values of 2 and above fit to 1.
        Number(field, Value(field) <= 1, 1, id, number);
    }

private:
    std::vector<TSettingsFinding>& FFindings;
};

template <class Record, class Judge>
void JudgeRelays(Record& s, int version, Judge& judge) {
    for (int r = 0; r < kRelayCount; ++r) {
        const int n = r + 1;
        // A mode unknown to this version fits to rmInactive, and the mode checks below then read
        // the fitted mode.
        judge.Number(&s.Mode[r], IsRelayMode(s.Mode[r], version), rmInactive, sFieldMode, n);
        judge.Range(&s.Cyclic[r].PeriodOn, kPeriodRange, sFieldPeriodOn, n);
        judge.Range(&s.Cyclic[r].PeriodOff, kPeriodRange, sFieldPeriodOff, n);
        judge.Range(&s.Random[r].PeriodOnMin, kPeriodRange, sFieldPeriodOnMin, n);
        judge.Range(&s.Random[r].PeriodOnMax, kPeriodMaxRange, sFieldPeriodOnMax, n);
        judge.Range(&s.Random[r].PeriodOffMin, kPeriodRange, sFieldPeriodOffMin, n);
        judge.Range(&s.Random[r].PeriodOffMax, kPeriodMaxRange, sFieldPeriodOffMax, n);
        // Only relays in random mode have their bounds compared, and Rule reports a broken pair
        // only while checking.
        if (s.Mode[r] == rmRandom) {
            if (const auto broken = BrokenRandomRule(s.Random[r], n))
                judge.Rule(false, broken->Field, n, {}, broken->Control);
        }
        if (s.Mode[r] == rmTariff) {
            // A letter the list lacks leaves nothing chosen, which stores no zone.
            auto& relay = s.TariffDef.Relays[r];
            // Zone 0 passes as nothing chosen; any other value outside the zone list fits to 0 and
            // is reported as its character or number.
            judge.Field(&relay.Zone, relay.Zone == 0 || IsTariffZone(relay.Zone), 0, sFieldZone, n,
                        ZoneText(relay.Zone));
            judge.Flag(&relay.Inverted, sFieldInverted, n);
        }
        judge.Radio(&s.SunRiseSet[r].Logic, kSunLogicCount, sFieldLogic, n);
        judge.Range(&s.SunRiseSet[r].SunriseCorrect, kSunCorrectionRange, sFieldSunriseCorrect, n);
        judge.Range(&s.SunRiseSet[r].SunsetCorrect, kSunCorrectionRange, sFieldSunsetCorrect, n);
        // On firmware without control pulses the pulse fields are skipped and stay as stored.
        if (!FirmwareFeatures(version).HasControlPulse) continue;
        auto& pulse = s.RelaySync[r];
        // Pulse modes run from 1, not 0.
        judge.Range(&pulse.Mode, {1, kPulseModeCount}, sFieldPulseMode, n);
        judge.Range(&pulse.Width, kRelayPulseWidthRange, sFieldPulseLength, n);
        judge.Radio(&pulse.Polarity, kPolarityCount, sFieldPulsePolarity, n);
        // Every quarter of an hour stores its own fixed hour and minute.
        if (pulse.Mode == 1) {
            // Hour and minute are judged only in pulse mode 1.
            judge.Range(&pulse.Hour, kHourRange, sFieldPulseHour, n);
            judge.Range(&pulse.Minute, kMinuteRange, sFieldPulseMinute, n);
        }
    }
}

template <class Record, class Judge>
void JudgeGeneral(Record& s, int version, Judge& judge) {
    auto& sync = s.SyncOut;
    judge.Radio(&sync.Mode, kSyncModeCount, sFieldSyncMode);
    judge.Radio(&sync.Polarity, kPolarityCount, sFieldSyncPolarity);
    judge.Range(&sync.Width, kSyncPulseWidthRange, sFieldSyncLength);
    // HourInt holds an hour in sync mode 1 and an interval in mode 2, so each mode judges it its
    // own way; an unlisted interval fits to the largest listed one not above it.
    if (sync.Mode == 1) judge.Range(&sync.HourInt, kHourRange, sFieldSyncHour);
    if (sync.Mode == 2)
        judge.Number(&sync.HourInt, Listed(kSyncIntervals, sync.HourInt),
                     ListedBelow(kSyncIntervals, sync.HourInt), sFieldSyncInterval);
    judge.Flag(&s.AutoTimeChange, sFieldAutoTimeChange);

    for (int row = 0; row < kHolidayCount; ++row) {
        auto& holiday = s.Holidays[row];
        const int n = row + 1;
        // 255 is what the calendar stores for a row with no type chosen.
        judge.Number(&holiday.Kind, holiday.Kind <= hkMoving || holiday.Kind == 0xFF, 0xFF, sFieldHolidayKind,
                     n);
        // A kind fitted to 0xFF above takes neither branch.
        if (holiday.Kind == hkFixed) {
            const int month = static_cast<int8_t>(holiday.Month);  // the calendar reads it signed
            // Validity is tested on the byte, but fitting clamps its signed reading: a byte of 200
            // reads as -56 and fits to the range's minimum, not its maximum.
            judge.Field(&holiday.Month, kHolidayMonthRange.Holds(holiday.Month),
                        kHolidayMonthRange.Clamp(month), sFieldHolidayMonth, n, std::to_string(holiday.Month),
                        kHolidayMonthRange);
            judge.Range(&holiday.Day, kHolidayDayRange, sFieldHolidayDay, n);
            // While fitting, a day past its month's end, such as 31.04, is left as it is.
            if (const auto broken = BrokenHolidayRule(holiday, n))
                judge.Rule(false, broken->Field, n, broken->Value, broken->Control);
        } else if (holiday.Kind == hkMoving) {
            // An unlisted feast fits to the first listed one.
            judge.Number(&holiday.Day, Listed(kFeastDays, holiday.Day), kFeastDays[0], sFieldFeast, n);
        }
    }

    if (FirmwareFeatures(version).HasLocale) {
        auto& locale = s.Locale;
        // An unknown device language fits to language 0.
        judge.Number(&locale.DeviceLanguage, locale.DeviceLanguage < kDeviceLanguageCount, 0,
                     sFieldDeviceLanguage);
        judge.Range(&locale.TimeZone.Hour, kTimeZoneHourRange, sFieldTimeZoneHour);
        judge.Number(&locale.TimeZone.Minute, Listed(kTimeZoneMinutes, locale.TimeZone.Minute),
                     ListedBelow(kTimeZoneMinutes, locale.TimeZone.Minute), sFieldTimeZoneMinute);
        const auto coordinate = [&](auto& c, int limit, TextId degreeId, TextId minuteId) {
            judge.Range(&c.Degree, {-limit, limit}, degreeId);
            // Degrees are judged first, so when fitting, the minute limits come from the fitted
            // degree; where the limits are disabled, 0 is the only allowed minute.
            const TMinuteLimits limits = CoordinateMinuteLimits(c.Degree, limit);
            const TRange minutes =
                limits.Enabled ? TRange{limits.Minimum, kCoordinateMinuteRange.Max} : TRange{0, 0};
            judge.Range(&c.Minute, minutes, minuteId);
        };
        coordinate(locale.Coordinates.Latitude, kLatitudeLimit, sFieldLatitudeDegree, sFieldLatitudeMinute);
        coordinate(locale.Coordinates.Longitude, kLongitudeLimit, sFieldLongitudeDegree,
                   sFieldLongitudeMinute);
    }
    if (FirmwareFeatures(version).HasDisplay) {
        judge.Radio(&s.DisplaySettings.Mode, kDisplayModeCount, sFieldDisplayMode);
        judge.Range(&s.DisplaySettings.DimmingTime, kDimmingTimeRange, sFieldDimmingTime);
    }

    // The tariff editor shows any byte as its character, so fitting keeps them.
    for (int t = 0; t < kTariffTableCount; ++t) {
        for (auto& month : s.TariffDef.Tables[t]) {
            // Here shown is the cell itself, so fitting neither changes nor reports a cell outside
            // the zone list; only checking reports it, numbered by table.
            for (auto& cell : month)
                judge.Field(&cell, IsTariffZone(cell), cell, sFieldTariffZone, t + 1, ZoneText(cell));
        }
    }
}

template <class Record>
std::optional<TSettingsFinding> FirstBroken(const Record& s, int version) {
    using C = TSettingsControl;
    const auto finding = [](TextId message, C control, int number = 0) {
        return std::optional<TSettingsFinding>(TSettingsFinding{message, number, {}, control});
    };
    // The order of the checks below decides which single finding comes back when several rules
    // break.
    int tariffRelays = 0, tariffRelaysWithoutZone = 0;
    for (int r = 0; r < kRelayCount; ++r) {
        if (s.Mode[r] == rmRandom) {
            if (auto broken = BrokenRandomRule(s.Random[r], r + 1)) return broken;
        } else if (s.Mode[r] == rmTariff) {
            ++tariffRelays;
            if (!IsTariffZone(s.TariffDef.Relays[r].Zone)) ++tariffRelaysWithoutZone;
            // An undefined tariff table is reported with the number of the first tariff relay.
            if (!TariffDefined(s.TariffDef.Tables)) return finding(sTariffNotDefined, C::TariffEdit, r + 1);
        }
    }
    // This needs every tariff relay to lack a zone: two tariff relays with one zone between them
    // pass.
    if (tariffRelays > 0 && tariffRelaysWithoutZone == tariffRelays) return finding(sNoZoneSelected, C::None);
    if (s.SyncOut.Mode >= kSyncModeCount) return finding(sNoSyncMode, C::SyncMode);
    // Polarity is checked only for a sync mode other than 0.
    if (s.SyncOut.Mode != 0 && s.SyncOut.Polarity >= kPolarityCount)
        return finding(sNoPulsePolarity, C::PulsePolarity);
    const TFirmwareFeatures& features = FirmwareFeatures(version);
    if (features.HasLocale) {
        const TCoordinates& c = s.Locale.Coordinates;
        // The limits themselves are allowed: a latitude equal to kLatitudeLimit is inside.
        const auto outside = [](int value, int limit) { return value < -limit || value > limit; };
        if (outside(c.Latitude.Degree, kLatitudeLimit)) return finding(sLatDegreesRange, C::LatitDegree);
        if (!kCoordinateMinuteRange.Holds(c.Latitude.Minute))
            return finding(sLatMinutesRange, C::LatitMinute);
        if (outside(c.Longitude.Degree, kLongitudeLimit)) return finding(sLonDegreesRange, C::LongitDegree);
        if (!kCoordinateMinuteRange.Holds(c.Longitude.Minute))
            return finding(sLonMinutesRange, C::LongitMinute);
    }
    if (features.HasDisplay && !kDimmingTimeRange.Holds(s.DisplaySettings.DimmingTime))
        return finding(sDimmingTimeRange, C::DimmingTime);
    // Holiday days past their month's end are checked last.
    for (int row = 0; row < kHolidayCount; ++row)
        if (auto broken = BrokenHolidayRule(s.Holidays[row], row + 1)) return broken;
    return std::nullopt;
}

template <class Record>
std::vector<TSettingsFinding> Judge(Record& settings, int version) {
    std::vector<TSettingsFinding> findings;
    // Relays are judged before the general fields, which sets the order of the findings.
    TJudge<Record> judge(findings);
    JudgeRelays(settings, version, judge);
    JudgeGeneral(settings, version, judge);
    return findings;
}

}  // namespace

std::vector<TSettingsFinding> CheckSettings(const TSettings& settings, int version) {
    return Judge(settings, version);
}

// The device image is judged by the same walk as the settings record, so it needs the same field
// names.
std::vector<TSettingsFinding> CheckSettings(const TDeviceSettings& image, int version) {
    return Judge(image, version);
}

std::vector<TSettingsFinding> FitSettingsToPages(TSettings& settings, int version) {
    // This is the same walk as CheckSettings, but on a writable record, so fields are fitted as
    // they are reported.
    return Judge(settings, version);
}

std::optional<TSettingsFinding> FirstBrokenRule(const TSettings& settings, int version) {
    return FirstBroken(settings, version);
}

std::string FindingText(const TSettingsFinding& finding) {
    // Numbered findings pass the number and then the value, e.g. relay 3 as "3"; unnumbered ones
    // pass the value alone.
    if (finding.Number > 0)
        return FormatText(Text(finding.Field), {std::to_string(finding.Number), finding.Value});
    return FormatText(Text(finding.Field), {finding.Value});
}

std::string AllowedRangeText(const TSettingsFinding& finding) {
    if (!finding.Allowed) return {};
    // Empty for findings without a range, such as rule findings; otherwise the value with the
    // range's minimum and maximum.
    return FormatText(Text(sDocOutOfRange), {finding.Value, std::to_string(finding.Allowed->Min),
                                             std::to_string(finding.Allowed->Max)});
}

}  // namespace velor
