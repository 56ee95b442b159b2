#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The conversions between dynamic values that data-driven code relies on, defined as the
// game's data expects them (the rules of the scripting languages its server and tools share).
class Coercion {
public:
    // A text as a number: with surrounding white space removed, the empty text gives 0; a
    // decimal number with optional sign, fraction and exponent, "Infinity" with optional sign,
    // or a hexadecimal number after "0x" gives its value; any other text gives NaN.
    static double textToNumber(std::string_view text);

    // Any value as a number: undefined gives NaN, null 0, booleans 1 and 0, texts as above,
    // dates their milliseconds; containers and objects go through their text form, so an empty
    // list gives 0 and a list of one number that number.
    static double toNumber(const Value& v);

    // The 32-bit conversions: NaN and the infinities give 0; other numbers lose their fraction
    // and wrap modulo 2^32. No out-of-range double is ever cast.
    static int32_t toInt32(double d);
    static uint32_t toUint32(double d);
    static int32_t toInt32(const Value& v);
    static uint32_t toUint32(const Value& v);

    // Truth of a value: false for false, 0, NaN, null, undefined, the empty text and the texts
    // "false" and "0" (data written by people says "false" and means it); true otherwise.
    static bool toBoolean(const Value& v);
    static bool textToBoolean(std::string_view text);

    // A value as text: numbers as the shortest text that reads back the same ("12", "1.5",
    // "1e+21"), null as "null", lists as their elements joined by ",", objects as
    // "[object Object]", application objects by their own description.
    static std::string toText(const Value& v);
    static std::string numberToText(double d);

    // Whether the value is a Boolean, a number or a text (null is none of them).
    static bool isPrimitiveValue(const Value& v);
};

}  // namespace lumi
