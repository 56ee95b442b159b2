#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/AdSegmentData.h"
#include "server/dataModel/BankData.h"
#include "server/dataModel/Challenge.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/LobbyData.h"
#include "server/dataModel/Login.h"
#include "server/dataModel/PackageBonus.h"
#include "server/dataModel/PendingReward.h"
#include "server/dataModel/PlayerCurrency.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/dataModel/PlayerPaymentInfo.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/dataModel/PlayerSummary.h"
#include "server/dataModel/SuperWheelSettings.h"
#include "server/dataModel/ViralRequestTrackingRecord.h"

namespace lumi {

class BaseSignal;
class ClassInfo;
class ExperimentModel;
class IClientErrorReporter;
class IGameSpecs;
class ILocaleFormatter;
class Injector;
class LevelSpec;
class ProcessManager;
class Serialization;

// The state of the signed-in player that every screen reads: identity and names, settings,
// experience and level, the reward inbox, the current and the last game, the lobby and
// super-wheel overrides, the competition standing, friends, store package bonuses,
// currencies and a few flags of the first-time experience and the rating prompt.
//
// The model never talks to the server: the player services apply the server's player object
// to it (applyPlayerObject), and services and screens change it as the game goes on. Every
// public field and every writable accessor is a key of that object. Its only outgoing effects
// are its change signals and the application signals "SaveSettingsSignal" and
// "UpdateFriendsStatusSignal".
//
// Injected: the spec store, the experiment model, the scheduler (client and server time), the
// two application signals and the client-error reporter. instance() is the model constructed
// last that still lives.
class PlayerModel : public Record, public std::enable_shared_from_this<PlayerModel> {
    LUMI_RECORD(PlayerModel)

    static constexpr double NO_NUMBER = std::numeric_limits<double>::quiet_NaN();

    PlayerModel();
    ~PlayerModel() override;
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    static PlayerModel* instance();

    void inject(Injector& in);

    // Applies the server's player object: "xp" first, then every key by the mapper's field
    // copy. A key that names no field or a read-only accessor is skipped; collections and
    // dates are replaced, records already held are merged in place, records not held yet go
    // through their setters. A key whose value the mapper cannot take is reported and leaves
    // its field as it was; the other keys still apply.
    void applyPlayerObject(const Value& player, Serialization& mapper);

    // --- public fields of the player object ------------------------------------------------
    // Client time of the last daily prize-wheel reward.
    std::optional<Date> lastPrizeWheelReward;
    std::shared_ptr<GameReference> lastGame;
    double inviter = NO_NUMBER;
    // NaN while the account has not been connected to the social network.
    double migratedTo = NO_NUMBER;
    double migratedFrom = NO_NUMBER;
    bool buyer = false;
    // Client time (ms) of the last sit at each game spec, by spec id.
    std::map<std::string, double> lastSpecPlays;
    // The game at which the player is seated; none when none.
    std::shared_ptr<GameReference> inGame;
    int32_t inGameWagers = 0;
    bool elligibleForRatingPrompt = true;
    std::shared_ptr<Login> previousLogin;
    bool newPlayer = false;
    int32_t bigWins = 0;
    // The machine a first-time player is sent to first (any value, null when none).
    Value ftueSlotID = Value::null();
    bool ftue = false;
    bool saleActive = false;
    // Amounts per currency type; a type without an entry has none.
    std::map<std::string, std::shared_ptr<PlayerCurrency>> currency;
    // The reward inbox; none when the server sent none.
    std::optional<std::vector<std::shared_ptr<PendingReward>>> pendingRewards{std::in_place};
    std::vector<std::shared_ptr<ViralRequestTrackingRecord>> sendRequestTrackingRecords;
    std::vector<std::shared_ptr<ViralRequestTrackingRecord>> acceptRequestTrackingRecords;
    std::vector<std::shared_ptr<Challenge>> dailyChallenges;
    std::vector<Date> lastWatchedApplovin;
    std::shared_ptr<PlayerPaymentInfo> subInfo = std::make_shared<PlayerPaymentInfo>();

