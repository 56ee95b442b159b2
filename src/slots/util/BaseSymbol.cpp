/*
 * Turns touch off at construction, so new symbols take no touches.
 */
#include "slots/util/BaseSymbol.h"

#include "slots/dataModel/spec/Symbol.h"

namespace lumi {

BaseSymbol::BaseSymbol() { setTouchable(false); }

}  // namespace lumi
