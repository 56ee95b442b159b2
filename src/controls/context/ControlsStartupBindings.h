#pragma once

namespace lumi {

class SceneGameContext;

// Adds to the composition root's start-up steps the bindings of the controls library: step 0
// puts its layout elements into the screens' class registry (ScreenServices) and its records
// into the shared class table (with the bitmap filters that gradient texts list), after the
// screen library has set the registry up, gives text snapshots the runtime's texture memory,
// and makes the
// animation engine's manager the one every screen and sub-view is built with.
void addControlsStartupBindings(SceneGameContext& context);

}  // namespace lumi
