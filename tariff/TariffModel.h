// Rules of the tariff editor that need no widget: the day-kind boxes and `When`,
// zones and their colours, the identifier bytes, the editor's texts and the
// tariff file extension.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Common.h"
#include "core/Cp1250.h"
#include "core/TariffDays.h"

namespace velor {

// checks[t][k]: the box of kind k of table t + 1 is checked.
using TDayKindChecks = std::array<std::array<bool, kDayKindGroupCount>, kTariffTableCount>;

// The boxes as `When` shows them: exactly one table per kind.
TDayKindChecks ChecksFromWhen(uint8_t when);
// Per kind the highest checked table; a kind without a table counts as table 1.
uint8_t WhenFromChecks(const TDayKindChecks& checks);
// Every kind of day has at least one table.
bool AllDayKindsAssigned(const TDayKindChecks& checks);
// The line that tells which kinds of day table `table` (1..4) applies to.
std::string DayKindLabel(int table, const TDayKindChecks& checks);

// Zone letter for a key of the grids: 'A'..'D' for a, b, c, d in either case, else 0.
char ZoneForKey(char32_t key);
// The editor's colour (0xRRGGBB) of a cell whose text starts with `ch`;
// nothing for a character that is no zone letter (drawn in the button face).
std::optional<uint32_t> ZoneColor(char32_t ch);

// `sZoneItem` for zone `zone` (1..4): "A - Strefa 1".
std::string ZoneItemCaption(int zone);
// sJanuary..sDecember for 1..12, empty otherwise.
std::string MonthName(int month);
// Editor caption after a load or save: "Taryfa - B23".
std::string TariffCaptionText(const std::string& name);
// Editor caption when it opens on a named tariff: "Wg taryfy: B23".
std::string TariffGroupCaptionText(const std::string& name);
// The main window's label: "Taryfa: B23".
std::string TariffLabelText(const std::string& name);

// The identifier bytes up to the first zero (at most 5).
std::string TariffIdBytes(const TTariff& tariff);
// The first at most 5 bytes of `bytes` go to `Id`, the rest of `Id` becomes zero.
// Returns what was stored.
std::string StoreTariffId(TTariff& tariff, std::string_view bytes);

constexpr std::string_view kTariffExtension = "tfa";

// The default tariff "B23" as a record (the working tariff is not touched).
TTariff DefaultTariff();

}  // namespace velor
