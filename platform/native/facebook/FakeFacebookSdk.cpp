/*
 * Plays back answers that a test has queued in three scripts: readiness, plain values, and login
 * or dialog outcomes. An answered call passes the live check, is logged, takes its next scripted
 * entry and posts the callback for that entry's frame count. Without an entry the call is reported
 * and its callback dropped; an entry marked never ends the call silently. The script must be
 * filled before the call, because the entry is taken during the call and not at delivery.
 */
#include "platform/native/facebook/FakeFacebookSdk.h"

#include "platform/native/common/NativeJson.h"
#include "platform/native/facebook/FacebookGraph.h"
#include "platform/value/Array.h"

namespace lumi {
namespace {

// Renders the whole list as one text, so it takes a single argument in the call log however many
// items it has.
std::string listText(const std::vector<std::string>& items) {
    auto list = Array::make();
    for (const std::string& s : items) list->push(s);
    return NativeJson::text(list);
}

// The prefix keeps Graph answers apart from deferred links, which share values_: the path "me" is
// stored under "graph me", so no path can take an answer meant for fetchDeferredAppLink.
std::string graphKey(std::string_view path) { return "graph " + std::string(path); }

}  // namespace

void FakeFacebookSdk::scriptInitialize(Timing timing) { ready_.push(std::string(INITIALIZE), {}, timing); }

void FakeFacebookSdk::scriptDeferredAppLink(Value link, Timing timing) {
    values_.push(std::string(FETCH_DEFERRED_APP_LINK), std::move(link), timing);
}

// The call name is the key, so read and publish logins draw on separate answers. The token travels
// with the result and does not become current until the login is delivered.
void FakeFacebookSdk::scriptLogin(std::string_view call, FacebookResult result,
                                  std::optional<FacebookAccessToken> token, Timing timing) {
    outcomes_.push(std::string(call), {std::move(result), std::move(token)}, timing);
}

void FakeFacebookSdk::scriptGraph(std::string path, Value answer, Timing timing) {
    values_.push(graphKey(path), std::move(answer), timing);
}

// Shares outcomes_ with the logins, kept apart by call name; the token is left empty because
// dialog() reads only the result.
void FakeFacebookSdk::scriptDialog(std::string_view call, FacebookResult result, Timing timing) {
    outcomes_.push(std::string(call), {std::move(result), std::nullopt}, timing);
}

void FakeFacebookSdk::initialize(const std::string& appId, ReadyCallback ready) {
    if (!channel_.live(INITIALIZE)) return;
    calls_.add(std::string(INITIALIZE), {appId});
    auto entry = ready_.take(INITIALIZE);
    if (!entry) return channel_.report("unscripted call " + std::string(INITIALIZE));
    if (entry->timing.never) return;
    channel_.post(entry->timing.frames, [ready = std::move(ready)] {
        if (ready) ready();
    });
}

void FakeFacebookSdk::fetchDeferredAppLink(LinkCallback callback) {
    if (!channel_.live(FETCH_DEFERRED_APP_LINK)) return;
    calls_.add(std::string(FETCH_DEFERRED_APP_LINK));
    auto entry = values_.take(FETCH_DEFERRED_APP_LINK);
    if (!entry) return channel_.report("unscripted call " + std::string(FETCH_DEFERRED_APP_LINK));
    if (entry->timing.never) return;
    channel_.post(entry->timing.frames, [link = entry->answer, callback = std::move(callback)] {
        if (callback) callback(link);
    });
}

void FakeFacebookSdk::login(std::string_view call, const std::vector<std::string>& permissions,
                            ResultCallback callback) {
    if (!channel_.live(call)) return;
    calls_.add(std::string(call), {listText(permissions)});
    auto entry = outcomes_.take(call);
    if (!entry) return channel_.report("unscripted call " + std::string(call));
    if (entry->timing.never) return;
    channel_.post(entry->timing.frames, [this, outcome = entry->answer, callback = std::move(callback)] {
        // Stored before the callback runs, so the callback can already read the new token through
        // currentAccessToken(). A success scripted without a token keeps the earlier one, and a
        // token scripted with a failed result is ignored.
        if (outcome.result.success && outcome.token) token_ = outcome.token;
        if (callback) callback(outcome.result);
    });
}

void FakeFacebookSdk::loginWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) {
    login(LOGIN_READ, permissions, std::move(callback));
}

