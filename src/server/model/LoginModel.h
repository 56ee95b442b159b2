#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// The state of the signed-in session that every service reads. Only what the request layer
// and the URL builder use is here so far; the login service fills in the rest.
class LoginModel {
public:
    static constexpr std::string_view PLATFORM_WEB = "web";
    static constexpr std::string_view PLATFORM_MOBILE = "mobile";

    // Put in front of every request path.
    std::string serverUrl;
    // The user id of the last successful login; none before login and after logout.
    std::optional<std::string> userId;
    // "mobile" on the device, "web" in a browser page; unset until the device context says.
    std::string platform;
    // The server session id taken from a session cookie; none after logout.
    std::optional<std::string> sessionId;

    // Whether requests carry the session id in an explicit "Cookie" header.
    bool addPlatformCookie() const { return platformCookie_; }
    // Turns that header on when the list names exactly the given platform.
    void checkCookiePlatform(const std::vector<std::string>* platforms, std::string_view platformName) {
        platformCookie_ = false;
        if (!platforms) return;
        for (const std::string& p : *platforms) {
            if (p == platformName) platformCookie_ = true;
        }
    }

private:
    bool platformCookie_ = false;
};

}  // namespace lumi
