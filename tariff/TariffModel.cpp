/*
 * Converts tariff values between stored and displayed forms. It maps the packed `when` byte to and
 * from a grid of checks indexed by table and day-kind group, and key characters to zones A to D
 * and their colours. Ids, month names and captions come through the text tables.
 */
#include "tariff/TariffModel.h"

#include <algorithm>

#include "i18n/Languages.h"

namespace velor {

// Each group gets exactly one check, in the table that TariffTableFor reads from `when` for it.
TDayKindChecks ChecksFromWhen(uint8_t when) {
    TDayKindChecks checks{};
    for (int kind = 0; kind < kDayKindGroupCount; ++kind) {
        checks[TariffTableFor(when, static_cast<TDayKindGroup>(kind))][kind] = true;
    }
    return checks;
}

// A group takes its last checked table, or table 0 with none checked, shifted to that group's
// WhenShift position.
uint8_t WhenFromChecks(const TDayKindChecks& checks) {
    uint8_t when = 0;
    for (int kind = 0; kind < kDayKindGroupCount; ++kind) {
        int index = 0;
        for (int table = 0; table < kTariffTableCount; ++table) {
            if (checks[table][kind]) index = table;
        }
        when |= static_cast<uint8_t>(index << WhenShift(static_cast<TDayKindGroup>(kind)));
    }
    return when;
}

bool AllDayKindsAssigned(const TDayKindChecks& checks) {
    for (int kind = 0; kind < kDayKindGroupCount; ++kind) {
        const bool assigned =
            std::any_of(checks.begin(), checks.end(), [kind](const auto& t) { return t[kind]; });
        if (!assigned) return false;
    }
    return true;
}

// `table` counts from 1. Outside 1 to kTariffTableCount, only the heading is returned, without day
// names.
std::string DayKindLabel(int table, const TDayKindChecks& checks) {
    static constexpr TextId kNames[kDayKindGroupCount] = {sWorkingShort, sSaturdays, sSundays, sHolidays};
    std::string label = FormatText(sTableAppliesOnDays, table);
    if (table < 1 || table > kTariffTableCount) return label;
    for (int kind = 0; kind < kDayKindGroupCount; ++kind) {
        if (checks[table - 1][kind]) label += " " + Text(kNames[kind]);
    }
    return label;
}

// Lower- and upper-case a to d both give zones 'A' to 'D'; any other key gives 0.
char ZoneForKey(char32_t key) {
    if (key >= 'a' && key <= 'd') return static_cast<char>(key - 'a' + 'A');
    if (key >= 'A' && key <= 'D') return static_cast<char>(key);
    return 0;
}

std::optional<uint32_t> ZoneColor(char32_t ch) {
    static constexpr uint32_t kColors[kTariffTableCount] = {0x0080C0, 0x8080FF, 0xA6D2FF, 0x00CCCC};
    const char zone = ZoneForKey(ch);
    if (zone == 0) return std::nullopt;
    return kColors[zone - 'A'];
}

// Zone 1 gives letter A with number 1, zone 2 gives letter B with 2.
std::string ZoneItemCaption(int zone) {
    return FormatText(Text(sZoneItem),
                      {std::string(1, static_cast<char>('A' + zone - 1)), std::to_string(zone)});
}

std::string MonthName(int month) {
    if (month < 1 || month > kMonthCount) return {};
    return Text(static_cast<TextId>(sJanuary + month - 1));
}

std::string TariffCaptionText(const std::string& name) {
    return Text(sTariffCaption) + " - " + name;
}
std::string TariffGroupCaptionText(const std::string& name) {
    return Text(sTariffGroup) + " " + name;
}
std::string TariffLabelText(const std::string& name) {
    return Text(sTariffLabel) + " " + name;
}

std::string TariffIdBytes(const TTariff& tariff) {
    return TariffName(tariff.Id);
}

// Keeps at most kTariffIdLength bytes, zeroes the rest of the id, and returns exactly what was
// stored.
std::string StoreTariffId(TTariff& tariff, std::string_view bytes) {
    const std::string_view stored = bytes.substr(0, kTariffIdLength);
    tariff.Id.fill(0);
    std::copy(stored.begin(), stored.end(), tariff.Id.begin());
    return std::string(stored);
}

TTariff DefaultTariff() {
    TTariff tariff{};
    SetDefaultTariff(tariff);
    return tariff;
}

}  // namespace velor
