#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/controller/IStatsController.h"
#include "core/controller/Sample.h"
#include "server/service/BaseService.h"

namespace lumi {

class BaseSignal;
class DisplayObject;
class IStatsEventSink;
class PlayerModel;

// Usage statistics: every component records samples here; the queue goes to the game server
// ("common/stats") every REPORT_INTERVAL_MS once started, and at once for a "Load" or
// "Funnel" sample. Every UPDATE_INTERVAL_MS it asks the server for its time ("time"), which
// gives the network latency (recorded as a sample) and the server time of the scheduler.
//
// Both requests end quietly when they are lost and stay out of the log. Samples recorded
// before start() wait for the first report after it. A report that the halted service refused
// sent nothing, so its samples stay queued for the next one, the newest MAX_HELD_SAMPLES of
// them, so that a long halt cannot grow the queue without end; a post that went out empties
// the queue whatever its answer, since the server may have counted it.
class StatsController : public BaseService, public IStatsController {
public:
    static constexpr int64_t REPORT_INTERVAL_MS = 5'000;
    static constexpr int64_t UPDATE_INTERVAL_MS = 60'000;
    static constexpr int64_t FIRST_TIME_REQUEST_MS = 50;
    static constexpr int64_t HOVER_MS = 2'000;
    static constexpr std::size_t MAX_HELD_SAMPLES = 1'000;
    static constexpr const char* STATS_REQUEST = "common/stats";
    static constexpr const char* TIME_REQUEST = "time";

    struct Environment {
        // When the device context started, in milliseconds since the Unix epoch (the named
        // "gameStartTime"); none: the time of construction.
        std::optional<double> gameStartTime;
        // The runtime's description of the device and its capabilities, sent as flashInfo.
        std::string capabilities;
        // Hands the server's time to the scheduler; none: it is not handed on.
        std::function<void(double serverMs)> setServerTime;
        // One more step of boot progress; none: the boot tracker's.
        std::function<void()> incrementBootProgress;
    };

    StatsController(ServiceDependencies dependencies, Environment environment);
    ~StatsController() override;

    // The statistics service constructed last that still lives.
    static StatsController* instance();

    void event(const Counter& counter, double value = 1, double time = 0, bool first = false,
               double sampleRate = 0) override;
    // Starts reporting, given the player model (read for the first-time experience); only the
    // first call has an effect.
    void start(const PlayerModel& playerModel);
    bool started() const { return started_; }
    double startTime() const { return startTime_; }
    void setStartTime(double startTimeMs) override { startTime_ = startTimeMs; }
    double elapsedSinceLaunch() const override;
    double latency() const override { return latency_; }

    // Off: a report empties the queue without posting. Nothing in the game turns it off.
    bool enableReporting = true;
    // The queue, oldest first.
    const std::deque<Sample>& samples() const { return samples_; }

    // Records ("UI", "touch", controlName, containerName) whenever a touch on the control ends
    // and ("UI", "hover", ...) when a hover lasts HOVER_MS; both stop when the signal fires.
    void setupControlCounters(const std::shared_ptr<DisplayObject>& control, std::string controlName,
                              BaseSignal& removedFromStageSignal, std::optional<std::string> containerName = std::nullopt);

protected:
    void handleLoadComplete(const Value& decoded) override;
    // The server's time is a bare number, read from the text as it came.
    bool hasStandardResponse() const override;

private:
    void record(const Counter& counter, double value, double wallMs, bool first, double sampleRate);
    void report(bool flagged);
    void requestTime();
    void onTimeAnswer(const Value& body);
    int64_t wallNow() const;

    Environment environment_;
    double startTime_ = 0;
    std::deque<Sample> samples_;
    bool started_ = false;
    int64_t lastTimeRequestMs_ = 0;
    double latency_ = 0;
    bool firstTimeAnswer_ = true;
    uint64_t reportTimer_ = 0;
    uint64_t updateTimer_ = 0;
    uint64_t firstTimeTimer_ = 0;
    // What the error manager counts its unposted reports through.
    std::shared_ptr<IStatsEventSink> errorSink_;
    // Callbacks that may outlive the service check it is still there.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace lumi
