// The answers of the four device operations: identification, configuration read and
// write, clock read and write. Each ends in the next request, a question or ClosePort.
#include <algorithm>
#include <cstring>

#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "link/LinkEngine.h"

namespace velor {

namespace {

// done / total x 100, to the nearest integer with halves to the even neighbour.
int RoundedPercent(int done, int total) {
    // When there is nothing to count, the operation counts as complete, which also keeps the
    // division below from dividing by zero.
    if (total <= 0) return 100;
    // The multiplication is done in 64 bits so that 100 × done cannot overflow an int.
    const long long numerator = 100LL * done;
    long long quotient = numerator / total;
    const long long twiceRest = 2 * (numerator % total);
    // Two halves: done 1 of 8 gives 12 with twiceRest 8 == total, and 12 is even, so the result
    // stays 12. Done 3 of 8 gives 37 with the same tie, and 37 is odd, so the result becomes 38.
    if (twiceRest > total || (twiceRest == total && quotient % 2 != 0)) ++quotient;
    // The clamp keeps a done above total, or a negative done, inside the 0..100 that Progress
    // expects.
    return static_cast<int>(std::clamp<long long>(quotient, 0, 100));
}

}  // namespace

// ---- Identification ----

void TLinkEngine::HandleRID(const Bytes& frame, size_t end) {
    const TRIDAnswer answer = ParseRIDAnswer(frame);
    LogChecksums(answer);
    // A bad checksum leaves FRepeatNo unchanged, so ChecksumFailure can count the attempt toward
    // kRetryLimit.
    if (!answer.CrcOk) return ChecksumFailure(akRID, {});
    // A good answer restarts the failure count for the steps that follow.
    FRepeatNo = 1;
    Monitor(FormatText(Text(sMonReceivedHeader), {std::string(answer.Text)}));
    Monitor({});
    const std::optional<TDeviceInfo> info = ParseIdentification(answer.Text);
    if (!info) {
        ErrorMessage(Text(sBadDeviceInfo));
        return ClosePort();
    }
    FDeviceInfo = *info;
    // The answer, up to its end, is removed so the next Dispatch does not find it again.
    FBuffer.erase(0, end);
    FHost.DeviceIdentified(FDeviceInfo);
    ContinueAfterIdentification();
}

void TLinkEngine::ContinueAfterIdentification() {
    switch (FOperation) {
        // Identification needs nothing beyond the RID answer, so the operation ends here.
        case TLinkOperation::Identify: FHost.Progress(100); return ClosePort();
        case TLinkOperation::ReadConfig:
            if (!IsSupportedVersion(FDeviceInfo.Version)) {
                ErrorMessage(
                    Text(sReadConfigFailed) + "\n" + Text(sIncompatibleVersion) + " " +
                    FormatText(Text(sDeviceVersionOnly), {FirmwareVersionText(FDeviceInfo.Version)}));
                return ClosePort();
            }
            // Packets are counted from 1. FRepeatNo is already 1 from HandleRID.
            FRWPacketNo = 1;
            Enter(TLinkEvent::Identified);
            Status(Text(sReadingConfig));
            // The first request is BuildRCF(0); HandleRCF sends BuildRCF(1) for each later packet.
            return Send(BuildRCF(0), FRCommand);
        case TLinkOperation::WriteConfig:
            // A write needs the version the user chose to match the device exactly, unlike a read,
            // which accepts any supported version.
            if (FChosenVersion != FDeviceInfo.Version) {
                ErrorMessage(Text(sWriteConfigFailed) + "\n" + Text(sIncompatibleVersion) + " " +
                             FormatText(Text(sVersionsDiffer), {FirmwareVersionText(FDeviceInfo.Version),
                                                                FirmwareVersionText(FChosenVersion)}));
                return ClosePort();
            }
            FRWPacketNo = 1;
            FRepeatNo = 1;
            // The blocks must exist before PacketTotal is used in the status line and before
            // packet 1 is sent.
            SplitDataBlocks();
            Enter(TLinkEvent::Identified);
            Status(Numbers(sWritingConfigPacket, 1, PacketTotal()));
            return SendPacket(1);
        case TLinkOperation::ReadClock:
            FRepeatNo = 1;
            Enter(TLinkEvent::Identified);
            Status(Text(sReadingDT));
            return Send(BuildRDT(), FRCommand);
        case TLinkOperation::WriteClock:
            FRepeatNo = 1;
            Enter(TLinkEvent::Identified);
            Status(Text(sWritingDT));
            return SendWDT();
        // With no operation set there is nothing to do after identification.
        case TLinkOperation::None: return ClosePort();
    }
}

// ---- Configuration read ----

void TLinkEngine::HandleRCF(const Bytes& frame, size_t end) {
    const TRCFAnswer answer = ParseRCFAnswer(frame);
    // The packet fields are stored before the checksum is checked, so the debug lines and a failed
    // answer both see the numbers that were received.
    NotFullFrame = false;
    FPacketNo = answer.PacketNo;
    FPacketCount = answer.PacketCount;
    FPacketSize = answer.PacketSize;
    if (WithDebug) {
        Monitor(FormatText(Text(sMonPacketSize), {std::to_string(answer.BodyLength), CrcText(answer.Computed),
                                                  ReceivedCrcText(answer.Received)}));
        Monitor(Numbers(sMonPacket, FRWPacketNo, FPacketCount));
        Monitor({});
    }
    // The body handed over skips the frame's first character and runs for BodyLength characters.
    if (!answer.CrcOk) return ChecksumFailure(akRCF, std::string_view(frame).substr(1, answer.BodyLength));
    FRepeatNo = 1;
    // Data is appended only for an answer whose checksum passed, so a retried packet never adds
    // its bytes twice.
    AppendHexBytes(FData, answer.DataHex);  // checked by the parser
    FBuffer.erase(0, end);
    ++FRWPacketNo;
    // Example: FPacketNo 2 of FPacketCount 5 means FRWPacketNo is now 3, the progress bar shows
    // RoundedPercent(2, 5) = 40, and the next packet is requested.
    if (FPacketNo < FPacketCount) {
        Status(Numbers(sReadingConfigPacket, FRWPacketNo, FPacketCount));
        FHost.Progress(RoundedPercent(FRWPacketNo - 1, FPacketCount));
        return Send(BuildRCF(1), FRCommand);
    }
    FinishRead();
}

void TLinkEngine::FinishRead() {
    const int version = FDeviceInfo.Version;
    const TImageExtent extent = ImageExtent(version);
    // The last two bytes of the collected data are the image CRC, high byte first. Fewer than two
    // bytes counts as a CRC failure.
    const bool hasCrc = FData.size() >= 2;
    const size_t imageLength = hasCrc ? FData.size() - 2 : 0;
    const uint16_t computed = CalcCRC(std::string_view(FData).substr(0, imageLength));
    const uint16_t received = hasCrc ? static_cast<uint16_t>(static_cast<uint8_t>(FData[imageLength]) << 8 |
                                                             static_cast<uint8_t>(FData[imageLength + 1]))
                                     : 0;
    if (WithDebug) {
        Monitor(
            FormatText(Text(sMonTotalSize), {std::to_string(FData.size()), std::to_string(extent.Length + 2),
                                             CrcText(computed), CrcText(received)}));
        Monitor(Text(sMonSizesWithCrc));
        Monitor({});
    }
    // A missing or wrong image CRC goes straight to the question, whatever FRepeatNo is.
    if (!hasCrc || computed != received) return AskWithReason(akRCF, sReadConfigFailed, sCrcError);
    // Each packet taken raised FRWPacketNo by one from 1, so FRWPacketNo − 1 is the number of
    // packets read.
    FHost.Progress(RoundedPercent(FRWPacketNo - 1, FPacketCount));
    FData.resize(imageLength);
    // Once the CRC is cut off, the image must have exactly the length this version's extent gives.
    // Otherwise nothing is copied.
    if (FData.size() != extent.Length) {
        ErrorMessage(Text(sReadConfigFailed) + "\n" + Text(sBadConfigSize));
        return ClosePort();
    }
    // Only the extent's bytes of DTSSettings are overwritten; bytes outside it keep their earlier
    // values.
    std::memcpy(reinterpret_cast<uint8_t*>(&DTSSettings) + extent.Offset, FData.data(), extent.Length);
    // Firmware without a header in its image gets one built from the identification data.
    if (!FirmwareFeatures(version).HasHeader)
        BuildVersion100Header(DTSSettings.Header, FDeviceInfo, FirmwareDateFromDays(FDeviceInfo.Date));
    InfoMessage(Text(sReadConfigOk));
    // CfgRead marks a good read for the port-closed handling.
    CfgRead = true;
    ClosePort();
}

// ---- Configuration write ----

void TLinkEngine::SplitDataBlocks() {
    const std::span<const uint8_t> image = ImageBytes(DTSSettings, FDeviceInfo.Version);
    FData.assign(reinterpret_cast<const char*>(image.data()), image.size());
    FImageCrc = CalcCRC(FData);
    FDataBlocks.clear();
    // Example: a 600-byte image gives blocks of 256, 256 and 88 bytes, so PacketTotal is 3. An
    // empty image gives no blocks.
    for (size_t at = 0; at < FData.size(); at += kPacketSize)
        FDataBlocks.push_back(FData.substr(at, kPacketSize));
}

void TLinkEngine::SendPacket(int packetNo) {
    const int count = PacketTotal();
    // A number outside 1..PacketTotal sends nothing and arms no timer.
    if (packetNo < 1 || packetNo > count) return;
    // Only the last packet carries the CRC of the whole image.
    const std::optional<uint16_t> imageCrc = packetNo == count ? std::optional(FImageCrc) : std::nullopt;
    Send(BuildWCFPacket(packetNo, count, FDataBlocks[packetNo - 1], imageCrc), FWCommand);
}

void TLinkEngine::HandleWCF(const Bytes& frame) {
    const TWCFAnswer answer = ParseWCFAnswer(frame);
    LogChecksums(answer);
    if (!answer.CrcOk) return ChecksumFailure(akWCF, {});
    const int count = PacketTotal();
    const std::string_view status = answer.Status;
    if (status == "00") {
        // The pre-increment tests the next packet. With count 3, an accepted packet 3 makes
        // FRWPacketNo 4, which means success.
        if (++FRWPacketNo <= count) {
            // The whole buffer is cleared here, not only the answer, before the next packet goes
            // out.
            FBuffer.clear();
            FRepeatNo = 1;
            Status(Numbers(sWritingConfigPacket, FRWPacketNo, count));
            FHost.Progress(RoundedPercent(FRWPacketNo - 1, count));
            return SendPacket(FRWPacketNo);
        }
        InfoMessage(Text(sWriteConfigOk) + "\n" + Text(sConfirmNewConfig));
        return ClosePort();
    }
    if (status == "01") {
        // Starting from 1, the second and third "01" resend the packet; the fourth makes FRepeatNo
        // 4 and asks the user.
        if (++FRepeatNo > kRetryLimit) return AskWithReason(akWCF, sWriteConfigFailed, sCrcError);
        FBuffer.clear();
        Status(Numbers(sWritingConfigRetry, FRWPacketNo, count, FRepeatNo));
        return SendPacket(FRWPacketNo);
    }
    if (status == "02") {
        // A packet outside 1..N cannot be sent: counted, then asked like a wrong number.
        const int named = answer.RequestedPacket;
        if (++FRepeatNo > kRetryLimit || named < 1 || named > count)
            return AskWithReason(akWCF, sWriteConfigFailed, sBadPacketNumber);
        FBuffer.clear();
        // The status line shows FRWPacketNo before it switches to the packet the device named.
        Status(Numbers(sWritingConfigRetry, FRWPacketNo, count, FRepeatNo));
        FRWPacketNo = named;
        return SendPacket(FRWPacketNo);
    }
    // A memory error or an image CRC error asks at once, without counting toward the retry limit.
    if (status == "03") return Ask(akWCF, Text(sDeviceMemoryError) + "\n" + Text(sTryAgain));
    if (status == "04") return AskWithReason(akWCF, sWriteConfigFailed, sCrcError);
    if (status == "05")
        return Ask(akWCF, Text(sWriteConfigFailed) + "\n" + Text(sConfigLocked) + "\n" + Text(sUnlockConfig) +
                              "\n\n" + Text(sTryAgain));
    // A status the protocol does not know: nothing to retry, but the user learns what came.
    ErrorMessage(Text(sWriteConfigFailed) + "\n" +
                 FormatText(Text(sUnknownAnswerCodeAtPacket),
                            {std::string(status), std::to_string(FRWPacketNo), std::to_string(count)}));
    // An unknown status ends the operation instead of retrying.
    ClosePort();
}

// ---- Clock read ----

void TLinkEngine::HandleRDT(const Bytes& frame, size_t end) {
    const TRDTAnswer answer = ParseRDTAnswer(frame);
    LogChecksums(answer);
    if (!answer.CrcOk) return ChecksumFailure(akRDT, {});
    FRepeatNo = 1;
    // TryEncodeDateTime gives no value when the fields do not form a valid date and time; that
    // case closes with an error.
    const std::optional<TDateTime> value =
        TryEncodeDateTime(answer.Year, answer.Month, answer.Day, answer.Hour, answer.Minute, answer.Second);
    if (!value) {
        ErrorMessage(Text(sBadDTFormat));
        return ClosePort();
    }
    FBuffer.erase(0, end);
    // The consumed answer is removed before the host receives the clock.
    FHost.DeviceClockRead(*value);
    FHost.Progress(100);
    InfoMessage(Text(sReadDTOk));
    ClosePort();
}

void TLinkEngine::HandleEDT(const Bytes& frame) {
    const TEDTAnswer answer = ParseEDTAnswer(frame);
    LogChecksums(answer);
    if (!answer.CrcOk) return ChecksumFailure(akEDT, {});
    // The device's own error report is final: it is shown and the port is closed, with no retry.
    FRepeatNo = 1;
    ErrorMessage(Text(sUnknownDTError) + "\n" + Text(sErrorCode) + std::string(answer.Code));
    ClosePort();
}

// ---- Clock write ----

void TLinkEngine::SendWDT() {
    // The time is taken from the host at each send, so a repeated WDT carries the current time.
    Send(BuildWDT(FHost.Now()), FWCommand);
}

void TLinkEngine::HandleWDT(const Bytes& frame) {
    const TWDTAnswer answer = ParseWDTAnswer(frame);
    LogChecksums(answer);
    if (!answer.CrcOk) return ChecksumFailure(akWDT, {});
    const std::string_view status = answer.Status;
    if (status == "00") {
        FHost.Progress(100);
        InfoMessage(Text(sWriteDTOk));
        return ClosePort();
    }
    if (status == "01") {
        // Counted the same way as the "01" case of WCF: two resends, then the question.
        if (++FRepeatNo > kRetryLimit) return AskWithReason(akWDT, sWriteDTFailed, sCrcError);
        FBuffer.clear();
        Status(FormatText(sWritingDTRetry, FRepeatNo));
        return SendWDT();
    }
    if (status == "03") return Ask(akWDT, Text(sDeviceMemoryError) + "\n" + Text(sTryAgain));
    if (status == "05")
        return Ask(akWDT, Text(sWriteDTFailed) + "\n" + Text(sConfigLocked) + "\n" + Text(sUnlockConfig) +
                              "\n\n" + Text(sTryAgain));
    if (status == "06")
        return Ask(akWDT, Text(sWriteDTFailed) + "\n" + Text(sDateOutOfRange) + "\n\n" + Text(sTryAgain));
    // Any status not handled above, "02" and "04" included, ends with the unknown-code message.
    ErrorMessage(Text(sWriteDTFailed) + "\n" + FormatText(Text(sUnknownAnswerCode), {std::string(status)}));
    ClosePort();
}

}  // namespace velor
