#pragma once

#include "platform/value/Value.h"

namespace lumi {

// Promotions, as the services that pass them on see them.
class IPromotionsService {
public:
    virtual ~IPromotionsService() = default;
    // Takes the promotions a server answer carries (its "activePromotions", its player).
    virtual void processPromotions(const Value& answer) = 0;
};

}  // namespace lumi
