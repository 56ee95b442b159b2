#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

class Injector;

// The state of the signed-in session that every service reads: the server's address, the
// player's user id, the session id of the session cookie, the social network the player came
// through, and the device's platform and profile.
//
// Changing the social network points the viral service at that network's implementation: the
// setter hands the new network to the hook, which the composition root sets (it adds the step
// that does so); logout() forgets the network without it.
class LoginModel {
public:
    static constexpr std::string_view SN_FACEBOOK = "facebook";
    static constexpr std::string_view SN_VTG = "vtg";
    static constexpr std::string_view SN_GUEST = "guest";
    static constexpr std::string_view PLATFORM_WEB = "web";
    static constexpr std::string_view PLATFORM_MOBILE = "mobile";

    // Takes the named "serverUrl".
    void inject(Injector& in);

    // Put in front of every request path.
    std::string serverUrl;
    // The user id of the last successful login; none before login and after logout.
    std::optional<std::string> userId;
    // "mobile" on the device, "web" in a browser page; unset until the device context says.
    std::string platform;
    // The server session id taken from a session cookie; none after logout.
    std::optional<std::string> sessionId;
    // Set by the first login on this device.
    bool firstLoad = false;

    // "facebook", "vtg", "guest", or none.
    const std::optional<std::string>& sn() const { return sn_; }
    // A network other than the current one is kept and handed to the hook; the same one does
    // nothing.
    void setSn(std::optional<std::string> network);
    // Called with the new network whenever it changes; none: nothing more happens.
    std::function<void(const std::optional<std::string>& network)> onSnChanged;

    // Forgets the user id, the social network (without the hook) and the session id.
    void logout();

    // The session id of a cookie header value: the characters after the first "jsessionid=" or
    // "JSESSIONID=" (in exactly one of these two letter cases) up to the next ";" or the end.
    // Without either the session id stays as it was.
    void parseSessionIdFromCookie(std::string_view cookie);

    // Whether requests carry the session id in an explicit "Cookie" header.
    bool addPlatformCookie() const { return platformCookie_; }
    // Turns that header on when the list holds exactly the given platform; off for no list.
    void checkCookiePlatform(const std::vector<std::string>* platforms, std::string_view platformName);

    // Only the social network that has friends.
    bool snSupportsFriends() const { return sn_ && *sn_ == SN_FACEBOOK; }
    // What the device profile in force says; false without one.
    bool isTouch() const;
    bool isPhone() const;
    bool isTablet() const;
    bool isWeb() const;

private:
    std::optional<std::string> sn_;
    bool platformCookie_ = false;
};

}  // namespace lumi
