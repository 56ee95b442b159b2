#pragma once

#include <string>

#include "platform/signal/ValueType.h"

namespace lumi::signal_types {

// An object of an application record class; subclasses pass too, so the test is only that it
// is an object. The name is the key under which a bound command receives the value.
ValueType record(std::string className);
// A function value (a callback handed along with a dispatch).
ValueType function();
// A point given as an object with x and y.
ValueType point();

}  // namespace lumi::signal_types
