/*
 * Tears the session down in one pass as soon as the step is ready, passing over any collaborator
 * that is not there. The order matters: services stop before the views go, and start again after
 * the game and table are reset.
 */
#include "server/processes/ClearViews.h"

#include "core/service/IResourceManager.h"
#include "core/service/ISoundManager.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "server/model/ISlotsBankModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {

void ClearViews::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(layers_);
    injector.fill(resources_);
    injector.fill(sounds_);
    injector.fill(players_);
    injector.fill(slotsBank_);
    injector.fill(player_);
    injector.fill(registry_);
}

void ClearViews::onReady() {
    if (sounds_) {
        if (auto music = sounds_->getMiniSoundManager(MUSIC)) {
            music->stopMusic();
            // Stopped first, then removed, and the bundle released last, when the manager that
            // played from it is gone.
            sounds_->removeMiniSoundManager(MUSIC);
            if (resources_) resources_->releaseBundle(MUSIC);
        }
        sounds_->stopMusic();
    }
    // This pause outlasts the step; DoLogin lifts it after the next login.
    if (players_) players_->setDisablePlayerUpdate(true);
    if (registry_) registry_->stopAllServices();
    if (auto layers = layers_.lock()) {
        for (const char* layer : {"game", "hud", "popup", "floater"}) {
            if (layers->hasLayer(layer)) layers->layerRemoveChildren(layer, 0, -1, Dispose::Yes);
        }
    }
    if (slotsBank_) slotsBank_->resetGame();
    if (player_) player_->leaveTable();
    if (registry_) registry_->startAllServices();
    dispatchComplete();
}

}  // namespace lumi
