#include "tools/devserver/DailyChallenges.h"

#include <algorithm>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/RewardInbox.h"

namespace lumi::devserver {

DailyChallenges::Day& DailyChallenges::today(const std::string& userId, int64_t nowMs) {
    Day& day = days_[userId];
    const int64_t number = nowMs / DAY_MS;
    if (day.day != number) {
        day = Day();
        day.day = number;
    }
    return day;
}

void DailyChallenges::award(const std::string& userId, Day& day, int index, double progress, double goal,
                            int64_t nowMs) {
    if (progress < goal || day.rewards.count(index)) return;
    // Distinct creation times, so the client tells the rewards apart.
    const int64_t created = nowMs + index;
    day.rewards[index] = created;
    RewardInbox::Reward reward;
    reward.rewardType = REWARD_TYPE;
    reward.createdMs = created;
    reward.chips = PRIZE;
    inbox_.add(userId, std::move(reward));
}

void DailyChallenges::spun(const std::string& userId, int32_t specId, double payout, int64_t nowMs) {
    if (!enabled_) return;
    Day& day = today(userId, nowMs);
    if (payout > 0) {
        day.chipsWon += payout;
        day.wins += 1;
    }
    if (specId == demoSpecId_) day.spins += 1;
    award(userId, day, 0, day.chipsWon, CHIPS_GOAL, nowMs);
    award(userId, day, 1, day.spins, SPIN_GOAL, nowMs);
    if (superChallenge_) award(userId, day, 3, day.wins, WIN_GOAL, nowMs);
}

void DailyChallenges::enteredTournament(const std::string& userId, int64_t nowMs) {
    if (!enabled_) return;
    Day& day = today(userId, nowMs);
    day.entries += 1;
    award(userId, day, 2, day.entries, ENTRY_GOAL, nowMs);
}

Value DailyChallenges::challenge(const std::string& userId, const Day& day, int index, const char* kind, double goal,
                                 double progress, const Value& specId) const {
    auto o = Object::make();
    o->set("_type", Value(std::string("com.vantrelgames.challenges.") + kind));
    // Ids change with the day, as the server's own do.
    o->set("challengeID", Value(static_cast<double>(day.day * 10 + index)));
    o->set("gameSpecID", specId);
    o->set("goalValue", Value(goal));
    o->set("progression", Value(std::min(progress, goal)));
    o->set("rewardAmount", Value(PRIZE));
    Value reward = Value::null();
    if (const auto it = day.rewards.find(index); it != day.rewards.end() && inbox_.holds(userId, REWARD_TYPE, it->second)) {
        RewardInbox::Reward r;
        r.rewardType = REWARD_TYPE;
        r.createdMs = it->second;
        r.chips = PRIZE;
        reward = RewardInbox::rewardObject(r);
    }
    o->set("reward", reward);
    return Value(o);
}

Value DailyChallenges::progress(const std::string& userId, int64_t nowMs) {
    const Day& day = today(userId, nowMs);
    auto list = Array::make();
    if (enabled_) {
        list->push(challenge(userId, day, 0, "ChipsChallenge", CHIPS_GOAL, day.chipsWon, Value::null()));
        list->push(challenge(userId, day, 1, "SpinChallenge", SPIN_GOAL, day.spins, Value(demoSpecId_)));
        list->push(challenge(userId, day, 2, "TournamentEntryChallenge", ENTRY_GOAL, day.entries, Value::null()));
        if (superChallenge_) list->push(challenge(userId, day, 3, "WinChallenge", WIN_GOAL, day.wins, Value::null()));
    }
    auto answer = Object::make();
    answer->set("status", Value("OK"));
    answer->set("challenges", Value(list));
    answer->set("millisecondsUntilReset", Value(static_cast<double>((day.day + 1) * DAY_MS - nowMs)));
    return Value(answer);
}

}  // namespace lumi::devserver
