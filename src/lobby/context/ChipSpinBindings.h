#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class ReflectRegistry;
class SceneGameContext;

// The chip-spin overlay in the game: the screen the loading step places on "overlay" by the
// name "ChipSpinView" (the one instance the screens that hand out chips reach), its layout
// element, and its mediator.
struct ChipSpinBindings {
    static void registerScreen(DisplayFactories& factories);
    static void pairMediator(MediatorMap& mediators);
    // The casino's own wiring pairs the screen with its mediator; start-up step 0 registers the
    // screen by name and its element with the layout elements.
    static void add(SceneGameContext& context);
};

}  // namespace lumi
