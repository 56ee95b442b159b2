#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/native/common/AnswerScript.h"
#include "platform/native/common/NativeCallLog.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/facebook/IFacebookSdk.h"

namespace lumi {

// The SDK for tests. Every call is recorded with its arguments and answered as scripted for
// it, after a number of frames or never (a dialog that never answers). Graph answers are
// scripted by path, each path's answers used in order, so a paged read scripts one answer per
// page path; any value can be scripted, a forged app-request payload included. A call with
// nothing scripted is reported as "unscripted call <name>" (with the Graph method and path).
// A scripted login that succeeds and carries a token makes it the current token; logout
// forgets it.
class FakeFacebookSdk : public IFacebookSdk {
public:
    static constexpr std::string_view INITIALIZE = "initialize";
    static constexpr std::string_view FETCH_DEFERRED_APP_LINK = "fetchDeferredAppLink";
    static constexpr std::string_view LOGIN_READ = "loginWithReadPermissions";
    static constexpr std::string_view LOGIN_PUBLISH = "loginWithPublishPermissions";
    static constexpr std::string_view LOGOUT = "logout";
    static constexpr std::string_view GRAPH_REQUEST = "graphRequest";
    static constexpr std::string_view SET_DEFAULT_SHARE_MODE = "setDefaultShareMode";
    static constexpr std::string_view SHARE_LINK = "shareLink";
    static constexpr std::string_view GAME_REQUEST_DIALOG = "gameRequestDialog";
    static constexpr std::string_view LOG_PURCHASE_EVENT = "logPurchaseEvent";

    explicit FakeFacebookSdk(NativeWiring wiring) : channel_("facebook", std::move(wiring)) {}

    void scriptInitialize(Timing timing = {});
    // Undefined for "no link".
    void scriptDeferredAppLink(Value link, Timing timing = {});
    // For LOGIN_READ or LOGIN_PUBLISH.
    void scriptLogin(std::string_view call, FacebookResult result, std::optional<FacebookAccessToken> token = {},
                     Timing timing = {});
    void scriptGraph(std::string path, Value answer, Timing timing = {});
    // For SHARE_LINK or GAME_REQUEST_DIALOG.
    void scriptDialog(std::string_view call, FacebookResult result, Timing timing = {});
    void setAccessToken(std::optional<FacebookAccessToken> token) { token_ = std::move(token); }

    const NativeCallLog& calls() const { return calls_; }

    void initialize(const std::string& appId, ReadyCallback ready) override;
    void fetchDeferredAppLink(LinkCallback callback) override;
    std::optional<FacebookAccessToken> currentAccessToken() const override { return token_; }
    void loginWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
    void loginWithPublishPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
    void logout() override;
    void graphRequest(const std::string& path, const Value& params, const std::string& method,
                      GraphCallback callback) override;
    void setDefaultShareMode(const std::string& mode) override;
    void shareLink(const std::string& url, ResultCallback callback) override;
    void gameRequestDialog(const FacebookGameRequest& request, ResultCallback callback) override;
    void logPurchaseEvent(double price, const std::string& contentType, const std::string& contentId, int quantity,
                          const std::string& currency) override;
    void dispose() override { channel_.dispose(); }

private:
    struct Outcome {
        FacebookResult result;
        std::optional<FacebookAccessToken> token;
    };

    void login(std::string_view call, const std::vector<std::string>& permissions, ResultCallback callback);
    void dialog(std::string_view call, std::vector<std::string> args, ResultCallback callback);

    NativeChannel channel_;
    NativeCallLog calls_;
    AnswerScript<std::monostate> ready_;
    AnswerScript<Value> values_;  // deferred links, and Graph answers by path
    AnswerScript<Outcome> outcomes_;
    std::optional<FacebookAccessToken> token_;
};

}  // namespace lumi
