// The link engine in every operation and state: a script (LinkScript.h) starts
// operations, lets the device model answer, corrupts and cuts its answers,
// injects arbitrary bytes, ticks the timer and closes the port, while a host
// that records its calls answers the engine's boxes from the input, sometimes
// running a command inside them as a nested event loop would.
//
// Rules checked besides the sanitizers: requests are well-formed frames, the
// timer is armed and disarmed in turn, progress stays in 0..100, the buffer
// stays bounded, and once the input ends the engine comes back to Idle with the
// port closed within a bounded number of ticks.
//
// VELOR_FUZZ_TRACE=1 prints the host calls as they happen (to replay one input).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DefaultImages.h"
#include "FuzzSupport.h"
#include "LinkScript.h"
#include "core/DateTime.h"
#include "link/LinkEngine.h"
#include "sim/ZK400Device.h"

using namespace velor;
using namespace velor::fuzz;

namespace {

constexpr int kMaxNesting = 3;
constexpr int kSettleTicks = 64;  // more than any retry chain needs to end

TDateTime FixedNow() {
    static const TDateTime now = EncodeDateTime(2024, 5, 6, 12, 34, 56);
    return now;
}

enum class TPortEvent { Opened, Closed };

class TFuzzHost : public TLinkHost {
public:
    TFuzzHost(TFuzzInput& input, int version)
        : FInput(input),
          FDevice("ZK400", version, "11.07.2019", Bytes(DefaultImageBytes(version)), FixedNow) {}

    void Attach(TLinkEngine& engine) { FEngine = &engine; }
    bool WindowClosed() const { return FWindowClosed; }

    // Runs one command of the script, then the port events it caused.
    void Run();
    // The input has ended: boxes say No, the timer runs until the operation is over.
    void Settle();

    TPortOpenResult OpenPort() override;
    void ClosePort() override;
    bool IsPortOpen() override { return FPortOpen; }
    void WritePort(std::string_view bytes) override;
    void StartTimer() override;
    void StopTimer() override;
    void Status(const std::string&) override { Record("Status"); }
    void Message(TMessageKind, const std::string&, const std::string&) override;
    bool Question(const std::string&, const std::string&) override;
    void ProgressOpen(const std::string&, const std::string&) override { Record("ProgressOpen"); }
    void Progress(int percent) override;
    void ProgressClose() override { Record("ProgressClose"); }
    void MonitorClear() override { Record("MonitorClear"); }
    void MonitorLine(std::string_view) override { Record("MonitorLine"); }
    void UnlockControls() override { Record("UnlockControls"); }
    void DeviceIdentified(const TDeviceInfo&) override { Record("DeviceIdentified"); }
    void ConfigurationRead(const TDeviceSettings& image, int version) override;
    void DeviceClockRead(TDateTime) override { Record("DeviceClockRead"); }
    void CloseMainWindow() override;
    TDateTime Now() override { return FixedNow(); }
    std::string ApplicationTitle() override { return "Velor"; }

private:
    void Record(const char* call);
    void Arrive(std::string_view bytes);
    void DeliverPortEvents();
    // A modal box: one command may run while it is open.
    void RunNested(uint8_t decision);
    void CheckEngine() const;

