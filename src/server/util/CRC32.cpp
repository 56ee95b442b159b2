/*
 * Computes CRC-32 with a 256-entry table built at compile time, one byte per step.
 */
#include "server/util/CRC32.h"

#include <array>

#include "platform/value/Utf16.h"

namespace lumi {

namespace {

constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // One pass per bit: the lowest bit is shifted out and, when set, folds the polynomial in.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();

uint32_t step(uint32_t reg, uint32_t b) { return kTable[(reg ^ b) & 0xFF] ^ (reg >> 8); }

}  // namespace

uint32_t CRC32::checkSum(std::string_view text, std::size_t numChars, uint32_t crc) {
    // Undoes the final inversion of an earlier result, so checksums chain; a crc of 0 starts from
    // 0xFFFFFFFF.
    uint32_t reg = ~crc;
    std::size_t seen = 0;
    forEachUtf16Unit(text, [&](char16_t unit) {
        // The walk cannot be stopped from here, so later units are ignored.
        if (numChars != 0 && seen >= numChars) return;
        reg = step(reg, unit);
        ++seen;
    });
    return ~reg;
}

uint32_t CRC32::checkSumBytes(const ByteArray& bytes, std::size_t numBytes, uint32_t crc) {
    const std::size_t n = numBytes == 0 || numBytes > bytes.size() ? bytes.size() : numBytes;
    uint32_t reg = ~crc;
    for (std::size_t i = 0; i < n; ++i) reg = step(reg, bytes.bytes[i]);
    return ~reg;
}

}  // namespace lumi
