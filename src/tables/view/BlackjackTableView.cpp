/*
 * Runs the blackjack screen. The constructor attaches the control bar, layoutComplete gathers the
 * variables, named elements, card pool and two seats, and from then on the table operations find
 * their seat through seat() and pass the call on. The shuffle banner is a chain of its own: open,
 * hold, fade, with its tweens registered on the screen's scheduler under the banner's name.
 * onDispose empties the pool and the seats, so later calls by seat number find none.
 */
#include "tables/view/BlackjackTableView.h"

#include "core/schedule/MiniProcessManager.h"
#include "platform/error/Error.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "tables/layout/extensions/BlackjackCard.h"
#include "tables/layout/extensions/BlackjackSeat.h"
#include "tables/view/BlackjackControlsView.h"

namespace lumi {
namespace {

// A function-local static is built on first use, so start-up order does not matter. One maker
// serves every table in the process, and a change reaches only tables constructed afterwards,
// because only the constructor reads it.
BlackjackTableView::ControlsMaker& controlsMaker() {
    static BlackjackTableView::ControlsMaker maker;
    return maker;
}

}  // namespace

void BlackjackTableView::setControlsMaker(ControlsMaker maker) { controlsMaker() = std::move(maker); }

BlackjackTableView::BlackjackTableView(std::shared_ptr<TableSpec> spec) : spec_(std::move(spec)) {
    setName(std::string(SCREEN_NAME));
    setLayoutName(std::string(LAYOUT_NAME));
    // Runs while the view is still under construction: no shared pointer owns it yet and the seats
    // are empty, so a maker may keep the reference but must not ask for shared ownership or a
    // seat. A maker that returns null leaves the table without a control bar.
    controlsView_ = controlsMaker() ? controlsMaker()(*this) : std::make_shared<BlackjackControlsView>(*this);
    if (controlsView_) addSubView(std::string(CONTROLS_HOST), controlsView_);
}

BlackjackTableView::~BlackjackTableView() = default;

std::shared_ptr<BlackjackControlsView> BlackjackTableView::controls() const {
    return std::dynamic_pointer_cast<BlackjackControlsView>(controlsView_);
}

std::shared_ptr<DisplayObject> BlackjackTableView::required(std::string_view name) {
    auto control = getControl(name);
    if (!control) throw Error("BlackjackTableView: the layout has no \"" + std::string(name) + "\"");
    return control;
}

// The first bundle whose "Variables" holds an object wins; null bundles, missing entries and JSON
// of another type are passed over. With no match the result is an empty object, so readers get an
// object either way.
Value BlackjackTableView::readVariables() const {
    for (const auto& [name, bundle] : resourceBundles()) {
        if (const auto json = bundle ? bundle->getJSON("Variables") : nullptr; json && json->data().asObject())
            return json->data();
    }
    return Value(Object::make());
}

// The seats come last because takeSeats hands them this view: by then its variables, deal and
// discard points and card pool are ready to be read. A throw from one step leaves the later ones
// undone.
void BlackjackTableView::layoutComplete() {
    variables_ = readVariables();
    dealSource_ = required("DealSource");
    discardDest_ = required("DiscardDest");
    shuffling_ = required(SHUFFLING);
    shuffling_->setVisible(false);
    fillCardPool();
    takeSeats();
}

void BlackjackTableView::fillCardPool() {
    for (int i = 0; i < CARD_POOL_SIZE; ++i) {
        // Kept out of the template cache: the pool, not the screen's removal, owns them.
        auto card = std::dynamic_pointer_cast<BlackjackCard>(instantiateStyle(CARD_TEMPLATE, nullptr, false, false));
        if (!card) throw Error("BlackjackTableView: the template \"Card\" is not a BlackjackCard");
        card->setAssetMediator(assetMediator());
        cardPool_.put(std::move(card));
    }
}

// Three layouts fail the check below alike: a group that is not a container, an empty one, and one
// whose first child is of another type. A missing group already throws in required.
std::shared_ptr<BlackjackSeat> BlackjackTableView::firstSeatOf(std::string_view group) {
    const auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(required(group));
    auto seat = holder && holder->numChildren() > 0 ? std::dynamic_pointer_cast<BlackjackSeat>(holder->getChildAt(0))
                                                    : nullptr;
    if (!seat) throw Error("BlackjackTableView: the first child of \"" + std::string(group) + "\" is not a seat");
    return seat;
}

void BlackjackTableView::takeSeats() {
    // sharedFromThis gives a base-class pointer, and the seat interface is a separate base of this
    // class, so a dynamic cast has to cross over to it. The result shares ownership with the
    // screen's other pointers.
    auto self = std::dynamic_pointer_cast<IBlackjackTableView>(std::static_pointer_cast<BaseLayoutView>(sharedFromThis()));
    auto dealer = firstSeatOf("Dealer");
    auto player = firstSeatOf("Player");
    dealer->setName("DealerSeat");
    dealer->setTableView(self);
    dealer->setIsDealer(true);
    dealer->hideInsurance(true);
    player->setName("PlayerSeat");
    player->setTableView(self);
    player->hideInsurance(true);
    seats_ = {dealer, player};
    dealer->clear();
    player->clear();
}

void BlackjackTableView::onDispose() {
    while (auto card = cardPool_.get()) card->dispose();
    seats_ = {};
}

// The range test runs on the signed number, before the cast: -1 cast to size_t would become a huge
// index. A valid number also gives null before layoutComplete and after onDispose, so callers must
// test the result.
std::shared_ptr<BlackjackSeat> BlackjackTableView::seat(int32_t seatNumber) const {
    if (seatNumber < 0 || seatNumber >= SEAT_COUNT) return nullptr;
    return seats_[static_cast<std::size_t>(seatNumber)];
}

// --- forwarding --------------------------------------------------------------------------

int BlackjackTableView::getNextCardIndex(int32_t s, int32_t hand) const {
    const auto target = seat(s);
    return target ? target->getNextCardIndex(hand) : 0;
}

std::shared_ptr<BlackjackCard> BlackjackTableView::getCard(int32_t s, int32_t hand, int cardIndex) {
    const auto target = seat(s);
    return target ? target->getCard(hand, cardIndex) : nullptr;
}

void BlackjackTableView::setMeter(int32_t s, int32_t hand, int value) {
    if (auto target = seat(s)) target->setMeter(hand, value);
}

void BlackjackTableView::clearMeter(int32_t s, int32_t hand) {
    if (auto target = seat(s)) target->clearMeter(hand);
}

void BlackjackTableView::colorMeter(int32_t s, int32_t hand, uint32_t color) {
    if (auto target = seat(s)) target->colorMeter(hand, color);
}

void BlackjackTableView::clearResult(int32_t s, int32_t hand) {
    if (auto target = seat(s)) target->clearResult(hand);
}

// The completion either moves into the seat or is called here. Without a seat it runs before
// clearSeat returns, so a caller must have its own state ready before the call. dealCard,
// replaceCard, splitHand and dealerCheckCard follow the same pattern.
void BlackjackTableView::clearSeat(int32_t s, Completion onComplete) {
    if (auto target = seat(s)) {
        target->clear(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void BlackjackTableView::clearCard(int32_t s, int32_t hand, int cardIndex) {
    if (auto target = seat(s)) target->clearCard(hand, cardIndex);
}

void BlackjackTableView::clearCards(int32_t s) {
    if (auto target = seat(s)) target->clearCards();
}

void BlackjackTableView::showInsurance(int32_t s) {
    if (auto target = seat(s)) target->showInsurance();
}

void BlackjackTableView::hideInsurance(int32_t s) {
    if (auto target = seat(s)) target->hideInsurance();
}

void BlackjackTableView::dealCard(int32_t s, int32_t hand, std::string_view card, bool hasSplit, Completion onComplete) {
    if (auto target = seat(s)) {
        target->dealCard(hand, card, hasSplit, std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void BlackjackTableView::replaceCard(int32_t s, int32_t hand, int cardIndex, bool instant, std::string_view card,
                                     Completion onComplete) {
    if (auto target = seat(s)) {
        target->replaceCard(hand, cardIndex, instant, card, std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void BlackjackTableView::splitHand(int32_t s, int32_t hand, int32_t newHand, std::string_view card,
                                   Completion onComplete) {
    if (auto target = seat(s)) {
        target->splitHand(hand, newHand, card, std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void BlackjackTableView::dealerCheckCard(int32_t s, Completion onComplete) {
    if (auto target = seat(s)) {
        target->dealerCheckCard(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void BlackjackTableView::messUpCards(int32_t s, int32_t hand) {
    if (auto target = seat(s)) target->messUpCards(hand);
}

void BlackjackTableView::sortHands(int32_t s) {
    if (auto target = seat(s)) target->sortHands();
}

void BlackjackTableView::displayResult(int32_t s, int32_t hand, std::string_view text) {
    if (auto target = seat(s)) target->displayResult(hand, text);
}

void BlackjackTableView::displayWin(int32_t s, int32_t hand, double amount) {
    if (auto target = seat(s)) target->displayWin(hand, amount);
}

void BlackjackTableView::showTurnIndicator(int32_t s, int32_t hand) {
    if (auto target = seat(s)) target->showTurnIndicator(hand);
}

void BlackjackTableView::hideTurnIndicator(int32_t s, int32_t hand) {
    if (auto target = seat(s)) target->hideTurnIndicator(hand);
}

void BlackjackTableView::clearTurnIndicator(int32_t s, int32_t hand) {
    if (auto target = seat(s)) target->clearTurnIndicator(hand);
}

// --- the shuffle banner ------------------------------------------------------------------

void BlackjackTableView::playSound(std::string_view id) {
    if (auto sounds = localSoundManager()) sounds->play(id);
}

void BlackjackTableView::shuffle(Completion onComplete) {
    playSound("Card_Shuffle");
    showShuffling(std::move(onComplete));
}

// The opening and the fade share one tween name, the banner's, so a single kill stops whichever is
// running. A null result means onComplete, if given, has already been called, and the caller must
// return without calling it again; otherwise it is still the caller's to pass on.
std::shared_ptr<MiniProcessManager> BlackjackTableView::stopShuffling(const Completion& onComplete) {
    auto scheduler = viewProcessManager();
    if (!shuffling_ || !scheduler) {
        if (onComplete) onComplete();
        return nullptr;
    }
    scheduler->killTween(shuffling_->name());
    return scheduler;
}

void BlackjackTableView::showShuffling(Completion onComplete) {
    auto scheduler = stopShuffling(onComplete);
    if (!scheduler) return;
    const std::string id = shuffling_->name();
    // hideShuffling leaves the banner invisible with alpha 0, so both are reset before scaleX
    // grows from 0 to 1.
    shuffling_->setVisible(true);
    shuffling_->setAlpha(1);
    shuffling_->setScaleX(0);
    // The callbacks hold the view weakly, so a waiting tween or delayed call does not keep a
    // closed screen alive.
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    TweenVars vars;
    vars.set("scaleX", 1).withEase(Ease::linear());
    vars.on(TweenEvent::Complete, [weak, onComplete = std::move(onComplete)](Animation&, const ValueList&) {
        auto view = std::dynamic_pointer_cast<BlackjackTableView>(weak.lock());
        auto scheduler = view ? view->viewProcessManager() : nullptr;
        if (!scheduler) return;
        // The hold starts only when the opening has ended, and the fade when the hold has; the
        // three lengths 0.125, 0.75 and 0.25 add up to 1.125.
        scheduler->delayCall(
            [weak, onComplete] {
                if (auto screen = std::dynamic_pointer_cast<BlackjackTableView>(weak.lock()))
                    screen->hideShuffling(onComplete);
            },
            SHUFFLE_HOLD);
    });
    scheduler->addTween(id, TweenClock::global().to(TweenTarget(shuffling_), SHUFFLE_OPEN, std::move(vars)));
}

void BlackjackTableView::hideShuffling(Completion onComplete) {
    auto scheduler = stopShuffling(onComplete);
    if (!scheduler) return;
    const std::string id = shuffling_->name();
    std::weak_ptr<DisplayObject> banner = shuffling_;
    TweenVars vars;
    vars.set("alpha", 0).withEase(Ease::linear());
    vars.on(TweenEvent::Complete, [banner, onComplete = std::move(onComplete)](Animation&, const ValueList&) {
        // Hidden before onComplete runs: a completion that starts the next shuffle makes the
        // banner visible, and hiding it afterwards would undo that.
        if (auto b = banner.lock()) b->setVisible(false);
        if (onComplete) onComplete();
    });
    scheduler->addTween(id, TweenClock::global().to(TweenTarget(shuffling_), SHUFFLE_FADE, std::move(vars)));
}

}  // namespace lumi
