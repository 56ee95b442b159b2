#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "platform/signal/Signal.h"
#include "slots/dataModel/scriptEngine/SEAction.h"
#include "slots/dataModel/scriptEngine/SECondition.h"

namespace lumi {

class IEvaluator;

// One run of an action list, as a rule's action signal carries it to the script engine: the
// evaluator, the alignment and the actions, the reel set name, the name the condition reported,
// the reel and row of the match, and whether the run counts as a rule in action.
struct SEActionRun {
    IEvaluator& evaluator;
    const std::string& align;
    const std::vector<std::shared_ptr<SEAction>>& actions;
    const std::string& reelSet;
    const std::string& symbol;
    int32_t reel;
    int32_t row;
    bool countsAsRule;
};

// A rule of the reel script: in its phase, each place where its condition is met runs its
// actions once, with that place's reel and row.
class SERule : public Record {
    LUMI_RECORD(SERule)

    std::string name;  // a label
    std::string phase = "phase_reels_stopped";
    // Required: a rule without one is reported when the engine starts and never runs.
    std::shared_ptr<SECondition> when;
    std::string align = "start";
    std::vector<std::shared_ptr<SEAction>> what;

    // Raised once per match; the script engine listens and dispatches the actions.
    Signal<const SEActionRun&> actionSignal;
    // Whether the rule's runs count as rules in action, which the engine's caller waits for.
    bool countsInAction = true;
    // Set once the engine has reported a fault of the rule, which it reports only once.
    bool faultReported = false;

    // Initialises the condition; false without one.
    bool init(int32_t numReels, const std::vector<int32_t>& rowsPerReel);
    // Checks the condition, raising the action signal for every match.
    void run(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
             const SENudges* nudges);
    // Whether the actions hold a finish action (of exactly that class).
    bool hasFinishAction() const;
};

}  // namespace lumi
