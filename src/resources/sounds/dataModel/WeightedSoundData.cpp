/*
 * Describes a collection member to the record system by tying the keys "soundId" and "weight" to
 * its two fields; the description is built on the first call and reused after that.
 */
#include "resources/sounds/dataModel/WeightedSoundData.h"

#include "core/record/RecordClass.h"

namespace lumi::sounds {

const ClassInfo& WeightedSoundData::classInfo() {
    static const ClassInfo info = RecordClass<WeightedSoundData>("sounds.dataModel.WeightedSoundData")
                                      .field("soundId", &WeightedSoundData::soundId)
                                      .field("weight", &WeightedSoundData::weight)
                                      .build();
    return info;
}

}  // namespace lumi::sounds
