#include "slots/states/slots/SlotsBaseSpinState.h"

#include "platform/value/Value.h"
#include "server/serialization/Serialization.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"

namespace lumi {

void SlotsBaseSpinState::clearLocalVars() {
    if (!spinResponse) return;
    // Emptied, not only let go: whoever still holds the answer must not act on a spin that
    // belongs to a visit that is over.
    Serialization::disposeObject(Value(std::shared_ptr<HostObject>(spinResponse)));
    spinResponse.reset();
}

}  // namespace lumi
