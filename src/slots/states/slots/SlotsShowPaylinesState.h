#pragma once

#include <functional>
#include <string>

#include "slots/util/statemachine/VTGState.h"

namespace lumi {

// The states that show the winning paylines, "show_paylines" and "free_spins_show_paylines".
// highlightOutcomesHandler is set once, to the paid-spin or the free-spin highlighter, and
// the slot flow's win celebration calls the current state's.
class SlotsShowPaylinesState : public VTGState {
public:
    explicit SlotsShowPaylinesState(std::string name) : VTGState(std::move(name)) {}

    std::function<void()> highlightOutcomesHandler;
};

}  // namespace lumi
