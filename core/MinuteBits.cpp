#include "core/MinuteBits.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELOR_AVX2_BITS 1
#include <immintrin.h>
#endif

namespace velor {
namespace {

// Eight minutes are read and written as one 64-bit word, the first minute lowest.
static_assert(std::endian::native == std::endian::little);

constexpr uint64_t kLowBits = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;
// Multiplying eight 0/1 bytes by this gathers byte l into bit 56 + l without carries.
constexpr uint64_t kGather = 0x0102040810204080ULL;
// Byte l of a byte repeated eight times keeps bit l.
constexpr uint64_t kBitOfEachByte = 0x8040201008040201ULL;

// The portable form: one multiply gathers (or one mask spreads) eight minutes.
void PackWords(const uint8_t* minutes, uint8_t* packed, size_t packedBytes) {
    for (size_t k = 0; k < packedBytes; ++k) {
        uint64_t eight;
        std::memcpy(&eight, minutes + 8 * k, sizeof eight);
        packed[k] = static_cast<uint8_t>(((eight & kLowBits) * kGather) >> 56);
    }
}

void UnpackWords(const uint8_t* packed, uint8_t* minutes, size_t packedBytes) {
    for (size_t k = 0; k < packedBytes; ++k) {
        const uint64_t bits = (packed[k] * kLowBits) & kBitOfEachByte;
        // A non-zero byte plus 0x7F reaches its top bit and never carries out of the byte.
        const uint64_t eight = ((bits + ~kHighBits) & kHighBits) >> 7;
        std::memcpy(minutes + 8 * k, &eight, sizeof eight);
    }
}

#ifdef VELOR_AVX2_BITS

constexpr size_t kAvxPackedBytes = 4;  // 32 minutes per step

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Each minute's lowest bit moved to the top of its byte, then all 32 top bits at once.
__attribute__((target("avx2"))) size_t PackAvx2(const uint8_t* minutes, uint8_t* packed, size_t packedBytes) {
    size_t k = 0;
    for (; k + kAvxPackedBytes <= packedBytes; k += kAvxPackedBytes) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(minutes + 8 * k));
        const auto bits = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(v, 7)));
        std::memcpy(packed + k, &bits, sizeof bits);
    }
    return k;
}

// Every packed byte repeated over its eight minutes, each keeping its own bit.
__attribute__((target("avx2"))) size_t UnpackAvx2(const uint8_t* packed, uint8_t* minutes,
                                                  size_t packedBytes) {
    const __m256i repeat = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                            2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i bitOfEachByte = _mm256_set1_epi64x(static_cast<long long>(kBitOfEachByte));
    const __m256i one = _mm256_set1_epi8(1);
    size_t k = 0;
    for (; k + kAvxPackedBytes <= packedBytes; k += kAvxPackedBytes) {
        uint32_t four;
        std::memcpy(&four, packed + k, sizeof four);
        const __m256i spread = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(four)), repeat);
        const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(spread, bitOfEachByte), bitOfEachByte);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(minutes + 8 * k), _mm256_and_si256(set, one));
    }
    return k;
}

#endif

}  // namespace

void PackMinuteBits(const uint8_t* minutes, uint8_t* packed, size_t packedBytes) {
    size_t done = 0;
#ifdef VELOR_AVX2_BITS
    if (HasAvx2()) done = PackAvx2(minutes, packed, packedBytes);
#endif
    PackWords(minutes + 8 * done, packed + done, packedBytes - done);
}

void UnpackMinuteBits(const uint8_t* packed, uint8_t* minutes, size_t packedBytes) {
    size_t done = 0;
#ifdef VELOR_AVX2_BITS
    if (HasAvx2()) done = UnpackAvx2(packed, minutes, packedBytes);
#endif
    UnpackWords(packed + done, minutes + 8 * done, packedBytes - done);
}

}  // namespace velor
