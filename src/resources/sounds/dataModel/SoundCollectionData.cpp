/*
 * Describes the collection record's fields by name, so that document objects can be mapped to it
 * and its text fields found for random choice.
 */
#include "resources/sounds/dataModel/SoundCollectionData.h"

#include "core/record/RecordClass.h"

namespace lumi::sounds {

const ClassInfo& SoundCollectionData::classInfo() {
    // Built on the first call and shared by later ones. The draw state, lastIndex and indicePool,
    // is described along with the settings.
    static const ClassInfo info = RecordClass<SoundCollectionData>("sounds.dataModel.SoundCollectionData")
                                      .field("sounds", &SoundCollectionData::sounds)
                                      .field("minVolume", &SoundCollectionData::minVolume)
                                      .field("maxVolume", &SoundCollectionData::maxVolume)
                                      .field("delay", &SoundCollectionData::delay)
                                      .field("access", &SoundCollectionData::access)
                                      .field("lastIndex", &SoundCollectionData::lastIndex)
                                      .field("priority", &SoundCollectionData::priority)
                                      .field("indicePool", &SoundCollectionData::indicePool)
                                      .build();
    return info;
}

}  // namespace lumi::sounds
