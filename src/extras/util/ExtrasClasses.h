#pragma once

namespace lumi {

class ClassRegistry;
class ReflectRegistry;

// Registers the record classes of the slot extras: the competition specs and the tournament
// listing's lists.
void registerExtrasClasses(ClassRegistry& registry);
// Registers the layout elements of the slot extras, once: the tournament leaderboard row, the
// charge-meter game's prize tile and the competition board's row.
void registerExtrasElements(ReflectRegistry& registry);

}  // namespace lumi
