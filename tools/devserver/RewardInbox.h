#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi::devserver {

// The pending rewards of each player, in memory: what "common/playerData" lists under
// "pendingRewards", what a claim books and a rejection drops. A reward is found by its server
// class and its creation time, as the client names it in a claim.
class RewardInbox {
public:
    static constexpr const char* CHIPS_GRANT = "com.vantrelgames.slots.ChipsGrant";
    static constexpr const char* RATE_APP = "com.vantrelgames.common.RateAppPendingAward";
    static constexpr const char* AD_VIEW = "com.vantrelgames.common.AdViewPendingReward";
    static constexpr const char* TOURNAMENT = "com.vantrelgames.tzc.TournamentPendingReward";

    struct Reward {
        std::string rewardType;
        int64_t createdMs = 0;
        double chips = 0;
        // The ad placement of a watched video's reward; empty for other kinds.
        std::string placement;
        // Player-data answers still to come before the reward is listed: a server that books
        // a reward late, as the ad network's does.
        int heldAnswers = 0;
        // Further fields of the reward's kind (a tournament's game id, place, ...), as an object.
        Value fields;
    };
    struct Claimed {
        // One {"reward", "result", "grants"} per claim, in order.
        Value answer;
        double chips = 0;
    };

    void add(const std::string& userId, Reward reward) { rewards_[userId].push_back(std::move(reward)); }
    // The list of the player's rewards as the client reads them, less those still held.
    Value pendingRewards(const std::string& userId) const;
    // One "common/playerData" answer went out: every held reward of the player is one answer
    // nearer to being listed.
    void playerDataAnswered(const std::string& userId);
    // Whether the player's inbox holds the reward of that class and creation time.
    bool holds(const std::string& userId, const std::string& type, int64_t createdMs) const;
    // Claims each entry of the JSON text of claims: "SUCCESS" with the grant for a reward held
    // (then removed), "FAIL" otherwise; a text that is no list claims nothing.
    Claimed accept(const std::string& userId, const std::string& claimsText);
    // Drops the rewards the JSON text names ("_type", "created"); the number dropped.
    std::size_t reject(const std::string& userId, const std::string& rewardsText);

    // The reward as the client reads it.
    static Value rewardObject(const Reward& reward);

private:
    bool take(const std::string& userId, const std::string& type, int64_t createdMs, Reward& out);

    std::map<std::string, std::vector<Reward>> rewards_;
};

}  // namespace lumi::devserver
