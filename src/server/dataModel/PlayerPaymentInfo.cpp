/*
 * Publishes the payment fields to the record system and reads one counter out of two nested levels
 * of loosely typed data, keeping "no such currency" apart from "no such tier".
 */
#include "server/dataModel/PlayerPaymentInfo.h"

#include <limits>

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "server/util/ValueEntry.h"

namespace lumi {

const ClassInfo& PlayerPaymentInfo::classInfo() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ClassInfo info = RecordClass<PlayerPaymentInfo>("dataModel.PlayerPaymentInfo")
                                      .field("activeSubscriptions", &PlayerPaymentInfo::activeSubscriptions)
                                      .field("numberOfActiveSubscriptions", &PlayerPaymentInfo::numberOfActiveSubscriptions)
                                      .field("buyNGetMFreeCounterData", &PlayerPaymentInfo::buyNGetMFreeCounterData)
                                      .build();
    return info;
}

double PlayerPaymentInfo::buyCount(std::string_view currency, std::string_view priceTier) const {
    const Value* byCurrency = valueEntry(buyNGetMFreeCounterData, currency);
    // A missing or null currency gives a plain 0.
    if (!byCurrency || byCurrency->isNullish()) return 0;
    const Value* counter = valueEntry(*byCurrency, priceTier);
    // NaN compares false with everything, so isFreeBuy() answers no here, as it does for 0; it
    // takes a counter below 0, such as -1, to make a purchase free.
    if (!counter || counter->isNullish()) return std::numeric_limits<double>::quiet_NaN();
    return Coercion::toNumber(*counter);
}

}  // namespace lumi
