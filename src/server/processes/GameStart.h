#pragma once

#include <memory>

#include "core/process/Process.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {

class ViewLayerManager;

// The first step of the session: it refreshes the static-data version, then, whatever came of
// that, puts on "hidden" the login step holding the loading screen's step, which holds the
// loading of the bundle cache and of the static data. It completes once its child has gone.
class GameStart : public Process {
public:
    void inject(Injector& injector) override;

private:
    void onVersionRefreshed();

    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
    ScopedConnection refreshed_;
};

}  // namespace lumi
