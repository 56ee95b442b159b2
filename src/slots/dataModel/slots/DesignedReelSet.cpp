/*
 * Converts between plain lists of symbol names, the form in which the record is read and written,
 * and the shared strips the set keeps.
 */
#include "slots/dataModel/slots/DesignedReelSet.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DesignedReelSet::classInfo() {
    static const ClassInfo info = RecordClass<DesignedReelSet>("dataModel.slots.DesignedReelSet")
                                      .extends<ReelSetProvider>()
                                      .accessor("reelSymbolNames", &DesignedReelSet::reelSymbolNames,
                                                &DesignedReelSet::setReelSymbolNames)
                                      .build();
    return info;
}

// Copies every name, so changing the result leaves the set alone. Each pointer can be followed
// unchecked because the setter stores only freshly made lists.
std::vector<std::vector<std::string>> DesignedReelSet::reelSymbolNames() const {
    std::vector<std::vector<std::string>> strips;
    strips.reserve(strips_.size());
    for (const Strip& strip : strips_) strips.push_back(*strip);
    return strips;
}

// Replaces all strips with new lists instead of editing the old ones, so strips handed out earlier
// keep their content.
void DesignedReelSet::setReelSymbolNames(const std::vector<std::vector<std::string>>& strips) {
    strips_.clear();
    for (const auto& strip : strips) strips_.push_back(std::make_shared<std::vector<std::string>>(strip));
}

}  // namespace lumi
