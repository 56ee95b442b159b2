#pragma once

#include <cstdint>
#include <memory>

#include "platform/event/ScopedConnection.h"

namespace lumi {

class BaseSignal;
class ILoaderProgressSource;
class Injector;

// The one number the loading screen shows: the mean of the share of declared loading steps
// done and the resource manager's download share. Steps are declared and completed by the
// session steps, the screens and the bundle loader; every change, and every progress notice
// of the resource manager with a total above 0, announces the number on
// progressTrackerSignal. Without a resource manager the download share is 0.
//
// instance() is the model constructed last that still lives (the bundle loader reads it).
class ProgressTrackerModel : public std::enable_shared_from_this<ProgressTrackerModel> {
public:
    ProgressTrackerModel();
    ~ProgressTrackerModel();
    ProgressTrackerModel(const ProgressTrackerModel&) = delete;
    ProgressTrackerModel& operator=(const ProgressTrackerModel&) = delete;

    static ProgressTrackerModel* instance();

    void inject(Injector& in);
    // Listens to the resource manager's progress, once it is known.
    void postConstruct();
    void setLoaderProgressSource(std::shared_ptr<ILoaderProgressSource> source);

    uint32_t loadStep() const { return loadStep_; }
    void setLoadStep(uint32_t step);
    uint32_t loadSteps() const { return loadSteps_; }
    void setLoadSteps(uint32_t steps);
    // Both counts and both shares back to 0, then announced.
    void resetProgress();

    BaseSignal& progressTrackerSignal() const { return *progressTrackerSignal_; }

    // Kept for the screens that call them; they do nothing, and the totals read 0.
    void incrementProgress() {}
    void incrementProgressByAmount(double) {}
    void trackLoaderProgress() {}
    double totalProgress() const { return 0; }
    void setTotalProgress(double) {}
    double currentProgress() const { return 0; }
    void setCurrentProgress(double) {}

private:
    void stepsChanged();
    void announce();

    uint32_t loadStep_ = 0;
    uint32_t loadSteps_ = 0;
    double stepShare_ = 0;
    double downloadShare_ = 0;
    std::shared_ptr<ILoaderProgressSource> source_;
    ScopedConnection progress_;
    std::shared_ptr<BaseSignal> progressTrackerSignal_;
};

}  // namespace lumi
