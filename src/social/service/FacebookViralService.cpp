/*
 * Sends the game server the requests behind game invitations, gifts, feed posts and graph posts,
 * one at a time. An operation packs its form fields into a pending request and gives it to
 * enqueue(), which sends it when the service is idle with nothing waiting and queues it otherwise.
 * The answer handler and the social network's signals later call advance() or advanceLater() to
 * take the next one. Callbacks that may run late hold a weak reference to life_, so they do
 * nothing once the service is gone.
 */
#include "social/service/FacebookViralService.h"

#include "core/dataModel/RequestSentInfo.h"
#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/PendingRewardClaim.h"
#include "server/service/ServiceDependencies.h"
#include "social/dataModel/spec/ViralFeedSpec.h"
#include "social/dataModel/spec/ViralRequestSpec.h"
#include "social/service/PendingRewardClaims.h"

namespace lumi {
namespace {

// One id or name, or the texts of a list joined by ",".
Value joined(const Value& ids) {
    const auto list = ids.asArray();
    if (!list) return ids;
    std::string text;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (i) text += ",";
        text += Coercion::toText(list->at(i));
    }
    return Value(text);
}

std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + ids[i];
    return text;
}

// Claims differ from the other requests in two ways: enqueue() puts them ahead of waiting work,
// and hasStandardResponse() exempts their answers from the standard form.
bool isClaim(std::string_view path) {
    return path == PendingRewardClaims::ACCEPT_REWARD || path == PendingRewardClaims::ACCEPT_REQUEST;
}

}  // namespace

FacebookViralService::FacebookViralService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> player,
                                           ViralServiceCollaborators collaborators)
    : BasePlayerService(std::move(dependencies), std::move(player)), collaborators_(std::move(collaborators)) {
    mapper_.addDefaultPackage("dataModel");
    // The decoded answer is emptied after the handler; what is handed on is a copy.
    listen();
    readAppRequests();
}

// Connections go first, so no signal can start new work during the teardown. A timer id of 0 means
// that no timer was set, which is why both ids are tested before cancelling.
FacebookViralService::~FacebookViralService() {
    for (Connection& c : connections_) c.disconnect();
    if (guardRunning()) dependencies().scheduler->removeByName(std::string_view(GUARD_NAME));
    if (specsRetry_) dependencies().timers->cancel(specsRetry_);
    if (pollTimer_) dependencies().timers->cancel(pollTimer_);
}

void FacebookViralService::listen() {
    std::weak_ptr<char> alive = life_;
    // Connects one reaction and keeps the connection for the destructor. A collaborator signal may
    // be null and is then skipped, so the service works with whichever signals it was given.
    auto on = [&](const std::shared_ptr<BaseSignal>& signal, std::function<void(const ValueList&)> reaction) {
        if (!signal) return;
        // The reactions use the service's raw pointer, so life_ is checked before each call.
        connections_.push_back(signal->add([alive, reaction = std::move(reaction)](const ValueList& values) {
            if (!alive.expired()) reaction(values);
        }));
    };
    auto first = [](const ValueList& values) { return values.empty() ? Value() : values[0]; };
    on(collaborators_.feedPosted, [this, first](const ValueList& values) { onFeedPosted(first(values)); });
    // The answer to a feed build does not move the queue on by itself, so a cancelled dialog has
    // to do it here. The guard is stopped first, or it would later report a failure for a dialog
    // that has already ended.
    on(collaborators_.feedCanceled, [this](const ValueList&) {
        cancelGuard();
        advanceLater();
    });
    on(collaborators_.requestSent, [this](const ValueList& values) {
        // The payload is one list (spec id, recipient ids) or the two as separate values.
        if (values.size() >= 2) onRequestSent(Value(Array::make(std::vector<Value>(values.begin(), values.end()))));
        else onRequestSent(values.empty() ? Value() : values[0]);
    });
    on(collaborators_.requestCanceled, [this](const ValueList&) {
        cancelGuard();
        advanceLater();
    });
    on(collaborators_.appRequestsLoaded, [this](const ValueList&) { readAppRequests(); });
}

