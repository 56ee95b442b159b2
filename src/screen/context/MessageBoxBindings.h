#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The message box in the game: the screen that "DisplayMessageBoxSignal" places by name,
// made with the record it carries, and paired with its mediator.
struct MessageBoxBindings {
    static void registerScreen(DisplayFactories& factories);
    static void pairMediator(MediatorMap& mediators);
    // The casino's own wiring pairs the screen with its mediator; start-up step 0 registers the
    // screen by name.
    static void add(SceneGameContext& context);
};

}  // namespace lumi
