#include "slots/util/SlotsClasses.h"

#include "core/record/ClassRegistry.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/scriptEngine/ScriptRecordKinds.h"
#include "slots/dataModel/slots/DesignedReelSet.h"
#include "slots/dataModel/slots/GeneratedReelSet.h"
#include "slots/dataModel/slots/MachineExtraInfo.h"
#include "slots/dataModel/slots/NudgeOutcome.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"
#include "slots/dataModel/slots/ReelSetProvider.h"
#include "slots/dataModel/slots/SeatSummary.h"
#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsColumnCountWin.h"
#include "slots/dataModel/slots/SlotsMysteryJackpot.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slots/dataModel/slots/SlotsWin.h"
#include "slots/dataModel/slots/SlotsWinData.h"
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
#include "slots/util/DrumReel.h"
#include "slots/util/ReelEngine.h"

namespace lumi {

void registerSlotsClasses(ClassRegistry& registry) {
    // The slot machine spec and its parts.
    registry.add<SlotMachineSpec, Symbol, Reel, SpinResponseVariable, ProgressiveTierSpec>();
    // The reel-set kinds the spec's strips arrive as.
    registry.add<ReelSetProvider, DesignedReelSet, GeneratedReelSet, WeightedReelStripDefinition, WeightedReelSet,
                 WeightedReelElement, WeightedReelSets, SpinTypeReelSets>();
    // The spin answer: its outcomes, nudge steps, seats, the bases of the machine states, extra
    // infos and bonus results, and the progressive state it carries.
    registry.add<SlotsBetResponse, SlotsOutcome, SlotsWin, SlotsColumnCountWin, SlotsProgressiveJackpot,
                 SlotsMysteryJackpot, SlotsWinData, NudgeOutcome, SeatSummary, SlotMachineState, MachineExtraInfo,
                 BonusOutcome, ProgressiveState, ProgressiveTier>();
    // The reel script: the engine, its rules, events, conditions and action records.
    for (const ClassInfo* cls : ScriptRecordKinds::all()) registry.add(*cls);
    // The base of the reel classes, whose settings a machine's "Data" resource sets by name.
    registry.add<ReelEngine, DrumReel>();
}

}  // namespace lumi
