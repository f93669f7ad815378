// The installer's check of a configuration: what will probably not do what was
// meant, although every value is valid. Findings are warnings (or information),
// never refusals; each names what it found and where to change it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"
#include "core/DateTime.h"

namespace velor {

enum class TCheckCode : uint8_t {
    RelayNeverCloses,
    RelayNeverOpens,
    SunAtDefaultPosition,
    LongitudeFarFromZone,
    TariffWithoutZone,
    TariffZoneUnused,
    SummerTimeOffInEurope,
    SummerTimeOutsideEurope,
    HolidaysWithoutChristmasEve,
    RelaysIdentical,
};

enum class TCheckLevel : uint8_t { Warning, Information };

// Where the finding is changed: the relay (1..3, 0 for none), the group or page
// that holds the control, and the control, both by their object names.
struct TCheckPlace {
    int Relay = 0;
    std::string Group;
    std::string Control;
    bool operator==(const TCheckPlace&) const = default;
};

struct TCheckFinding {
    TCheckCode Code;
    TCheckPlace Place;
    uint8_t Mode = 0;    // the relay's mode, for the texts that name it
    int OtherRelay = 0;  // the relay it is identical to (1..3)
    char Zone = 0;       // a tariff relay's zone
    // The time zone in force at the position and its standard offset, east of UTC
    // in minutes; empty where the position is far from every place known.
    std::string TimeZone{};
    int ZoneOffset = 0;
    bool operator==(const TCheckFinding&) const = default;
};

// Relays that take each other's edits: bit i of LinkMasks[r] set when relay i
// follows relay r. Files carry no links: every relay on its own.
using TLinkMasks = std::array<uint8_t, kRelayCount>;
constexpr TLinkMasks kUnlinkedRelays{1, 2, 4};

// A relay judged over the next 12 months from `today`. The zone and its summer
// time are judged by the law of the nearest place known; far from every place, a
// position more than this many degrees of longitude from its zone's meridian is
// pointed out, and summer time is expected off.
constexpr int kCheckedDays = 365;
constexpr double kLongitudeFromZoneLimit = 20.0;

// Every finding, relays first, in the order of the codes within a relay.
std::vector<TCheckFinding> CheckConfiguration(const TSettings& settings, int version, TDateTime today,
                                              const TLinkMasks& links = kUnlinkedRelays);

TCheckLevel CheckLevel(TCheckCode code);
// "relay-never-closes", ...: the code scripts see.
std::string_view CheckCodeName(TCheckCode code);
// The finding in the loaded language.
std::string CheckFindingText(const TCheckFinding& finding);

// The check's exit code: 0 nothing found, 1 a warning; information alone is 0.
int CheckExitCode(const std::vector<TCheckFinding>& findings);

}  // namespace velor
