#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "tables/animations/CardAnimation.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;

// A card dealt with a spin, in one timeline: it fades in at the deal source over half the
// duration, flies to its place in one duration while turning once round on top of its end
// rotation, then turns face up in two steps that share half the duration
// ("beginFlipDurationPercent" and "endFlipDurationPercent" of it). The end is the completion:
// 2 durations with the default shares, 1.5 when "skipFlip".
//
// Settings as for BasicCardDealAnimation, and the two shares.
class SpinCardDealAnimation : public CardAnimation {
    LUMI_RECORD(SpinCardDealAnimation)
public:
    explicit SpinCardDealAnimation(const Value& settings = {}, std::shared_ptr<BaseProcessManager> processManager = nullptr);

    std::shared_ptr<BlackjackCard> card;
    bool skipFlip = false;
    int32_t x = 0;
    int32_t y = 0;
    double startRotation = std::numeric_limits<double>::quiet_NaN();
    double endRotation = std::numeric_limits<double>::quiet_NaN();
    std::string beginFlipEase;
    std::string endFlipEase;
    std::string moveEase;
    double beginFlipDurationPercent = 0.75;
    double endFlipDurationPercent = 0.25;
    std::shared_ptr<FunctionValue> onComplete;
    Value onCompleteParams;
};

}  // namespace lumi
