#pragma once

#include <memory>
#include <vector>

#include "core/record/Record.h"
#include "server/dataModel/Order.h"

namespace lumi {

// The chips a player bought on one day and the orders of that day.
class PlayerDay : public Record {
    LUMI_RECORD(PlayerDay)

    double chipsPurchased = 0;
    std::vector<std::shared_ptr<Order>> orders;
};

}  // namespace lumi
