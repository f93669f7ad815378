/*
 * Computes the installer's findings for a configuration and turns them into levels, script names,
 * texts and an exit code. CheckConfiguration builds one timeline from today's date and checks each
 * relay for switching, sun position and tariff zone. It then checks the zone and summer time
 * against the nearest place, the holidays, and last each pair of relays. Every finding carries a
 * TCheckCode. The kChecks table maps each code to its name, level and text pattern, and
 * CheckLevel, CheckCodeName and CheckFindingText all read that table through Entry.
 */
#include "app/ConfigCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/PlaceSearch.h"
#include "core/ConfigValues.h"
#include "core/DefaultSettings.h"
#include "core/FirmwareFeatures.h"
#include "core/HolidaySets.h"
#include "core/TariffDays.h"
#include "i18n/Languages.h"
#include "schedule/Timeline.h"

namespace velor {
namespace {

// One row per check code: the name scripts see, the level that decides the exit code, and the
// pattern a finding's text is formatted from.
struct TCheckEntry {
    TCheckCode Code;
    const char* Name;
    TCheckLevel Level;
    TextId Text;
};

// Every TCheckCode needs a row here, because Entry dereferences whatever find_if returns without
// comparing it with the end.
constexpr TCheckEntry kChecks[] = {
    {TCheckCode::RelayNeverCloses, "relay-never-closes", TCheckLevel::Warning, sCheckNeverCloses},
    {TCheckCode::RelayNeverOpens, "relay-never-opens", TCheckLevel::Warning, sCheckNeverOpens},
    {TCheckCode::SunAtDefaultPosition, "sun-default-position", TCheckLevel::Warning,
     sCheckSunDefaultPosition},
    {TCheckCode::LongitudeFarFromZone, "longitude-far-from-zone", TCheckLevel::Warning,
     sCheckLongitudeFromZone},
    {TCheckCode::TariffWithoutZone, "tariff-without-zone", TCheckLevel::Warning, sCheckTariffNoZone},
    {TCheckCode::TariffZoneUnused, "tariff-zone-unused", TCheckLevel::Warning, sCheckTariffZoneUnused},
    {TCheckCode::SummerTimeOffInEurope, "summer-time-off-in-europe", TCheckLevel::Warning,
     sCheckSummerTimeOff},
    {TCheckCode::SummerTimeOutsideEurope, "summer-time-outside-europe", TCheckLevel::Warning,
     sCheckSummerTimeOutside},
    {TCheckCode::HolidaysWithoutChristmasEve, "holidays-without-christmas-eve", TCheckLevel::Warning,
     sCheckChristmasEve},
    {TCheckCode::RelaysIdentical, "relays-identical", TCheckLevel::Information, sCheckRelaysIdentical},
};

// Linear search over the ten rows of kChecks. The code passed in must have a row.
const TCheckEntry& Entry(TCheckCode code) {
    return *std::find_if(std::begin(kChecks), std::end(kChecks),
                         [code](const TCheckEntry& entry) { return entry.Code == code; });
}

// Appends the number to a control's base name: Numbered("rgMode", 2) gives "rgMode2".
std::string Numbered(const char* name, int number) {
    return name + std::to_string(number);
}

// Relay index 0 becomes relay 1, on page tshRelay1 with control rgMode1. The index is shifted once
// and used for all three fields.
TCheckPlace ModePlace(int relay) {
    return {relay + 1, Numbered("tshRelay", relay + 1), Numbered("rgMode", relay + 1)};
}

// Never closes / never opens over the next 12 months. Minutes the preview cannot
// read (schedule bytes other than 0 and 1) count for neither.
void CheckSwitching(const std::vector<TTimelineDay>& days, const TSettings& settings, int relay,
                    std::vector<TCheckFinding>& findings) {
    // An empty timeline, or a relay whose first day is not Predictable, gets no switching finding
    // at all.
    if (days.empty() || days.front().Forecast[relay] != TRelayForecast::Predictable) return;
    // Both flags only ever turn true, so each hour scanned can add to them but never undo an
    // earlier sighting.
    bool closes = false, opens = false;
    for (const TTimelineDay& day : days) {
        for (const auto& hour : day.Minutes[relay]) {
            closes = closes || std::find(hour.begin(), hour.end(), kPreviewClosed) != hour.end();
            opens = opens || std::find(hour.begin(), hour.end(), kPreviewOpen) != hour.end();
        }
        // Once both states have been seen nothing can be reported, so the rest of the year is not
        // scanned.
        if (closes && opens) return;
    }
    const uint8_t mode = settings.Mode[relay];
    // At most one of the two findings is pushed. A relay that showed neither state over the whole
    // period gets none.
    if (!closes && opens) findings.push_back({TCheckCode::RelayNeverCloses, ModePlace(relay), mode});
    if (closes && !opens) findings.push_back({TCheckCode::RelayNeverOpens, ModePlace(relay), mode});
}

// Only the degrees and minutes of latitude and longitude are compared with the default locale's
// coordinates.
bool IsDefaultPosition(const TCoordinates& c) {
    const TCoordinates& d = kDefaultLocale.Coordinates;
    return c.Latitude.Degree == d.Latitude.Degree && c.Latitude.Minute == d.Latitude.Minute &&
           c.Longitude.Degree == d.Longitude.Degree && c.Longitude.Minute == d.Longitude.Minute;
}

// The tables `When` gives to some kind of day.
std::array<bool, kTariffTableCount> UsedTables(uint8_t when) {
    // Marks each table that TariffTableFor picks for some day-kind group. Tables that no group
    // maps to stay false.
    std::array<bool, kTariffTableCount> used{};
    for (int group = 0; group < kDayKindGroupCount; ++group)
        used[TariffTableFor(when, static_cast<TDayKindGroup>(group))] = true;
    return used;
}

// True as soon as the zone letter appears in any month row of a table in use. A zone found only in
// unused tables counts as unused.
bool ZoneInUsedTables(const TTariffDef& tariff, char zone) {
    const auto used = UsedTables(tariff.When);
    for (int table = 0; table < kTariffTableCount; ++table) {
        if (!used[table]) continue;
        for (const auto& month : tariff.Tables[table])
            if (std::find(month.begin(), month.end(), zone) != month.end()) return true;
    }
    return false;
}

void CheckTariffZone(const TSettings& settings, int relay, std::vector<TCheckFinding>& findings) {
    // Only tariff relays have a zone to check.
    if (settings.Mode[relay] != rmTariff) return;
    const char zone = settings.TariffDef.Relays[relay].Zone;
    const TCheckPlace place{relay + 1, Numbered("gbTariff", relay + 1), Numbered("cbZone", relay + 1)};
    // A zone byte that is not a tariff zone gives TariffWithoutZone. A valid zone is then looked
    // for in the tables in use, and that finding carries the zone letter for its text.
    if (!IsTariffZone(zone))
        findings.push_back({TCheckCode::TariffWithoutZone, place, rmTariff});
    else if (!ZoneInUsedTables(settings.TariffDef, zone))
        findings.push_back({TCheckCode::TariffZoneUnused, place, rmTariff, 0, zone});
}

// Whether two relays do the same: the settings their mode reads are equal.
bool SameRelay(const TSettings& s, int a, int b, int version) {
    // Relays with different modes never count as identical, whatever their other settings.
    if (s.Mode[a] != s.Mode[b]) return false;
    switch (s.Mode[a]) {
        case rmAlternating:
            return s.Cyclic[a].PeriodOn == s.Cyclic[b].PeriodOn &&
                   s.Cyclic[a].PeriodOff == s.Cyclic[b].PeriodOff;
        case rmRandom: {
            const TRelayRandom &x = s.Random[a], &y = s.Random[b];
            return x.PeriodOnMin == y.PeriodOnMin && x.PeriodOnMax == y.PeriodOnMax &&
                   x.PeriodOffMin == y.PeriodOffMin && x.PeriodOffMax == y.PeriodOffMax;
        }
        case rmDaily:
        case rmWeekly:
        case rmYearly:
            // Schedule modes compare SpreadScheduleDay for every month and day kind. The first
            // differing day ends the comparison.
            for (int month = 0; month < kMonthCount; ++month)
                for (int kind = 0; kind < kDayKindCount; ++kind)
                    if (SpreadScheduleDay(s, a, month, kind) != SpreadScheduleDay(s, b, month, kind))
                        return false;
            return true;
        case rmTariff:
            return s.TariffDef.Relays[a].Zone == s.TariffDef.Relays[b].Zone &&
                   s.TariffDef.Relays[a].Inverted == s.TariffDef.Relays[b].Inverted;
        case rmSun:
            return s.SunRiseSet[a].Logic == s.SunRiseSet[b].Logic &&
                   s.SunRiseSet[a].SunriseCorrect == s.SunRiseSet[b].SunriseCorrect &&
                   s.SunRiseSet[a].SunsetCorrect == s.SunRiseSet[b].SunsetCorrect;
        case rmPulse: {
            // Pulse relays are never reported as identical when the firmware version lacks the
            // control pulse.
            if (!FirmwareFeatures(version).HasControlPulse) return false;
            const TRelayPulse &x = s.RelaySync[a], &y = s.RelaySync[b];
            return x.Width == y.Width && x.Polarity == y.Polarity && x.Mode == y.Mode && x.Hour == y.Hour &&
                   x.Minute == y.Minute;
        }
        default: return false;  // inactive relays, or modes the device does not know
    }
}

// Relays linked either way count: bit b of relay a's mask, or bit a of relay b's mask. Linked
// relays are skipped by the identical check.
bool Linked(const TLinkMasks& links, int a, int b) {
    return (links[a] >> b & 1) || (links[b] >> a & 1);
}

// The zone and summer time against the law of the nearest place, or, far from every
// place, against the zone's meridian and with no summer time.
void CheckZoneLaw(const TSettings& settings, bool hasLocale, const TSunPlace& position,
                  const std::optional<TPlace>& here, std::vector<TCheckFinding>& findings) {
    // Both zone findings point at the longitude degree field of the locale group. Both summer-time
    // findings point at the automatic time change box.
    const TCheckPlace zonePlace{0, "gbLocale", "speLongitDegree"};
    const TCheckPlace summerTime{0, "tshGeneral", "chbAutoTimeChange"};
    // Only the value 1 counts as summer time switched on.
    const bool on = settings.AutoTimeChange == 1;
    if (!here) {
        // Far from every place, the zone's meridian is TimeZone * 15 degrees. Longitude 21 in zone
        // 1 lies 6 degrees off and passes the limit of 20. Longitude 40 in zone 1 lies 25 degrees
        // off and is reported. Summer time switched on is always reported in this branch.
        if (hasLocale && std::abs(position.Longitude - position.TimeZone * 15) > kLongitudeFromZoneLimit)
            findings.push_back({TCheckCode::LongitudeFarFromZone, zonePlace});
        if (on) findings.push_back({TCheckCode::SummerTimeOutsideEurope, summerTime});
        return;
    }
    // Findings near a place carry its zone name and standard offset, so CheckFindingText can use
    // the texts that name the law in force there.
    const auto law = [&here](TCheckCode code, const TCheckPlace& place) {
        return TCheckFinding{code, place, 0, 0, 0, here->TimeZone, here->ZoneOffsetMinutes};
    };
    // Compares minutes east of UTC. A configured zone of 60 against a place at 120 gives the
    // finding.
    if (hasLocale && ZoneOffsetMinutes(settings.Locale.TimeZone) != here->ZoneOffsetMinutes)
        findings.push_back(law(TCheckCode::LongitudeFarFromZone, zonePlace));
    // Any other SummerTime value of the place gives no summer-time finding either way.
    if (!on && here->SummerTime == TSummerTime::Europe)
        findings.push_back(law(TCheckCode::SummerTimeOffInEurope, summerTime));
    if (on && here->SummerTime == TSummerTime::None)
        findings.push_back(law(TCheckCode::SummerTimeOutsideEurope, summerTime));
}

}  // namespace

std::vector<TCheckFinding> CheckConfiguration(const TSettings& settings, int version, TDateTime today,
                                              const TLinkMasks& links) {
    std::vector<TCheckFinding> findings;
    // One timeline of kCheckedDays days from today's date serves every relay's switching check.
    const std::vector<TTimelineDay> days = ComputeTimeline(settings, version, DateOf(today), kCheckedDays);
    // The default-position check of sun relays applies only where the version stores a locale.
    const bool hasLocale = FirmwareFeatures(version).HasLocale;
    for (int relay = 0; relay < kRelayCount; ++relay) {
        CheckSwitching(days, settings, relay, findings);
        if (settings.Mode[relay] == rmSun && hasLocale && IsDefaultPosition(settings.Locale.Coordinates))
            findings.push_back(
                {TCheckCode::SunAtDefaultPosition, {relay + 1, "gbLocale", "speLatitDegree"}, rmSun});
        CheckTariffZone(settings, relay, findings);
    }

    // The sun position the preview uses also selects the nearest place and feeds the longitude
    // check.
    const TSunPlace position = PreviewSunPlace(settings.Locale, version);
    const std::optional<TPlace> here = NearestPlace(position.Latitude, position.Longitude);
    CheckZoneLaw(settings, hasLocale, position, here, findings);
    // 24 December is a holiday by Polish law only.
    if (here && here->CountryCode == "PL" && LacksChristmasEve(settings.Holidays))
        findings.push_back({TCheckCode::HolidaysWithoutChristmasEve, {0, "tshGeneral", "btnCalendar"}});

    // Each relay is named once, after the first relay it copies.
    for (int b = 1; b < kRelayCount; ++b) {
        // With relays 1, 2 and 3 all identical and unlinked, relay 2 names relay 1 and relay 3
        // also names relay 1, because the break stops the search at the first match.
        for (int a = 0; a < b; ++a) {
            if (Linked(links, a, b) || !SameRelay(settings, a, b, version)) continue;
            // The finding points at relay b's configuration group and at the link box numbered
            // after relay a.
            findings.push_back({TCheckCode::RelaysIdentical,
                                {b + 1, "gbConfigFor", Numbered("chbRelay", a + 1)},
                                settings.Mode[b],
                                a + 1});
            break;
        }
    }
    return findings;
}

TCheckLevel CheckLevel(TCheckCode code) {
    return Entry(code).Level;
}

std::string_view CheckCodeName(TCheckCode code) {
    return Entry(code).Name;
}

// The relay number is formatted once. Each code then fills its pattern with the mode caption, the
// zone letter or the other relay's number.
std::string CheckFindingText(const TCheckFinding& finding) {
    const std::string relay = std::to_string(finding.Place.Relay);
    const std::string& pattern = Text(Entry(finding.Code).Text);
    switch (finding.Code) {
        case TCheckCode::RelayNeverCloses:
        case TCheckCode::RelayNeverOpens:
        case TCheckCode::SunAtDefaultPosition:
        case TCheckCode::TariffWithoutZone: return FormatText(pattern, {relay, ModeCaption(finding.Mode)});
        case TCheckCode::TariffZoneUnused: return FormatText(pattern, {relay, std::string(1, finding.Zone)});
        case TCheckCode::RelaysIdentical:
            return FormatText(pattern, {relay, std::to_string(finding.OtherRelay)});
        // Without a place (empty TimeZone) the general pattern is returned as it is. With a place,
        // a different text names the zone and its offset.
        case TCheckCode::LongitudeFarFromZone:
            if (finding.TimeZone.empty()) return pattern;
            return FormatText(Text(sCheckZoneDiffers),
                              {finding.TimeZone, ZoneOffsetText(finding.ZoneOffset)});
        case TCheckCode::SummerTimeOffInEurope:
            if (finding.TimeZone.empty()) return pattern;
            return FormatText(Text(sCheckSummerTimeOffHere), {finding.TimeZone});
        case TCheckCode::SummerTimeOutsideEurope:
            if (finding.TimeZone.empty()) return pattern;
            return FormatText(Text(sCheckSummerTimeNoneHere), {finding.TimeZone});
        default: return pattern;
    }
}

// Levels are read through CheckLevel. RelaysIdentical is the only Information row in kChecks, so
// it alone never raises the code.
int CheckExitCode(const std::vector<TCheckFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const TCheckFinding& f) { return CheckLevel(f.Code) == TCheckLevel::Warning; })
               ? 1
               : 0;
}

}  // namespace velor
