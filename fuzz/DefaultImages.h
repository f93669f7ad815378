// The default configuration of each firmware packed as the device image, as
// the program writes it after start-up.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"

namespace velor::fuzz {

constexpr int kVersionCount = kLastVersion - kFirstVersion + 1;

inline const TDeviceSettings& DefaultImage(int version) {
    static const auto images = [] {
        auto all = std::make_unique<std::array<TDeviceSettings, kVersionCount>>();
        for (int v = kFirstVersion; v <= kLastVersion; ++v)
            PackSettings(*MakeDefaultSettings(v), v, (*all)[v - kFirstVersion]);
        return all;
    }();
    return (*images)[version - kFirstVersion];
}

// The bytes that travel (and that a file holds) for `version`.
inline std::string_view DefaultImageBytes(int version) {
    const auto bytes = ImageBytes(DefaultImage(version), version);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace velor::fuzz
