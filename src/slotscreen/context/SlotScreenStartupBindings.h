#pragma once

#include <cstdint>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class SceneGameContext;

// Registers the slot machine screen that the play step makes by the spec's class name: under
// "view.slots.SlotsTemplateView" (the default) and the demo machine's "view.slots.LuckyStarView".
void addSlotScreenStartupBindings(SceneGameContext& context);

// The initial stop as the play step hands it over: a list of whole numbers, or a text of them
// joined by ","; anything else, or any entry that is no whole number, gives no stop.
std::vector<int32_t> slotScreenInitialStop(const Value& stops);

}  // namespace lumi
