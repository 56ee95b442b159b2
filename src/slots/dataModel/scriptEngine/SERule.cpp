/*
 * Links a rule's condition to its actions. init prepares the condition and comes before run, which
 * lets the condition check the window and turns each report into one signal dispatch; the listener
 * carries out the actions. The signal's payload refers to locals and arguments of the run, so a
 * listener must copy whatever it needs after the dispatch.
 */
#include "slots/dataModel/scriptEngine/SERule.h"

#include <algorithm>

#include "core/record/RecordClass.h"
#include "slots/dataModel/scriptEngine/SEFinishAction.h"
#include "slots/dataModel/scriptEngine/ScriptRecordKinds.h"

namespace lumi {

const ClassInfo& SERule::classInfo() {
    using R = SERule;
    // A provider chooses the concrete record kind for the field declared just before it, so its
    // place in the chain matters.
    static const ClassInfo info = RecordClass<R>("dataModel.scriptEngine.SERule")
                                      .field("name", &R::name)
                                      .field("phase", &R::phase)
                                      .field("when", &R::when)
                                      .typeProvider(ScriptRecordKinds::conditionFieldKind)
                                      .field("align", &R::align)
                                      .field("what", &R::what)
                                      .elementTypeProvider(ScriptRecordKinds::actionKind)
                                      .build();
    return info;
}

bool SERule::init(int32_t numReels, const std::vector<int32_t>& rowsPerReel) {
    if (!when) return false;
    when->init(numReels, rowsPerReel);
    return true;
}

void SERule::run(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
                 const SENudges* nudges) {
    if (!when) return;
    // The condition and the actions stay alive for the whole run, whatever a listener does.
    const std::shared_ptr<SECondition> condition = when;
    // The list, like align and countsInAction, is copied, so a listener that changes the rule
    // during one dispatch does not alter the later matches of the same check.
    const std::vector<std::shared_ptr<SEAction>> actions = what;
    const std::string alignment = align;
    const bool counts = countsInAction;
    condition->check(evaluator, reelSet, window, paylines, nudges,
                     [&](IEvaluator& e, const std::string& set, const std::string& symbol, int32_t reel, int32_t row) {
                         actionSignal.dispatch(SEActionRun{e, alignment, actions, set, symbol, reel, row, counts});
                     });
}

bool SERule::hasFinishAction() const {
    return std::any_of(what.begin(), what.end(), [](const std::shared_ptr<SEAction>& action) {
        // Comparing addresses works because classInfo returns one static object per class; null
        // entries are passed over.
        return action && &action->reflectedClass() == &SEFinishAction::classInfo();
    });
}

}  // namespace lumi
