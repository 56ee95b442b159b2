#pragma once

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Ends one run of a rule: the script engine's own handler counts the rule out of action, and
// the caller waiting on the phase goes on when no rule is left in action.
class SEFinishAction : public SEAction {
    LUMI_RECORD(SEFinishAction)
};

}  // namespace lumi
