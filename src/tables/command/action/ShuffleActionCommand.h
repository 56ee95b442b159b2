#pragma once

#include <cstdint>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// The shoe was reshuffled: a full shoe less the card burnt; done once the screen has taken
// the shuffle (it plays it at the next table clear).
class ShuffleActionCommand : public TableActionCommand {
public:
    static constexpr int32_t CARDS_PER_DECK = 52;

    void execute() override;
};

}  // namespace lumi
