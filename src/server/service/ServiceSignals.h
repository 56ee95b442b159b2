#pragma once

#include <memory>

#include "core/signals/BaseSignal.h"

namespace lumi {

// The named signals every service dispatches, none of them with a payload: in the running game
// the composition root's own instances of these names, so their listeners and commands hear
// the services. A signal that is not given is not dispatched.
struct ServiceSignals {
    // "StopProcessingActions": the seated game's screen stops processing server actions.
    std::shared_ptr<BaseSignal> stopProcessingActions;
    // "ServiceRetrySignal": a lost request is about to be sent again.
    std::shared_ptr<BaseSignal> serviceRetry;
    // "GameInteractiveSignal": the application is to be marked interactive.
    std::shared_ptr<BaseSignal> gameInteractive;
};

}  // namespace lumi
