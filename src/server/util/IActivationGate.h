#pragma once

#include <functional>

namespace lumi {

// Whether the application is in the foreground. On a device the handling of an arrived server
// answer waits until it is; a desktop build gives the request layer no gate at all.
class IActivationGate {
public:
    virtual ~IActivationGate() = default;
    virtual bool isActive() const = 0;
    // Runs fn once, the next time the application comes to the foreground.
    virtual void whenActive(std::function<void()> fn) = 0;
};

}  // namespace lumi
