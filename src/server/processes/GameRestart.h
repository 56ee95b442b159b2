#pragma once

#include <cstdint>
#include <memory>

#include "core/process/SingleInstanceProcess.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {

class Barrier;
class IFacebookService;
class IVTGService;
class LoginModel;
class BaseSignal;
class ProgressTrackerModel;
class RestartSchedule;
class VTGSlotsPlayerModel;
class ViewLayerManager;
class WallClockTimers;

// Brings a running session back to a consistent state. On arrival (its injection) the live
// restart shows the loading screen, empties "hidden" but for itself (every step still running
// there, the one that started it included), holds itself back with a barrier, and runs on
// "hidden": the tear-down (ClearViews), the static-data version refresh, and the bundle cache
// and static data loads side by side. A failed version refresh clears and asks again; it never
// gives up.
//
// Restarts that follow each other without the game becoming interactive are paced by the one
// RestartSchedule of the container (a screen whose bundle is missing on the server restarts the
// session each time it shows): the tear-down of each round after the first waits for the
// schedule's pause, and so does each new try after a failed version refresh. Meanwhile the
// restart lives, so a restart asked for in the pause follows this one and starts nothing, and
// the loading screen stands with its network-issues marker ("ServiceRetrySignal"). Without a
// schedule in the container the restart keeps one of its own.
//
// When ready it logs in again (TryRelogin), or, when the relogin has been tried already, logs
// the player out and shows the login screen.
//
// One restart runs at a time: a second one follows the live one (see SingleInstanceProcess).
class GameRestart : public SingleInstanceProcess {
public:
    static constexpr const char* KIND = "GameRestart";

    explicit GameRestart(bool alreadyTriedRelogin = false)
        : SingleInstanceProcess(KIND), alreadyTriedRelogin_(alreadyTriedRelogin) {}
    ~GameRestart() override;

    void inject(Injector& injector) override;
    bool alreadyTriedRelogin() const { return alreadyTriedRelogin_; }

protected:
    void onLiveReady() override;

private:
    void arrive();
    // The next round's tear-down, after the schedule's pause.
    void nextRound();
    void clearViews();
    void upgradeStaticDataVersion();
    void versionRefreshed(bool fatal);
    void reload();

    bool alreadyTriedRelogin_;
    bool arrived_ = false;
    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<IVTGService> accounts_;
    std::shared_ptr<LoginModel> loginModel_;
    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<BaseSignal> showLoading_;
    std::shared_ptr<BaseSignal> serviceRetry_;
    std::shared_ptr<WallClockTimers> timers_;
    std::shared_ptr<RestartSchedule> schedule_;
    std::weak_ptr<Barrier> barrier_;
    ScopedConnection stepDone_;
    uint64_t retryTimer_ = 0;
};

}  // namespace lumi
