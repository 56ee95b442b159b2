/*
 * Shows the state of one hand through its child parts: the card stack, the meter that follows the
 * top card, the result pop-ups and the win. Changes that take time go through runNamed, which
 * replaces the running tween of the same name on the table view's scheduler; where no scheduler
 * exists, the methods set the end state themselves. The names come from the hand's own name, so
 * hands sharing a scheduler need different names. Parts are looked up on arrival on the stage, and
 * a missing one makes the calls that need it do nothing.
 */
#include "tables/layout/extensions/BlackjackHand.h"

#include <cmath>

#include "controls/layout/extensions/Label.h"
#include "controls/layout/extensions/Odometer.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/event/Event.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "resources/sounds/MiniSoundManager.h"
#include "tables/layout/extensions/BlackjackCard.h"
#include "tables/layout/extensions/BlackjackMeter.h"
#include "tables/layout/extensions/BlackjackResultPopup.h"
#include "tables/layout/extensions/TablePartLookup.h"
#include "tables/view/IBlackjackTableView.h"

namespace lumi {
namespace {

using tableParts::child;
using tableParts::tint;

void hide(const std::shared_ptr<DisplayObject>& part) {
    if (part) part->setVisible(false);
}

}  // namespace

BlackjackHand::BlackjackHand() {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        // An event aimed at another object, such as a card, must not hide the meter and results in
        // the middle of a round.
        if (e.target() != this) return;
        resolveParts();
        hide(meter_);
        hide(blackjack_);
        hide(pushHolder_);
        hide(winPopup_);
        hide(winContainer_);
    });
}

BlackjackHand::~BlackjackHand() = default;

void BlackjackHand::resolveParts() {
    cards_ = child<DisplayObjectContainer>(this, "Cards");
    meter_ = child<BlackjackMeter>(this, "Meter");
    blackjack_ = child<BlackjackResultPopup>(this, "Result_BlackJack");
    pushHolder_ = child<DisplayObjectContainer>(this, "Result_Push");
    // "Result_Push" may be the pop-up itself or a container with a pop-up of the same name inside.
    // In the first case push_ and pushHolder_ are the same object.
    push_ = std::dynamic_pointer_cast<BlackjackResultPopup>(pushHolder_);
    if (!push_) push_ = child<BlackjackResultPopup>(pushHolder_.get(), "Result_Push");
    winPopup_ = child<BlackjackResultPopup>(this, "Result_WIN");
    winContainer_ = child<DisplayObjectContainer>(this, "WinContainer");
    chip_ = child<DisplayObject>(winContainer_.get(), "Chip");
    winOdometer_ = child<Odometer>(winContainer_.get(), "Win");
}

std::shared_ptr<MiniProcessManager> BlackjackHand::localProcessManager() const {
    auto view = tableView();
    return view ? view->viewProcessManager() : nullptr;
}

std::shared_ptr<MiniSoundManager> BlackjackHand::localSoundManager() const {
    auto view = tableView();
    return view ? view->localSoundManager() : nullptr;
}

void BlackjackHand::setIsDealer(bool dealer) {
    if (dealer == isDealer_) return;
    isDealer_ = dealer;
    for (int i = 0; i < numCards(); ++i)
        if (auto card = getCard(i)) card->setIsDealer(dealer);
}

// Counts the children of "Cards", so the stack itself is the only record of what the hand holds.
int BlackjackHand::numCards() const { return cards_ ? cards_->numChildren() : 0; }

std::shared_ptr<BlackjackCard> BlackjackHand::getCard(int cardIndex) const {
    if (cardIndex < 0 || cardIndex >= numCards()) return nullptr;
    return std::dynamic_pointer_cast<BlackjackCard>(cards_->getChildAt(cardIndex));
}

std::shared_ptr<BlackjackCard> BlackjackHand::addCard(const std::shared_ptr<BlackjackCard>& card) {
    if (!card || !cards_) return card;
    card->setIsDealer(isDealer_);
    cards_->addChild(card);
    return card;
}

std::shared_ptr<BlackjackCard> BlackjackHand::removeCard(int cardIndex) {
    auto card = getCard(cardIndex);
    // The local pointer keeps the card alive once its parent lets go of it.
    if (card) card->removeFromParent();
    return card;
}

