#pragma once

namespace lumi {

// The pick counters of a slot control bar, as a bonus game drives them: the pick-win counter,
// the picks used and allowed, and the pick controls themselves.
class ISlotsPickControls {
public:
    virtual ~ISlotsPickControls() = default;

    virtual void showPickControls() = 0;
    virtual void hidePickControls() = 0;
    virtual void setPickBonusWinAmount(double amount) = 0;
    virtual void setPicksUsedAmount(double amount) = 0;
    virtual void setPicksTotalAmount(double amount) = 0;
    // Ends the running pick-win count at its target.
    virtual void quickBangPickOdometer() = 0;
};

}  // namespace lumi
