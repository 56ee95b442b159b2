#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/statemachine/SignalState.h"
#include "screen/util/ListenerManager.h"

namespace lumi {

class MiniProcessManager;
class ProcessManager;
class StatePayload;

// A state of the slot flow: a signal state that owns what lives only while it is current.
//
// - processManager: a scheduler named after the state, made from the main scheduler at
//   construction. The slot flow puts its deferred state changes and its tweens on the current
//   state's scheduler, so that leaving the state drops them. The name is unique in the main
//   scheduler's registry: a second state of the same name (a second machine) takes it over,
//   and the first state's scheduler is purged then.
// - listenerManager: subscriptions made for the current visit.
// - postEnteredCallbacks: called with the state, in order, each time it is entered. They run
//   from the state's own entered listener, which the constructor subscribes before anyone
//   else can, so they come before every other entered listener.
//
// Leaving the state (its tear-down phase) completes the scheduler's tracked tweens with their
// callbacks, purges the scheduler, drops every recorded subscription and clears the per-visit
// data (clearLocalVars). Destroying it, or dropping the last reference to it, takes its
// scheduler out of the main scheduler's registry.
class VTGState : public SignalState {
public:
    using PostEnteredCallback = std::function<void(VTGState&)>;

    // The scheduler comes from ProcessManager::instance(); without a main scheduler the state
    // keeps one of its own that no clock advances.
    explicit VTGState(std::string name);
    ~VTGState() override;

    const std::shared_ptr<MiniProcessManager>& processManager() const { return processManager_; }
    ListenerManager& listenerManager() { return listenerManager_; }
    std::vector<PostEnteredCallback>& postEnteredCallbacks() { return postEnteredCallbacks_; }

    // The library's destruction; the post-entered callbacks and the listener set are dropped,
    // then the scheduler is purged and unregistered.
    void destroy() override;

protected:
    // The entered phase, from the state's own first listener: the post-entered callbacks.
    virtual void localEntered(const std::shared_ptr<StatePayload>& payload);
    // The tear-down phase: tweens completed, scheduler purged, listeners removed, per-visit
    // data cleared.
    virtual void localTearDown(const std::shared_ptr<StatePayload>& payload);
    // What a subclass keeps for one visit; nothing here.
    virtual void clearLocalVars() {}

private:
    void releaseScheduler();

    std::shared_ptr<MiniProcessManager> processManager_;
    std::weak_ptr<ProcessManager> main_;
    ListenerManager listenerManager_;
    std::vector<PostEnteredCallback> postEnteredCallbacks_;
};

}  // namespace lumi
