#pragma once

namespace lumi {

class ClassRegistry;

// Registers the record classes of the slot extras: the competition specs and the tournament
// listing's lists.
void registerExtrasClasses(ClassRegistry& registry);

}  // namespace lumi
