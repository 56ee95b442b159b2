#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The HUD bar's wiring: "casinoWiring" pairs ControlsView with ControlsMediator, and step 0
// registers "ControlsView" and a stand-in for each of its six sub-screen classes. A stand-in
// is registered only while no library has registered that class name, and a library that
// registers the name later replaces it.
struct ControlsHudBindings {
    static void add(SceneGameContext& context);
    static void pairMediator(MediatorMap& mediators);
    static void registerScreens(DisplayFactories& factories);
};

}  // namespace lumi
