#include "app/SheetDetails.h"

#include <utility>

namespace velor {
namespace {

// The keys and the fields they hold, in the order they are written.
constexpr std::pair<const char*, std::string TSheetDetails::*> kKeys[] = {
    {"Site", &TSheetDetails::Site},
    {"Customer", &TSheetDetails::Customer},
    {"Installer", &TSheetDetails::Installer},
};

}  // namespace

TSheetDetails ReadSheetDetails(const TIniFile& ini) {
    TSheetDetails details;
    for (const auto& [key, field] : kKeys)
        details.*field = SheetDetailText(ini.ReadString(kSheetSection, key, ""));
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
}

}  // namespace velor
