// The social viral service's answers, the share-dialog guard and its reactions to the social
// network.
#include "core/dataModel/RequestSentInfo.h"
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/AcceptPendingRewardResult.h"
#include "server/service/ServiceDependencies.h"
#include "social/service/FacebookViralService.h"
#include "social/service/GraphPages.h"
#include "social/service/PendingRewardClaims.h"
#include "social/service/ViralAnswerErrors.h"

namespace lumi {

// Handles an answer in a fixed order: stop the guard, read the answer by its path, clear the
// current request, ask for fresh player data where needed, then schedule the next request. The
// guard is stopped before the reading because a feed answer starts a new one there.
void FacebookViralService::handleLoadComplete(const Value& decoded) {
    cancelGuard();
    const std::string path = currentRequest();
    // Handlers run callbacks that may send another request, and send() overwrites inFlightData_,
    // so the path and the form are copied beforehand.
    const Value form = inFlightData_;
    const bool dialogFollows = path == BUILD_REQUEST || path == BUILD_FEED;
    // An error while the answer is handled is reported by the request layer, which finishes
    // the request; the queue still moves on, so later claims are not held for good.
    bool handled = false;
    ViralAnswerErrors::Finally onError([this, &handled, dialogFollows] {
        if (!handled && !dialogFollows) advanceLater();
    });
    // Text passes through untouched because the claim handlers parse it themselves; other answers
    // are copied, so that what the handlers pass on outlives the decoded original.
    const Value answer = decoded.isString() ? decoded : plainCopy_.fromObject(decoded);
    handleByPath(path, answer);
    // From here on the normal path below schedules the next request, and the clean-up above must
    // not schedule it a second time.
    handled = true;
    resetCurrentRequest();
    // A sent request refreshes the player data only for spec id 1, so a form with spec id 2 does
    // not; a sent feed does so whatever its spec.
    if ((path == REQUEST_SENT && Coercion::toInt32(form["requestSpecId"]) == 1) || path == FEED_SENT) {
        dispatchNamed(collaborators_.playerDataCommand);
    }
    if (!dialogFollows) advanceLater();
}

// Paths are matched exactly. One without a branch, such as the report of a graph post, needs
// nothing from its answer and falls through.
void FacebookViralService::handleByPath(const std::string& path, const Value& answer) {
    if (path == PendingRewardClaims::ACCEPT_REWARD) return readClaimAnswer(path, answer);
    if (path == PendingRewardClaims::ACCEPT_REQUEST) return readAcceptRequestAnswer(answer);
    if (path == GET_VIRAL_TRACKING_RECORDS) return readTrackingRecordsAnswer(answer);
    if (path == BUILD_REQUEST) return readBuildRequestAnswer(answer);
    if (path == BUILD_FEED) return readBuildFeedAnswer(answer);
    if (path == OG_REWARD_CLAIM) return readOgRewardClaimAnswer(answer);
    if (path == GET_VIRAL_REQUESTS) return checkViralRequests(answer);
    if (path == SENT_REQUEST) {
        const auto status = answer["status"].asString();
        // A status other than "OK", or none, is only logged here; it does not stop the queue.
        if (!status || *status != "OK") {
            dependencies().log->logError("FacebookViralService: " + path + " answered " +
                                         (status ? std::string(*status) : std::string("no status")));
        }
    }
}

// An unreadable answer is logged and reaches the caller as a failure with a single null. The
// player data command comes last and once, however many claims of the answer succeeded.
void FacebookViralService::readClaimAnswer(const std::string& path, const Value& raw) {
    const auto reading = PendingRewardClaims::read(
        raw, mapper_, true,
        [this](const std::shared_ptr<AcceptPendingRewardResult>& result) {
            dispatchNamed(collaborators_.pendingRewardResult, Value(result));
        },
        [this, &raw] {
            ViralAnswerErrors::reportAndLog(dependencies(), PendingRewardClaims::FAIL_REPORT, "reward",
                                            std::string(raw.asString().value_or("")));
        });
    if (reading.readable) {
        dispatchSuccess({reading.parsed});
    } else {
        ViralAnswerErrors::reportUnreadable(dependencies(), qualifiedClassName(), path);
        dispatchFailure({Value::null()});
    }
    if (reading.anySuccess) dispatchNamed(collaborators_.playerDataCommand);
}

void FacebookViralService::readBuildRequestAnswer(const Value& answer) {
    const auto object = answer.asObject();
    if (!object) return dispatchFailure();
    const Value& error = object->get("error");
    const auto errorText = error.asString();
    // A partial send list still counts as a success, as the request can go on with the recipients
    // that are left. With another error, say "Blocked" and no message, the caller's failure
    // callback gets "Blocked" and null.
    if (!error.isNullish() && !(errorText && *errorText == PARTIAL_SENDLIST)) {
        const Value& message = object->get("message");
        return dispatchFailure({error, message.isUndefined() ? Value::null() : message});
    }
    const Value& data = object->get("data");
    const Value& to = object->get("to");
    // The recipients are handed on only as a list; any other shape becomes null, so the callback
    // has one case to test.
    dispatchSuccess({data.isUndefined() ? Value::null() : data, to.asArray() ? to : Value::null()});
}

// Without the social network no dialog opens, and the guard's timeout is then what moves the queue
// on.
void FacebookViralService::readBuildFeedAnswer(const Value& answer) {
    // A dialog that reports at once cancels the guard again.
    startGuard();
    if (collaborators_.facebook) collaborators_.facebook->publishFeed(answer);
}

void FacebookViralService::readOgRewardClaimAnswer(const Value& answer) {
    const auto status = answer["status"].asString();
    // The currency is added on the client only for the status "SUCCESS" and with both a type and
    // an amount: "coins" and 50 add 50 coins, while a missing amount adds nothing.
    if (!status || *status != "SUCCESS" || !playerModel()) return;
    const auto type = answer["rewardType"].asString();
    const auto amount = answer["rewardAmount"].asNumber();
    if (type && amount) playerModel()->addCurrency(*type, *amount);
}

// ---- the share-dialog guard ----------------------------------------------------------------

bool FacebookViralService::guardRunning() const {
    const auto guard = guard_.lock();
    return guard && dependencies().scheduler->contains(guard.get());
}

void FacebookViralService::startGuard() {
    // A running guard keeps its original deadline, so a second start does not extend the wait.
    if (guardRunning()) return;
    std::weak_ptr<char> alive = life_;
    guard_ = dependencies().scheduler->timedCallNamed(
        [this, alive] {
            if (!alive.expired()) guardFired();
        },
        GUARD_PERIOD_SECONDS, GUARD_NAME);
}

// Does nothing without a running guard, so the dialog's outcomes can all call it unasked.
void FacebookViralService::cancelGuard() {
    if (!guardRunning()) return;
    dependencies().scheduler->remove(guard_.lock().get());
    guard_.reset();
}

// Ends a wait for a dialog that never reported. Listeners get a record marked as failed, the
// connection is closed, and the queue moves on.
void FacebookViralService::guardFired() {
    cancelGuard();
    auto info = std::make_shared<RequestSentInfo>();
    info->facebookError = true;
    dispatchNamed(collaborators_.requestResult, Value(info));
    // A failure to close is only logged, so that the next request is still scheduled below.
    try {
        close();
    } catch (const std::exception& e) {
        dependencies().log->logWarning(std::string("FacebookViralService: closing the connection failed: ") + e.what());
    }
    advanceLater();
}

// ---- the social network's reports ----------------------------------------------------------

void FacebookViralService::onFeedPosted(const Value& specId) {
    // The dialog has reported, so the guard has to go before it can announce this post as failed.
    cancelGuard();
    auto fields = Object::make();
    fields->set("feedSpecId", Value(Coercion::toInt32(specId)));
    enqueue({FEED_SENT, Value(fields), {}, {}});
}

// Expects the spec id first and the recipient list second: [3, ["11", "12"]] gives spec 3 and two
// recipients. A payload that is no list is still announced, as a record with its default values.
void FacebookViralService::onRequestSent(const Value& payload) {
    auto info = std::make_shared<RequestSentInfo>();
    if (const auto list = payload.asArray()) {
        info->requestSpecId = Coercion::toInt32(list->at(0));
        if (const auto ids = list->at(1).asArray()) {
            for (std::size_t i = 0; i < ids->size(); ++i) info->recipientIds.push_back(Coercion::toText(ids->at(i)));
        }
    }
    dispatchNamed(collaborators_.requestResult, Value(info));
    // Runs after the dispatch, so a report that a listener queues in response is already in place
    // when the next request is chosen.
    advance();
}

void FacebookViralService::onGraphPosted(const Value& answer) {
    const bool failed = GraphPages::failed(answer);
    const Value success = failed ? Value::null() : answer;
    const Value failure = failed ? (answer.isNullish() ? Value::null() : answer) : Value::null();
    if (failed) {
        ViralAnswerErrors::reportAndLog(dependencies(), "FacebookViralService::postOpenGraph FAIL", "fail",
                                        json::write(failure));
    } else {
        enqueue({OG_SENT, Value(), {}, {}});
    }
    // The slot is emptied before the call, so the callback may start another graph post without
    // its new callback being wiped afterwards.
    GraphPostCallback callback = std::move(graphPostCallback_);
    graphPostCallback_ = {};
    if (callback) callback(success, failure);
}

}  // namespace lumi
