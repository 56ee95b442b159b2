#pragma once

#include <memory>

#include "tables/animations/CardAnimation.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;

// The dealer's peek at the hole card: the card tilts about its bottom edge, lifts its near
// corner and lays it down again, in four equal steps of a quarter of the duration (quadratic
// ease-out): out and up by (-40, -45) while turning to 15 degrees; squeezed to 0.85 of its
// height; back to its height; back by (40, 45) and to 0 degrees. The pivot sits at the bottom
// centre meanwhile (the card does not jump) and returns to the centre at the end, which is
// the completion.
//
// Settings: "card", "duration", "onComplete" with "onCompleteParams".
class BasicDealerCheckCardAnimation : public CardAnimation {
    LUMI_RECORD(BasicDealerCheckCardAnimation)
public:
    static constexpr double OFFSET_X = 40;
    static constexpr double OFFSET_Y = 45;
    static constexpr double TILT_DEGREES = 15;
    static constexpr double SQUEEZE = 0.85;

    explicit BasicDealerCheckCardAnimation(const Value& settings = {},
                                           std::shared_ptr<BaseProcessManager> processManager = nullptr);

    std::shared_ptr<BlackjackCard> card;
    std::shared_ptr<FunctionValue> onComplete;
    Value onCompleteParams;
};

}  // namespace lumi
