/*
 * Carries out the player's social actions and payment steps and turns their outcomes into signals
 * or a callback. Dialog actions build a request object, hand it to ui() and report from its
 * answer, while app requests are read and deleted through Graph calls and mirrored in
 * appRequests_. Payments take their own path: fulfillPayment remembers the purchase and posts it
 * to the game server, then handleLoadComplete or onFulfillFailed settles it from that memory.
 * Callbacks test the life token first, so a late answer touches nothing.
 */
#include "social/service/BaseFacebookService.h"


#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/model/MessageBoxData.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "platform/device/SystemBrowser.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/model/PlayerModel.h"
#include "social/service/GraphPages.h"

namespace lumi {
namespace {

// A missing or non-integer id becomes 0, so the signals still carry a number.
int32_t specIdOf(const Value& data) {
    const auto id = data["specId"].asInteger();
    return id ? static_cast<int32_t>(*id) : 0;
}

Value textList(const std::vector<std::string>& items) {
    auto list = Array::make();
    for (const std::string& item : items) list->push(Value(item));
    return Value(list);
}

// The start is counted when the fulfilment is posted; finish and error are counted from the
// server's answer or the failed request.
const Counter FULFILL_START{"Payment", "fulfill", "start", "facebook"};
const Counter FULFILL_FINISH{"Payment", "fulfill", "finish", "facebook"};
const Counter FULFILL_ERROR{"Payment", "fulfill", "error", "facebook"};

}  // namespace

void BaseFacebookService::loadAppRequests() {
    auto params = Object::make();
    params->set("limit", Value(PAGE_SIZE));
    std::weak_ptr<char> alive = life_;
    api("/me/apprequests", [this, alive](const Value& answer) {
        if (alive.expired()) return;
        const Ref<Array> entries = GraphPages::entries(answer);
        // An answer without a list keeps the requests loaded before and raises no signal.
        if (!entries) return;
        // The cache is an array of its own, because deleteRequest erases entries from it in place.
        auto copy = Array::make();
        for (const Value& entry : entries->dense) copy->push(entry);
        appRequests_ = Value(copy);
        dispatch(c_.appRequestsLoaded, Value::null());
    }, Value(params));
}

// The cached entry goes first, whether or not the id is then accepted for deletion, so
// pendingRequests() stops listing it without waiting for the network.
void BaseFacebookService::deleteRequest(const std::string& requestId) {
    if (const Ref<Array> cached = appRequests_.asArray()) {
        auto& entries = cached->dense;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (GraphPages::text(entries[i], "id") == requestId) {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                // Erasing shifts the later entries, so the loop must not go on with the old index;
                // only the first match is removed.
                break;
            }
        }
    }
    // The id came from a download: any other form would name another Graph object, or an
    // edge of one, to delete with the player's token.
    if (!isRequestId(requestId)) {
        // The log gets at most 64 characters of the id, since a downloaded text could have any
        // length.
        dependencies().log->logWarning("Not deleting an app request whose id is not a request id: " +
                                       requestId.substr(0, 64));
        return;
    }
    deleteObject(requestId);
}

void BaseFacebookService::publishFeed(const Value& feedData) {
    if (feedData.isNullish()) {
        // No feed data means no spec to name, so the cancellation carries 0.
        dispatch(c_.feedCanceled, Value(0));
        return;
    }
    // Read before the dialog opens, so the answer needs only the number and not the feed data.
    const int32_t specId = specIdOf(feedData);
    std::weak_ptr<char> alive = life_;
    ui("feed", feedData, [this, alive, specId](const FacebookResult& result) {
        if (alive.expired()) return;
        dispatch(result.success ? c_.feedPosted : c_.feedCanceled, Value(specId));
    });
}

void BaseFacebookService::sendRequest(const Value& requestData) {
    const Ref<Array> to = requestData["to"].asArray();
    // A request without recipients is cancelled at once and opens no dialog.
    if (!to || to->empty()) {
        dispatch(c_.requestCanceled, Value::null());
        return;
    }
    const int32_t specId = specIdOf(requestData);
    const Value recipients = requestData["to"];
    std::weak_ptr<char> alive = life_;
    ui("apprequests", requestData, [this, alive, specId, recipients](const FacebookResult& result) {
        if (alive.expired()) return;
        if (!result.success) {
            dispatch(c_.requestCanceled, Value::null());
            return;
        }
        // The signal's single argument is a pair: spec 2 sent to friends "11" and "12" gives [2,
        // ["11", "12"]]. The recipients are those asked for, not a list taken from the dialog's
        // answer.
        auto sent = Array::make();
        sent->push(Value(specId));
        sent->push(recipients);
        dispatch(c_.requestSent, Value(sent));
    });
}

// Reports to its caller through the callback instead of the request signals. The caller's data
// object is the base of the request, and its "to", "message" and "data" fields are overwritten by
// the arguments.
void BaseFacebookService::appRequest(const std::vector<std::string>& fbFriendIds, const std::string& encryptedData,
                                     const std::string& message, Value data, AppRequestCallback callback) {
    Ref<Object> request = data.asObject();
    if (!request) request = Object::make();
    request->set("to", textList(fbFriendIds));
    request->set("message", Value(message));
    request->set("data", Value(encryptedData));
    // Counted before the dialog, so success reports the number of friends asked: three ids give
    // (3, false), and a failure gives (0, true).
    const int recipients = static_cast<int>(fbFriendIds.size());
    std::weak_ptr<char> alive = life_;
    ui("apprequests", Value(request), [alive, recipients, callback = std::move(callback)](const FacebookResult& result) {
        if (alive.expired() || !callback) return;
        if (result.success) callback(recipients, false);
        else callback(0, true);
    });
}

