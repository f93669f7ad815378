// The serial ports the platform offers, as entries of the connection list.
// On Windows the COM names go through the port-list rules; where the platform
// has no COM numbers the entries are the device paths.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velor {

// The entries of the connection list; detect off gives the fallback list.
std::vector<std::string> ListSerialPorts(bool detect);

// What the system knows about a port; empty texts where it knows nothing.
struct TSerialPortDetails {
    std::string Description;
    std::string Manufacturer;
    std::string SerialNumber;
    std::optional<uint16_t> VendorId;  // USB
    std::optional<uint16_t> ProductId;
};

// The details of an entry of the connection list (the fallback entries have none).
TSerialPortDetails SerialPortDetails(const std::string& entry);

// The name to open for an entry: "COM 3" -> "COM3", a device path as it stands.
QString SystemPortName(const std::string& entry);

}  // namespace velor
