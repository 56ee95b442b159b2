#include "slots/util/statemachine/VTGState.h"

#include <utility>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "platform/statemachine/StatePayload.h"

namespace lumi {

VTGState::VTGState(std::string name) : SignalState(std::move(name)) {
    if (ProcessManager* main = ProcessManager::instance()) {
        // Held weakly: the states of a machine may outlive the application's scheduler.
        if (auto owned = main->weak_from_this().lock()) {
            auto mainScheduler = std::static_pointer_cast<ProcessManager>(owned);
            processManager_ = mainScheduler->createMiniProcessManager(this->name());
            main_ = mainScheduler;
        }
    }
    if (!processManager_) processManager_ = std::make_shared<MiniProcessManager>();
    // Subscribed before anyone else can: the callbacks run ahead of every later listener.
    entered().add([this](const std::shared_ptr<StatePayload>& payload) { localEntered(payload); });
    tearDown().add([this](const std::shared_ptr<StatePayload>& payload) { localTearDown(payload); });
}

VTGState::~VTGState() { releaseScheduler(); }

void VTGState::destroy() {
    SignalState::destroy();
    // A callback or a listener record may hold the state itself; a destroyed state keeps none.
    postEnteredCallbacks_.clear();
    listenerManager_.removeAll();
    releaseScheduler();
}

void VTGState::localEntered(const std::shared_ptr<StatePayload>&) {
    // A callback may add callbacks; they run from the next entry on.
    const std::vector<PostEnteredCallback> callbacks = postEnteredCallbacks_;
    for (const auto& callback : callbacks) {
        if (callback) callback(*this);
    }
}

void VTGState::localTearDown(const std::shared_ptr<StatePayload>&) {
    processManager_->completeAllTweens(false);
    processManager_->purge();
    listenerManager_.removeAll();
    clearLocalVars();
}

void VTGState::releaseScheduler() {
    processManager_->purge();
    // By instance, not by name: a newer state of the same name may own the name by now.
    if (auto main = main_.lock()) main->killMiniProcessManagerInstance(processManager_.get());
    main_.reset();
}

}  // namespace lumi
