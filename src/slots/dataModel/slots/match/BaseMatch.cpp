/*
 * Holds what the kinds of paytable entry share: symbol ids, counting on a strip, the spin-type
 * filter and checked access to a reel set. A kind that can count overrides test(), fetches its
 * reels through reelSet() and combines the results of countSymbolsByName() and length(). A kind
 * without an override throws from test().
 */
#include "slots/dataModel/slots/match/BaseMatch.h"

#include <algorithm>

#include "core/record/RecordClass.h"
#include "platform/error/Error.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"

namespace lumi {

const ClassInfo& BaseMatch::classInfo() {
    using M = BaseMatch;
    static const ClassInfo info = RecordClass<M>("dataModel.slots.match.BaseMatch")
                                      .field("displayName", &M::displayName)
                                      .field("displayDescription", &M::displayDescription)
                                      .field("anyOf", &M::anyOf)
                                      .field("distinct", &M::distinct)
                                      .field("counts", &M::counts)
                                      .field("symbols", &M::symbols)
                                      .field("spinTypes", &M::spinTypes)
                                      .build();
    return info;
}

int32_t BaseMatch::getSymbolId(const SlotMachineSpec& spec, std::string_view symbolName) {
    // The table comes from the spec of the first call and is not rebuilt for another spec or after
    // a change to `symbols`.
    if (!symbolIds_) {
        symbolIds_.emplace();
        for (const auto& name : symbols) {
            // A name the spec lacks is left out, so it reads as -1 below.
            if (const auto symbol = spec.getSymbolByName(name)) symbolIds_->emplace(name, symbol->id);
        }
    }
    const auto found = symbolIds_->find(symbolName);
    return found == symbolIds_->end() ? -1 : found->second;
}

std::vector<int64_t> BaseMatch::test(const SlotMachineSpec&, int32_t) const {
    throw Error("Must override in derived class.");
}

int32_t BaseMatch::countSymbolsByName(const Reel& reel) const {
    int32_t count = 0;
    // Symbols A and B on a strip A, B, A, C give 2 + 1 = 3. A name listed twice is counted twice.
    for (const auto& name : symbols) count += reel.countSymbolsByName(name);
    return count;
}

bool BaseMatch::isSpinType(std::string_view spinType) const {
    // An absent list and an empty one both mean no restriction.
    if (!spinTypes || spinTypes->empty()) return true;
    return std::find(spinTypes->begin(), spinTypes->end(), spinType) != spinTypes->end();
}

// The reference points into the spec's own data, so the spec must outlive its use.
const ReelSet& BaseMatch::reelSet(const SlotMachineSpec& spec, int32_t reelSetIndex) {
    if (reelSetIndex < 0 || static_cast<std::size_t>(reelSetIndex) >= spec.reelData.size())
        throw Error("The machine has no reel set " + std::to_string(reelSetIndex) + ".");
    return spec.reelData[static_cast<std::size_t>(reelSetIndex)];
}

// A missing reel counts as 0 stops, which turns a product over the reels to 0.
int64_t BaseMatch::length(const std::shared_ptr<Reel>& reel) {
    return reel ? static_cast<int64_t>(reel->symbols().size()) : 0;
}

}  // namespace lumi
