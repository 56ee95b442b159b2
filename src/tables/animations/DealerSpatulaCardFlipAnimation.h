#pragma once

#include <memory>

#include "tables/animations/CardAnimation.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;
class ICardHand;

// The dealer's reveal of the hole card, with the neighbouring card as the spatula. The two
// cards exchange their drawing order for the time of the reveal. In quarters of the duration
// (exponential eases): the neighbour slides 20 left and tilts to 2 degrees, swells by 0.05
// and shrinks back, and returns; the hole card folds about its left edge in the second
// quarter, turns face up and unfolds to the left of that edge in the third, and slides back
// by its width in the fourth, ending where it started with its pivot at its centre. The hole
// card's end is the completion.
//
// Settings: "card" (the hole card), "card2" (the neighbour), "hand" (which exchanges their
// drawing order; without one, their common parent does), "duration", "onComplete" with
// "onCompleteParams".
class DealerSpatulaCardFlipAnimation : public CardAnimation {
    LUMI_RECORD(DealerSpatulaCardFlipAnimation)
public:
    static constexpr double SPATULA_OFFSET = 20;
    static constexpr double SPATULA_DEGREES = 2;
    static constexpr double SPATULA_SWELL = 0.05;

    explicit DealerSpatulaCardFlipAnimation(const Value& settings = {},
                                            std::shared_ptr<BaseProcessManager> processManager = nullptr);

    std::shared_ptr<BlackjackCard> card;
    std::shared_ptr<BlackjackCard> card2;
    std::shared_ptr<ICardHand> hand;
    std::shared_ptr<FunctionValue> onComplete;
    Value onCompleteParams;
};

}  // namespace lumi
