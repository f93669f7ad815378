// A model of the ZK400 time switch as seen from its serial line: request
// bytes go in (split anywhere), answer bytes come out. It opens nothing and
// reads no clock of its own, so the link can be tested in-process; the
// zk400-sim program serves it on a pseudo-terminal.
//
// The device keeps the configuration image exactly as it travels (the
// firmware version's extent of TDeviceSettings), sends it with RCF in
// 256-byte packets followed by its two checksum bytes, takes it back with WCF
// (checked packet by packet, then as a whole), and runs a clock that is an
// offset on the injected time source.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "link/Frame.h"

namespace velor {

// The local date and time of the world around the device.
using TTimeSource = std::function<TDateTime()>;

// Fault switches. Answers are counted from 1 over the whole life of the
// device; 0 switches a fault off. Each counted fault fires once.
struct TDeviceFaults {
    int CorruptAnswer = 0;        // the N-th answer goes out with a wrong checksum
    int SplitAnswer = 0;          // the N-th answer goes out in two parts
    int HalfAnswer = 0;           // only the first half of the N-th answer goes out
    int SilentAfter = -1;         // after N answers the device never answers again (-1: off)
    int WcfStatusAt = 0;          // the K-th WCF request is answered with WcfStatus
    std::string WcfStatus;        // two characters, e.g. "04"
    bool Locked = false;          // every WCF and WDT answered "05"
    std::string EdtCode;          // non-empty: the first RDT is answered with EDT and this code
    bool InvalidDate = false;     // the first RDT answer names 31 February
    std::string ReportedVersion;  // non-empty: the identification names this version text
    int StoreDamaged = -1;        // the next written image is stored with this byte inverted (-1: off)
};

// One piece of output. A split answer comes as two parts, the second marked
// Delayed: a host that serves a real line sends it after a pause.
struct TAnswerPart {
    Bytes Data;
    bool Delayed = false;
};

class TZK400Device {
public:
    static constexpr int kPacketSize = 256;
    static constexpr std::size_t kMaxPending = 4096;  // unframed input kept at most

    // image: the configuration as it travels for `version` (firmware x 100).
    TZK400Device(std::string name, int version, std::string firmwareDate, Bytes image, TTimeSource now,
                 TDeviceFaults faults = {});

    // Feeds received bytes; returns what the device sends back, in order.
    std::vector<TAnswerPart> Receive(std::string_view bytes);
    // The same, with the parts joined (for hosts that do not pace output).
    Bytes ReceiveJoined(std::string_view bytes);

    // "<name> v<major>.<minor> <dd.mm.yyyy>", minor in two digits ("ZK400 v1.04 11.07.2019")
    std::string Identification() const;
    int Version() const { return FVersion; }
    const Bytes& Image() const { return FImage; }
    std::size_t ImageLength() const;  // the firmware version's extent
    int PacketCount() const;          // packets of a transfer, checksum included
    TDateTime DeviceTime() const;
    int AnswerCount() const { return FAnswerCount; }
    std::size_t PendingLength() const { return FPending.size(); }  // received, not yet framed
    TDeviceFaults& Faults() { return FFaults; }

    // Called with the new image each time a complete write is accepted.
    std::function<void(const Bytes&)> OnImageWritten;

private:
    void Handle(std::string_view frame, std::vector<TAnswerPart>& out);
    Bytes AnswerRID() const;
    Bytes AnswerRCF(std::string_view params);
    Bytes AnswerWCF(std::string_view params, std::string_view data, bool frameOk);
    Bytes AnswerRDT();
    Bytes AnswerWDT(std::string_view params, bool frameOk);
    Bytes WcfAnswer(std::string_view status, int packetNo);
    Bytes WdtAnswer(std::string_view status);
    void Emit(Bytes answer, std::vector<TAnswerPart>& out);

    std::string FName;
    int FVersion;
    std::string FDate;
    Bytes FImage;
    TTimeSource FNow;
    TDeviceFaults FFaults;

    Bytes FPending;       // received bytes not yet framed
    Bytes FTransfer;      // image plus checksum, as RCF sends it
    int FReadPacket = 0;  // packet sent last by RCF (0: none)
    Bytes FIncoming;      // packets accepted so far in a write
    int FExpectedPacket = 1;
    int FWcfCount = 0;
    Bytes FLastWcfAnswer;
    Bytes FLastWdtAnswer;
    Bytes FLastEdtAnswer;
    TDateTime FClockOffset = 0;  // device clock minus the time source
    int FAnswerCount = 0;
};

}  // namespace velor
