/*
 * Turns held rewards into the records the client reads and settles its claims and rejections
 * against them. Both settling paths parse a JSON list and go through one removal step that matches
 * class and creation time, so a reward leaves the inbox as it is claimed or dropped. A reward
 * still waiting for player-data answers is neither listed nor removable. The countdown runs in
 * playerDataAnswered alone, so a list built before that call leaves out a reward the call then
 * releases. Claimed chips are summed for the caller; no balance changes here.
 */
#include "tools/devserver/RewardInbox.h"

#include <algorithm>
#include <string_view>

#include "platform/json/JsonReader.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::devserver {
namespace {

Value grant(double chips) {
    auto g = Object::make();
    g->set("_type", Value(RewardInbox::CHIPS_GRANT));
    g->set("amount", Value(chips));
    return Value(g);
}

// Missing text, or a value of another type, becomes an empty string, so a malformed entry goes
// through the ordinary lookup instead of needing a branch of its own.
std::string textOf(const Value& v) { return v.asString() ? std::string(*v.asString()) : std::string(); }

}  // namespace

Value RewardInbox::rewardObject(const Reward& reward) {
    auto o = Object::make();
    o->set("_type", Value(reward.rewardType));
    o->set("created", Value(reward.createdMs));
    // Each kind carries its chips where the client counts them: a wheel's payout, a
    // tournament's or a competition's prize, else a chips grant in its list.
    const auto is = [&](std::string_view kind) {
        // Compares the end of the class name, so the package in front does not matter. The size
        // test has to come first, as the start position would wrap around for a shorter name.
        return reward.rewardType.size() >= kind.size() &&
               reward.rewardType.compare(reward.rewardType.size() - kind.size(), kind.size(), kind) == 0;
    };
    if (is(".PrizeWheelPendingReward") || is(".SuperWheelPendingReward")) {
        o->set("payoutAmount", Value(reward.chips));
    } else if (is(".TournamentPendingReward")) {
        // For a creation time of zero or more, the feed id set below stays within 1 to
        // 4,000,000,000: a reward created at 4,000,000,005 gets 6.
        o->set("chips", Value(reward.chips));
        // A tournament result is known by its feed id; one per reward, never 0.
        o->set("feedId", Value(static_cast<double>(reward.createdMs % 4'000'000'000 + 1)));
    } else if (is(".CompetitionPendingReward")) {
        o->set("payout", Value(reward.chips));
    } else {
        o->set("rewards", Value(Array::make({grant(reward.chips)})));
    }
    if (!reward.placement.empty()) o->set("placement", Value(reward.placement));
    // Written last, so an extra field with the name of one set above replaces it.
    if (const auto fields = reward.fields.asObject()) {
        for (const auto& [name, value] : fields->members()) o->set(name.str(), value);
    }
    return Value(o);
}

Value RewardInbox::pendingRewards(const std::string& userId) const {
    std::vector<Value> list;
    const auto it = rewards_.find(userId);
    if (it != rewards_.end()) {
        for (const Reward& reward : it->second)
            if (reward.heldAnswers <= 0) list.push_back(rewardObject(reward));
    }
    return Value(Array::make(std::move(list)));
}

void RewardInbox::playerDataAnswered(const std::string& userId) {
    const auto it = rewards_.find(userId);
    if (it == rewards_.end()) return;
    for (Reward& reward : it->second)
        if (reward.heldAnswers > 0) --reward.heldAnswers;
}

// Also true for a reward that is still held back, which take would refuse.
bool RewardInbox::holds(const std::string& userId, const std::string& type, int64_t createdMs) const {
    const auto it = rewards_.find(userId);
    if (it == rewards_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const Reward& r) { return r.rewardType == type && r.createdMs == createdMs; });
}

// Removes one match at most. When nothing matches, `out` stays as the caller set it, and accept
// relies on that to echo a failed claim.
bool RewardInbox::take(const std::string& userId, const std::string& type, int64_t createdMs, Reward& out) {
    auto& held = rewards_[userId];
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->rewardType == type && it->createdMs == createdMs && it->heldAnswers <= 0) {
            out = *it;
            held.erase(it);
            return true;
        }
    }
    return false;
}

RewardInbox::Claimed RewardInbox::accept(const std::string& userId, const std::string& claimsText) {
    Claimed claimed;
    std::vector<Value> results;
    const json::ParseResult parsed = json::parse(claimsText);
    if (const auto claims = parsed.ok() ? parsed.value.asArray() : nullptr) {
        for (std::size_t i = 0; i < claims->size(); ++i) {
            const Value& claim = claims->at(i);
            const std::string type = textOf(claim["rewardType"]);
            const auto created = claim["created"].asNumber();
            // Starts with the claimed class and time and no chips; a failed claim is answered from
            // this, while a successful take overwrites it whole.
            Reward reward{type, created ? static_cast<int64_t>(*created) : 0, 0, {}, 0, {}};
            // The test of `created` comes first, so a claim without a numeric time cannot match a
            // reward created at 0.
            const bool held = created && take(userId, type, reward.createdMs, reward);
            auto result = Object::make();
            result->set("reward", rewardObject(reward));
            result->set("result", Value(held ? "SUCCESS" : "FAIL"));
            auto grants = Object::make();
            if (held) {
                grants->set("chips", Value(reward.chips));
                claimed.chips += reward.chips;
            }
            result->set("grants", Value(grants));
            results.push_back(Value(result));
        }
    }
    claimed.answer = Value(Array::make(std::move(results)));
    return claimed;
}

std::size_t RewardInbox::reject(const std::string& userId, const std::string& rewardsText) {
    std::size_t dropped = 0;
    const json::ParseResult parsed = json::parse(rewardsText);
    const auto rewards = parsed.ok() ? parsed.value.asArray() : nullptr;
    if (!rewards) return 0;
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        const auto created = rewards->at(i)["created"].asNumber();
        Reward out;
        // A rejection names the class under "_type", as rewardObject writes it, whereas a claim
        // uses "rewardType".
        if (created && take(userId, textOf(rewards->at(i)["_type"]), static_cast<int64_t>(*created), out)) ++dropped;
    }
    return dropped;
}

}  // namespace lumi::devserver
