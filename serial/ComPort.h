// A COM port through the Win32 API, set up as the ZK400 needs it (115200 8N1,
// no flow control, DTR and RTS on). A reader thread does blocking reads and
// hands what arrives to a callback; the owner moves it to its own thread.
// Qt-free, so that it builds and is tested without the Windows Qt.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/PortFailure.h"

namespace velor {

// "COM5", "COM 5", "com5" and "\\.\COM5" name the same port; the device path that
// CreateFileW needs (above COM9 it is the only one that works). Anything else
// stands as it is.
std::wstring ComDevicePath(std::string_view name);

// Why a COM port did not open, from GetLastError(). `missing` is set when no
// such port exists.
TPortFailure ComOpenFailure(const std::string& port, DWORD error, bool& missing);

// The port names ("COM3") of the values under a registry key such as
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, in the registry's order, each with its
// value name (the driver's device). nullopt when the key is missing.
struct TRegistryPort {
    std::string Device;
    std::string Name;
};
std::optional<std::vector<TRegistryPort>> ReadRegistryPorts(HKEY root, const wchar_t* key);

class TComPort {
public:
    using TBytesHandler = std::function<void(std::string)>;
    using TLostHandler = std::function<void()>;

    // Both run on the reader thread.
    TComPort(TBytesHandler bytesArrived, TLostHandler lost);
    ~TComPort();
    TComPort(const TComPort&) = delete;
    TComPort& operator=(const TComPort&) = delete;

    // false with `failure` (and `missing`) filled when the port does not open.
    bool Open(const std::string& name, TPortFailure& failure, bool& missing);
    // Ends the reader and closes the port; nothing when closed.
    void Close();
    bool IsOpen() const { return FHandle != INVALID_HANDLE_VALUE; }
    // The whole request; false when the line took less.
    bool Write(std::string_view bytes);

private:
    static DWORD WINAPI ReadLoop(void* self);

    TBytesHandler FBytesArrived;
    TLostHandler FLost;
    HANDLE FHandle = INVALID_HANDLE_VALUE;
    // Held while the port is open, so that a second opening is refused even where the
    // driver lets it through (wine's COM ports do).
    HANDLE FClaim = nullptr;
    HANDLE FReader = nullptr;
    std::atomic<bool> FStopping{false};
};

}  // namespace velor

#endif
