// Frame codec of the ZK400 serial protocol: control characters, hexadecimal
// text, CRC-16/XMODEM, request builders and answer parsers. Pure logic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"

namespace velor {

using Bytes = std::string;  // frames and images travel as byte strings

constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char EOT = 0x04;

constexpr size_t kHeadLength = 5;      // SOH, three letters, STX
constexpr size_t kChecksumDigits = 4;  // after EOT
constexpr size_t kNotFound = std::string_view::npos;

// ---- Checksum (CRC-16/XMODEM) ----

uint16_t UpdateCRC(uint16_t crc, uint8_t byte);
uint16_t CalcCRC(std::string_view body, uint16_t crc = 0);

// ---- Hexadecimal text ----

// Uppercase, zero-padded to at least `width` digits.
std::string ToHex(unsigned value, int width);
std::string BytesToHex(std::string_view bytes);
// Appends the uppercase digits of `bytes` to `out` (no temporary string).
void AppendHex(std::string& out, std::string_view bytes);
// Pairs of hex digits to bytes; a trailing odd character is ignored.
// Returns nullopt when any pair is not two hex digits (either case).
std::optional<Bytes> HexToBytes(std::string_view text);
// As HexToBytes, appending to `out`; false (and `out` unchanged) on a non-hex digit.
bool AppendHexBytes(Bytes& out, std::string_view text);
// A fixed-width hex field; nullopt when it is empty or a character is not a hex digit.
std::optional<unsigned> ParseHex(std::string_view text);
bool IsHexDigit(char c);

// ---- Requests ----

// Body of a request: command, STX, params, ETX, data, EOT (what the checksum covers).
Bytes RequestBody(std::string_view command, std::string_view params = {}, std::string_view data = {});
// SOH, body, the four checksum digits of the body.
Bytes FrameFromBody(std::string_view body);
// The body of a frame built by FrameFromBody (without SOH and checksum digits).
std::string_view FrameBody(std::string_view frame);

// Requests: SOH, command, STX, params, ETX, data, EOT, four checksum digits.
Bytes BuildRequest(std::string_view command, std::string_view params = {}, std::string_view data = {});
Bytes BuildRID();
Bytes BuildRCF(int which);  // 0 first packet, 1 next, 2 the one requested last
Bytes BuildWCF(int packetNo, int packetCount, int packetSize, std::string_view dataHex);
// One configuration packet: size 256 and the bytes as hex; the last packet (imageCrc given)
// has size bytes + 2 and the image checksum's four digits after the bytes.
Bytes BuildWCFPacket(int packetNo, int packetCount, std::string_view packetBytes,
                     std::optional<uint16_t> imageCrc = std::nullopt);
Bytes BuildSCF();
Bytes BuildRDT();
Bytes BuildWDT(int day, int month, int year, int hour, int minute, int second);
// The calendar fields of a date-time (days since 30 December 1899).
Bytes BuildWDT(double dateTime);
Bytes BuildSDT();
Bytes BuildEDT();

// ---- Answers ----

// The six answers, in the order the engine looks for their heads.
enum TAnswerKind : int { akNone = -1, akRID = 0, akRCF, akWCF, akRDT, akEDT, akWDT };
constexpr int kAnswerKindCount = 6;

// "RID", "RCF", ... ("" for akNone).
std::string_view AnswerCommand(TAnswerKind kind);
// SOH, the three letters, STX ("" for akNone).
std::string_view AnswerHead(TAnswerKind kind);
// The kind whose head starts at `pos` of `buffer`, akNone if none does.
TAnswerKind AnswerKindAt(std::string_view buffer, size_t pos = 0);
// Position of the first head of any known answer at or after `from`; kNotFound if none.
// `kind` (optional) receives its kind.
size_t FindAnswerHead(std::string_view buffer, size_t from = 0, TAnswerKind* kind = nullptr);
// Position of the first head of `kind` at or after `from`; kNotFound if none.
size_t FindAnswerHead(std::string_view buffer, TAnswerKind kind, size_t from = 0);
// Position of SOH "RCF" STX followed by the two uppercase hex digits of `packetNo`.
size_t FindRCFHead(std::string_view buffer, int packetNo, size_t from = 0);

// Length of the complete answer that starts at buffer[0] (a head): the first EOT after
// its head plus the four checksum digits (for WCF and WDT at least their fixed length).
// 0 while incomplete or when buffer does not start with a known head.
size_t AnswerLength(std::string_view buffer);

// What every answer parser reports about the checksum. `CrcOk` is false also when the
// checksum digits or a numeric field are not hex digits, or the frame is too short.
struct TAnswerCheck {
    bool CrcOk = false;
    uint16_t Computed = 0;      // CRC over the body as received
    std::string_view Received;  // the checksum digits as received (may be short)
    size_t BodyLength = 0;      // characters the checksum covers
};

struct TRIDAnswer : TAnswerCheck {
    std::string_view Text;  // everything between STX and EOT
};

struct TRCFAnswer : TAnswerCheck {
    int PacketNo = 0;
    int PacketCount = 0;
    int PacketSize = 0;        // stored only, never checked against the data
    std::string_view DataHex;  // position 15 up to the character before EOT
};

struct TWCFAnswer : TAnswerCheck {
    std::string_view Status;  // two characters at positions 6-7
    int RequestedPacket = 0;  // positions 9-10
};

struct TWDTAnswer : TAnswerCheck {
    std::string_view Status;  // two characters at positions 6-7
};

struct TRDTAnswer : TAnswerCheck {
    int Day = 0, Month = 0, Year = 0, Hour = 0, Minute = 0, Second = 0;  // not range-checked
};

struct TEDTAnswer : TAnswerCheck {
    std::string_view Code;  // two characters at positions 6-7
};

// Each parser takes a complete answer frame, SOH through the checksum digits (as cut by
// AnswerLength); the views point into `frame`. Any input is safe.
TRIDAnswer ParseRIDAnswer(std::string_view frame);
TRCFAnswer ParseRCFAnswer(std::string_view frame);
TWCFAnswer ParseWCFAnswer(std::string_view frame);
TWDTAnswer ParseWDTAnswer(std::string_view frame);
TRDTAnswer ParseRDTAnswer(std::string_view frame);
TEDTAnswer ParseEDTAnswer(std::string_view frame);

// Builds an answer frame as the device sends it: SOH, command, STX, content, EOT, checksum
// of command..EOT. For tests and the device model.
Bytes BuildAnswer(std::string_view command, std::string_view content);

// ---- Identification text ----

// "name vX.YY dd.mm.yyyy": name (first 20 characters), version x 100 rounded, date.
// nullopt when the text does not split or convert.
std::optional<TDeviceInfo> ParseIdentification(std::string_view text);

}  // namespace velor
