#pragma once

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The in-game side bar: registered at start-up step 0 under the name the game bars make it by,
// in place of the slot screen's stand-in. It has no mediator.
struct SideBarBindings {
    static void registerScreen(DisplayFactories& factories);
    static void add(SceneGameContext& context);
};

}  // namespace lumi
