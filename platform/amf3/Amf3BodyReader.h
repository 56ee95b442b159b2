#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

// What the reader of an externalizable class's body can read: the class wrote its body itself,
// so only the class knows its layout. Every call checks the bounds of the input; a failure ends
// the whole read with an error at the current offset (the call does not return).
class Amf3BodyReader {
public:
    virtual ~Amf3BodyReader() = default;

    // One AMF3 value, sharing the reference tables of the enclosing read.
    virtual Value readValue() = 0;
    virtual uint8_t readU8() = 0;
    virtual uint32_t readU29() = 0;
    virtual double readDouble() = 0;
    // A string in the string-table encoding (not preceded by a marker).
    virtual std::string readUtf8() = 0;
    virtual std::span<const uint8_t> readBytes(std::size_t count) = 0;
    // Ends the read with this message at the current offset.
    [[noreturn]] virtual void fail(const std::string& message) = 0;
};

}  // namespace lumi
