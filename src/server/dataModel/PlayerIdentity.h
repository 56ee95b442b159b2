#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/Bindable.h"
#include "server/dataModel/IDataModel.h"
#include "server/dataModel/Login.h"

namespace lumi {

// Who a player is, as tables and lists show it. The player model's identity is one; so are
// friends (PlayerSummary), the players of slot games and the seats of tables. Most fields
// announce their changes (see Bindable); firstName, fullName and hoursSinceLogin do not.
class PlayerIdentity : public Record, public Bindable, public IDataModel {
    LUMI_RECORD(PlayerIdentity)

    static constexpr int32_t NO_LOGIN_HOURS = 999;
    static constexpr double MS_PER_HOUR = 3'600'000;

    // An id that begins with "-" is a computer-controlled player.
    const std::string& userId() const { return userId_; }
    void setUserId(std::string v) { change(userId_, std::move(v), "userId"); }
    const std::string& facebookId() const { return facebookId_; }
    void setFacebookId(std::string v) { change(facebookId_, std::move(v), "facebookId"); }
    const std::string& lastName() const { return lastName_; }
    void setLastName(std::string v) { change(lastName_, std::move(v), "lastName"); }
    const std::optional<std::string>& imageUrl() const { return imageUrl_; }
    void setImageUrl(std::optional<std::string> v) { change(imageUrl_, std::move(v), "imageUrl"); }
    // One of the network names ("FACEBOOK", "WEB", "GOOGLE", "VANTREL_GAMES").
    const std::optional<std::string>& network() const { return network_; }
    void setNetwork(std::optional<std::string> v) { change(network_, std::move(v), "network"); }
    const std::optional<std::string>& platform() const { return platform_; }
    void setPlatform(std::optional<std::string> v) { change(platform_, std::move(v), "platform"); }
    const std::optional<std::string>& networkUserId() const { return networkUserId_; }
    void setNetworkUserId(std::optional<std::string> v) { change(networkUserId_, std::move(v), "networkUserId"); }
    // Server time of the last login.
    const std::optional<Date>& lastLogin() const { return lastLogin_; }
    void setLastLogin(std::optional<Date> v) { change(lastLogin_, std::move(v), "lastLogin"); }
    const std::optional<std::string>& locale() const { return locale_; }
    void setLocale(std::optional<std::string> v) { change(locale_, std::move(v), "locale"); }
    const std::shared_ptr<Login>& currentLogin() const { return currentLogin_; }
    void setCurrentLogin(std::shared_ptr<Login> v) { change(currentLogin_, std::move(v), "currentLogin"); }
    const std::optional<std::string>& houseSuit() const { return houseSuit_; }
    void setHouseSuit(std::optional<std::string> v) { change(houseSuit_, std::move(v), "houseSuit"); }

    std::string firstName;
    std::string fullName;
    int32_t hoursSinceLogin = 0;

    // A new identity with the same ids, names, image, network, platform, logins, locale and
    // house suit; the current login record is shared, not copied.
    std::shared_ptr<PlayerIdentity> clone() const;
    // "Ann B." for Ann Brown, "Ann B" for a bot, "Ann" without a last name.
    std::string abbreviatedName() const;
    // Whole hours from the last login to the given server time (ms), kept in hoursSinceLogin;
    // NO_LOGIN_HOURS without a last login.
    int32_t computeHoursSinceLogin(double serverNow);
    bool isBot() const { return !userId_.empty() && userId_.front() == '-'; }
    bool hasImageUrl() const { return imageUrl_ && !imageUrl_->empty(); }
    // A first name that begins with "guest" in any letter case, on the "VANTREL_GAMES" network.
    bool isLoggedInAsGuest() const;
    // firstName + ":" + userId.
    std::string toString() const { return firstName + ":" + userId_; }

protected:
    void copyInto(PlayerIdentity& other) const;

private:
    std::string userId_ = "0";
    std::string facebookId_;
    std::string lastName_;
    std::optional<std::string> imageUrl_;
    std::optional<std::string> network_;
    std::optional<std::string> platform_;
    std::optional<std::string> networkUserId_;
    std::optional<Date> lastLogin_;
    std::optional<std::string> locale_;
    std::shared_ptr<Login> currentLogin_;
    std::optional<std::string> houseSuit_;
};

}  // namespace lumi
