#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace lumi::devserver {

// One account of the local server.
struct DevPlayer {
    std::string userId;  // digits
    std::string device;  // the guest's device id; one device keeps one account
    std::string facebookId;  // the social network's user id; one id keeps one account
    std::string firstName = "Guest";
    double chips = 0;
    double xp = 0;
    // The settings as the client saved them (a JSON object's text); empty: the defaults.
    std::string settings;
    int64_t createdMs = 0;
    int64_t lastLoginMs = 0;
    // The logins the account has had; the first is its first-time session.
    int64_t logins = 0;
    int64_t lastFreeChipsClaimMs = 0;
    double lastFreeChipsClaimAmount = 0;
    std::set<std::string> claimedTickets;
    // The address of the profile picture the client last set; empty: none.
    std::string profileUrl;
    // The acquisition source the client last reported ("common/setSessionSource"); kept for
    // this run only.
    std::string sessionSource;
    // Whether the rating prompt may still ask ("common/setAppRatingPromptElligibility"); kept
    // for this run only.
    bool elligibleForRatingPrompt = true;
    // The paid spins whose win reached the machine's big-win threshold; the player record
    // carries it, and the rating prompt counts with it.
    int32_t bigWins = 0;
    // The last daily prize wheel the server spun for the player; 0: none yet, the wheel counts
    // from the account's creation.
    int64_t lastPrizeWheelMs = 0;
    // The daily wheels spun so far: the player's run of days, which picks the demo wedge.
    int32_t prizeWheelSpins = 0;
    // Super-wheel spins bought; each lands one wedge further on.
    int32_t superWheelSpins = 0;
};

// The accounts, in memory and, when a state file is given, on disk: every change replaces the
// file whole (a new file renamed over the old, readable by its owner only), so a player keeps
// the account between runs and a crash never leaves half a file. Not locked: the server holds
// its own lock around every use.
class PlayerStore {
public:
    PlayerStore(std::optional<std::filesystem::path> stateFile, double startingChips);

    // Reads the state file when there is one; a missing file is an empty store. An error text
    // for a file that cannot be read.
    std::optional<std::string> load();
    // An error text when the file cannot be written; the store in memory stays as it is.
    std::optional<std::string> save() const;

    // The account bound to the device, made with the starting chips when there is none.
    DevPlayer& guestForDevice(const std::string& device, int64_t nowMs);
    // The account bound to the social network's user id, made like a guest's when there is none.
    DevPlayer& forFacebookId(const std::string& facebookId, int64_t nowMs);
    DevPlayer* find(const std::string& userId);
    std::size_t size() const { return players_.size(); }

private:
    // The account whose `key` member holds the value, made when there is none.
    DevPlayer& boundTo(std::string DevPlayer::*key, const std::string& value, int64_t nowMs);

    std::optional<std::filesystem::path> stateFile_;
    double startingChips_;
    uint64_t nextUserId_ = 1001;
    std::map<std::string, DevPlayer> players_;  // by user id
};

}  // namespace lumi::devserver
