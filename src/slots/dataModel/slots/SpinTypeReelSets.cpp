/*
 * Finds reel-set providers by spin type and answers the reel questions from them. The base game's
 * provider alone gives the reel count, while the reel sets are gathered from both kinds.
 */
#include "slots/dataModel/slots/SpinTypeReelSets.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SpinTypeReelSets::classInfo() {
    static const ClassInfo info = RecordClass<SpinTypeReelSets>("dataModel.slots.SpinTypeReelSets")
                                      .extends<ReelSetProvider>()
                                      .field("sets", &SpinTypeReelSets::sets)
                                      .pkg("dataModel.slots")
                                      .build();
    return info;
}

// Null covers both a missing entry and an entry that holds null, so callers need one test. The
// pointer is borrowed from the map.
ReelSetProvider* SpinTypeReelSets::provider(std::string_view spinType) const {
    const auto found = sets.find(std::string(spinType));
    return found == sets.end() ? nullptr : found->second.get();
}

int32_t SpinTypeReelSets::numReels() {
    ReelSetProvider* bet = provider(BET);
    const auto strips = bet ? bet->getReelSymbols() : std::nullopt;
    return strips ? static_cast<int32_t>(strips->size()) : 0;
}

std::vector<ReelSet> SpinTypeReelSets::getReels() {
    std::vector<ReelSet> reels;
    for (std::string_view spinType : {BET, FREE}) {
        ReelSetProvider* kind = provider(spinType);
        if (!kind) continue;
        std::vector<ReelSet> own = kind->getReels();
        // Only the first set of a kind is taken, so the result holds two at most.
        if (!own.empty()) reels.push_back(std::move(own.front()));
    }
    return reels;
}

}  // namespace lumi
