#pragma once

#include "platform/value/Value.h"

namespace lumi {

// Promotions, as the services that pass them on see them. Every screen mediator is given the
// game's one instance for its subclasses (store pop-ups, lobby cards); the mediator base itself
// calls nothing on it. Until the promotions service comes, the null object stands in.
class IPromotionsService {
public:
    virtual ~IPromotionsService() = default;
    // Takes the promotions a server answer carries (its "activePromotions", its player).
    virtual void processPromotions(const Value& answer) = 0;
};

}  // namespace lumi
