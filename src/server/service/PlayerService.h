#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "server/service/BasePlayerService.h"
#include "server/service/IPlayerService.h"

namespace lumi {

class BaseSignal;
class IPromotionsService;
class IStatsController;
class IViralService;
class RewardTicketResponse;
class Serialization;
class User;

// The game-server client for the signed-in player's own data. Its requests queue (first in,
// first out), and every answer is applied in the same order: the player object (unless
// updates from requests are off), the lobby and super-wheel overrides, the request's own step,
// the app associations of the user record, "InitializePlayerSettingsSignal", and, for the
// player data, the time it was applied. The login services hand it their answers too.
//
// A request lost to a transport error ends there: its failure runs once and the next queued
// request goes out.
class PlayerService : public BasePlayerService, public IPlayerService {
public:
    static constexpr const char* NAME = "PlayerService";
    static constexpr int64_t UPDATE_WINDOW_MS = 500;
    static constexpr int64_t RESCHEDULE_MARGIN_MS = 10;
    static constexpr int64_t FREE_CHIPS_GATE_MS = 1000;
    static constexpr int64_t BUSY_RETRY_MS = 5000;
    static constexpr const char* SORRY_DEFAULT_MESSAGE = "SOMETHING WENT WRONG! PLEASE TRY AGAIN LATER.";

    struct Collaborators {
        std::shared_ptr<User> user;
        std::shared_ptr<IStatsController> stats;
        // "DisplayMessageBoxSignal", "InitializePlayerSettingsSignal", "AppLinkProcessedSignal";
        // one that is not given is not dispatched.
        std::shared_ptr<BaseSignal> displayMessageBox;
        std::shared_ptr<BaseSignal> initializePlayerSettings;
        std::shared_ptr<BaseSignal> appLinkProcessed;
        // Asked on first use; none (or null) means nothing is passed on.
        std::function<std::shared_ptr<IPromotionsService>()> promotions;
        std::function<std::shared_ptr<IViralService>()> viral;
        // One more step of boot progress; none: the boot tracker's.
        std::function<void()> incrementBootProgress;
    };

    PlayerService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel, Collaborators collaborators);
    ~PlayerService() override;

    const std::string& name() const;
    // The strict mapper of this service's records, with the default packages "dataModel" and
    // "dataModel.challenges"; the request layer's shared mapper is not changed by it.
    static Serialization& mapper();

    bool disablePlayerUpdate() const override { return disablePlayerUpdate_; }
    void setDisablePlayerUpdate(bool disable) override { disablePlayerUpdate_ = disable; }
    bool disablePlayerUpdateFromRequests() const override { return disablePlayerUpdateFromRequests_; }
    void setDisablePlayerUpdateFromRequests(bool disable) override { disablePlayerUpdateFromRequests_ = disable; }

    void updatePlayerData(bool includeTimezoneOffset = false, ServiceCallback success = {},
                          ServiceCallback failure = {}) override;
    void updatePlayerDataWhenReady() override;
    void claimFreeChips(ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void claimRewardTicket(const std::string& ticketId) override;
    void seenAutoPopInviteMFS() override;
    void savePlayerSettings() override;
    void getEmailOptout(bool optOut) override;
    void setEmailOptout(bool optOut) override;
    void setFtueComplete() override;
    void setLocale(const std::string& localeId) override;
    void setPlayerDataFromLogin(const Value& data) override;
    void setAppRatingPromptElligibility(bool elligible) override;
    void appLink(const std::string& appLink, const std::string& sig) override;
    bool checkPlayerEvents(ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void checkChallengeProgress(ServiceCallback success) override;
    void enterSweepstakes(const std::string& email, const std::string& sweepstakes, ServiceCallback success = {},
                          ServiceCallback failure = {}) override;

    // When the last player data or login answer was applied, in milliseconds of the monotonic
    // clock (setting the device's clock neither holds a refresh back nor lets one through
    // early); none before.
    std::optional<int64_t> lastUpdateTime() const { return lastUpdateMs_; }
    // The last reward-ticket answer as read; none when it could not be read.
    const std::shared_ptr<RewardTicketResponse>& lastRewardTicketResponse() const { return lastRewardTicket_; }

protected:
    bool shouldQueueRequests() const override { return true; }
    void onLoadError(const HttpErrorEvent& error) override;
    void handleLoadComplete(const Value& decoded) override;

private:
    // Steps 1 to 3 of every answer: the player object, the lobby and super-wheel overrides.
    void applyPlayerAndOverrides(const Value& answer);
    void requestStep(const std::string& request, const Value& answer, const Value& player);
    void showRewardTicketBox(const Value& answer);
    void challengeProgress(const Value& answer);
    void incrementBootProgress();
    void dispatchSignal(const std::shared_ptr<BaseSignal>& signal);
    void reportMappingError(const std::string& what, const std::exception& e);
    void afterWallClock(int64_t ms, std::function<void()> call);
    // Milliseconds of the monotonic clock: what the refresh throttle and the claim gate measure.
    int64_t now() const;

    Collaborators collaborators_;
    std::optional<int64_t> lastUpdateMs_;
    std::optional<int64_t> lastFreeChipClaimMs_;
    bool disablePlayerUpdate_ = true;
    bool disablePlayerUpdateFromRequests_ = false;
    std::shared_ptr<RewardTicketResponse> lastRewardTicket_;
    std::shared_ptr<IPromotionsService> promotions_;
    std::shared_ptr<IViralService> viral_;
    std::set<uint64_t> timers_;
    // Calls that may outlive the service check it is still there.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace lumi
