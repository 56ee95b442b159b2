/*
 * Drives a machine's reel script. Reel events store their values on the evaluator and go through
 * raise, which passes the actions of matching events to dispatchActions; runRules runs the rules
 * of one phase, whose signals arrive at the same dispatch through onAction. Handlers are found by
 * record class. The counter rulesInAction_ links the two ends of a waited phase: runRules tells
 * the caller whether it is above 0, and finishRun lowers it and signals at 0. init must precede
 * runRules, since it connects the rules to the engine.
 */
#include "slots/dataModel/scriptEngine/ScriptEngine.h"

#include "core/error/ErrorReporting.h"
#include "core/record/RecordClass.h"
#include "platform/value/Object.h"
#include "screen/util/IEvaluator.h"
#include "slots/dataModel/scriptEngine/SEFinishAction.h"
#include "slots/dataModel/scriptEngine/SENullAction.h"
#include "slots/dataModel/scriptEngine/ScriptRecordKinds.h"

namespace lumi {
namespace {

void reportRule(const SERule& rule, const std::string& message) {
    auto details = Object::make();
    details->set("rule", rule.name);
    details->set("phase", rule.phase);
    ErrorReporting::current().reportClientError("ScriptEngine", message, std::nullopt, std::nullopt, Value(details));
}

// The named values a cell event stores before its events are tested.
void storeCell(IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row) {
    evaluator.setVariable("reelSet", Value(reelSet));
    evaluator.setVariable("symbol", Value(symbol));
    evaluator.setVariable("reel", Value(reel));
    evaluator.setVariable("row", Value(row));
}

}  // namespace

// Every list field is followed by the provider for its entries: ruleKind for the rules, eventKind
// for the event lists. A new list needs its own pair.
const ClassInfo& ScriptEngine::classInfo() {
    using S = ScriptEngine;
    static const ClassInfo info = RecordClass<S>("dataModel.scriptEngine.ScriptEngine")
                                      .implements(IDataModel::classInfo())
                                      .field("responseReceivedEvents", &S::responseReceivedEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("symbolHitEvents", &S::symbolHitEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("symbolStoppedEvents", &S::symbolStoppedEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("reelsStartedEvents", &S::reelsStartedEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("reelStoppedEvents", &S::reelStoppedEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("reelNudgedEvents", &S::reelNudgedEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("allReelsStoppedEvents", &S::allReelsStoppedEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("allReelsStoppedWinEvents", &S::allReelsStoppedWinEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("allReelsStoppedLossEvents", &S::allReelsStoppedLossEvents)
                                      .elementTypeProvider(ScriptRecordKinds::eventKind)
                                      .field("rules", &S::rules)
                                      .elementTypeProvider(ScriptRecordKinds::ruleKind)
                                      .build();
    return info;
}

// The remaining phases, and any unknown name, give false, so checkRule accepts their rules without
// a finish action.
bool ScriptEngine::isWaitedPhase(std::string_view phase) {
    return phase == PHASE_REELS_STOPPED || phase == PHASE_REEL_NUDGE || phase == PHASE_SPIN_END ||
           phase == PHASE_FREE_SPIN_END;
}

// --- set-up ---------------------------------------------------------------------------------

void ScriptEngine::init(int32_t numReels, const std::vector<int32_t>& rowsPerReel,
                        const std::shared_ptr<BaseProcessManager>& scheduler) {
    scheduler_ = scheduler;
    // The finish handler is stored in the engine itself, so capturing a shared pointer there would
    // form a cycle and keep the engine alive for ever.
    const std::weak_ptr<ScriptEngine> self = weak_from_this();
    for (const auto& rule : rules) {
        if (!rule) continue;
        rule->init(numReels, rowsPerReel);
        // Comes before any run, because it settles whether the rule's runs are counted.
        checkRule(*rule);
        // The weak pointer is empty when no shared pointer owns the engine; the rule is then left
        // without a listener.
        if (!self.expired()) rule->actionSignal.add(self.lock(), &ScriptEngine::onAction);
    }
    // An empty handler makes the null action a known one, so hasActionFunction is true for it.
    registerActionFunction(SENullAction::classInfo(), [](const std::shared_ptr<SEAction>&, const std::string&,
                                                         const std::string&, int32_t, int32_t) {});
    // The handler ignores which action fired: a finish action ends one run, whatever its cell.
    registerActionFunction(SEFinishAction::classInfo(), [self](const std::shared_ptr<SEAction>&, const std::string&,
                                                               const std::string&, int32_t, int32_t) {
        if (const auto engine = self.lock()) engine->finishRun();
    });
}

// Sets countsInAction for a rule that has a condition and reports the two faults. faultReported
// belongs to the rule, so a second init with the same rule stays silent.
void ScriptEngine::checkRule(SERule& rule) {
    if (!rule.when) {
        if (!rule.faultReported)
            reportRule(rule, "Rule \"" + rule.name + "\" of phase \"" + rule.phase + "\" has no condition: it never runs");
        rule.faultReported = true;
        return;
    }
    // Nobody could end the wait of such a rule's run: its actions run, uncounted.
    rule.countsInAction = !isWaitedPhase(rule.phase) || rule.hasFinishAction();
    if (!rule.countsInAction && !rule.faultReported)
        reportRule(rule, "Rule \"" + rule.name + "\" of phase \"" + rule.phase +
                             "\" has no SEFinishAction: its caller does not wait for it");
    rule.faultReported = rule.faultReported || !rule.countsInAction;
}

// The key is the address of the description. It is stable because classInfo() returns a
// function-local static, and a subclass has a different one.
void ScriptEngine::registerActionFunction(const ClassInfo& actionClass, ActionHandler handler) {
    handlers_[&actionClass] = std::move(handler);
}

bool ScriptEngine::hasActionFunction(const ClassInfo& actionClass) const { return handlers_.count(&actionClass) != 0; }

// Listeners go before the rules are cleared, since a runRules in progress holds its own copy of
// the list and those rules must no longer reach the engine. The event lists, handlers and counter
// stay as they are.
void ScriptEngine::dispose() {
    finishedSignal.removeAll();
    for (const auto& rule : rules)
        if (rule) rule->actionSignal.removeAll();
    rules.clear();
}

// --- reel events ----------------------------------------------------------------------------

void ScriptEngine::symbolHit(IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol, int32_t reel,
                             int32_t row) {
    // Stored before the events are tested, and even when none matches, because `when` expressions
    // may read these variables.
    storeCell(evaluator, reelSet, symbol, reel, row);
    raise(symbolHitEvents, evaluator, reelSet, symbol, reel, row);
}

void ScriptEngine::symbolStopped(IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol,
                                 int32_t reel, int32_t row) {
    storeCell(evaluator, reelSet, symbol, reel, row);
    raise(symbolStoppedEvents, evaluator, reelSet, symbol, reel, row);
}

// Nothing is stored here, so expressions see the values the evaluator already held; "" and -1 tell
// the filters there is no reel set, symbol or cell.
void ScriptEngine::reelsStarted(IEvaluator& evaluator) { raise(reelsStartedEvents, evaluator, "", "", -1, -1); }

// The variables "symbol" and "row" are not touched, so they may still hold those of an earlier
// cell, although the events receive "" and -1.
void ScriptEngine::reelStopped(IEvaluator& evaluator, const std::string& reelSet, int32_t reel) {
    evaluator.setVariable("reelSet", Value(reelSet));
    evaluator.setVariable("reel", Value(reel));
    raise(reelStoppedEvents, evaluator, reelSet, "", reel, -1);
}

void ScriptEngine::allReelsStopped(IEvaluator& evaluator, const std::string& reelSet) {
    evaluator.setVariable("reelSet", Value(reelSet));
    raise(allReelsStoppedEvents, evaluator, reelSet, "", -1, -1);
}

// Differs from allReelsStopped just in the list it raises; the caller decides whether the spin was
// a win.
void ScriptEngine::allReelsStoppedWin(IEvaluator& evaluator, const std::string& reelSet) {
    evaluator.setVariable("reelSet", Value(reelSet));
    raise(allReelsStoppedWinEvents, evaluator, reelSet, "", -1, -1);
}

void ScriptEngine::allReelsStoppedLoss(IEvaluator& evaluator, const std::string& reelSet) {
    evaluator.setVariable("reelSet", Value(reelSet));
    raise(allReelsStoppedLossEvents, evaluator, reelSet, "", -1, -1);
}

void ScriptEngine::raise(const Events& events, IEvaluator& evaluator, const std::string& reelSet,
                         const std::string& symbol, int32_t reel, int32_t row) {
    // A copy: an action may change the lists while they are walked.
    const Events list = events;
    for (const auto& event : list) {
        if (!event || !event->matches(evaluator, reelSet, symbol, reel, row)) continue;
        // Copied like the list, so that an action changing this event does not disturb the
        // dispatch under way.
        const std::string align = event->align;
        const std::vector<std::shared_ptr<SEAction>> actions = event->what;
        // The final false marks these actions as no rule's run, so they do not make a caller wait.
        dispatchActions(evaluator, align, actions, reelSet, symbol, reel, row, false);
    }
}

// --- rules ----------------------------------------------------------------------------------

bool ScriptEngine::runRules(IEvaluator& evaluator, std::string_view phase, const std::string& reelSet,
                            const SEWindow& window, const SEPaylines& paylines, const SENudges* nudges) {
    // A late finish action may have left -1 after the counter was reset. Without this line, one
    // newly started rule would bring it to 0 and the result would be false while that rule was
    // still in action.
    if (rulesInAction_ < 0) rulesInAction_ = 0;
    // The copy also shares ownership, so the rules outlive a dispose() called by one of their
    // actions.
    const std::vector<std::shared_ptr<SERule>> list = rules;
    for (const auto& rule : list)
        if (rule && rule->phase == phase) rule->run(evaluator, reelSet, window, paylines, nudges);
    // Rules that finished during the loop are already subtracted: of two counted rules with one
    // finished at once, 1 is left and the caller waits. If the last one finishes inside the loop,
    // finishedSignal is raised before this returns false.
    return rulesInAction_ > 0;
}

// Unlike raise, takes the counting flag from the run, so an uncounted rule still gets its actions
// executed.
void ScriptEngine::onAction(const SEActionRun& run) {
    dispatchActions(run.evaluator, run.align, run.actions, run.reelSet, run.symbol, run.reel, run.row, run.countsAsRule);
}

void ScriptEngine::finishRun() {
    --rulesInAction_;
    // Tests for exactly 0: going from 2 to 1 is silent, 1 to 0 signals, and a late finish from 0
    // to -1 is silent again. The counter is lowered first, so a listener that calls runRules
    // starts from 0.
    if (rulesInAction_ == 0) finishedSignal.dispatch();
}

}  // namespace lumi
