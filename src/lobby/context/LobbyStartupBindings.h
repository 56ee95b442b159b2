#pragma once

namespace lumi {

class SceneGameContext;

// Registers this subsystem's screens that the session steps place by name: "LobbyView" and
// "ChipSpinView".
void addLobbyStartupBindings(SceneGameContext& context);

}  // namespace lumi
