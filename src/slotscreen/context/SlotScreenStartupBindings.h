#pragma once

#include <cstdint>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class DisplayFactories;
class ReflectRegistry;
class SceneGameContext;

// Registers the slot machine screen that the play step makes by the spec's class name: under
// "view.slots.SlotsTemplateView" (the default) and the demo machine's "view.slots.LuckyStarView";
// pairs it and the paytable with their controllers, and binds the named signals that lead to
// the card games.
void addSlotScreenStartupBindings(SceneGameContext& context);

// What the binder does at its step: the screen's makers in the factories, from the arguments
// {specId, theme, initialStop}, and its dotted class name in the registry (when there is one).
void registerSlotScreens(DisplayFactories& views, ReflectRegistry* registry);

// Stand-ins, each made by its class name, for the control bar's sub-screens whose libraries come
// later (the rating prompt, the level-up slide-in, the side bars, the progressive banner and the
// tournament pop-ups); a class already registered keeps its maker.
void registerSlotScreenStandIns(DisplayFactories& views);

// The initial stop as the play step hands it over: a list of whole numbers, or a text of them
// joined by ","; anything else, or any entry that is no whole number, gives no stop.
std::vector<int32_t> slotScreenInitialStop(const Value& stops);

}  // namespace lumi
