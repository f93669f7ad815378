/*
 * Builds and parses the framed text protocol: a frame is SOH, then a body ending in EOT, then a
 * four-digit uppercase hex CRC of that body. RequestBody lays out a request body as command, STX,
 * params, ETX, data, EOT, and FrameFromBody adds SOH and the checksum. Answers are recognised by
 * heads (SOH, three letters, STX) from kHeads, sized by AnswerLength once complete, and parsed by
 * the Parse*Answer functions. These fill the check fields through Check and read hex fields at
 * fixed 1-based positions. The CRC uses polynomial 0x1021, most significant bit first, with
 * eight-byte slicing tables built at compile time.
 */
#include "link/Frame.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/DateTime.h"
#include "core/FirmwareVersion.h"

namespace velor {
namespace {

// kCrcTables[0] is the byte table; kCrcTables[k][b] is the contribution of byte b followed
// by k more bytes, so eight bytes are folded in at once: the whole image is checked per transfer.
constexpr int kCrcSlices = 8;
using TCrcTables = std::array<std::array<uint16_t, 256>, kCrcSlices>;

// Table 0 holds the bitwise CRC of each byte placed in the high half. For example, for byte 1 the
// value 0x0100 shifts seven times to 0x8000, then the eighth shift gives 0x1021. Each further
// table advances the previous one by one zero byte: shift left eight and fold the byte pushed out
// back through table 0.
constexpr TCrcTables MakeCrcTables() {
    TCrcTables t{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        t[0][i] = crc;
    }
    // Table k accounts for a byte followed by k more bytes, which is what lets CalcCRC combine
    // eight table reads per step.
    for (int k = 1; k < kCrcSlices; ++k)
        for (unsigned i = 0; i < 256; ++i)
            t[k][i] = static_cast<uint16_t>((t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 8]);
    return t;
}

constexpr TCrcTables kCrcTables = MakeCrcTables();
// Uppercase only, so every hex text produced here is uppercase. FindRCFHead relies on this when
// matching packet numbers.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Returns -1 for anything that is not a hex digit in either case. IsHexDigit, AppendHexBytes and
// ParseHex all test for that negative value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Heads indexed by TAnswerKind.
constexpr std::string_view kHeads[kAnswerKindCount] = {
    "\001RID\002", "\001RCF\002", "\001WCF\002", "\001RDT\002", "\001EDT\002", "\001WDT\002",
};

// Fixed layouts of the write answers (positions counted from 1, SOH is 1).
constexpr size_t kWCFBodyEnd = 11;  // checksum over positions 2..11, digits at 12..15
constexpr size_t kWDTBodyEnd = 9;   // checksum over positions 2..9, digits at 10..13

// Characters from `pos` (1-based) on, at most `count`; empty if the frame is shorter.
std::string_view At(std::string_view frame, size_t pos, size_t count) {
    // A zero pos returns empty so that pos - 1 cannot wrap. substr limits count at the end of the
    // frame, so the result may be shorter than asked.
    if (pos == 0 || pos > frame.size()) return {};
    return frame.substr(pos - 1, count);
}

// Reads a hex field of exactly frame[pos..pos+width) (1-based) into `out`.
bool Field(std::string_view frame, size_t pos, size_t width, int& out) {
    const std::string_view text = At(frame, pos, width);
    // A field cut short by the end of the frame is rejected, so a truncated field is never read as
    // a smaller number.
    if (text.size() != width) return false;
    const auto value = ParseHex(text);
    if (!value) return false;
    out = static_cast<int>(*value);
    return true;
}

// Checks a body and the four digits after it. The body runs from position 2 to `bodyEnd`.
void Check(TAnswerCheck& check, std::string_view frame, size_t bodyEnd) {
    // A bodyEnd below 2 would mean an empty body, and one past the frame would mean a truncated
    // frame. In either case only CrcOk is set, and the other check fields keep their defaults.
    if (bodyEnd < 2 || bodyEnd > frame.size()) {
        check.CrcOk = false;
        return;
    }
    // The body covers positions 2..bodyEnd, leaving out SOH. For example, bodyEnd 11 gives a
    // 10-byte body starting at index 1.
    const std::string_view body = frame.substr(1, bodyEnd - 1);
    check.BodyLength = body.size();
    check.Computed = CalcCRC(body);
    check.Received = frame.substr(bodyEnd, kChecksumDigits);
    // Fewer than the full number of digits after the body leaves no parsed value, so CrcOk ends
    // false. ParseHex likewise rejects any non-hex digit.
    const auto received = check.Received.size() == kChecksumDigits ? ParseHex(check.Received) : std::nullopt;
    check.CrcOk = received && *received == check.Computed;
}

// Position (1-based) of the first EOT after the head; 0 if none.
size_t EndOfBody(std::string_view frame) {
    // The search starts past the head, so only EOT bytes after it count. The 1-based result is
    // also the body's end for Check, which means the EOT is part of the checksummed body, just as
    // in the bodies built here.
    const size_t eot = frame.find(EOT, kHeadLength);
    return eot == kNotFound ? 0 : eot + 1;
}

// Common start of the answers checked "command through the first EOT".
template <typename TAnswer>
size_t CheckToFirstEot(TAnswer& answer, std::string_view frame, TAnswerKind kind) {
    // Returns 0 for a frame of another kind or one without an EOT. In that case the answer keeps
    // its defaults, and every caller returns it as is.
    if (AnswerKindAt(frame) != kind) return 0;
    const size_t eot = EndOfBody(frame);
    if (eot == 0) return 0;
    Check(answer, frame, eot);
    return eot;
}

// Common start of the two write answers: checksum at fixed positions, status at 6-7.
// False when the frame is another answer.
template <typename TAnswer>
bool CheckWriteAnswer(TAnswer& answer, std::string_view frame, TAnswerKind kind, size_t bodyEnd) {
    // Status is read at positions 6-7 whatever the checksum result. It is empty if the frame ends
    // before them.
    if (AnswerKindAt(frame) != kind) return false;
    Check(answer, frame, bodyEnd);
    answer.Status = At(frame, 6, 2);
    return true;
}

}  // namespace

// ---- Checksum ----

uint16_t UpdateCRC(uint16_t crc, uint8_t byte) {
    // The high byte of crc, xored with the input byte, selects the table entry. That entry is
    // xored with the low byte shifted up.
    return static_cast<uint16_t>((crc << 8) ^ kCrcTables[0][((crc >> 8) ^ byte) & 0xFF]);
}

uint16_t CalcCRC(std::string_view body, uint16_t crc) {
    const auto* p = reinterpret_cast<const uint8_t*>(body.data());
    size_t n = body.size();
    const auto& t = kCrcTables;
    // Each pass folds in eight bytes. The two CRC bytes are xored into the first two data bytes,
    // and each byte goes through the table matching how many bytes follow it: t[7] for the first
    // and t[0] for the last. The result equals running UpdateCRC over the same eight bytes.
    for (; n >= kCrcSlices; n -= kCrcSlices, p += kCrcSlices) {
        crc = static_cast<uint16_t>(t[7][p[0] ^ (crc >> 8)] ^ t[6][p[1] ^ (crc & 0xFF)] ^ t[5][p[2]] ^
                                    t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]]);
    }
    // The remaining zero to seven bytes go through the one-byte step.
    for (; n > 0; --n) crc = UpdateCRC(crc, *p++);
    return crc;
}

