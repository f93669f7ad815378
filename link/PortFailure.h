// Why a serial port did not open, told to the user after "Connection error!".
#pragma once

#include <string>

namespace velor {

enum class TPortFailureKind {
    Other,          // only the system's own description is known
    NotSerialPort,  // a file, a folder or a device that is no terminal
    Busy,           // another program holds the port
    NoPermission,   // the user may not open it
};

struct TPortFailure {
    TPortFailureKind Kind = TPortFailureKind::Other;
    std::string Port;        // the port as the system names it ("/dev/ttyUSB0")
    std::string SystemText;  // the system's description of the failure
    std::string
        Group;  // NoPermission: the group that may open the port; empty when joining one would not help
};

// The lines that follow "Connection error!" in the loaded language; empty when nothing is known.
std::string PortFailureText(const TPortFailure& failure);

}  // namespace velor
