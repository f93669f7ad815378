// Frame codec of the ZK400 serial protocol: control characters, hexadecimal
// text, CRC-16/XMODEM, request builders and answer parsers. Pure logic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

using Bytes = std::string;  // frames and images travel as byte strings

constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char EOT = 0x04;

uint16_t UpdateCRC(uint16_t crc, uint8_t byte);
uint16_t CalcCRC(std::string_view body, uint16_t crc = 0);

// Uppercase, zero-padded to `width` digits.
std::string ToHex(unsigned value, int width);
std::string BytesToHex(std::string_view bytes);
// Pairs of hex digits to bytes; a trailing odd character is ignored.
// Returns nullopt when any pair is not two hex digits (either case).
std::optional<Bytes> HexToBytes(std::string_view text);
// A fixed-width hex field; nullopt when a character is not a hex digit.
std::optional<unsigned> ParseHex(std::string_view text);

// Requests: SOH, command, STX, params, ETX, data, EOT, four checksum digits.
Bytes BuildRequest(std::string_view command, std::string_view params = {}, std::string_view data = {});
Bytes BuildRID();
Bytes BuildRCF(int which);  // 0 first packet, 1 next, 2 the one requested last
Bytes BuildWCF(int packetNo, int packetCount, int packetSize, std::string_view dataHex);
Bytes BuildSCF();
Bytes BuildRDT();
Bytes BuildWDT(int day, int month, int year, int hour, int minute, int second);
Bytes BuildSDT();
Bytes BuildEDT();

}  // namespace velor
