/*
 * Fixes the payload types: an integer, then any value.
 */
#include "slots/util/SlotsFakeAnticipationSignal.h"

namespace lumi {

SlotsFakeAnticipationSignal::SlotsFakeAnticipationSignal() : BaseSignal(ValueType::int32(), ValueType::any()) {}

}  // namespace lumi
