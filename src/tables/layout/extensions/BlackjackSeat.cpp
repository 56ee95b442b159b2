/*
 * Runs the hands of one seat: takes cards from the view's pool, lays them out, starts their
 * animations and gives them back. The usual pattern is to set the final layout at once, then let
 * an animation bring the card there from its starting place, so positions must be read and changed
 * in the order written. Hands are addressed by number through handAt, which reports a bad one, and
 * the methods then do nothing or go straight to the completion. The view is held by the seat and
 * passed on to each hand; without one there are no pool cards, sounds or scheduler.
 */
#include "tables/layout/extensions/BlackjackSeat.h"

#include <algorithm>
#include <numbers>
#include <optional>

#include "core/error/ErrorReporting.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/util/MathUtil.h"
#include "platform/event/Event.h"
#include "platform/geom/Point.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "tables/animations/BasicCardDealAnimation.h"
#include "tables/animations/BasicCardFanAnimation.h"
#include "tables/animations/BasicDealerCheckCardAnimation.h"
#include "tables/animations/BasicDiscardAnimation.h"
#include "tables/animations/DealerSpatulaCardFlipAnimation.h"
#include "tables/animations/PlayerCardFlipAnimation.h"
#include "tables/layout/extensions/BlackjackCard.h"
#include "tables/layout/extensions/BlackjackHand.h"
#include "tables/layout/extensions/TablePartLookup.h"
#include "tables/view/IBlackjackTableView.h"

namespace lumi {
namespace {

// Rotations are in radians; -45 * DEG is about -0.785.
constexpr double DEG = std::numbers::pi / 180;

void report(std::string_view message) {
    ErrorReporting::current().reportClientError("BlackjackSeat", std::string(message), std::nullopt, std::nullopt,
                                                Value::null());
}

// Lets the early exits of the methods below run a completion that may be empty, so a caller
// waiting for it is not held up by bad input.
void call(const BlackjackSeat::Completion& onComplete) {
    if (onComplete) onComplete();
}

// An empty completion becomes a default value instead of a function that would fail when called.
Value completionValue(const BlackjackSeat::Completion& onComplete) {
    return onComplete ? FunctionValue::ofAction(onComplete) : Value();
}

// The settings of a card animation.
class Settings {
public:
    Settings& set(const char* key, Value value) {
        object_->set(key, std::move(value));
        return *this;
    }
    Value value() const { return Value(object_); }

private:
    Ref<Object> object_ = Object::make();
};

// Where the stage point of `from` lies in the coordinates of `space`.
Point stagePointIn(const DisplayObject* from, const DisplayObject& space) {
    // Without a source object the result is the origin of the target space, so a table without a
    // deal or discard place still animates.
    if (!from) return Point{0, 0};
    // The two objects may sit under different parents, so the point goes through stage
    // coordinates.
    return space.globalToLocal(from->localToGlobal(Point{0, 0}));
}

}  // namespace

BlackjackSeat::BlackjackSeat() {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        // An event aimed at another object must not rebuild the list of hands.
        if (e.target() != this) return;
        resolveParts();
    });
}

BlackjackSeat::~BlackjackSeat() = default;

void BlackjackSeat::resolveParts() {
    // Starts from an empty list, or a second arrival on the stage would enter each hand twice.
    hands_.clear();
    if (auto holder = tableParts::child<DisplayObjectContainer>(this, "Hands")) {
        for (int i = 0; i < holder->numChildren(); ++i) {
            auto slot = std::dynamic_pointer_cast<DisplayObjectContainer>(holder->getChildAt(i));
            // Each child of "Hands" is a slot whose first child is the hand. Slots without one are
            // skipped and the numbers close up: if the second of three slots is empty, the third
            // slot's hand is number 1.
            if (!slot || slot->numChildren() == 0) continue;
            if (auto hand = std::dynamic_pointer_cast<BlackjackHand>(slot->getChildAt(0))) hands_.push_back(hand);
        }
    }
    insurance_ = tableParts::child<DisplayObject>(this, "Insurance");
    // Hands found anew take the seat's name, screen and flag.
    setName(name());
    setTableView(tableView());
    // The flag goes to the hands directly, because the seat's own setIsDealer returns early when
    // the value has not changed.
    for (const auto& hand : hands_) hand->setIsDealer(isDealer_);
}