    // --- names and identity ----------------------------------------------------------------
    const std::optional<std::string>& playerId() const { return playerId_; }
    void setPlayerId(std::optional<std::string> id) { playerId_ = std::move(id); }
    // Each of these three announces player info.
    const std::optional<std::string>& firstName() const { return firstName_; }
    void setFirstName(std::optional<std::string> name);
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name);
    const std::optional<std::string>& imageUrl() const { return imageUrl_; }
    void setImageUrl(std::optional<std::string> url);
    const std::optional<std::string>& facebookId() const { return facebookId_; }
    void setFacebookId(std::optional<std::string> id) { facebookId_ = std::move(id); }
    // Setting it takes the identity's first name, full name and (when the model has none) its
    // image, then announces player info once.
    const std::shared_ptr<PlayerIdentity>& identity() const { return identity_; }
    void setIdentity(std::shared_ptr<PlayerIdentity> identity);
    // None until the first player object carries "settings" or clear() runs.
    const std::shared_ptr<PlayerSettingsData>& settings() const { return settings_; }
    void setSettings(std::shared_ptr<PlayerSettingsData> settings) { settings_ = std::move(settings); }

    // --- experience and level --------------------------------------------------------------
    double xp() const { return xp_; }
    // The same value does nothing; another announces the xp and, when the level changed while
    // the spec store is ready, the new level.
    virtual void setXp(double xp);
    // The level of the xp in the level spec (id 1, fetched once and kept); 1 before the spec
    // store holds it.
    int32_t level() const;
    int32_t lastLevelUpSpinLevel() const { return lastLevelUpSpinLevel_; }
    void setLastLevelUpSpinLevel(int32_t level) { lastLevelUpSpinLevel_ = level; }

    // --- friends ---------------------------------------------------------------------------
    const std::vector<std::shared_ptr<PlayerSummary>>& friends() const { return friends_; }
    // Stores the list sorted online, offline, then invitable by chips, and announces it.
    void setFriends(std::vector<std::shared_ptr<PlayerSummary>> friends);
    std::shared_ptr<PlayerSummary> getFriendById(std::string_view userId) const;
    std::shared_ptr<PlayerSummary> getFriendByNetworkId(std::string_view networkUserId) const;
    // Merge summaries with that status into the list: a known friend (by user id, unless it
    // is "0", else by network user id) takes the summary's chips, last login, level, network,
    // user id, gifts sent and xp.
    void setOnlineFriends(const std::vector<std::shared_ptr<PlayerSummary>>& summaries);
    void setOfflineFriends(const std::vector<std::shared_ptr<PlayerSummary>>& summaries);
    void setNonAppFriends(const std::vector<std::shared_ptr<PlayerSummary>>& summaries);
    // Applies a list of online players (objects with "userId", "gameSpecId" and
    // "gameSpecClass"): online friends missing from it go offline, the others come online at
    // their games; any change dispatches "UpdateFriendsStatusSignal".
    void updateOnlineFriendsStatus(const Value& onlinePlayers);
    // While on, friend changes are queued; turning it off announces a queued change once.
    void setSuppressFriendsChangedSignal(bool suppress);

