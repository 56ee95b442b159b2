#pragma once

namespace lumi {

class SceneGameContext;

// Adds to the composition root's start-up steps the bindings of this subsystem's classes:
// the casino wiring first in a device's first step, and the device's own server bindings
// (DeviceStartupBindings); step 0 the error reporters, the error reports' view of the player
// model, the class table, the mapper's timers, the HTTP client with the error-report poster,
// the wall-clock timers, the clock, the service registry, the activation gate and the
// session's first step by name ("GameStart"); step 1 the cookie store and (unless one is
// bound) the locale formatter of the chosen locale; step 2 the URL builders, usage statistics
// and the game context's request hooks in the service registry; step 3 the betting player
// model; step 5 the login answer's parser; step 8 the service signals; step 10 the command of
// released pending-reward notifications; step 12 the user record, the static-data store and,
// unless bound already, the null viral and promotions services; and to the last step the
// launch parameter "tags", merged into the experiment model (when one is bound).
void addServerStartupBindings(SceneGameContext& context);

}  // namespace lumi
