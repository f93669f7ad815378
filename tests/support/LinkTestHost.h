// Test doubles for the link engine: a host that records every call as a line of
// text, with a clock, a timer and question answers the test drives, and a link
// that pairs the engine with a scripted or modelled device.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/DeviceImage.h"
#include "i18n/Languages.h"
#include "link/Frame.h"
#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "sim/ZK400Device.h"

namespace velor::test {

// Control characters as <SOH> <STX> <ETX> <EOT>, other unprintable bytes as <xx>.
std::string Escape(std::string_view bytes);

class TRecordingHost : public TLinkHost {
public:
    std::vector<std::string> Calls;
    TLinkEngine* Engine = nullptr;

    bool PortOpen = false;
    bool TimerArmed = false;
    TPortOpenResult OpenResult = TPortOpenResult::Opened;
    bool DeliverPortEvents = true;  // open/close events at once, as the serial component does
    std::deque<bool> Answers;       // question answers in order; a question without one fails the test
    std::function<bool()> Answer;   // or answers from a policy
    std::function<void()> DuringQuestion;
    std::function<void(std::string_view)> OnWrite;
    TDateTime Clock = EncodeDateTime(2019, 7, 11, 14, 30, 5);

    std::optional<TDeviceInfo> Identified;
    std::optional<TDateTime> DeviceClock;
    int ConfigurationReads = 0;
    int ReadVersion = 0;
    int Unlocks = 0;

    // Calls whose text starts with `prefix`.
    std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
    int Count(std::string_view prefix) const { return static_cast<int>(CallsStartingWith(prefix).size()); }
    // The recorded calls since `from`.
    std::vector<std::string> CallsFrom(std::size_t from) const;

    TPortOpenResult OpenPort() override;
    void ClosePort() override;
    bool IsPortOpen() override { return PortOpen; }
    void WritePort(std::string_view bytes) override;
    void StartTimer() override;
    void StopTimer() override;
    void Status(const std::string& text) override;
    void Message(TMessageKind kind, const std::string& caption, const std::string& text) override;
    bool Question(const std::string& caption, const std::string& text) override;
    void ProgressOpen(const std::string& caption, const std::string& label) override;
    void Progress(int percent) override;
    void ProgressClose() override;
    void MonitorClear() override;
    void MonitorLine(std::string_view line) override;
    void UnlockControls() override;
    void DeviceIdentified(const TDeviceInfo& info) override;
    void ConfigurationRead(const TDeviceSettings& image, int version) override;
    void DeviceClockRead(TDateTime deviceTime) override;
    void CloseMainWindow() override;
    TDateTime Now() override { return Clock; }
    std::string ApplicationTitle() override { return "Velor v. 01.04.1"; }
};

// How answer bytes reach the engine.
enum class TFeed { Whole, ByteByByte, Chunks7 };

// Faults of the line between device and engine, counted over the device's output bytes
// from 1; 0 switches a fault off.
struct TLineFaults {
    std::size_t DropByte = 0;
    std::size_t CorruptByte = 0;
    std::size_t DelayFrom = 0;  // this byte and the rest of its answer come after the next tick
};

// Engine, recording host and a device, wired in memory.
class TLinkBench {
public:
    TRecordingHost Host;
    TLinkEngine Engine{Host};
    TFeed Feed = TFeed::Whole;
    TLineFaults Line;
    // Answers a request (one whole request frame); empty for no answer.
    std::function<Bytes(std::string_view request)> Device;
    // Or a device whose answers come in parts (a delayed part arrives after the next tick).
    std::function<std::vector<TAnswerPart>(std::string_view request)> DeviceParts;

    TLinkBench();

    // Delivers everything queued, then ticks while the engine waits; stops when the
    // operation has ended or after `maxTicks` ticks.
    void Run(int maxTicks = 20);
    // Delivers what is queued now (and what the engine's answers to it produce).
    void Pump();
    // One timer tick, if the timer is armed.
    void Tick();
    // Bytes straight to the engine in the chosen feed.
    void Deliver(std::string_view bytes);

    // Requests written so far, each escaped.
    std::vector<std::string> Writes() const { return Host.CallsStartingWith("Write: "); }

private:
    void Queue(Bytes answer, bool delayed);

    Bytes FRequest;  // bytes written but not yet a whole request
    std::deque<Bytes> FQueue;
    std::deque<Bytes> FDelayed;
    std::size_t FSent = 0;
};

// An in-memory device model answering through the bench.
void AttachDevice(TLinkBench& bench, TZK400Device& device);
// A device that answers every request with the next answer of `answers` (nothing when they
// run out); each arrival carries the rest of its answer and the first `lookahead` bytes of
// the next one.
void ScriptSequence(TLinkBench& bench, std::vector<Bytes> answers, std::size_t lookahead = 0);
// Answers by request command ("RID", "RDT", ...), each command's list in order.
void ScriptByCommand(TLinkBench& bench, std::vector<std::pair<std::string, Bytes>> answers);
// What a device model answers to RID and to one whole configuration read.
std::vector<Bytes> RecordedReadAnswers(TZK400Device& device);

// Answer frames for scripted devices.
Bytes RidAnswer(std::string_view text = "ZK400 v1.04 11.07.2019");
Bytes WcfAnswer(std::string_view status, int packetNo);
Bytes WdtAnswer(std::string_view status);
Bytes RdtAnswer(int day, int month, int year, int hour, int minute, int second);
Bytes EdtAnswer(std::string_view code);
// The same frame with its checksum digits spoilt.
Bytes Spoilt(Bytes frame);

// The command of a request frame ("RID", "RCF", ...), empty if none.
std::string_view RequestCommand(std::string_view request);

// A deterministic test image: byte i of the extent is a function of i and `seed`.
Bytes TestImage(int version, unsigned seed = 1);

using Calls = std::vector<std::string>;

// The requests as the recording host writes them down.
inline const std::string kRidRequest = "Write: <SOH>RID<STX><ETX><EOT>9D1A";
inline const std::string kRdtRequest = "Write: <SOH>RDT<STX><ETX><EOT>A7C7";
inline const std::string kEdtRequest = "Write: <SOH>EDT<STX><ETX><EOT>7502";
inline const std::string kSdtRequest = "Write: <SOH>SDT<STX><ETX><EOT>E267";
inline const std::string kScfRequest = "Write: <SOH>SCF<STX><ETX><EOT>737C";
inline const std::string kRcf00Request = "Write: <SOH>RCF<STX>00<ETX><EOT>1E45";
inline const std::string kRcf01Request = "Write: <SOH>RCF<STX>01<ETX><EOT>2975";
inline const std::string kRcf02Request = "Write: <SOH>RCF<STX>02<ETX><EOT>7025";

// How the answers arrive: feed, and bytes of the next answer sent with each one.
struct TFeedCase {
    TFeed Feed;
    std::size_t Lookahead;
};

// Runs `start` on a fresh bench per case, scripted with `answers`; every run must
// record the calls of the first, which are returned. `check` looks at each bench after its run.
Calls SameCallsForEveryFeed(const std::vector<Bytes>& answers, std::initializer_list<TFeedCase> cases,
                            const std::function<void(TLinkEngine&)>& start,
                            const std::function<void(TLinkBench&)>& check = {});

// Fixture: a bench with the texts in Polish.
class TLinkTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLanguage(kPolish); }

    TLinkBench bench;
    TRecordingHost& host = bench.Host;
    TLinkEngine& engine = bench.Engine;
};

}  // namespace velor::test
