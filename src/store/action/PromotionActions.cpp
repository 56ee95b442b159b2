// The action table's entry points and the steps its flows share.

#include "store/action/PromotionActions.h"

#include <cmath>

#include "core/enum/ActionType.h"
#include "core/error/ErrorReporting.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/IChipSpinView.h"
#include "server/dataModel/PendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "store/action/PromotionActionFlows.h"
#include "store/dataModel/PromotionAction.h"

namespace lumi {

using Flows = PromotionActions::Flows;

// The table is static, so a returned row stays valid for the life of the program and callers may
// keep the pointer.
const Flows::Row* Flows::row(std::string_view type) {
    // The pop-up's skip entry says whether the action leads elsewhere. "open_gifting" and
    // "coming_soon" have no handler: the pop-up only closes.
    static const Row rows[] = {
        {ActionType::PURCHASE, nullptr, &Flows::purchase, false, false},
        {ActionType::OPEN_STORE, &Flows::openStore, &Flows::openStore, false, true},
        {ActionType::OPEN_CHALLENGES, &Flows::openChallenges, &Flows::openChallenges, false, true},
        {ActionType::OPEN_SUPER_WHEEL, &Flows::openSuperWheel, &Flows::openSuperWheel, false, true},
        {ActionType::OPEN_BANK, &Flows::openBank, &Flows::openBank, false, true},
        {ActionType::OPEN_TOURNAMENTS, &Flows::openTournaments, &Flows::openTournaments, false, true},
        {ActionType::OPEN_LOBBY, &Flows::openLobby, &Flows::openLobby, false, false},
        {ActionType::OPEN_LOBBY_GAME, &Flows::openLobby, &Flows::openLobby, false, false},
        {ActionType::PLAY_SLOTS, &Flows::playSlots, &Flows::playSlots, false, true},
        {ActionType::PLAY_VIDEOPOKER, &Flows::playVideoPoker, &Flows::playVideoPoker, false, true},
        {ActionType::PLAY_BLACKJACK, &Flows::playBlackjack, &Flows::playBlackjack, false, true},
        {ActionType::OPEN_PROMOTION, &Flows::openPromotion, &Flows::openPromotion, false, true},
        {ActionType::ACCEPT_TICKET, &Flows::acceptTicket, &Flows::acceptTicket, false, false},
        {ActionType::CLAIM_REWARD, &Flows::claimReward, nullptr, false, false},
        {ActionType::OPEN_URL, &Flows::openUrl, &Flows::openUrl, false, false},
        {ActionType::ENABLE_PUSH_NOTES, &Flows::enablePushNotifications, nullptr, false, false},
        {ActionType::FACEBOOK_CONNECT, &Flows::connect, &Flows::connect, true, false},
        {ActionType::ENTER_SWEEPSTAKES, &Flows::enterSweepstakes, nullptr, true, false},
        {ActionType::SHOW_AD, &Flows::showAd, &Flows::showAd, true, false},
        {ActionType::COMING_SOON, nullptr, nullptr, false, false},
    };
    // A plain search by exact text. Null means an unknown type, which callers must tell apart from
    // a known row whose handler is null.
    for (const Row& r : rows) {
        if (r.type == type) return &r;
    }
    return nullptr;
}

namespace {

// Handlers take the data by reference, so an action without data gets one shared empty object that
// outlives every call. Otherwise the reference is good only while the action lives.
const Object& dataOf(const PromotionAction& action) {
    static const Ref<Object> empty = Object::make();
    return action.data ? *action.data : *empty;
}

}  // namespace

// The state has to be owned by a shared pointer: the flows' callbacks are built on
// weak_from_this(), which would give an empty pointer otherwise.
PromotionActions::PromotionActions(std::weak_ptr<IPromotionActionHolder> holder,
                                   PromotionActionCollaborators collaborators)
    : flows_(std::make_shared<Flows>(std::move(holder), std::move(collaborators))) {}

PromotionActions::~PromotionActions() { dispose(); }

std::shared_ptr<PromotionActions> PromotionActions::create(std::weak_ptr<IPromotionActionHolder> holder, Injector& in) {
    return std::make_shared<PromotionActions>(std::move(holder), PromotionActionCollaborators::fromInjector(in));
}

void PromotionActions::press() {
    // The strong pointer also keeps the holder, and with it the table it owns, alive until this
    // call returns, even if the handler or the close makes others let go of it.
    auto holder = flows_->lockHolder();
    if (!holder || flows_->disposed || holder->acting()) return;
    const auto action = holder->action();
    if (!action) return;
    // Set before the handler runs, so that a flow which fails at once can clear it again. Set
    // afterwards, it would leave the action button dead.
    holder->setActing(true);
    const Flows::Row* row = Flows::row(action->type);
    // Its own flow closes the pop-up, or leaves it open and usable when it fails.
    if (row && row->flow) {
        (flows_.get()->*row->popup)(dataOf(*action));
        return;
    }
    // The handler comes before the close because it may still need the open pop-up, for instance
    // the button position that flyChips reads. PURCHASE and unknown types have no pop-up handler
    // and go straight to the close.
    if (row && row->popup) (flows_.get()->*row->popup)(dataOf(*action));
    flows_->closeHolder();
}

// Neither acting nor the row's flow mark matters here, since a card has nothing to close: its
// handler is simply called. A row with a null card handler, such as CLAIM_REWARD, does nothing.
void PromotionActions::select() {
    auto holder = flows_->lockHolder();
    if (!holder || flows_->disposed) return;
    const auto action = holder->action();
    if (!action) return;
    const Flows::Row* row = Flows::row(action->type);
    if (row && row->card) (flows_.get()->*row->card)(dataOf(*action));
}

bool PromotionActions::skipsRest(std::string_view type) {
    const Flows::Row* row = Flows::row(type);
    return row && row->skip;
}

// Safe to repeat: the destructor calls it again after the holder did, and the second call returns
// at once.
void PromotionActions::dispose() {
    Flows& f = *flows_;
    if (f.disposed) return;
    // Set first, so that a callback made by step() does nothing if one of the calls below triggers
    // it. The clean-up methods are called directly and do not test the flag, so they still run.
    f.disposed = true;
    f.endVideoFlows();
    // The challenge check of a confirmed connect still goes out with the queue's release.
    if (f.resumePending && f.c.checkChallengeProgress) f.c.checkChallengeProgress->dispatch();
    // With the flag down and the queue released here, the delayed connectResumed has nothing left
    // to do.
    f.resumePending = false;
    f.resumeQueue();
    while (f.spinners > 0) f.lowerSpinner();
    // Updates another part of the game paused stay paused.
    if (f.heldUpdates) f.releaseUpdates();
}

bool PromotionActions::disposed() const { return flows_->disposed; }
bool PromotionActions::videoShowing() const { return flows_->videoRunning; }
int PromotionActions::videoRetries() const { return flows_->retries; }
bool PromotionActions::queuePaused() const { return flows_->pausedQueue; }

// --- shared steps -------------------------------------------------------------------------

Flows::Flows(std::weak_ptr<IPromotionActionHolder> h, PromotionActionCollaborators collaborators)
    : holder(std::move(h)), c(std::move(collaborators)) {}

std::shared_ptr<IPromotionActionHolder> Flows::lockHolder() const { return holder.lock(); }

bool Flows::isPopup() const {
    auto h = lockHolder();
    return h && h->holderKind() == IPromotionActionHolder::Kind::Popup;
}

// Callbacks can outlive the table, so they hold the state weakly. The lock keeps it alive while
// the method runs, and the disposed test covers a table that has ended but is not yet destroyed.
std::function<void()> Flows::step(void (Flows::*method)()) {
    return [weak = weak_from_this(), method] {
        auto self = weak.lock();
        if (self && !self->disposed) ((*self).*method)();
    };
}

std::function<void(const std::vector<Value>&)> Flows::serviceStep(void (Flows::*method)()) {
    // The service's values are dropped; a step that needs an answer reads it from the models or
    // services instead.
    return [call = step(method)](const std::vector<Value>&) { call(); };
}

void Flows::raiseSpinner() {
    // Counted even when there is no signal, so raises and lowers stay paired and dispose can lower
    // exactly what is still up.
    ++spinners;
    if (c.showSpinner) c.showSpinner->dispatch();
}

// Only a spinner these flows raised is lowered: another owner's stays up.
void Flows::lowerSpinner() {
    // Lets a failure path call this without knowing how far it got: a declined connect offer
    // arrives here with no spinner raised.
    if (spinners == 0) return;
    --spinners;
    if (c.hideSpinner) c.hideSpinner->dispatch();
}

void Flows::holdUpdates() {
    // The flag is how dispose tells a hold made by these flows from one made elsewhere.
    heldUpdates = true;
    if (c.players) c.players->setDisablePlayerUpdate(true);
}

void Flows::releaseUpdates() {
    heldUpdates = false;
    if (c.players) c.players->setDisablePlayerUpdate(false);
}

// A queue paused by someone else stays so: only this table's own pause is lifted.
void Flows::pauseQueue() {
    // If the queue is already paused, pausedQueue stays false, and the later resumeQueue leaves
    // that pause alone.
    if (!c.popupQueue || pausedQueue || c.popupQueue->paused()) return;
    c.popupQueue->setPaused(true);
    pausedQueue = true;
}

void Flows::resumeQueue() {
    if (!pausedQueue) return;
    // Cleared before the queue is released, so a call that comes back here during the release
    // finds nothing to lift.
    pausedQueue = false;
    if (c.popupQueue) c.popupQueue->setPaused(false);
}

void Flows::closeHolder() {
    if (auto h = lockHolder()) h->close();
}

void Flows::clearActing() {
    if (auto h = lockHolder()) h->setActing(false);
}

void Flows::showBox(const std::string& title, const std::string& message, std::function<void()> onButton,
                    const std::string& button) {
    auto box = std::make_shared<MessageBoxData>();
    box->title = title;
    box->message = message;
    box->button1Text = button;
    // Without a step the action stays unset, and the button runs nothing of these flows.
    if (onButton) box->callbackAction1 = FunctionValue::ofAction(std::move(onButton));
    dispatchBox(box);
}

void Flows::dispatchBox(const std::shared_ptr<MessageBoxData>& box) {
    if (c.messageBox) c.messageBox->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
}

// The flight outlives the holder (the pop-up closes as it starts): its end holds the services.
void Flows::flyChips(double chips) {
    auto h = lockHolder();
    const Point start = h ? h->actionButtonCentre() : Point{};
    // The balance the flight counts up to: with 1000 chips and a reward of 250 it is 1250. Nothing
    // is booked yet.
    const double total = (c.player ? c.player->chips() : 0) + chips;
    // From here the landing turns updates back on. Were the flag left set, dispose would do so as
    // the pop-up closes, while the chips are still in the air.
    heldUpdates = false;
    // The balance is read again on landing, so a change during the flight is kept: if 1000 has
    // become 900, a reward of 250 books 1150, not the 1250 computed at the start.
    auto land = [players = c.players, player = c.player, chips] {
        if (players) players->setDisablePlayerUpdate(false);
        if (player) player->setChips(player->chips() + chips);
    };
    if (auto spin = IChipSpinView::instance()) spin->playToControls(total, start, std::move(land));
    else land();
}

void Flows::claim(const std::shared_ptr<PendingReward>& reward) {
    // The reward leaves the player's model right after it is handed to the service; this method
    // does not wait for an answer.
    if (c.viral) c.viral->acceptPendingReward(reward);
    if (c.player) c.player->removePendingReward(reward);
}

void Flows::delay(std::function<void()> call, double seconds, std::string_view name) {
    auto h = lockHolder();
    auto scheduler = h ? h->scheduler() : nullptr;
    // A step that never ran would leave the flow hanging: without a scheduler it runs now.
    if (!scheduler) {
        report("no scheduler for a delayed step of the promotion's action");
        // This runs before delay() returns, so a caller must set the state its step reads
        // beforehand, as connectConfirmed does with resumePending.
        call();
        return;
    }
    scheduler->delayCallNamed(std::move(call), seconds, name);
}

void Flows::report(const std::string& message) const {
    ErrorReporting::current().reportClientError("PromotionActionError", message, std::nullopt, std::nullopt,
                                              Value::null());
}

}  // namespace lumi
