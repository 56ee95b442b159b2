#pragma once

#include <cstdint>

namespace lumi {

// The type marker that starts every AMF3 value.
enum class Amf3Marker : uint8_t {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUint = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

// The range of the 29-bit signed integer type; anything outside travels as a double.
inline constexpr int64_t kAmf3IntegerMin = -(int64_t{1} << 28);
inline constexpr int64_t kAmf3IntegerMax = (int64_t{1} << 28) - 1;
// Lengths, counts and reference indices share a U29 with one flag bit.
inline constexpr uint32_t kAmf3LengthMax = (uint32_t{1} << 28) - 1;
// Containers may nest this deep, counting those reached through references.
inline constexpr std::size_t kAmf3MaxDepth = 512;

}  // namespace lumi
