// The ways of leaving the video poker machine: each leaves first, then adds the next step.

#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "platform/value/Value.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/processes/ShowLobbyView.h"
#include "server/service/ITableGames.h"
#include "tables/mediator/VideoPokerMediator.h"
#include "tables/view/VideoPokerView.h"

namespace lumi {
namespace {

// A value that is absent or not a number gives the fallback, so a listener can read positions its
// signal did not fill. The cast drops a fraction: 7.9 becomes 7.
int32_t intArg(const ValueList& values, std::size_t i, int32_t fallback) {
    if (i >= values.size()) return fallback;
    const auto number = values[i].asNumber();
    return number ? static_cast<int32_t>(*number) : fallback;
}

// The text is copied out, so the result does not depend on the value list staying alive.
std::optional<std::string> textArg(const ValueList& values, std::size_t i) {
    if (i >= values.size() || !values[i].asString()) return std::nullopt;
    return std::string(*values[i].asString());
}

}  // namespace

void VideoPokerMediator::listenToNavigation() {
    using M = VideoPokerMediator;
    listenTo(leave_.get(), [](M& m, const ValueList&) {
        m.leaveThen([](M& self) { self.addToHidden(std::make_shared<ShowLobbyView>()); });
    });
    listenTo(goToGame_.get(), [](M& m, const ValueList& v) {
        // The values {12} give specId 12 and gameId -1; an empty list gives 0 and -1.
        const int32_t specId = intArg(v, 0, 0), gameId = intArg(v, 1, -1);
        m.leaveThen([specId, gameId](M& self) { self.addToHidden(std::make_shared<PlaySlots>(specId, gameId)); });
    });
    listenTo(playVideoPoker_.get(), [](M& m, const ValueList& v) {
        const int32_t specId = intArg(v, 0, 0);
        m.leaveThen([specId](M& self) { self.addToHidden(std::make_shared<PlayVideoPoker>(specId)); });
    });
    listenTo(playBlackjack_.get(), [](M& m, const ValueList& v) {
        // An absent theme becomes an empty string here, while the lobby's section below stays an
        // optional and can be passed on as none.
        const std::string theme = textArg(v, 0).value_or("");
        m.leaveThen([theme](M& self) { self.addToHidden(std::make_shared<PlayBlackjack>(theme)); });
    });
    listenTo(goToTournaments_.get(), [](M& m, const ValueList&) {
        m.leaveThen([](M& self) { self.addToHidden(std::make_shared<ShowLobbyView>(std::string("TOURNAMENTS"))); });
    });
    listenTo(goToLobby_.get(), [](M& m, const ValueList& v) {
        const auto section = textArg(v, 0);
        const int32_t specId = intArg(v, 1, -1);
        m.leaveThen([section, specId](M& self) { self.addToHidden(std::make_shared<ShowLobbyView>(section, specId)); });
    });
}

// The layers are held weakly: once they are gone the step is dropped, and the screen has still
// been left.
void VideoPokerMediator::addToHidden(const std::shared_ptr<DisplayObject>& step) {
    if (auto layers = layers_.lock()) layers->layerAddChild("hidden", step);
}

void VideoPokerMediator::leaveThen(Step next) {
    // The first request wins. The flag is set before anything is dispatched, so a second request
    // raised by the steps below returns here and cannot add another next step.
    if (left_) return;
    left_ = true;
    // Disposing the screen ends this mediator; it stays until the next step is added.
    auto keep = std::static_pointer_cast<VideoPokerMediator>(shared_from_this());
    // Locked once for the whole teardown, so the view still exists for dispose() after its parent
    // has let go of it.
    auto view = view_.lock();
    if (showLoading_) showLoading_->dispatch();
    if (progress_) progress_->resetProgress();
    if (service_) service_->leave(gameId_, {}, {});
    if (view) {
        // The sound manager is obtained from the view, so the sounds are stopped before the view
        // is disposed.
        if (auto sounds = view->localSoundManager()) {
            sounds->stopMusic();
            sounds->stopBackgroundFx();
        }
        view->removeFromParent();
        view->dispose();
    }
    if (player_) player_->inGame = nullptr;
    // Runs last, with the game already cleared from the player; keep guarantees that the reference
    // handed over is valid during the call.
    next(*keep);
}

}  // namespace lumi
