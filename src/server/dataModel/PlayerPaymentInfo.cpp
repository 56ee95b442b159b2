#include "server/dataModel/PlayerPaymentInfo.h"

#include <limits>

#include "core/record/RecordClass.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"

namespace lumi {

const ClassInfo& PlayerPaymentInfo::classInfo() {
    static const ClassInfo info = RecordClass<PlayerPaymentInfo>("dataModel.PlayerPaymentInfo")
                                      .field("activeSubscriptions", &PlayerPaymentInfo::activeSubscriptions)
                                      .field("numberOfActiveSubscriptions", &PlayerPaymentInfo::numberOfActiveSubscriptions)
                                      .field("buyNGetMFreeCounterData", &PlayerPaymentInfo::buyNGetMFreeCounterData)
                                      .build();
    return info;
}

namespace {

// The entry under a text key of an object or a dictionary; none when absent.
const Value* entry(const Value& map, std::string_view key) {
    if (auto object = map.asObject()) return object->find(key);
    if (auto dict = map.asDictionary()) {
        for (const auto& [k, v] : dict->entries())
            if (Coercion::toText(k) == key) return &v;
    }
    return nullptr;
}

}  // namespace

double PlayerPaymentInfo::buyCount(std::string_view currency, std::string_view priceTier) const {
    const Value* byCurrency = entry(buyNGetMFreeCounterData, currency);
    if (!byCurrency || byCurrency->isNullish()) return 0;
    const Value* counter = entry(*byCurrency, priceTier);
    if (!counter || counter->isNullish()) return std::numeric_limits<double>::quiet_NaN();
    return Coercion::toNumber(*counter);
}

}  // namespace lumi
