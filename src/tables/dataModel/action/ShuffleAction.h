#pragma once

#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The shoe was reshuffled.
class ShuffleAction : public ActionData {
    LUMI_RECORD(ShuffleAction)

    std::string action() const override { return "ShuffleAction"; }
};

}  // namespace lumi
