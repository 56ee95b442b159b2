#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// A reward waiting in the player's inbox. Rewards are the same reward when both have a
// creation time and the times are equal; kinds of reward may ask more (see equals).
class PendingReward : public Record {
    LUMI_RECORD(PendingReward)

    std::optional<Date> created;

    // The server's full class name of the kind; the base has none. Claims and rejections
    // send it back so the server knows which kind of reward is meant.
    virtual std::string rewardType() const { return {}; }

    // The chips the reward pays, as each kind carries them: the chips grants of its list, a
    // wheel's payout, a tournament's or a competition's prize. A kind that pays no chips, or
    // an amount the data left unset, gives 0.
    virtual double rewardChips() const { return 0; }

    virtual bool equals(const PendingReward& other) const { return sameTime(other); }
    bool equals(const std::shared_ptr<PendingReward>& other) const { return other && equals(*other); }

protected:
    static double finiteOrZero(double chips) { return std::isfinite(chips) ? chips : 0; }
    bool sameTime(const PendingReward& other) const {
        return created && other.created && created->ms == other.created->ms;
    }
    // The same creation time, and the other is of this kind (or a kind derived from it).
    template <typename Kind>
    bool sameKindAndTime(const PendingReward& other) const {
        return dynamic_cast<const Kind*>(&other) && sameTime(other);
    }
};

}  // namespace lumi
