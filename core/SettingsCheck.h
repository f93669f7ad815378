// Which values of a configuration the pages cannot show as they are. A file with
// any of them is refused; a configuration read from the device is shown after
// changing them to what the pages can show, and the user is told which.
#pragma once

#include <string>
#include <vector>

#include "core/Common.h"
#include "core/DeviceImage.h"
#include "i18n/Languages.h"

namespace velor {

struct TSettingsFinding {
    TextId Field;       // one of the sField* texts
    int Number = 0;     // relay 1..3, holiday row 1..16 or tariff table 1..4; 0 for none
    std::string Value;  // the value as found: a number, or a zone's character
    bool operator==(const TSettingsFinding&) const = default;
};

// Every field the pages show or edit for `version` (100..104), in page order:
// relays 1..3, synchronisation output, summer time, holidays, locale, display,
// tariff tables. Bytes the program never shows are not judged.
std::vector<TSettingsFinding> CheckSettings(const TSettings& settings, int version);
std::vector<TSettingsFinding> CheckSettings(const TDeviceSettings& image, int version);

// Sets every value the pages cannot show to the value they show for it (a spin
// edit's nearest limit, an unknown mode as inactive, ...) and returns the fields
// changed. Values the pages show as they are (tariff cells) stay.
std::vector<TSettingsFinding> FitSettingsToPages(TSettings& settings, int version);

// "Przekaźnik 2: tryb 17" in the current language.
std::string FindingText(const TSettingsFinding& finding);

}  // namespace velor
