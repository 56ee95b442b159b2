#include "slots/util/SlotsClasses.h"

#include "core/record/ClassRegistry.h"
#include "slots/dataModel/slots/DesignedReelSet.h"
#include "slots/dataModel/slots/GeneratedReelSet.h"
#include "slots/dataModel/slots/ReelSetProvider.h"
#include "slots/dataModel/slots/SpinTypeReelSets.h"
#include "slots/dataModel/slots/WeightedReelElement.h"
#include "slots/dataModel/slots/WeightedReelSet.h"
#include "slots/dataModel/slots/WeightedReelSets.h"
#include "slots/dataModel/slots/WeightedReelStripDefinition.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/SpinResponseVariable.h"
#include "slots/dataModel/spec/Symbol.h"

namespace lumi {

void registerSlotsClasses(ClassRegistry& registry) {
    // The slot machine spec and its parts.
    registry.add<SlotMachineSpec, Symbol, Reel, SpinResponseVariable, ProgressiveTierSpec>();
    // The reel-set kinds the spec's strips arrive as.
    registry.add<ReelSetProvider, DesignedReelSet, GeneratedReelSet, WeightedReelStripDefinition, WeightedReelSet,
                 WeightedReelElement, WeightedReelSets, SpinTypeReelSets>();
}

}  // namespace lumi
