#pragma once

#include <functional>

namespace lumi {

// The named signals every service dispatches, none of them with a payload. An empty one is not
// listened to.
struct ServiceSignals {
    // "StopProcessingActions": the seated game's screen stops processing server actions.
    std::function<void()> stopProcessingActions;
    // "ServiceRetrySignal": a lost request is about to be sent again.
    std::function<void()> serviceRetry;
    // "GameInteractiveSignal": the application is to be marked interactive.
    std::function<void()> gameInteractive;
};

}  // namespace lumi
