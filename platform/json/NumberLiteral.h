#pragma once

#include <string_view>

#include "platform/value/Value.h"

namespace lumi::json {

enum class NumberLiteralStatus { Ok, OutOfRange, Malformed };

// The value of a number as JSON writes it (-? digits (. digits)? ([eE] [+-]? digits)?), the
// one reading both JSON readers share:
// - an integer (no fraction, no exponent) that fits 64 bits is an Integer, exactly; "-0" is the
//   Double -0.0, and a larger integer the nearest Double;
// - any other number is the nearest Double, and one too small for a double is a zero of its
//   sign; one too large is OutOfRange.
// Malformed is for a text that is not such a literal as a whole.
NumberLiteralStatus readNumberLiteral(std::string_view literal, Value& out);

}  // namespace lumi::json
