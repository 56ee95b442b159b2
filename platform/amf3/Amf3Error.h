#pragma once

#include <cstddef>
#include <string>

namespace lumi {

// Why an AMF3 value could not be read or written, and the byte offset of the item that failed
// (in the input when reading, in the output so far when writing).
struct Amf3Error {
    std::string message;
    std::size_t offset = 0;

    // "<message> at offset <offset>", for logs and tools.
    std::string describe() const { return message + " at offset " + std::to_string(offset); }
};

}  // namespace lumi
