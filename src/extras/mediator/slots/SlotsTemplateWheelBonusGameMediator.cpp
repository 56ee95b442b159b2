/*
 * Runs the wheel as a chain of callbacks: entering a stage arms two triggers, the first to fire
 * starts a spin, and the pre-spin animation, the turn, the award animation and the stage
 * transition lead in that order to the next step. The winning slice is settled before the wheel
 * moves, so the turn only displays a known result. picksMade_ records how far the picked list of a
 * stage is used up and decides whether the chain returns to enterStage or ends in runOutro.
 * waiting_ and over_ keep a spin and the outro from starting twice.
 */
#include "extras/mediator/slots/SlotsTemplateWheelBonusGameMediator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/error/ErrorReporting.h"
#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "extras/view/slots/SlotsTemplateWheelBonusGameView.h"
#include "lobby/util/wheel.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/event/Event.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"

namespace lumi {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

}  // namespace

std::shared_ptr<BaseLayoutView> SlotsTemplateWheelBonusGameMediator::getView() {
    return injectedView<SlotsTemplateWheelBonusGameView>();
}

std::shared_ptr<SlotsTemplateWheelBonusGameView> SlotsTemplateWheelBonusGameMediator::wheelView() const {
    return std::dynamic_pointer_cast<SlotsTemplateWheelBonusGameView>(screen());
}

std::function<void()> SlotsTemplateWheelBonusGameMediator::whileSpinning(
    std::function<void(SlotsTemplateWheelBonusGameMediator&)> step) {
    // The downcast relies on whileAlive handing the step the same mediator it was called on.
    return whileAlive([step = std::move(step)](SlotsTemplateBonusGameMediator& m) {
        step(static_cast<SlotsTemplateWheelBonusGameMediator&>(m));
    });
}

void SlotsTemplateWheelBonusGameMediator::report(const std::string& message) const {
    ErrorReporting::current().reportClientError(ERROR_SOURCE, message, std::nullopt, std::nullopt, Value::null());
}

// A fractional attribute is cut toward zero (3.7 gives 3) and a non-finite one gives -1 without
// trying the board. The board search compares addresses, so a different record with equal contents
// does not match.
int32_t SlotsTemplateWheelBonusGameMediator::sliceNumber(const PickGamePrize& prize,
                                                         const std::vector<std::shared_ptr<PickGamePrize>>& board) {
    if (const auto found = prize.attributes.find("slice"); found != prize.attributes.end()) {
        const double slice = Coercion::toNumber(found->second);
        return std::isfinite(slice) ? static_cast<int32_t>(slice) : -1;
    }
    const auto at = std::find_if(board.begin(), board.end(), [&](const auto& entry) { return entry.get() == &prize; });
    return at == board.end() ? -1 : static_cast<int32_t>(at - board.begin());
}

bool SlotsTemplateWheelBonusGameMediator::hasSpinsLeft(int32_t stage) const {
    auto view = wheelView();
    // A stage outside picksMade_ counts as having no spins. With 3 picked prizes, made counts 0 to
    // 2 allow a spin and 3 does not.
    if (!view || stage < 0 || stage >= static_cast<int32_t>(picksMade_.size())) return false;
    return picksMade_[static_cast<std::size_t>(stage)] < static_cast<int32_t>(view->getPicked(stage).size());
}

// --- Start and stages ---

void SlotsTemplateWheelBonusGameMediator::onStartGame() {
    SlotsTemplateBonusGameMediator::onStartGame();
    auto view = wheelView();
    if (!view) return;
    const int32_t stages = view->getStageCount();
    if (stages == 0) {
        report(view->pickOutcome() ? "The wheel outcome has no stages" : "The bonus result is not a pick outcome");
        runOutro();
        return;
    }
    picksRemaining_ = view->getInitialPicks(0);
    winningPrize_ = nullptr;
    // The counters must exist before enterStage runs: with an empty vector hasSpinsLeft would
    // answer false and the game would end at once.
    picksMade_.assign(static_cast<std::size_t>(stages), 0);
    enterStage();
}

