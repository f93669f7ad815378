#include "serial/SerialLinkHost.h"

#include "link/PortList.h"

namespace velor {

TPortOpenResult TSerialLinkHost::OpenPort() {
    const std::string entry = PortEntry();
    if (entry.empty()) return TPortOpenResult::NoPort;
    if (entry.find("COM ") != std::string::npos) {
        const auto number = ComPortNumber(entry);
        if (!number) return TPortOpenResult::NoPort;
        if (*number < 1 || *number > kMaxPortNumber) return TPortOpenResult::NotOpened;
    }
    return FLink.OpenPort(entry);
}

void TSerialLinkHost::ClosePort() {
    FLink.ClosePort();
}

bool TSerialLinkHost::IsPortOpen() {
    return FLink.IsPortOpen();
}

void TSerialLinkHost::WritePort(std::string_view bytes) {
    FLink.WritePort(bytes);
}

void TSerialLinkHost::StartTimer() {
    FLink.StartTimer();
}

void TSerialLinkHost::StopTimer() {
    FLink.StopTimer();
}

}  // namespace velor
