// Shared helpers of the configuration model tests.
#pragma once

#include <cstring>
#include <memory>
#include <random>

#include "core/Common.h"
#include "core/DeviceImage.h"
#include "core/SettingsCheck.h"

namespace velor::test {

// Every byte random, the minute schedules 0 or 1: what a configuration may hold.
inline std::unique_ptr<TSettings> RandomSettings(unsigned seed) {
    auto settings = std::make_unique<TSettings>();
    std::mt19937 generator(seed);
    auto* bytes = reinterpret_cast<uint8_t*>(settings.get());
    for (size_t i = 0; i < sizeof(TSettings); ++i) bytes[i] = static_cast<uint8_t>(generator());
    for (auto& relay : settings->Relays)
        for (auto& month : relay)
            for (auto& day : month)
                for (auto& hour : day)
                    for (auto& minute : hour) minute &= 1;
    return settings;
}

// Random values as far as the pages can show them: every field a loaded file may hold.
inline std::unique_ptr<TSettings> RandomShowableSettings(unsigned seed, int version) {
    auto settings = RandomSettings(seed);
    FitSettingsToPages(*settings, version);
    for (auto& table : settings->TariffDef.Tables)
        for (auto& month : table)
            for (char& cell : month) cell = static_cast<char>('A' + (cell & 3));
    return settings;
}

inline const uint8_t* Bytes(const void* record) {
    return static_cast<const uint8_t*>(record);
}

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace velor::test
