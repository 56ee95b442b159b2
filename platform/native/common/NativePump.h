#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lumi {

// The one road by which the native services answer: every answer and every event is queued
// here and delivered when the shell runs the pump, once a frame, on the main thread. Nothing
// is delivered inside the call that asked for it: work is due at the earliest on the next
// pump, and work queued during a pump waits for a later one.
//
// Work is delivered in the order it falls due, and in the order it was queued when it falls
// due on the same pump. Each runs through UncaughtErrors, so a listener that throws is
// reported and the next still runs. Work whose owner has died by the time it falls
// due is dropped, so a disposed service never answers.
class NativePump {
public:
    using Work = std::function<void()>;

    NativePump() = default;
    NativePump(const NativePump&) = delete;
    NativePump& operator=(const NativePump&) = delete;

    // Queues `work` for the pump `frames` pumps from now; fewer than one counts as one.
    void post(std::weak_ptr<void> owner, int frames, Work work);
    // One frame's delivery.
    void pump();

    std::size_t pending() const { return items_.size(); }
    // Pumps run so far.
    uint64_t frame() const { return frame_; }

private:
    struct Item {
        uint64_t due = 0;
        uint64_t order = 0;
        std::weak_ptr<void> owner;
        Work work;
    };

    std::vector<Item> items_;  // sorted by (due, order)
    uint64_t frame_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace lumi
