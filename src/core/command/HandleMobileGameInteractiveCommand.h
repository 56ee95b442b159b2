#pragma once

#include <memory>

namespace lumi {

class ActivityIndicatorSignal;
class IFirstTimeUser;
class IStatsController;
class ITestFlightService;
class IV4VCService;
class Injector;

// Runs on "GameInteractiveSignal", raised by the first screen a player can use. While the
// error manager does not yet count the run interactive, it marks it so, hides the activity
// indicator, passes the beta-test checkpoint "gameInteractive", advances the boot progress,
// records ("Load", "interactive") with the milliseconds since launch (and, for a first-time
// player, ("Funnel", "ftue", "app_interactive")), and calls the boot tracker's hook that
// removes the native splash; it also makes the run's video-for-currency service, bound as a
// single instance. Later dispatches do nothing.
class HandleMobileGameInteractiveCommand {
public:
    void inject(Injector& injector);
    void execute();
    // Back to "not interactive yet", for tests.
    static void resetClassState();

private:
    std::shared_ptr<ActivityIndicatorSignal> indicator_;
    std::shared_ptr<ITestFlightService> testFlight_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<IFirstTimeUser> player_;
    std::weak_ptr<Injector> injector_;
};

}  // namespace lumi
