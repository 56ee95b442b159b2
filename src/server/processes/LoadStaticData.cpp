/*
 * Drives one load cycle: load() requests the bundle, loaded() stores its specs and completes the
 * step, and failed() arms a timer that calls load() again. The held bundle is given back at the
 * end of each try, whichever way it went. Callbacks and the timer refer to the step weakly, so
 * none of them keeps it alive.
 */
#include "server/processes/LoadStaticData.h"

#include <algorithm>

#include "core/controller/IStatsController.h"
#include "core/record/Coercion.h"
#include "core/service/IResourceManager.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"
#include "platform/trace/DebugTrace.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/StartupData.h"

namespace lumi {
namespace {

// The folder of a static-data version; "1" when none is known.
std::string staticDataFolder(const Value& version) {
    const std::string text = version.isNullish() ? std::string() : Coercion::toText(version);
    return text.empty() ? std::string("1") : text;
}

}  // namespace

LoadStaticData::~LoadStaticData() {
    // A retry still pending is dropped with the step; zero means that none is armed.
    if (retryTimer_ && timers_) timers_->cancel(retryTimer_);
}

void LoadStaticData::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(resources_);
    injector.fill(specs_);
    injector.fill(stats_);
    injector.fill(timers_);
}

void LoadStaticData::onReady() { load(); }

void LoadStaticData::load() {
    // When the timer made this call its id is spent, so the destructor must not cancel it later.
    retryTimer_ = 0;
    auto injector = injector_.lock();
    if (!resources_ || !specs_ || !injector) {
        DebugTrace::write("LoadStaticData: no resource manager or spec store to load the static data into");
        failed();
        return;
    }
    // The version is read on every try, so a retry follows a version replaced during the pause.
    const std::string path = "Amf/Data/" + staticDataFolder(injector->value("staticDataVersion")) + "/Data.amf";
    heldBundle_ = path;
    ++attempts_;
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    resources_->loadResource(
        path, ResourceKind::DataBundle,
        [self, this](const Value& bundle) {
            if (auto keep = self.lock()) loaded(bundle);
        },
        [self, this] {
            if (auto keep = self.lock()) failed();
        });
}

void LoadStaticData::loaded(const Value& bundle) {
    specs_->initializeFromBundle(bundle);
    auto startup = std::make_shared<StartupData>();
    // Without any such specs the start-up data is still stored, with an empty list.
    if (const auto machines = specs_->getSpecs("SlotMachineSpec")) {
        for (const auto& [id, spec] : *machines) startup->slotSpecs.push_back(spec);
    }
    specs_->setStartupData(Value(std::shared_ptr<HostObject>(startup)));
    PreloaderProgressTracker::instance().incrementProgress();
    if (stats_) stats_->event(IStatsController::LOAD_FUNNEL_STATIC_DATA, stats_->elapsedSinceLaunch(), 0, false, 1);
    release();
    dispatchComplete();
}

void LoadStaticData::failed() {
    release();
    if (!timers_) return;
    const int64_t pause = nextPauseMs_;
    // The pause used is the value before doubling: 500, 1000, 2000, 4000, 8000, 16000, then 30000
    // ms, as 32000 is capped, and 30000 from there on.
    nextPauseMs_ = std::min(nextPauseMs_ * 2, RETRY_MAX_MS);
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    retryTimer_ = timers_->once(pause, [self, this] {
        if (auto keep = self.lock()) load();
    });
}

void LoadStaticData::release() {
    if (!heldBundle_) return;
    resources_->unloadResource(*heldBundle_, ResourceKind::DataBundle);
    heldBundle_.reset();
}

}  // namespace lumi
