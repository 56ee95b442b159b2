#pragma once

#include <optional>
#include <string>

#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// A hand is ready to be played.
class ReadyToPlayAction : public HandAction {
    LUMI_RECORD(ReadyToPlayAction)

    std::optional<std::string> strategyRecommends;

    std::string action() const override { return "ReadyToPlayAction"; }
};

}  // namespace lumi
