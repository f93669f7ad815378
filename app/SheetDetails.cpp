/*
 * Cleans the programming sheet's header texts and stores them, with each relay's load, in the
 * Sheet section. Reading and writing both pass the texts through SheetDetailText, so a hand-edited
 * or over-long value is normalised either way.
 */
#include "app/SheetDetails.h"

#include <string>
#include <utility>

#include "app/YearlyHours.h"

namespace velor {

std::string SheetDetailText(std::string_view text) {
    std::string line;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool starts = (c & 0xC0) != 0x80;  // not a UTF-8 continuation byte
        // It stops only at the byte that would begin code point 81, so the continuation bytes of
        // the 80th are kept and no character is cut in half.
        if (starts && characters == kSheetDetailLength) break;
        characters += starts;
        // Bytes below 0x20 and DEL become blanks, so a tab or newline keeps the text on one line.
        line += c < 0x20 || c == 0x7F ? ' ' : text[i];
    }
    const size_t first = line.find_first_not_of(' ');
    // A text of blanks only gives the empty text, which WriteSheetDetails turns into a deleted
    // key.
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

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
        // Zero or negative loads remove the key instead of writing it.
        if (details.Watts[r] > 0)
            ini.WriteInteger(kSheetSection, WattsKey(r), details.Watts[r]);
        else
            ini.DeleteKey(kSheetSection, WattsKey(r));
    }
}

}  // namespace velor
