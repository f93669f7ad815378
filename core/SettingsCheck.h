// Which values of a configuration the pages cannot show as they are, and the rules
// between values that a configuration must keep before it is saved or written.
// A file with any such value is refused; a configuration read from the device is
// shown after changing them to what the pages can show, and the user is told which.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/DeviceImage.h"
#include "core/SettingsLimits.h"
#include "i18n/Languages.h"

namespace velor {

// The control a broken rule is shown on.
enum class TSettingsControl {
    None,
    PeriodOnMax,   // on the relay's page
    PeriodOffMax,  // on the relay's page
    TariffEdit,    // on the relay's page
    SyncMode,      // general page from here on
    PulsePolarity,
    LatitDegree,
    LatitMinute,
    LongitDegree,
    LongitMinute,
    DimmingTime,
    Calendar,
};

struct TSettingsFinding {
    TextId Field;       // one of the sField* texts, or the message of a broken rule
    int Number = 0;     // relay 1..3, holiday row 1..16 or tariff table 1..4; 0 for none
    std::string Value;  // the value as found: a number, or a zone's character
    TSettingsControl Control = TSettingsControl::None;
    std::optional<TRange> Allowed = {};  // for a value outside a range: the range
    bool operator==(const TSettingsFinding&) const = default;
};

// Every field the pages show or edit for `version` (kFirstVersion..kLastVersion), in page order:
// relays 1..3, synchronisation output, summer time, holidays, locale, display,
// tariff tables. Bytes the program never shows are not judged. The rules between
// two values of one field group (a random minimum below its maximum, a fixed
// holiday on a day its month has) are judged with them.
std::vector<TSettingsFinding> CheckSettings(const TSettings& settings, int version);
std::vector<TSettingsFinding> CheckSettings(const TDeviceSettings& image, int version);

// Sets every value the pages cannot show to the value they show for it (a spin
// edit's nearest limit, an unknown mode as inactive, ...) and returns the fields
// changed. Values the pages show as they are (tariff cells) stay.
std::vector<TSettingsFinding> FitSettingsToPages(TSettings& settings, int version);

// The checks before a configuration is saved or written, in their order: the first
// one broken, or nothing. Random minima below their maxima, a complete tariff and a
// zone for at least one tariff relay, a synchronisation mode and its polarity, the
// position, the dimming time, and holidays on days that exist.
std::optional<TSettingsFinding> FirstBrokenRule(const TSettings& settings, int version);

// "Przekaźnik 2: tryb 17" in the current language; a broken rule's own message.
std::string FindingText(const TSettingsFinding& finding);
// "0, dozwolone 1..1440" for a value outside its range; otherwise empty.
std::string AllowedRangeText(const TSettingsFinding& finding);

}  // namespace velor