    // --- records of other parts ------------------------------------------------------------
    const std::shared_ptr<BankData>& chipBank() const { return chipBank_; }
    void setChipBank(std::shared_ptr<BankData> bank) { chipBank_ = std::move(bank); }
    const std::shared_ptr<LobbyData>& lobbyData() const { return lobbyData_; }
    void setLobbyData(std::shared_ptr<LobbyData> data) { lobbyData_ = std::move(data); }
    const std::shared_ptr<SuperWheelSettings>& superWheelSettings() const { return superWheelSettings_; }
    void setSuperWheelSettings(std::shared_ptr<SuperWheelSettings> s) { superWheelSettings_ = std::move(s); }
    const std::shared_ptr<AdSegmentData>& segmentData() const { return segmentData_; }
    void setSegmentData(std::shared_ptr<AdSegmentData> data) { segmentData_ = std::move(data); }
    bool hasSeenLobby() const { return hasSeenLobby_; }
    void setHasSeenLobby(bool seen) { hasSeenLobby_ = seen; }
    // What the social network granted; none until the social service sets it.
    const std::optional<std::vector<std::string>>& permissions() const { return permissions_; }
    void setPermissions(std::optional<std::vector<std::string>> p) { permissions_ = std::move(p); }
    const std::shared_ptr<ExperimentModel>& experimentModel() const { return experimentModel_; }

    // --- competition -----------------------------------------------------------------------
    const std::shared_ptr<CompetitionSummary>& competition() const { return competition_; }
    // Finds the player's own entry in the new competition and keeps holding it across
    // refreshes, so the score the slot screen adds up survives the server's answers.
    void setCompetition(std::shared_ptr<CompetitionSummary> competition);
    const std::shared_ptr<CompetitionPlayer>& competitionPlayer() const { return competitionPlayer_; }
    // Re-sorts the board after the player's score changed and moves the player's place.
    void sortCompetitionPlayers();

    // --- reward inbox ----------------------------------------------------------------------
    bool hasPendingReward(const std::shared_ptr<PendingReward>& reward) const;
    // Removes the first held reward that equals it, else the held record that is it; nothing
    // for none.
    void removePendingReward(const std::shared_ptr<PendingReward>& reward);
    // Whether an inbox reward is of the class or a subclass of it.
    bool hasPendingRewardType(const ClassInfo& kind) const;
    // The inbox rewards, without the daily-wheel rewards that are no level-up; 0 without an inbox.
    int32_t pendingRewardCount() const;
    static bool isIgnoredPendingReward(const std::shared_ptr<PendingReward>& reward);

    // --- package bonuses -------------------------------------------------------------------
    using PackageBonusMap = std::map<int32_t, std::map<std::string, std::shared_ptr<PackageBonus>>>;
    const PackageBonusMap& activePackageBonuses() const { return activePackageBonuses_; }
    // The player object's form: a map of package spec id to a map of source to bonus.
    Value activePackageBonusesValue() const;
    void setActivePackageBonusesValue(const Value& bonuses);
    // Files it under its package and source, replacing a bonus of the same source.
    void addPackageBonus(const std::shared_ptr<PackageBonus>& bonus);
    void setPackageBonus(int32_t packageSpecId, double value, std::optional<Date> expiration, std::string_view source);
    // The best multiplier of the package's bonuses not yet expired in server time; never below 1.
    double getBestPackageBonusMultiplier(int32_t packageSpecId) const;
    std::vector<std::shared_ptr<PackageBonus>> getPackageBonusesBySource(std::string_view source) const;
    // Empty inner maps stay.
    void removePackageBonusesBySource(std::string_view source);

    // --- currencies ------------------------------------------------------------------------
    std::shared_ptr<PlayerCurrency> getCurrency(std::string_view type) const;
    // Adds to the type's amount and gives the new amount; 0 without an entry.
    virtual double addCurrency(std::string_view type, double amount);
    // Sets the type's amount and gives it; 0 without an entry.
    virtual double updateCurrency(std::string_view type, double amount);

    // --- social tracking, permissions, open graph, big wins, help ---------------------------
    bool hasAcceptTrackingRecord(const std::shared_ptr<ViralRequestTrackingRecord>& record) const;
    bool hasPermission(std::string_view name) const;
    void addOpenGraphSentById(int32_t specId);
    std::optional<Date> getLastOpenGraphSentById(int32_t specId) const;
    void setBigWinAchieved(int32_t specId);
    bool getBigWinAchieved(int32_t specId) const { return bigWinSpecs_.count(specId) > 0; }
    bool hasSeenHelp(std::string_view title) const;
    // A title not seen yet is added to the settings and "SaveSettingsSignal" is dispatched.
    void sawHelp(std::string_view title);

