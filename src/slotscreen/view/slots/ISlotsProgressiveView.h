#pragma once

#include <cstdint>

namespace lumi {

// The progressive-jackpot banner of the control bar; the slot-extras library owns the real one.
class ISlotsProgressiveView {
public:
    virtual ~ISlotsProgressiveView() = default;

    // The line bet reached the machine's minimum progressive bet.
    virtual void onEligible() = 0;
    // The line bet fell below it.
    virtual void onNotEligible() = 0;
    virtual void showNotEligible() = 0;
    virtual void playWinner(int32_t tier) = 0;
    virtual void resetWinner(int32_t tier) = 0;
};

}  // namespace lumi
