/*
 * Registers the composite payout and walks its parts, skipping null ones. Both walks recurse into
 * nested composites, so a payout must never contain itself, directly or through a part.
 */
#include "slots/dataModel/slots/MultiPayout.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& MultiPayout::classInfo() {
    static const ClassInfo info = RecordClass<MultiPayout>("dataModel.slots.MultiPayout")
                                      .implements(IPayout::classInfo())
                                      .field("payouts", &MultiPayout::payouts)
                                      .pkg("dataModel.slots")
                                      .build();
    return info;
}

// Flattens depth first: parts paying 5, free spins, and a nested payout of 2 and 3 give 5, 2, 3.
std::vector<double> MultiPayout::getMoneyPayouts() const {
    std::vector<double> money;
    for (const auto& payout : payouts) {
        if (!payout || !payout->hasMoneyPayout()) continue;
        for (double amount : payout->getMoneyPayouts()) money.push_back(amount);
    }
    return money;
}

// Tests only the parts, so a MultiPayout doesn't count itself when asked for its own class.
bool MultiPayout::contains(const ClassInfo& payoutClass) const {
    for (const auto& payout : payouts) {
        if (!payout) continue;
        if (payout->reflectedClass().isSubtypeOf(payoutClass)) return true;
        if (const auto* nested = dynamic_cast<const MultiPayout*>(payout.get()); nested && nested->contains(payoutClass))
            return true;
    }
    return false;
}

}  // namespace lumi
