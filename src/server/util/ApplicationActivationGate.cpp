/*
 * Queues callbacks and runs them when the application reports its activation.
 */
#include "server/util/ApplicationActivationGate.h"

#include "platform/app/Application.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/Event.h"

namespace lumi {

ApplicationActivationGate::ApplicationActivationGate(Application& application)
    : application_(application),
      activate_(application.addEventListener(Event::ACTIVATE, [this](Event&) { onActivate(); })) {}

bool ApplicationActivationGate::isActive() const { return application_.isActive(); }

// Queues even when the application is already active, so callers check isActive() first.
void ApplicationActivationGate::whenActive(std::function<void()> fn) {
    if (fn) waiting_.push_back(std::move(fn));
}

void ApplicationActivationGate::onActivate() {
    // The queue is emptied before anything runs, so callbacks may call whenActive() without
    // disturbing this loop.
    auto ready = std::move(waiting_);
    waiting_.clear();
    for (auto& fn : ready) UncaughtErrors::runGuarded(fn);
}

}  // namespace lumi
