#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace lumi {

class IOdometer;
class ISlotsProgressiveService;
class MiniProcessManager;
class ProgressiveTierSpec;

// Keeps one number display in step with one progressive jackpot tier of one machine: it counts
// the display linearly up to the tier's maximum, holds a win while it is celebrated, shows
// "RESET" and asks the server for the tier's next cycle once the tier has reset, and shows
// "JACKPOT" while nothing is known of the tier. It reads the progressive service's states and
// never changes them.
//
// The display follows the tier as it stood LOOK_BACK_MS earlier, so that a count never runs
// ahead of the server. Owners set the scheduler and the service, call sync() once, and kill()
// it when they go; a sync still pending then does nothing. Made with std::make_shared: the
// pending sync holds it weakly, so dropping it also ends the syncs.
class ProgressiveOdometer : public std::enable_shared_from_this<ProgressiveOdometer> {
public:
    static constexpr double SYNC_SECONDS = 1;
    static constexpr double LOOK_BACK_MS = 5000;
    static constexpr double WIN_COUNT_SECONDS = 0.25;
    static constexpr const char* NO_DATA_TEXT = "JACKPOT";
    static constexpr const char* RESET_TEXT = "RESET";

    ProgressiveOdometer(std::shared_ptr<IOdometer> odometer, int32_t gameSpecId,
                        std::shared_ptr<ProgressiveTierSpec> tierSpec, int32_t tierIndex);

    const std::shared_ptr<MiniProcessManager>& processManager() const { return processManager_; }
    void setProcessManager(std::shared_ptr<MiniProcessManager> manager) { processManager_ = std::move(manager); }
    const std::shared_ptr<ISlotsProgressiveService>& slotsProgressiveService() const { return service_; }
    void setSlotsProgressiveService(std::shared_ptr<ISlotsProgressiveService> service) {
        service_ = std::move(service);
    }
    const std::shared_ptr<IOdometer>& odometer() const { return odometer_; }
    void setOdometer(std::shared_ptr<IOdometer> odometer) { odometer_ = std::move(odometer); }
    // The device's wall clock in ms since the Unix epoch; by default the application
    // scheduler's client time (0 without one).
    void setWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }

    int32_t gameSpecId() const { return gameSpecId_; }
    int32_t tierIndex() const { return tierIndex_; }
    bool killed() const { return killed_; }
    bool paused() const { return paused_; }
    const std::optional<double>& resetTime() const { return resetTime_; }

    // One synchronisation; schedules the next one SYNC_SECONDS later until killed.
    void sync();
    // Ends the display of a win: unpaused and reset when the tier last seen was won.
    void resetForWin();
    // Shows the tier as reset and asks the server for its next cycle.
    void reset();
    void kill() { killed_ = true; }

private:
    // What a sync remembers of the tier it last saw start a cycle or win.
    struct SeenTier {
        double won = 0;
        std::optional<double> start;
    };

    void scheduleNext();
    double now() const;

    std::shared_ptr<IOdometer> odometer_;
    int32_t gameSpecId_;
    std::shared_ptr<ProgressiveTierSpec> tierSpec_;
    int32_t tierIndex_;
    std::shared_ptr<MiniProcessManager> processManager_;
    std::shared_ptr<ISlotsProgressiveService> service_;
    std::function<double()> wallClock_;
    std::optional<SeenTier> lastTier_;
    std::optional<double> resetTime_;
    bool killed_ = false;
    bool paused_ = false;
};

}  // namespace lumi
