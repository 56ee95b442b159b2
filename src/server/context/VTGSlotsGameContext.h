#pragma once

namespace lumi {

class SceneGameContext;

// The static wiring of the casino application as a whole: the one player model under both of
// its types, the core models (each bound here and nowhere else, so a service made at start-up
// and a screen made later share them), the login model's hook that points the viral service
// at the session's network, the player, login, status and static-data services, and the
// casino's named signals. The device runs it first thing in its first step.
//
// Screens, mediators and the commands of other subsystems join when those subsystems land.
struct VTGSlotsGameContext {
    static void init(SceneGameContext& context);
};

}  // namespace lumi
