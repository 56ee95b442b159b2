#pragma once

#include <functional>

namespace lumi {

// The request layer's three application hooks as the game context sets them: a request that
// failed for good without a failure function of its caller, an unauthorised answer without
// one, and an answer that demands a newer client. The request layer's library installs them
// where its services call them.
struct RequestLayerHooks {
    std::function<void()> criticalNetworkError;
    std::function<void()> unauthorized;
    std::function<void()> versionUpdate;
};

}  // namespace lumi
