#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/dataModel/PlayerIdentity.h"

namespace lumi {

// Another player as a friend of the player: the friend's status, chips, level, gifts and
// profile texts. None of these fields announces its changes.
class PlayerSummary : public PlayerIdentity {
    LUMI_RECORD(PlayerSummary)

    static constexpr std::string_view ONLINE = "online";
    static constexpr std::string_view OFFLINE = "offline";
    // A friend on the social network who does not play.
    static constexpr std::string_view INVITE = "invite";
    static constexpr std::string_view PROFILE_CUSTOM_TEXT_BIRTHDAY = "BIRTHDAY";
    static constexpr std::string_view PROFILE_CUSTOM_TEXT_LOCATION = "LOCATION";
    static constexpr std::string_view PROFILE_CUSTOM_TEXT_STATUS = "STATUS";
    static constexpr int32_t NO_TABLE = -1;

    bool suggestedBuddy = false;
    std::optional<std::string> status;
    double chips = 0;
    double xp = 0;
    uint32_t level = 0;
    // When each kind of social request was last sent to this friend.
    std::map<std::string, Date> viralsSent;
    int32_t tableSpecId = NO_TABLE;
    std::optional<std::string> gameSpecClass;
    bool profileIsPrivate = false;
    std::optional<std::string> availableGiftName;
    double inboundViralCTR = std::numeric_limits<double>::quiet_NaN();
    double outboundViralCTR = std::numeric_limits<double>::quiet_NaN();
    std::map<std::string, std::string> profileCustomFields;
    std::map<std::string, double> balances;
    std::vector<std::string> availableGifts;

    // The order of friend lists: negative, zero or positive. Sorted ascending with it and then
    // reversed, a list reads online friends, offline ones, then invitable ones by chips from
    // high to low.
    static int compare(const PlayerSummary& a, const PlayerSummary& b);

    std::optional<Date> getViralSentTime(std::string_view viralId) const;
    // The profile texts; none when absent or empty.
    std::optional<std::string> locationText() const { return profileText(PROFILE_CUSTOM_TEXT_LOCATION); }
    std::optional<std::string> birthdayText() const { return profileText(PROFILE_CUSTOM_TEXT_BIRTHDAY); }
    std::optional<std::string> statusText() const { return profileText(PROFILE_CUSTOM_TEXT_STATUS); }

private:
    std::optional<std::string> profileText(std::string_view key) const;
};

}  // namespace lumi
