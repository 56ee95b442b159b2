/*
 * Plays a pick game as a loop: enterStage opens the items, onPick takes a touch and reveals the
 * prize, and afterReveal either enters a stage again or ends the game. The ending runs from
 * endGame through finalReveal to runOutro. The outcome held by the view fixes the prizes and the
 * number of picks; picksMade_ records how far each stage has got. An item's touchable flag doubles
 * as the mark that it has not been picked. Animations carry the flow onward through continuations
 * that lapse with the mediator or its screen.
 */
#include "extras/mediator/slots/SlotsTemplatePickGameMediator.h"

#include <algorithm>
#include <cmath>

#include "core/error/ErrorReporting.h"
#include "extras/view/slots/SlotsTemplatePickGameView.h"
#include "platform/display/TouchEvent.h"
#include "screen/util/AnimationUtil.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> SlotsTemplatePickGameMediator::getView() {
    return injectedView<SlotsTemplatePickGameView>();
}

std::shared_ptr<SlotsTemplatePickGameView> SlotsTemplatePickGameMediator::pickView() const {
    return std::dynamic_pointer_cast<SlotsTemplatePickGameView>(screen());
}

std::function<void()> SlotsTemplatePickGameMediator::whilePicking(
    std::function<void(SlotsTemplatePickGameMediator&)> step) {
    return whileAlive([step = std::move(step)](SlotsTemplateBonusGameMediator& m) {
        // The downcast holds because whileAlive passes back the same mediator that made the step.
        step(static_cast<SlotsTemplatePickGameMediator&>(m));
    });
}

void SlotsTemplatePickGameMediator::report(const std::string& message) const {
    ErrorReporting::current().reportClientError(ERROR_SOURCE, message, std::nullopt, std::nullopt, Value::null());
}

bool SlotsTemplatePickGameMediator::listening(int32_t index) const {
    return std::find(listeningItems_.begin(), listeningItems_.end(), index) != listeningItems_.end();
}

// The stage's list of picked prizes sets the limit, not picksRemaining_, which is for display. The
// range check also covers the time before the start, when picksMade_ is empty.
bool SlotsTemplatePickGameMediator::hasPicksLeft(int32_t stage) const {
    auto view = pickView();
    if (!view || stage < 0 || stage >= static_cast<int32_t>(picksMade_.size())) return false;
    return picksMade_[static_cast<std::size_t>(stage)] < static_cast<int32_t>(view->getPicked(stage).size());
}

// --- Start and stages ---

void SlotsTemplatePickGameMediator::onStartGame() {
    // Must run first, since it clears picksMade_ and resets the stages that the code below builds
    // on.
    SlotsTemplateBonusGameMediator::onStartGame();
    auto view = pickView();
    if (!view) return;
    const int32_t stages = view->getStageCount();
    // With no stage to enter, the game goes straight to the outro, so the summary is still sent.
    if (stages == 0) {
        report(view->pickOutcome() ? "The pick outcome has no stages" : "The bonus result is not a pick outcome");
        runOutro();
        return;
    }
    picksRemaining_ = view->getInitialPicks(0);
    currentPick_ = nullptr;
    // One counter per stage; later code indexes this by stage number.
    picksMade_.assign(static_cast<std::size_t>(stages), 0);
    for (int32_t s = 0; s < stages; ++s)
        for (int32_t i = 0; i < view->getItemCount(s); ++i)
            if (auto item = view->getItem(s, i)) item->setTouchable(true);
    enterStage();
}

