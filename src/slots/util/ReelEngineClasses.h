#pragma once

namespace lumi {

class ReflectRegistry;

// Describes the base of the reel classes, "util.ReelEngine", for reading and writing by name
// (its settings, numReels, reelState and quickStopEnabled), without making it creatable from
// data: a reel class registers itself in the data-model group and extends it.
void registerReelEngineClass(ReflectRegistry& registry);

}  // namespace lumi
