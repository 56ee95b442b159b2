#pragma once

#include <cstdint>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A hand took a card: the hit reaction, unless the hand's only total is over 21 (its bust
// follows) or it has none. The card reaches the hand through its deal.
class HitActionCommand : public TableActionCommand {
public:
    static constexpr int32_t BLACKJACK = 21;

    void execute() override;
};

}  // namespace lumi
