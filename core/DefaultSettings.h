// The configuration the main window collects right after start-up when no
// preferences file exists, for the firmware version then selected.
#pragma once

#include <memory>
#include <string>

#include "core/Common.h"

namespace velor {

// Page defaults as they stand after start-up.
constexpr uint16_t kDefaultPulseWidth = 50;  // ms, sync output and control pulses
constexpr uint8_t kDefaultPulseHour = 12;
constexpr uint16_t kDefaultDimmingTime = 30;  // s
constexpr TLocale kDefaultLocale{0, {1, 0}, {{52, 3}, {19, 27}}};

// Every field as collected: the header for `version` (name "ZK400", date 0.0.0),
// default holidays, sync output once a day at 12, the default tariff with zones
// A/B/C, all relays by tariff with their days derived from it, summer time on,
// and the locale, control pulses and display when the version carries them.
// Fields the version does not carry stay zero, as they are after start-up.
void MakeDefaultSettings(int version, TSettings& settings);
std::unique_ptr<TSettings> MakeDefaultSettings(int version);

}  // namespace velor