void SlotsTemplateWheelBonusGameMediator::enterStage() {
    auto view = wheelView();
    if (!view || over_) return;
    const int32_t stage = currentStage_;
    if (!hasSpinsLeft(stage)) {
        // No spin to make here: the game ends as a used-up stage does.
        runOutro();
        return;
    }
    // Spins already made on a wheel still count when the game comes back to it: 3 initial picks
    // with 1 made leaves 2.
    if (view->getResetPicksOnStageTransition() && previousStage_ != stage)
        picksRemaining_ = static_cast<double>(view->getInitialPicks(stage)) - picksMade_[static_cast<std::size_t>(stage)];
    waiting_ = true;
    if (auto on = view->stage()) {
        // The listener is registered on the stage itself, so a strong pointer in it would make the
        // stage hold itself.
        std::weak_ptr<DisplayObject> weakStage = on;
        auto start = whileSpinning([](SlotsTemplateWheelBonusGameMediator& m) { m.onSpinInitiated(); });
        stageTouch_ = listenerManager().addEventListener<TouchEvent>(
            *on, TouchEvent::TOUCH, std::function<void(TouchEvent&)>([weakStage, start](TouchEvent& e) {
                auto target = weakStage.lock();
                if (target && e.getTouch(target.get(), TouchPhase::Ended)) start();
            }));
    }
    // The delayed call runs the same step as the touch. Whichever comes first cancels the other
    // through cancelTriggers.
    if (const auto& scheduler = view->localProcessManager()) {
        scheduler->delayCallNamed(whileSpinning([](SlotsTemplateWheelBonusGameMediator& m) { m.onSpinInitiated(); }),
                                  AUTO_SPIN_SECONDS, SPIN_CALL);
    }
}

void SlotsTemplateWheelBonusGameMediator::cancelTriggers() {
    waiting_ = false;
    stageTouch_.disconnect();
    if (auto view = wheelView()) {
        if (const auto& scheduler = view->localProcessManager()) scheduler->removeByName(SPIN_CALL);
    }
}

// --- A spin ---

void SlotsTemplateWheelBonusGameMediator::onSpinInitiated() {
    auto view = wheelView();
    // A set waiting_ also means that enterStage found a spin left, which is what keeps the index
    // into the picked list below within range.
    if (!view || !waiting_) return;
    cancelTriggers();
    const int32_t stage = currentStage_;
    auto& made = picksMade_[static_cast<std::size_t>(stage)];
    picksRemaining_ -= 1;
    const auto picked = view->getPicked(stage);
    winningPrize_ = picked[static_cast<std::size_t>(made)];
    const auto boardOf = view->getStage(stage);
    // Gives the reference below an empty list to bind to when the stage is absent, one that
    // outlives this call.
    static const std::vector<std::shared_ptr<PickGamePrize>> noBoard;
    const auto& board = boardOf ? boardOf->board : noBoard;
    winningSlice_ = winningPrize_ ? sliceNumber(*winningPrize_, board) : -1;
    if (winningSlice_ < 0 || board.empty()) {
        // Nowhere to stop: the slot flow still books the spin's bonus payout from the summary.
        report(NO_SLICE_ERROR);
        runOutro();
        return;
    }
    // Counted only once a slice is known, and before the context is filled, so "CurrentPick"
    // starts at 1 for the first spin of a stage.
    ++made;
    setPickContextVariables(*winningPrize_, true);
    setContextValue("CurrentPick", Value(made));
    setContextValue("CurrentStage", Value(stage));
    setContextValue("PrimaryPrizeType", Value(winningPrize_->type));
    setContextValue("PicksRemaining", Value(picksRemaining_));
    setContextValue("PrizeTotal", Value(prizeTotal_));
    playAnimation("OnWheel" + std::to_string(stage) + "_PreSpin",
                  whileSpinning([](SlotsTemplateWheelBonusGameMediator& m) { m.spin(); }));
}