void SlotsTemplatePickGameMediator::enterStage() {
    auto view = pickView();
    if (!view) return;
    const int32_t stage = currentStage_;
    if (!hasPicksLeft(stage)) {
        // Nothing to pick here: the game ends as a used-up stage does.
        endGame();
        return;
    }
    // A stage entered again gets its allowance less the picks already made there: 5 allowed and 2
    // made gives 3. Staying on the same stage keeps the running number, including extra picks won.
    if (view->getResetPicksOnStageTransition() && previousStage_ != stage)
        picksRemaining_ = static_cast<double>(view->getInitialPicks(stage)) - picksMade_[static_cast<std::size_t>(stage)];
    for (int32_t i = 0; i < view->getItemCount(stage); ++i) {
        auto item = view->getItem(stage, i);
        // Items picked on an earlier visit are no longer touchable and get neither animation nor
        // listener.
        if (!item || !item->touchable()) continue;
        AnimationUtil::animate(item, "Enable");
        // Held weakly so that the listener on the item does not keep the item alive.
        std::weak_ptr<DisplayObject> weakItem = item;
        auto picked = whilePicking([i](SlotsTemplatePickGameMediator& m) { m.onPick(i); });
        itemTouches_.push_back(listenerManager().addEventListener<TouchEvent>(
            *item, TouchEvent::TOUCH, std::function<void(TouchEvent&)>([weakItem, picked](TouchEvent& e) {
                auto target = weakItem.lock();
                // A pick counts when the touch ends, not when it begins.
                if (target && e.getTouch(target.get(), TouchPhase::Ended)) picked();
            })));
        listeningItems_.push_back(i);
    }
}

// Empties the index list along with the connections, so a touch that still gets through is refused
// by onPick.
void SlotsTemplatePickGameMediator::stopListening() {
    for (auto& touch : itemTouches_) touch.disconnect();
    itemTouches_.clear();
    listeningItems_.clear();
}

// --- A pick ---

void SlotsTemplatePickGameMediator::onPick(int32_t index) {
    auto view = pickView();
    if (!view || !listening(index) || !hasPicksLeft(currentStage_)) return;
    // Closes all items before the reveal starts, so one pick is handled at a time.
    stopListening();
    const int32_t stage = currentStage_;
    auto& made = picksMade_[static_cast<std::size_t>(stage)];
    // Taken off before the prize is applied, as a PICKS prize adds to the same number: 3 left and
    // a prize of 2 gives 3 - 1 + 2 = 4.
    picksRemaining_ -= 1;
    // The prize follows from the number of picks made, not from the item touched. It is read
    // before the counter goes up: on the third pick made is 2, so prize 2 is fetched and
    // CurrentPick becomes 3.
    currentPick_ = view->getPick(stage, made);
    ++made;
    auto item = view->getItem(stage, index);
    // Marks the item as picked for enterStage, afterReveal and the reveals.
    if (item) item->setTouchable(false);
    if (currentPick_) setPickContextVariables(*currentPick_, true);
    // Written after the prize's values, so an attribute with one of these names cannot replace the
    // game's own number.
    setContextValue("CurrentPick", Value(made));
    setContextValue("CurrentStage", Value(stage));
    setContextValue("PrimaryPrizeType", Value(currentPick_ ? currentPick_->type : std::string()));
    setContextValue("PicksRemaining", Value(picksRemaining_));
    setContextValue("PrizeTotal", Value(prizeTotal_));
    AnimationUtil::animate(item, "RevealPick", whilePicking([](SlotsTemplatePickGameMediator& m) { m.afterReveal(); }));
}

void SlotsTemplatePickGameMediator::afterReveal() {
    auto view = pickView();
    if (!view) return;
    const int32_t old = currentStage_;
    // Plays the animation on the items left over but keeps them touchable, so they can be enabled
    // again or revealed later.
    for (int32_t i = 0; i < view->getItemCount(old); ++i)
        if (auto item = view->getItem(old, i); item && item->touchable()) AnimationUtil::animate(item, "Disable");
    // Set before the stage can change; enterStage compares the two to tell a move from a stay.
    previousStage_ = old;
    if (currentPick_) currentStage_ = nextStage(*currentPick_, view->getStageCount(), ERROR_SOURCE);
    // Staying has a name of its own as well, such as FromStage0ToStage0, and is played before the
    // next pick on the same stage.
    const std::string transition = "FromStage" + std::to_string(previousStage_) + "ToStage" + std::to_string(currentStage_);
    auto enter = [transition](SlotsTemplatePickGameMediator& m) {
        m.playAnimation(transition, m.whilePicking([](SlotsTemplatePickGameMediator& self) { self.enterStage(); }));
    };
    if (currentStage_ != old) {
        if (view->getRevealAllPrevious(currentStage_)) {
            // Goes through all stages except the new one before entering it.
            revealStage(0, true, true, whilePicking(enter));
        } else if (view->getRevealOnTransition(old)) {
            revealStage(old, false, false, whilePicking(enter));
        } else {
            enter(*this);
        }
        return;
    }
    if (hasPicksLeft(currentStage_)) {
        enter(*this);
        return;
    }
    endGame();
}