void BlackjackHand::swapCards(const std::shared_ptr<BlackjackCard>& lhs, const std::shared_ptr<BlackjackCard>& rhs) {
    // Both cards must still lie in this hand; one that was removed meanwhile makes the swap do
    // nothing.
    if (!cards_ || !lhs || !rhs || lhs->parent() != cards_ || rhs->parent() != cards_) return;
    cards_->swapChildren(lhs, rhs);
}

// For a hand named "S.Hand[0]" the fade is "S.Hand[0].Meter.playMeterFade", while the turn tween
// leaves the meter out: "S.Hand[0].playTurnIndicator".
std::string BlackjackHand::tweenName(std::string_view kind) const {
    std::string name = this->name() + ".";
    if (!kind.starts_with("playTurn")) name += (meter_ ? meter_->name() : std::string()) + ".";
    return name + std::string(kind);
}

void BlackjackHand::runNamed(const std::string& name, const std::shared_ptr<Animation>& tween) const {
    if (!tween) return;
    // Without a scheduler the tween is not queued, so callers have to handle that case before they
    // come here.
    if (auto scheduler = localProcessManager()) {
        scheduler->killTween(name);
        scheduler->addTween(name, tween);
    }
}

void BlackjackHand::playSound(std::string_view id) const {
    if (auto sounds = localSoundManager()) sounds->play(id);
}

void BlackjackHand::setMeterValue(int value) {
    if (!meter_) return;
    if (value == 0) {
        clearMeter();
        return;
    }
    // Read before the meter is shown, since it decides where the pop starts.
    const bool wasVisible = meter_->visible();
    meter_->setVisible(true);
    // A fade that ended or was cut short leaves the alpha below 1.
    meter_->setAlpha(1);
    if (localProcessManager()) {
        if (auto group = meter_->group()) {
            // A fade still running would hide the meter just shown.
            localProcessManager()->killTween(tweenName("playMeterFade"));
            // A first value of 12 on a hidden meter grows the group from 0 to 1; a following 17
            // grows it from 0.9 to 1.
            group->setScale(wasVisible ? METER_POP_FROM : 0);
            runNamed(tweenName("playMeterPop"),
                     TweenClock::global().to(
                         TweenTarget(std::static_pointer_cast<DisplayObject>(group)), METER_POP,
                         TweenVars().set("scaleX", 1).set("scaleY", 1).withEase(Ease::named("Bounce.easeOut"))));
        }
    }
    // The number does not wait for the pop.
    if (auto odometer = meter_->odometer()) odometer->force(value);
}

void BlackjackHand::clearMeter() {
    // A hidden meter has nothing to fade, so clearing twice after the fade has ended does no harm.
    if (!meter_ || !meter_->visible()) return;
    if (!localProcessManager()) {
        resetMeter();
        meter_->setVisible(false);
        return;
    }
    // The tween may outlive the hand, so its completion holds the hand weakly and checks again
    // that there is a meter.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    TweenVars vars;
    vars.set("alpha", 0).withEase(Ease::linear());
    vars.on(TweenEvent::Complete, [self](Animation&, const ValueList&) {
        auto hand = std::dynamic_pointer_cast<BlackjackHand>(self.lock());
        if (!hand || !hand->meter()) return;
        // The colours return to rest after the fade, not before, so the result colour stays while
        // the meter is still seen. A new value in the meantime kills the tween, and this step with
        // it.
        hand->resetMeter();
        hand->meter()->setVisible(false);
    });
    runNamed(tweenName("playMeterFade"),
             TweenClock::global().to(TweenTarget(std::static_pointer_cast<DisplayObject>(meter_)), METER_FADE,
                                     std::move(vars)));
}

void BlackjackHand::colorMeter(uint32_t color) {
    if (!meter_) return;
    if (auto odometer = meter_->odometer()) odometer->setColor(color);
    tint(meter_->highlight(), color);
}

void BlackjackHand::resetMeter() {
    if (!meter_) return;
    if (auto odometer = meter_->odometer()) odometer->setColor(METER_TEXT);
    // RESULT_NONE equals BlackjackMeter::HIGHLIGHT, so a reset meter looks like one that has just
    // arrived on the stage. Change the two together.
    tint(meter_->highlight(), RESULT_NONE);
}

