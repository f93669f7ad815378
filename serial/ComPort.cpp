#include "serial/ComPort.h"

#ifdef _WIN32

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace velor {

namespace {

constexpr DWORD kBaudRate = 115200;
constexpr DWORD kBufferSize = 4096;
// A read waits at most this long for the first character, so that closing the
// port never waits for more and a write queued behind a read goes out soon.
constexpr DWORD kReadWaitMs = 20;

std::string SystemText(DWORD error) {
    // The ANSI code page may not be UTF-8; the message comes as UTF-16 and goes out as UTF-8.
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result;
    if (length > 0) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
        result.resize(size_t(size));
        ::WideCharToMultiByte(CP_UTF8, 0, text, int(length), result.data(), size, nullptr, nullptr);
    }
    ::LocalFree(text);
    while (!result.empty() && std::isspace(static_cast<unsigned char>(result.back()))) result.pop_back();
    if (result.empty()) result = "error " + std::to_string(error);
    return result;
}

std::string Utf8(const std::wstring& text) {
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring Wide(std::string_view text) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(size_t(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size);
    return result;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::wstring ComDevicePath(std::string_view name) {
    std::string_view rest = name;
    if (rest.starts_with("\\\\.\\")) rest.remove_prefix(4);
    if (StartsWithNoCase(rest, "COM")) {
        std::string_view digits = rest.substr(3);
        if (digits.starts_with(' ')) digits.remove_prefix(1);
        int number = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() && number > 0)
            return L"\\\\.\\COM" + std::to_wstring(number);
    }
    return Wide(name);
}

TPortFailure ComOpenFailure(const std::string& port, DWORD error, bool& missing) {
    TPortFailure failure;
    failure.Port = port;
    failure.SystemText = SystemText(error);
    missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    switch (error) {
        // A COM port is opened exclusively: another program holding it is refused
        // with "access denied", which is what that nearly always means.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_BUSY: failure.Kind = TPortFailureKind::Busy; break;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED: failure.Kind = TPortFailureKind::NotSerialPort; break;
        default: break;
    }
    return failure;
}

std::optional<std::vector<TRegistryPort>> ReadRegistryPorts(HKEY root, const wchar_t* key) {
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(root, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return std::nullopt;
    std::vector<TRegistryPort> ports;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        wchar_t data[256];
        DWORD dataBytes = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG result = ::RegEnumValueW(handle, index, name, &nameLength, nullptr, &type,
                                            reinterpret_cast<BYTE*>(data), &dataBytes);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS || type != REG_SZ) continue;
        // Registry strings need not end in a null.
        std::wstring text(data, dataBytes / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        ports.push_back({Utf8(std::wstring(name, nameLength)), Utf8(text)});
    }
    ::RegCloseKey(handle);
    return ports;
}

TComPort::TComPort(TBytesHandler bytesArrived, TLostHandler lost)
    : FBytesArrived(std::move(bytesArrived)), FLost(std::move(lost)) {}

TComPort::~TComPort() {
    Close();
}

bool TComPort::Open(const std::string& name, TPortFailure& failure, bool& missing) {
    missing = false;
    if (IsOpen()) return true;
    const std::wstring path = ComDevicePath(name);
    std::wstring claimName = L"Local\\velor-port-" + path;
    std::replace(claimName.begin() + 6, claimName.end(), L'\\', L'/');  // no further namespace levels
    const HANDLE claim = ::CreateMutexW(nullptr, FALSE, claimName.c_str());
    if (claim && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(claim);
        failure = ComOpenFailure(name, ERROR_BUSY, missing);
        return false;
    }
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failure = ComOpenFailure(name, ::GetLastError(), missing);
        if (claim) ::CloseHandle(claim);
        return false;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    ::GetCommState(handle, &dcb);  // starts from the driver's values; a pty under wine may refuse
    dcb.BaudRate = kBaudRate;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    if (!::SetCommState(handle, &dcb)) {
        // Without the line settings nothing useful can be said over it.
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        if (claim) ::CloseHandle(claim);
        failure = ComOpenFailure(name, error, missing);
        return false;
    }
    // Modem lines: a pseudo-terminal behind wine has none, which is harmless.
    ::EscapeCommFunction(handle, SETDTR);
    ::EscapeCommFunction(handle, SETRTS);
    ::SetupComm(handle, kBufferSize, kBufferSize);
    ::PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    // A read returns at once with what is there, or waits up to kReadWaitMs for the
    // first character. Writes have no time limit (no flow control holds them up).
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = kReadWaitMs;
    ::SetCommTimeouts(handle, &timeouts);

    FHandle = handle;
    FClaim = claim;
    FStopping = false;
    FReader = ::CreateThread(nullptr, 0, &TComPort::ReadLoop, this, 0, nullptr);
    if (!FReader) {
        const DWORD error = ::GetLastError();
        Close();
        failure = ComOpenFailure(name, error, missing);
        return false;
    }
    return true;
}

void TComPort::Close() {
    if (!IsOpen()) return;
    FStopping = true;
    if (FReader) {
        ::CancelSynchronousIo(FReader);  // a read waits kReadWaitMs at most anyway
        ::WaitForSingleObject(FReader, INFINITE);
        ::CloseHandle(FReader);
        FReader = nullptr;
    }
    ::CloseHandle(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
    if (FClaim) ::CloseHandle(FClaim);
    FClaim = nullptr;
}

bool TComPort::Write(std::string_view bytes) {
    if (!IsOpen()) return false;
    DWORD written = 0;
    return ::WriteFile(FHandle, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

DWORD WINAPI TComPort::ReadLoop(void* self) {
    TComPort& port = *static_cast<TComPort*>(self);
    char buffer[kBufferSize];
    while (!port.FStopping) {
        DWORD read = 0;
        if (!::ReadFile(port.FHandle, buffer, sizeof(buffer), &read, nullptr)) {
            const DWORD error = ::GetLastError();
            if (port.FStopping) break;
            if (error == ERROR_OPERATION_ABORTED) continue;
            // The adapter went away or the line hung up.
            port.FLost();
            break;
        }
        if (read > 0) port.FBytesArrived(std::string(buffer, read));
    }
    return 0;
}

}  // namespace velor

#endif
