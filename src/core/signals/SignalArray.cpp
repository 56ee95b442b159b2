/*
 * Counts down a list of signals: the constructor notes each one as pending, a one-time listener or
 * drop() strikes it off through fired(), and the last strike dispatches the target.
 */
#include "core/signals/SignalArray.h"

#include <algorithm>

namespace lumi {

SignalArray::SignalArray(std::shared_ptr<BaseSignal> target, const std::vector<std::shared_ptr<BaseSignal>>& signals)
    : target_(target) {
    for (const auto& signal : signals) {
        if (signal) pending_.push_back(signal.get());
    }
    for (const auto& signal : signals) {
        if (!signal) continue;
        const BaseSignal* key = signal.get();
        // The registration dies with this object (ScopedConnection), so `this` is never
        // called after it is gone.
        connections_.emplace_back(signal->addOnce([this, key](const ValueList&) { fired(key); }));
    }
}

void SignalArray::fired(const BaseSignal* signal) {
    if (dispatched_) return;
    auto it = std::find(pending_.begin(), pending_.end(), signal);
    if (it == pending_.end()) return;
    pending_.erase(it);
    if (!pending_.empty()) return;
    // Set before dispatching, so a firing that arrives while the target's listeners run returns at
    // once; it is set even when the target is gone.
    dispatched_ = true;
    if (auto target = target_.lock()) target->dispatch(ValueList{});
}

void SignalArray::drop(const BaseSignal& signal) { fired(&signal); }

}  // namespace lumi
