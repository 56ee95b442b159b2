#pragma once

#include "platform/inject/MediatorMap.h"

namespace lumi {

class DisplayFactories;
class ReflectRegistry;
class SceneGameContext;

// Registers the slot extras' record classes, binds the competition service (one instance,
// made when something first asks for it), makes the bonus game screens by their class names
// with the four bonus-game arguments, and pairs them with their controllers.
void addExtrasStartupBindings(SceneGameContext& context);

// The bonus game screens by class name, and what their animation data may call on them.
void registerExtrasScreens(DisplayFactories& views, ReflectRegistry* registry);
void pairExtrasMediators(MediatorMap& mediators);

}  // namespace lumi
