#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lumi {

class Application;
class FrameClock;
class GraphicsContext;
class HttpClient;
class IClock;
class WallClockTimers;

// What the composition root is given of the runtime: the display list's main frame clock
// (the scheduler runs on it), the runtime's clock, the GPU context whose re-creations it
// covers, and the device's manufacturer text; and for the game-server services, the shell
// (its active state), the wall-clock timers on that clock and the one HTTP client they share,
// polled by the shell's network step. The clock and the shell must outlive the context; any
// of the last three may be missing in a test that does not need them.
struct ContextRuntime {
    std::shared_ptr<FrameClock> mainClock;
    const IClock* clock = nullptr;
    // The runtime clock's reading (monotonic milliseconds) when the application started.
    int64_t applicationStartMs = 0;
    std::shared_ptr<GraphicsContext> graphics;
    std::string manufacturer;
    // The runtime's description of the device and its capabilities (URL-encoded key=value
    // pairs), which usage statistics send along.
    std::string capabilities;
    Application* application = nullptr;
    std::shared_ptr<WallClockTimers> timers;
    std::shared_ptr<HttpClient> http;
};

}  // namespace lumi
