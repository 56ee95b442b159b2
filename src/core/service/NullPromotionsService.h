#pragma once

#include "core/service/IPromotionsService.h"

namespace lumi {

// Promotions while the store has none: every call does nothing.
class NullPromotionsService : public IPromotionsService {
public:
    void processPromotions(const Value&) override {}
};

}  // namespace lumi
