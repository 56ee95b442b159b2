#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/process/Process.h"

namespace lumi {

class IGameSpecs;
class IResourceManager;
class IStatsController;
class WallClockTimers;

// Loads the static-data bundle "Amf/Data/<static-data version>/Data.amf" into the spec store,
// gathers the slot-machine specs into the store's start-up data, advances the boot progress
// and records ("Load", "funnel", "static_data"). It completes only once the bundle has
// loaded: a failed load is tried again after a pause that starts at RETRY_FIRST_MS and
// doubles up to RETRY_MAX_MS, so a server that fails at once is not asked as fast as frames
// allow.
class LoadStaticData : public Process {
public:
    static constexpr int64_t RETRY_FIRST_MS = 500;
    static constexpr int64_t RETRY_MAX_MS = 30'000;

    ~LoadStaticData() override;
    void inject(Injector& injector) override;

    int attempts() const { return attempts_; }

protected:
    void onReady() override;

private:
    void load();
    void loaded(const Value& bundle);
    void failed();
    void release();

    std::shared_ptr<IResourceManager> resources_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<WallClockTimers> timers_;
    std::optional<std::string> heldBundle_;
    int64_t nextPauseMs_ = RETRY_FIRST_MS;
    uint64_t retryTimer_ = 0;
    int attempts_ = 0;
};

}  // namespace lumi
