#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {

// Fires a target signal, without values, once every signal of a list has fired at least once,
// in any order; later firings change nothing, and an empty list never fires. The signals are
// held weakly and the registrations end with this object, so dropping it (a screen disposed
// while it waits) leaves nothing behind on the awaited signals.
class SignalArray {
public:
    SignalArray(std::shared_ptr<BaseSignal> target, const std::vector<std::shared_ptr<BaseSignal>>& signals);
    SignalArray(const SignalArray&) = delete;
    SignalArray& operator=(const SignalArray&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool dispatched() const { return dispatched_; }
    std::size_t pendingCount() const { return pending_.size(); }
    // Stops waiting for one signal of the list; when it was the last one pending, the target
    // fires now. A signal not pending changes nothing.
    void drop(const BaseSignal& signal);

private:
    void fired(const BaseSignal* signal);

    std::string name_;
    std::weak_ptr<BaseSignal> target_;
    bool dispatched_ = false;
    std::vector<const BaseSignal*> pending_;  // identity only
    std::vector<ScopedConnection> connections_;
};

}  // namespace lumi
