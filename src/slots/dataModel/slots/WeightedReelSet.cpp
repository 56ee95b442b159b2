/*
 * Turns weighted strip definitions into plain symbol lists, built once and handed out again on
 * later calls.
 */
#include "slots/dataModel/slots/WeightedReelSet.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& WeightedReelSet::classInfo() {
    static const ClassInfo info = RecordClass<WeightedReelSet>("dataModel.slots.WeightedReelSet")
                                      .extends<ReelSetProvider>()
                                      .field("strips", &WeightedReelSet::strips)
                                      .build();
    return info;
}

std::optional<std::vector<Strip>> WeightedReelSet::getReelSymbols() {
    if (!collected_) {
        std::vector<Strip> collected;
        // A null strip becomes an empty list and is not skipped, so list i still belongs to reel i
        // and the size agrees with numReels().
        for (const auto& strip : strips)
            collected.push_back(std::make_shared<std::vector<std::string>>(strip ? strip->symbols
                                                                                 : std::vector<std::string>()));
        collected_ = std::move(collected);
    }
    // The copy returned holds the same shared lists.
    return collected_;
}

}  // namespace lumi
