#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/process/SingleInstanceProcess.h"

namespace lumi {

class IAdService;
class IStatsController;
class IEncryptedStorage;
class IGameSpecs;
class IPlayerService;
class IProductStoreService;
class IPushNotificationService;
class IViralService;
class IiAdAttributionService;
class ExperimentModel;
class LoginModel;
class PlayerEventModel;
class PlayerModel;
class StatsController;
class PopupQueue;
class ViewLayerManager;

// What follows a successful login: the product store, usage statistics and player events
// start, the one-time statistics go out, the player data is refreshed, and the first screen
// opens: the slot game at which the server says the player sits, else the lobby when a game
// was played during this login, else the slot machine a link named (a first-time player's
// assigned machine takes its place), else the lobby; then the reward ticket a link left.
//
// One post-login step runs at a time (see SingleInstanceProcess).
class DoLogin : public SingleInstanceProcess {
public:
    static constexpr const char* KIND = "DoLogin";
    static constexpr const char* ONE_TIME_APP_START_KEY = "OneTimeClientAppStartStat";
    static constexpr const char* PUSH_NOTES_ALLOWED_KEY = "pushNotesAllowed";
    static constexpr int VIRAL_REQUEST_INTERVAL_SECONDS = 60;

    DoLogin() : SingleInstanceProcess(KIND) {}
    void inject(Injector& injector) override;

    // The slot id a source tag names: the text after "sendto_" (in any letter case) up to the
    // next "_" or the end, as a whole number (0 for text that is no number); -1 without the
    // marker or with nothing after it.
    static int32_t slotIdFromSource(const std::optional<std::string>& source);

protected:
    void onLiveReady() override;

private:
    void startProductStore();
    void recordLoginStatistics();
    void afterPlayerData();
    void openFirstScreen();

    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
    // The statistics service to start, and where samples go (the same service in the game).
    std::shared_ptr<StatsController> statsService_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<IProductStoreService> productStore_;
    std::shared_ptr<LoginModel> loginModel_;
    std::shared_ptr<PlayerModel> playerModel_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<IEncryptedStorage> storage_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<IiAdAttributionService> attribution_;
    std::shared_ptr<IPushNotificationService> push_;
    std::shared_ptr<IAdService> ads_;
    // Pop-ups queued before this login open no more; the game may run without a queue.
    std::shared_ptr<PopupQueue> popups_;
    std::shared_ptr<PlayerEventModel> playerEvents_;
    std::shared_ptr<ExperimentModel> experiments_;
    std::string platform_;
    bool refreshed_ = false;
};

}  // namespace lumi
