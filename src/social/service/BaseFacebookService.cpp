/*
 * Loads the player's data from the network as a chain: acceptUser copies the user to the player
 * model and starts the permission read, whose answer starts the friend list or goes straight to
 * afterLoadFriends. The list arrives page by page in rawFriends_, from which the lookups by id
 * answer. Network callbacks carry a weak copy of life_ that must be tested before the service is
 * touched, and friend pages also carry the generation of their load.
 */
#include "social/service/BaseFacebookService.h"

#include "core/error/ErrorManager.h"
#include "core/error/ErrorReporting.h"
#include "core/error/IClientErrorReporter.h"
#include "core/record/Coercion.h"
#include "core/signals/BaseSignal.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/model/PlayerModel.h"
#include "social/service/GraphPages.h"

namespace lumi {

// Accepts "123" and "123_456". Refuses an empty id, "123_" because its second part is empty, and
// "1_2_3" because the split at the first underscore leaves "2_3", which is not all digits.
bool BaseFacebookService::isRequestId(std::string_view id) {
    const auto digits = [](std::string_view part) {
        if (part.empty()) return false;
        for (char ch : part) {
            if (ch < '0' || ch > '9') return false;
        }
        return true;
    };
    const std::size_t underscore = id.find('_');
    if (underscore == std::string_view::npos) return digits(id);
    return digits(id.substr(0, underscore)) && digits(id.substr(underscore + 1));
}

// rawFriends_ starts as an empty array, so the readers can walk it before any load without a null
// test.
BaseFacebookService::BaseFacebookService(ServiceDependencies dependencies, FacebookServiceCollaborators collaborators)
    : BaseService(std::move(dependencies)), c_(std::move(collaborators)), rawFriends_(Array::make()) {
    // The one request of this service, the payment fulfilment, is never sent twice.
    setMaxErrorRetries(0);
}

BaseFacebookService::~BaseFacebookService() {
    if (friendsRetryTimer_ != 0 && dependencies().timers) dependencies().timers->cancel(friendsRetryTimer_);
}

// No user is reported unless an object is stored; an object without an id gives a user with an
// empty id.
std::optional<FacebookUser> BaseFacebookService::user() const {
    if (!user_.asObject()) return std::nullopt;
    return FacebookUser{GraphPages::text(user_, "id").value_or(""), user_};
}

Value BaseFacebookService::friends() const { return Value(rawFriends_); }

// Until the first permission answer is stored, every name is refused.
bool BaseFacebookService::hasPermission(std::string_view name) const {
    if (!permissions_) return false;
    for (const std::string& p : *permissions_) {
        if (p == name) return true;
    }
    return false;
}

void BaseFacebookService::acceptUser(const Value& answer) {
    user_ = answer;
    if (const auto& player = c_.player) {
        player->setName(GraphPages::text(answer, "name"));
        player->setFirstName(GraphPages::text(answer, "first_name"));
        // A missing picture becomes an empty text, while a missing name or id is passed on as
        // missing.
        player->setImageUrl(GraphPages::text(answer["picture"]["data"], "url").value_or(""));
        player->setFacebookId(GraphPages::text(answer, "id"));
    }
    // A new user gets the full number of retries, whatever an earlier read used up.
    permissionRetries_ = 0;
    loadPermissions();
}

void BaseFacebookService::forgetUser() {
    user_ = Value::null();
    accessToken_.reset();
}

void BaseFacebookService::loadPermissions() {
    std::weak_ptr<char> alive = life_;
    api("/me/permissions", [this, alive](const Value& answer) {
        if (!alive.expired()) onPermissionsLoaded(answer);
    });
}

// Only a null answer is retried, at once and without a timer: after acceptUser that makes one read
// and up to three more. Any other answer without entries counts as an empty list of grants.
void BaseFacebookService::onPermissionsLoaded(const Value& answer) {
    if (answer.isNullish() && permissionRetries_ < MAX_ERROR_RETRIES) {
        ++permissionRetries_;
        loadPermissions();
        return;
    }
    // A null answer after the last retry counts as no grant at all.
    std::vector<std::string> granted;
    if (const Ref<Array> list = GraphPages::entries(answer)) {
        for (const Value& entry : list->dense) {
            const auto permission = GraphPages::text(entry, "permission");
            const auto status = GraphPages::text(entry, "status");
            if (permission && status && *status == "granted") granted.push_back(*permission);
        }
    }
    // Stored before the test below, because hasPermission reads this field.
    permissions_ = granted;
    if (c_.player) c_.player->setPermissions(granted);
    if (hasPermission("user_friends")) {
        loadFriends();
    } else {
        // No friend read will follow, so the hook is called here to let the derived service go on.
        afterLoadFriends();
    }
}

// Starts the list again from the first page. Only the retry timer passes true, so any other call
// sets the error count back to 0.
void BaseFacebookService::loadFriends(bool isErrorRetry) {
    errorRetryCount_ = isErrorRetry ? errorRetryCount_ + 1 : 0;
    if (friendsRetryTimer_ != 0) {
        dependencies().timers->cancel(friendsRetryTimer_);
        friendsRetryTimer_ = 0;
    }
    // Raising the number before the request makes late pages of the older load fail the comparison
    // in onFriendsLoaded, so they cannot mix into the new array.
    const uint64_t generation = ++friendsGeneration_;
    rawFriends_ = Array::make();
    auto params = Object::make();
    params->set("fields", Value(FRIEND_FIELDS));
    params->set("limit", Value(PAGE_SIZE));
    std::weak_ptr<char> alive = life_;
    api(FRIENDS_PATH, [this, alive, generation](const Value& page) {
        if (!alive.expired()) onFriendsLoaded(page, generation);
    }, Value(params));
}

void BaseFacebookService::onFriendsLoaded(const Value& page, uint64_t generation) {
    if (generation != friendsGeneration_) return;
    // A null page ends the load without a retry; friends from earlier pages stay in the list.
    if (page.isNullish()) {
        afterLoadFriends();
        return;
    }
    const Ref<Array> entries = GraphPages::entries(page);
    if (!entries) {
        // The count is 0 on the first load and grows by one with each timed retry, so the failures
        // at 0, 1 and 2 start the timer and the one at 3 does not.
        if (errorRetryCount_ >= MAX_ERROR_RETRIES) return;
        std::weak_ptr<char> alive = life_;
        friendsRetryTimer_ = dependencies().timers->once(FRIENDS_RETRY_DELAY_MS, [this, alive, generation] {
            if (alive.expired() || generation != friendsGeneration_) return;
            // The timer has just fired; clearing its id keeps loadFriends from cancelling it.
            friendsRetryTimer_ = 0;
            loadFriends(true);
        });
        return;
    }
    if (entries->empty()) {
        afterLoadFriends();
    } else {
        for (const Value& entry : entries->dense) rawFriends_->push(entry);
    }
    const auto next = GraphPages::nextPath(page, FRIENDS_PATH);
    if (!next) return;
    std::weak_ptr<char> alive = life_;
    // The next page keeps the same generation, so it is added to the same array.
    api(*next, [this, alive, generation](const Value& nextPage) {
        if (!alive.expired()) onFriendsLoaded(nextPage, generation);
    });
}

Value BaseFacebookService::getFriend(std::string_view friendId) const {
    for (const Value& entry : rawFriends_->dense) {
        if (GraphPages::text(entry, "id") == std::optional<std::string>(std::string(friendId))) return entry;
    }
    return Value::null();
}

std::optional<std::string> BaseFacebookService::getFriendPicture(std::string_view friendId) const {
    for (const Value& entry : rawFriends_->dense) {
        // An entry that matches but has no picture address does not end the search; a later entry
        // with the same id may still supply one.
        if (GraphPages::text(entry, "id") != std::optional<std::string>(std::string(friendId))) continue;
        if (auto url = GraphPages::text(entry["picture"]["data"], "url")) return url;
    }
    return std::nullopt;
}

std::optional<std::string> BaseFacebookService::getFriendPictureFromObject(const Value& entry) const {
    // An entry without an id is refused even if it has a picture.
    if (!GraphPages::text(entry, "id")) return std::nullopt;
    return GraphPages::text(entry["picture"]["data"], "url");
}

std::optional<std::string> BaseFacebookService::getFriendFirstNameFromObject(const Value& entry) const {
    return GraphPages::text(entry, "first_name");
}

std::optional<std::string> BaseFacebookService::getFriendLastNameFromObject(const Value& entry) const {
    return GraphPages::text(entry, "last_name");
}

void BaseFacebookService::reportError(const std::string& name, const std::string& message, const std::string& stack) {
    // The console trace is sent only through the injected reporter; the shared one gets none.
    if (const auto& errors = dependencies().errors) {
        errors->reportClientError(name, message, stack, ErrorManager::getConsoleTrace(dependencies().log.get()),
                                  Value::null());
    } else {
        ErrorReporting::current().reportClientError(name, message, stack, std::nullopt, Value::null());
    }
}

void BaseFacebookService::dispatch(const std::shared_ptr<BaseSignal>& signal, Value payload) {
    if (!signal) return;
    // Undefined means a signal without arguments, whereas a null payload reaches the listeners as
    // one null argument.
    if (payload.isUndefined()) signal->dispatch(ValueList{});
    else signal->dispatch(ValueList{std::move(payload)});
}

}  // namespace lumi