// ---- operations ----------------------------------------------------------------------------

void FacebookViralService::publishFeed(const std::shared_ptr<ViralFeedSpec>& feedSpec, int32_t appData,
                                       const std::optional<std::string>& to) {
    // A missing spec drops the call without a word to the caller. The request only asks the server
    // to build the feed; readBuildFeedAnswer() opens the dialog with what comes back.
    if (!feedSpec) return;
    auto fields = Object::make();
    fields->set("feedSpecId", Value(feedSpec->id()));
    fields->set("appData", Value(appData));
    // The field is sent as an explicit null when no recipient is named, so the form has the same
    // three fields in both cases.
    fields->set("to", to ? Value(*to) : Value::null());
    enqueue({BUILD_FEED, Value(fields), {}, {}});
}

// Goes straight to the social network, past the queue; onGraphPosted() queues the report to the
// game server after a success. With the name space "game" and the type "win" the path is
// "/me/game:win".
void FacebookViralService::postOpenGraph(const std::string& type, const Value& data, GraphPostCallback callback) {
    graphPostCallback_ = std::move(callback);
    if (!collaborators_.facebook) return;
    std::weak_ptr<char> alive = life_;
    collaborators_.facebook->api(
        "/me/" + collaborators_.appNameSpace + ":" + type,
        [this, alive](const Value& answer) {
            if (!alive.expired()) onGraphPosted(answer);
        },
        data, "POST");
}

void FacebookViralService::sendRequest(const std::shared_ptr<ViralRequestSpec>& requestSpec, const Value& data,
                                       const Value& to, const Value& toNames) {
    if (!requestSpec) return;
    auto fields = Object::make();
    fields->set("recipients", joined(to));
    fields->set("recipientNames", joined(toNames));
    fields->set("requestSpecId", Value(requestSpec->id()));
    // The caller's extra fields are set last, so one named "recipients", for example, replaces the
    // value set above.
    if (const auto extra = data.asObject()) {
        for (const auto& [key, value] : extra->members()) fields->set(key.view(), value);
    }
    enqueue({BUILD_REQUEST, Value(fields), {}, {}});
}

// Uses the same server path as sendRequest(), but names the request by its type and sends spec id
// 0. The recipient ids must already be one text, since they are passed on as they are.
void FacebookViralService::buildRequestData(const std::string& recipientIds, const std::string& requestType,
                                            bool isGiftBack, Callback onSuccess, Callback onFailure) {
    auto fields = Object::make();
    fields->set("requestSpecId", Value(0));
    fields->set("requestType", Value(requestType));
    fields->set("isGiftBack", Value(isGiftBack));
    fields->set("recipients", Value(recipientIds));
    enqueue({BUILD_REQUEST, Value(fields), std::move(onSuccess), std::move(onFailure)});
}

void FacebookViralService::sentRequest(int32_t numSent, const std::string& requestType, Callback onSuccess,
                                       Callback onFailure) {
    auto fields = Object::make();
    fields->set("requestSpecId", Value(0));
    fields->set("requestType", Value(requestType));
    fields->set("numSent", Value(numSent));
    enqueue({SENT_REQUEST, Value(fields), std::move(onSuccess), std::move(onFailure)});
}

void FacebookViralService::acceptRequest(const std::shared_ptr<PendingReward>& reward, Callback onSuccess,
                                         Callback onFailure) {
    acceptRequests({reward}, std::move(onSuccess), std::move(onFailure));
}

// All rewards travel in one request, as a single text of claims marked with the inbox as their
// source. acceptRequest() is the same call with a list of one.
void FacebookViralService::acceptRequests(const Rewards& rewards, Callback onSuccess, Callback onFailure) {
    auto fields = Object::make();
    fields->set(PendingRewardClaims::CLAIMS_FIELD,
                Value(PendingRewardClaims::claimsText(
                    mapper_, PendingRewardClaims::claimsFor(rewards, std::string(PendingRewardClaim::INBOX)))));
    enqueue({PendingRewardClaims::ACCEPT_REQUEST, Value(fields), std::move(onSuccess), std::move(onFailure)});
}

