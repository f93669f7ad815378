// The Win32 COM port: names, failure reasons, the registry list, and a real
// line to zk400-sim when VELOR_TEST_COM names one.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "link/Frame.h"
#include "serial/ComPort.h"

namespace velor {
namespace {

// Accepts COM, in any case, followed by at most one space and a number, and returns the
// device-namespace path; a name already in that form passes through. COM0, trailing characters, a
// missing number, two spaces and non-Windows paths come back unchanged.
TEST(ComPort, DevicePathOfEveryWayOfNamingAPort) {
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"COM5", L"\\\\.\\COM5"},
        {"COM 5", L"\\\\.\\COM5"},
        {"com5", L"\\\\.\\COM5"},
        {"\\\\.\\COM5", L"\\\\.\\COM5"},
        {"COM12", L"\\\\.\\COM12"},
        {"COM 65535", L"\\\\.\\COM65535"},
        {"COM0", L"COM0"},
        {"COM5x", L"COM5x"},
        {"COM", L"COM"},
        {"COM  5", L"COM  5"},
        {"/dev/ttyS0", L"/dev/ttyS0"},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ComDevicePath(name), path);
    }
}

// Only the two not-found errors mark the port as missing, and they still count as Other. Access
// and sharing errors mean the port is busy, an invalid function means a device that is not a
// serial port, and every case carries system text.
TEST(ComPort, FailureReasonsFromTheSystem) {
    struct Case {
        DWORD Error;
        bool Missing;
        TPortFailureKind Kind;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, true, TPortFailureKind::Other},
        {ERROR_PATH_NOT_FOUND, true, TPortFailureKind::Other},
        {ERROR_ACCESS_DENIED, false, TPortFailureKind::Busy},
        {ERROR_SHARING_VIOLATION, false, TPortFailureKind::Busy},
        {ERROR_INVALID_FUNCTION, false, TPortFailureKind::NotSerialPort},
        {ERROR_GEN_FAILURE, false, TPortFailureKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        // Starting from the opposite of the expected value proves that ComOpenFailure writes the
        // flag in both directions.
        bool missing = !c.Missing;
        const TPortFailure failure = ComOpenFailure("COM7", c.Error, missing);
        EXPECT_EQ(missing, c.Missing);
        EXPECT_EQ(failure.Kind, c.Kind);
        EXPECT_EQ(failure.Port, "COM7");
        EXPECT_FALSE(failure.SystemText.empty());
    }
}

// Assumes no port numbered 199 exists. The failure keeps the name exactly as given, with its
// space, not the device path.
TEST(ComPort, MissingPortIsDistinct) {
    TComPort port([](std::string) {}, [] {});
    TPortFailure failure;
    bool missing = false;
    EXPECT_FALSE(port.Open("COM 199", failure, missing));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(failure.Port, "COM 199");
}

// A key of its own under HKEY_CURRENT_USER stands in for SERIALCOMM.
class RegistryPorts : public ::testing::Test {
protected:
    static constexpr const wchar_t* kKey = L"Software\\VelorTest\\SERIALCOMM";
    // Deleting the whole test tree before and after each test keeps values left by an earlier or
    // aborted run out of the listing.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VelorTest"); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VelorTest"); }
    // The byte size includes the terminating null of the wide string, as string values in the
    // registry are stored with it.
    void Add(const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
        HKEY key = nullptr;
        ASSERT_EQ(
            ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        ::RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                         DWORD((text.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
};

TEST_F(RegistryPorts, ValuesInTheRegistrysOrder) {
    // A missing key gives no list at all, not an empty one.
    EXPECT_EQ(ReadRegistryPorts(HKEY_CURRENT_USER, kKey), std::nullopt);
    Add(L"\\Device\\Serial0", L"COM3");
    Add(L"\\Device\\VCP0", L"COM10");
    Add(L"\\Device\\Other", L"COM1", REG_EXPAND_SZ);  // not a string value: left out
    const auto ports = ReadRegistryPorts(HKEY_CURRENT_USER, kKey);
    ASSERT_TRUE(ports.has_value());
    ASSERT_EQ(ports->size(), 2u);
    EXPECT_EQ((*ports)[0].Device, "\\Device\\Serial0");
    EXPECT_EQ((*ports)[0].Name, "COM3");
    EXPECT_EQ((*ports)[1].Device, "\\Device\\VCP0");
    EXPECT_EQ((*ports)[1].Name, "COM10");
}

// Bytes from the reader thread, collected until enough are there.
class Received {
public:
    void Add(const std::string& bytes) {
        std::lock_guard lock(FMutex);
        FBytes += bytes;
        FChanged.notify_all();
    }
    // Gives up after ten seconds even if fewer bytes came. It takes everything collected so far
    // and leaves the buffer empty for the next round.
    std::string WaitFor(size_t count) {
        std::unique_lock lock(FMutex);
        FChanged.wait_for(lock, std::chrono::seconds(10), [&] { return FBytes.size() >= count; });
        return std::exchange(FBytes, {});
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::string FBytes;
};

// Runs only when the environment variable names a port with the simulator behind it. Each of two
// rounds opens the port, checks that a second handle is refused as busy, exchanges one request and
// answer, and closes, so the second round proves a reopen works.
TEST(ComPortLine, ExchangesBytesRefusesASecondOpenAndReopens) {
    const char* name = std::getenv("VELOR_TEST_COM");
    if (!name || !*name) GTEST_SKIP() << "VELOR_TEST_COM names no port with zk400-sim behind it";
    const Bytes answer = BuildAnswer("RID", "ZK400 v1.04 11.07.2019");
    Received received;
    bool lost = false;
    TComPort port([&](std::string bytes) { received.Add(bytes); }, [&] { lost = true; });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TPortFailure failure;
        // Starts true so that a successful Open must reset it.
        bool missing = true;
        ASSERT_TRUE(port.Open(name, failure, missing)) << failure.SystemText;
        EXPECT_FALSE(missing);

        TComPort second([](std::string) {}, [] {});
        EXPECT_FALSE(second.Open(name, failure, missing));
        EXPECT_FALSE(missing);
        EXPECT_EQ(failure.Kind, TPortFailureKind::Busy) << failure.SystemText;

        ASSERT_TRUE(port.Write(BuildRID()));
        EXPECT_EQ(received.WaitFor(answer.size()), answer);
        port.Close();
        EXPECT_FALSE(port.IsOpen());
    }
    // Closing by the caller must never be reported through the lost callback.
    EXPECT_FALSE(lost);
}

}  // namespace
}  // namespace velor
