#pragma once

#include <string>

#include "platform/value/Value.h"

namespace lumi {

// The text form of a value where it goes into a form field or a query: texts as they are,
// numbers as JavaScript prints them ("7", "0.5", "1e+21", "NaN"), true and false, "null",
// "undefined", dates as their milliseconds, lists as their elements joined by ",", bytes as
// their text and any other object as "[object Object]".
std::string valueText(const Value& value);

}  // namespace lumi
