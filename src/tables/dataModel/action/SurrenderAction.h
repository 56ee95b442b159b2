/*
 * Declares the surrender record: a chips action with a whole-number amount, which params() shows,
 * and a strategy flag, which it does not.
 */
#pragma once

#include <cstdint>
#include <string>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// A seat surrendered its hand.
class SurrenderAction : public ChipsAction {
    LUMI_RECORD(SurrenderAction)

    int32_t amount = 0;
    bool onStrategy = false;

    std::string action() const override { return "SurrenderAction"; }
    std::string params() const override;
};

}  // namespace lumi
