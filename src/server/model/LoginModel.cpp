/*
 * Keeps the sign-in state and answers questions about the device. The session id is cut out of a
 * cookie text, a platform list switches the explicit cookie header, and the device questions go to
 * whichever profile is current at each call.
 */
#include "server/model/LoginModel.h"

#include <algorithm>

#include "core/util/DeviceProfile.h"
#include "platform/inject/Injector.h"

namespace lumi {

void LoginModel::inject(Injector& in) {
    if (const auto url = in.value("serverUrl").asString()) serverUrl = std::string(*url);
}

void LoginModel::setSn(std::optional<std::string> network) {
    if (network == sn_) return;
    // Stored before the hook runs, so a hook that reads sn() already sees the new network.
    sn_ = std::move(network);
    if (onSnChanged) onSnChanged(sn_);
}

void LoginModel::logout() {
    userId.reset();
    // Since this bypasses setSn, signing in again through the same network counts as a change and
    // runs the hook.
    sn_.reset();
    sessionId.reset();
}

void LoginModel::parseSessionIdFromCookie(std::string_view cookie) {
    std::size_t at = std::string_view::npos;
    for (std::string_view marker : {std::string_view("jsessionid="), std::string_view("JSESSIONID=")}) {
        const std::size_t found = cookie.find(marker);
        // In "a=1; JSESSIONID=AB12; Path=/" the marker is found at 5, so the value starts at 16
        // and ends before the ";" at 20: "AB12".
        if (found != std::string_view::npos && found < at) at = found + marker.size();
    }
    if (at == std::string_view::npos) return;
    const std::size_t end = cookie.find(';', at);
    sessionId = std::string(cookie.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

void LoginModel::checkCookiePlatform(const std::vector<std::string>* platforms, std::string_view platformName) {
    platformCookie_ = platforms && std::find(platforms->begin(), platforms->end(), platformName) != platforms->end();
}

bool LoginModel::isTouch() const {
    const DeviceProfile* profile = DeviceProfile::current();
    return profile && profile->isTouch();
}

bool LoginModel::isPhone() const {
    const DeviceProfile* profile = DeviceProfile::current();
    return profile && profile->isPhone();
}

bool LoginModel::isTablet() const {
    const DeviceProfile* profile = DeviceProfile::current();
    return profile && profile->isTablet();
}

bool LoginModel::isWeb() const {
    const DeviceProfile* profile = DeviceProfile::current();
    return profile && profile->isWeb();
}

}  // namespace lumi