void BlackjackSeat::setName(std::string name) {
    // Hand names carry the index, as in "Seat.Hand[1]", and become part of the tween names, which
    // keeps the tweens of one hand from replacing those of another. The hands come first because
    // the string is moved away on the next line.
    for (size_t i = 0; i < hands_.size(); ++i) hands_[i]->setName(name + ".Hand[" + std::to_string(i) + "]");
    DisplayObject::setName(std::move(name));
}

void BlackjackSeat::setTableView(const std::shared_ptr<IBlackjackTableView>& view) {
    tableView_ = view;
    // The hands reach the scheduler and the sounds through their own reference to the view.
    for (const auto& hand : hands_) hand->setTableView(view);
}

std::shared_ptr<MiniProcessManager> BlackjackSeat::localProcessManager() const {
    auto view = tableView();
    return view ? view->viewProcessManager() : nullptr;
}

std::shared_ptr<MiniSoundManager> BlackjackSeat::localSoundManager() const {
    auto view = tableView();
    return view ? view->localSoundManager() : nullptr;
}

void BlackjackSeat::setIsDealer(bool dealer) {
    if (dealer == isDealer_) return;
    isDealer_ = dealer;
    for (const auto& hand : hands_) hand->setIsDealer(dealer);
}

std::shared_ptr<BlackjackHand> BlackjackSeat::handAt(int handNumber, std::string_view message) const {
    // Valid numbers run from 0 to one below the number of hands; any other is reported with the
    // caller's message and gives null.
    if (handNumber >= 0 && handNumber < static_cast<int>(hands_.size())) return hands_[handNumber];
    report(message);
    return nullptr;
}

std::shared_ptr<BlackjackCard> BlackjackSeat::poolCard() const {
    auto view = tableView();
    // Having no table view is reported in the same way as an empty pool.
    auto card = view ? view->cardPool().get() : nullptr;
    if (!card) report("Card pool is empty.");
    return card;
}

void BlackjackSeat::playSound(std::string_view id) const {
    if (auto sounds = localSoundManager()) sounds->play(id);
}

// Gives an existing card, or puts one new card from the pool on top when the index lies beyond the
// stack. Just one is added however large the index: asking a hand of two for index 5 gives the new
// card at index 2.
std::shared_ptr<BlackjackCard> BlackjackSeat::getCard(int handNumber, int cardIndex) {
    auto hand = handAt(handNumber);
    if (!hand) return nullptr;
    if (cardIndex < 0) {
        report("cardIndex is out of bounds.");
        return nullptr;
    }
    if (cardIndex < hand->numCards()) return hand->getCard(cardIndex);
    auto card = poolCard();
    // On a stage, adding the card triggers its reset, so callers set name, face and visibility
    // after this call.
    return card ? hand->addCard(card) : nullptr;
}

int BlackjackSeat::getNextCardIndex(int handNumber) const {
    auto hand = handAt(handNumber);
    return hand ? hand->numCards() : 0;
}

int BlackjackSeat::numActiveHands() const {
    // A hand counts as active while it holds at least one card, whatever its result.
    return static_cast<int>(std::count_if(hands_.begin(), hands_.end(), [](const auto& h) { return h->numCards() > 0; }));
}

// Lays the cards out in a straight slanted row without animation: card 0 at the origin, each next
// one a step further, with the vertical step reversed between dealer and player.
void BlackjackSeat::reorganizeCards(const std::shared_ptr<BlackjackHand>& hand) {
    if (!hand) return;
    const double stepY = isDealer_ ? STRAIGHT_STEP_Y : -STRAIGHT_STEP_Y;
    for (int i = 0; i < hand->numCards(); ++i) {
        auto card = hand->getCard(i);
        card->setScale(1);
        card->setRotation(0);
        card->setPosition(STRAIGHT_STEP_X * i, stepY * i);
    }
    // Must follow the layout, since the meter takes its target from the top card.
    hand->updateMeter();
}

