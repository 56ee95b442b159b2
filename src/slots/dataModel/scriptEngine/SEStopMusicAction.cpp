/*
 * Binds the script keys "when", "music" and "suffix" to the members of the stop-music action. The
 * description is built on the first call and shared afterwards, so its address can identify the
 * action class.
 */
#include "slots/dataModel/scriptEngine/SEStopMusicAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEStopMusicAction::classInfo() {
    using A = SEStopMusicAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEStopMusicAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("music", &A::music)
                                      .field("suffix", &A::suffix)
                                      .build();
    return info;
}

}  // namespace lumi
