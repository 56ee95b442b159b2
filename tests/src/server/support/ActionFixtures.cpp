/*
 * Builds the class descriptions of the two action fixtures, each once on first call and then
 * shared as a function-local static. Both declare ActionData as the parent.
 */
#include "src/server/support/ActionFixtures.h"

#include "core/record/RecordClass.h"

namespace lumi::action_fixtures {

const ClassInfo& SpinAction::classInfo() {
    // A new field of SpinAction has to be named here too to be part of this description.
    static const ClassInfo info = RecordClass<SpinAction>("dataModel.action.SpinAction")
                                      .extends<ActionData>()
                                      .field("bet", &SpinAction::bet)
                                      .field("lines", &SpinAction::lines)
                                      .build();
    return info;
}

const ClassInfo& ShuffleAction::classInfo() {
    static const ClassInfo info = RecordClass<ShuffleAction>("dataModel.action.ShuffleAction").extends<ActionData>().build();
    return info;
}

}  // namespace lumi::action_fixtures