// Spreads the dealer's cards in a level row and lets them glide there. The final layout is set
// first, and the old state is handed to the animations as their start.
void BlackjackSeat::reorganizeDealerCards(const std::shared_ptr<BlackjackHand>& hand, bool skipLastCard) {
    if (!hand) return;
    const int n = hand->numCards();
    struct Was {
        std::shared_ptr<BlackjackCard> card;
        double x, y, scaleX, scaleY, rotation;
    };
    // Taken before the card is moved; the glide has no other source for its starting place, scale
    // and turn.
    std::vector<Was> was;
    for (int i = 0; i < n; ++i) {
        auto card = hand->getCard(i);
        was.push_back(Was{card, card->x(), card->y(), card->scaleX(), card->scaleY(), card->rotation()});
        card->setScale(1);
        card->setRotation(0);
        // Up to two cards stand at 0 and FAN_WIDE_STEP. From three on the row is tighter and
        // shifts left by 28 for each card held: with three, card 0 lies at -84, with four at -112.
        card->setPosition(n <= 2 ? FAN_WIDE_STEP * i : FAN_STEP * i - 28.0 * n, 0);
    }
    // The meter heads for where the top card ends; the glides below put the cards back where
    // they come from.
    hand->updateMeter();
    for (int i = 0; i < n; ++i) {
        // dealCard skips the newest card, which gets its own flight from the deal source; a second
        // animation would compete for its position.
        if (skipLastCard && i == n - 1) continue;
        const Was& w = was[i];
        // For this animation "x" and "y" are where the card starts, and its present position is
        // where it ends.
        auto fan = std::make_shared<BasicCardFanAnimation>(Settings()
                                                               .set("card", Value(w.card))
                                                               .set("x", Value(w.x))
                                                               .set("y", Value(w.y))
                                                               .set("startScaleX", Value(w.scaleX))
                                                               .set("startScaleY", Value(w.scaleY))
                                                               .set("startRotation", Value(w.rotation))
                                                               .set("duration", Value(FAN_GLIDE))
                                                               .value(),
                                                           localProcessManager());
        fan->play();
    }
}

// Takes a card from the pool, lays the hand out as if the card were already there, then sends it
// in from the deal source.
void BlackjackSeat::dealCard(int handNumber, std::string_view value, bool hasSplit, Completion onComplete) {
    auto hand = handAt(handNumber);
    // An index equal to the card count always asks for a new card.
    auto card = hand ? getCard(handNumber, hand->numCards()) : nullptr;
    if (!card) return call(onComplete);
    card->setName(std::string(value));
    // The card travels with its back up; the deal animation turns it unless skipFlip is set.
    card->setIsFaceUp(false);
    card->setCardFace(value);
    card->setVisible(true);

    // The count includes the new card, so the first two cards give 1 and 2.
    const int n = hand->numCards();
    if (isDealer_ && n > 2)
        reorganizeDealerCards(hand, true);
    else
        reorganizeCards(hand);
    // The first two cards of a hand share one duration; from the third on, dealer and player have
    // their own.
    const double duration = n <= 2 ? DEAL_FIRST_TWO : isDealer_ ? DEAL_DEALER : DEAL_PLAYER;
    // Here "x" and "y" are the destination, read from the layout just made. That is why the card
    // is moved to the source only after the settings are filled.
    auto deal = std::make_shared<BasicCardDealAnimation>(Settings()
                                                             .set("card", Value(card))
                                                             .set("duration", Value(duration))
                                                             .set("x", Value(card->x()))
                                                             .set("y", Value(card->y()))
                                                             .set("endRotation", Value(card->rotation()))
                                                             .set("startRotation", Value(-45 * DEG))
                                                             .set("skipFlip", Value(value == BlackjackCard::FACE_DOWN))
                                                             .set("beginFlipEase", Value("Expo.easeIn"))
                                                             .set("endFlipEase", Value("Expo.easeOut"))
                                                             .set("moveEase", Value("Expo.easeInOut"))
                                                             .set("onComplete", completionValue(onComplete))
                                                             .value(),
                                                         localProcessManager());
    auto view = tableView();
    const Point from = stagePointIn(view ? view->dealSource().get() : nullptr, *hand->cards());
    // Put in place before the animation starts, or the card would be seen at its destination
    // first.
    card->setPosition(from.x, from.y);
    deal->play();
    // The second card of a hand that was not split is silent; all others sound.
    if (hasSplit || n != 2) playSound("Card_Deal");
}

