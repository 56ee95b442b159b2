#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/value/Value.h"

namespace lumi::devserver {

class RewardInbox;

// The day's demo challenges of each player, in memory: win chips, spin at the demo machine,
// enter a tournament (and, when asked for, a fourth, super challenge: win a number of times).
// Progress is counted from the player's own spins, wins and tournament entries and starts
// again at the server's next midnight (UTC). A goal reached puts the challenge's reward in the
// inbox once; the challenge carries it while the inbox holds it.
class DailyChallenges {
public:
    static constexpr const char* REWARD_TYPE = "com.vantrelgames.common.ChallengeCompletedReward";
    static constexpr double CHIPS_GOAL = 5000;
    static constexpr double SPIN_GOAL = 10;
    static constexpr double ENTRY_GOAL = 1;
    static constexpr double WIN_GOAL = 25;
    static constexpr double PRIZE = 2500;
    static constexpr int64_t DAY_MS = 86'400'000;

    explicit DailyChallenges(RewardInbox& inbox) : inbox_(inbox) {}
    // The machine the spin challenge is bound to.
    void setDemoSpecId(int32_t specId) { demoSpecId_ = specId; }
    // Whether players have challenges at all; off: the list is empty.
    void setEnabled(bool on) { enabled_ = on; }
    // Whether the list has the fourth, super challenge.
    void setSuperChallenge(bool on) { superChallenge_ = on; }

    void spun(const std::string& userId, int32_t specId, double payout, int64_t nowMs);
    void enteredTournament(const std::string& userId, int64_t nowMs);
    // The answer of "common/checkChallengeProgress".
    Value progress(const std::string& userId, int64_t nowMs);

private:
    struct Day {
        int64_t day = -1;
        double chipsWon = 0;
        double spins = 0;
        double entries = 0;
        double wins = 0;
        // The creation time of each challenge's reward, by index; absent before its goal.
        std::map<int, int64_t> rewards;
    };
    Day& today(const std::string& userId, int64_t nowMs);
    void award(const std::string& userId, Day& day, int index, double progress, double goal, int64_t nowMs);
    Value challenge(const std::string& userId, const Day& day, int index, const char* kind, double goal,
                    double progress, const Value& specId) const;

    RewardInbox& inbox_;
    int32_t demoSpecId_ = 0;
    bool superChallenge_ = false;
    bool enabled_ = true;
    std::map<std::string, Day> days_;
};

}  // namespace lumi::devserver
