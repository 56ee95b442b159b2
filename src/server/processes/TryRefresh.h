#pragma once

#include <memory>

#include "core/process/SingleInstanceProcess.h"

namespace lumi {

class BaseSignal;
class IStatusService;
class ViewLayerManager;

// Checks, with the busy spinner up, that the game server still answers ("mobileversion");
// when it does not, the session restarts.
//
// One refresh runs at a time (see SingleInstanceProcess).
class TryRefresh : public SingleInstanceProcess {
public:
    static constexpr const char* KIND = "TryRefresh";

    TryRefresh() : SingleInstanceProcess(KIND) {}
    void inject(Injector& injector) override;

protected:
    void onLiveReady() override;

private:
    void finish(bool answered);

    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<IStatusService> status_;
    std::shared_ptr<BaseSignal> showSpinner_;
    std::shared_ptr<BaseSignal> hideSpinner_;
};

}  // namespace lumi
