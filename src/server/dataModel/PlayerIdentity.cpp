/*
 * Describes a player's identity as a record and carries the work beyond its inline getters and
 * setters: copying, the short display name, the hours since login and the guest test. Members that
 * announce changes are registered by getter and setter, so that writes through the record are
 * announced too, while the silent ones are registered directly. Copying between identities keeps
 * the same split.
 */
#include "server/dataModel/PlayerIdentity.h"

#include <cctype>
#include <cmath>

#include "core/enum/Network.h"
#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PlayerIdentity::classInfo() {
    using P = PlayerIdentity;
    static const ClassInfo info = RecordClass<P>("dataModel.PlayerIdentity")
                                      .implements(IDataModel::classInfo())
                                      .accessor("userId", &P::userId, &P::setUserId)
                                      .accessor("facebookId", &P::facebookId, &P::setFacebookId)
                                      .accessor("lastName", &P::lastName, &P::setLastName)
                                      .accessor("imageUrl", &P::imageUrl, &P::setImageUrl)
                                      .accessor("network", &P::network, &P::setNetwork)
                                      .accessor("platform", &P::platform, &P::setPlatform)
                                      .accessor("networkUserId", &P::networkUserId, &P::setNetworkUserId)
                                      .accessor("lastLogin", &P::lastLogin, &P::setLastLogin)
                                      .accessor("locale", &P::locale, &P::setLocale)
                                      .accessor("currentLogin", &P::currentLogin, &P::setCurrentLogin)
                                      .accessor("houseSuit", &P::houseSuit, &P::setHouseSuit)
                                      .field("firstName", &P::firstName)
                                      .field("fullName", &P::fullName)
                                      .field("hoursSinceLogin", &P::hoursSinceLogin)
                                      .readOnly("isBot", &P::isBot)
                                      .readOnly("hasImageUrl", &P::hasImageUrl)
                                      .build();
    return info;
}

void PlayerIdentity::copyInto(PlayerIdentity& other) const {
    // The setters of the receiving object are used so that its listeners learn of the new values;
    // assigning its private members directly would leave them unnotified.
    other.setUserId(userId_);
    other.firstName = firstName;
    other.setLastName(lastName_);
    other.fullName = fullName;
    other.setImageUrl(imageUrl_);
    other.setNetwork(network_);
    other.setPlatform(platform_);
    other.setNetworkUserId(networkUserId_);
    other.setLastLogin(lastLogin_);
    other.setLocale(locale_);
    other.setCurrentLogin(currentLogin_);
    other.setHouseSuit(houseSuit_);
}

// Makes a plain PlayerIdentity even when called on a derived object, since the type is fixed here
// and the method is not virtual.
std::shared_ptr<PlayerIdentity> PlayerIdentity::clone() const {
    auto copy = std::make_shared<PlayerIdentity>();
    copyInto(*copy);
    return copy;
}

std::string PlayerIdentity::abbreviatedName() const {
    std::string name = firstName;
    // front() on an empty string is undefined, so the last name must be known to have a character
    // first.
    if (!lastName_.empty()) {
        name += ' ';
        name += lastName_.front();
        if (!isBot()) name += '.';
    }
    return name;
}

int32_t PlayerIdentity::computeHoursSinceLogin(double serverNow) {
    if (!lastLogin_) {
        hoursSinceLogin = NO_LOGIN_HOURS;
    } else {
        // With 5,400,000 ms since the login, 1.5 hours, floor gives 1. It rounds down below zero
        // as well, so a login 1 ms later than serverNow gives -1 and not 0.
        hoursSinceLogin = Coercion::toInt32(std::floor((serverNow - lastLogin_->ms) / MS_PER_HOUR));
    }
    return hoursSinceLogin;
}

bool PlayerIdentity::isLoggedInAsGuest() const {
    static constexpr std::string_view guest = "guest";
    // Keeps the index in the loop within the name; a shorter name cannot begin with the word
    // anyway.
    if (firstName.size() < guest.size()) return false;
    for (std::size_t i = 0; i < guest.size(); ++i) {
        // A char may be signed, and std::tolower is undefined for negative values other than EOF,
        // hence the cast for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(firstName[i])) != guest[i]) return false;
    }
    // An unset network gives false, and testing it first avoids reading an empty optional.
    return network_ && *network_ == Network::VANTREL_GAMES;
}

}  // namespace lumi
