#pragma once

#include <cstdint>

namespace lumi {

// How many chips a store package grants. The amount is not kept with the package: it comes
// from the settings, by experiment, and a sale multiplies it for the packages eligible for
// sales. Both are worked out afresh at every call.
class IPackageUtil {
public:
    virtual ~IPackageUtil() = default;
    // The chips the package grants before any sale; 0 (reported) when the settings have none.
    virtual double getBaseAmount(int32_t packageSpecId) = 0;
    // The chips a purchase of the package grants now.
    virtual double computePurchaseAmount(int32_t packageSpecId) = 0;
};

}  // namespace lumi
