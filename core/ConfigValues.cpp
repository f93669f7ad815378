/*
 * Builds the readable form of each configuration group as TConfigValue rows, each pairing a
 * catalog label and a display string with a pointer and byte count into the record it was read
 * from. Labels and captions come from Text(); Item picks one entry of a run of consecutive TextIds
 * and falls back to the bare number. VELOR_FIELD supplies each row's pointer-and-size pair through
 * offsetof, so packed members are never bound to references. Relay rows depend on the relay's
 * mode, and the firmware version gates the control-pulse rows.
 */
#include "core/ConfigValues.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "core/Cp1250.h"
#include "core/FirmwareFeatures.h"
#include "core/ScheduleSummary.h"
#include "core/TariffDays.h"

namespace velor {
namespace {

constexpr int kAbbreviation = 3;

// Lists rely on their entries being consecutive TextId values, so entry `index` is `first +
// index`.
TextId Offset(TextId first, int index) {
    return static_cast<TextId>(first + index);
}

// An entry used as a value: a caption's trailing colon dropped.
std::string Value(TextId id) {
    // Catalog captions such as "Mode:" double as values; the colon is dropped so "Mode:" prints as
    // "Mode".
    std::string text = Text(id);
    if (!text.empty() && text.back() == ':') text.pop_back();
    return text;
}

// Item `index` of a list of consecutive entries, or the number when out of range.
std::string Item(TextId first, int count, int index) {
    // Negative or too-large indexes print as digits: Item(sSyncInactive, 4, 5) gives "5".
    return index >= 0 && index < count ? Value(Offset(first, index)) : std::to_string(index);
}

std::string FourDigits(int value) {
    char text[8];
    // Only the last four digits are kept: 12345 prints as "2345", 7 as "0007".
    std::snprintf(text, sizeof text, "%04d", value % 10000);
    return text;
}

std::string SignedNumber(int value) {
    // Only positive values get a plus: 3 gives "+3", 0 gives "0", -3 gives "-3".
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

std::string Coordinate(const TCoordinate& coordinate) {
    // With zero degrees the sign can only sit on the minutes, so {0, -30} still prints as
    // "-0º30'"; both parts then print without sign, minutes as two digits.
    const bool negative = coordinate.Degree < 0 || (coordinate.Degree == 0 && coordinate.Minute < 0);
    return std::string(negative ? "-" : "") + std::to_string(std::abs(int{coordinate.Degree})) + "º" +
           TwoDigits(std::abs(int{coordinate.Minute})) + "'";
}

// The bytes of a member of a packed record, without binding a reference to it.
#define VELOR_FIELD(record, member)                                                                     \
    reinterpret_cast<const char*>(&(record)) + offsetof(std::remove_cvref_t<decltype(record)>, member), \
        sizeof((record).member)

}  // namespace

// `day` counts days after Easter Sunday. Offsets 0, 1, 49 and 60 have their own names; any other
// offset is Easter Sunday with the signed offset, e.g. 3 gives "… +3" and -2 gives "… -2".
std::string MovingHoliday(int day) {
    const std::pair<int, TextId> feasts[] = {
        {0, sEasterSunday}, {1, sEasterMonday}, {49, sWhitSunday}, {60, sCorpusChristi}};
    for (auto [offset, id] : feasts)
        if (offset == day) return Text(id);
    return Text(sEasterSunday) + " " + SignedNumber(day);
}

std::string TwoDigits(int value) {
    char text[8];
    // Only the last two digits are kept: 7 gives "07", 123 gives "23".
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string Characters(const char* bytes, size_t size) {
    std::string raw;
    // Stops at `size` bytes or at the first zero, whichever comes first, so a full field with no
    // terminator is still read.
    for (size_t i = 0; i < size && bytes[i] != 0; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Control bytes become '?' before conversion, so they never reach Cp1250ToUtf8.
        raw += c < 0x20 || c == 0x7F ? '?' : bytes[i];
    }
    return Cp1250ToUtf8(raw);
}

std::vector<std::string> Abbreviations(TextId first, int count) {
    std::vector<std::string> names;
    // Each entry is cut to kAbbreviation characters by FirstCharacters.
    for (int i = 0; i < count; ++i) names.push_back(FirstCharacters(Text(Offset(first, i)), kAbbreviation));
    return names;
}

std::string ModeCaption(uint8_t mode) {
    // Inactive is checked first. Every other mode number indexes the captions starting at
    // sModePeriodic, which holds rmPulse + 1 entries. A number past that prints as digits.
    if (mode == rmInactive) return Text(sModeInactive);
    return Item(sModePeriodic, rmPulse + 1, mode);
}

std::string HolidayText(const THoliday& holiday) {
    if (holiday.Kind == hkFixed)
        return Text(sFixedHoliday) + ": " + TwoDigits(holiday.Day) + "." + TwoDigits(holiday.Month);
    if (holiday.Kind == hkMoving) return Text(sMovingHoliday) + ": " + MovingHoliday(holiday.Day);
    return "";
}

std::vector<TConfigValue> HeaderValues(const TDeviceHeader& h) {
    // Every row points at the exact member it shows, so a comparison of rows compares raw bytes,
    // not the formatted text.
    return {
        {Text(sHeaderNameLabel), Characters(h.Name.data(), h.Name.size()), VELOR_FIELD(h, Name)},
        {Text(sVersion), TwoDigits(h.Version.Major) + "." + TwoDigits(h.Version.Minor),
         VELOR_FIELD(h, Version)},
        {Text(sDate), TwoDigits(h.Date.Day) + "." + TwoDigits(h.Date.Month) + "." + FourDigits(h.Date.Year),
         VELOR_FIELD(h, Date)},
        {Text(sHeaderSizeLabel), std::to_string(uint32_t{h.Size}), VELOR_FIELD(h, Size)}};
}

std::vector<TConfigValue> SyncOutValues(const TPulseSync& sync) {
    std::vector<TConfigValue> values{
        {Text(sSyncMode), Item(sSyncInactive, 4, sync.Mode), VELOR_FIELD(sync, Mode)}};
    // Only modes 1 and 2 use width, polarity and the HourInt byte. Mode 1 reads HourInt as an hour
    // and mode 2 as an interval, so the label follows the mode. Any other mode shows only the mode
    // row.
    if (sync.Mode == 1 || sync.Mode == 2) {
        values.push_back(
            {Text(sPulseLength), std::to_string(uint16_t{sync.Width}), VELOR_FIELD(sync, Width)});
        values.push_back(
            {Text(sPolarityGroup), Item(sPolarityNegative, 2, sync.Polarity), VELOR_FIELD(sync, Polarity)});
        values.push_back({Text(sync.Mode == 1 ? sPulseHour : sPulseInterval), std::to_string(sync.HourInt),
                          VELOR_FIELD(sync, HourInt)});
    }
    return values;
}

std::vector<TConfigValue> RelayParameterValues(const TRelayFields& relay, int version) {
    switch (relay.Mode) {
        case rmAlternating:
            // Alternating mode shows its on and off periods as separate rows.
            return {{Text(sPeriodOn), std::to_string(uint16_t{relay.Cyclic.PeriodOn}),
                     VELOR_FIELD(relay.Cyclic, PeriodOn)},
                    {Text(sPeriodOff), std::to_string(uint16_t{relay.Cyclic.PeriodOff}),
                     VELOR_FIELD(relay.Cyclic, PeriodOff)}};
        case rmRandom: {
            const TRelayRandom& random = relay.Random;
            // Each random row covers four bytes of the record, the first four for the on pair and
            // the next four for the off pair. A change to either bound of a pair therefore shows
            // as a change of its row.
            return {{Text(sPeriodOnGroup),
                     Text(sPeriodOnMin) + " " + std::to_string(uint16_t{random.PeriodOnMin}) + ", " +
                         Text(sPeriodOnMax) + " " + std::to_string(uint16_t{random.PeriodOnMax}),
                     reinterpret_cast<const char*>(&random), 4},
                    {Text(sPeriodOffGroup),
                     Text(sPeriodOffMin) + " " + std::to_string(uint16_t{random.PeriodOffMin}) + ", " +
                         Text(sPeriodOffMax) + " " + std::to_string(uint16_t{random.PeriodOffMax}),
                     reinterpret_cast<const char*>(&random) + 4, 4}};
        }
        case rmTariff: {
            const TTariffRelay& tariff = relay.Tariff;
            // The label flips with Inverted. The row spans the whole tariff record, so a change of
            // the zone or of the flag marks it changed. A byte that is no tariff zone shows as the
            // "none" caption.
            std::vector<TConfigValue> values{
                {Text(tariff.Inverted ? sOpenInZone : sClosedInZone),
                 IsTariffZone(tariff.Zone) ? std::string(1, tariff.Zone) : Text(sZoneNone), &tariff,
                 sizeof tariff}};
            if (tariff.Inverted)
                values.push_back({"", "[x] " + Text(sInverted), VELOR_FIELD(tariff, Inverted)});
            return values;
        }
        case rmSun: {
            const TRelaySun& sun = relay.Sun;
            // The correction row spans bytes 1 and 2 of the sun record, the two bytes after its
            // first.
            return {{Text(sLogicGroup), Item(sLogicNight, 2, sun.Logic), VELOR_FIELD(sun, Logic)},
                    {Text(sTimeCorrection),
                     Text(sSunriseCorrect) + " " + std::to_string(sun.SunriseCorrect) + ", " +
                         Text(sSunsetCorrect) + " " + std::to_string(sun.SunsetCorrect),
                     reinterpret_cast<const char*>(&sun) + 1, 2}};
        }
        case rmPulse: {
            // Versions without control pulses show no parameters for a pulse relay.
            if (!FirmwareFeatures(version).HasControlPulse) return {};
            const TRelayPulse& pulse = relay.Pulse;
            // Mode 1 and 2 have captions; any other value prints as its number.
            const std::string pulseMode = pulse.Mode == 1   ? Value(sSyncOnceADay)
                                          : pulse.Mode == 2 ? Value(sPulseEveryQuarter)
                                                            : std::to_string(pulse.Mode);
            std::vector<TConfigValue> values{
                {Text(sSyncMode), pulseMode, VELOR_FIELD(pulse, Mode)},
                {Text(sPulseLength), std::to_string(uint16_t{pulse.Width}), VELOR_FIELD(pulse, Width)},
                {Text(sPolarityGroup), Item(sPulseOpen, 2, pulse.Polarity), VELOR_FIELD(pulse, Polarity)}};
            // The hour is left out for mode 2, while the minute is always shown.
            if (pulse.Mode != 2)
                values.push_back({Text(sPulseHour), std::to_string(pulse.Hour), VELOR_FIELD(pulse, Hour)});
            values.push_back({Text(sPulseMinute), std::to_string(pulse.Minute), VELOR_FIELD(pulse, Minute)});
            return values;
        }
        // Modes with no parameters, and unknown mode numbers, give no rows.
        default: return {};
    }
}

std::vector<TConfigValue> LocaleValues(const TLocale& locale) {
    static const char* const kLanguages[] = {"Polski", "English"};
    return {
        {Text(sDeviceLanguage),
         locale.DeviceLanguage < 2 ? kLanguages[locale.DeviceLanguage]
                                   : std::to_string(locale.DeviceLanguage),
         VELOR_FIELD(locale, DeviceLanguage)},
        {Text(sTimeZone),
         SignedNumber(locale.TimeZone.Hour) + " " + Text(sHoursUnit) + " " +
             TwoDigits(locale.TimeZone.Minute) + " " + Text(sMinutesUnit),
         VELOR_FIELD(locale, TimeZone)},
        {Text(sLatitude), Coordinate(locale.Coordinates.Latitude), VELOR_FIELD(locale, Coordinates.Latitude)},
        {Text(sLongitude), Coordinate(locale.Coordinates.Longitude),
         VELOR_FIELD(locale, Coordinates.Longitude)}};
}

std::vector<TConfigValue> DisplayValues(const TDisplaySettings& display) {
    std::vector<TConfigValue> values{
        {Text(sDisplayMode), Item(sBrightnessNormal, 3, display.Mode), VELOR_FIELD(display, Mode)}};
    if (display.Mode == 2)
        values.push_back({Text(sDimAfter), std::to_string(uint16_t{display.DimmingTime}),
                          VELOR_FIELD(display, DimmingTime)});
    return values;
}

}  // namespace velor
