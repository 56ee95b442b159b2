#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/reflect/ReflectType.h"
#include "platform/value/Value.h"

namespace lumi {

// The rules by which a value from data becomes a property's or an argument's kind, in one
// place (the README repeats them as a table). Every rule refuses what it cannot read exactly;
// nothing is cast out of range and nothing is guessed.
//
// - Number: numbers as they are (NaN included: some classes read it as "unset"); texts read by
//   NumberText::parse ("12", " 1.5", "0x1A", "Infinity", "" as 0), except a text that reads
//   as NaN, which is refused.
// - Integer: the same, truncated toward zero, refused unless finite and within the C++
//   type's range.
// - Flag: flags; numbers other than NaN (0 is false, anything else true); the texts "true"
//   and "false".
// - Text: texts; numbers in their shortest round-trip form ("12", "1.5", "1e+21").
// - Color: whole numbers from 0 to 0xFFFFFFFF; texts "0x" followed by one to eight hex digits,
//   or "#" followed by exactly six.
// - Choice: one of the names the enumeration declares, exactly.
// - Point and Rectangle: a created point or rectangle, or a plain object whose "x" and "y"
//   (and "width" and "height") are all present and read as numbers.
// - List: an array or a vector; PlainObject: a plain object; Xml: an XML value; each kept as
//   it stands. Value: anything as it stands.
// - Instance: an object of the declared class or one derived from it.
// - null is taken only where the type is nullable (object references, optional rectangles,
//   lists, plain objects, XML and values) and refused everywhere else.
class ReflectConversion {
public:
    static std::optional<double> toNumber(const Value& v);
    static std::optional<int64_t> toSigned(const Value& v, int digits);
    static std::optional<uint64_t> toUnsigned(const Value& v, int digits);
    static std::optional<bool> toFlag(const Value& v);
    static std::optional<std::string> toText(const Value& v);
    static std::optional<uint32_t> toColor(const Value& v);
    static std::optional<long long> toChoice(const Value& v, std::span<const ReflectChoice> choices);
    static std::optional<Point> toPoint(const Value& v);
    static std::optional<Rectangle> toRectangle(const Value& v);
    static bool isList(const Value& v);

    // What properties give back: points and rectangles as plain objects ({x, y, width,
    // height}), which the setters and the expression evaluator both read.
    static Value fromPoint(const Point& p);
    static Value fromRectangle(const Rectangle& r);
    static std::optional<std::string_view> choiceName(long long value, std::span<const ReflectChoice> choices);

    // For messages: the kind of a value and, for short scalars, the value itself, clipped and
    // with control characters escaped ("text \"abc\"", "number 7", "list").
    static std::string describeValue(const Value& v);
    // A name from data, quoted, clipped and escaped, safe to put in a message.
    static std::string quote(std::string_view text);
};

}  // namespace lumi
