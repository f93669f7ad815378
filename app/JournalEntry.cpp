/*
 * Converts journal operations and results to and from their index words through two small tables,
 * and derives a transfer's result and packet counts from what the operation showed.
 */
#include "app/JournalEntry.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "link/LinkEngine.h"

namespace velor {
namespace {

constexpr std::array<std::pair<TJournalOperation, std::string_view>, 4> kOperations{{
    {TJournalOperation::Read, "read"},
    {TJournalOperation::Write, "write"},
    {TJournalOperation::Verify, "verify"},
    {TJournalOperation::ClockSet, "clock-set"},
}};
constexpr std::array<std::pair<TJournalResult, std::string_view>, 3> kResults{{
    {TJournalResult::Ok, "ok"},
    {TJournalResult::Failed, "failed"},
    {TJournalResult::Cancelled, "cancelled"},
}};

template <typename Table, typename Value>
std::string_view WordOf(const Table& table, Value value) {
    // A value missing from the table yields an empty view.
    for (const auto& [known, word] : table)
        if (known == value) return word;
    return {};
}

template <typename Table>
auto ValueOf(const Table& table, std::string_view word) {
    using Value = std::remove_cvref_t<decltype(table[0].first)>;
    // Matching is exact and case-sensitive; an unknown word yields nullopt.
    for (const auto& [known, name] : table)
        if (name == word) return std::optional<Value>(known);
    return std::optional<Value>();
}

}  // namespace

std::string_view JournalOperationWord(TJournalOperation operation) {
    return WordOf(kOperations, operation);
}

std::string_view JournalResultWord(TJournalResult result) {
    return WordOf(kResults, result);
}

std::optional<TJournalOperation> JournalOperationFromWord(std::string_view word) {
    return ValueOf(kOperations, word);
}

std::optional<TJournalResult> JournalResultFromWord(std::string_view word) {
    return ValueOf(kResults, word);
}

TJournalResult JournalResultOf(bool infoShown, bool errorShown, bool declined) {
    // Example: info and error both shown, nothing declined, gives Failed; a declined question
    // without the closing info gives Cancelled.
    if (infoShown && !errorShown) return TJournalResult::Ok;
    return declined ? TJournalResult::Cancelled : TJournalResult::Failed;
}

int JournalPacketCount(size_t imageSize) {
    // Ceiling division: an image one byte over kPacketSize needs two packets, an empty image none.
    return int((imageSize + TLinkEngine::kPacketSize - 1) / TLinkEngine::kPacketSize);
}

int JournalPacketsTaken(int packetNo, int packetCount) {
    // Example with 5 packets: packetNo 1 gives 0, packetNo 6 after success gives 5, and 0 or below
    // gives 0.
    return std::clamp(packetNo - 1, 0, packetCount);
}

}  // namespace velor
