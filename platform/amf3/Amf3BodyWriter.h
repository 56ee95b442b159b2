#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// What the writer of an externalizable class's body can write; the counterpart of
// Amf3BodyReader. A failure ends the whole write with an error (the call does not return).
class Amf3BodyWriter {
public:
    virtual ~Amf3BodyWriter() = default;

    // One AMF3 value, sharing the reference tables of the enclosing write.
    virtual void writeValue(const Value& value) = 0;
    virtual void writeU8(uint8_t byte) = 0;
    virtual void writeU29(uint32_t value) = 0;
    virtual void writeDouble(double value) = 0;
    // A string in the string-table encoding (not preceded by a marker).
    virtual void writeUtf8(std::string_view text) = 0;
    virtual void writeBytes(std::span<const uint8_t> bytes) = 0;
    [[noreturn]] virtual void fail(const std::string& message) = 0;
};

}  // namespace lumi
