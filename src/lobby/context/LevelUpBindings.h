#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The level-up screens: the slide-in the HUD bars make by the name "SimpleLevelUpView" as
// their sub-screen "LevelUp", paired with its controller in the casino's wiring.
struct LevelUpBindings {
    static void registerScreens(DisplayFactories& factories);
    static void pairMediators(MediatorMap& mediators);
    static void add(SceneGameContext& context);
};

}  // namespace lumi
