// The social viral service's app requests: reading and cleaning the list, its poll, dismissing
// a request, and the gifts the server made of them.
#include <algorithm>

#include "core/model/ConsoleModel.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "platform/error/Error.h"
#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/ViralRequestPendingReward.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/PlayerModel.h"
#include "server/service/ServiceDependencies.h"
#include "social/dataModel/ViralRecordData.h"
#include "social/dataModel/ViralRequestData.h"
#include "social/dataModel/spec/ViralRequestSpec.h"
#include "social/service/FacebookViralService.h"
#include "social/service/ViralAnswerErrors.h"

namespace lumi {
namespace {

// Kept as a double so that it multiplies and compares directly with the millisecond times used in
// readAppRequest.
constexpr double kDayMs = 24.0 * 60 * 60 * 1000;

// A value that is not text gives an empty string, so callers can compare or log the result without
// a check of their own.
std::string textOf(const Value& v) {
    const auto text = v.asString();
    return text ? std::string(*text) : std::string();
}

}  // namespace

// The static lives inside the function, so every instance of the service shares one value that
// outlasts each of them. The reference lets callers set it as well as read it.
std::optional<std::string>& FacebookViralService::viralId() {
    static std::optional<std::string> id;
    return id;
}

// Shared across instances in the same way as viralId. readAppRequest looks ids up here to decide
// whose senders go into the click report.
std::vector<std::string>& FacebookViralService::requestIds() {
    static std::vector<std::string> ids;
    return ids;
}

// Null means that no reading has got past the wait for the specs yet, while an empty list means
// that one has and kept nothing. The array is built anew on each call, so adding to it or removing
// from it leaves requests_ alone.
Value FacebookViralService::requests() const {
    if (!requests_) return Value::null();
    auto list = Array::make();
    for (const auto& request : *requests_) list->push(Value(request));
    return Value(list);
}

// ---- reading the app requests --------------------------------------------------------------

void FacebookViralService::readAppRequests() {
    const auto& specs = collaborators_.specs;
    if (!specs || !collaborators_.facebook) return;
    if (!specs->isReady()) {
        // One wait at a time, however often a reading is asked for meanwhile.
        if (specsRetry_ && dependencies().timers->isActive(specsRetry_)) return;
        // life_ ends with the service, so an expired handle tells the timer callback not to touch
        // `this`.
        std::weak_ptr<char> alive = life_;
        specsRetry_ = dependencies().timers->once(SPECS_RETRY_MS, [this, alive] {
            if (alive.expired()) return;
            // Cleared before the new reading, so that the guard above cannot take the timer now
            // firing for one still waiting if the specs are not ready yet.
            specsRetry_ = 0;
            readAppRequests();
        });
        return;
    }
    // Starts every reading from an empty list, which also turns requests() from null into a list
    // even when nothing is pending.
    requests_.emplace();
    const Value raw = collaborators_.facebook->pendingRequests();
    const auto list = raw.asArray();
    // With nothing pending the reading ends here, without a click report or a requestsLoaded
    // dispatch.
    if (!list || list->size() == 0) return;
    const double clientNow = static_cast<double>(dependencies().clock->wallClockMs());
    // Ages are judged by the server's time; without a converter the device clock stands in for it.
    const double serverNow =
        collaborators_.clientToServerTime ? collaborators_.clientToServerTime(clientNow) : clientNow;
    std::vector<std::string> senders;
    int32_t a2uCount = 0;
    // A copy: deleting a request takes it out of the network service's list.
    const std::vector<Value> entries = list->dense;
    for (const Value& entry : entries) readAppRequest(entry, serverNow, senders, a2uCount);
    // The flag is set only when there is something to report, so a reading without senders or a2u
    // requests leaves the report open for a later one.
    if (!clicksReported_ && (!senders.empty() || a2uCount > 0)) {
        clicksReported_ = true;
        std::string joinedSenders;
        // The comma goes before every sender but the first: "12" and "34" become "12,34".
        for (std::size_t i = 0; i < senders.size(); ++i) joinedSenders += (i ? "," : "") + senders[i];
        auto fields = Object::make();
        fields->set("senders", Value(joinedSenders));
        fields->set("a2ucount", Value(a2uCount));
        enqueue({REQUESTS_CLICKED, Value(fields), {}, {}});
    }
    dispatchNamed(collaborators_.requestsLoaded);
}

// Gives one entry its spec, counts it for the click report, then keeps it, skips it or deletes it.
// A failure deletes the entry and does not leave this method, so the caller's loop goes on to the
// next one. The caller has already checked that specs is set and ready.
void FacebookViralService::readAppRequest(const Value& raw, double serverNow, std::vector<std::string>& senders,
                                          int32_t& a2uCount) {
    // Read outside the try block because both handlers need it to delete the request.
    const std::string id = textOf(raw["id"]);
    try {
        if (!raw.asObject()) throw Error("The app request is not an object", 5, "PayloadError");
        auto request = mapper_.fromObjectAs<ViralRequestData>(raw);
        if (!request) throw Error("The app request could not be read", 6, "PayloadError");
        auto record = request->viralRecordData(mapper_);
        auto spec = collaborators_.specs->getSpecAs<ViralRequestSpec>("ViralRequestSpec", record->specId);
        if (!spec) throw Error("No request spec " + std::to_string(record->specId), 4, "PayloadError");
        record->spec = spec;
        request->type = spec->requestType;
        record->type = spec->requestType;

        // Counting comes before the invite and age checks, so invites and expired requests still
        // show up in the click report. An a2u request counts only while viralId is set; otherwise
        // it is treated like one from a sender, whose id must be in requestIds.
        if (spec->a2u && viralId()) {
            ++a2uCount;
        } else if (record->senderId && std::find(requestIds().begin(), requestIds().end(), id) != requestIds().end()) {
            senders.push_back(*record->senderId);
        }
        // An invite is counted above but neither listed nor deleted here.
        if (spec->requestType && *spec->requestType == INVITE) return;
        if (record->created_ts) {
            // A spec valid for 2 days gives 172,800,000 ms. The comparison is strict, so a request
            // of exactly that age is deleted. One without a creation time skips this block and
            // never expires here.
            const double validMs = static_cast<double>(spec->validDurationDays) * kDayMs;
            if (serverNow - record->created_ts->ms < validMs) requests_->push_back(std::move(request));
            else deleteRequest(id);
            return;
        }
        requests_->push_back(std::move(request));
    } catch (const Error& e) {
        dependencies().log->logError("del req: " + std::to_string(e.errorId()) + " " + e.what());
        deleteRequest(id);
    } catch (const std::exception& e) {
        // Exceptions other than Error bring no error id, so 0 is logged in its place.
        dependencies().log->logError(std::string("del req: 0 ") + e.what());
        deleteRequest(id);
    }
}

// Only the network service is told; requests_ stays as it is, and dismissRequest removes the entry
// itself.
void FacebookViralService::deleteRequest(const std::string& requestId) {
    if (collaborators_.facebook) collaborators_.facebook->deleteRequest(requestId);
}

void FacebookViralService::dismissRequest(const std::string& requestId) {
    deleteRequest(requestId);
    if (requests_) {
        auto it = std::find_if(requests_->begin(), requests_->end(),
                               [&](const auto& request) { return request && request->id == requestId; });
        if (it != requests_->end()) requests_->erase(it);
    }
    // Dispatched even when the id was not in the list.
    dispatchNamed(collaborators_.requestsLoaded);
}

// ---- the poll ------------------------------------------------------------------------------

void FacebookViralService::setCheckAppRequestIntervalSeconds(int32_t seconds) {
    checkAppRequestIntervalSeconds_ = seconds;
    // A negative interval cancels the timer but keeps pollPeriodMs_, so a later interval starts
    // polling at once instead of waiting for the first-start delay again.
    if (seconds < 0) {
        if (pollTimer_) dependencies().timers->cancel(pollTimer_);
        pollTimer_ = 0;
        return;
    }
    // The platform timers take a period of at least one millisecond.
    const int64_t period = std::max<int64_t>(1, static_cast<int64_t>(seconds) * 1000);
    // Must be read before the assignment below, after which the period is set.
    const bool first = !pollPeriodMs_;
    pollPeriodMs_ = period;
    if (first) {
        // Requests are read at the service's creation too, so a late first poll loses nothing.
        std::weak_ptr<char> alive = life_;
        dependencies().scheduler->delayCall(
            [this, alive] {
                // An interval set during the delay has already started the timer. Starting again
                // would overwrite its handle and leave two polls running, one of which could no
                // longer be cancelled.
                if (!alive.expired() && !pollRunning()) startPoll();
            },
            FIRST_POLL_START_SECONDS);
        return;
    }
    // A new period restarts a running timer; a stopped one starts now.
    if (pollTimer_) dependencies().timers->cancel(pollTimer_);
    pollTimer_ = 0;
    startPoll();
}

bool FacebookViralService::pollRunning() const { return pollTimer_ && dependencies().timers->isActive(pollTimer_); }

// Overwrites pollTimer_, so callers first make sure that no timer is running.
void FacebookViralService::startPoll() {
    if (!pollPeriodMs_) return;
    std::weak_ptr<char> alive = life_;
    pollTimer_ = dependencies().timers->repeat(*pollPeriodMs_, [this, alive] {
        if (!alive.expired()) pollTick();
    });
}

void FacebookViralService::pollTick() {
    // While halt is set the timer keeps running and its ticks do nothing, so polling picks up
    // again once halt is cleared.
    if (halt || !collaborators_.facebook) return;
    collaborators_.facebook->loadAppRequests();
}

// ---- the gifts of app requests -------------------------------------------------------------

void FacebookViralService::checkViralRequests(const Value& playerData) {
    const auto list = playerData["pendingRewards"].asArray();
    if (!list || list->size() == 0) return;
    const auto player = playerModel();
    bool appended = false;
    try {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Value& element = list->at(i);
            if (textOf(element["_type"]) != VIRAL_PENDING_REWARD) continue;
            auto reward = mapper_.fromObjectAs<ViralRequestPendingReward>(element);
            // A reward the player already holds is skipped, so reading the same player data twice
            // does not add it twice.
            if (!reward || !player || !player->pendingRewards || player->hasPendingReward(reward)) continue;
            player->pendingRewards->push_back(std::move(reward));
            appended = true;
        }
    } catch (const std::exception& e) {
        // Thrown on, it would end the player service's handling of a login's player data.
        ViralAnswerErrors::reportAndLog(dependencies(), "FacebookViralService::checkViralRequests could not read a reward",
                                        "error", e.what());
    }
    // Stands after the handler, so rewards appended before an unreadable element are still
    // announced; the elements behind it are not read.
    if (appended) setViralPendingRewards();
}

void FacebookViralService::setViralPendingRewards() {
    if (pendingRewardsHook_) pendingRewardsHook_({});
}

}  // namespace lumi
