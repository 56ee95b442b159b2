#pragma once

#include "platform/value/Value.h"

namespace lumi {

// The value a view's incrementContextValue stores: a whole number within the 32-bit signed
// range gives the sum with its fraction dropped, wrapping as a 32-bit integer does (3 + 0.5
// gives 3); anything else is read as a number first (the text "2.5" plus 1 gives 3.5, nothing
// set gives not a number).
Value incrementedContextValue(const Value& current, double amount);

}  // namespace lumi
