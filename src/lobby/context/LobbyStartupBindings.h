#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// Registers this subsystem's screens that the session steps place by name: "LobbyView"
// (arguments {section, specId}), "ChipSpinView", the daily wheel's "DailySpinView" with its
// service, and the lobby's HUD bar "LobbyControlsView"; pairs the lobby and its HUD with their
// controllers in the casino wiring step.
void addLobbyStartupBindings(SceneGameContext& context);
// The parts of it, for tests.
void registerLobbyScreen(DisplayFactories& views);
// The lobby's HUD bar, made for the live lobby; a second one while one lives is reported and
// none is placed.
void registerLobbyControls(DisplayFactories& views);
void pairLobbyMediators(MediatorMap& mediators);

}  // namespace lumi