// Accepts either the host record that onRequestSent() dispatches or a plain object with the same
// fields; anything else is ignored after the guard has been stopped.
void FacebookViralService::confirmRequestSent(const Value& info) {
    cancelGuard();
    std::shared_ptr<RequestSentInfo> sent = info.asHost<RequestSentInfo>();
    if (!sent) {
        // A plain object with the record's fields.
        sent = std::make_shared<RequestSentInfo>();
        if (const auto object = info.asObject()) {
            sent->facebookError = object->get("facebookError").asBool().value_or(false);
            sent->requestSpecId = Coercion::toInt32(object->get("requestSpecId"));
            if (const auto ids = object->get("recipientIds").asArray()) {
                for (std::size_t i = 0; i < ids->size(); ++i) sent->recipientIds.push_back(Coercion::toText(ids->at(i)));
            }
        } else {
            return;
        }
    }
    // A record marked as failed, such as the one guardFired() makes, must not be reported to the
    // server as sent.
    if (sent->facebookError) return;
    auto fields = Object::make();
    fields->set("recipients", Value(joined(sent->recipientIds)));
    fields->set("requestSpecId", Value(sent->requestSpecId));
    enqueue({REQUEST_SENT, Value(fields), {}, {}});
}

void FacebookViralService::getViralTrackingRecords(Callback onSuccess, Callback onFailure) {
    enqueue({GET_VIRAL_TRACKING_RECORDS, Value(), std::move(onSuccess), std::move(onFailure)});
}

void FacebookViralService::getViralRequests(Callback onSuccess, Callback onFailure) {
    enqueue({GET_VIRAL_REQUESTS, Value(), std::move(onSuccess), std::move(onFailure)});
}

// ---- the queue -----------------------------------------------------------------------------

void FacebookViralService::enqueue(PendingRequest request) {
    // An idle service with a filled queue still queues the request, so it cannot overtake work
    // waiting out the frame delay. Because each claim goes to the very front, claims that wait
    // together leave newest first: with A waiting, adding claims C1 and then C2 gives C2, C1, A.
    if (!isProcessing() && queue_.empty()) send(std::move(request));
    else if (isClaim(request.requestName)) queue_.push_front(std::move(request));
    else queue_.push_back(std::move(request));
}

// May be called at any moment, since it does nothing while a request is running or when the queue
// is empty. The entry is popped before it is sent, so it cannot be sent twice.
void FacebookViralService::advance() {
    if (isProcessing() || queue_.empty()) return;
    PendingRequest next = std::move(queue_.front());
    queue_.pop_front();
    send(std::move(next));
}

void FacebookViralService::advanceLater() {
    std::weak_ptr<char> alive = life_;
    dependencies().scheduler->delayCallFrames(
        [this, alive] {
            if (!alive.expired()) advance();
        },
        ADVANCE_DELAY_FRAMES);
}

void FacebookViralService::send(PendingRequest request) {
    // The form is kept because handleLoadComplete() needs its spec id after the answer; it must be
    // copied before the data is moved away on the next line.
    inFlightData_ = request.data;
    requestURL(std::move(request.requestName), std::move(request.data), HttpMethod::Post, {},
               std::move(request.successCallback), std::move(request.failureCallback));
}

// Undefined means a dispatch without arguments, while null is passed on as a real argument.
void FacebookViralService::dispatchNamed(const std::shared_ptr<BaseSignal>& signal, const Value& value) {
    if (!signal) return;
    if (value.isUndefined()) signal->dispatch();
    else signal->dispatch(value);
}

// Claim answers are read as raw text by their own handlers, which also decide between success and
// failure.
bool FacebookViralService::hasStandardResponse() const { return !isClaim(currentRequest()); }

}  // namespace lumi