// ---- Hexadecimal text ----

bool IsHexDigit(char c) {
    return HexValue(c) >= 0;
}

// Builds digits from the low nibble upward, prepending each one. The do-while makes 0 give "0".
// The text is zero-padded to width but never cut: ToHex(0x1A, 4) gives "001A", while
// ToHex(0x12345, 4) gives "12345".
std::string ToHex(unsigned value, int width) {
    std::string text;
    do {
        text.insert(text.begin(), kHexDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}

void AppendHex(std::string& out, std::string_view bytes) {
    const size_t start = out.size();
    // Grows the string once, then writes two digits per byte, high nibble first. For example, byte
    // 0x3C appends "3C".
    out.resize(start + 2 * bytes.size());
    char* p = out.data() + start;
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        *p++ = kHexDigits[b >> 4];
        *p++ = kHexDigits[b & 0xF];
    }
}

std::string BytesToHex(std::string_view bytes) {
    std::string text;
    AppendHex(text, bytes);
    return text;
}

// Reads whole digit pairs only, so an odd last character is ignored: "ABC" appends the single byte
// 0xAB. On a bad digit, out is shrunk back to its starting size, so no partial bytes remain, and
// the function returns false.
bool AppendHexBytes(Bytes& out, std::string_view text) {
    const size_t start = out.size();
    const size_t count = text.size() / 2;
    out.resize(start + count);
    for (size_t i = 0; i < count; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            out.resize(start);
            return false;
        }
        out[start + i] = static_cast<char>(high << 4 | low);
    }
    return true;
}

std::optional<Bytes> HexToBytes(std::string_view text) {
    Bytes bytes;
    if (!AppendHexBytes(bytes, text)) return std::nullopt;
    return bytes;
}

