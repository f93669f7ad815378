/*
 * Test harness for the link engine. TRecordingHost logs each host callback as one text line in
 * Calls and plays back scripted answers to questions. TLinkBench passes what the engine writes to
 * a simulated or scripted device and feeds the answers back. Written bytes collect until a request
 * is complete, the device's answer goes through Queue, which can drop, corrupt or hold back bytes,
 * and Pump delivers queued answers in the chosen feed. Tick fires the armed timer and releases
 * held-back bytes. The remaining helpers build answer frames, scripts and test images, and check
 * that the logged calls do not depend on how answers are cut.
 */
#include "support/LinkTestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace velor::test {

// Bytes 0 to 4 get names, and other control bytes and DEL get a hex tag such as "<1B>", so a
// logged frame stays readable on one line.
std::string Escape(std::string_view bytes) {
    static constexpr const char* kNames[] = {"<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>"};
    std::string text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 5) {
            text += kNames[b];
        } else if (b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", b);
            text += hex;
        } else {
            text += c;
        }
    }
    return text;
}

// ---- Recording host ----

std::vector<std::string> TRecordingHost::CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : Calls)
        if (call.starts_with(prefix)) found.push_back(call);
    return found;
}

std::vector<std::string> TRecordingHost::CallsFrom(std::size_t from) const {
    // from is clamped to the size, so a start past the end yields an empty list rather than an
    // invalid iterator.
    return {Calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, Calls.size())), Calls.end()};
}

TPortOpenResult TRecordingHost::OpenPort() {
    Calls.push_back("Open");
    // The port counts as open only on success, and the engine hears of it only when
    // DeliverPortEvents is set.
    if (OpenResult == TPortOpenResult::Opened) {
        PortOpen = true;
        if (DeliverPortEvents && Engine) Engine->acpCOMPortPortOpen();
    }
    return OpenResult;
}

void TRecordingHost::ClosePort() {
    Calls.push_back("Close");
    PortOpen = false;
    if (DeliverPortEvents && Engine) Engine->acpCOMPortPortClose();
}

void TRecordingHost::WritePort(std::string_view bytes) {
    Calls.push_back("Write: " + Escape(bytes));
    if (OnWrite) OnWrite(bytes);
}

void TRecordingHost::StartTimer() {
    Calls.push_back("StartTimer");
    TimerArmed = true;
}

void TRecordingHost::StopTimer() {
    Calls.push_back("StopTimer");
    TimerArmed = false;
}

void TRecordingHost::Status(const std::string& text) {
    Calls.push_back("Status: " + text);
}

void TRecordingHost::Message(TMessageKind kind, const std::string& caption, const std::string& text) {
    Calls.push_back(std::string(kind == TMessageKind::Error ? "Error " : "Info ") + caption + ": " + text);
}

bool TRecordingHost::Question(const std::string& caption, const std::string& text) {
    // DuringQuestion runs before the answer is chosen. A set Answer function overrides the Answers
    // queue, and a question with neither is a test failure answered No.
    if (DuringQuestion) DuringQuestion();
    bool yes = false;
    if (Answer) {
        yes = Answer();
    } else if (Answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
    } else {
        yes = Answers.front();
        Answers.pop_front();
    }
    Calls.push_back("Question " + caption + ": " + text + (yes ? " -> Yes" : " -> No"));
    return yes;
}

void TRecordingHost::ProgressOpen(const std::string& caption, const std::string& label) {
    Calls.push_back("ProgressOpen: " + caption + " / " + label);
}

void TRecordingHost::Progress(int percent) {
    Calls.push_back("Progress " + std::to_string(percent));
}

void TRecordingHost::ProgressClose() {
    Calls.push_back("ProgressClose");
}

void TRecordingHost::MonitorClear() {
    Calls.push_back("MonitorClear");
}

void TRecordingHost::MonitorLine(std::string_view line) {
    Calls.push_back("Monitor: " + Escape(line));
}

void TRecordingHost::UnlockControls() {
    Calls.push_back("Unlock");
    ++Unlocks;
}

void TRecordingHost::DeviceIdentified(const TDeviceInfo& info) {
    Calls.push_back("Identified: " + info.Name + " " + std::to_string(info.Version));
    Identified = info;
}

void TRecordingHost::ConfigurationRead(const TDeviceSettings&, int version) {
    Calls.push_back("ConfigurationRead " + std::to_string(version));
    ++ConfigurationReads;
    ReadVersion = version;
}

