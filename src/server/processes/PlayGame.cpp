#include "server/processes/PlayGame.h"

#include <utility>

#include "core/error/ErrorReporting.h"
#include "core/service/IResourceManager.h"
#include "core/service/ISoundManager.h"
#include "core/signals/BaseSignal.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ScreenEvents.h"
#include "core/view/ViewLayerManager.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/ShowLobbyView.h"
#include "server/processes/TryLogin.h"

namespace lumi {

void PlayGame::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(layers_);
    injector.fill(resources_);
    injector.fill(sounds_);
    injector.fill(progress_);
    injector.fill(player_);
    injector.fill(hideLoading_, "HideLoadingViewSignal");
    injector.fill(gameInteractive_, "GameInteractiveSignal");
    injector.fill(timers_);
    injector.fill(factories_);
}

void PlayGame::onReady() {
    auto keep = sharedFromThis();
    dispatchComplete();
    music_ = sounds_ ? sounds_->getMiniSoundManager(MUSIC) : nullptr;
    play();
}

void PlayGame::fadeOutMusic() {
    if (!music_) return;
    music_->fadeOutMusic(1);
    // The player taken over, by identity: a lobby opened meanwhile registers a player of its
    // own under the same name, which stays; this one's bundle reference goes back once.
    auto remove = [sounds = sounds_, resources = resources_, music = std::move(music_)] {
        if (sounds) sounds->killMiniSoundManager(music);
        if (resources) resources->releaseBundle(MUSIC);
    };
    music_.reset();
    if (timers_) {
        timers_->once(MUSIC_REMOVAL_MS, remove);
    } else {
        remove();
    }
}

void PlayGame::sitFailed() {
    fadeOutMusic();
    // A restart that stopped every service fails the sit too; it decides the next screen.
    if (TryLogin::alreadyAttempting()) return;
    auto injector = injector_.lock();
    if (auto layers = layers_.lock(); injector && layers) {
        auto lobby = std::make_shared<ShowLobbyView>(std::string(ShowLobbyView::SIT_FAILED));
        injector->injectInto(*lobby);
        layers->layerAddChild("hidden", lobby);
    }
}

void PlayGame::failWith(const std::string& message) {
    ErrorReporting::current().reportClientError("SessionFlowError", message, std::nullopt, std::nullopt, Value::null());
    sitFailed();
}

void PlayGame::addGameScreen(const std::string& className, const Value& arguments, std::function<void()> laidOut) {
    auto injector = injector_.lock();
    auto layers = layers_.lock();
    auto screen = factories_ && injector ? factories_->make(className, *injector, arguments) : nullptr;
    if (!screen || !layers) {
        failWith("No screen class " + className + " to open the game with");
        return;
    }
    // The listeners hold the step until the layout completes or the load fails (or the screen
    // goes); whichever comes first is the only one heard.
    auto self = std::static_pointer_cast<PlayGame>(sharedFromThis());
    auto settled = std::make_shared<bool>(false);
    screen->addEventListenerOnce(ScreenEvents::LAYOUT_COMPLETE, [self, settled, laidOut = std::move(laidOut)](Event&) {
        if (std::exchange(*settled, true)) return;
        laidOut();
    });
    screen->addEventListenerOnce(ScreenEvents::LOAD_FAILED, [self, settled](Event&) {
        if (std::exchange(*settled, true)) return;
        self->sitFailed();
    });
    layers->layerAddChild("game", screen);
}

}  // namespace lumi
