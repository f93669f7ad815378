// What each firmware version has: the groups of the image it carries, the relay
// modes it knows and the extent of the image that travels. Every difference
// between the versions is read from this one table.
#pragma once

#include <cstddef>

namespace velor {

struct TFirmwareFeatures {
    int Version;            // x 100
    bool HasHeader;         // the image starts with the device header
    bool HasControlPulse;   // relay mode 7 and the relays' pulse settings
    bool HasLocale;         // device language, time zone and position
    bool HasDisplay;        // display mode and dimming
    std::size_t ImageSize;  // bytes that travel, Header.Size
};

// The features of a supported version; an unknown version gets those of the
// nearest supported one.
const TFirmwareFeatures& FirmwareFeatures(int version);

}  // namespace velor
