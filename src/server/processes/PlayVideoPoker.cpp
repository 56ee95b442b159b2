/*
 * Links three stages by callbacks: play() asks for the seat, seated() turns the spec id into a
 * bundle name and opens the screen, and the layout callback ends the loading state. A stage runs
 * only if the one before succeeded. Failures end in sitFailed(), by way of failWith() where there
 * is a message to report.
 */
#include "server/processes/PlayVideoPoker.h"

#include "core/signals/BaseSignal.h"
#include "core/util/BundleName.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/value/Object.h"
#include "server/dataModel/GameReference.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ITableGames.h"

namespace lumi {

void PlayVideoPoker::inject(Injector& injector) {
    PlayGame::inject(injector);
    injector.fill(specs_);
    injector.fill(videoPoker_);
    injector.fill(clock_);
}

void PlayVideoPoker::play() {
    if (player_) {
        const auto id = static_cast<uint32_t>(specId_);
        auto game = std::make_shared<GameReference>(GameReference::VIDEO_POKER_SPEC, id, id);
        player_->inGame = game;
        player_->lastGame = game;
        if (clock_) player_->lastSpecPlays[std::to_string(specId_)] = static_cast<double>(clock_->wallClockMs());
    }
    if (!videoPoker_) {
        failWith("No video-poker service to sit at machine " + std::to_string(specId_) + " with");
        return;
    }
    // The step has already completed by now, so the callbacks' `self` keeps it alive until the
    // service answers.
    auto self = std::static_pointer_cast<PlayVideoPoker>(sharedFromThis());
    videoPoker_->sit(
        specId_, [self](const std::vector<Value>&) { self->seated(); },
        [self](const std::vector<Value>&) { self->sitFailed(); });
}

void PlayVideoPoker::seated() {
    // A missing spec source and an unknown spec id both give nullopt and fail the same way.
    const auto themeType = specs_ ? specs_->getVideoPokerThemeType(specId_) : std::nullopt;
    if (!themeType) {
        failWith("No video-poker spec " + std::to_string(specId_) + " to open");
        return;
    }
    // The theme type comes from downloaded data and names the machine's art bundle.
    const std::string bundle = "Vp" + *themeType;
    // Checked with the prefix on: theme type "Gold" is tested as "VpGold", the same text the
    // screen receives as "name".
    if (!BundleName::isSafe(bundle)) {
        failWith("The machine's theme type \"" + *themeType + "\" is no bundle name");
        return;
    }
    auto arguments = Object::make();
    arguments->set("specId", Value(specId_));
    arguments->set("name", Value(bundle));
    auto self = std::static_pointer_cast<PlayVideoPoker>(sharedFromThis());
    addGameScreen(VIEW_CLASS, Value(arguments), [self] {
        self->fadeOutMusic();
        if (self->hideLoading_) self->hideLoading_->dispatch();
    });
}

}  // namespace lumi
