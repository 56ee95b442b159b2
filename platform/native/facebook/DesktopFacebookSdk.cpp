/*
 * Gives each SDK call that takes a callback a fixed outcome, posted through the channel for one
 * frame later, so callers follow the asynchronous path the interface promises. The two logins
 * share one helper and the two dialogs another, each passing its own operation name to the live
 * check. Callbacks are moved into the queued work and tested there, because calling an empty
 * std::function throws.
 */
#include "platform/native/facebook/DesktopFacebookSdk.h"

#include "platform/native/facebook/FacebookGraph.h"

namespace lumi {

void DesktopFacebookSdk::initialize(const std::string&, ReadyCallback ready) {
    if (!channel_.live("initialize")) return;
    channel_.post(1, [ready = std::move(ready)] {
        if (ready) ready();
    });
}

void DesktopFacebookSdk::fetchDeferredAppLink(LinkCallback callback) {
    if (!channel_.live("fetchDeferredAppLink")) return;
    channel_.post(1, [callback = std::move(callback)] {
        if (callback) callback(Value());
    });
}

void DesktopFacebookSdk::answerLogin(std::string_view operation, ResultCallback callback) {
    if (!channel_.live(operation)) return;
    channel_.post(1, [callback = std::move(callback)] {
        if (callback) callback({false, false, std::string(UNAVAILABLE)});
    });
}

void DesktopFacebookSdk::loginWithReadPermissions(const std::vector<std::string>&, ResultCallback callback) {
    answerLogin("loginWithReadPermissions", std::move(callback));
}

void DesktopFacebookSdk::loginWithPublishPermissions(const std::vector<std::string>&, ResultCallback callback) {
    answerLogin("loginWithPublishPermissions", std::move(callback));
}

void DesktopFacebookSdk::graphRequest(const std::string&, const Value& params, const std::string& method,
                                      GraphCallback callback) {
    if (!channel_.live("graphRequest")) return;
    // The result is ignored because the answer is null either way; the call is made for the report
    // it files on a bad method or bad params.
    FacebookGraph::check(channel_, params, method);
    channel_.post(1, [callback = std::move(callback)] {
        if (callback) callback(Value::null());
    });
}

void DesktopFacebookSdk::answerCancelled(std::string_view operation, ResultCallback callback) {
    if (!channel_.live(operation)) return;
    channel_.post(1, [callback = std::move(callback)] {
        if (callback) callback({false, true, ""});
    });
}

void DesktopFacebookSdk::shareLink(const std::string&, ResultCallback callback) {
    answerCancelled("shareLink", std::move(callback));
}

void DesktopFacebookSdk::gameRequestDialog(const FacebookGameRequest&, ResultCallback callback) {
    answerCancelled("gameRequestDialog", std::move(callback));
}

}  // namespace lumi
