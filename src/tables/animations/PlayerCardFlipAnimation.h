#pragma once

#include <memory>

#include "controls/animations/util/BaseAnimation.h"
#include "tables/animations/CardTimelines.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;

// A player's card turned face up, in quarters of the duration (exponential eases): it waits,
// folds about its right edge, turns face up and unfolds to the right of that edge, then
// slides back by its width, ending where it started with its pivot at its centre. The end is
// the completion.
//
// Settings: "card", "duration", "onComplete" with "onCompleteParams".
class PlayerCardFlipAnimation : public BaseAnimation {
    LUMI_RECORD(PlayerCardFlipAnimation)
public:
    explicit PlayerCardFlipAnimation(const Value& settings = {}, std::shared_ptr<BaseProcessManager> processManager = nullptr);

    std::shared_ptr<BlackjackCard> card;
    std::shared_ptr<FunctionValue> onComplete;
    Value onCompleteParams;

    const CardTimelines& timelines() const { return timelines_; }

    void play() override { timelines_.play(); }
    void stop() override { timelines_.stop(); }
    void complete(bool suppressEvents = true) override { timelines_.complete(suppressEvents); }
    void kill() override { timelines_.kill(); }

private:
    CardTimelines timelines_;
};

}  // namespace lumi
