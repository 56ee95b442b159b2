/*
 * Shows how a competition's prize pool splits among the places and refreshes the figures while the
 * pop-up is visible. layoutComplete loads the active spec and the odometers, show draws the first
 * figures through onTick, and each tick schedules the next. syncPrizePool does all the drawing;
 * firstDraw_ tells it whether to set the figures at once or let them run to their new values.
 */
#include "extras/view/competition/CompetitionPrizesView.h"

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/PopupSignal.h"
#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/PrizePool.h"
#include "extras/util/CompetitionPrizeSplit.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/CompetitionState.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {

CompetitionPrizesView::CompetitionPrizesView() : CompetitionPopupView(NAME, LAYOUT, SINGLETON_ERROR) {}

void CompetitionPrizesView::inject(Injector& in) {
    CompetitionPopupView::inject(in);
    in.fill(specs_);
    signal_ = in.get<PopupSignal>("ShowCompetitionPrizesSignal");
}

void CompetitionPrizesView::layoutComplete() {
    if (specs_) {
        // Two lookups: the settings name the active competition, whose spec holds the prize
        // fractions. If either is missing, spec_ is not set here and syncPrizePool falls back to
        // an empty PrizePool.
        if (auto settings = specs_->getSpecAs<CompetitionSettingsSpec>("CompetitionSettingsSpec",
                                                                         CompetitionSettingsSpec::SETTINGS_ID)) {
            spec_ = specs_->getSpecAs<CompetitionSpec>("CompetitionSpec", settings->activeSpecId);
        }
    }
    onCloseButtons(static_cast<void (CompetitionPopupView::*)()>(&CompetitionPrizesView::close));
    listenToShow(signal_, false);
    first_ = getOdometer("FirstPlace", true);
    second_ = getOdometer("SecondPlace", true);
    third_ = getOdometer("ThirdPlace", true);
    nth_ = getOdometer("NthPlace", true);
    resetPrizePool();
}

void CompetitionPrizesView::resetPrizePool() {
    for (const auto& odometer : {first_, second_, third_, nth_}) {
        if (!odometer) continue;
        odometer->force(0);
        odometer->setDuration(COUNT_SECONDS);
    }
    if (auto range = getLabel("EligibileRange", true)) range->setText("N/A");
    const auto summary = slotsPlayer_ ? slotsPlayer_->competition() : nullptr;
    if (summary) {
        syncPrizePool(summary->prizePool, summary->numberOfPlayers);
    } else {
        syncPrizePool(0, 0);
    }
}

void CompetitionPrizesView::onShow(std::function<void()> onComplete) { show(Value(), std::move(onComplete)); }

void CompetitionPrizesView::show(const Value&, std::function<void()> done) {
    if (popupVisible()) {
        if (done) done();
        return;
    }
    keepCallbacks(nullptr, std::move(done));
    showPopup();
    // Set before onTick, so that a reopened pop-up starts with the current figures and does not
    // count up from the old ones.
    firstDraw_ = true;
    // Has to follow showPopup, because onTick returns at once while the view is hidden.
    onTick();
    playOnShow();
}

void CompetitionPrizesView::onTick() {
    // This also ends the refresh: a tick that finds the pop-up hidden schedules no other, and the
    // next show starts again.
    if (!visible() || removed()) return;
    const auto summary = slotsPlayer_ ? slotsPlayer_->competition() : nullptr;
    if (!summary) {
        syncPrizePool(0, 0);
    } else {
        // A missing state becomes an empty string and takes the last branch, which draws the pool
        // with 0 players.
        const std::string state = summary->state.value_or("");
        if (state == CompetitionState::STARTING) {
            // Entrants still come and go: drawn once.
            if (firstDraw_) syncPrizePool(summary->prizePool, 0);
        } else if (state == CompetitionState::IN_PROGRESS || state == CompetitionState::ENDING) {
            // Only in these two states does the actual number of players enter the split.
            syncPrizePool(summary->prizePool, summary->numberOfPlayers);
        } else {
            syncPrizePool(summary->prizePool, 0);
        }
    }
    if (auto scheduler = viewProcessManager()) {
        auto next = whileAlive([](SlotsTournamentPopupView& view) { static_cast<CompetitionPrizesView&>(view).onTick(); });
        scheduler->delayCall(next, TICK_SECONDS);
    }
}

void CompetitionPrizesView::syncPrizePool(double prizePool, int32_t numberOfPlayers) {
    // Static, so the reference below stays valid when there is no spec.
    static const PrizePool none;
    const PrizePool& fractions = spec_ && spec_->prizePool ? *spec_->prizePool : none;
    const CompetitionPrizeSplit split = CompetitionPrizeSplit::of(fractions, prizePool, numberOfPlayers);
    auto put = [this](const std::shared_ptr<IOdometer>& odometer, double value) {
        if (!odometer) return;
        if (firstDraw_) {
            odometer->force(value);
        } else {
            odometer->setTarget(value);
        }
    };
    put(first_, split.first);
    put(second_, split.second);
    put(third_, split.third);
    // With no places beyond those paid individually there is no share for the rest, so that
    // odometer is set to 0 without a count.
    if (split.prizePlaces <= CompetitionPrizeSplit::PAID_PLACES) {
        if (nth_) nth_->force(0);
    } else {
        put(nth_, split.eachOfRest);
    }
    if (auto range = getLabel("EligibileRange", true)) range->setText(split.restRange);
    // Cleared only after the last odometer, so that all of them are drawn the same way. It also
    // stops the starting state from drawing again.
    firstDraw_ = false;
}

void CompetitionPrizesView::close() { closePopup(); }

}  // namespace lumi
