#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class Injector;
class SceneGameContext;

// The daily prize wheel in the game: its request service (one instance, created on first
// injection, also reachable as IPrizeWheelService), the screen the lobby makes by the class
// name "DailySpinView" for its sub-view "DailySpin", and the screen's controller.
struct DailySpinBindings {
    static void registerScreen(DisplayFactories& factories);
    static void pairMediator(MediatorMap& mediators);
    static void bindService(Injector& injector);
    // The casino's wiring pairs the screen with its controller; start-up step 0 registers the
    // screen by name and step 3 binds the service beside the other services.
    static void add(SceneGameContext& context);
};

}  // namespace lumi