void TRecordingHost::DeviceClockRead(TDateTime deviceTime) {
    const TDateParts d = DecodeDate(deviceTime);
    const TTimeParts t = DecodeTime(deviceTime);
    char text[40];
    // The clock is logged as day.month.year and time, for example "11.07.2019 14:30:05".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", d.Day, d.Month, d.Year, t.Hour,
                  t.Minute, t.Second);
    Calls.push_back(std::string("DeviceClock: ") + text);
    DeviceClock = deviceTime;
}

void TRecordingHost::CloseMainWindow() {
    Calls.push_back("CloseMainWindow");
}

// ---- Bench ----

TLinkBench::TLinkBench() {
    Host.Engine = &Engine;
    // Writes may split or join requests, so bytes collect in FRequest. A request is taken once EOT
    // and four more characters have arrived, and the rest stays for the next request.
    Host.OnWrite = [this](std::string_view bytes) {
        FRequest.append(bytes);
        const size_t eot = FRequest.find(EOT);
        if (eot == Bytes::npos || FRequest.size() < eot + 5) return;
        const Bytes request = FRequest.substr(0, eot + 5);
        FRequest.erase(0, eot + 5);
        // DeviceParts takes precedence over Device; with neither set, the request gets no answer.
        if (DeviceParts) {
            for (TAnswerPart& part : DeviceParts(request)) Queue(std::move(part.Data), part.Delayed);
        } else if (Device) {
            Queue(Device(request), false);
        }
    };
}

void TLinkBench::Queue(Bytes answer, bool delayed) {
    Bytes now;
    Bytes later;
    for (const char c : answer) {
        // FSent numbers every answer byte of the bench from 1, so DropByte, DelayFrom and
        // CorruptByte pick a byte in the whole session, not within one answer. Corruption flips
        // bit 0x20, so for example 'A' becomes 'a'.
        const size_t index = ++FSent;
        if (index == Line.DropByte) continue;
        // From DelayFrom on, the rest of this answer goes to the held-back part.
        if (index == Line.DelayFrom) delayed = true;
        (delayed ? later : now) += index == Line.CorruptByte ? static_cast<char>(c ^ 0x20) : c;
    }
    if (!now.empty()) FQueue.push_back(std::move(now));
    if (!later.empty()) FDelayed.push_back(std::move(later));
}

void TLinkBench::Deliver(std::string_view bytes) {
    switch (Feed) {
        case TFeed::Whole: Engine.acpCOMPortTriggerAvail(bytes); break;
        case TFeed::ByteByByte:
            for (size_t i = 0; i < bytes.size(); ++i) Engine.acpCOMPortTriggerAvail(bytes.substr(i, 1));
            break;
        // Pieces are 7 bytes each, and the last piece may be shorter.
        case TFeed::Chunks7:
            for (size_t i = 0; i < bytes.size(); i += 7) Engine.acpCOMPortTriggerAvail(bytes.substr(i, 7));
            break;
    }
}

void TLinkBench::Pump() {
    while (!FQueue.empty()) {
        const Bytes chunk = std::move(FQueue.front());
        FQueue.pop_front();
        Deliver(chunk);
    }
}

void TLinkBench::Tick() {
    // The timer fires before held-back bytes are released, so those bytes reach the engine after
    // its timeout handling, in the next Pump.
    if (Host.TimerArmed) Engine.tmMainTimer();
    while (!FDelayed.empty()) {
        FQueue.push_back(std::move(FDelayed.front()));
        FDelayed.pop_front();
    }
}

void TLinkBench::Run(int maxTicks) {
    Pump();
    // The loop stops as soon as the engine is no longer busy, or after maxTicks ticks.
    for (int i = 0; i < maxTicks && Engine.IsBusy(); ++i) {
        Tick();
        Pump();
    }
}

// ---- Devices ----

void AttachDevice(TLinkBench& bench, TZK400Device& device) {
    // The device is captured by reference and must outlive the bench's use of it.
    bench.DeviceParts = [&device](std::string_view request) { return device.Receive(request); };
}

