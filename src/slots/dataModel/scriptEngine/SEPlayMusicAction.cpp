/*
 * Describes the play-music action's keys to the record system, next to those of SEAction.
 */
#include "slots/dataModel/scriptEngine/SEPlayMusicAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPlayMusicAction::classInfo() {
    using A = SEPlayMusicAction;
    // stopAllMusic is a plain bool that starts as true, so unlike the optional texts it cannot
    // tell an absent value from an explicit true.
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEPlayMusicAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("music", &A::music)
                                      .field("stopAllMusic", &A::stopAllMusic)
                                      .field("suffix", &A::suffix)
                                      .build();
    return info;
}

}  // namespace lumi
