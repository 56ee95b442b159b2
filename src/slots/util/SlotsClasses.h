#pragma once

namespace lumi {

class ClassRegistry;

// Adds the records of the slot engine to a class table: the slot machine spec and the records
// that hang off it. Adding them again changes nothing.
void registerSlotsClasses(ClassRegistry& registry);

}  // namespace lumi
