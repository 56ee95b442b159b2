/*
 * Forwards the reel count and the strips to the provider inside the first weighted element; later
 * elements play no part.
 */
#include "slots/dataModel/slots/WeightedReelSets.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& WeightedReelSets::classInfo() {
    static const ClassInfo info = RecordClass<WeightedReelSets>("dataModel.slots.WeightedReelSets")
                                      .extends<ReelSetProvider>()
                                      .field("sets", &WeightedReelSets::sets)
                                      .build();
    return info;
}

// Null for an empty list, a null first element or a first element without a provider; the next
// element is not tried. The element keeps ownership.
ReelSetProvider* WeightedReelSets::first() const {
    return sets.empty() || !sets.front() ? nullptr : sets.front()->element.get();
}

int32_t WeightedReelSets::numReels() {
    ReelSetProvider* provider = first();
    return provider ? provider->numReels() : 0;
}

std::optional<std::vector<Strip>> WeightedReelSets::getReelSymbols() {
    ReelSetProvider* provider = first();
    return provider ? provider->getReelSymbols() : std::nullopt;
}

}  // namespace lumi
