// Dispatching an action list: evaluating each action's reel, row and delay, aligning the delays
// and calling or scheduling the handlers.

#include <cmath>

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "platform/error/UncaughtErrors.h"
#include "screen/util/IEvaluator.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"

namespace lumi {

void ScriptEngine::dispatchActions(IEvaluator& evaluator, const std::string& align,
                                   const std::vector<std::shared_ptr<SEAction>>& actions, const std::string& reelSet,
                                   const std::string& symbol, int32_t reel, int32_t row, bool ruleRun) {
    if (ruleRun) ++rulesInAction_;
    evaluator.setVariable("reel", Value(reel));
    evaluator.setVariable("row", Value(row));
    const bool sequence = align == ALIGN_SEQUENCE;
    double previousDelay = 0;
    for (const auto& action : actions) {
        if (!action) continue;
        const auto found = handlers_.find(&action->reflectedClass());
        if (found == handlers_.end()) continue;
        // A copy: the handler may register another for its own class while it runs.
        const ActionHandler handler = found->second;
        const int32_t actionReel = Coercion::toInt32(evaluator.evaluate(Value(action->reel)));
        const int32_t actionRow = Coercion::toInt32(evaluator.evaluate(Value(action->row)));
        double delay = Coercion::toNumber(evaluator.evaluate(Value(action->delay)));
        if (sequence) delay += previousDelay;
        const std::string name = action->name();
        if (ConsoleModel* console = ConsoleModel::instance()) {
            console->logTrace("onAction(" + Coercion::numberToText(delay) + ", " + name + ", " + reelSet + ", " + symbol +
                              ", " + std::to_string(actionReel) + ", " + std::to_string(actionRow) + ")");
        }
        if (delay > 0) {
            // Without its scheduler (gone with the reel engine) a delayed action has nowhere to run.
            if (const auto scheduler = scheduler_.lock()) {
                scheduler->delayCallNamed(
                    [handler, action, reelSet, symbol, actionReel, actionRow] {
                        handler(action, reelSet, symbol, actionReel, actionRow);
                    },
                    delay, "ScriptEngine." + name);
            } else if (ConsoleModel* console = ConsoleModel::instance()) {
                console->logWarning("ScriptEngine: no scheduler for the delayed " + name);
            }
        } else {
            // One failing handler is reported and the rest of the list still runs.
            UncaughtErrors::runGuarded([&] { handler(action, reelSet, symbol, actionReel, actionRow); });
        }
        previousDelay = delay;
    }
}

}  // namespace lumi
