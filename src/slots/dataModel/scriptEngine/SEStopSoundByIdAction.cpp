/*
 * Binds the script keys "when", "sound" and "suffix" to the action that stops one sound.
 * ScriptEngine looks handlers up by the address of this description, so there must be a single
 * instance of it.
 */
#include "slots/dataModel/scriptEngine/SEStopSoundByIdAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEStopSoundByIdAction::classInfo() {
    using A = SEStopSoundByIdAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEStopSoundByIdAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("sound", &A::sound)
                                      .field("suffix", &A::suffix)
                                      .build();
    return info;
}

}  // namespace lumi