// Answers go out in order whatever the request says, each one followed early by lookahead bytes of
// the next. With lookahead 3, the first request gets answer 1 plus 3 bytes of answer 2, and the
// second request gets answer 2 from its fourth byte on.
void ScriptSequence(TLinkBench& bench, std::vector<Bytes> answers, size_t lookahead) {
    struct TState {
        std::vector<Bytes> Answers;
        size_t Next = 0;
        size_t Sent = 0;  // bytes of the next answer gone out already
    };
    // The state is shared so that every copy of the std::function keeps one position.
    auto state = std::make_shared<TState>();
    state->Answers = std::move(answers);
    bench.Device = [state, lookahead](std::string_view) {
        // After the last answer, every request gets nothing.
        if (state->Next >= state->Answers.size()) return Bytes();
        Bytes out = state->Answers[state->Next].substr(state->Sent);
        ++state->Next;
        state->Sent = 0;
        if (state->Next < state->Answers.size()) {
            out += state->Answers[state->Next].substr(0, lookahead);
            state->Sent = std::min(lookahead, state->Answers[state->Next].size());
        }
        return out;
    };
}

void ScriptByCommand(TLinkBench& bench, std::vector<std::pair<std::string, Bytes>> answers) {
    auto script = std::make_shared<std::vector<std::pair<std::string, Bytes>>>(std::move(answers));
    // The first entry whose command matches is sent and removed. Each scripted answer is used
    // once, so duplicate entries answer repeated requests in order.
    bench.Device = [script](std::string_view request) {
        const std::string_view command = RequestCommand(request);
        for (auto it = script->begin(); it != script->end(); ++it) {
            if (it->first == command) {
                Bytes answer = std::move(it->second);
                script->erase(it);
                return answer;
            }
        }
        return Bytes();
    };
}

std::vector<Bytes> RecordedReadAnswers(TZK400Device& device) {
    std::vector<Bytes> answers{device.ReceiveJoined(BuildRID())};
    answers.push_back(device.ReceiveJoined(BuildRCF(0)));
    // The requests are RID, RCF(0) and then PacketCount-1 RCF(1), which makes PacketCount+1
    // answers in all.
    for (int i = 1; i < device.PacketCount(); ++i) answers.push_back(device.ReceiveJoined(BuildRCF(1)));
    return answers;
}

Bytes RidAnswer(std::string_view text) {
    return BuildAnswer("RID", text);
}

Bytes WcfAnswer(std::string_view status, int packetNo) {
    // Only the low byte of the number is sent, as two hex digits: 209 gives "D1".
    return BuildAnswer("WCF", std::string(status) + ETX + ToHex(static_cast<unsigned>(packetNo) & 0xFF, 2));
}

Bytes WdtAnswer(std::string_view status) {
    return BuildAnswer("WDT", std::string(status) + ETX);
}

Bytes RdtAnswer(int day, int month, int year, int hour, int minute, int second) {
    const auto hex2 = [](int v) { return ToHex(static_cast<unsigned>(v), 2); };
    return BuildAnswer("RDT", hex2(day) + hex2(month) + ToHex(static_cast<unsigned>(year), 4) + hex2(hour) +
                                  hex2(minute) + hex2(second));
}

Bytes EdtAnswer(std::string_view code) {
    return BuildAnswer("EDT", code);
}

Bytes Spoilt(Bytes frame) {
    char& last = frame.back();
    // Flipping the last checksum character gives a frame whose checksum fails.
    last = last == '0' ? '1' : '0';
    return frame;
}

std::string_view RequestCommand(std::string_view request) {
    // The command is the three characters after SOH. A request that is shorter or does not start
    // with SOH gives an empty command.
    return request.size() >= 4 && request[0] == SOH ? request.substr(1, 3) : std::string_view{};
}

Bytes TestImage(int version, unsigned seed) {
    // The length comes from ImageExtent(version). The seed sets the start of a linear congruential
    // sequence, and each byte takes bits 16 to 23 of the state, so the same seed and version
    // always give the same image.
    Bytes image(ImageExtent(version).Length, '\0');
    unsigned state = seed * 2654435761u + 12345u;
    for (char& c : image) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return image;
}

// ---- Feeding ----

Calls SameCallsForEveryFeed(const std::vector<Bytes>& answers, std::initializer_list<TFeedCase> cases,
                            const std::function<void(TLinkEngine&)>& start,
                            const std::function<void(TLinkBench&)>& check) {
    // The first run's calls become the reference, and every run is compared with it. If check is
    // given, it runs on each bench.
    Calls reference;
    for (const TFeedCase c : cases) {
        TLinkBench run;
        run.Feed = c.Feed;
        ScriptSequence(run, answers, c.Lookahead);
        start(run.Engine);
        run.Run();
        if (reference.empty()) reference = run.Host.Calls;
        EXPECT_EQ(run.Host.Calls, reference) << "feed " << int(c.Feed) << " lookahead " << c.Lookahead;
        if (check) check(run);
    }
    return reference;
}

}  // namespace velor::test
