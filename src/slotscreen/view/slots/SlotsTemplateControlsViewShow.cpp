// The control bar's win counters, counter labels, show and hide animations and enabling.

#include <cmath>
#include <cstdlib>

#include "controls/ui/controls/LocLabel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/i18n/Translation.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/value/NumberText.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slotscreen/view/slots/IDeluxeSideBarView.h"
#include "slotscreen/view/slots/ISlotsSideBarView.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"

namespace lumi {
namespace {

// Drives the control bar: counts wins up, writes the free-spin and pick numbers, plays the show
// and hide animations and turns buttons on and off. Animations go through play, which hands them
// to scheduler_ either untracked or under a name that complete and tracked can look up later. A
// show method first completes the tracked hide of the same element, and the reverse, so the two do
// not run against each other. Flags such as controlsVisible_ and pickControlsVisible_ turn
// repeated calls into no-ops. Controls, counters and the scheduler may be null, and the code then
// skips the step.
constexpr double kShortCount = 1;
constexpr double kLongCount = 3;
// Wins up to this many chips count in the short time.
constexpr double kShortCountLimit = 30;

}  // namespace

// --- Animations ---

std::shared_ptr<Animation> SlotsTemplateControlsView::play(std::string_view animation,
                                                           const std::shared_ptr<DisplayObject>& on,
                                                           std::string_view trackAs, std::function<void()> completed) {
    // A name the bar's resource lacks plays nothing and completes nothing.
    if (!hasAnimation(animation)) return nullptr;
    // The animation can still fail to start after the name check, so callers must expect null from
    // here as well.
    auto played = playAnimation(animation, on);
    if (!played) return nullptr;
    if (completed) {
        // The callback holds its own copy of completed, because the animation ends long after this
        // call has returned.
        played->setCallback(TweenEvent::Complete, [completed](Animation&, const ValueList&) { completed(); });
    }
    // Without a scheduler the animation is still returned to the caller, but tracked and complete
    // will not find it.
    if (scheduler_) {
        if (trackAs.empty()) {
            scheduler_->addUntrackedTween(played);
        } else {
            // The tracking name may differ from the animation's name, which lets one animation run
            // on two pop-ups under separate names.
            scheduler_->addTween(trackAs, played);
        }
    }
    return played;
}

// Does nothing when no animation runs under the name, so callers can complete the opposite
// animation without asking first.
void SlotsTemplateControlsView::complete(std::string_view name) {
    if (scheduler_ && scheduler_->hasAnimation(name)) scheduler_->completeTween(name, true);
}

bool SlotsTemplateControlsView::tracked(std::string_view name) const {
    return scheduler_ && scheduler_->hasAnimation(name);
}

void SlotsTemplateControlsView::setButtonEnabled(const std::shared_ptr<ui::Button>& button, bool enabled) {
    if (button) button->setIsEnabled(enabled);
}

void SlotsTemplateControlsView::setVisible(const std::shared_ptr<DisplayObject>& control, bool visible) {
    if (control) control->setVisible(visible);
}

// --- Win counters ---

void SlotsTemplateControlsView::countTo(IOdometer& counter, double amount) {
    // The bang-up table, when the counter has one, chooses the duration instead.
    counter.setDuration(amount <= kShortCountLimit ? kShortCount : kLongCount);
    // The duration is set before the target, so it is in place when the new count is requested. An
    // amount of 30 passes the limit test and gets duration 1, while 31 gets 3.
    counter.setTarget(amount);
}

// Returns the amount being counted to, not the number on display, so a win of 500 reads as 500
// while the counter is still climbing. The displayed value stands in when the target is NaN.
double SlotsTemplateControlsView::winAmount() const {
    if (!winOdometer_) return 0;
    const double target = winOdometer_->target();
    return std::isnan(target) ? winOdometer_->value() : target;
}

// A positive win ducks the music, counts up and shows the pop-up. Zero, a negative amount and NaN
// all fail the test and force the counter to 0, which leaves the pop-up as it is;
// hideWinAmountAnimation is the separate step for that.
void SlotsTemplateControlsView::setWinAmount(double amount) {
    if (!winOdometer_) return;
    if (amount > 0) {
        if (auto sounds = localSoundManager()) sounds->duckMusic();
        countTo(*winOdometer_, amount);
        showWinAmountAnimation();
    } else {
        winOdometer_->force(0);
    }
}

// Sets the number without a count, a pop-up or ducked music, unlike setWinAmount.
void SlotsTemplateControlsView::forceWinAmount(double amount) {
    if (winOdometer_) winOdometer_->force(amount);
}

double SlotsTemplateControlsView::winAmountDuration() const { return winOdometer_ ? winOdometer_->duration() : 0; }

bool SlotsTemplateControlsView::isBangingUp() const { return winOdometer_ && winOdometer_->isPlaying(); }

void SlotsTemplateControlsView::quickBang(const std::shared_ptr<IOdometer>& counter) {
    if (!counter) return;
    // Whether the counter runs has to be asked before quickBang is called on it, since the stop
    // sound belongs to a count that is being cut short. An idle counter is banged silently.
    if (counter->isPlaying()) {
        // The sound comes from the counter's own sound manager, not from the bar's local one.
        if (auto sounds = counter->soundManager()) sounds->play("stop");
    }
    counter->quickBang();
}

void SlotsTemplateControlsView::quickBangBangupOdometer() { quickBang(winOdometer_); }

void SlotsTemplateControlsView::quickBangPickOdometer() { quickBang(pickOdometer_); }

void SlotsTemplateControlsView::pauseWinBangupOdometer(bool paused) {
    if (winOdometer_) winOdometer_->setPaused(paused);
}

// Reads the same counter as winAmount but without its fallback, so a NaN target is passed on to
// the caller.
double SlotsTemplateControlsView::freeSpinWinAmount() const { return winOdometer_ ? winOdometer_->target() : 0; }

// Free spins share the win counter and its pop-up with setWinAmount, so whichever setter runs last
// decides what the bar shows.
void SlotsTemplateControlsView::setFreeSpinWinAmount(double amount) {
    setBonusWinAmount(winOdometer_, amount, "freeSpinWinAmountProgress", winAmountPopup_);
}

double SlotsTemplateControlsView::pickBonusWinAmount() const { return pickOdometer_ ? pickOdometer_->target() : 0; }

// Picks have their own counter and pop-up, so their total does not disturb the win counter.
void SlotsTemplateControlsView::setPickBonusWinAmount(double amount) {
    setBonusWinAmount(pickOdometer_, amount, "pickBonusWinAmountProgress", pickWinAmountPopup_);
}

void SlotsTemplateControlsView::setBonusWinAmount(const std::shared_ptr<IOdometer>& counter, double amount,
                                                  const char* progressValue,
                                                  const std::shared_ptr<DisplayObject>& popup) {
    if (!counter) return;
    // The progress value in the context is written on a rise alone. With 100 on the counter, an
    // amount of 150 is written and 80 is not. A counter that reads NaN counts as lower than any
    // positive amount.
    if (amount > counter->value() || (std::isnan(counter->value()) && amount > 0)) {
        setContextValue(progressValue, Value(amount));
    }
    // An amount that is already the target must not restart the count or replay the pop-up, so a
    // repeated 500 leaves a running count alone. NaN is no match and falls through to the reset at
    // the end.
    if (!std::isnan(amount) && amount == counter->target()) {
        if (amount == 0) {
            // A repeated zero still clears the counter and hides the pop-up, which covers a pop-up
            // left open over a target of 0.
            counter->force(0);
            play("HideWinAmountPopup", popup, {});
        }
        return;
    }
    if (amount > 0) {
        countTo(*counter, amount);
        play("ShowWinAmountPopup", popup, {});
    } else {
        // Reached for zero, negative amounts and NaN, which all count as no win.
        counter->force(0);
        play("HideWinAmountPopup", popup, {});
    }
}

// --- The four counters ---

void SlotsTemplateControlsView::writeCounter(const char* tag, double amount) {
    auto label = getLabel(tag, true);
    if (!label) return;
    // An unchanged number leaves the label untouched. A label whose text is not a number reads as
    // NaN, which equals nothing, so it is always written.
    if (amount == readCounter(tag)) return;
    // Negative amounts and NaN are shown as 0 too, so -3 never reaches the label.
    label->setText(amount > 0 ? NumberText::format(amount) : std::string("0"));
}

// The label's text is the storage; no separate copy of the number is kept. The const_cast is
// needed because getLabel is called here from a const method. A missing label reads as 0.
double SlotsTemplateControlsView::readCounter(const char* tag) const {
    auto label = const_cast<SlotsTemplateControlsView*>(this)->getLabel(tag, true);
    if (!label) return 0;
    const std::string text = label->text();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // When strtod finds no number it leaves end at the start of the text. So "7" gives 7, while an
    // empty label or "abc" gives NaN, which callers can tell apart from a real 0.
    return end == text.c_str() ? std::nan("") : number;
}

double SlotsTemplateControlsView::freeSpinsRemainingAmount() const { return readCounter("FreeSpinsRemaining"); }
void SlotsTemplateControlsView::setFreeSpinsRemainingAmount(double amount) { writeCounter("FreeSpinsRemaining", amount); }
double SlotsTemplateControlsView::freeSpinsTotalAmount() const { return readCounter("FreeSpinsTotal"); }
void SlotsTemplateControlsView::setFreeSpinsTotalAmount(double amount) { writeCounter("FreeSpinsTotal", amount); }
double SlotsTemplateControlsView::picksUsedAmount() const { return readCounter("PicksUsed"); }
void SlotsTemplateControlsView::setPicksUsedAmount(double amount) { writeCounter("PicksUsed", amount); }
double SlotsTemplateControlsView::picksTotalAmount() const { return readCounter("PicksTotal"); }
void SlotsTemplateControlsView::setPicksTotalAmount(double amount) { writeCounter("PicksTotal", amount); }

// --- Show and hide ---

void SlotsTemplateControlsView::showControls() {
    if (controlsVisible_) return;
    // The flag changes before the signal goes out, so a listener that calls hideControls at once
    // is not turned away by its guard.
    controlsVisible_ = true;
    complete("HideControls");
    // Started only to reach its first frame, then stopped.
    if (play("RefreshControls", nullptr, "RefreshControls") && scheduler_) scheduler_->killTween("RefreshControls");
    // Sent within this call without waiting for an animation, whereas hideControls signals when
    // its animation completes.
    showControlsComplete_->dispatch();
}

void SlotsTemplateControlsView::hideControls() {
    if (!controlsVisible_) return;
    controlsVisible_ = false;
    complete("RefreshControls");
    // The callback captures the signal itself rather than this, so it does not depend on the view
    // still being alive.
    play("HideControls", nullptr, "HideControls", [signal = hideControlsComplete_] { signal->dispatch(); });
}

void SlotsTemplateControlsView::setAutoPlayEnabled(bool enabled) {
    autoPlayEnabled_ = enabled;
    // The context value is set before the refresh plays, so the animation starts with the new
    // state in place. The refresh is untracked here, which keeps it out of reach of the
    // RefreshControls name that showControls kills and hideControls completes.
    setContextValue("autoPlayEnabled", Value(enabled));
    play("RefreshControls", nullptr, {});
}

// A running hide is completed first, and a show already under way is not restarted, so repeated
// calls cause no flicker. The button is enabled even if no animation starts.
void SlotsTemplateControlsView::showSkipButton() {
    enableSkipButton();
    complete("HideSkip");
    if (!tracked("ShowSkip")) play("ShowSkip", nullptr, "ShowSkip");
}

// Hides the button without disabling it; disableSkipButton does that separately.
void SlotsTemplateControlsView::hideSkipButton() {
    complete("ShowSkip");
    if (!tracked("HideSkip")) play("HideSkip", nullptr, "HideSkip");
}

// The text uses its own pair of tracking names, so it can appear and vanish independently of the
// ShowSkip and HideSkip animations.
void SlotsTemplateControlsView::showSkipButtonText() {
    enableSkipButton();
    complete("HideSkipText");
    if (!tracked("ShowSkipText")) play("ShowSkipText", nullptr, "ShowSkipText");
}

void SlotsTemplateControlsView::hideSkipButtonText() {
    complete("ShowSkipText");
    if (!tracked("HideSkipText")) play("HideSkipText", nullptr, "HideSkipText");
}

// The win pop-ups share two animations and differ in the object they are played on. They are
// untracked, so a second call starts another one instead of being held back.
void SlotsTemplateControlsView::showWinAmountAnimation() { play("ShowWinAmountPopup", winAmountPopup_, {}); }
void SlotsTemplateControlsView::hideWinAmountAnimation() { play("HideWinAmountPopup", winAmountPopup_, {}); }
void SlotsTemplateControlsView::showPickWinAmountAnimation() { play("ShowWinAmountPopup", pickWinAmountPopup_, {}); }
void SlotsTemplateControlsView::hidePickWinAmountAnimation() { play("HideWinAmountPopup", pickWinAmountPopup_, {}); }

void SlotsTemplateControlsView::showFreeSpinControls() {
    if (freeSpinControlsVisible_) return;
    // Set before the pop-up is ruled out below, so the free-spin state counts as shown even on a
    // machine without the pop-up.
    freeSpinControlsVisible_ = true;
    const bool tournament = spec_ && spec_->tournament;
    const bool popupHidden = spec_ && spec_->hideFreeSpinPopup;
    // The machine's wish to hide the pop-up is honoured outside tournaments; in a tournament the
    // pop-up is shown regardless.
    if (!tournament && popupHidden) return;
    complete("HideFreeSpinsPopup");
    play("ShowFreeSpinsPopup", freeSpinsPopup_, "ShowFreeSpinsPopup",
         [signal = showFreeSpinControlsComplete_] { signal->dispatch(); });
}

void SlotsTemplateControlsView::hideFreeSpinControls() {
    if (freeSpinControlsAlwaysUp_) return;
    if (!freeSpinControlsVisible_) {
        // With nothing to hide, the signal goes out at once so that a caller waiting for it can go
        // on.
        hideFreeSpinControlsComplete_->dispatch();
        return;
    }
    freeSpinControlsVisible_ = false;
    complete("ShowFreeSpinsPopup");
    play("HideFreeSpinsPopup", freeSpinsPopup_, "HideFreeSpinsPopup",
         [signal = hideFreeSpinControlsComplete_] { signal->dispatch(); });
}

void SlotsTemplateControlsView::showPickControls() {
    if (pickControlsVisible_) return;
    pickControlsVisible_ = true;
    complete("HidePicksPopup");
    // The pick pop-up shares the free-spin pop-up's animations.
    play("ShowFreeSpinsPopup", picksPopup_, "ShowPicksPopup");
    // Spinning and the max-bet button are out of reach while picks are shown; hidePickControls
    // reverses both.
    disableBetSpinControls();
    hideMaxBetButton();
}

void SlotsTemplateControlsView::hidePickControls() {
    if (!pickControlsVisible_) return;
    pickControlsVisible_ = false;
    complete("ShowPicksPopup");
    play("HideFreeSpinsPopup", picksPopup_, "HidePicksPopup");
    enableBetSpinControls();
    showMaxBetButton();
    // The buy and connect buttons are also among those that disableOtherControls turns off. They
    // come back here without a call to enableOtherControls.
    for (const auto& button : buyButtons()) setButtonEnabled(button, true);
    setButtonEnabled(facebookConnectButton_, true);
}

void SlotsTemplateControlsView::showFreeSpinPrompt() { showFreeSpinPromptComplete_->dispatch(); }

void SlotsTemplateControlsView::hideFreeSpinPrompt() { hideFreeSpinPromptComplete_->dispatch(); }

void SlotsTemplateControlsView::showGameControls() {
    // While auto play is on, the flag stays as it was, even when enableSpin or
    // enableBetSpinControls asks for the controls.
    if (gameControlsShown_ || autoPlayEnabled_) return;
    gameControlsShown_ = true;
}

void SlotsTemplateControlsView::hideGameControls() {
    gameControlsShown_ = false;
    hideWinAmountAnimation();
}

void SlotsTemplateControlsView::showNonFtueContent() {
    // A visible home area means the content is already up, so the side bars are not told again. A
    // bar without a home area goes on.
    if (homeArea_ && homeArea_->visible()) return;
    play("ShowHomeArea", nullptr, {});
    if (auto bar = tournamentSideBar()) bar->showNonFtueContent();
    if (auto bar = deluxeSideBar()) bar->showNonFtueContent();
}

void SlotsTemplateControlsView::hideNonFtueContent() {
    play("HideHomeArea", nullptr, {});
    if (auto bar = tournamentSideBar()) bar->hideNonFtueContent();
    if (auto bar = deluxeSideBar()) bar->hideNonFtueContent();
}

// --- Enabling ---

void SlotsTemplateControlsView::enableBetSpinControls() {
    spinBetControlsEnabled_ = true;
    setButtonEnabled(spinButton_, true);
    // Enabling the spin button also asks for the game controls, but disableBetSpinControls does
    // not take them back.
    showGameControls();
}

void SlotsTemplateControlsView::disableBetSpinControls() {
    spinBetControlsEnabled_ = false;
    setButtonEnabled(spinButton_, false);
}

void SlotsTemplateControlsView::enableSkipButton() { setButtonEnabled(skipButton_, true); }
void SlotsTemplateControlsView::disableSkipButton() { setButtonEnabled(skipButton_, false); }
void SlotsTemplateControlsView::enableLowerBetButton() { setButtonEnabled(lowerBetButton_, true); }
void SlotsTemplateControlsView::disableLowerBetButton() { setButtonEnabled(lowerBetButton_, false); }
void SlotsTemplateControlsView::enableRaiseBetButton() { setButtonEnabled(raiseBetButton_, true); }
void SlotsTemplateControlsView::disableRaiseBetButton() { setButtonEnabled(raiseBetButton_, false); }
// The max-bet control is shown and hidden, while the neighbouring bet buttons are enabled and
// disabled in place.
void SlotsTemplateControlsView::showMaxBetButton() { setVisible(maxBet_, true); }
void SlotsTemplateControlsView::hideMaxBetButton() { setVisible(maxBet_, false); }

// Leaves the spin, skip and bet buttons alone, as they have their own methods. Its list must stay
// in step with enableOtherControls, or a button would remain disabled.
void SlotsTemplateControlsView::disableOtherControls() {
    if (auto bar = deluxeSideBar()) bar->disableButtons();
    for (const auto& button : buyButtons()) setButtonEnabled(button, false);
    setButtonEnabled(smBuyButton_, false);
    setButtonEnabled(facebookConnectButton_, false);
    setButtonEnabled(helpButton_, false);
}

void SlotsTemplateControlsView::enableOtherControls() {
    if (auto bar = deluxeSideBar()) bar->enableButtons();
    for (const auto& button : buyButtons()) setButtonEnabled(button, true);
    setButtonEnabled(smBuyButton_, true);
    setButtonEnabled(facebookConnectButton_, true);
    setButtonEnabled(helpButton_, true);
}

void SlotsTemplateControlsView::setSpinButtonText(const std::string& text) {
    // A translation, so that the layout's binding shows the text of its key.
    setContextValue("spinButtonText", Value(std::make_shared<Translation>(text)));
}

// Changes the text and asks for the game controls; the button itself is enabled by
// enableBetSpinControls.
void SlotsTemplateControlsView::enableSpin() {
    setSpinButtonText(SPIN_TEXT);
    showGameControls();
}

// --- Chips and messages ---

void SlotsTemplateControlsView::playChipBounce() { play("HUDBounce", creditChip_, {}); }

// The caller chooses the duration here, so the limit used by countTo for wins does not apply.
void SlotsTemplateControlsView::bangUpChips(double chips, double duration) {
    const auto& chipsCounter = playerChipsAmount();
    if (!chipsCounter) return;
    chipsCounter->setDuration(duration);
    chipsCounter->setTarget(chips);
}

void SlotsTemplateControlsView::showInfoMessage(int32_t id, std::shared_ptr<Translation> translation,
                                                std::vector<Value> parameters) {
    // Two message slots exist: id 2 takes the second and any other id the first.
    const char* name = id == 2 ? "infoMessage2" : "infoMessage1";
    auto label = std::dynamic_pointer_cast<LocLabel>(getControl(name, true));
    if (!label) return;
    label->setTranslation(std::move(translation));
    label->setData(std::move(parameters));
    label->setVisible(true);
    // A message still playing in this slot is completed before the new one starts. The one name
    // serves as control, animation and tracking name, so the two slots do not interrupt each
    // other.
    complete(name);
    play(name, nullptr, name);
}

}  // namespace lumi
