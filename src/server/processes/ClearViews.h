#pragma once

#include <memory>

#include "core/process/Process.h"

namespace lumi {

class IPlayerService;
class IResourceManager;
class ISlotsBankModel;
class ISoundManager;
class ServiceRegistry;
class VTGSlotsPlayerModel;
class ViewLayerManager;

// The tear-down of a session restart, when ready: the "Music" mini sound manager stopped,
// removed and its bundle given back; the global music stopped; player updates paused; every
// service stopped (their pending failure functions run on the next frame); the layers "game",
// "hud", "popup" and "floater" emptied in that order ("hidden" and "overlay" keep theirs);
// the slot game reset and the table left; every service started again. Then it completes.
class ClearViews : public Process {
public:
    static constexpr const char* MUSIC = "Music";

    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<IResourceManager> resources_;
    std::shared_ptr<ISoundManager> sounds_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<ISlotsBankModel> slotsBank_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<ServiceRegistry> registry_;
};

}  // namespace lumi