// --- The end ---

void SlotsTemplatePickGameMediator::endGame() {
    // An ending that has already begun is not started a second time.
    if (over_) return;
    over_ = true;
    stopListening();
    playAnimation("FromStage" + std::to_string(currentStage_) + "ToReveal",
                  whilePicking([](SlotsTemplatePickGameMediator& m) { m.finalReveal(); }));
}

void SlotsTemplatePickGameMediator::finalReveal() {
    auto view = pickView();
    if (!view) return;
    auto outro = whilePicking([](SlotsTemplatePickGameMediator& m) { m.runOutro(); });
    // When a move to the current stage has already revealed the others, only the current one is
    // left to do.
    if (view->getRevealAllStagesOnOutro() && !view->getRevealAllPrevious(currentStage_)) {
        revealStage(0, true, false, outro);
    } else {
        revealStage(currentStage_, false, false, outro);
    }
}

void SlotsTemplatePickGameMediator::runOutro() {
    auto view = pickView();
    onShowBonusGameInternalOutro(view ? view->jackpotsWonPayload() : SlotsTemplatePickGameView::payloadOf({}));
}

// --- Reveals ---

void SlotsTemplatePickGameMediator::revealStage(int32_t stage, bool allStages, bool leaveOutCurrent,
                                                std::function<void()> then) {
    auto view = pickView();
    if (!view) return;
    // With three stages and stage 1 current, a run from 0 handles 0, steps from 1 to 2, and
    // finishes at 3. The skip must come before the range check, as the current stage may be the
    // last.
    if (leaveOutCurrent && stage == currentStage_) ++stage;
    if (stage >= view->getStageCount()) {
        then();
        return;
    }
    setContextValue("RevealStage", Value(stage));
    if (!view->getRevealUnpicked(stage)) {
        // A stage that does not reveal its leftovers is passed over, and the run goes on to the
        // next or finishes.
        if (allStages) revealStage(stage + 1, allStages, leaveOutCurrent, std::move(then));
        else then();
        return;
    }
    revealItems(stage, 0, 0, allStages, leaveOutCurrent, std::move(then));
}

// Reveals one item, then calls itself when that animation ends. item walks the controls and cursor
// the unpicked prizes; they move separately because picked controls use up no prize. With five
// items and item 1 picked, prizes 0 to 3 land on items 0, 2, 3 and 4.
void SlotsTemplatePickGameMediator::revealItems(int32_t stage, int32_t item, std::size_t cursor, bool allStages,
                                                bool leaveOutCurrent, std::function<void()> then) {
    auto view = pickView();
    if (!view) return;
    const auto unpicked = view->getUnpicked(stage);
    const int32_t count = view->getItemCount(stage);
    // Picked items and missing controls are passed over at once.
    while (item < count && cursor < unpicked.size()) {
        auto control = view->getItem(stage, item);
        if (control && control->touchable()) break;
        ++item;
    }
    // Running out of either controls or prizes ends the stage. Its closing animation plays even if
    // nothing was revealed, and the run continues after it.
    if (item >= count || cursor >= unpicked.size()) {
        auto next = [stage, allStages, leaveOutCurrent, then](SlotsTemplatePickGameMediator& m) {
            if (allStages) m.revealStage(stage + 1, allStages, leaveOutCurrent, then);
            else then();
        };
        playAnimation("RevealAllUnpickedStage" + std::to_string(stage), whilePicking(next));
        return;
    }
    // Not counted, since these prizes were not won: the context shows their amounts while the
    // total and the remaining picks stay as they are. Set before the animation so that it starts
    // with this prize's values.
    if (const auto& prize = unpicked[cursor]) setPickContextVariables(*prize, false);
    auto control = view->getItem(stage, item);
    AnimationUtil::animate(control, "RevealUnpicked",
                           whilePicking([stage, item, cursor, allStages, leaveOutCurrent,
                                         then](SlotsTemplatePickGameMediator& m) {
                               m.revealItems(stage, item + 1, cursor + 1, allStages, leaveOutCurrent, then);
                           }));
}

}  // namespace lumi
