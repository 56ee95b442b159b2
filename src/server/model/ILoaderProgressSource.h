#pragma once

#include "platform/signal/Signal.h"

namespace lumi {

// What the loading progress reads of the resource manager: its progress notices (bytes
// loaded, bytes total) and the share of its current loading done, 0 to 1.
class ILoaderProgressSource {
public:
    virtual ~ILoaderProgressSource() = default;
    virtual Signal<double, double>& progressSignal() = 0;
    virtual double loaderProgress() const = 0;
};

}  // namespace lumi
