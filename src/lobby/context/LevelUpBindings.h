#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The level-up screens the HUD bars make as their sub-screen "LevelUp": the slide-in
// "SimpleLevelUpView" and the full pop-up "LevelUpView", each paired with its controller in
// the casino's wiring.
struct LevelUpBindings {
    static void registerScreens(DisplayFactories& factories);
    static void pairMediators(MediatorMap& mediators);
    static void add(SceneGameContext& context);
};

}  // namespace lumi
