#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "tables/animations/CardAnimation.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;

// A card dealt from the shoe: it waits half the duration at the deal source, fully visible,
// then flies to its place in one duration; it turns face up from the duration on, in two
// steps of 0.05 s (during the flight for deals longer than 0.2 s, after it for shorter ones).
// The end of the flight, at 1.5 durations, is the completion.
//
// Settings: "card" (placed at the deal source by the caller), "skipFlip" (it arrives face
// down), "x", "y" (the destination), "startRotation", "endRotation", "beginFlipEase",
// "endFlipEase", "moveEase" (curve names; quadratic ease-out by default), "duration",
// "onComplete" with "onCompleteParams". The motion starts with play().
class BasicCardDealAnimation : public CardAnimation {
    LUMI_RECORD(BasicCardDealAnimation)
public:
    // Each half of the turn.
    static constexpr double FLIP_HALF = 0.05;

    explicit BasicCardDealAnimation(const Value& settings = {}, std::shared_ptr<BaseProcessManager> processManager = nullptr);

    std::shared_ptr<BlackjackCard> card;
    bool skipFlip = false;
    int32_t x = 0;
    int32_t y = 0;
    // Left out: the card's rotation as it is.
    double startRotation = std::numeric_limits<double>::quiet_NaN();
    double endRotation = std::numeric_limits<double>::quiet_NaN();
    std::string beginFlipEase;
    std::string endFlipEase;
    std::string moveEase;
    std::shared_ptr<FunctionValue> onComplete;
    Value onCompleteParams;
};

}  // namespace lumi
