#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "tables/animations/CardAnimation.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;

// A card sent to the discard pile: after "delay" seconds it moves to the destination, fading
// and turning to the end values over the duration, whose end is the completion (called
// without arguments). Meanwhile it turns face down in two steps of 0.05 s, ending at the end
// scale; with "skipFlip" it keeps its face and scales to the end scale over the whole
// duration ("noFlipEase").
//
// Settings: "delay", "card", "skipFlip", "x", "y", "endScaleX", "endScaleY",
// "startRotation", "endRotation", "endAlpha" (number settings left out: the card's value at
// construction), "beginFlipEase", "endFlipEase", "noFlipEase", "moveEase", "duration",
// "onComplete".
class BasicDiscardAnimation : public CardAnimation {
    LUMI_RECORD(BasicDiscardAnimation)
public:
    static constexpr double FLIP_HALF = 0.05;

    explicit BasicDiscardAnimation(const Value& settings = {}, std::shared_ptr<BaseProcessManager> processManager = nullptr);

    double delay = 0;
    std::shared_ptr<BlackjackCard> card;
    bool skipFlip = false;
    int32_t x = 0;
    int32_t y = 0;
    double endScaleX = std::numeric_limits<double>::quiet_NaN();
    double endScaleY = std::numeric_limits<double>::quiet_NaN();
    double startRotation = std::numeric_limits<double>::quiet_NaN();
    double endRotation = std::numeric_limits<double>::quiet_NaN();
    double endAlpha = std::numeric_limits<double>::quiet_NaN();
    std::string beginFlipEase;
    std::string endFlipEase;
    std::string noFlipEase;
    std::string moveEase;
    std::shared_ptr<FunctionValue> onComplete;
};

}  // namespace lumi
