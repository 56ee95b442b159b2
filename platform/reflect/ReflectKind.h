#pragma once

#include <cstdint>
#include <utility>

#include "platform/value/Value.h"

namespace lumi {

// What a property, a constructor argument or an operation argument takes. The conversion from
// data into each kind is written down in ReflectCodec.h (and the facility's README).
enum class ReflectKind {
    Number,       // a real number
    Integer,      // a whole number within the C++ type's range
    Flag,         // true or false
    Text,         // a text
    Color,        // 0xRRGGBB (or 0xAARRGGBB where the class says so)
    Choice,       // one text out of a fixed list (an enumeration)
    Point,        // x, y
    Rectangle,    // x, y, width, height
    List,         // an array or vector value, kept as it stands
    PlainObject,  // a plain object value, kept as it stands
    Xml,          // an XML document value
    Value,        // any value, kept as it stands
    Instance,     // an object of a registered class (or of a class derived from it)
};

// "number", "integer", "flag", "text", "color", "choice", "point", "rectangle", "list",
// "plain object", "XML", "value", "instance".
const char* reflectKindName(ReflectKind kind);

// A colour as a declared type: the kind Color for a property whose C++ type is a plain
// unsigned number (`.property<RgbColor>("color", &Quad::color, &Quad::setColor)`).
struct RgbColor {
    uint32_t value = 0;
    RgbColor() = default;
    RgbColor(uint32_t v) : value(v) {}  // implicit both ways, so getters and setters take it
    operator uint32_t() const { return value; }
};

// Declared types for Value properties and arguments that take only one kind of value as it
// stands: `.property<ListValue>("data", ...)` refuses anything but a list (or null).
struct ListValue {
    Value value;
    ListValue() = default;
    ListValue(Value v) : value(std::move(v)) {}
    operator Value() const { return value; }
};
struct PlainObjectValue {
    Value value;
    PlainObjectValue() = default;
    PlainObjectValue(Value v) : value(std::move(v)) {}
    operator Value() const { return value; }
};
struct XmlValue {
    Value value;
    XmlValue() = default;
    XmlValue(Value v) : value(std::move(v)) {}
    operator Value() const { return value; }
};

}  // namespace lumi
