#pragma once

#include <functional>
#include <vector>

#include "platform/event/ScopedConnection.h"
#include "server/util/IActivationGate.h"

namespace lumi {

class Application;

// The shell's foreground state as the request layer's gate: active while the shell is, and
// what waits runs on the shell's next "activate", in the order it was queued, each through the
// uncaught-error path so one failure does not keep the others waiting. What is queued while the
// waiting ones run waits for the activation after. The shell must outlive the gate.
class ApplicationActivationGate : public IActivationGate {
public:
    explicit ApplicationActivationGate(Application& application);

    bool isActive() const override;
    void whenActive(std::function<void()> fn) override;

private:
    void onActivate();

    Application& application_;
    std::vector<std::function<void()>> waiting_;
    ScopedConnection activate_;
};

}  // namespace lumi
