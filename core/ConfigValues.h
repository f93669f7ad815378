// The readable values of a configuration's groups, each with its label and the
// bytes it comes from: the report prints them, the comparison compares them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Common.h"
#include "i18n/Languages.h"

namespace velor {

struct TConfigValue {
    std::string Label;  // empty: the value stands alone ("[x] Inverted")
    std::string Value;
    const void* Field;  // the bytes the value is read from
    size_t Size;
};

// One relay's fields, wherever its record keeps the schedules.
struct TRelayFields {
    const uint8_t& Mode;
    const TRelayCyclic& Cyclic;
    const TRelayRandom& Random;
    const TRelaySun& Sun;
    const TTariffRelay& Tariff;
    const TRelayPulse& Pulse;
};

template <class TRecord>
TRelayFields RelayFields(const TRecord& s, int r) {
    return {s.Mode[r], s.Cyclic[r], s.Random[r], s.SunRiseSet[r], s.TariffDef.Relays[r], s.RelaySync[r]};
}

// Name, version, date and size.
std::vector<TConfigValue> HeaderValues(const TDeviceHeader& header);
// The mode and the parameters it uses.
std::vector<TConfigValue> SyncOutValues(const TPulseSync& sync);
// The parameters the relay's mode uses (control pulses from 01.01).
std::vector<TConfigValue> RelayParameterValues(const TRelayFields& relay, int version);
std::vector<TConfigValue> LocaleValues(const TLocale& locale);
std::vector<TConfigValue> DisplayValues(const TDisplaySettings& display);

// "Daily", "Inactive", or the number of a mode the program does not know.
std::string ModeCaption(uint8_t mode);
// The feast of a moving holiday row (days after Easter Sunday): its name, or
// Easter Sunday with the signed offset.
std::string MovingHoliday(int day);
// "Fixed holiday: 01.05", "Moving holiday: Easter Sunday +3"; empty for an empty row.
std::string HolidayText(const THoliday& holiday);
// Bytes from a file: 8-bit characters (Windows-1250) up to the first zero,
// control characters shown as '?'.
std::string Characters(const char* bytes, size_t size);
// The first three characters of `count` consecutive entries ("Jan", "Feb", ...).
std::vector<std::string> Abbreviations(TextId first, int count);
std::string TwoDigits(int value);

}  // namespace velor
