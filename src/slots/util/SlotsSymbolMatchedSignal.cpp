#include "slots/util/SlotsSymbolMatchedSignal.h"

namespace lumi {

// A symbol object travels as an application object in a value.
SlotsSymbolMatchedSignal::SlotsSymbolMatchedSignal()
    : BaseSignal(ValueType("BaseSymbol", [](const Value& v) { return v.asHost() != nullptr; })) {}

}  // namespace lumi
