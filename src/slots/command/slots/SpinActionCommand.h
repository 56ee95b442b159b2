#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "slots/command/slots/BaseSlotsActionCommand.h"

namespace lumi {

class SpinAction;

// Another player's spin: their seat takes the spin's ending chips and the bank model announces
// the spin's total, its best outcome's first symbol and its result class (SpinAction's
// RESULT_ constants). The signed-in player's own spins are shown from the spin answer, so
// their action is only done.
class SpinActionCommand : public BaseSlotsActionCommand {
public:
    // A total of at least this many times the total bet is a big win.
    static constexpr double BIG_WIN_THRESHOLD_MULTIPLIER = 2;

    struct Summary {
        double total = 0;
        // The first symbol of the outcome with the highest payout (the earlier on a tie);
        // none when no outcome with symbols was the best so far.
        std::optional<std::string> symbol;
        uint32_t result = 0;
    };
    // The summary of a spin's wins: a bonus result makes class 4 and free spins class 3,
    // whatever the total; otherwise 2 from twice the total bet on, 1 above it, else 0 (a win
    // equal to the bet is a loss, and so is a spin that won nothing).
    static Summary summarize(const SpinAction& spin);

    void execute() override;
};

}  // namespace lumi
