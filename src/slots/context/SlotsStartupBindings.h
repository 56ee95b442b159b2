#pragma once

namespace lumi {

class SceneGameContext;

// Adds to the composition root's start-up steps the bindings of the slot engine: the casino
// wiring binds the one slot game bank model (also as the session steps' ISlotsBankModel) and
// its poll command on "GetSlotsBankCommandSignal" (and the slot flow's bindings add theirs);
// step 0 registers the slot records with the shared class table, so that the static data finds
// them by name when it is indexed, and the slot data models (the reel script, the reel
// engine's base) with the screens' registry; step 3 binds what the play step reads of a slot
// machine's spec (IGameScreenSpecs) over the spec store, the progressive jackpots' service, the
// spin answer and failure signals and the slots service (ISlotsService), the commands of the
// slot game's seat and tournament actions on their ActionCommandSignals, and the reel engine's
// named signals "SlotsAnticipation", "SlotsFakeAnticipation", "SlotsSymbolStopped" and
// "SlotsSymbolMatched".
void addSlotsStartupBindings(SceneGameContext& context);

}  // namespace lumi
