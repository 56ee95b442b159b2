#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The tournament side bar ("SlotsSideBarView") and the my-tournaments pop-up
// ("MyTournamentsView"), made by name for the HUD bars and the lobby.
void registerExtrasScreens(DisplayFactories& views);
void pairExtrasMediators(MediatorMap& mediators);

// Registers the slot extras' record classes and binds the competition and tournament listing
// services: one instance each, made when something first asks for it; makes the side bar and
// the my-tournaments pop-up by name and pairs them with their controllers.
void addExtrasStartupBindings(SceneGameContext& context);

}  // namespace lumi
