#pragma once

#include <memory>

#include "core/process/Process.h"

namespace lumi {

class ViewLayerManager;

// When its children (the loads) have completed, adds the chip-spin overlay and then the
// loading screen to "overlay", unless a loading screen is there already, and completes.
class ShowLoadingView : public Process {
public:
    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
};

}  // namespace lumi