    TFuzzInput& FInput;
    TZK400Device FDevice;
    TLinkEngine* FEngine = nullptr;
    Bytes FFromDevice;  // answered by the device, not yet arrived
    std::deque<TPortEvent> FPortEvents;
    std::vector<const char*> FCalls;  // the recording, shown when a rule breaks
    bool FPortOpen = false;
    bool FTimerArmed = false;
    bool FSettling = false;
    bool FWindowClosed = false;
    int FNesting = 0;
};

void TFuzzHost::Record(const char* call) {
    static const bool trace = std::getenv("VELOR_FUZZ_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "%s\n", call);
    if (FCalls.size() < 4096) FCalls.push_back(call);
}

void TFuzzHost::CheckEngine() const {
    FUZZ_CHECK(FEngine->Buffer().size() <= TLinkEngine::kMaxBufferLength);
}

void TFuzzHost::Arrive(std::string_view bytes) {
    if (FPortOpen) FEngine->acpCOMPortTriggerAvail(bytes);
}

void TFuzzHost::DeliverPortEvents() {
    while (!FPortEvents.empty() && !FWindowClosed) {
        const TPortEvent event = FPortEvents.front();
        FPortEvents.pop_front();
        if (event == TPortEvent::Opened)
            FEngine->acpCOMPortPortOpen();
        else
            FEngine->acpCOMPortPortClose();
    }
}

void TFuzzHost::Run() {
    switch (FInput.Byte() % opCount) {
        case opStart: {
            const uint8_t b = FInput.Byte();
            switch (b % 5) {
                case 0: FEngine->StartIdentification(); break;
                case 1: FEngine->StartReadConfiguration(); break;
                case 2: {
                    const int chosen = kFirstVersion + b / 5 % kVersionCount;
                    FEngine->StartWriteConfiguration(chosen, DefaultImage(chosen));
                    break;
                }
                case 3: FEngine->StartReadClock(); break;
                default: FEngine->StartWriteClock(); break;
            }
            break;
        }
        case opDevice: Arrive(std::exchange(FFromDevice, {})); break;
        case opDeviceRun:
            for (int n = FInput.Byte(); n >= 0 && !FFromDevice.empty() && !FWindowClosed; --n) {
                Arrive(std::exchange(FFromDevice, {}));
                DeliverPortEvents();
            }
            break;
        case opDevicePart: {
            const size_t n = std::min<size_t>(FInput.Byte(), FFromDevice.size());
            const Bytes part = FFromDevice.substr(0, n);
            FFromDevice.erase(0, n);
            Arrive(part);
            break;
        }
        case opCorrupt: {
            const uint8_t k = FInput.Byte();
            const uint8_t v = FInput.Byte();
            if (k < FFromDevice.size()) FFromDevice[k] = static_cast<char>(v);
            break;
        }
        case opRaw: Arrive(FInput.Bytes(FInput.Byte())); break;
        case opTick:
            if (FTimerArmed) FEngine->tmMainTimer();
            break;
        case opPortLost:
            if (FPortOpen) {
                FPortOpen = false;
                FPortEvents.push_back(TPortEvent::Closed);
            }
            break;
        case opLateOpen:
            if (!FPortOpen) {
                FPortOpen = true;
                FPortEvents.push_back(TPortEvent::Opened);
            }
            break;
        case opCloseQuery: FEngine->FormCloseQuery(); break;
        case opClosePort: FEngine->ClosePort(); break;
    }
    DeliverPortEvents();
    CheckEngine();
}

void TFuzzHost::Settle() {
    FSettling = true;
    for (int tick = 0; tick < kSettleTicks && !FWindowClosed; ++tick) {
        DeliverPortEvents();
        if (!FEngine->IsBusy() && !FPortOpen) return;
        if (FTimerArmed) FEngine->tmMainTimer();
    }
    if (FWindowClosed) return;
    for (const char* call : FCalls) std::fprintf(stderr, "%s\n", call);
    FUZZ_CHECK(!FEngine->IsBusy());
    FUZZ_CHECK(!FPortOpen);
}

void TFuzzHost::RunNested(uint8_t decision) {
    if (!(decision & kNestedEvent) || FSettling || FNesting >= kMaxNesting || FWindowClosed) return;
    ++FNesting;
    Run();
    --FNesting;
}

TPortOpenResult TFuzzHost::OpenPort() {
    Record("OpenPort");
    FUZZ_CHECK(!FPortOpen);
    switch (FSettling ? ocOpenedAfter : FInput.Back() % ocChoiceCount) {
        case ocOpenedInside:
            FPortOpen = true;
            FEngine->acpCOMPortPortOpen();
            return TPortOpenResult::Opened;
        case ocNoSuchPort: return TPortOpenResult::NoSuchPort;
        case ocOpenError: return TPortOpenResult::OpenError;
        case ocNotOpened: return TPortOpenResult::NotOpened;
        case ocNoPort: return TPortOpenResult::NoPort;
        default:
            FPortOpen = true;
            FPortEvents.push_back(TPortEvent::Opened);
            return TPortOpenResult::Opened;
    }
}

void TFuzzHost::ClosePort() {
    Record("ClosePort");
    if (!FPortOpen) return;
    FPortOpen = false;
    if (!FSettling && (FInput.Back() & kCloseAtOnce))
        FEngine->acpCOMPortPortClose();
    else
        FPortEvents.push_back(TPortEvent::Closed);
}

void TFuzzHost::WritePort(std::string_view bytes) {
    Record("WritePort");
    // SOH, a body ending in EOT, then its checksum's four digits.
    FUZZ_CHECK(bytes.size() >= 1 + kHeadLength && bytes.front() == SOH);
    const std::string_view body = FrameBody(bytes);
    FUZZ_CHECK(body.back() == EOT);
    FUZZ_CHECK(ParseHex(bytes.substr(bytes.size() - kChecksumDigits)) == CalcCRC(body));
    if (FPortOpen) FFromDevice += FDevice.ReceiveJoined(bytes);
}

void TFuzzHost::StartTimer() {
    Record("StartTimer");
    FUZZ_CHECK(!FTimerArmed);
    FTimerArmed = true;
}

void TFuzzHost::StopTimer() {
    Record("StopTimer");
    FUZZ_CHECK(FTimerArmed);
    FTimerArmed = false;
}

void TFuzzHost::Message(TMessageKind, const std::string&, const std::string&) {
    Record("Message");
    RunNested(FSettling ? 0 : FInput.Back());
}

bool TFuzzHost::Question(const std::string&, const std::string&) {
    Record("Question");
    const uint8_t decision = FSettling ? 0 : FInput.Back();
    RunNested(decision);
    return decision & kAnswerYes;
}

void TFuzzHost::Progress(int percent) {
    Record("Progress");
    FUZZ_CHECK(percent >= 0 && percent <= 100);
}

void TFuzzHost::ConfigurationRead(const TDeviceSettings& image, int version) {
    Record("ConfigurationRead");
    // What the main window does with it.
    auto settings = std::make_unique<TSettings>();
    UnpackSettings(image, version, *settings);
}

void TFuzzHost::CloseMainWindow() {
    Record("CloseMainWindow");
    FWindowClosed = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const uint8_t setup = input.Byte();
    TFuzzHost host(input, kFirstVersion + setup % kVersionCount);
    TLinkEngine engine(host);
    host.Attach(engine);
    engine.SetWithDebug(setup & 0x80);
    while (!input.Empty() && !host.WindowClosed()) host.Run();
    host.Settle();
    return 0;
}
