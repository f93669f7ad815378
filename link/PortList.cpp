/*
 * Builds the entries of the connection list from the system's port names or device paths, and
 * keeps the user's choice when the list is rebuilt. A sixteen-entry fallback is used when
 * detection is off or the system gives nothing usable. ComPortEntries and DevicePathEntries
 * produce the fresh lists that UpdatePortList compares with the shown one. ComPortNumber parses a
 * "COM n" entry back into its number.
 */
#include "link/PortList.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velor {

namespace {

// The whole text as a decimal integer with an optional sign.
std::optional<int> ToInt(std::string_view text) {
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first. The empty
    // check comes after that, so a lone "+" is rejected as well.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must consume the whole text: "12x" reads 12 but returns nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<std::string> FallbackComPorts() {
    std::vector<std::string> entries;
    for (int n = 1; n <= kFallbackPortCount; ++n) entries.push_back("COM " + std::to_string(n));
    return entries;
}

std::vector<std::string> FallbackDevicePaths() {
    std::vector<std::string> entries;
    for (int n = 0; n < kFallbackPortCount; ++n) entries.push_back("/dev/ttyS" + std::to_string(n));
    return entries;
}

std::vector<std::string> ComPortEntries(const std::optional<std::vector<std::string>>& names, bool detect) {
    if (!detect || !names || names->empty()) return FallbackComPorts();
    std::vector<int> numbers;
    for (const std::string& name : *names) {
        // Only the first "COM" is cut out, and the remaining text must be a whole integer. "COM10"
        // gives 10, while "xCOM3" leaves "x3" and makes the whole list fall back.
        const std::size_t at = name.find("COM");
        if (at == std::string::npos) continue;
        std::string rest = name;
        rest.erase(at, 3);
        std::optional<int> number = ToInt(rest);
        if (!number) return FallbackComPorts();
        numbers.push_back(*number);
    }
    std::stable_sort(numbers.begin(), numbers.end());
    std::vector<std::string> entries;
    for (int number : numbers) entries.push_back("COM " + std::to_string(number));
    return entries;
}

// Walks both texts together. Digit runs are compared by value, everything else byte by byte. For
// "ttyS2" and "ttyS10", the runs "2" and "10" differ in length after zero stripping, so 2 comes
// first.
bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && IsDigit(a[ei])) ++ei;
            while (ej < b.size() && IsDigit(b[ej])) ++ej;
            // Compare by value: strip leading zeros, then the longer run is larger.
            std::string_view da = a.substr(i, ei - i), db = b.substr(j, ej - j);
            while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
            if (da.size() != db.size()) return da.size() < db.size();
            if (da != db) return da < db;
            i = ei;
            j = ej;
        } else {
            // Bytes are compared unsigned, so characters above 127 sort after plain ASCII.
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // When one text runs out, the one with less left over is smaller: "ttyS1" comes before
    // "ttyS1a". Texts equal by value fall through to the plain comparison below.
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b;  // equal by value ("ttyS01" and "ttyS1"): any fixed order
}

std::vector<std::string> DevicePathEntries(std::vector<std::string> paths, bool detect) {
    if (!detect || paths.empty()) return FallbackDevicePaths();
    std::sort(paths.begin(), paths.end(),
              [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    return paths;
}

TPortListUpdate UpdatePortList(const std::vector<std::string>& current, int selected,
                               std::vector<std::string> fresh) {
    TPortListUpdate update;
    // An identical list keeps its selection as given, and Changed stays false.
    if (fresh == current) {
        update.Entries = current;
        update.Selected = selected;
        return update;
    }
    std::string choice;
    // An empty current list takes "COM 1" as the choice. A selection outside the current list,
    // such as -1, leaves the choice empty.
    if (current.empty()) {
        choice = "COM 1";
    } else if (selected >= 0 && selected < int(current.size())) {
        choice = current[std::size_t(selected)];
    }
    update.Changed = true;
    update.Entries = std::move(fresh);
    auto found = std::find(update.Entries.begin(), update.Entries.end(), choice);
    if (found != update.Entries.end()) {
        update.Selected = int(found - update.Entries.begin());
    } else {
        // With current {"COM 1","COM 3"} and "COM 3" selected, a fresh {"COM 2","COM 3"} selects
        // index 1. A fresh {"COM 2"} selects 0, and an empty fresh list selects -1.
        update.Selected = update.Entries.empty() ? -1 : 0;
    }
    return update;
}

std::optional<int> ComPortNumber(std::string_view entry) {
    // When "COM " appears anywhere, the first four characters are dropped, not the text up to it.
    // "COM 12" becomes "12", giving 12. "/dev/ttyS0" goes to ToInt whole and yields nullopt.
    if (entry.find("COM ") != std::string_view::npos)
        entry.remove_prefix(std::min<std::size_t>(4, entry.size()));
    return ToInt(entry);
}

}  // namespace velor
