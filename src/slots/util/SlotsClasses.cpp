#include "slots/util/SlotsClasses.h"

#include "core/record/ClassRegistry.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/MachineExtraInfo.h"
#include "slots/dataModel/slots/NudgeOutcome.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"
#include "slots/dataModel/slots/SeatSummary.h"
#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsColumnCountWin.h"
#include "slots/dataModel/slots/SlotsMysteryJackpot.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slots/dataModel/slots/SlotsWin.h"
#include "slots/dataModel/slots/SlotsWinData.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"

namespace lumi {

void registerSlotsClasses(ClassRegistry& registry) {
    // The slot machine spec and its parts.
    registry.add<ProgressiveTierSpec>();
    // The spin answer: its outcomes, nudge steps, seats, the bases of the machine states, extra
    // infos and bonus results, and the progressive state it carries.
    registry.add<SlotsBetResponse, SlotsOutcome, SlotsWin, SlotsColumnCountWin, SlotsProgressiveJackpot,
                 SlotsMysteryJackpot, SlotsWinData, NudgeOutcome, SeatSummary, SlotMachineState, MachineExtraInfo,
                 BonusOutcome, ProgressiveState, ProgressiveTier>();
}

}  // namespace lumi
