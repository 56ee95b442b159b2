#pragma once

#include <string>

#include "core/record/Record.h"

namespace lumi {

// The base of every reel-script action. An action is plain data: the script engine evaluates
// its reel, row and delay through the screen's evaluator when it dispatches it, and hands it to
// the handler registered for its exact class, which does the work. A kind without a handler,
// the base among them, is skipped.
class SEAction : public Record {
    LUMI_RECORD(SEAction)

    ~SEAction() override = default;

    // Evaluated at dispatch: the reel and row handed to the handler (by default the event's or
    // the match's) and the delay in seconds.
    std::string reel = "{reel}";
    std::string row = "{row}";
    std::string delay = "0";

    // The short class name, for trace lines and scheduler labels.
    std::string name() const { return reflectedClass().shortName(); }
};

}  // namespace lumi
