#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lumi {

class FrameClock;
class GraphicsContext;
class IClock;

// What the composition root is given of the runtime: the display list's main frame clock
// (the scheduler runs on it), the runtime's clock, the GPU context whose re-creations it
// covers, and the device's manufacturer text. The clock must outlive the context.
struct ContextRuntime {
    std::shared_ptr<FrameClock> mainClock;
    const IClock* clock = nullptr;
    // The runtime clock's reading (monotonic milliseconds) when the application started.
    int64_t applicationStartMs = 0;
    std::shared_ptr<GraphicsContext> graphics;
    std::string manufacturer;
};

}  // namespace lumi
