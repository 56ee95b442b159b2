#pragma once

#include <memory>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi::action_fixtures {

// An action that names its own command and has parameters.
class SpinAction : public ActionData {
    LUMI_RECORD(SpinAction)
    std::string action() const override { return "SpinAction"; }
    std::string params() const override { return "Bet " + std::to_string(bet) + " Lines " + std::to_string(lines); }
    int32_t bet = 0;
    int32_t lines = 0;
};

// An action class that does not name itself, so it runs the default command.
class ShuffleAction : public ActionData {
    LUMI_RECORD(ShuffleAction)
};

// A plain action at that time (ms) and revision.
inline std::shared_ptr<ActionData> actionAt(double timestamp, int32_t revision, int32_t round = 0) {
    auto a = std::make_shared<ActionData>();
    a->timestamp = Date{timestamp};
    a->revision = revision;
    a->round = round;
    return a;
}

template <typename T>
std::shared_ptr<T> actionAt(double timestamp, int32_t revision) {
    auto a = std::make_shared<T>();
    a->timestamp = Date{timestamp};
    a->revision = revision;
    return a;
}

}  // namespace lumi::action_fixtures
