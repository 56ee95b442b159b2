#pragma once

namespace lumi {

// Chip packages bought through the platform's store billing.
class IProductStoreService {
public:
    virtual ~IProductStoreService() = default;
    // Starts store billing with the product list of that product-store spec.
    virtual void start(int productStoreSpecId) = 0;
    // Restores unfinished purchases once billing is ready.
    virtual void checkPendingPurchases() = 0;
};

}  // namespace lumi