void FakeFacebookSdk::loginWithPublishPermissions(const std::vector<std::string>& permissions,
                                                  ResultCallback callback) {
    login(LOGIN_PUBLISH, permissions, std::move(callback));
}

void FakeFacebookSdk::logout() {
    if (!channel_.live(LOGOUT)) return;
    calls_.add(std::string(LOGOUT));
    // Only the token held now is forgotten: a login still queued can set one again when it is
    // delivered.
    token_.reset();
}

void FakeFacebookSdk::graphRequest(const std::string& path, const Value& params, const std::string& method,
                                   GraphCallback callback) {
    if (!channel_.live(GRAPH_REQUEST)) return;
    // Logged before the check below, so refused requests appear in calls() as well; undefined
    // params are logged as null.
    calls_.add(std::string(GRAPH_REQUEST), {path, NativeJson::text(params.isUndefined() ? Value::null() : params), method});
    // A refused request is answered with null after one frame and takes nothing from the script,
    // so the answers queued for its path stay in order for the valid requests that follow.
    if (!FacebookGraph::check(channel_, params, method)) {
        channel_.post(1, [callback = std::move(callback)] {
            if (callback) callback(Value::null());
        });
        return;
    }
    // Only the path selects the answer: a GET and a DELETE on the same path draw from one queue,
    // in the order they are called.
    auto entry = values_.take(graphKey(path));
    if (!entry) return channel_.report("unscripted call " + std::string(GRAPH_REQUEST) + " " + method + " " + path);
    if (entry->timing.never) return;
    channel_.post(entry->timing.frames, [answer = entry->answer, callback = std::move(callback)] {
        if (callback) callback(answer);
    });
}

void FakeFacebookSdk::setDefaultShareMode(const std::string& mode) {
    if (channel_.live(SET_DEFAULT_SHARE_MODE)) calls_.add(std::string(SET_DEFAULT_SHARE_MODE), {mode});
}

// The arguments arrive already turned into text, so both dialogs can share this path; unlike
// login(), it leaves token_ alone.
void FakeFacebookSdk::dialog(std::string_view call, std::vector<std::string> args, ResultCallback callback) {
    if (!channel_.live(call)) return;
    calls_.add(std::string(call), std::move(args));
    auto entry = outcomes_.take(call);
    if (!entry) return channel_.report("unscripted call " + std::string(call));
    if (entry->timing.never) return;
    channel_.post(entry->timing.frames, [result = entry->answer.result, callback = std::move(callback)] {
        if (callback) callback(result);
    });
}

void FakeFacebookSdk::shareLink(const std::string& url, ResultCallback callback) {
    dialog(SHARE_LINK, {url}, std::move(callback));
}

void FakeFacebookSdk::gameRequestDialog(const FacebookGameRequest& r, ResultCallback callback) {
    // Logged as seven texts in this order, with empty fields kept and the recipients joined into
    // one, so each field has a fixed position in the log.
    dialog(GAME_REQUEST_DIALOG,
           {r.actionType, r.message, r.data, listText(r.recipients), r.title, r.appNonUsersOnly ? "true" : "false",
            r.flag ? "true" : "false"},
           std::move(callback));
}

void FakeFacebookSdk::logPurchaseEvent(double price, const std::string& contentType, const std::string& contentId,
                                       int quantity, const std::string& currency) {
    // This call has no callback, so it ends with the log entry and needs no script.
    if (!channel_.live(LOG_PURCHASE_EVENT)) return;
    calls_.add(std::string(LOG_PURCHASE_EVENT),
               {NativeJson::text(price), contentType, contentId, std::to_string(quantity), currency});
}

}  // namespace lumi