std::optional<unsigned> ParseHex(std::string_view text) {
    // Empty text is rejected, and so is text with more digits than an unsigned holds, so the
    // shifts cannot overflow. For example, "00FF" gives 255 and "1g" gives nullopt.
    if (text.empty() || text.size() > 2 * sizeof(unsigned)) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        const int digit = HexValue(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return value;
}

// ---- Requests ----

Bytes RequestBody(std::string_view command, std::string_view params, std::string_view data) {
    // The three extra bytes are STX, ETX and EOT.
    Bytes body;
    body.reserve(command.size() + params.size() + data.size() + 3);
    body.append(command);
    body += STX;
    body.append(params);
    body += ETX;
    body.append(data);
    body += EOT;
    return body;
}

Bytes FrameFromBody(std::string_view body) {
    Bytes frame;
    frame.reserve(body.size() + 1 + kChecksumDigits);
    frame += SOH;
    frame.append(body);
    // The checksum covers the body only, not SOH. A 16-bit value always fits in the four padded
    // digits.
    frame += ToHex(CalcCRC(body), kChecksumDigits);
    return frame;
}

std::string_view FrameBody(std::string_view frame) {
    // Undoes FrameFromBody by dropping SOH and the trailing checksum digits. The checksum is not
    // verified here. Input too short to hold both gives an empty view.
    if (frame.size() < 1 + kChecksumDigits) return {};
    return frame.substr(1, frame.size() - 1 - kChecksumDigits);
}

Bytes BuildRequest(std::string_view command, std::string_view params, std::string_view data) {
    return FrameFromBody(RequestBody(command, params, data));
}

Bytes BuildRID() {
    return BuildRequest("RID");
}

// which is sent as two hex digits. Because ToHex pads but never truncates, a value above 0xFF
// would produce more digits.
Bytes BuildRCF(int which) {
    return BuildRequest("RCF", ToHex(static_cast<unsigned>(which), 2));
}

// The parameters are the packet number and packet count as two digits each, then the size as four.
Bytes BuildWCF(int packetNo, int packetCount, int packetSize, std::string_view dataHex) {
    const std::string params = ToHex(static_cast<unsigned>(packetNo), 2) +
                               ToHex(static_cast<unsigned>(packetCount), 2) +
                               ToHex(static_cast<unsigned>(packetSize), 4);
    return BuildRequest("WCF", params, dataHex);
}

Bytes BuildWCFPacket(int packetNo, int packetCount, std::string_view packetBytes,
                     std::optional<uint16_t> imageCrc) {
    std::string data;
    data.reserve(2 * packetBytes.size() + kChecksumDigits);
    AppendHex(data, packetBytes);
    // size counts bytes, not hex characters. The image CRC adds 2 bytes, written as four digits.
    // For example, 16 packet bytes with a CRC give size 18 and 36 data characters.
    int size = static_cast<int>(packetBytes.size());
    if (imageCrc) {
        data += ToHex(*imageCrc, kChecksumDigits);
        size += 2;
    }
    return BuildWCF(packetNo, packetCount, size, data);
}

Bytes BuildSCF() {
    return BuildRequest("SCF");
}

Bytes BuildRDT() {
    return BuildRequest("RDT");
}

Bytes BuildWDT(int day, int month, int year, int hour, int minute, int second) {
    // Day, month, hour, minute and second take two digits each, and the year takes four.
    const auto hex2 = [](int v) { return ToHex(static_cast<unsigned>(v), 2); };
    return BuildRequest("WDT", hex2(day) + hex2(month) + ToHex(static_cast<unsigned>(year), 4) + hex2(hour) +
                                   hex2(minute) + hex2(second));
}

// Splits a date-time value with DecodeDate and DecodeTime, then sends the parts through the
// overload above.
Bytes BuildWDT(double dateTime) {
    const TDateParts d = DecodeDate(dateTime);
    const TTimeParts t = DecodeTime(dateTime);
    return BuildWDT(d.Day, d.Month, d.Year, t.Hour, t.Minute, t.Second);
}

Bytes BuildSDT() {
    return BuildRequest("SDT");
}

Bytes BuildEDT() {
    return BuildRequest("EDT");
}

// ---- Answers ----

std::string_view AnswerCommand(TAnswerKind kind) {
    // Returns the three letters between SOH and STX, such as "RCF". An out-of-range kind gives an
    // empty view.
    return kind >= 0 && kind < kAnswerKindCount ? kHeads[kind].substr(1, 3) : std::string_view{};
}

std::string_view AnswerHead(TAnswerKind kind) {
    return kind >= 0 && kind < kAnswerKindCount ? kHeads[kind] : std::string_view{};
}

TAnswerKind AnswerKindAt(std::string_view buffer, size_t pos) {
    // Requires SOH at pos and a complete head in the buffer. A head cut off at the end of the
    // buffer gives akNone, so a caller waits for more bytes.
    if (pos >= buffer.size() || buffer.size() - pos < kHeadLength || buffer[pos] != SOH) return akNone;
    const std::string_view head = buffer.substr(pos, kHeadLength);
    for (int k = 0; k < kAnswerKindCount; ++k)
        if (head == kHeads[k]) return static_cast<TAnswerKind>(k);
    return akNone;
}

size_t FindAnswerHead(std::string_view buffer, size_t from, TAnswerKind* kind) {
    // Tries each SOH from `from` onward, passing over SOH bytes that do not begin a known head, so
    // noise before an answer is skipped. kind is set to akNone when nothing is found.
    for (size_t pos = buffer.find(SOH, from); pos != kNotFound; pos = buffer.find(SOH, pos + 1)) {
        const TAnswerKind found = AnswerKindAt(buffer, pos);
        if (found != akNone) {
            if (kind) *kind = found;
            return pos;
        }
    }
    if (kind) *kind = akNone;
    return kNotFound;
}

// Finds only the given kind's head. An invalid kind has an empty head and gives kNotFound instead
// of matching at `from`.
size_t FindAnswerHead(std::string_view buffer, TAnswerKind kind, size_t from) {
    const std::string_view head = AnswerHead(kind);
    if (head.empty()) return kNotFound;
    return buffer.find(head, from);
}

// Matches the RCF head followed by the packet number as two uppercase hex digits. For example,
// packet 10 must be followed by "0A"; lowercase digits do not match.
size_t FindRCFHead(std::string_view buffer, int packetNo, size_t from) {
    if (packetNo < 0 || packetNo > 0xFF) return kNotFound;
    const auto n = static_cast<unsigned>(packetNo);
    const char head[] = {SOH, 'R', 'C', 'F', STX, kHexDigits[n >> 4], kHexDigits[n & 0xF]};
    return buffer.find(std::string_view(head, sizeof head), from);
}

size_t AnswerLength(std::string_view buffer) {
    const TAnswerKind kind = AnswerKindAt(buffer);
    if (kind == akNone) return 0;
    // The usual length runs through the first EOT plus the checksum digits. A result of 0 means
    // there is no answer at the start of the buffer, or it is not complete yet.
    const size_t eot = buffer.find(EOT, kHeadLength);
    if (eot == kNotFound) return 0;
    size_t length = eot + 1 + kChecksumDigits;
    // The write answers carry their checksum at fixed positions; never cut before them.
    if (kind == akWCF) length = std::max(length, kWCFBodyEnd + kChecksumDigits);
    // For example, a WCF answer whose first EOT is at index 5 would measure 10, but it is raised
    // to 15 so the fixed-position checksum is included.
    if (kind == akWDT) length = std::max(length, kWDTBodyEnd + kChecksumDigits);
    // Returns 0 until the buffer holds the whole answer, never a length past the buffer's end.
    return buffer.size() >= length ? length : 0;
}

TRIDAnswer ParseRIDAnswer(std::string_view frame) {
    TRIDAnswer answer;
    const size_t eot = CheckToFirstEot(answer, frame, akRID);
    if (eot == 0) return answer;
    // Text is everything between the head and the EOT, excluding both.
    answer.Text = frame.substr(kHeadLength, eot - 1 - kHeadLength);
    return answer;
}

TRCFAnswer ParseRCFAnswer(std::string_view frame) {
    TRCFAnswer answer;
    const size_t eot = CheckToFirstEot(answer, frame, akRCF);
    if (eot == 0) return answer;
    // Packet number 6-7, count 8-9, size 10-13, separator 14, data from 15 to before EOT.
    constexpr size_t kDataStart = 15;
    // eot >= 15 ensures the EOT does not come before the data start. A field that fails to parse
    // marks the answer bad through CrcOk.
    const bool fields = eot >= kDataStart && Field(frame, 6, 2, answer.PacketNo) &&
                        Field(frame, 8, 2, answer.PacketCount) && Field(frame, 10, 4, answer.PacketSize);
    if (!fields) {
        answer.CrcOk = false;
        return answer;
    }
    answer.DataHex = frame.substr(kDataStart - 1, eot - kDataStart);
    // Only the even-length prefix of the data is checked for hex digits, so an odd last character
    // is not tested.
    const size_t evenLength = answer.DataHex.size() & ~size_t{1};
    for (size_t i = 0; i < evenLength; ++i)
        if (!IsHexDigit(answer.DataHex[i])) answer.CrcOk = false;
    return answer;
}

TWCFAnswer ParseWCFAnswer(std::string_view frame) {
    TWCFAnswer answer;
    // Only a WCF frame reaches the field read. RequestedPacket at positions 9-10 must parse, or
    // CrcOk is cleared. A frame of another kind leaves the answer at its defaults.
    if (CheckWriteAnswer(answer, frame, akWCF, kWCFBodyEnd) && !Field(frame, 9, 2, answer.RequestedPacket))
        answer.CrcOk = false;
    return answer;
}

TWDTAnswer ParseWDTAnswer(std::string_view frame) {
    TWDTAnswer answer;
    CheckWriteAnswer(answer, frame, akWDT, kWDTBodyEnd);
    return answer;
}

TRDTAnswer ParseRDTAnswer(std::string_view frame) {
    TRDTAnswer answer;
    const size_t eot = CheckToFirstEot(answer, frame, akRDT);
    if (eot == 0) return answer;
    // Day 6-7, month 8-9, year 10-13, hour 14-15, minute 16-17, second 18-19, all before EOT.
    const bool fields = eot > 19 && Field(frame, 6, 2, answer.Day) && Field(frame, 8, 2, answer.Month) &&
                        Field(frame, 10, 4, answer.Year) && Field(frame, 14, 2, answer.Hour) &&
                        Field(frame, 16, 2, answer.Minute) && Field(frame, 18, 2, answer.Second);
    // The fields expression needs the EOT past position 19, so all six fields lie before it. Any
    // field failing to parse clears CrcOk.
    if (!fields) answer.CrcOk = false;
    return answer;
}

TEDTAnswer ParseEDTAnswer(std::string_view frame) {
    TEDTAnswer answer;
    const size_t eot = CheckToFirstEot(answer, frame, akEDT);
    if (eot == 0) return answer;
    // Code is at most two characters after the head, and fewer if the EOT comes sooner.
    answer.Code = frame.substr(kHeadLength, std::min<size_t>(2, eot - 1 - kHeadLength));
    return answer;
}

// Lays out the answer side of the protocol: command, STX, content, EOT, framed with SOH and the
// CRC. Unlike a request body, there is no ETX.
Bytes BuildAnswer(std::string_view command, std::string_view content) {
    Bytes body;
    body.reserve(command.size() + content.size() + 2);
    body.append(command);
    body += STX;
    body.append(content);
    body += EOT;
    return FrameFromBody(body);
}

// ---- Identification text ----

std::optional<TDeviceInfo> ParseIdentification(std::string_view text) {
    // Expects the form "<name> v<version> <dd.mm.yyyy>". The first " v" splits the name from the
    // rest, so a later " v" in the text does not matter.
    const size_t v = text.find(" v");
    if (v == kNotFound) return std::nullopt;
    const std::string_view rest = text.substr(v + 2);
    const size_t space = rest.find(' ');
    if (space == kNotFound) return std::nullopt;
    const std::string_view versionText = rest.substr(0, space);
    const std::string_view dateText = rest.substr(space + 1);

    const std::optional<int> version = ParseVersionNumber(versionText);
    if (!version) return std::nullopt;

    // Strictly dd.mm.yyyy.
    if (dateText.size() != 10 || dateText[2] != '.' || dateText[5] != '.') return std::nullopt;
    int parts[3] = {};
    const size_t starts[3] = {0, 3, 6};
    const size_t widths[3] = {2, 2, 4};
    // Each part must be all digits before from_chars runs, so the conversion cannot fail or stop
    // early. For example, "07.03.2015" gives 7, 3 and 2015.
    for (int i = 0; i < 3; ++i) {
        const std::string_view part = dateText.substr(starts[i], widths[i]);
        for (const char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        std::from_chars(part.data(), part.data() + part.size(), parts[i]);
    }
    // TryEncodeDate takes year, month, day. A date that passes the digit checks but does not
    // exist, such as 31.02.2015, is rejected here if TryEncodeDate refuses it.
    const auto date = TryEncodeDate(parts[2], parts[1], parts[0]);
    if (!date) return std::nullopt;

    TDeviceInfo info;
    // The name is the text before " v", cut to kDeviceNameLength characters.
    info.Name = std::string(text.substr(0, std::min<size_t>(v, kDeviceNameLength)));
    info.Version = *version;
    info.Date = *date;
    return info;
}

}  // namespace velor
