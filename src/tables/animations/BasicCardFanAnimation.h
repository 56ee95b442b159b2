#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "tables/animations/CardAnimation.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;

// A card gliding to a new place in its hand: the caller has already given it its new place,
// scale and rotation; the animation puts it back where it came from at once and glides it to
// the new values over the duration (quadratic ease-out), whose end is the completion.
//
// Settings: "card", "x", "y" (where it comes from), "startScaleX", "startScaleY",
// "startRotation" (the scale and rotation it comes from; left out: as it is now), "duration",
// "onComplete" with "onCompleteParams".
class BasicCardFanAnimation : public CardAnimation {
    LUMI_RECORD(BasicCardFanAnimation)
public:
    explicit BasicCardFanAnimation(const Value& settings = {}, std::shared_ptr<BaseProcessManager> processManager = nullptr);

    std::shared_ptr<BlackjackCard> card;
    int32_t x = 0;
    int32_t y = 0;
    double startScaleX = std::numeric_limits<double>::quiet_NaN();
    double startScaleY = std::numeric_limits<double>::quiet_NaN();
    double startRotation = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<FunctionValue> onComplete;
    Value onCompleteParams;
};

}  // namespace lumi
