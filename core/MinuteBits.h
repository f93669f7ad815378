// Minute bytes (0 open, 1 closed) to bits and back, eight minutes to a byte: minute
// 8k + b is bit b of byte k. Only a minute byte's lowest bit counts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velor {

// `packedBytes` bytes of bits from 8 x `packedBytes` minute bytes.
void PackMinuteBits(const uint8_t* minutes, uint8_t* packed, size_t packedBytes);
// 8 x `packedBytes` minute bytes, each 0 or 1, from `packedBytes` bytes of bits.
void UnpackMinuteBits(const uint8_t* packed, uint8_t* minutes, size_t packedBytes);

}  // namespace velor