// Gives a card already on the table a new code and turns it up. For a dealer's seat the flip is
// always animated, and "now" applies to players alone.
void BlackjackSeat::replaceCard(int handNumber, int cardIndex, bool now, std::string_view value, Completion onComplete) {
    auto hand = handAt(handNumber);
    if (!hand) return call(onComplete);
    auto card = hand->getCard(cardIndex);
    if (!card) {
        report("cardIndex is out of bounds.");
        return call(onComplete);
    }
    // The face is changed while the card keeps the side it shows, so a face-down card reveals
    // nothing before its flip.
    card->setName(std::string(value));
    card->setCardFace(value);
    card->setVisible(true);

    if (isDealer_) {
        // No card is skipped, since none is flying in from the deal source.
        reorganizeDealerCards(hand, false);
        std::weak_ptr<BlackjackHand> weakHand = hand;
        // The meter is placed again once the flip has ended, and only then does the caller's
        // completion run.
        Completion revealed = [weakHand, onComplete] {
            if (auto h = weakHand.lock()) h->updateMeter();
            call(onComplete);
        };
        auto scheduler = localProcessManager();
        // The reveal may run after a delay, so hand, scheduler and sounds are held weakly; the
        // card itself is held strongly and stays alive until then.
        std::weak_ptr<BaseProcessManager> weakScheduler = scheduler;
        std::weak_ptr<MiniSoundManager> weakSounds = localSoundManager();
        auto reveal = [weakHand, card, revealed, weakScheduler, weakSounds] {
            auto h = weakHand.lock();
            if (!h) return;
            if (auto sounds = weakSounds.lock()) sounds->play("Card_DealerShow");
            // The index is looked up when the reveal runs, because the stack may have changed
            // during the delay.
            const int index = h->cards() ? h->cards()->getChildIndex(card.get()) : -1;
            auto above = h->getCard(index + 1);
            Settings settings;
            settings.set("card", Value(card)).set("duration", Value(REVEAL)).set("onComplete", completionValue(revealed));
            // The top card has no neighbour to lift it: it is turned over as a player's card is.
            std::shared_ptr<CardAnimation> animation;
            // With two cards, revealing the bottom one finds a neighbour above it, which does the
            // lifting; revealing the top one finds none. The hand is passed along as ICardHand,
            // whose swapCards can change the drawing order of the two.
            if (above) {
                settings.set("card2", Value(above)).set("hand", Value(std::static_pointer_cast<ICardHand>(h)));
                animation = std::make_shared<DealerSpatulaCardFlipAnimation>(settings.value(), weakScheduler.lock());
            } else {
                animation = std::make_shared<PlayerCardFlipAnimation>(settings.value(), weakScheduler.lock());
            }
            animation->play();
        };
        // The delay leaves time for the glides begun above; without a scheduler there is nothing
        // to wait for.
        if (scheduler)
            scheduler->delayCall(reveal, REVEAL_DELAY);
        else
            reveal();
        return;
    }
    if (now) {
        // This path finishes before the method returns, so the completion runs inside the call.
        card->setIsFaceUp(true);
        return call(onComplete);
    }
    auto flip = std::make_shared<PlayerCardFlipAnimation>(Settings()
                                                              .set("card", Value(card))
                                                              .set("duration", Value(REVEAL))
                                                              .set("onComplete", completionValue(onComplete))
                                                              .value(),
                                                          localProcessManager());
    flip->play();
}

