#pragma once

#include <string>

#include "platform/value/Value.h"

namespace lumi {

// The value rules of expressions, which the data model shares: truth, reading as a number,
// text form, loose equality and ordering. Values are numbers, texts, flags, null, absent
// (undefined), objects (controls, data models, records, lists) and callbacks.
class EvalValues {
public:
    // Every value but false, 0, NaN, the empty text, null and absent ("0" and "false" are true).
    static bool truthy(const Value& v);
    // A text with surrounding white space ignored ("" reads 0, "0x1F" 31, "Infinity"), true 1,
    // false 0, null 0, absent NaN; an object reads as its text form does.
    static double toNumber(const Value& v);
    // Numbers in their shortest form ("5", "0.5", "1e+21", "1e-7", "NaN", "-Infinity"),
    // "true", "false", "null", "undefined"; objects by their own description.
    static std::string toText(const Value& v);
    // Whether the text reads as a number (not NaN).
    static bool readsAsNumber(std::string_view text);

    // ==: 5 and "5", 0 and false, null and absent are equal; NaN equals nothing; objects and
    // callbacks compare by identity.
    static bool looseEquals(const Value& a, const Value& b);
    // <, <=, >, >=: two texts by UTF-16 code units, anything else as numbers (false with NaN).
    enum class Order { Less, LessOrEqual, Greater, GreaterOrEqual };
    static bool compare(const Value& a, const Value& b, Order order);

    // Whether the value is an object (a container or an application object), whose text form
    // stands for it in "+" and in comparisons with texts and numbers.
    static bool isObject(const Value& v);
    // Where an object lives, for identity: an object the by-name registry wraps by the object
    // it holds (two wrappings of one control are one object), any other by its container or
    // host; null for everything else.
    static const void* identityOf(const Value& v);
    // A callback: a function held as a value.
    static bool isCallback(const Value& v);
};

}  // namespace lumi
