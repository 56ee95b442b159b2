#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/value/ByteArray.h"

namespace lumi {

// The standard CRC-32 (reflected polynomial 0xEDB88320). Passing an earlier result as crc
// continues that checksum over further data.
class CRC32 {
public:
    // Over the first numChars UTF-16 code units of the text (0, or more than there are: all),
    // each unit contributing its low 8 bits.
    static uint32_t checkSum(std::string_view text, std::size_t numChars = 0, uint32_t crc = 0);
    // Over the first numBytes bytes (0, or more than there are: all).
    static uint32_t checkSumBytes(const ByteArray& bytes, std::size_t numBytes = 0, uint32_t crc = 0);
};

}  // namespace lumi
