// Events, dispatch, retries, questions, the supervision timer and closing.
// The answers of the four operations are handled in LinkOperations.cpp.
#include "link/LinkEngine.h"

#include <algorithm>
#include <cassert>

namespace velor {

namespace {

// Fixed Polish in both languages: the closing status.
constexpr std::string_view kClosingPortStatus = "Zamykanie portu...";

}  // namespace

class TLinkEngine::TDepth {
public:
    explicit TDepth(int& depth) : FValue(depth) { ++FValue; }
    ~TDepth() { --FValue; }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

private:
    int& FValue;
};

TLinkEngine::TLinkEngine(TLinkHost& host) : FHost(host) {}

template <typename F>
void TLinkEngine::Guarded(F&& step) {
    {
        TDepth depth(FDepth);
        step();
    }
    if (FDepth == 0) Drain();
}

// What arrived while handlers ran: the port-closed event first, then the bytes.
void TLinkEngine::Drain() {
    TDepth depth(FDepth);
    for (;;) {
        if (FClosePending) {
            FClosePending = false;
            PortClosed();
        } else if (FArrivedInside) {
            FArrivedInside = false;
            if (IsAccepting()) Dispatch();
            TrimBuffer();
        } else {
            break;
        }
    }
}

// ---- Start of an operation ----

bool TLinkEngine::StartIdentification() {
    return Start(TLinkOperation::Identify);
}
bool TLinkEngine::StartReadConfiguration() {
    return Start(TLinkOperation::ReadConfig);
}
bool TLinkEngine::StartReadClock() {
    return Start(TLinkOperation::ReadClock);
}
bool TLinkEngine::StartWriteClock() {
    return Start(TLinkOperation::WriteClock);
}

bool TLinkEngine::StartWriteConfiguration(int chosenVersion, const TDeviceSettings& image) {
    if (FStage != TLinkStage::Idle || FHost.IsPortOpen()) return false;
    FChosenVersion = chosenVersion;
    DTSSettings = image;
    return Start(TLinkOperation::WriteConfig);
}

bool TLinkEngine::Start(TLinkOperation operation) {
    if (FStage != TLinkStage::Idle || FHost.IsPortOpen()) return false;
    FOperation = operation;
    NotFullFrame = false;  // a flag left by an earlier read must not drive this operation's timer
    if (operation == TLinkOperation::ReadConfig) CfgRead = false;
    Guarded([this] { OpenPort(); });
    return true;
}

void TLinkEngine::Enter(TLinkEvent event) {
    const std::optional<TLinkStage> next = NextStage(FStage, event);
    assert(next && "stage change outside the transition table");
    if (next) FStage = *next;
}

void TLinkEngine::OpenPort() {
    Status(Text(sOpeningPort));
    Enter(TLinkEvent::Start);
    switch (FHost.OpenPort()) {
        case TPortOpenResult::Opened:
        case TPortOpenResult::NotOpened: break;
        case TPortOpenResult::NoSuchPort: return EndOpenFailure(sNoSuchPort);
        case TPortOpenResult::OpenError: return EndOpenFailure(sConnectionError);
        case TPortOpenResult::NoPort: return EndOpenFailure(sNoPortFound);
    }
    if (FStage == TLinkStage::Idle) return;  // the whole operation ran inside OpenPort
    // A port that did not open is reported by the time-out.
    FWait = 0;
    ArmTimer();
}

// A port that refused to open ends the operation at once: one message, and the
// engine is idle again before the box is shown, so the next start is taken.
void TLinkEngine::EndOpenFailure(TextId reason) {
    FOperation = TLinkOperation::None;
    Enter(TLinkEvent::Refused);
    // With nothing to open, the status names why rather than a port.
    Status(Text(reason == sNoPortFound ? sNoPortFound : sPortClosed));
    ErrorMessage(Text(reason));
    FHost.UnlockControls();
}

bool TLinkEngine::FormCloseQuery() {
    if (!FHost.IsPortOpen()) return false;
    Guarded([this] {
        Status(Text(sClosingPort));
        IsClosingApp = true;
        Enter(TLinkEvent::Close);
        FHost.ClosePort();
    });
    return true;
}

void TLinkEngine::ClosePort() {
    Guarded([this] {
        if (!FHost.IsPortOpen()) return;
        Status(std::string(kClosingPortStatus));
        if (FStage != TLinkStage::Idle) Enter(TLinkEvent::Close);
        FHost.ClosePort();
    });
}

bool TLinkEngine::Cancel(bool thenCloseWindow) {
    if (FStage == TLinkStage::Idle) return false;
    if (FStage == TLinkStage::Closing) {
        IsClosingApp = IsClosingApp || thenCloseWindow;  // acted on when the port has closed
        return true;
    }
    Guarded([this, thenCloseWindow] {
        IsClosingApp = IsClosingApp || thenCloseWindow;
        FCancelRequested = true;
        // The packet on the line is answered first; Send and Tick stop there.
        if (FStage == TLinkStage::Running && FOperation == TLinkOperation::WriteConfig) return;
        StopForCancel();
    });
    return true;
}

void TLinkEngine::StopForCancel() {
    FCancelRequested = false;
    FStageAtCancel = FStage;
    if (FHost.IsPortOpen()) {
        FCancelled = true;
        Enter(TLinkEvent::Close);
        FHost.ClosePort();
        return;
    }
    // Still opening: no port-closed event will come.
    DisarmTimer();
    const TLinkOperation operation = FOperation;
    FOperation = TLinkOperation::None;
    Enter(TLinkEvent::GaveUp);
    FCancelled = true;
    FHost.UnlockControls();
    FCancelled = false;
    ReportCancel(operation, FStageAtCancel);
    if (IsClosingApp) {
        IsClosingApp = false;
        FHost.CloseMainWindow();
    }
}

// A write stopped after its first packet left the device with part of a configuration;
// anything else leaves the device and the pages as they were.
void TLinkEngine::ReportCancel(TLinkOperation operation, TLinkStage stage) {
    Status(Text(sOperationCancelled));
    if (operation != TLinkOperation::WriteConfig) return;
    if (stage != TLinkStage::Running) return InfoMessage(Text(sWriteCancelledUnchanged));
    const int count = PacketTotal();
    ErrorMessage(Numbers(sWriteCancelled, std::clamp(FRWPacketNo - 1, 0, count), count));
}

// ---- Port events ----

void TLinkEngine::acpCOMPortPortOpen() {
    Guarded([this] {
        if (FStage == TLinkStage::Opening) {
            PortOpened();
        } else if (FStage == TLinkStage::Idle && FHost.IsPortOpen()) {
            FHost.ClosePort();  // opened with no operation to run (a late open after the time-out)
        }
    });
}

void TLinkEngine::PortOpened() {
    DisarmTimer();
    Status(Text(sPortOpen));
    FData.clear();
    static constexpr TextId kCaptions[] = {sReadCaption, sWriteCaption, sReadDTCaption, sWriteDTCaption};
    static constexpr TextId kLabels[] = {sReadProgress, sWriteProgress, sReadDTProgress, sWriteDTProgress};
    const int index = static_cast<int>(FOperation) - static_cast<int>(TLinkOperation::ReadConfig);
    if (index >= 0 && index < 4)
        FHost.ProgressOpen(Text(kCaptions[index]), Text(kLabels[index]));
    else
        FHost.ProgressOpen({}, {});
    FBuffer.clear();
    Status(Text(sReadingInfo));
    const Bytes frame = BuildRID();
    FRCommand = FrameBody(frame);
    FHost.WritePort(frame);
    NotFullFrame = false;
    if (WithDebug) {
        FHost.MonitorClear();
        Monitor(frame);
        Monitor({});
    }
    Enter(TLinkEvent::PortOpened);
    FWait = 0;
    ArmTimer();
}

void TLinkEngine::acpCOMPortPortClose() {
    if (FStage == TLinkStage::Idle) return;  // nothing open, or handled already
    if (FDepth > 0) {
        FClosePending = true;
        return;
    }
    Guarded([this] { PortClosed(); });
}

void TLinkEngine::PortClosed() {
    if (FStage == TLinkStage::Idle) return;
    // Closed without the engine asking: the device or its adapter went away.
    const bool dropped = FStage != TLinkStage::Closing;
    const TLinkStage lostIn = dropped ? FStage : FStageAtTimeout;
    DisarmTimer();
    Status(Text(sPortClosed));
    if (!WithDebug) FHost.ProgressClose();
    const TLinkOperation operation = FOperation;
    FOperation = TLinkOperation::None;
    Enter(TLinkEvent::PortClosed);
    FIsAsking = false;
    FCancelRequested = false;
    const bool cancelled = FCancelled;
    if (operation == TLinkOperation::ReadConfig && CfgRead)
        FHost.ConfigurationRead(DTSSettings, FDeviceInfo.Version);
    FHost.UnlockControls();
    FCancelled = false;
    if (cancelled && !dropped)
        ReportCancel(operation, FStageAtCancel);
    else if (FWait == kTimeoutTicks || dropped)
        ErrorMessage(ConnectionLostText(operation, lostIn));
    if (IsClosingApp) {
        IsClosingApp = false;
        FHost.CloseMainWindow();
    }
}

// ---- Arrivals and dispatch ----

bool TLinkEngine::IsAccepting() const {
    return FStage == TLinkStage::Identifying || FStage == TLinkStage::Running;
}

void TLinkEngine::acpCOMPortTriggerAvail(std::string_view bytes) {
    if (bytes.empty() || !IsAccepting()) return;
    FWait = 0;
    FBuffer.append(bytes);
    if (FDepth > 0) {
        // A handler is running (a question is open): keep the bytes, dispatch later.
        FArrivedInside = true;
        TrimBuffer();
        return;
    }
    Guarded([this] {
        Dispatch();
        TrimBuffer();
    });
}

// Garbage without a complete answer must not grow the buffer: nothing older than
// the longest answer can still become one.
void TLinkEngine::TrimBuffer() {
    if (FBuffer.size() > kMaxBufferLength) FBuffer.erase(0, FBuffer.size() - kMaxBufferLength);
}

void TLinkEngine::Dispatch() {
    // Only the answers of the running step are looked for, in the fixed order.
    static constexpr TAnswerKind kIdentifying[] = {akRID};
    static constexpr TAnswerKind kReading[] = {akRCF};
    static constexpr TAnswerKind kWriting[] = {akWCF};
    static constexpr TAnswerKind kClockReading[] = {akRDT, akEDT};
    static constexpr TAnswerKind kClockWriting[] = {akWDT};
    std::span<const TAnswerKind> kinds;
    if (FStage == TLinkStage::Identifying) {
        kinds = kIdentifying;
    } else if (FStage == TLinkStage::Running) {
        switch (FOperation) {
            case TLinkOperation::ReadConfig: kinds = kReading; break;
            case TLinkOperation::WriteConfig: kinds = kWriting; break;
            case TLinkOperation::ReadClock: kinds = kClockReading; break;
            case TLinkOperation::WriteClock: kinds = kClockWriting; break;
            default: break;
        }
    }
    for (const TAnswerKind kind : kinds) {
        size_t head = kind == akRCF ? FindRCFHead(FBuffer, FRWPacketNo) : FindAnswerHead(FBuffer, kind);
        if (head == kNotFound) continue;
        if (kind == akRCF) {
            // Unless the first EOT lies after the head, what precedes the head is the
            // tail of an earlier frame.
            const size_t firstEot = FBuffer.find(EOT);
            if (firstEot == kNotFound || firstEot < head) {
                FBuffer.erase(0, head);
                head = 0;
            }
        }
        const size_t length = AnswerLength(std::string_view(FBuffer).substr(head));
        if (kind == akRCF) NotFullFrame = length == 0;
        if (length == 0) return;  // wait for the rest
        DisarmTimer();
        const Bytes frame = FBuffer.substr(head, length);
        HandleAnswer(kind, frame, head + length);
        return;
    }
}

void TLinkEngine::HandleAnswer(TAnswerKind kind, const Bytes& frame, size_t end) {
    switch (kind) {
        case akRID: HandleRID(frame, end); break;
        case akRCF: HandleRCF(frame, end); break;
        case akWCF: HandleWCF(frame); break;
        case akRDT: HandleRDT(frame, end); break;
        case akEDT: HandleEDT(frame); break;
        case akWDT: HandleWDT(frame); break;
        default: break;
    }
}

// ---- Sending ----

void TLinkEngine::Send(const Bytes& frame, Bytes& store, std::string_view monitorPrefix) {
    // A write being cancelled ends here, at the packet boundary.
    if (FCancelRequested && FStage == TLinkStage::Running) return StopForCancel();
    store = FrameBody(frame);
    FHost.WritePort(frame);
    ArmTimer();
    if (WithDebug) {
        if (!monitorPrefix.empty()) Monitor(monitorPrefix);
        Monitor(frame);
        Monitor({});
    }
}

void TLinkEngine::ArmTimer() {
    if (FTimerArmed) return;
    FTimerArmed = true;
    FHost.StartTimer();
}

void TLinkEngine::DisarmTimer() {
    if (!FTimerArmed) return;
    FTimerArmed = false;
    FHost.StopTimer();
}

// ---- Checksum failures, questions, restarts ----

void TLinkEngine::ChecksumFailure(TAnswerKind kind, std::string_view body) {
    switch (kind) {
        case akRID:
            FBuffer.clear();
            if (++FRepeatNo > kRetryLimit) return AskWithReason(akRID, sReadInfoFailed, sCrcError);
            Status(FormatText(sReadingInfoRetry, FRepeatNo));
            Send(FrameFromBody(FRCommand), FRCommand);
            return;
        case akRCF:
            if (WithDebug) {
                Monitor("FBuffer:");
                Monitor(FBuffer);
                Monitor("CRCStr:");
                Monitor(body);
            }
            FBuffer.clear();
            if (++FRepeatNo > kRetryLimit) return AskWithReason(akRCF, sReadConfigFailed, sCrcError);
            Status(Numbers(sReadingConfigRetry, FRWPacketNo, FPacketCount, FRepeatNo));
            // "01" would ask for the next packet; the damaged one is asked for again.
            Send(BuildRCF(FRWPacketNo == 1 ? 0 : 2), FRCommand, Text(sMonRetryAfterCrc));
            return;
        case akRDT:
        case akEDT:
            FBuffer.clear();
            if (++FRepeatNo > kRetryLimit) return AskWithReason(kind, sReadDTFailed, sCrcError);
            Status(FormatText(sReadingDTRetry, FRepeatNo));
            Send(FrameFromBody(FRCommand), FRCommand);
            return;
        case akWCF:
        case akWDT: {
            const bool isWrite = kind == akWCF;
            if (FRepeatNo > kRetryLimit)
                return AskWithReason(kind, isWrite ? sWriteConfigFailed : sWriteDTFailed, sResponseCrcError);
            FBuffer.clear();
            // A clock write is one request: it shows as 1/1.
            const int packetNo = isWrite ? FRWPacketNo : 1;
            const int packetCount = isWrite ? PacketTotal() : 1;
            Status(Numbers(sWriteResponseRetry, packetNo, packetCount, FRepeatNo));
            Send(isWrite ? BuildSCF() : BuildSDT(), FSCommand);
            ++FRepeatNo;
            return;
        }
        default: return;
    }
}

void TLinkEngine::AskWithReason(TAnswerKind step, TextId failureLine, TextId reason) {
    Ask(step, Text(failureLine) + "\n" + Text(reason) + "\n" + Text(sTryAgain));
}

void TLinkEngine::Ask(TAnswerKind step, const std::string& text) {
    // The user has already chosen to stop: no question about going on.
    if (FCancelRequested) return StopForCancel();
    FIsAsking = true;
    const bool yes = FHost.Question(Text(sErrorCaption), text);
    FIsAsking = false;
    // The port may have closed while the box was open.
    if (FClosePending || !IsAccepting()) return;
    if (!yes) return ClosePort();
    Restart(step);
}

void TLinkEngine::Restart(TAnswerKind step) {
    FBuffer.clear();
    switch (step) {
        case akRID:
            Status(Text(sReadingInfo));
            Send(BuildRID(), FRCommand);
            return;
        case akRCF:
            FData.clear();
            FRWPacketNo = 1;
            Status(Text(sReadingConfig));
            FHost.Progress(0);
            Send(BuildRCF(0), FRCommand);
            return;
        case akWCF:
            FRWPacketNo = 1;
            Status(Numbers(sWritingConfigPacket, 1, PacketTotal()));
            FHost.Progress(0);
            SendPacket(1);
            return;
        case akRDT:
        case akEDT:
            Status(Text(sReadingDT));
            FHost.Progress(0);
            Send(step == akRDT ? BuildRDT() : BuildEDT(), FRCommand);
            return;
        case akWDT:
            Status(Text(sWritingDT));
            FHost.Progress(0);
            SendWDT();
            return;
        default: return;
    }
}

// ---- Supervision timer ----

void TLinkEngine::tmMainTimer() {
    if (!FTimerArmed || FDepth > 0) return;  // a tick already on its way when the timer stopped
    Guarded([this] { Tick(); });
}

void TLinkEngine::Tick() {
    DisarmTimer();
    if (FStage == TLinkStage::Idle || FStage == TLinkStage::Closing) return;
    // A packet left unanswered for a whole tick is not waited for any longer.
    if (FCancelRequested) return StopForCancel();
    if (NotFullFrame) return TickIncompleteFrame();
    if (IsAwaitingWriteAnswer()) {
        // The head of an answer that stays without its end, or nothing at all for a while.
        const TAnswerKind kind = FOperation == TLinkOperation::WriteConfig ? akWCF : akWDT;
        if (FindAnswerHead(FBuffer, kind) != kNotFound || FWait + 1 >= kWriteAnswerTicks)
            return TickMissingWriteAnswer();
    }
    if (++FWait < kTimeoutTicks) return ArmTimer();
    FStageAtTimeout = FStage;
    if (FHost.IsPortOpen()) {
        Enter(TLinkEvent::Close);
        FHost.ClosePort();  // the port-closed handler reports the time-out
    } else {
        EndWithoutPort();
    }
}

// An answer that stayed incomplete: shown in the monitor, then dropped.
void TLinkEngine::DropIncompleteAnswer() {
    if (WithDebug) {
        Monitor("FBuffer:");
        Monitor(FBuffer);
        Monitor({});
    }
    FBuffer.clear();
    FWait = 0;
}

void TLinkEngine::TickIncompleteFrame() {
    DropIncompleteAnswer();
    if (++FRepeatNo > kRetryLimit) {
        ErrorMessage(Text(sReadConfigFailed));
        return ClosePort();
    }
    Status(Numbers(sReadingConfigRetry, FRWPacketNo, FPacketCount, FRepeatNo));
    if (FHost.IsPortOpen())
        Send(BuildRCF(2), FRCommand, Text(sMonRetryAfterIncomplete));
    else
        ArmTimer();
}

bool TLinkEngine::IsAwaitingWriteAnswer() const {
    return FStage == TLinkStage::Running &&
           (FOperation == TLinkOperation::WriteConfig || FOperation == TLinkOperation::WriteClock);
}

// Counted as a damaged answer is: three requests to repeat it, then the question.
void TLinkEngine::TickMissingWriteAnswer() {
    const bool isWrite = FOperation == TLinkOperation::WriteConfig;
    DropIncompleteAnswer();
    if (FRepeatNo > kRetryLimit)
        return AskWithReason(isWrite ? akWCF : akWDT, isWrite ? sWriteConfigFailed : sWriteDTFailed,
                             sNoWriteAnswer);
    Status(Numbers(sWriteResponseRetry, isWrite ? FRWPacketNo : 1, isWrite ? PacketTotal() : 1, FRepeatNo));
    Send(isWrite ? BuildSCF() : BuildSDT(), FSCommand, Text(sMonRepeatAnswer));
    ++FRepeatNo;
}

// The port never opened: no port-closed event will come.
void TLinkEngine::EndWithoutPort() {
    FOperation = TLinkOperation::None;
    Enter(TLinkEvent::GaveUp);
    ErrorMessage(Text(sConnectionLost));
    FHost.UnlockControls();
}

// ---- What the user sees ----

std::string TLinkEngine::ConnectionLostText(TLinkOperation operation, TLinkStage stage) const {
    // Before the operation's own requests the device was never reached: the design's one line.
    if (stage != TLinkStage::Running) return Text(sConnectionLost);
    std::string text;
    int packetNo = 0, count = 0;
    switch (operation) {
        case TLinkOperation::ReadConfig:
            text = Text(sReadConfigFailed);
            packetNo = FRWPacketNo;
            count = FPacketCount;
            break;
        case TLinkOperation::WriteConfig:
            text = Text(sWriteConfigFailed);
            packetNo = FRWPacketNo;
            count = PacketTotal();
            break;
        case TLinkOperation::ReadClock: text = Text(sReadDTFailed); break;
        case TLinkOperation::WriteClock: text = Text(sWriteDTFailed); break;
        case TLinkOperation::Identify:
        case TLinkOperation::None: return Text(sConnectionLost);
    }
    text += "\n" + Text(sConnectionLost);
    if (count > 0) text += "\n" + Numbers(sStoppedAtPacket, std::min(packetNo, count), count);
    return text;
}

void TLinkEngine::Status(const std::string& text) {
    FHost.Status(text);
}

void TLinkEngine::ErrorMessage(const std::string& text) {
    FHost.Message(TMessageKind::Error, Text(sErrorCaption), text);
}

void TLinkEngine::InfoMessage(const std::string& text) {
    FHost.Message(TMessageKind::Information, FHost.ApplicationTitle(), text);
}

void TLinkEngine::Monitor(std::string_view line) {
    if (WithDebug) FHost.MonitorLine(line);
}

void TLinkEngine::LogChecksums(const TAnswerCheck& check) {
    if (!WithDebug) return;
    Monitor(FormatText(Text(sMonCrc), {CrcText(check.Computed), ReceivedCrcText(check.Received)}));
    Monitor({});
}

std::string TLinkEngine::Numbers(TextId pattern, int first, int second) {
    return FormatText(Text(pattern), {std::to_string(first), std::to_string(second)});
}

std::string TLinkEngine::Numbers(TextId pattern, int first, int second, int third) {
    return FormatText(Text(pattern), {std::to_string(first), std::to_string(second), std::to_string(third)});
}

std::string TLinkEngine::CrcText(uint16_t crc) {
    return "$" + ToHex(crc, 4);
}

std::string TLinkEngine::ReceivedCrcText(std::string_view digits) {
    const auto value = digits.size() == kChecksumDigits ? ParseHex(digits) : std::nullopt;
    return value ? CrcText(static_cast<uint16_t>(*value)) : "$" + std::string(digits);
}

}  // namespace velor
