/*
 * Ties the plain sound entry's field names to its members, for the mapper and for the text draw in
 * SoundDocument.
 */
#include "resources/sounds/dataModel/SoundData.h"

#include "core/record/RecordClass.h"

namespace lumi::sounds {

const ClassInfo& SoundData::classInfo() {
    // The function-local static is built once, on first use, so the returned reference stays valid
    // after the call.
    static const ClassInfo info = RecordClass<SoundData>("sounds.dataModel.SoundData")
                                      .field("url", &SoundData::url)
                                      .field("volume", &SoundData::volume)
                                      .field("delay", &SoundData::delay)
                                      .field("fadeOutTime", &SoundData::fadeOutTime)
                                      .field("priority", &SoundData::priority)
                                      .build();
    return info;
}

}  // namespace lumi::sounds