void SlotsTemplateWheelBonusGameMediator::spin() {
    auto view = wheelView();
    if (!view) return;
    const auto stage = view->getStage(currentStage_);
    const std::size_t n = stage ? stage->board.size() : 0;
    currentWheel_ = view->getPrizeWheel(currentStage_);
    sliceStarts_.clear();
    // Slice k begins at k/n of a turn: with 8 slices, slice 3 begins at 3/8 of a turn, which is
    // also the target angle given to startSpin. An empty board does not get this far, because
    // onSpinInitiated ends the game first.
    for (std::size_t k = 0; k < n; ++k) sliceStarts_.push_back(static_cast<double>(k) * kTurn / static_cast<double>(n));
    auto complete = whileSpinning([](SlotsTemplateWheelBonusGameMediator& m) { m.onSpinComplete(); });
    if (!currentWheel_ || view->spinning()) {
        // No wheel to turn (or one still turning): the prize is awarded all the same.
        complete();
        return;
    }
    view->startSpin(currentWheel_, winningSlice_ * kTurn / static_cast<double>(n), SPIN_LOOPS, SPIN_SECONDS, false,
                    complete);
    // Taken before the first frame step, so that the first comparison starts from where the wheel
    // stands now and not from the end of an earlier spin.
    lastAngle_ = wheelReading(currentWheel_->rotation());
    wheelFrame_.disconnect();
    wheelFrame_ = currentWheel_->addEventListener(
        Event::ENTER_FRAME, [step = whileSpinning([](SlotsTemplateWheelBonusGameMediator& m) { m.onWheelFrame(); })](
                                Event&) { step(); });
}

void SlotsTemplateWheelBonusGameMediator::onWheelFrame() {
    auto view = wheelView();
    if (!view || !currentWheel_) return;
    const double angle = wheelReading(currentWheel_->rotation());
    // Compares slices, not angles, so movement inside one slice is silent. A frame that crosses
    // several borders plays a single tick.
    if (wheelSlice(sliceStarts_, lastAngle_) != wheelSlice(sliceStarts_, angle)) view->playPegTick();
    lastAngle_ = angle;
}

void SlotsTemplateWheelBonusGameMediator::onSpinComplete() {
    // Stops the frame steps first, so the award animation runs without tick checks.
    wheelFrame_.disconnect();
    playAnimation("OnAward", whileSpinning([](SlotsTemplateWheelBonusGameMediator& m) { m.award(); }));
}

void SlotsTemplateWheelBonusGameMediator::award() {
    auto view = wheelView();
    if (!view) return;
    // Kept before nextStage overwrites currentStage_, because the transition's name and the pick
    // reset in enterStage both need the stage just left.
    previousStage_ = currentStage_;
    if (winningPrize_) currentStage_ = nextStage(*winningPrize_, view->getStageCount(), ERROR_SOURCE);
    // Staying on wheel 0 with spins left plays "FromWheel0ToWheel0". A move to another wheel is
    // taken even if that wheel is used up; enterStage then ends the game.
    if (currentStage_ != previousStage_ || hasSpinsLeft(currentStage_)) {
        playAnimation("FromWheel" + std::to_string(previousStage_) + "ToWheel" + std::to_string(currentStage_),
                      whileSpinning([](SlotsTemplateWheelBonusGameMediator& m) { m.enterStage(); }));
        return;
    }
    runOutro();
}

// --- The end ---

void SlotsTemplateWheelBonusGameMediator::runOutro() {
    // Several paths can end the game, but only the first gets through. The flag is set before the
    // outro is requested, and enterStage checks it too.
    if (over_) return;
    over_ = true;
    cancelTriggers();
    wheelFrame_.disconnect();
    auto view = wheelView();
    onShowBonusGameInternalOutro(view ? view->jackpotsWonPayload() : SlotsTemplatePickGameView::payloadOf({}));
}

void SlotsTemplateWheelBonusGameMediator::onMediatorRemove() {
    // The call and the tween end with the screen's scheduler; the listeners end here.
    waiting_ = false;
    stageTouch_.disconnect();
    wheelFrame_.disconnect();
}

}  // namespace lumi
