#pragma once

namespace lumi {

class SceneGameContext;

// Adds to the composition root's start-up steps the bindings of the screen framework: step 0
// maps every screen built from a layout for view injection, gives screens the runtime's clock,
// puts the data models' shared name caches on the runtime's wall-clock timers and registers
// the screens that the session steps place by name ("LoadingView", "LoginView"); step 12
// pairs the loading screen with its mediator.
void addScreenStartupBindings(SceneGameContext& context);

}  // namespace lumi
