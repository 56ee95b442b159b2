#pragma once

#include <memory>

#include "platform/value/HostObject.h"

namespace lumi {

class BlackjackCard;

// What the dealer's reveal needs of the hand that holds its two cards: exchanging their
// drawing order. A value, so that the animation's settings can carry it.
class ICardHand : public HostObject {
public:
    virtual void swapCards(const std::shared_ptr<BlackjackCard>& lhs, const std::shared_ptr<BlackjackCard>& rhs) = 0;
};

}  // namespace lumi
