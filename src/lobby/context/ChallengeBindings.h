#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The daily challenges' part of the composition root: the challenge records and the card at
// the first common step, and the challenges pop-up and slide-in in place of the HUD bar's
// stand-ins, paired with their controllers in the casino wiring.
class ChallengeBindings {
public:
    static void add(SceneGameContext& context);
    static void registerScreens(DisplayFactories& factories);
    static void pairMediators(MediatorMap& mediators);
};

}  // namespace lumi
