#include "slots/util/SlotsSymbolStoppedSignal.h"

namespace lumi {

// A display object travels as an application object in a value.
SlotsSymbolStoppedSignal::SlotsSymbolStoppedSignal()
    : BaseSignal(ValueType("DisplayObject", [](const Value& v) { return v.asHost() != nullptr; })) {}

}  // namespace lumi
