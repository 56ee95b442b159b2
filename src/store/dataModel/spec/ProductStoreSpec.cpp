/*
 * Describes the product store spec to the record system and looks up deal texts by package and
 * dollar prices by tier. Both lookups turn the whole number into decimal text first, because the
 * tables are keyed by text.
 */
#include "store/dataModel/spec/ProductStoreSpec.h"

#include <limits>

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "server/util/ValueEntry.h"

namespace lumi {

const ClassInfo& ProductStoreSpec::classInfo() {
    static const ClassInfo info = RecordClass<ProductStoreSpec>("dataModel.spec.ProductStoreSpec")
                                      .extends<BaseSpec>()
                                      .field("clientPlatform", &ProductStoreSpec::clientPlatform)
                                      .field("allProductIds", &ProductStoreSpec::allProductIds)
                                      .field("displayProductIds", &ProductStoreSpec::displayProductIds)
                                      .field("productDealText", &ProductStoreSpec::productDealText)
                                      .field("priceTiers", &ProductStoreSpec::priceTiers)
                                      .build();
    return info;
}

std::optional<std::string> ProductStoreSpec::dealTextFor(int32_t packageId) const {
    const Value* text = valueEntry(productDealText, std::to_string(packageId));
    // A null entry counts as no deal text, the same as a missing one.
    if (!text || text->isNullish()) return std::nullopt;
    return Coercion::toText(*text);
}

// Tier 3 is looked up as "3", and the "USD" entry found there is the price. A missing tier or
// price gives NaN, which keeps it apart from a price of 0; NaN is unequal even to itself, so test
// for it with std::isnan.
double ProductStoreSpec::priceUsdFor(int32_t tier) const {
    const auto found = priceTiers.find(std::to_string(tier));
    if (found == priceTiers.end()) return std::numeric_limits<double>::quiet_NaN();
    const Value* usd = valueEntry(found->second, "USD");
    if (!usd || usd->isNullish()) return std::numeric_limits<double>::quiet_NaN();
    return Coercion::toNumber(*usd);
}

}  // namespace lumi
