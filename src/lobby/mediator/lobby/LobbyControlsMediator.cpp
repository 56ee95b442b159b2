// The lobby HUD's wiring, buttons, deals and buy areas, bank and missions icons, level and
// number format, and the connect offer.

#include "lobby/mediator/lobby/LobbyControlsMediator.h"

#include <algorithm>
#include <cmath>

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "core/model/MessageBoxData.h"
#include "core/record/ClassInfo.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowMultiLevelUpSignal.h"
#include "core/controller/IStatsController.h"
#include "core/model/DelayedEventsModel.h"
#include "core/service/IProductStoreService.h"
#include "core/service/IViralService.h"
#include "server/service/IEncryptedStorage.h"
#include "core/util/DeviceProfile.h"
#include "core/util/PopupQueue.h"
#include "lobby/service/IPrizeWheelService.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "screen/util/IOdometer.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/dataModel/BankData.h"
#include "server/dataModel/Challenge.h"
#include "server/dataModel/spec/FreeChipSpec.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/util/ActiveExperiments.h"

namespace lumi {
namespace {

// The values come in pairs, and inject() picks the second of a pair when "isPMX" is true.
constexpr double kXpBarMinWidth = 80;
constexpr double kPmxXpBarMinWidth = 50;
constexpr double kListStart = 370;
constexpr double kPmxListStart = 200.5;
// The part of "PlayerChipsMeter" the chip counter leaves to the meter's icon and ends.
constexpr double kChipsMeterInset = 155;

void setShown(const std::shared_ptr<DisplayObject>& control, bool shown) {
    if (control) control->setVisible(shown);
}

// The skeleton interface has no visibility of its own here, so the element is cast to a display
// object; one that is null or no display object is left alone.
void setShown(const std::shared_ptr<ISkeletalAnimationElement>& skeleton, bool shown) {
    if (auto control = std::dynamic_pointer_cast<DisplayObject>(skeleton)) control->setVisible(shown);
}

// A record's field by name, none when its class has no such field.
std::optional<Value> fieldOf(const Record& record, std::string_view name) {
    // Walks from the record's own class up through its superclasses, so the most derived readable
    // field wins. A field without a getter is passed over and the search goes on.
    for (const ClassInfo* info = &record.reflectedClass(); info; info = info->superclass()) {
        for (const FieldInfo& field : info->ownFields()) {
            if (field.name == name && field.get) return field.get(record);
        }
    }
    return std::nullopt;
}

// Complete and collected: nothing left for the missions icon to call attention to.
bool challengeSettled(const std::shared_ptr<Challenge>& challenge) {
    // A missing challenge counts as settled, so it cannot set off the missions icon by itself.
    if (!challenge) return true;
    const std::optional<Value> complete = fieldOf(*challenge, "isComplete");
    const std::optional<Value> reward = fieldOf(*challenge, "reward");
    // A challenge without an "isComplete" field is unsettled. A complete one with its reward still
    // present is unsettled too; once the reward is null or absent it is settled.
    return complete && Coercion::toBoolean(*complete) && (!reward || reward->isNullish());
}

// The entry may sit in a plain object or in a dictionary; any other value gives an empty result.
Value defaultEntry(const Value& dictionary) {
    if (const auto object = dictionary.asObject()) return object->get("default");
    if (const auto map = dictionary.asDictionary()) return map->get(Value("default"));
    return Value();
}

}  // namespace

void LobbyControlsMediator::inject(Injector& in) {
    ControlsMediator::inject(in);
    in.fill(specs_);
    in.fill(players_);
    in.fill(scheduler_);
    in.fill(wheelRequests_);
    in.fill(messageBox_);
    in.fill(showDailyWheel_, "ShowDailyPrizeWheelSignal");
    in.fill(showSuperWheel_, "ShowSuperWheelSignal");
    in.fill(showBank_, "ShowBankSignal");
    in.fill(showChallenges_, "ShowChallengesSignal");
    in.fill(playerDataCommand_, "PlayerDataCommandSignal");
    in.fill(promotionsUpdated_, "PromotionsUpdatedSignal");
    in.fill(bankPurchased_, "BankPurchasedSignal");
    in.fill(checkChallengeProgress_, "CheckChallengeProgressSignal");
    in.fill(interactivity_, "isInteractive");
    in.fill(stats_);
    in.fill(storage_);
    in.fill(productStore_);
    in.fill(viral_);
    in.fill(delayedEvents_);
    in.fill(showMultiLevelUp_, "ShowMultiLevelUpSignal");
    Value pmx;
    // Without an "isPMX" binding the flag keeps its default, and the widths below follow from it.
    if (in.fill(pmx, "isPMX")) isPMX_ = pmx.asBool().value_or(false);
    xpQueue().minimumWidth = isPMX_ ? kPmxXpBarMinWidth : kXpBarMinWidth;
    listStartPosition_ = isPMX_ ? kPmxListStart : kListStart;
    if (specs_) {
        gameSettings_ = specs_->getSpecAs<GameSettings>("GameSettings", 1);
        freeChips_ = specs_->getSpecAs<FreeChipSpec>("FreeChipSpec", 1);
    }
}

std::shared_ptr<BaseLayoutView> LobbyControlsMediator::getView() { return injectedView<LobbyControlsView>(); }

std::shared_ptr<LobbyControlsView> LobbyControlsMediator::lobbyControls() const {
    return std::dynamic_pointer_cast<LobbyControlsView>(screen());
}

// Binds a step to a weak reference, so listeners and delayed calls that outlive the controller do
// nothing.
std::function<void()> LobbyControlsMediator::alive(void (LobbyControlsMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step] {
        if (auto self = std::static_pointer_cast<LobbyControlsMediator>(weak.lock())) ((*self).*step)();
    };
}

// Adds a listener on each call, so callers that can run repeatedly need their own guard, as
// bankWired_ is for the bank button.
void LobbyControlsMediator::wire(const char* button, void (LobbyControlsMediator::*step)()) {
    addButtonListeners(button, ListenerManager::eventListener([call = alive(step)](Event&) { call(); }));
}

void LobbyControlsMediator::onMediatorRegister() {
    auto view = lobbyControls();
    if (!view) return;
    addControlSignalListener(*view->onFirstStartSignal(), ListenerManager::signalListener(
                                                              [call = alive(&LobbyControlsMediator::markStarted)](
                                                                  const ValueList&) { call(); }));
}

void LobbyControlsMediator::layoutComplete() {
    ControlsMediator::layoutComplete();
    laidOut_ = true;
    // The arrival needs both the finished layout and the view's first start, which may come in
    // either order. Whichever comes second calls beginArrival(), here or in markStarted().
    if (started_) beginArrival();
}

void LobbyControlsMediator::markStarted() {
    started_ = true;
    if (laidOut_) beginArrival();
}

void LobbyControlsMediator::onMediatorRemove() {
    // A pause nobody else would release would hold every later screen's pop-ups.
    if (queueHolds_ != 0 && popupQueue()) popupQueue()->setPaused(false);
    queueHolds_ = 0;
}

// The arrival and the connect box each hold the queue; it resumes when neither does.
void LobbyControlsMediator::setQueuePaused(bool paused, QueueHold hold) {
    // Only a change between no hold and some hold reaches the queue. If the arrival pauses it and
    // the connect box then adds its hold, the second call just sets a bit; releasing one of them
    // clears a bit, and releasing the other resumes the queue. Holds are bits, not counts, so
    // pausing twice with the same hold is undone by one release.
    const unsigned before = queueHolds_;
    if (paused) {
        queueHolds_ |= hold;
    } else {
        queueHolds_ &= ~static_cast<unsigned>(hold);
    }
    if (popupQueue() && (before == 0) != (queueHolds_ == 0)) popupQueue()->setPaused(queueHolds_ != 0);
}

// --- Buttons ---

void LobbyControlsMediator::openSuperWheel() { queuePopup(SUPER_WHEEL_POPUP, showSuperWheel_); }

void LobbyControlsMediator::openChallenges() { queuePopup(CHALLENGES_POPUP, showChallenges_); }

void LobbyControlsMediator::openBank() { queuePopup(BANK_POPUP, showBank_); }

void LobbyControlsMediator::openDeals() {
    // Checked again at the press, since the promotions may have changed after the button was
    // shown.
    if (dealsExist()) queuePromotions(DEALS_POPUP, DEALS_TRIGGER);
}

void LobbyControlsMediator::queuePromotions(const char* name, const char* trigger, bool withGameType) {
    if (!popupQueue()) return;
    // The entry may run long after it is queued, so the service is held weakly. The trigger is
    // captured as a bare pointer and must outlive the entry, as a string constant does.
    std::weak_ptr<IPromotionsService> promotions = promotionsService();
    popupQueue()->enqueue(name, [promotions, trigger, withGameType](PopupQueue::Done done) {
        auto service = promotions.lock();
        if (service && withGameType) {
            // The bust check on: a player back from a game with too few chips to play is offered
            // what helps.
            service->showPromotionsWithGameType(trigger, true, std::move(done));
        } else if (service) {
            service->showPromotions(trigger, std::move(done));
        } else {
            // With the service gone the entry must still report itself done, or the queue would
            // stop at it.
            done();
        }
    });
}

// --- Deals and buy areas ---

bool LobbyControlsMediator::dealsExist() const {
    return promotionsService() && promotionsService()->hasPromotionsWithTrigger(DEALS_TRIGGER);
}

void LobbyControlsMediator::setUpBuyButtons() {
    ControlsMediator::setUpBuyButtons();
    refreshDeals();
}

void LobbyControlsMediator::refreshDeals() {
    auto view = lobbyControls();
    if (!view) return;
    const bool deals = dealsExist();
    for (const auto& button : view->dealButtons()) button->setVisible(deals);
    // This method can run many times; the flag keeps a press from queuing the deals once per
    // refresh.
    if (deals && !dealsWired_) {
        dealsWired_ = true;
        auto pressed = ListenerManager::eventListener([call = alive(&LobbyControlsMediator::openDeals)](Event&) { call(); });
        for (const auto& button : view->dealButtons()) {
            listenerManager().addEventListener(*button, ui::Button::TRIGGERED, pressed);
        }
    }
    for (const auto& skeleton : view->dealButtonSkeletons()) {
        if (deals) {
            // An earlier refresh without deals may have hidden the skeleton, so it is shown again
            // before its idle loop starts.
            setShown(skeleton, true);
            if (skeleton->hasAnimation("Deal_Idle_Anim")) skeleton->playAnimation("Deal_Idle_Anim", true);
        } else if (skeleton->hasAnimation("Deal_Off_Anim")) {
            // Without deals a skeleton that has an "off" animation stays visible and plays it
            // once; one that lacks it is hidden.
            skeleton->playAnimation("Deal_Off_Anim", false);
        } else {
            setShown(skeleton, false);
        }
    }
    // The deal area and the buy area replace each other, so exactly one of the two is asked to
    // show.
    setShown(view->dealArea(), deals);
    setShown(view->buyArea(), !deals);
}

void LobbyControlsMediator::playBuyButtonSkeleton() {
    auto view = screen();
    if (!view) return;
    auto scheduler = localProcessManager();
    // Both teases are stopped, not just the one about to play: deals may have come or gone since
    // the last run, and the other tease could still be running.
    if (scheduler) {
        scheduler->killTween(DEAL_BUY_TEASE);
        scheduler->killTween(BUY_TEASE);
    }
    const char* tease = dealsExist() ? DEAL_BUY_TEASE : BUY_TEASE;
    auto animation = view->playAnimation(tease);
    // Registered under its own name, which is what the kill above looks for on the next run.
    if (animation && scheduler) scheduler->addTween(tease, animation);
}

// --- Bank and missions ---

void LobbyControlsMediator::refreshBank() {
    auto view = lobbyControls();
    const auto bank = player() ? player()->chipBank() : nullptr;
    // With no bank, or no chips in it, nothing changes: the button stays unwired and the icon is
    // left as it was.
    if (!view || !bank || !(bank->chips > 0)) return;
    if (view->bankButton() && !bankWired_) {
        bankWired_ = true;
        wire("BankButton", &LobbyControlsMediator::openBank);
    }
    if (const auto& icon = view->bankIcon()) {
        setShown(icon, true);
        // The idle loop marks a full bank. With a maximum of 500 chips, 500 start the loop and 499
        // reset the icon.
        if (bank->chips >= bank->maxChips) {
            icon->playAnimation("Bank_Idle_Anim", true);
        } else {
            icon->reset();
        }
    }
}

void LobbyControlsMediator::refreshMissions() {
    auto view = lobbyControls();
    if (!view || !view->missionsIcon() || !player()) return;
    const auto& challenges = player()->dailyChallenges;
    // One unsettled challenge is enough for the animation. An empty list also ends here, as all_of
    // is true for it.
    if (std::all_of(challenges.begin(), challenges.end(), challengeSettled)) return;
    view->missionsIcon()->playAnimation("Missions_Idle_Anim", true);
}

// --- Level, number format and the connect offer ---

void LobbyControlsMediator::onLevelChanged(double level) {
    // Besides the base class's work, updates the chips promised for connecting. The amount is
    // looked up in the game settings' migration bonus by the player's experiment tags; without a
    // player or experiment model an empty tag list is used.
    ControlsMediator::onLevelChanged(level);
    auto view = lobbyControls();
    if (!view || !view->facebookConnectOdometer()) return;
    const Value bonuses = gameSettings_ ? gameSettings_->migrationChipsBonus : Value();
    static const std::vector<std::string> noTags;
    const auto experiments = player() ? player()->experimentModel() : nullptr;
    const Value promised = ActiveExperiments::getVariantValue(experiments ? experiments->tags() : noTags,
                                                              ActiveExperiments::MIGRATION_CHIPS_BONUS, bonuses,
                                                              defaultEntry(bonuses));
    // A missing bonus shows as 0, and so does one that converts to NaN or infinity, which the
    // odometer should not be given.
    const double chips = promised.isNullish() ? 0 : Coercion::toNumber(promised);
    view->facebookConnectOdometer()->setValue(std::isfinite(chips) ? chips : 0);
}

void LobbyControlsMediator::onDeviceProfileChanged(const DeviceProfile* profile) {
    // Null stands for the device's current profile. If that is null as well, the counter takes the
    // "Million" abbreviation like a narrow device.
    if (!profile) profile = DeviceProfile::current();
    auto view = lobbyControls();
    if (!view || !view->playerChipsAmount()) return;
    const auto& counter = view->playerChipsAmount();
    auto formatter = std::make_shared<DefaultNumberFormatter>();
    formatter->setAbbreviation(profile && profile->isWide() ? "Trillion" : "Million");
    counter->setFormatter(formatter);
    if (view->playerChipsMeter()) {
        if (auto shown = std::dynamic_pointer_cast<DisplayObject>(counter)) {
            // A meter 400 wide leaves 245 for the counter.
            shown->setWidth(view->playerChipsMeter()->width() - kChipsMeterInset);
        }
    }
    // The balance is written again last, when the new formatter and width are in place; without a
    // player it is 0.
    counter->setValue(player() ? player()->tableBalance() : 0);
}

void LobbyControlsMediator::refreshFacebookConnect() {
    auto view = lobbyControls();
    if (!view) return;
    // A guest who has not migrated sees the button and the reward, a guest who has sees the button
    // alone, and other players see neither.
    const bool guest = playerIsGuest();
    setShown(view->facebookButtonGroup(), guest);
    setShown(view->facebookReward(), guest && !playerHasMigrated());
}

void LobbyControlsMediator::onLoginSuccess() {
    // The hold is taken before the box is dispatched, so queued pop-ups cannot start over it.
    // afterConnectBox() gives it back, or onMediatorRemove() if the screen goes first.
    setQueuePaused(true, CONNECT_HOLD);
    auto box = std::make_shared<MessageBoxData>();
    box->messageBoxType = std::string(MessageBoxType::SCROLL_TEXT);
    box->title = CONNECTED_TITLE;
    box->message = CONNECTED_MESSAGE;
    box->button1Text = "OK";
    // The box can outlive this screen, so its callback holds the controller weakly.
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    box->callbackAction1 = FunctionValue::ofAction([weak] {
        auto self = std::static_pointer_cast<LobbyControlsMediator>(weak.lock());
        auto scheduler = self ? self->localProcessManager() : nullptr;
        // The follow-up runs half a second after the box's button, on the screen's own process
        // manager.
        if (scheduler) scheduler->delayCall(self->alive(&LobbyControlsMediator::afterConnectBox), 0.5);
    });
    if (messageBox_) messageBox_->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
    ControlsMediator::onLoginSuccess();
    refreshFacebookConnect();
}

void LobbyControlsMediator::afterConnectBox() {
    auto view = lobbyControls();
    if (auto lobby = view ? view->lobbyView() : nullptr) {
        // The login may have changed what the cards show, so the list's items are updated before
        // the page change is announced.
        if (lobby->list() && lobby->list()->dataProvider()) lobby->list()->dataProvider()->updateAll();
        lobby->pageChangedSignal()->dispatch();
    }
    if (checkChallengeProgress_) checkChallengeProgress_->dispatch();
    offerLoginPromotions();
    // Released last, so the queue stays paused while the lobby is refreshed and the login
    // promotions are offered.
    setQueuePaused(false, CONNECT_HOLD);
}

}  // namespace lumi
