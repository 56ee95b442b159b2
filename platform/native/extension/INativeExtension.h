#pragma once

#include "platform/geom/Point.h"

namespace lumi {

// The runtime's native-extension core and the native activity indicator (a spinner drawn by
// the system, over the game).
class INativeExtension {
public:
    virtual ~INativeExtension() = default;

    // Starts the extension core; throws when it cannot, which the caller traces and gets
    // past.
    virtual void initExtensionCore() = 0;
    virtual void showActivityIndicator(Point position) = 0;
    virtual void hideActivityIndicator() = 0;
    // Later calls are reported.
    virtual void dispose() = 0;
};

}  // namespace lumi
