#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The settings menu: its screen made by the HUD bar under the class name "MenuView" (in place of
// the bar's stand-in) and its controller paired with it.
class MenuBindings {
public:
    static void registerScreen(DisplayFactories& factories);
    static void pairMediator(MediatorMap& mediators);
    static void add(SceneGameContext& context);
};

}  // namespace lumi
