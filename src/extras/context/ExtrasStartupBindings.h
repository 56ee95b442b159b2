#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class ReflectRegistry;
class SceneGameContext;

// Registers the slot extras' record classes, binds the competition and tournament listing
// services (one instance each, made when something first asks for it), makes the bonus game
// screens, the tournament pop-ups, the side bar and the my-tournaments pop-up by name and
// pairs them with their controllers.
void addExtrasStartupBindings(SceneGameContext& context);

// The bonus game screens by class name (and what their animation data may call on them, when
// a registry is given), the control bar's tournament pop-ups, the tournament side bar
// ("SlotsSideBarView") and the my-tournaments pop-up ("MyTournamentsView").
void registerExtrasScreens(DisplayFactories& views, ReflectRegistry* registry = nullptr);
void pairExtrasMediators(MediatorMap& mediators);

}  // namespace lumi
