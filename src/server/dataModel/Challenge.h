#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/ChallengeCompletedReward.h"

namespace lumi {

class IGameSpecs;

// One of the day's challenges: a goal, the player's progress towards it and the chips it pays.
// The server counts the progress; the client only shows it. The kinds, built by the last part
// of their "_type", write their own task text from the spec store and name their icon and
// the action that takes the player to the task.
class Challenge : public Record {
    LUMI_RECORD(Challenge)

    static constexpr const char* PLAY_SLOTS = "play_slots";

    double challengeID = 0;
    // The machine the challenge is bound to; null, or anything but a number, means any machine.
    Value gameSpecID = Value::null();
    double goalValue = 0;
    double progression = 0;
    double rewardAmount = 0;
    // Pays the prize once the goal is reached; none while the challenge is open and after the
    // prize was collected.
    std::shared_ptr<ChallengeCompletedReward> reward;
    // Stored by initialize.
    std::shared_ptr<IGameSpecs> gameSpecs;
    // The task text, built by initialize.
    std::string details;

    bool isComplete() const { return progression >= goalValue; }
    bool isNew() const { return progression == 0; }
    // The machine id when gameSpecID is a number.
    std::optional<int32_t> boundSpecId() const;

    // Stores the spec store and builds the task text by the kind's rule.
    void initialize(std::shared_ptr<IGameSpecs> specs, bool isPMX);
    virtual std::string getIconName() const { return {}; }
    virtual std::string getActionType() const { return PLAY_SLOTS; }

protected:
    // The kind's task text; the base has none.
    virtual std::string buildDetails(bool /*isPMX*/) const { return {}; }
};

}  // namespace lumi
