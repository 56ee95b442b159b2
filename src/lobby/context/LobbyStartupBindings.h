#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// Registers this subsystem's screens that the session steps place by name: "LobbyView"
// (arguments {section, specId}), "ChipSpinView" and the daily wheel's "DailySpinView" with its
// service; pairs the lobby with its controller in the casino wiring step.
void addLobbyStartupBindings(SceneGameContext& context);
// The parts of it, for tests.
void registerLobbyScreen(DisplayFactories& views);
void pairLobbyMediators(MediatorMap& mediators);

}  // namespace lumi
