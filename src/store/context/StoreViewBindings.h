#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The chip store and the chip bank every HUD bar makes as its sub-screens "Store" and "Bank":
// the screens registered as "StoreView" and "BankView" at startup0 (in place of the HUD's
// stand-ins), their controllers paired in the casino's wiring.
struct StoreViewBindings {
    static void registerScreens(DisplayFactories& factories);
    static void pairMediators(MediatorMap& mediators);
    static void add(SceneGameContext& context);
};

}  // namespace lumi
