// Rules of the main window's pages that need no widget: the values the pages
// hold, how they are validated and collected into TSettings, the firmware
// version and the texts of the fixed lists, link masks and coordinate limits.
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
// The number a list entry shows ("+1" -> 1); nullopt for empty or other text.
std::optional<int> NumberShown(std::string_view text);

// Relay link masks after the checkboxes changed: a checked relay's page gets the
// set of checked relays, an unchecked one only itself.
std::array<uint8_t, kRelayCount> LinkMasks(uint8_t checked);

// Everything the pages show, as read from the controls.
struct TRelayPageValues {
    int ModePosition = -1;
    int ModeCount = 9;
    int PeriodOn = 1, PeriodOff = 1;
    int PeriodOnMin = 1, PeriodOnMax = 2, PeriodOffMin = 1, PeriodOffMax = 2;
    std::string ZoneText;     // current text of the zone list; empty when nothing is chosen
    bool ZoneIsNone = false;  // the text is the "none" entry
    bool Inverted = false;
    int LogicPosition = 0;
    int SunriseCorrect = 0, SunsetCorrect = 0;
    int PulseModePosition = 0;
    int PulseLength = 50;
    int PulsePolarityPosition = 0;
    int PulseHour = 12, PulseMinute = 0;
};

struct TPageValues {
    std::array<TRelayPageValues, kRelayCount> Relays;
    int SyncPulseLength = 50;
    int SyncPolarityPosition = 0;                  // -1 when nothing is selected
    int SyncModePosition = kSyncPositionOnceADay;  // -1 when nothing is selected
    int SyncPulseHour = 12;
    std::string PulseIntervalText;
    bool AutoTimeChange = true;
    int DeviceLanguagePosition = 0;
    std::string TimeZoneHourText, TimeZoneMinuteText;
    int LatitudeDegree = 52, LatitudeMinute = 3, LongitudeDegree = 19, LongitudeMinute = 27;
    int DisplayModePosition = 0;
    int DimmingTime = 30;
};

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

// The pages collected over the default configuration of `version` and judged by
// the rules every configuration keeps; the first failure, or nullopt when all pass.
std::optional<TValidationFailure> ValidatePages(const TPageValues& pages, const TTariff& tariff, int version);

// Pages -> settings: header, sync output, tariff, relays (tariff relays get their
// days from the tariff), and the locale and display for the versions that have them.
void CollectPages(const TPageValues& pages, const TTariff& tariff, const TDeviceInfo& info,
                  TSettings& settings);

// The relays (0..2) whose mode `version` does not have; they become inactive with it.
std::vector<int> RelaysLosingMode(const TSettings& settings, int version);

}  // namespace velor
