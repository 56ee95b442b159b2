/*
 * Fixes the signal's payload types as boolean, integer and boolean, in order.
 */
#include "slots/util/SlotsAnticipationSignal.h"

namespace lumi {

SlotsAnticipationSignal::SlotsAnticipationSignal()
    : BaseSignal(ValueType::boolean(), ValueType::int32(), ValueType::boolean()) {}

}  // namespace lumi
