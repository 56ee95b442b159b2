#pragma once

namespace lumi {

class SceneGameContext;

// The slot flow's part of the start-up bindings: step 1 registers the slot-flow state classes
// with the screens' class registry, where a definition's "_type" is resolved; the casino
// wiring binds the one FSMLoggerModel, also as the StateMachineLogger.
void addSlotFlowBindings(SceneGameContext& context);

}  // namespace lumi
