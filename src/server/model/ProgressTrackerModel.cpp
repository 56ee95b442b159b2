/*
 * Combines step counts and a loader's share into one number and sends it out on a signal. Step
 * changes and loader notices both end in announce(), which asks the source for its share anew each
 * time. The model must be owned by a shared_ptr before a source is set, or the notices find no
 * model to reach.
 */
#include "server/model/ProgressTrackerModel.h"

#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "server/model/ILoaderProgressSource.h"

namespace lumi {
namespace {

ProgressTrackerModel*& latest() {
    static ProgressTrackerModel* model = nullptr;
    return model;
}

}  // namespace

ProgressTrackerModel::ProgressTrackerModel()
    : progressTrackerSignal_(std::make_shared<BaseSignal>("progressTrackerSignal", ValueType::number())) {
    latest() = this;
}

ProgressTrackerModel::~ProgressTrackerModel() {
    // An older model that dies later must not clear the pointer to a newer one.
    if (latest() == this) latest() = nullptr;
}

ProgressTrackerModel* ProgressTrackerModel::instance() { return latest(); }

void ProgressTrackerModel::inject(Injector& in) { in.fill(source_); }

void ProgressTrackerModel::postConstruct() { setLoaderProgressSource(source_); }

void ProgressTrackerModel::setLoaderProgressSource(std::shared_ptr<ILoaderProgressSource> source) {
    // Lets go of the old source's signal first, so a null source leaves the model unsubscribed.
    progress_ = ScopedConnection();
    source_ = std::move(source);
    if (!source_) return;
    std::weak_ptr<ProgressTrackerModel> weak = weak_from_this();
    progress_ = source_->progressSignal().add([weak](double, double bytesTotal) {
        auto self = weak.lock();
        if (self && bytesTotal > 0) self->announce();
    });
}

void ProgressTrackerModel::setLoadStep(uint32_t step) {
    loadStep_ = step;
    stepsChanged();
}

void ProgressTrackerModel::setLoadSteps(uint32_t steps) {
    loadSteps_ = steps;
    stepsChanged();
}

void ProgressTrackerModel::resetProgress() {
    loadStep_ = 0;
    loadSteps_ = 0;
    stepShare_ = 0;
    downloadShare_ = 0;
    announce();
}

void ProgressTrackerModel::stepsChanged() {
    // With no steps declared the share is 0, which avoids dividing by zero. Step 3 of 4 gives
    // 0.75, and with a download share of 0.5 announces 0.625.
    stepShare_ = loadSteps_ == 0 ? 0 : static_cast<double>(loadStep_) / loadSteps_;
    announce();
}

void ProgressTrackerModel::announce() {
    // The notice's bytes only trigger it: the share is the manager's own.
    downloadShare_ = source_ ? source_->loaderProgress() : 0;
    progressTrackerSignal_->dispatch((downloadShare_ + stepShare_) / 2);
}

}  // namespace lumi
