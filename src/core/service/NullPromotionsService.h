#pragma once

#include "core/service/IPromotionsService.h"

namespace lumi {

// Promotions while the store has none: nothing shows, and a showing is over at once.
class NullPromotionsService : public IPromotionsService {
public:
    void processPromotions(const Value&) override {}
    void showPromotionsWithGameType(const std::string&, bool, std::function<void()> done) override {
        if (done) done();
    }
};

}  // namespace lumi
