#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/value/Value.h"
#include "slots/util/statemachine/VTGState.h"

namespace lumi {

// The big-win state, "big_win". highlightOutcomesHandler highlights the current result's
// winning outcomes: the slot flow sets it once and calls it when the state is entered.
// feedAmount and openGraphObject are what the slot flow may keep for sharing the win during
// one visit; leaving the state clears them.
class SlotsBigWinState : public VTGState {
public:
    explicit SlotsBigWinState(std::string name) : VTGState(std::move(name)) {}

    std::function<void()> highlightOutcomesHandler;
    int32_t feedAmount = 0;
    Value openGraphObject;

protected:
    void clearLocalVars() override {
        feedAmount = 0;
        openGraphObject = Value();
    }
};

}  // namespace lumi
