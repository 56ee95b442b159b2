#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/ActionData.h"
#include "server/dataModel/action/ButtonEnabler.h"
#include "server/dataModel/action/HandActionData.h"

namespace lumi {

// An event of one hand of one seat (seat 0 is the dealer, 1 to 7 the players; hands 0 to 3),
// with the buttons that hand may use after it. A record that is only this names no command
// of its own: it gets the table's bookkeeping.
class HandAction : public ActionData, public HandActionData, public ButtonEnabler {
    LUMI_RECORD(HandAction)

    std::optional<std::vector<std::string>> enabledButtons;

    int32_t seat() const override { return seat_; }
    void setSeat(int32_t seat) { seat_ = seat; }
    int32_t hand() const override { return hand_; }
    void setHand(int32_t hand) { hand_ = hand; }

    std::string action() const override { return "HandAction"; }
    // Seat, a full stop, hand, a blank and the buttons joined by commas ("1.0 HIT,STAND").
    std::string params() const override;
    std::vector<std::string> getEnabledButtons() const override {
        return enabledButtons.value_or(std::vector<std::string>{});
    }

private:
    int32_t seat_ = 0;
    int32_t hand_ = 0;
};

}  // namespace lumi
