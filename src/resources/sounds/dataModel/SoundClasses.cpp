/*
 * Puts the entry, collection and weighted-member record types into the caller's registry in a
 * single call, keeping no state of its own.
 */
#include "resources/sounds/dataModel/SoundClasses.h"

#include "core/record/ClassRegistry.h"
#include "resources/sounds/dataModel/SoundCollectionData.h"
#include "resources/sounds/dataModel/SoundData.h"
#include "resources/sounds/dataModel/WeightedSoundData.h"

namespace lumi::sounds {

void registerSoundClasses(ClassRegistry& registry) {
    registry.add<SoundData, SoundCollectionData, WeightedSoundData>();
}

}  // namespace lumi::sounds
