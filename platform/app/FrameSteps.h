#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/FramePhase.h"
#include "platform/event/Connection.h"

namespace lumi {

// The explicit, ordered list of what a frame does. Each step is a plain callable given the
// frame's seconds; it runs through UncaughtErrors, so one failing step never stops the frame.
// A step added during a frame first runs on the next; a removed one does not run again.
class FrameSteps {
public:
    using Step = std::function<void(double seconds)>;

    FrameSteps() = default;
    FrameSteps(const FrameSteps&) = delete;
    FrameSteps& operator=(const FrameSteps&) = delete;
    ~FrameSteps();

    Connection add(FramePhase phase, std::string name, Step step);
    // Runs every step in phase order; `seconds` for phases outside the display list's frame,
    // `displaySeconds` for those inside it (clamped by the shell); the display phases are
    // skipped while not `rendering`.
    void run(double seconds, double displaySeconds, bool rendering);
    // "phase:name" of every step, in running order.
    std::vector<std::string> describe() const;

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace lumi