// Moves the top card of one hand to another. No display object changes hands: a pool card with the
// given code appears in the new hand, starting where the old card lies, and the old card returns
// to the pool.
void BlackjackSeat::splitHand(int handNumber, int newHandNumber, std::string_view newValue, Completion onComplete) {
    auto hand = handAt(handNumber);
    auto newHand = handAt(newHandNumber, "newHandNumber is out of bounds.");
    if (!hand || !newHand) return call(onComplete);
    // In an empty hand this is -1, which gives no card and is reported below.
    const int oldIndex = hand->numCards() - 1;
    auto old = hand->getCard(oldIndex);
    if (!old) {
        report("cardIndex is out of bounds.");
        return call(onComplete);
    }
    auto card = getCard(newHandNumber, newHand->numCards());
    if (!card) return call(onComplete);
    card->setName(std::string(newValue));
    // The card is set face up at once, as a split card is already open and is not flipped.
    card->setIsFaceUp(true);
    card->setCardFace(newValue);
    card->setVisible(true);
    // Sets the end of the flight; the start follows from the old card.
    reorganizeCards(newHand);

    // The new card starts where the old one is drawn: the old card's pivot in stage terms.
    const Point from =
        newHand->cards()->globalToLocal(old->localToGlobal(Point{old->pivotX(), old->pivotY()}));
    auto fan = std::make_shared<BasicCardFanAnimation>(Settings()
                                                           .set("card", Value(card))
                                                           .set("x", Value(from.x))
                                                           .set("y", Value(from.y))
                                                           .set("duration", Value(SPLIT))
                                                           .set("onComplete", completionValue(onComplete))
                                                           .value(),
                                                       localProcessManager());
    fan->play();
    playSound("Card_Split");
    // Comes last: the old card must still be on the stage when its place is measured, and
    // returning it earlier could let the pool hand out the same object as the new card.
    clearCard(handNumber, oldIndex);
}

// Plays the look at the dealer's first card, card 0 of hand 0. The card's code and its place in
// the hand are not touched here.
void BlackjackSeat::dealerCheckCard(Completion onComplete) {
    auto hand = handAt(0);
    auto card = hand ? hand->getCard(0) : nullptr;
    // A missing hand has already been reported by handAt, so just the missing card is reported
    // here.
    if (hand && !card) report("cardIndex is out of bounds.");
    if (!card) return call(onComplete);
    auto peek = std::make_shared<BasicDealerCheckCardAnimation>(Settings()
                                                                    .set("card", Value(card))
                                                                    .set("duration", Value(PEEK))
                                                                    .set("onComplete", completionValue(onComplete))
                                                                    .value(),
                                                                localProcessManager());
    peek->play();
}

