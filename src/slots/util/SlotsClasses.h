#pragma once

namespace lumi {

class ClassRegistry;

// Adds the records of the slot engine to a class table: the slot machine spec with the records
// that hang off it (symbols, reels, server variables, progressive tiers) and the reel-set
// kinds. Adding them again changes nothing.
void registerSlotsClasses(ClassRegistry& registry);

}  // namespace lumi
