/*
 * Registers the base of the reel set kinds, picks the kind that a data object describes, and turns
 * a provider's symbol strips into reels. The choice goes by the type name in the data, and data
 * that names no listed kind gets this base, which has no reels.
 */
#include "slots/dataModel/slots/ReelSetProvider.h"

#include <array>

#include "core/record/RecordClass.h"
#include "slots/dataModel/slots/DesignedReelSet.h"
#include "slots/dataModel/slots/GeneratedReelSet.h"
#include "slots/dataModel/slots/SpinTypeReelSets.h"
#include "slots/dataModel/slots/WeightedReelSet.h"
#include "slots/dataModel/slots/WeightedReelSets.h"
#include "slots/util/RecordKinds.h"

namespace lumi {

const ClassInfo& ReelSetProvider::classInfo() {
    static const ClassInfo info =
        RecordClass<ReelSetProvider>("dataModel.slots.ReelSetProvider").field("name", &ReelSetProvider::name).build();
    return info;
}

const ClassInfo* ReelSetProvider::kindOf(const Value& data) {
    // A provider copied from a typed record keeps its kind.
    if (const auto record = data.asHost<ReelSetProvider>()) return &record->reflectedClass();
    // Held in a local because shortName is a view that may point into it.
    const std::string type = RecordKinds::typeNameOf(data);
    const std::string_view shortName = RecordKinds::lastSegment(type);
    // A new kind must be added here, or its data falls back to the base and yields no reels.
    const std::array<const ClassInfo*, 5> kinds = {&DesignedReelSet::classInfo(), &GeneratedReelSet::classInfo(),
                                                   &WeightedReelSet::classInfo(), &WeightedReelSets::classInfo(),
                                                   &SpinTypeReelSets::classInfo()};
    // Whole names are compared, so WeightedReelSet and WeightedReelSets stay apart and the order
    // of the list does not matter.
    for (const ClassInfo* kind : kinds)
        if (kind->shortName() == shortName) return kind;
    return &classInfo();
}

const ClassInfo* ReelSetProvider::kindOfField(const Value& parent, std::string_view fieldName) {
    return kindOf(RecordKinds::fieldDataOf(parent, fieldName));
}

ReelSet ReelSetProvider::makeReels(ReelSetProvider& provider) {
    ReelSet reels;
    // A provider without strips gives an empty set, not an error.
    if (const auto strips = provider.getReelSymbols())
        for (const Strip& strip : *strips) reels.push_back(std::make_shared<Reel>(strip));
    return reels;
}

}  // namespace lumi
