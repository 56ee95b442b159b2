#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The super wheel every HUD bar makes as its sub-screen "SuperWheel": the screen registered
// as "SuperWheelView" at startup0 (in place of the HUD's stand-in), its controller paired in
// the casino's wiring.
struct SuperWheelBindings {
    static void registerScreens(DisplayFactories& factories);
    static void pairMediators(MediatorMap& mediators);
    static void add(SceneGameContext& context);
};

}  // namespace lumi
