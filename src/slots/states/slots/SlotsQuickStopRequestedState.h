#pragma once

#include <string>

#include "slots/util/statemachine/VTGState.h"

namespace lumi {

// The state the slot flow stands in after the player asked the reels to stop early,
// "quick_stop_requested". It adds nothing to VTGState: the class names the state for its
// handlers.
class SlotsQuickStopRequestedState : public VTGState {
public:
    explicit SlotsQuickStopRequestedState(std::string name) : VTGState(std::move(name)) {}
};

}  // namespace lumi
