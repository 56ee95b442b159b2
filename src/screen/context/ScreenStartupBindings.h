#pragma once

namespace lumi {

class SceneGameContext;

// Registers this subsystem's screens that the session steps place by name: "LoadingView" and
// "LoginView".
void addScreenStartupBindings(SceneGameContext& context);

}  // namespace lumi
