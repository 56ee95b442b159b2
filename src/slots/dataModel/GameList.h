#pragma once

#include <memory>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "slots/dataModel/SlotGameSummary.h"

namespace lumi {

// One answer of the tournament listing: the games in the order the server sent them and the
// device's time when the answer was processed. Readers refetch when `age` is older than their
// own limit; setting it to the epoch marks the list as outdated for every reader.
class GameList : public Record {
    LUMI_RECORD(GameList)

    Date age;
    std::vector<std::shared_ptr<SlotGameSummary>> games;
};

}  // namespace lumi
