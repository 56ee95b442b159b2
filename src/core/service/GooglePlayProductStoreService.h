#pragma once

#include "core/service/IProductStoreService.h"

namespace lumi {

// The store-billing service of the Android build. Billing and the server's receipt check come
// with the store; until then there is no product to sell and nothing pending.
class GooglePlayProductStoreService : public IProductStoreService {
public:
    void start(int) override {}
    void checkPendingPurchases() override {}
};

}  // namespace lumi
