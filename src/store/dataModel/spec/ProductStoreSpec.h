#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// One catalogue of the store: every package on offer in catalogue order, the ones the chip
// store lists, a banner text per package and the price of each tier ({"USD": price}). Several
// exist; the login picks one by experiment.
class ProductStoreSpec : public BaseSpec {
    LUMI_RECORD(ProductStoreSpec)

    std::string clientPlatform;
    std::vector<int32_t> allProductIds;
    std::vector<int32_t> displayProductIds;
    // Package spec id -> banner text; null when the catalogue has none.
    Value productDealText;
    // Tier -> its price object, kept as the data has it.
    std::map<std::string, Value> priceTiers;

    // The banner text of a package, or none.
    std::optional<std::string> dealTextFor(int32_t packageId) const;
    // The US dollar price of a tier, or NaN when the catalogue has none.
    double priceUsdFor(int32_t tier) const;
};

}  // namespace lumi
