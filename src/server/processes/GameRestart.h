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
class VTGSlotsPlayerModel;
class ViewLayerManager;
class WallClockTimers;

// Brings a running session back to a consistent state. On arrival (its injection) the live
// restart shows the loading screen, empties "hidden" but for itself (every step still running
// there, the one that started it included), holds itself back with a barrier, and runs on
// "hidden": the tear-down (ClearViews), the static-data version refresh, and the bundle cache
// and static data loads side by side. A failed version refresh clears and asks again after a
// pause that starts at RETRY_FIRST_MS and doubles up to RETRY_MAX_MS, so a server that refuses
// at once is not asked as fast as frames allow; it never gives up.
//
// When ready it logs in again (TryRelogin), or, when the relogin has been tried already, logs
// the player out and shows the login screen.
//
// One restart runs at a time: a second one follows the live one (see SingleInstanceProcess).
class GameRestart : public SingleInstanceProcess {
public:
    static constexpr const char* KIND = "GameRestart";
    static constexpr int64_t RETRY_FIRST_MS = 500;
    static constexpr int64_t RETRY_MAX_MS = 30'000;

    explicit GameRestart(bool alreadyTriedRelogin = false)
        : SingleInstanceProcess(KIND), alreadyTriedRelogin_(alreadyTriedRelogin) {}
    ~GameRestart() override;

    void inject(Injector& injector) override;
    bool alreadyTriedRelogin() const { return alreadyTriedRelogin_; }

protected:
    void onLiveReady() override;

private:
    void arrive();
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
    std::shared_ptr<WallClockTimers> timers_;
    std::weak_ptr<Barrier> barrier_;
    ScopedConnection stepDone_;
    int64_t nextPauseMs_ = RETRY_FIRST_MS;
    uint64_t retryTimer_ = 0;
};

}  // namespace lumi
