// One transfer between Velor and a device, as the journal keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace velor {

enum class TJournalOperation { Read, Write, Verify, ClockSet };
enum class TJournalResult { Ok, Failed, Cancelled };

// The words the index file and the command line use: "read", "write", "verify", "clock-set";
// "ok", "failed", "cancelled".
std::string_view JournalOperationWord(TJournalOperation operation);
std::string_view JournalResultWord(TJournalResult result);
std::optional<TJournalOperation> JournalOperationFromWord(std::string_view word);
std::optional<TJournalResult> JournalResultFromWord(std::string_view word);

struct TJournalEntry {
    uint64_t Number = 0;  // given by the journal, never reused
    TDateTime Time = 0;   // the computer's local date and time
    TJournalOperation Operation = TJournalOperation::Read;
    TJournalResult Result = TJournalResult::Ok;
    int Packet = 0;   // for a write: the packets the device took
    int Packets = 0;  // for a write: the packets of the whole configuration
    std::string Port;
    std::string DeviceName;  // empty when the device was not identified
    int Firmware = 0;        // version x 100; 0 when not identified
    TDateTime FirmwareDate = 0;
    std::string File;  // the configuration file in use, empty for none
    std::string Site;
    std::string Customer;
    std::string Installer;
    std::string Detail;  // why it failed, as the user was told
    // The configuration as a .ksc image (ImageSize 0: none, as for a clock set).
    uint32_t ImageSize = 0;
    uint32_t ImageCrc = 0;

    bool operator==(const TJournalEntry&) const = default;
};

// How an operation ended, from what it showed: its closing information and no error is
// ok; a question answered No is the user stopping it; anything else failed.
TJournalResult JournalResultOf(bool infoShown, bool errorShown, bool declined);
// The packets a write of `imageSize` bytes takes, and how many of them the device took
// when the engine stopped at packet `packetNo` (1-based, one past the last after success).
int JournalPacketCount(size_t imageSize);
int JournalPacketsTaken(int packetNo, int packetCount);

}  // namespace velor