void BlackjackHand::updateMeter() {
    if (!meter_) return;
    // In an empty hand the index is -1, for which getCard gives null.
    auto top = getCard(numCards() - 1);
    if (!top) {
        if (localProcessManager()) localProcessManager()->killTween(tweenName("playMeterMove"));
        meter_->setPosition(0, 0);
        return;
    }
    // Card positions are relative to "Cards" while the meter lies beside it in the hand, so the
    // holder's offset is added: a card at x 20 in a holder at x 5 puts the meter at 25.
    const double x = top->x() + cards_->x();
    const double y = top->y() + cards_->y();
    if (localProcessManager() && meter_->visible()) {
        runNamed(tweenName("playMeterMove"),
                 TweenClock::global().to(TweenTarget(std::static_pointer_cast<DisplayObject>(meter_)), METER_MOVE,
                                         TweenVars().set("x", x).set("y", y).withEase(Ease::linear())));
        return;
    }
    // A glide still running would pull the meter away from the position set here.
    if (localProcessManager()) localProcessManager()->killTween(tweenName("playMeterMove"));
    meter_->setPosition(x, y);
}

void BlackjackHand::showPopup(const std::shared_ptr<BlackjackResultPopup>& popup) {
    if (!popup) return;
    popup->setVisible(true);
    // The pop-up cannot be seen while the container around it is hidden.
    if (popup == push_ && pushHolder_) pushHolder_->setVisible(true);
}

// Maps a result to a pop-up, a sound and a meter colour. Pop-ups already shown stay, so
// clearResult has to come first when one result replaces another.
void BlackjackHand::displayResult(std::string_view message) {
    uint32_t color = RESULT_NONE;
    std::string sound;
    std::string pushText;
    uint32_t pushBackground = RESULT_BAD;
    if (message == "Blackjack") {
        showPopup(blackjack_);
        // A natural of two cards and a 21 of three or more share the pop-up but not the sound.
        sound = numCards() == 2 ? "UI_BlackJack" : "UI_21";
        color = RESULT_GOOD;
    } else if (message == "Win") {
        if (winPopup_ && winPopup_->label()) winPopup_->label()->setText("WIN");
        showPopup(winPopup_);
        sound = "UI_Win";
        color = RESULT_GOOD;
    } else if (message == "Push") {
        pushText = "PUSH";
        pushBackground = PUSH_BACKGROUND;
        sound = "UI_Push";
    } else if (message == "Bust" || message == "Lose") {
        // Bust and Lose borrow the push pop-up with the default red background and set no sound.
        pushText = message == "Bust" ? "BUST" : "LOSE";
        color = RESULT_BAD;
    } else if (message == "InsurancePayOut") {
        pushText = "INSURANCE";
        pushBackground = RESULT_GOOD;
        color = RESULT_GOOD;
    }
    if (!pushText.empty() && push_) {
        if (push_->label()) push_->label()->setText(pushText);
        tint(push_->background(), pushBackground);
        showPopup(push_);
    }
    // The dealer's hand shows its result silently.
    if (!sound.empty() && !isDealer_) playSound(sound);
    // A push goes back to white digits; the other results colour digits and highlight alike.
    if (message == "Push")
        resetMeter();
    else
        colorMeter(color);
}

void BlackjackHand::clearResult() {
    hide(blackjack_);
    hide(pushHolder_);
    // When holder and pop-up are one object, the line above has already hidden it.
    hide(push_ == pushHolder_ ? nullptr : push_);
    hide(winPopup_);
    hide(winContainer_);
}

void BlackjackHand::displayWin(double amount) {
    if (winOdometer_) winOdometer_->force(amount);
    if (winContainer_) winContainer_->setVisible(true);
    if (!isDealer_) playSound("Chips_Win");
}

void BlackjackHand::turnTo(double scale) {
    // A hand already at the wanted scale starts no tween, so repeated turn calls cost nothing.
    if (scaleX() == scale && scaleY() == scale) return;
    if (!localProcessManager()) {
        setScale(scale);
        return;
    }
    runNamed(tweenName("playTurnIndicator"),
             TweenClock::global().to(TweenTarget(std::static_pointer_cast<DisplayObject>(sharedFromThis())), TURN_TIME,
                                     TweenVars().set("scaleX", scale).set("scaleY", scale).withEase(Ease::linear())));
}

}  // namespace lumi
