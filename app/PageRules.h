// Rules of the main window's pages that need no widget: the positions of the
// lists and what they stand for, the texts of the fixed lists, where a broken
// rule sends the user, link masks and the modes a version drops.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"
#include "core/FirmwareFeatures.h"
#include "core/SettingsCheck.h"
#include "core/SettingsLimits.h"
#include "i18n/Languages.h"

namespace velor {

// Relay mode list positions (codes 0..7 equal the position; the last is inactive).
constexpr int kModePositionAlternating = rmAlternating;
constexpr int kModePositionRandom = rmRandom;
constexpr int kModePositionDaily = rmDaily;
constexpr int kModePositionWeekly = rmWeekly;
constexpr int kModePositionYearly = rmYearly;
constexpr int kModePositionTariff = rmTariff;
constexpr int kModePositionSun = rmSun;
constexpr int kModePositionPulse = rmPulse;

// Eight modes for firmware 01.00, nine (with the control pulse) from 01.01.
constexpr int kModeCountWithoutPulse = kModePositionPulse + 1;
constexpr int kModeCountWithPulse = kModePositionPulse + 2;
inline int ModeCount(int version) {
    return FirmwareFeatures(version).HasControlPulse ? kModeCountWithPulse : kModeCountWithoutPulse;
}
// "inactive" closes the list.
constexpr int InactivePosition(int count) {
    return count - 1;
}
// Daily, weekly and yearly share the cyclic box.
constexpr bool IsCyclicPosition(int position) {
    return position >= kModePositionDaily && position <= kModePositionYearly;
}
// Positions in the other mode lists: the synchronising output's (equal to its
// codes), the control pulse's (its code less one) and the display's.
constexpr int kSyncPositionInactive = 0;
constexpr int kSyncPositionOnceADay = 1;
constexpr int kSyncPositionInterval = 2;
constexpr int kPulsePositionOnceADay = 0;
constexpr int kDisplayPositionDimming = 2;

// Mode byte for a list position; the last entry is stored as 255.
uint8_t ModeFromPosition(int position, int count);
// List position for a mode byte: 255 (and anything past the list) is the last entry.
int PositionFromMode(uint8_t mode, int count);

// "01.00".."01.04", the supported firmware versions.
const std::vector<std::string>& VersionItems();

// Fixed lists of the pages.
const std::vector<std::string>& ZoneLetters();          // "A".."D" (after "Brak")
const std::vector<std::string>& TimeZoneHourItems();    // "-12".."0".."+13"
const std::vector<std::string>& TimeZoneMinuteItems();  // "00", "15", "30", "45"
const std::vector<std::string>& PulseIntervalItems();   // "1".."60"
std::string TimeZoneHourText(int hour);                 // explicit sign, "0" for zero
std::string TimeZoneMinuteText(int minute);             // two digits
// Positions in those lists of the values they show, -1 for a value none shows, and back.
int TimeZoneHourPosition(int hour);
int TimeZoneMinutePosition(int minute);
int PulseIntervalPosition(int interval);
int TimeZoneHourAt(int position);
int TimeZoneMinuteAt(int position);
int PulseIntervalAt(int position);

// Relay link masks after the checkboxes changed: a checked relay's page gets the
// set of checked relays, an unchecked one only itself.
std::array<uint8_t, kRelayCount> LinkMasks(uint8_t checked);

// Where a validation failure sends the user.
using TFocusTarget = TSettingsControl;

struct TValidationFailure {
    TextId Message;
    TFocusTarget Target;
    int Relay = -1;  // 0..2 for the relay-page targets
    bool operator==(const TValidationFailure&) const = default;
};
// A broken rule as the pages show it.
TValidationFailure ValidationFailure(const TSettingsFinding& broken);

// The relays (0..2) whose mode `version` does not have; they become inactive with it.
std::vector<int> RelaysLosingMode(const TSettings& settings, int version);

}  // namespace velor
