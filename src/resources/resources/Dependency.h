#pragma once

#include <string>

namespace lumi {

class BaseSignal;

// Something a resource bundle waits for before it is ready: another bundle.
class Dependency {
public:
    virtual ~Dependency() = default;

    virtual const std::string& name() const = 0;
    virtual bool isReady() const = 0;
    // Fires when the dependency becomes ready.
    virtual BaseSignal& onReady() = 0;
};

}  // namespace lumi
