#pragma once

#include <memory>

#include "tables/animations/CardAnimation.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;

// A player's card turned face up, in quarters of the duration (exponential eases): it waits,
// folds about its right edge, turns face up and unfolds to the right of that edge, then
// slides back by its width, ending where it started with its pivot at its centre. The end is
// the completion.
//
// Settings: "card", "duration", "onComplete" with "onCompleteParams".
class PlayerCardFlipAnimation : public CardAnimation {
    LUMI_RECORD(PlayerCardFlipAnimation)
public:
    explicit PlayerCardFlipAnimation(const Value& settings = {}, std::shared_ptr<BaseProcessManager> processManager = nullptr);

    std::shared_ptr<BlackjackCard> card;
    std::shared_ptr<FunctionValue> onComplete;
    Value onCompleteParams;
};

}  // namespace lumi
