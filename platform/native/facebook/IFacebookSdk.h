#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// The token the SDK holds for the player who logged in.
struct FacebookAccessToken {
    std::string token;
};

// How a login or a dialog ended: a success flag, a cancelled-by-the-player flag and an error
// text ("APPLICATION_TURNED_OFF" names an application the social network turned off).
struct FacebookResult {
    bool success = false;
    bool cancelled = false;
    std::string error;
};

// What the game-request dialog is opened with.
struct FacebookGameRequest {
    std::string actionType;  // "send", or empty for none
    std::string message;
    std::string data;        // a text the request carries
    std::vector<std::string> recipients;
    std::string title;
    bool appNonUsersOnly = false;  // offer only friends who do not use the application yet
    bool flag = true;
};

// The social network's SDK. Answers arrive later, on the native pump, and each callback runs
// once, inside the answer's delivery, never inside the call; an empty callback is allowed and
// not called. The token text is never written to the trace or a report.
class IFacebookSdk {
public:
    using ReadyCallback = std::function<void()>;
    // Nothing (undefined), or an object whose "targetUri" member, when present, is the link.
    using LinkCallback = std::function<void(const Value& link)>;
    using ResultCallback = std::function<void(const FacebookResult& result)>;
    // Exactly one value: the decoded answer (an object or a list) or null. A failure is null,
    // an object with an "error" member (with "message"), or one whose "body" has "error".
    using GraphCallback = std::function<void(const Value& answer)>;

    virtual ~IFacebookSdk() = default;

    // The callback runs once, without arguments, when the SDK is ready.
    virtual void initialize(const std::string& appId, ReadyCallback ready) = 0;
    virtual void fetchDeferredAppLink(LinkCallback callback) = 0;
    // None when nobody is logged in.
    virtual std::optional<FacebookAccessToken> currentAccessToken() const = 0;
    virtual void loginWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) = 0;
    virtual void loginWithPublishPermissions(const std::vector<std::string>& permissions, ResultCallback callback) = 0;
    // The SDK forgets its token.
    virtual void logout() = 0;
    // `params` is an object of names to values (or null for none); `method` is "GET", "POST"
    // or "DELETE". Another method, or params that are not an object, are reported and answered
    // with null.
    virtual void graphRequest(const std::string& path, const Value& params, const std::string& method,
                              GraphCallback callback) = 0;
    virtual void setDefaultShareMode(const std::string& mode) = 0;
    // The share dialog for a link.
    virtual void shareLink(const std::string& url, ResultCallback callback) = 0;
    virtual void gameRequestDialog(const FacebookGameRequest& request, ResultCallback callback) = 0;
    // The standard purchase app event.
    virtual void logPurchaseEvent(double price, const std::string& contentType, const std::string& contentId,
                                  int quantity, const std::string& currency) = 0;
    // Drops every answer still queued; later calls are reported.
    virtual void dispose() = 0;
};

}  // namespace lumi
