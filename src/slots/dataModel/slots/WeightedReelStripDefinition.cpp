/*
 * Describes a weighted strip by two lists, its symbol names and its weights. WeightedReelSet
 * copies `symbols` out of it and does not read `weights`.
 */
#include "slots/dataModel/slots/WeightedReelStripDefinition.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& WeightedReelStripDefinition::classInfo() {
    static const ClassInfo info = RecordClass<WeightedReelStripDefinition>("dataModel.slots.WeightedReelStripDefinition")
                                      .field("symbols", &WeightedReelStripDefinition::symbols)
                                      .field("weights", &WeightedReelStripDefinition::weights)
                                      .build();
    return info;
}

}  // namespace lumi
