/*
 * Picks one of three ways to sit at a slot machine, opens the screen class named by its spec, and
 * announces the game once that screen is laid out. The answer of the slots service leads to
 * seated() or failed(), and seated() hands laidOut() to the base class as the layout callback. The
 * spec's class and theme are kept in fields, as they are needed only after the service has
 * answered.
 */
#include "server/processes/PlaySlots.h"

#include "core/error/ErrorManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/value/Object.h"
#include "server/model/ISlotsBankModel.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/service/ISlotsService.h"

namespace lumi {

void PlaySlots::inject(Injector& injector) {
    PlayGame::inject(injector);
    injector.fill(specs_);
    injector.fill(slots_);
    injector.fill(bank_);
    injector.fill(progressive_);
    injector.fill(tournaments_);
    injector.fill(scheduler_);
}

void PlaySlots::play() {
    const auto spec = specs_ ? specs_->getSlotsSpec(specId_) : std::nullopt;
    if (!spec) {
        failWith("No slot machine spec " + std::to_string(specId_) + " to sit at");
        return;
    }
    if (!slots_) {
        failWith("No slots service to sit at machine " + std::to_string(specId_) + " with");
        return;
    }
    mainClass_ = spec->mainClass;
    theme_ = spec->theme;
    // The callbacks hold the step: it has left the layers.
    auto self = std::static_pointer_cast<PlaySlots>(sharedFromThis());
    auto success = [self](const std::vector<Value>&) { self->seated(); };
    auto failure = [self](const std::vector<Value>&) { self->failed(); };
    // A given game id takes precedence over the spec's tournament flag: id 42 on a tournament
    // machine calls sitAtGame, while -1 on the same machine calls sitAtTournament.
    if (gameId_ != -1) {
        slots_->sitAtGame(specId_, gameId_, success, failure);
    } else if (spec->tournament) {
        slots_->sitAtTournament(specId_, success, failure);
    } else {
        slots_->sit(specId_, success, failure);
    }
}

void PlaySlots::seated() {
    auto arguments = Object::make();
    arguments->set("specId", Value(specId_));
    arguments->set("theme", Value(theme_));
    // Without a bank model the screen gets a default Value as its initial stop.
    arguments->set("initialStop", bank_ ? bank_->initialStop() : Value());
    auto self = std::static_pointer_cast<PlaySlots>(sharedFromThis());
    addGameScreen(mainClass_, Value(arguments), [self] { self->laidOut(); });
}

void PlaySlots::laidOut() {
    fadeOutMusic();
    if (bank_) {
        if (auto loaded = bank_->slotsViewLoadedSignal()) loaded->dispatch();
        // Sent asynchronously, after the loaded signal has been dispatched.
        if (auto intro = bank_->doIntroSignal()) intro->dispatchAsync();
    }
    // Skipped once the session counts as interactive, so a machine opened later neither asks for
    // the progressive states here nor schedules the signal.
    if (!ErrorManager::current().isInteractive()) {
        if (progressive_) progressive_->getCurrentStates();
        // The delayed call holds the signal weakly and does nothing if it has gone by then.
        std::weak_ptr<BaseSignal> interactive = gameInteractive_;
        if (scheduler_) {
            scheduler_->delayCall(
                [interactive] {
                    if (auto signal = interactive.lock()) signal->dispatch();
                },
                INTERACTIVE_DELAY_SECONDS);
        }
    }
    if (hideLoading_) hideLoading_->dispatch();
}

void PlaySlots::failed() {
    // Runs before the base class may open the lobby, and only when the service refuses the sit; a
    // missing spec or a screen that fails to load goes straight to sitFailed().
    if (tournaments_) tournaments_->expireAvailableTournaments();
    sitFailed();
}

}  // namespace lumi
