/*
 * Describes the play-sound action's keys to the record system. All three are optional texts, so
 * one that is absent stays distinct from one that is empty.
 */
#include "slots/dataModel/scriptEngine/SEPlaySoundAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPlaySoundAction::classInfo() {
    using A = SEPlaySoundAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEPlaySoundAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("sound", &A::sound)
                                      .field("suffix", &A::suffix)
                                      .build();
    return info;
}

}  // namespace lumi