// Sends all cards to the discard place and clears meters, results and turn scales. On the animated
// path this method itself neither takes the cards out of the hands nor returns them to the pool;
// clearCards does both.
void BlackjackSeat::clear(Completion onComplete) {
    bool anyCards = false;
    bool anyWin = false;
    auto view = tableView();
    for (const auto& hand : hands_) {
        const int n = hand->numCards();
        if (n > 0) {
            // Worked out for each hand, since every hand has its own coordinates for the same
            // place on the stage.
            const Point to = stagePointIn(view ? view->discardDest().get() : nullptr, *hand->cards());
            for (int i = 0; i < n; ++i) {
                auto card = hand->getCard(i);
                Settings settings;
                // The delay grows towards the bottom: of three cards the top one leaves at once,
                // the middle one after one stagger and the bottom one after two.
                settings.set("card", Value(card))
                    .set("duration", Value(DISCARD))
                    .set("delay", Value((n - i - 1) * DISCARD_STAGGER))
                    .set("x", Value(to.x))
                    .set("y", Value(to.y))
                    .set("endScaleX", Value(1))
                    .set("endScaleY", Value(1))
                    .set("startRotation", Value(card->rotation()))
                    .set("endRotation", Value(45 * DEG))
                    .set("endAlpha", Value(1))
                    .set("skipFlip", Value(card->name() == BlackjackCard::FACE_DOWN))
                    .set("beginFlipEase", Value("Expo.easeIn"))
                    .set("endFlipEase", Value("Expo.easeOut"))
                    .set("noFlipEase", Value("Expo.easeInOut"))
                    .set("moveEase", Value("Expo.easeInOut"));
                // The bottom card of the first hand with cards leaves last: its end is the seat's.
                if (!anyCards && i == 0) settings.set("onComplete", completionValue(onComplete));
                std::make_shared<BasicDiscardAnimation>(settings.value(), localProcessManager())->play();
            }
            // Set after the loop, or the bottom card's test above would not hold for any hand.
            anyCards = true;
        }
        // Read before clearResult hides the win.
        if (hand->win() && hand->win()->visible()) anyWin = true;
        hand->clearTurnIndicator();
        hand->clearResult();
        hand->setMeterValue(0);
        hand->clearMeter();
    }
    if (anyCards) {
        playSound("Card_Discard");
        if (anyWin) playSound("Card_Clear");
        // The completion now belongs to the animation of the chosen card and must not be called
        // here as well.
        return;
    }
    clearCards();
    // With no card to animate, the completion runs before the method returns.
    call(onComplete);
}

void BlackjackSeat::clearCards() {
    auto view = tableView();
    for (const auto& hand : hands_) {
        while (hand->numCards() > 0) {
            // Cards come off the top, so the indexes of the rest stay valid.
            auto card = hand->removeCard(hand->numCards() - 1);
            // Without a table view the card is still removed, but it has no pool to go back to.
            if (view && card) view->cardPool().put(card);
        }
    }
}

// Takes one card out at once and gives it back to the pool. The cards left keep their positions;
// the meter alone moves, to the new top card.
void BlackjackSeat::clearCard(int handNumber, int cardIndex) {
    auto hand = handAt(handNumber);
    if (!hand) return;
    auto card = hand->removeCard(cardIndex);
    if (!card) {
        report("cardIndex is out of bounds.");
        return;
    }
    if (auto view = tableView()) view->cardPool().put(card);
    hand->updateMeter();
}

// This and the short methods below pass the call on to one hand. A number out of range is reported
// by handAt and otherwise ignored.
void BlackjackSeat::setMeter(int handNumber, int value) {
    if (auto hand = handAt(handNumber)) hand->setMeterValue(value);
}
void BlackjackSeat::clearMeter(int handNumber) {
    if (auto hand = handAt(handNumber)) hand->clearMeter();
}
void BlackjackSeat::colorMeter(int handNumber, uint32_t color) {
    if (auto hand = handAt(handNumber)) hand->colorMeter(color);
}
void BlackjackSeat::clearResult(int handNumber) {
    if (auto hand = handAt(handNumber)) hand->clearResult();
}
void BlackjackSeat::displayResult(int handNumber, std::string_view message) {
    if (auto hand = handAt(handNumber)) hand->displayResult(message);
}
void BlackjackSeat::displayWin(int handNumber, double amount) {
    if (auto hand = handAt(handNumber)) hand->displayWin(amount);
}
void BlackjackSeat::clearTurnIndicator(int handNumber) {
    if (auto hand = handAt(handNumber)) hand->clearTurnIndicator();
}

void BlackjackSeat::showTurnIndicator(int handNumber) {
    auto hand = handAt(handNumber);
    // A turn is marked only when there is a choice of hands. With two active, the one in turn goes
    // to 0.9 and every other one to 0.8; with one active, the scales stay as they are.
    if (!hand || numActiveHands() <= 1) return;
    for (const auto& h : hands_) {
        if (h == hand)
            h->showTurnIndicator();
        else
            h->hideTurnIndicator();
    }
}

