// The link exchange engine: one device operation at a time over the serial port.
//
// Theory of operation
// -------------------
// The engine is a plain state machine. It opens nothing, sleeps never and reads no
// clock: the host (TLinkHost) owns the port, the one-second timer and the windows,
// and feeds four events in: port opened, bytes arrived, timer tick, port closed.
// Every operation has the same frame: OpenPort -> port opened -> RID -> the
// identification answer -> the operation's own requests -> ClosePort -> port closed,
// where the flags are cleared, the controls unlocked and a good read handed over.
//
// Received bytes collect in FBuffer. After each arrival the buffer is searched for
// the head of an answer that the running step expects, in the fixed order RID, RCF
// (carrying the expected packet number), WCF, RDT, EDT, WDT; only the first kind
// found is handled, one answer per arrival. An answer is complete when the first EOT
// after its own head is followed by the four checksum digits. Every request re-arms
// the timer; every complete answer disarms it before its checksum is compared.
//
// Failures count in FRepeatNo (set to 1 by each answer taken, never reset otherwise);
// while it is at most 3 the step is retried, above 3 - or at once for the device's
// own error reports - the user is asked; Yes restarts the step, No closes. A tick
// with an incomplete RCF answer asks for it again with RCF "02"; a write whose answer
// stays incomplete or missing asks the device to repeat it (SCF, SDT), counted the
// same way; otherwise five ticks without a byte close the port and report the lost
// connection.
//
// The user may stop an operation (Cancel). A configuration write stops at a packet
// boundary: the answer to the packet on the line is awaited (at most one tick), the
// next request is not sent, and the message says how many packets the device took.
//
// Host callbacks may run nested event loops (the question box above all). Bytes and
// a port-closed event that arrive while the engine is inside a handler are kept and
// handled when the outermost handler returns, so dispatch never re-enters and the
// close handling runs exactly once, never under an open box.
//
// States (kStageTransitions in LinkStages.h lists every allowed change)
// ------
// Idle        entered at start, when the port closed, or on a time-out without a port;
//             left by a Start call: OpenPort -> Opening.
// Opening     port opened -> Identifying (RID sent); a port that refuses to open -> Idle;
//             5 silent ticks -> Idle (port never opened) or Closing.
// Identifying good RID answer -> Running or Closing; checksum failure -> retry or question.
// Running     entered by the operation's first request; success, final failure, No or an
//             unknown status -> Closing; 5 silent ticks -> Closing.
// Closing     entered by ClosePort or the time-out; port closed -> Idle.
// Asking (a Yes/No question) is entered from Identifying or Running and returns to the
// restarted step (Yes) or goes to Closing (No).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"
#include "core/DeviceImage.h"
#include "i18n/Languages.h"
#include "link/Frame.h"
#include "link/LinkHost.h"
#include "link/LinkStages.h"

namespace velor {

enum class TLinkOperation { None, Identify, ReadConfig, WriteConfig, ReadClock, WriteClock };

class TLinkEngine {
public:
    static constexpr int kRetryLimit = 3;        // FRepeatNo above this asks the user
    static constexpr int kTimeoutTicks = 5;      // silent ticks before the port is closed
    static constexpr int kWriteAnswerTicks = 2;  // silent ticks before a write's answer is asked for again
    static constexpr int kPacketSize = 256;      // configuration bytes per WCF packet
    // Longest answer: RCF with 256 bytes is 531 characters; keep room for the start of the next.
    static constexpr std::size_t kMaxBufferLength = 1024;

    explicit TLinkEngine(TLinkHost& host);
    TLinkEngine(const TLinkEngine&) = delete;
    TLinkEngine& operator=(const TLinkEngine&) = delete;

    // Debug mode: the monitor lines go to the host.
    void SetWithDebug(bool on) { WithDebug = on; }
    bool IsWithDebug() const { return WithDebug; }

    // ---- Start of an operation ----
    // The caller has locked its controls. Each sets the operation and opens the port;
    // false (nothing started) while an operation runs or when the port is open already.
    bool StartIdentification();
    bool StartReadConfiguration();
    // chosenVersion: the firmware version picked by the user (x 100), checked against the
    // device; image: the packed configuration to send.
    bool StartWriteConfiguration(int chosenVersion, const TDeviceSettings& image);
    bool StartReadClock();
    bool StartWriteClock();

    // The main window is asked to close. True when the port was open and is being closed:
    // the host keeps the window and closes it on CloseMainWindow.
    bool FormCloseQuery();
    // Ends the running operation (status "Zamykanie portu...", port closed).
    void ClosePort();
    // The user stops the running operation; with `thenCloseWindow` the host's main window
    // is closed once the port has (also when the port is closing already). False when
    // nothing runs.
    bool Cancel(bool thenCloseWindow = false);

    // ---- Events of the port and the timer ----
    void acpCOMPortPortOpen();
    void acpCOMPortTriggerAvail(std::string_view bytes);
    void tmMainTimer();
    void acpCOMPortPortClose();

