#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

class IEvaluator;

// The base of every reel-script event: a list of actions that runs when a reel event of its
// list's kind matches it. The base itself matches whenever its `when` holds (a kind the client
// does not know is built as the base).
class SEEvent : public Record {
    LUMI_RECORD(SEEvent)

    ~SEEvent() override = default;

    std::string name;  // a label
    // "sequence" makes each action's delay count from the end of the one before; anything
    // else counts every delay from the dispatch.
    std::string align = "start";
    std::vector<std::shared_ptr<SEAction>> what;
    // An expression; the event applies when it is absent or gives a value that counts as true.
    std::optional<std::string> when;

    // Whether the event applies to a reel event of that reel set, symbol, reel and row (an
    // empty symbol and -1 where the reel event has none).
    virtual bool matches(IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol, int32_t reel,
                         int32_t row);

protected:
    bool whenHolds(IEvaluator& evaluator) const;
};

}  // namespace lumi
