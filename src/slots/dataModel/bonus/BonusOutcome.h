#pragma once

#include <limits>
#include <map>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// The result of the bonus game that an outcome starts: its bet, its name (the bonus screen
// loads the layout name + "_layout" and the animations name + "Animations") and the context
// values the bonus screen sets before it starts.
class BonusOutcome : public Record {
    LUMI_RECORD(BonusOutcome)

    double bet = std::numeric_limits<double>::quiet_NaN();
    std::string name;
    std::map<std::string, Value> initialContextValues;

    // The kind of result, for log lines: the record's class name unless a kind names itself.
    virtual std::string bonusOutcomeType() const { return reflectedClass().shortName(); }
};

}  // namespace lumi