    // ---- State ----
    TLinkStage Stage() const { return FStage; }
    bool IsBusy() const { return FStage != TLinkStage::Idle; }
    bool IsAsking() const { return FIsAsking; }
    // A Cancel is on its way, or the port is closing.
    bool IsStopping() const { return FCancelRequested || FStage == TLinkStage::Closing; }
    // The operation that is ending (UnlockControls) was stopped by the user.
    bool IsCancelled() const { return FCancelled; }
    bool IsReadingCfg() const { return FOperation == TLinkOperation::ReadConfig; }
    bool IsReadingDT() const { return FOperation == TLinkOperation::ReadClock; }
    // A configuration write is running: stopping it may leave the device with part of one.
    bool IsWritingCfg() const { return FOperation == TLinkOperation::WriteConfig; }
    bool IsCfgRead() const { return CfgRead; }
    bool IsNotFullFrame() const { return NotFullFrame; }
    int RepeatNo() const { return FRepeatNo; }
    int Wait() const { return FWait; }
    int RWPacketNo() const { return FRWPacketNo; }
    int PacketCount() const { return FPacketCount; }
    const Bytes& Buffer() const { return FBuffer; }
    const TDeviceInfo& DeviceInfo() const { return FDeviceInfo; }
    // The device image: the one being written, or the one read last.
    const TDeviceSettings& DeviceSettings() const { return DTSSettings; }

private:
    class TDepth;

    // Runs `step` as a handler; what arrived meanwhile is handled once it returns.
    template <typename F>
    void Guarded(F&& step);
    void Drain();

    bool Start(TLinkOperation operation);
    // Every stage change goes through here and must be one of kStageTransitions.
    void Enter(TLinkEvent event);
    void OpenPort();
    void PortOpened();
    void PortClosed();
    void Tick();
    void TickIncompleteFrame();
    void DropIncompleteAnswer();
    bool IsAccepting() const;
    void Dispatch();
    void TrimBuffer();
    void EndWithoutPort();
    // Closes for a Cancel; the port-closed handler reports it.
    void StopForCancel();
    void ReportCancel(TLinkOperation operation, TLinkStage stage);
    // A write's answer stayed incomplete or missing: ask the device to repeat it.
    bool IsAwaitingWriteAnswer() const;
    void TickMissingWriteAnswer();
    void EndOpenFailure(TextId reason);

    // Sending: store the body, write, arm the timer, log.
    void Send(const Bytes& frame, Bytes& store, std::string_view monitorPrefix = {});
    void SendPacket(int packetNo);
    void SendWDT();
    void ArmTimer();
    void DisarmTimer();

    // Answers (the frame is a copy: host callbacks may append to FBuffer).
    void HandleAnswer(TAnswerKind kind, const Bytes& frame, std::size_t end);
    void HandleRID(const Bytes& frame, std::size_t end);
    void ContinueAfterIdentification();
    void HandleRCF(const Bytes& frame, std::size_t end);
    void FinishRead();
    void HandleWCF(const Bytes& frame);
    void HandleRDT(const Bytes& frame, std::size_t end);
    void HandleEDT(const Bytes& frame);
    void HandleWDT(const Bytes& frame);
    void SplitDataBlocks();

    // Failures, questions, restarts.
    void ChecksumFailure(TAnswerKind kind, std::string_view body);
    void Ask(TAnswerKind step, const std::string& text);
    void AskWithReason(TAnswerKind step, TextId failureLine, TextId reason);
    void Restart(TAnswerKind step);

    // What the user sees.
    void Status(const std::string& text);
    void ErrorMessage(const std::string& text);
    // The time-out or the port's loss: the operation, the loss and the packet reached.
    std::string ConnectionLostText(TLinkOperation operation, TLinkStage stage) const;
    void InfoMessage(const std::string& text);
    void Monitor(std::string_view line);
    void LogChecksums(const TAnswerCheck& check);
    // "$" and the four digits, uppercase when they are hex digits.
    static std::string CrcText(uint16_t crc);
    // A text entry with its %d filled.
    static std::string Numbers(TextId pattern, int first, int second);
    static std::string Numbers(TextId pattern, int first, int second, int third);
    static std::string ReceivedCrcText(std::string_view digits);
    int PacketTotal() const { return static_cast<int>(FDataBlocks.size()); }

    TLinkHost& FHost;
    bool WithDebug = false;

    TLinkOperation FOperation = TLinkOperation::None;
    TLinkStage FStage = TLinkStage::Idle;
    bool FIsAsking = false;
    int FDepth = 0;               // handlers running (nested host loops included)
    bool FArrivedInside = false;  // bytes arrived while a handler ran
    bool FClosePending = false;   // the port closed while a handler ran
    bool FTimerArmed = false;

    Bytes FBuffer;
    Bytes FData;
    Bytes FRCommand;
    Bytes FWCommand;
    Bytes FSCommand;
    std::vector<Bytes> FDataBlocks;
    uint16_t FImageCrc = 0;
    int FPacketNo = 0;
    int FPacketCount = 0;
    int FPacketSize = 0;
    int FRWPacketNo = 0;
    int FRepeatNo = 0;
    int FWait = 0;
    TLinkStage FStageAtTimeout = TLinkStage::Idle;  // where the time-out struck
    int FChosenVersion = 0;
    bool NotFullFrame = false;
    bool CfgRead = false;
    bool IsClosingApp = false;
    bool FCancelRequested = false;  // stop at the next packet boundary
    bool FCancelled = false;        // closed by Cancel: reported when the port has closed
    TLinkStage FStageAtCancel = TLinkStage::Idle;

    TDeviceInfo FDeviceInfo;
    TDeviceSettings DTSSettings{};
};

}  // namespace velor
