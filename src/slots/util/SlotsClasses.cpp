#include "slots/util/SlotsClasses.h"

#include "core/record/ClassRegistry.h"
#include "slots/dataModel/SlotGameSummary.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/SlotsBankData.h"
#include "slots/dataModel/TournamentResult.h"
#include "slots/dataModel/action/SlotsLeaveAction.h"
#include "slots/dataModel/action/SlotsSitAction.h"
#include "slots/dataModel/action/SlotsTournamentEndedAction.h"
#include "slots/dataModel/action/SlotsTournamentSoonAction.h"
#include "slots/dataModel/action/SlotsTournamentStartedAction.h"
#include "slots/dataModel/action/SpinAction.h"
#include "slots/dataModel/action/TournamentEndedAction.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/bonus/PickBonusGameOutcome.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"
#include "slots/dataModel/slots/Bonus.h"
#include "slots/dataModel/slots/BrimbleMachineState.h"
#include "slots/dataModel/slots/FreeSpinPayout.h"
#include "slots/dataModel/slots/GlimmerkinMachineState.h"
#include "slots/dataModel/slots/IPayout.h"
#include "slots/dataModel/slots/LockedReelInfo.h"
#include "slots/dataModel/slots/MoneyPayout.h"
#include "slots/dataModel/slots/MultiPayout.h"
#include "slots/dataModel/slots/MultiplierFreeSpinsState.h"
#include "slots/dataModel/slots/MultiplierPayout.h"
#include "slots/dataModel/slots/MysteryJackpotPayout.h"
#include "slots/dataModel/slots/MysterySymbolPositions.h"
#include "slots/dataModel/slots/NudgeInfo.h"
#include "slots/dataModel/slots/OriginalWindow.h"
#include "slots/dataModel/slots/ProgressiveJackpotPayout.h"
#include "slots/dataModel/slots/QuillfenMachineState.h"
#include "slots/dataModel/slots/ReelMatchInfo.h"
#include "slots/dataModel/slots/SandrakeMachineState.h"
#include "slots/dataModel/slots/VelmoriaMachineState.h"
#include "slots/dataModel/slots/WeightedFreeSpinPayout.h"
#include "slots/dataModel/slots/match/BaseMatch.h"
#include "slots/dataModel/slots/match/BonusMatch.h"
#include "slots/dataModel/slots/match/ColumnCountMatch.h"
#include "slots/dataModel/slots/match/LineMatch.h"
#include "slots/dataModel/slots/match/LineScatterMatch.h"
#include "slots/dataModel/slots/match/ScatterMatch.h"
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
#include "slots/util/MultipleDrumReel.h"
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
    // The slot game records: the game under "game", its players, the tournament listings'
    // games and the tournament standings.
    registry.add<SlotsBankData, SlotMachinePlayer, SlotGameSummary, TournamentResult>();
    // The machine states that machines keep between spins, the extra infos of one spin's reels
    // and the pick and wheel bonus results.
    registry.add<QuillfenMachineState, GlimmerkinMachineState, VelmoriaMachineState, SandrakeMachineState,
                 MultiplierFreeSpinsState, BrimbleMachineState>();
    registry.add<LockedReelInfo, MysterySymbolPositions, NudgeInfo, OriginalWindow, ReelMatchInfo>();
    registry.add<PickBonusGameOutcome, PickStageOutcome, PickGamePrize>();
    // The paytable's payouts and matches, which data names but nothing in the client reads.
    registry.add<IPayout, Bonus, FreeSpinPayout, MoneyPayout, MultiplierPayout, MultiPayout, WeightedFreeSpinPayout,
                 MysteryJackpotPayout, ProgressiveJackpotPayout>();
    registry.add<BaseMatch, LineMatch, LineScatterMatch, ScatterMatch, ColumnCountMatch, BonusMatch>();
    // The game actions of a slot game, by the names in their "type"; a tournament's end is
    // shared with the card tables.
    registry.add<SlotsSitAction, SlotsLeaveAction, SpinAction, SlotsTournamentSoonAction, SlotsTournamentStartedAction,
                 TournamentEndedAction, SlotsTournamentEndedAction>();
    // The reel script: the engine, its rules, events, conditions and action records.
    for (const ClassInfo* cls : ScriptRecordKinds::all()) registry.add(*cls);
    // The base of the reel classes, whose settings a machine's "Data" resource sets by name.
    registry.add<ReelEngine, DrumReel, MultipleDrumReel>();
}

}  // namespace lumi
