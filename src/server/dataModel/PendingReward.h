#pragma once

#include <memory>
#include <optional>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// A reward waiting in the player's inbox. Rewards are the same reward when both have a
// creation time and the times are equal; kinds of reward may ask more (see equals).
class PendingReward : public Record {
    LUMI_RECORD(PendingReward)

    std::optional<Date> created;

    virtual bool equals(const PendingReward& other) const {
        return created && other.created && created->ms == other.created->ms;
    }
    bool equals(const std::shared_ptr<PendingReward>& other) const { return other && equals(*other); }
};

}  // namespace lumi
