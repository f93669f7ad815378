#include "app/SheetDetails.h"

#include <string>
#include <utility>

#include "app/YearlyHours.h"

namespace velor {
namespace {

// The keys and the fields they hold, in the order they are written.
constexpr std::pair<const char*, std::string TSheetDetails::*> kKeys[] = {
    {"Site", &TSheetDetails::Site},
    {"Customer", &TSheetDetails::Customer},
    {"Installer", &TSheetDetails::Installer},
};

// "Watts1".."Watts3".
std::string WattsKey(int relay) {
    return "Watts" + std::to_string(relay + 1);
}

}  // namespace

TSheetDetails ReadSheetDetails(const TIniFile& ini) {
    TSheetDetails details;
    for (const auto& [key, field] : kKeys)
        details.*field = SheetDetailText(ini.ReadString(kSheetSection, key, ""));
    for (int r = 0; r < kRelayCount; ++r)
        details.Watts[r] = ParseWatts(ini.ReadString(kSheetSection, WattsKey(r), "")).value_or(0);
    return details;
}

void WriteSheetDetails(TIniFile& ini, const TSheetDetails& details) {
    for (const auto& [key, field] : kKeys) {
        const std::string value = SheetDetailText(details.*field);
        if (value.empty())
            ini.DeleteKey(kSheetSection, key);
        else  // quoted, so that quotes and blanks of the text itself come back
            ini.WriteString(kSheetSection, key, "\"" + value + "\"");
    }
    for (int r = 0; r < kRelayCount; ++r) {
        if (details.Watts[r] > 0)
            ini.WriteInteger(kSheetSection, WattsKey(r), details.Watts[r]);
        else
            ini.DeleteKey(kSheetSection, WattsKey(r));
    }
}

}  // namespace velor
