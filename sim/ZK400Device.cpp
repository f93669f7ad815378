/*
 * Parses request frames out of a byte stream and answers them as the device would. Receive cuts
 * complete frames from the buffered input. Handle checks each frame's checksum and layout and
 * routes it by its three-letter command to one of the Answer methods. Emit counts every answer and
 * applies the fault switches before handing out its parts. Read and write transfers keep their
 * position across requests in packet counters, so RCF and WCF requests must come in packet order.
 * SCF, SDT and EDT repeat the last stored answer instead of building a new one.
 */
#include "sim/ZK400Device.h"

#include "core/FirmwareVersion.h"

namespace velor {

namespace {

constexpr int kMinClockYear = 2000;
constexpr int kMaxClockYear = 2099;

// Reads `width` hex characters at `pos` as a number, so "0100" gives 256. It fails when the field
// runs past the text or does not parse, and `value` stays unchanged then.
bool ParseField(std::string_view text, std::size_t pos, std::size_t width, int& value) {
    if (pos + width > text.size()) return false;
    auto parsed = ParseHex(text.substr(pos, width));
    if (!parsed) return false;
    value = static_cast<int>(*parsed);
    return true;
}

}  // namespace

TZK400Device::TZK400Device(std::string name, int version, std::string firmwareDate, Bytes image,
                           TTimeSource now, TDeviceFaults faults)
    : FName(std::move(name)),
      FVersion(version),
      FDate(std::move(firmwareDate)),
      FImage(std::move(image)),
      FNow(std::move(now)),
      FFaults(std::move(faults)) {}

std::string TZK400Device::Identification() const {
    if (!FFaults.ReportedVersion.empty()) return FName + " v" + FFaults.ReportedVersion + " " + FDate;
    return FName + " v" + IdentificationVersionText(FVersion) + " " + FDate;
}

std::size_t TZK400Device::ImageLength() const {
    return FImage.size();
}

int TZK400Device::PacketCount() const {
    // Rounds up the image plus its two checksum bytes to 256-byte packets. A 300-byte image
    // travels as 302 bytes, (302 + 255) / 256 = 2 packets, while a 254-byte image fills exactly
    // one.
    return static_cast<int>((FImage.size() + 2 + kPacketSize - 1) / kPacketSize);
}

TDateTime TZK400Device::DeviceTime() const {
    return FNow() + FClockOffset;
}

Bytes TZK400Device::ReceiveJoined(std::string_view bytes) {
    Bytes joined;
    for (TAnswerPart& part : Receive(bytes)) joined += part.Data;
    return joined;
}

std::vector<TAnswerPart> TZK400Device::Receive(std::string_view bytes) {
    std::vector<TAnswerPart> out;
    FPending.append(bytes);
    for (;;) {
        std::size_t eot = FPending.find(EOT);
        // A request holds one SOH, so the last SOH before its EOT starts it;
        // anything earlier is line noise or a broken frame.
        std::size_t soh = FPending.rfind(SOH, eot == Bytes::npos ? Bytes::npos : eot);
        // With no SOH before the first EOT, everything through that EOT is dropped. With no EOT
        // either there is no SOH anywhere in the buffer, so all of it goes.
        if (soh == Bytes::npos) {
            FPending.erase(0, eot == Bytes::npos ? Bytes::npos : eot + 1);
            if (eot == Bytes::npos) break;
            continue;
        }
        FPending.erase(0, soh);
        if (eot == Bytes::npos) {
            // A frame start that has grown past kMaxPending bytes without its EOT is thrown away,
            // which bounds what is kept between calls.
            if (FPending.size() > kMaxPending) FPending.clear();
            break;
        }
        eot -= soh;
        // A character after EOT that is no checksum digit ends a broken frame;
        // a SOH there may well start the next request.
        std::size_t digits = 0;
        while (digits < 4 && eot + 1 + digits < FPending.size() && IsHexDigit(FPending[eot + 1 + digits]))
            ++digits;
        // Fewer than four digits followed by another character: the frame is dropped through its
        // last digit, leaving that character at the front for the next pass.
        if (digits < 4 && eot + 1 + digits < FPending.size()) {
            FPending.erase(0, eot + 1 + digits);
            continue;
        }
        if (digits < 4) break;  // checksum digits still to come
        Bytes frame = FPending.substr(0, eot + 5);
        FPending.erase(0, eot + 5);
        Handle(frame, out);
    }
    return out;
}

void TZK400Device::Handle(std::string_view frame, std::vector<TAnswerPart>& out) {
    std::string_view body = frame.substr(1, frame.size() - 5);
    auto received = ParseHex(frame.substr(frame.size() - 4));
    bool frameOk = received && *received == CalcCRC(body);
    // A body is three command letters, STX, parameters, ETX, data and one final character left out
    // of `data`, so at least six characters. A malformed body gets no answer whatever its
    // checksum.
    if (body.size() < 6 || body[3] != STX) return;
    std::size_t etx = body.find(ETX, 4);
    if (etx == std::string_view::npos) return;
    std::string_view command = body.substr(0, 3);
    std::string_view params = body.substr(4, etx - 4);
    std::string_view data = body.substr(etx + 1, body.size() - etx - 2);
    // Checked before any handler runs, so a silent device changes no transfer state. SilentAfter 0
    // means nothing is ever answered.
    if (FFaults.SilentAfter >= 0 && FAnswerCount >= FFaults.SilentAfter) return;

    Bytes answer;
    if (command == "WCF") {
        // WCF and WDT are answered despite a failed checksum; they report status 01 unless Locked
        // or an injected status applies first.
        answer = AnswerWCF(params, data, frameOk);
    } else if (command == "WDT") {
        answer = AnswerWDT(params, frameOk);
    } else if (!frameOk) {
        return;  // a garbled read request gets no answer; the tool times out and retries
    } else if (command == "RID") {
        answer = AnswerRID();
    } else if (command == "RCF") {
        answer = AnswerRCF(params);
    } else if (command == "SCF") {
        answer = FLastWcfAnswer;
    } else if (command == "RDT") {
        answer = AnswerRDT();
    } else if (command == "EDT") {
        answer = FLastEdtAnswer.empty() ? AnswerRDT() : FLastEdtAnswer;  // repeat the error report
    } else if (command == "SDT") {
        answer = FLastWdtAnswer;
    }
    // Unknown commands, RCF past its last packet, and SCF or SDT before any WCF or WDT answer
    // leave `answer` empty. These are neither sent nor counted.
    if (!answer.empty()) Emit(std::move(answer), out);
}

void TZK400Device::Emit(Bytes answer, std::vector<TAnswerPart>& out) {
    // Every fault compares against this one life-long count, so each fires at most once and
    // several may hit the same answer: a corrupted answer can also be split.
    const int n = ++FAnswerCount;
    if (n == FFaults.CorruptAnswer) {
        // The last four characters are the checksum digits. They are replaced by CalcCRC of the
        // text between the first character and them, XORed with 0x5A5A, so they cannot equal that
        // value.
        std::size_t at = answer.size() - 4;
        answer.replace(at, 4, ToHex(CalcCRC(answer.substr(1, at - 1)) ^ 0x5A5A, 4));
    }
    // A 25-byte answer splits at 12: parts of 12 and 13 bytes, the second marked Delayed. A half
    // answer keeps only the 12.
    const std::size_t half = answer.size() / 2;
    if (n == FFaults.HalfAnswer) {
        out.push_back({answer.substr(0, half), false});
    } else if (n == FFaults.SplitAnswer) {
        out.push_back({answer.substr(0, half), false});
        out.push_back({answer.substr(half), true});
    } else {
        out.push_back({std::move(answer), false});
    }
}

Bytes TZK400Device::AnswerRID() const {
    return BuildAnswer("RID", Identification());
}

Bytes TZK400Device::AnswerRCF(std::string_view params) {
    const int count = PacketCount();
    // "00" always starts a read. "01" starts one when none is running and otherwise moves to the
    // next packet. "02" resends the current packet.
    if (params == "00" || (params == "01" && FReadPacket == 0)) {
        const uint16_t crc = CalcCRC(FImage);
        // The image is copied with its CRC appended high byte first, so a write accepted during a
        // read does not change the packets still to come.
        FTransfer = FImage;
        FTransfer += static_cast<char>(crc >> 8);
        FTransfer += static_cast<char>(crc & 0xFF);
        FReadPacket = 1;
    } else if (params == "01" && FReadPacket < count) {
        ++FReadPacket;
    } else if (params != "02" || FReadPacket == 0) {
        return {};  // nothing to send: past the last packet or no transfer started
    }
    std::string_view packet =
        std::string_view(FTransfer).substr(std::size_t(FReadPacket - 1) * kPacketSize, kPacketSize);
    Bytes content = ToHex(FReadPacket, 2) + ToHex(count, 2) + ToHex(unsigned(packet.size()), 4) + ETX;
    AppendHex(content, packet);
    return BuildAnswer("RCF", content);
}

Bytes TZK400Device::WcfAnswer(std::string_view status, int packetNo) {
    FLastWcfAnswer = BuildAnswer("WCF", Bytes(status) + ETX + ToHex(packetNo & 0xFF, 2));
    return FLastWcfAnswer;
}

Bytes TZK400Device::AnswerWCF(std::string_view params, std::string_view data, bool frameOk) {
    const int count = PacketCount();
    int packetNo = 0, packetCount = 0, size = 0;
    // Params are packet number, packet count and byte size in hex, 2 + 2 + 4 characters. For
    // example, "01020100" is packet 1 of 2 with 256 bytes.
    const bool fieldsOk = params.size() == 8 && ParseField(params, 0, 2, packetNo) &&
                          ParseField(params, 2, 2, packetCount) && ParseField(params, 4, 4, size);
    auto restart = [this] {
        FIncoming.clear();
        FExpectedPacket = 1;
    };

    // Every WCF request is counted, garbled or not, so WcfStatusAt names the K-th request as it
    // arrived. A value of 0 never matches, because the count is at least 1 here.
    ++FWcfCount;
    if (FFaults.Locked) return WcfAnswer("05", FExpectedPacket);
    if (FWcfCount == FFaults.WcfStatusAt && FFaults.WcfStatus.size() == 2) {
        if (FFaults.WcfStatus == "04") restart();
        return WcfAnswer(FFaults.WcfStatus, fieldsOk ? packetNo : FExpectedPacket);
    }
    auto bytes = frameOk && fieldsOk ? HexToBytes(data) : std::nullopt;
    // Status 01 covers a bad frame or fields, odd-length or unparsable data, or a byte count other
    // than the size field. The answer names the packet still expected.
    if (!bytes || data.size() % 2 != 0 || int(bytes->size()) != size) return WcfAnswer("01", FExpectedPacket);
    if (packetNo == 1) restart();  // packet 1 always begins a new write
    if (packetNo != FExpectedPacket) return WcfAnswer("02", FExpectedPacket);

    const int expectedSize =
        packetNo < count ? kPacketSize : int(FImage.size() + 2) - (count - 1) * kPacketSize;
    if (packetCount != count || size != expectedSize) {
        restart();
        return WcfAnswer("04", FExpectedPacket);
    }
    FIncoming += *bytes;
    if (packetNo < count) {
        ++FExpectedPacket;
        return WcfAnswer("00", FExpectedPacket);
    }
    const std::size_t length = FIncoming.size() - 2;
    const uint16_t crc = uint16_t(uint8_t(FIncoming[length]) << 8 | uint8_t(FIncoming[length + 1]));
    if (CalcCRC(std::string_view(FIncoming).substr(0, length)) != crc) {
        restart();
        return WcfAnswer("04", FExpectedPacket);
    }
    FImage = FIncoming.substr(0, length);
    // Inverts one byte of the stored image only, after the whole checksum passed, and then
    // switches the fault off.
    if (FFaults.StoreDamaged >= 0 && std::size_t(FFaults.StoreDamaged) < FImage.size()) {
        FImage[std::size_t(FFaults.StoreDamaged)] = char(~FImage[std::size_t(FFaults.StoreDamaged)]);
        FFaults.StoreDamaged = -1;
    }
    restart();
    if (OnImageWritten) OnImageWritten(FImage);
    return WcfAnswer("00", count + 1);
}

Bytes TZK400Device::WdtAnswer(std::string_view status) {
    FLastWdtAnswer = BuildAnswer("WDT", Bytes(status) + ETX);
    return FLastWdtAnswer;
}

Bytes TZK400Device::AnswerWDT(std::string_view params, bool frameOk) {
    if (FFaults.Locked) return WdtAnswer("05");
    if (!frameOk) return WdtAnswer("01");
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    // Fourteen hex characters: day 2, month 2, year 4, hour 2, minute 2 and second 2, so the year
    // 2019 travels as "07E3".
    const bool parsed = params.size() == 14 && ParseField(params, 0, 2, day) &&
                        ParseField(params, 2, 2, month) && ParseField(params, 4, 4, year) &&
                        ParseField(params, 8, 2, hour) && ParseField(params, 10, 2, minute) &&
                        ParseField(params, 12, 2, second);
    auto time = parsed && year >= kMinClockYear && year <= kMaxClockYear
                    ? TryEncodeDateTime(year, month, day, hour, minute, second)
                    : std::nullopt;
    // Status 06 covers unparsable fields, years outside 2000 to 2099 and dates TryEncodeDateTime
    // refuses.
    if (!time) return WdtAnswer("06");
    FClockOffset = *time - FNow();
    return WdtAnswer("00");
}

Bytes TZK400Device::AnswerRDT() {
    // Answers once with the first two characters of the code, then clears it; the answer is kept
    // so that EDT can repeat it.
    if (!FFaults.EdtCode.empty()) {
        Bytes code = FFaults.EdtCode.substr(0, 2);
        FFaults.EdtCode.clear();
        FLastEdtAnswer = BuildAnswer("EDT", code);
        return FLastEdtAnswer;
    }
    const TDateTime now = DeviceTime();
    TDateParts date = DecodeDate(now);
    const TTimeParts time = DecodeTime(now);
    if (FFaults.InvalidDate) {
        FFaults.InvalidDate = false;
        date.Day = 31;
        date.Month = 2;
    }
    return BuildAnswer("RDT", ToHex(date.Day, 2) + ToHex(date.Month, 2) + ToHex(date.Year, 4) +
                                  ToHex(time.Hour, 2) + ToHex(time.Minute, 2) + ToHex(time.Second, 2));
}

}  // namespace velor
