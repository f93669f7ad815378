// Configuration records of the ZK400 three-relay time switch.
// Every record is packed and little-endian (x86), so the device image and the
// files reproduce the byte layout exactly; static_asserts pin the sizes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/FirmwareVersion.h"

namespace velor {

constexpr int kRelayCount = 3;
constexpr int kMonthCount = 12;
constexpr int kDayKindCount = 8;  // Monday..Sunday, holiday
constexpr int kHolidayDayKind = 7;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = kHoursPerDay * kMinutesPerHour;
constexpr int kHolidayCount = 16;
constexpr int kTariffTableCount = 4;
constexpr int kTariffIdLength = 5;
constexpr int kDeviceNameLength = 20;

enum TRelayMode : uint8_t {
    rmAlternating = 0,
    rmRandom = 1,
    rmDaily = 2,
    rmWeekly = 3,
    rmYearly = 4,
    rmTariff = 5,
    rmSun = 6,
    rmPulse = 7,
    rmInactive = 255,
};

enum THolidayKind : uint8_t { hkNone = 0, hkFixed = 1, hkMoving = 2 };

#pragma pack(push, 1)

struct TFirmwareVersion {
    uint8_t Major;
    uint8_t Minor;
};

struct TFirmwareDate {
    uint8_t Day;
    uint8_t Month;
    uint16_t Year;
};

struct TDeviceHeader {
    std::array<char, kDeviceNameLength> Name;
    TFirmwareVersion Version;
    TFirmwareDate Date;
    uint32_t Size;
};

struct THoliday {
    uint8_t Kind;
    uint8_t Month;
    int16_t Day;  // stored as a Word, read as signed
};

struct TPulseSync {
    uint16_t Width;
    uint8_t Polarity;
    uint8_t Mode;
    uint8_t HourInt;
};

using TTariffTables = std::array<std::array<std::array<char, kHoursPerDay>, kMonthCount>, kTariffTableCount>;

struct TTariffRelay {
    char Zone;  // 'A'..'D', or 0 for none
    uint8_t Inverted;
};

struct TTariff {
    std::array<char, kTariffIdLength> Id;
    TTariffTables Tables;
    uint8_t When;
};

struct TTariffDef {
    std::array<char, kTariffIdLength> Id;
    TTariffTables Tables;
    uint8_t When;
    std::array<TTariffRelay, kRelayCount> Relays;
};

struct TRelayCyclic {
    uint16_t PeriodOn;
    uint16_t PeriodOff;
};

struct TRelayRandom {
    uint16_t PeriodOnMin;
    uint16_t PeriodOnMax;
    uint16_t PeriodOffMin;
    uint16_t PeriodOffMax;
};

struct TRelaySun {
    uint8_t Logic;
    int8_t SunriseCorrect;
    int8_t SunsetCorrect;
};

struct TTimeZone {
    int8_t Hour;
    uint8_t Minute;
};

struct TCoordinate {
    int16_t Degree;
    int8_t Minute;
};

struct TCoordinates {
    TCoordinate Latitude;
    TCoordinate Longitude;
};

struct TLocale {
    uint8_t DeviceLanguage;
    TTimeZone TimeZone;
    TCoordinates Coordinates;
};

struct TRelayPulse {
    uint16_t Width;
    uint8_t Polarity;
    uint8_t Mode;
    uint8_t Hour;
    uint8_t Minute;
};

struct TDisplaySettings {
    uint8_t Mode;
    uint8_t NormalBrightness;
    uint8_t LowBrightness;
    uint16_t DimmingTime;
};

using TDayArray = std::array<std::array<uint8_t, kMinutesPerHour>, kHoursPerDay>;
// The 12 x 8 days of one relay.
using TRelayDays = std::array<std::array<TDayArray, kDayKindCount>, kMonthCount>;
using TRelaysArray = std::array<TRelayDays, kRelayCount>;

// The working configuration and its device image share one layout and differ
// only in how the minute schedules are held.
template <class TRelaySchedules>
struct TSettingsRecord {
    TDeviceHeader Header;
    std::array<THoliday, kHolidayCount> Holidays;
    TPulseSync SyncOut;
    TTariffDef TariffDef;
    uint8_t AutoTimeChange;
    std::array<uint8_t, kRelayCount> Mode;
    std::array<TRelayCyclic, kRelayCount> Cyclic;
    std::array<TRelayRandom, kRelayCount> Random;
    std::array<TRelaySun, kRelayCount> SunRiseSet;
    TRelaySchedules Relays;
    TLocale Locale;
    std::array<TRelayPulse, kRelayCount> RelaySync;
    TDisplaySettings DisplaySettings;
};

// The working configuration: one byte per minute.
using TSettings = TSettingsRecord<TRelaysArray>;

#pragma pack(pop)

static_assert(sizeof(TDeviceHeader) == 30);
static_assert(sizeof(THoliday) == 4);
static_assert(sizeof(TPulseSync) == 5);
static_assert(sizeof(TTariff) == 1158);
static_assert(sizeof(TTariffDef) == 1164);
static_assert(sizeof(TRelayCyclic) == 4 && sizeof(TRelayRandom) == 8 && sizeof(TRelaySun) == 3);
static_assert(sizeof(TDayArray) == kMinutesPerDay);
static_assert(sizeof(TRelaysArray) == 414720);
static_assert(sizeof(TLocale) == 9);
static_assert(sizeof(TRelayPulse) == 6);
static_assert(sizeof(TDisplaySettings) == 5);
static_assert(offsetof(TSettings, Relays) == 1312);
static_assert(sizeof(TSettings) == 1312 + 414720 + 9 + 18 + 5);

// What the device says about itself; the main window keeps one beside TSettings.
struct TDeviceInfo {
    std::string Name = "ZK400";  // at most 20 characters are kept
    int Version = kLastVersion;  // firmware version x 100, kFirstVersion..kLastVersion
    double Date = 0.0;           // days since 30 December 1899
};

// Fills the holiday calendar with the default holidays (rows 14..16 empty).
void SetDefaultHolidays(TSettings& settings);

// The working tariff: default identifier, tables and When.
// Returns the tariff's display name (its identifier).
std::string SetDefaultTariff(TTariff& tariff);

// The relays' default zone choice: "A", "B", "C", normal logic.
void SetDefaultTariffRelays(std::array<TTariffRelay, kRelayCount>& relays);

// The identifier up to its first zero byte.
std::string TariffName(const std::array<char, kTariffIdLength>& id);

// Id, Tables and When travel between the working tariff and TSettings.TariffDef;
// the relays' zone choice stays where it is.
void CopyTariffToDef(const TTariff& tariff, TTariffDef& def);
void CopyDefToTariff(const TTariffDef& def, TTariff& tariff);

}  // namespace velor
