#pragma once

namespace lumi {

class ClassRegistry;

// Registers the record classes of the slot extras: the competition specs.
void registerExtrasClasses(ClassRegistry& registry);

}  // namespace lumi
