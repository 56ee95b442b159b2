#pragma once

#include <memory>

#include "core/process/Process.h"

namespace lumi {

class ViewLayerManager;

// Adds the login screen to "game" unless one is there, and completes.
class ShowLoginView : public Process {
public:
    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
};

}  // namespace lumi
