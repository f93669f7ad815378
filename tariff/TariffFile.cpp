/*
 * Reads and writes a tariff as the raw bytes of its TTariff record. Loading fills a local buffer
 * and copies it over the record only when all kTariffFileSize bytes arrived. Saving hands those
 * bytes to WriteFileAtomically.
 */
#include "tariff/TariffFile.h"

#include <array>
#include <cstring>
#include <fstream>

#include "core/AtomicFile.h"
#include "core/Utf8Path.h"

namespace velor {

TTariffFileResult LoadTariffFile(const std::string& path, TTariff& tariff) {
    // Read into a buffer first so a short file changes nothing.
    std::array<char, kTariffFileSize> buffer{};
    std::ifstream file(Utf8Path(path), std::ios::binary);
    if (!file.is_open()) return {false, sTariffLoadFailed};
    file.read(buffer.data(), buffer.size());
    // gcount falls below the full size when the file ends early, so a short file fails here.
    if (static_cast<size_t>(file.gcount()) != buffer.size()) return {false, sTariffLoadFailed};
    std::memcpy(&tariff, buffer.data(), buffer.size());
    return {true, sTariffLoadFailed};
}

TTariffFileResult SaveTariffFile(const std::string& path, const TTariff& tariff) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&tariff);
    if (!WriteFileAtomically(path, std::span<const uint8_t>(bytes, kTariffFileSize)))
        return {false, sTariffSaveFailed};
    return {true, sTariffSaveFailed};
}

}  // namespace velor
