#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/record/Record.h"
#include "platform/signal/Signal.h"
#include "server/dataModel/IDataModel.h"
#include "slots/dataModel/scriptEngine/SEAction.h"
#include "slots/dataModel/scriptEngine/SECondition.h"
#include "slots/dataModel/scriptEngine/SEEvent.h"
#include "slots/dataModel/scriptEngine/SERule.h"

namespace lumi {

class BaseProcessManager;
class IEvaluator;
struct SEActionRun;

// A slot machine's reel script: events that react to the reel events of a spin, and rules that
// run in the result phases. The script is data (the "scriptEngine" entry of the machine's
// "Data" resource); what an action does is the business of the handler registered for its
// record class (the engine's own two, the reel engine's and the slot screen's).
//
// Every expression goes through the screen's evaluator, on which the engine stores the event's
// reel set, symbol, reel and row before it tests filters and evaluates action fields.
//
// The caller of a waited phase (see isWaitedPhase) waits when runRules returns true, until
// finishedSignal: each matched rule is in action until a finish action of its run ends it. A
// rule of a waited phase without a finish action would hold that caller until the next spin
// (for ever in the reels-stopped phase): init reports it once and its runs are not counted.
//
// Make it with std::make_shared: delayed actions and listeners hold it weakly.
class ScriptEngine : public Record, public IDataModel, public std::enable_shared_from_this<ScriptEngine> {
    LUMI_RECORD(ScriptEngine)

    static constexpr std::string_view PHASE_RESPONSE_RECEIVED = "phase_response_received";
    static constexpr std::string_view PHASE_REELS_STOPPED = "phase_reels_stopped";
    static constexpr std::string_view PHASE_SPIN_END = "phase_spin_end";
    static constexpr std::string_view PHASE_REEL_NUDGE = "phase_reel_nudge";
    static constexpr std::string_view PHASE_FREE_SPIN_END = "phase_free_spin_end";
    static constexpr std::string_view PHASE_FREE_SPIN_MODE = "phase_free_spin_mode";
    static constexpr std::string_view PHASE_FREE_SPIN_OVER = "phase_free_spin_over";
    static constexpr std::string_view ALIGN_START = "start";
    static constexpr std::string_view ALIGN_SEQUENCE = "sequence";
    static constexpr std::string_view WILDCARD = "*";

    using Events = std::vector<std::shared_ptr<SEEvent>>;
    // (action, reel set name, symbol name, reel, row).
    using ActionHandler = std::function<void(const std::shared_ptr<SEAction>&, const std::string& reelSet,
                                             const std::string& symbol, int32_t reel, int32_t row)>;

    // Accepted but never raised: responseReceivedEvents, reelNudgedEvents.
    Events responseReceivedEvents;
    Events symbolHitEvents;
    Events symbolStoppedEvents;
    Events reelsStartedEvents;
    Events reelStoppedEvents;
    Events reelNudgedEvents;
    Events allReelsStoppedEvents;
    Events allReelsStoppedWinEvents;
    Events allReelsStoppedLossEvents;
    std::vector<std::shared_ptr<SERule>> rules;

    // Raised when the number of rules in action comes back to 0 through a finish action.
    Signal<> finishedSignal;

    // Keeps the scheduler of delayed actions (held weakly), initialises every rule with the
    // reel count and the rows per reel, listens to every rule, and registers the handlers of
    // SENullAction and SEFinishAction. A rule without a condition, and a rule of a waited phase
    // without a finish action, is reported as a client error (once per rule).
    void init(int32_t numReels, const std::vector<int32_t>& rowsPerReel, const std::shared_ptr<BaseProcessManager>& scheduler);
    // The handler of exactly that record class (not of its subclasses); a later registration
    // replaces an earlier one.
    void registerActionFunction(const ClassInfo& actionClass, ActionHandler handler);
    template <typename A>
    void registerActionFunction(std::function<void(A&, const std::string&, const std::string&, int32_t, int32_t)> handler) {
        registerActionFunction(A::classInfo(), [handler = std::move(handler)](const std::shared_ptr<SEAction>& action,
                                                                              const std::string& reelSet,
                                                                              const std::string& symbol, int32_t reel,
                                                                              int32_t row) {
            handler(static_cast<A&>(*action), reelSet, symbol, reel, row);
        });
    }
    bool hasActionFunction(const ClassInfo& actionClass) const;
    // Drops every listener of finishedSignal and of the rules, and the rules: afterwards
    // runRules runs nothing.
    void dispose();

    // The reel events.
    void symbolHit(IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row);
    void symbolStopped(IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol, int32_t reel,
                       int32_t row);
    void reelsStarted(IEvaluator& evaluator);
    void reelStopped(IEvaluator& evaluator, const std::string& reelSet, int32_t reel);
    void allReelsStopped(IEvaluator& evaluator, const std::string& reelSet);
    void allReelsStoppedWin(IEvaluator& evaluator, const std::string& reelSet);
    void allReelsStoppedLoss(IEvaluator& evaluator, const std::string& reelSet);

    // Runs the rules of the phase; true when some rule is still in action afterwards (the
    // caller then waits for finishedSignal). Nudges are given only in the nudge phase.
    bool runRules(IEvaluator& evaluator, std::string_view phase, const std::string& reelSet, const SEWindow& window,
                  const SEPaylines& paylines, const SENudges* nudges = nullptr);
    // Sets the number of rules in action to 0 (at the start of every spin). Delayed actions
    // stay scheduled: a finish action among them may take the number below 0, which the next
    // runRules raises back to 0.
    void ignoreOutstandingRules() { rulesInAction_ = 0; }
    int32_t rulesInAction() const { return rulesInAction_; }

    // Whether the caller of the phase waits for the rules that run in it.
    static bool isWaitedPhase(std::string_view phase);

private:
    void raise(const Events& events, IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol,
               int32_t reel, int32_t row);
    void onAction(const SEActionRun& run);
    void dispatchActions(IEvaluator& evaluator, const std::string& align, const std::vector<std::shared_ptr<SEAction>>& actions,
                         const std::string& reelSet, const std::string& symbol, int32_t reel, int32_t row, bool ruleRun);
    void finishRun();
    void checkRule(SERule& rule);

    std::weak_ptr<BaseProcessManager> scheduler_;
    int32_t rulesInAction_ = 0;
    std::unordered_map<const ClassInfo*, ActionHandler> handlers_;
};

}  // namespace lumi
