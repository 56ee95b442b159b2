#pragma once

#include <memory>

#include "platform/signal/Signal.h"

namespace lumi {

// The named signals every service dispatches, none of them with a payload. A signal that is not
// given is not dispatched.
struct ServiceSignals {
    // "StopProcessingActions": the seated game's screen stops processing server actions.
    std::shared_ptr<Signal<>> stopProcessingActions;
    // "ServiceRetrySignal": a lost request is about to be sent again.
    std::shared_ptr<Signal<>> serviceRetry;
    // "GameInteractiveSignal": the application is to be marked interactive.
    std::shared_ptr<Signal<>> gameInteractive;
};

}  // namespace lumi
