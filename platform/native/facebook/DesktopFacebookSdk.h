#pragma once

#include "platform/native/common/NativeChannel.h"
#include "platform/native/facebook/IFacebookSdk.h"

namespace lumi {

// The SDK where there is none (a desktop): ready on the next frame, no deferred link, no
// token. A login fails with the error "UNAVAILABLE" (neither a success nor a cancel); every
// Graph request answers null; every dialog answers on the next frame as cancelled by the
// player, so no flow waits for a dialog that cannot open; the purchase event is dropped.
class DesktopFacebookSdk : public IFacebookSdk {
public:
    static constexpr std::string_view UNAVAILABLE = "UNAVAILABLE";

    explicit DesktopFacebookSdk(NativeWiring wiring) : channel_("facebook", std::move(wiring)) {}

    void initialize(const std::string& appId, ReadyCallback ready) override;
    void fetchDeferredAppLink(LinkCallback callback) override;
    std::optional<FacebookAccessToken> currentAccessToken() const override { return std::nullopt; }
    void loginWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
    void loginWithPublishPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
    void logout() override { channel_.live("logout"); }
    void graphRequest(const std::string& path, const Value& params, const std::string& method,
                      GraphCallback callback) override;
    void setDefaultShareMode(const std::string&) override { channel_.live("setDefaultShareMode"); }
    void shareLink(const std::string& url, ResultCallback callback) override;
    void gameRequestDialog(const FacebookGameRequest& request, ResultCallback callback) override;
    void logPurchaseEvent(double, const std::string&, const std::string&, int, const std::string&) override {
        channel_.live("logPurchaseEvent");
    }
    void dispose() override { channel_.dispose(); }

private:
    void answerLogin(std::string_view operation, ResultCallback callback);
    void answerCancelled(std::string_view operation, ResultCallback callback);

    NativeChannel channel_;
};

}  // namespace lumi