    // --- sale and reset --------------------------------------------------------------------
    // A sale runs when the player's "sale_multiplier" value (the "default" entry without a
    // variant) is above 1.
    void updateSaleActive(const Value& saleMultiplier);
    // Back to the signed-out state: names empty, no identity, default settings, xp 0, no sale;
    // nothing is announced.
    virtual void clear();

    // --- signals ---------------------------------------------------------------------------
    BaseSignal& onPlayerInfoChanged() const { return *onPlayerInfoChanged_; }
    BaseSignal& onFriendsChanged() const { return *onFriendsChanged_; }
    BaseSignal& onXpChanged() const { return *onXpChanged_; }
    BaseSignal& onLevelChanged() const { return *onLevelChanged_; }

protected:
    // The client's current time and that time on the server's clock (ms); 0 without a scheduler.
    double clientNow() const;
    double serverNow() const;
    const std::shared_ptr<IGameSpecs>& specs() const { return specs_; }
    // Forgets the competition and the player's entry without the competition setter.
    void dropCompetition() {
        competition_.reset();
        competitionPlayer_.reset();
    }
    // Through the injected reporter, or the error manager when none is given.
    void reportClientError(const std::string& name, const std::string& message, const std::string& stack) const;

private:
    void announceInfo();
    void announceFriends();
    void sortFriends();
    void mergeFriends(const std::vector<std::shared_ptr<PlayerSummary>>& summaries, std::string_view status);
    std::shared_ptr<LevelSpec> levelSpec() const;

    std::optional<std::string> playerId_;
    std::optional<std::string> firstName_;
    std::optional<std::string> name_;
    std::optional<std::string> imageUrl_;
    std::optional<std::string> facebookId_;
    std::shared_ptr<PlayerIdentity> identity_;
    std::shared_ptr<PlayerSettingsData> settings_;
    double xp_ = 0;
    int32_t lastLevelUpSpinLevel_ = 0;
    std::vector<std::shared_ptr<PlayerSummary>> friends_;
    bool suppressFriendsChanged_ = false;
    bool friendsChangeQueued_ = false;
    std::shared_ptr<BankData> chipBank_;
    std::shared_ptr<LobbyData> lobbyData_;
    std::shared_ptr<SuperWheelSettings> superWheelSettings_;
    std::shared_ptr<AdSegmentData> segmentData_;
    std::shared_ptr<CompetitionSummary> competition_;
    std::shared_ptr<CompetitionPlayer> competitionPlayer_;
    // Orders equal scores on the board by player id; injected, else byte order.
    std::shared_ptr<const ILocaleFormatter> collation_;
    bool hasSeenLobby_ = false;
    std::optional<std::vector<std::string>> permissions_;
    PackageBonusMap activePackageBonuses_;
    std::map<int32_t, Date> openGraphSent_;
    std::set<int32_t> bigWinSpecs_;

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ExperimentModel> experimentModel_;
    std::shared_ptr<ProcessManager> processManager_;
    std::shared_ptr<BaseSignal> updateFriendsStatusSignal_;
    std::shared_ptr<BaseSignal> saveSettingsSignal_;
    std::shared_ptr<IClientErrorReporter> errors_;
    mutable std::shared_ptr<LevelSpec> levelSpec_;

    std::shared_ptr<BaseSignal> onPlayerInfoChanged_;
    std::shared_ptr<BaseSignal> onFriendsChanged_;
    std::shared_ptr<BaseSignal> onXpChanged_;
    std::shared_ptr<BaseSignal> onLevelChanged_;
};

}  // namespace lumi
