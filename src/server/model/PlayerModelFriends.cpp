// The friend list of the player model: replacing it, merging summaries, online status.

#include <algorithm>
#include <map>
#include <utility>

#include "core/record/Coercion.h"
#include "core/signals/BaseSignal.h"
#include "core/util/StableSort.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/model/PlayerModel.h"

namespace lumi {

void PlayerModel::sortFriends() {
    // Ascending by the friend order, then reversed: online, offline, invitable by chips.
    stableSort(friends_, [](const auto& a, const auto& b) {
        // A null sorts before a set friend here, so the reversal below puts nulls at the end.
        return a && b ? PlayerSummary::compare(*a, *b) < 0 : static_cast<bool>(b);
    });
    // The reversal also turns round friends that compare equal, so they end up opposite to their
    // order before the call.
    std::reverse(friends_.begin(), friends_.end());
}

// While suppressed, any number of changes leaves just one mark, which
// setSuppressFriendsChangedSignal() turns into a single dispatch on release.
void PlayerModel::announceFriends() {
    if (suppressFriendsChanged_) {
        friendsChangeQueued_ = true;
        return;
    }
    onFriendsChanged_->dispatch();
}

// Replaces the whole list and announces it even when nothing differs. Use the merging setters to
// keep friends that the new data does not mention.
void PlayerModel::setFriends(std::vector<std::shared_ptr<PlayerSummary>> friends) {
    friends_ = std::move(friends);
    sortFriends();
    announceFriends();
}

// Walks the list in its current order and returns the first match, or null. Null entries are
// passed over.
std::shared_ptr<PlayerSummary> PlayerModel::getFriendById(std::string_view userId) const {
    for (const auto& f : friends_)
        if (f && f->userId() == userId) return f;
    return nullptr;
}

// A friend without a network id never matches, not even when the given id is empty.
std::shared_ptr<PlayerSummary> PlayerModel::getFriendByNetworkId(std::string_view networkUserId) const {
    for (const auto& f : friends_)
        if (f && f->networkUserId() && *f->networkUserId() == networkUserId) return f;
    return nullptr;
}

// Friends missing from the summaries keep the status they have; the same holds for the two setters
// below.
void PlayerModel::setOnlineFriends(const std::vector<std::shared_ptr<PlayerSummary>>& summaries) {
    mergeFriends(summaries, PlayerSummary::ONLINE);
}

void PlayerModel::setOfflineFriends(const std::vector<std::shared_ptr<PlayerSummary>>& summaries) {
    mergeFriends(summaries, PlayerSummary::OFFLINE);
}

void PlayerModel::setNonAppFriends(const std::vector<std::shared_ptr<PlayerSummary>>& summaries) {
    mergeFriends(summaries, PlayerSummary::INVITE);
}

// Updates known friends in place, so whoever shares a friend object sees the new data, and adds
// unknown ones as the given object itself. Sorting and announcing wait until the whole batch is
// in.
void PlayerModel::mergeFriends(const std::vector<std::shared_ptr<PlayerSummary>>& summaries, std::string_view status) {
    const double now = serverNow();
    for (const auto& given : summaries) {
        if (!given) continue;
        // A user id of "0" is a network friend without an account: only the network id tells.
        std::shared_ptr<PlayerSummary> known;
        if (given->userId() != "0") known = getFriendById(given->userId());
        // Also tried when a real user id is not found, which is how a friend first listed under
        // "0" is recognised once an account id arrives.
        if (!known && given->networkUserId()) known = getFriendByNetworkId(*given->networkUserId());
        std::shared_ptr<PlayerSummary> result = known ? known : given;
        // Only the members set here are taken over; the table of a known friend, for one, stays as
        // it was.
        if (known) {
            known->chips = given->chips;
            known->setLastLogin(given->lastLogin());
            known->level = given->level;
            known->setNetwork(given->network());
            // Gives a friend matched by network id the user id of the summary, so that later
            // lookups by user id find them.
            known->setUserId(given->userId());
            known->viralsSent = given->viralsSent;
            known->xp = given->xp;
        } else {
            // Appended at once, so a later summary of the same friend in this batch finds this
            // entry instead of adding a second.
            friends_.push_back(given);
        }
        result->status = std::string(status);
        if (result->lastLogin()) result->computeHoursSinceLogin(now);
    }
    // An empty batch changes nothing and stays silent.
    if (summaries.empty()) return;
    sortFriends();
    announceFriends();
}

// Works in two passes: friends marked online are checked against the given players, then the given
// players are checked against friends not yet online. Anything but an array counts as nobody
// online, so every online friend goes offline.
void PlayerModel::updateOnlineFriendsStatus(const Value& onlinePlayers) {
    struct Game {
        int32_t specId = PlayerSummary::NO_TABLE;
        std::optional<std::string> specClass;
    };
    std::map<std::string, Game> online;
    if (auto list = onlinePlayers.asArray()) {
        for (const Value& entry : list->dense) {
            auto object = entry.asObject();
            // Entries that are no objects or have no user id are ignored; of several with the same
            // id, the last one counts.
            if (!object || object->get("userId").isNullish()) continue;
            Game game;
            game.specId = Coercion::toInt32(object->get("gameSpecId"));
            const Value& cls = object->get("gameSpecClass");
            if (!cls.isNullish()) game.specClass = Coercion::toText(cls);
            online[Coercion::toText(object->get("userId"))] = game;
        }
    }

    bool changed = false;
    for (const auto& f : friends_) {
        if (!f || f->status != PlayerSummary::ONLINE) continue;
        auto it = online.find(f->userId());
        if (it == online.end()) {
            f->status = std::string(PlayerSummary::OFFLINE);
            f->tableSpecId = PlayerSummary::NO_TABLE;
            f->gameSpecClass.reset();
            changed = true;
        } else if (f->tableSpecId != it->second.specId) {
            f->tableSpecId = it->second.specId;
            f->gameSpecClass = it->second.specClass;
            changed = true;
        }
    }
    // Friends settled by the first pass are skipped here as online already, and ids that belong to
    // no friend are ignored.
    for (const auto& [userId, game] : online) {
        auto f = getFriendById(userId);
        if (!f || f->status == PlayerSummary::ONLINE) continue;
        f->status = std::string(PlayerSummary::ONLINE);
        f->tableSpecId = game.specId;
        f->gameSpecClass = game.specClass;
        changed = true;
    }
    if (!changed) return;
    sortFriends();
    // A change of status has its own signal, but while suppressed it shares the queue mark and so
    // comes out as onFriendsChanged_ on release.
    if (suppressFriendsChanged_) {
        friendsChangeQueued_ = true;
    } else if (updateFriendsStatusSignal_) {
        updateFriendsStatusSignal_->dispatch();
    }
}

// Dispatches only on the step from suppressed to not suppressed, and only if a change was queued
// meanwhile.
void PlayerModel::setSuppressFriendsChangedSignal(bool suppress) {
    const bool wasSuppressed = suppressFriendsChanged_;
    suppressFriendsChanged_ = suppress;
    if (!wasSuppressed || suppress || !friendsChangeQueued_) return;
    // Cleared before the dispatch, so that a change queued by a listener is not wiped afterwards.
    friendsChangeQueued_ = false;
    onFriendsChanged_->dispatch();
}

}  // namespace lumi
