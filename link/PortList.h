// The rules of the port list: which entries the connection list offers,
// which one stays selected, and the port number an entry names. Pure logic;
// the platform lister (SerialPortLister) supplies the names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

constexpr int kFallbackPortCount = 16;
constexpr int kMaxPortNumber = 65535;

// "COM 1" .. "COM 16".
std::vector<std::string> FallbackComPorts();
// "/dev/ttyS0" .. "/dev/ttyS15", where the platform has no COM numbers.
std::vector<std::string> FallbackDevicePaths();

// Port names as the system lists them ("COM3", "COM10", ...), in its order;
// nullopt when it has no such list. Texts without "COM" are left out; the
// number after the first "COM" of the others is sorted ascending and shown as
// "COM " + number. A text whose rest is no number, a missing list, or one
// without values gives the fallback list. Detection off gives it as well.
std::vector<std::string> ComPortEntries(const std::optional<std::vector<std::string>>& names, bool detect);

// Device paths of the serial ports, naturally sorted (ttyUSB2 before ttyUSB10);
// the fallback paths when there are none or detection is off.
std::vector<std::string> DevicePathEntries(std::vector<std::string> paths, bool detect);

// "ttyS2" < "ttyS10": runs of digits compare by value.
bool NaturalLess(std::string_view a, std::string_view b);

struct TPortListUpdate {
    bool Changed = false;  // false: keep the list and its selection as they are
    std::vector<std::string> Entries;
    int Selected = -1;  // index into Entries, -1 when it is empty
};

// The list rebuilt: unchanged when `fresh` equals `current`; otherwise the
// entry equal to the previous choice ("COM 1" for an empty list) is selected,
// or the first entry when there is none.
TPortListUpdate UpdatePortList(const std::vector<std::string>& current, int selected,
                               std::vector<std::string> fresh);

// The port number an entry names: "COM 12" -> 12. Entries without "COM " are
// taken as they stand. nullopt when the rest is no integer.
std::optional<int> ComPortNumber(std::string_view entry);

}  // namespace velor