void BaseFacebookService::purchase(int itemId, const Value&) {
    auto request = Object::make();
    request->set("action", Value("purchaseitem"));
    // The path is appended directly, so the server address has to end with a slash.
    request->set("product", Value(c_.serverUrl + "products/" + std::to_string(itemId)));
    request->set("quantity", Value(1));
    const std::string player = c_.player && c_.player->playerId() ? *c_.player->playerId() : std::string();
    // Player "42" at 1700000000000 ms gives "42_1700000000000"; without a player id the text
    // starts with the underscore. The time keeps a player's requests apart as long as they fall in
    // different milliseconds.
    request->set("request_id", Value(player + "_" + std::to_string(dependencies().clock->wallClockMs())));
    // This platform's dialog layer has no "pay" dialog, so nothing opens and nothing follows.
    ui("pay", Value(request));
}

// Uses the same dialog and the same form of request id as purchase(), but names no product or
// quantity.
void BaseFacebookService::redeemGiftCard() {
    auto request = Object::make();
    request->set("action", Value("redeem"));
    const std::string player = c_.player && c_.player->playerId() ? *c_.player->playerId() : std::string();
    request->set("request_id", Value(player + "_" + std::to_string(dependencies().clock->wallClockMs())));
    ui("pay", Value(request));
}

void BaseFacebookService::sendMessage(int itemId, const std::string& fbFriendId, const Value&) {
    auto request = Object::make();
    request->set("app_id", Value(c_.appId));
    request->set("redirect_uri", Value(c_.serverUrl));
    // Points to the same product page that purchase() names, so the two paths have to change
    // together.
    request->set("link", Value(c_.serverUrl + "products/" + std::to_string(itemId)));
    request->set("to", Value(fbFriendId));
    // No "send" dialog on this platform either.
    ui("send", Value(request));
}

void BaseFacebookService::fulfillPayment(const std::string& signedRequest, int itemId,
                                         const std::string& transactionId) {
    auto purchase = Object::make();
    purchase->set("productId", Value(itemId));
    purchase->set("transactionId", Value(transactionId));
    // Stored before the request goes out, because success and failure both report this value.
    // There is room for one purchase, so a fulfilment has to be settled before the next one
    // starts.
    pendingPurchase_ = Value(purchase);
    if (c_.stats) c_.stats->event(FULFILL_START);
    auto body = Object::make();
    body->set("signedRequest", Value(signedRequest));
    std::weak_ptr<char> alive = life_;
    // The callback covers a request that failed; an answer from the server is judged in
    // handleLoadComplete.
    requestURL(FULFILL_PAYMENT_REQUEST, Value(body), HttpMethod::Post, {}, {},
               [this, alive](const std::vector<Value>&) {
                   if (!alive.expired()) onFulfillFailed();
               });
}

void BaseFacebookService::handleLoadComplete(const Value& decoded) {
    const auto status = decoded["status"].asString();
    if (!status) return;
    if (*status == OK_STATUS) {
        if (c_.stats) c_.stats->event(FULFILL_FINISH);
        dispatch(c_.purchaseCompleted, pendingPurchase_);
        return;
    }
    // With a transaction list the errors are counted per entry, so two entries count two, and no
    // client error is reported. Without one, the unexpected status is reported and counted once.
    // Both ways then cancel the purchase.
    if (const Ref<Array> completed = decoded["transactionsCompleted"].asArray()) {
        for (std::size_t i = 0; i < completed->size(); ++i) {
            if (c_.stats) c_.stats->event(FULFILL_ERROR);
        }
    } else {
        reportError("BaseFacebookService.handleLoadComplete()", "The payment fulfilment answered " + std::string(*status),
                    "BaseFacebookService.handleLoadComplete()");
        if (c_.stats) c_.stats->event(FULFILL_ERROR);
    }
    purchaseCanceled();
}

void BaseFacebookService::onFulfillFailed() {
    if (c_.stats) c_.stats->event(FULFILL_ERROR);
    purchaseCanceled();
}

// Shared end of a refused and a failed fulfilment. The message box and the support page are
// optional, but the signal is sent in either case.
void BaseFacebookService::purchaseCanceled() {
    if (c_.messageBox) {
        auto box = std::make_shared<MessageBoxData>();
        box->title = "ERROR!";
        box->message = "FULLFILLMENT FAILED! PLEASE CONTACT CUSTOMER SERVICE! RECEIPT " +
                       GraphPages::text(pendingPurchase_, "transactionId").value_or("");
        box->button1Text = "OK";
        c_.messageBox->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
    }
    if (const auto& browser = dependencies().browser; browser && !c_.supportUrl.empty()) {
        const SystemBrowser::Result opened = browser->open(c_.supportUrl);
        // A page that does not open is only logged, so the cancel signal below still goes out.
        if (!opened.ok) dependencies().log->logWarning("The support page was not opened: " + opened.error);
    }
    dispatch(c_.purchaseCanceled, pendingPurchase_);
}

}  // namespace lumi
