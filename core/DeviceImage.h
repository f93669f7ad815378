// The configuration as the ZK400 stores it: TSettings with the minute schedules
// packed eight minutes to a byte. Files and transfers carry the firmware
// version's extent of these bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/Common.h"
#include "core/FirmwareVersion.h"

namespace velor {

constexpr int kPackedDayBytes = kMinutesPerDay / 8;

using TPackedDay = std::array<uint8_t, kPackedDayBytes>;
using TPackedRelays = std::array<std::array<std::array<TPackedDay, kDayKindCount>, kMonthCount>, kRelayCount>;

// The device image: the schedules packed eight minutes to a byte.
using TDeviceSettings = TSettingsRecord<TPackedRelays>;

static_assert(sizeof(TDeviceSettings) == 53184);
static_assert(offsetof(TDeviceSettings, Holidays) == 30);
static_assert(offsetof(TDeviceSettings, TariffDef) == 99);
static_assert(offsetof(TDeviceSettings, AutoTimeChange) == 1263);
static_assert(offsetof(TDeviceSettings, Relays) == 1312);
static_assert(offsetof(TDeviceSettings, Locale) == 53152);
static_assert(offsetof(TDeviceSettings, RelaySync) == 53161);
static_assert(offsetof(TDeviceSettings, DisplaySettings) == 53179);

struct TImageExtent {
    size_t Offset;
    size_t Length;
};

// The bytes of the image that travel for a firmware version (x 100).
TImageExtent ImageExtent(int version);
// The extent's length; Header.Size carries it.
inline uint32_t ImageSize(int version) {
    return static_cast<uint32_t>(ImageExtent(version).Length);
}

std::span<const uint8_t> ImageBytes(const TDeviceSettings& image, int version);
std::span<uint8_t> ImageBytes(TDeviceSettings& image, int version);

// Fields the version does not carry are neither read nor written by either conversion.
void PackSettings(const TSettings& settings, int version, TDeviceSettings& image);
void UnpackSettings(const TDeviceSettings& image, int version, TSettings& settings);

// One day; a minute counts as closed when it holds 1.
void PackDay(const TDayArray& day, TPackedDay& packed);
void UnpackDay(const TPackedDay& packed, TDayArray& day);

// Name, version and size from the device identification; Date is left as it is.
void FillHeader(TDeviceHeader& header, const TDeviceInfo& info);
// The header a firmware 01.00 image lacks, built before it is unpacked.
void BuildVersion100Header(TDeviceHeader& header, const TDeviceInfo& info, const TFirmwareDate& date);

// A date as days since 30 December 1899 (TDeviceInfo.Date) in the header's form;
// 0.0.0 for dates before 1 January 1 or past the Year field.
TFirmwareDate FirmwareDateFromDays(double days);

}  // namespace velor