void BlackjackSeat::hideTurnIndicator(int handNumber) {
    auto hand = handAt(handNumber);
    if (!hand) return;
    // With several hands in play the hand shrinks to 0.8 to wait; a lone hand returns to its full
    // scale of 1.
    if (numActiveHands() > 1)
        hand->hideTurnIndicator();
    else
        hand->clearTurnIndicator();
}

// Fades the insurance marker between two alpha values. Callers must have checked that the marker
// exists. Without a scheduler it takes its end state at once.
void BlackjackSeat::fadeInsurance(double from, double to, bool hideAtEnd) {
    auto scheduler = localProcessManager();
    auto view = tableView();
    const Value& seconds = view ? view->variables()["InsuranceAnimationDuration"] : Value();
    if (!scheduler) {
        insurance_->setAlpha(to);
        if (hideAtEnd) insurance_->setVisible(false);
        return;
    }
    insurance_->setAlpha(from);
    TweenVars vars;
    vars.set("alpha", to).withEase(Ease::linear());
    if (hideAtEnd) {
        // The completion may run after the seat has found new parts, so it holds the marker it was
        // started for, and holds it weakly.
        std::weak_ptr<DisplayObject> marker = insurance_;
        vars.on(TweenEvent::Complete, [marker](Animation&, const ValueList&) {
            if (auto m = marker.lock()) m->setVisible(false);
        });
    }
    // Killing the old fade also drops its completion. Without this, a show that follows a hide
    // would end with the marker hidden by the earlier fade.
    scheduler->killTween(insurance_->name());
    scheduler->addTween(insurance_->name(),
                        TweenClock::global().to(TweenTarget(insurance_), seconds.asNumber().value_or(0), std::move(vars)));
}

void BlackjackSeat::showInsurance(bool now) {
    if (!insurance_) return;
    // Must come before the fade, since alpha alone does not bring back a hidden marker.
    insurance_->setVisible(true);
    if (now) {
        // A fade still running would overwrite the alpha set here, and one that hides would take
        // the marker away again.
        if (auto scheduler = localProcessManager()) scheduler->killTween(insurance_->name());
        insurance_->setAlpha(1);
        return;
    }
    fadeInsurance(0, 1, false);
}

void BlackjackSeat::hideInsurance(bool now) {
    // A marker already hidden is left alone; otherwise the fade would set its alpha to 1 first.
    if (!insurance_ || !insurance_->visible()) return;
    if (now) {
        if (auto scheduler = localProcessManager()) scheduler->killTween(insurance_->name());
        insurance_->setAlpha(0);
        insurance_->setVisible(false);
        return;
    }
    fadeInsurance(1, 0, true);
}

// Scatters a hand's cards: each gets a slightly random height and tilt as its final place and
// glides there from where it lay.
void BlackjackSeat::messUpCards(int handNumber) {
    auto hand = handAt(handNumber);
    if (!hand) return;
    for (int i = 0; i < hand->numCards(); ++i) {
        auto card = hand->getCard(i);
        Settings settings;
        // These values are the start of the glide and are read before the card is moved below.
        settings.set("card", Value(card))
            .set("x", Value(card->x()))
            .set("y", Value(card->y()))
            .set("startScaleX", Value(card->scaleX()))
            .set("startScaleY", Value(card->scaleY()))
            .set("startRotation", Value(card->rotation()))
            .set("duration", Value(SCATTER));
        card->setScale(1);
        // The caps keep the height below 20 and the tilt below 0.5 radians, about 29 degrees, even
        // if the random value reaches its upper bound.
        card->setPosition(FAN_STEP * i, std::min(MathUtil::randNumber(0, 20), 19.999));
        card->setRotation(std::min(MathUtil::randNumber(-0.5, 0.5), 0.499));
        std::make_shared<BasicCardFanAnimation>(settings.value(), localProcessManager())->play();
    }
}

}  // namespace lumi
