/*
 * Connects a HUD bar's controls to the player model, the pop-up queue and the login services. Once
 * the layout is complete, layoutComplete reads the level table, attaches the listeners and pushes
 * the model's current values through the same hooks that later signals call, so the first display
 * and later updates share one path. Work that ends later, such as a button press, a bar animation
 * or a login, comes back through callbacks holding the mediator weakly. Most collaborators and
 * controls are tested before use, so a bar lacking one skips that step.
 */
#include "controls/mediator/ControlsMediator.h"

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "controls/view/ControlsView.h"
#include "core/model/MessageBoxData.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IFacebookService.h"
#include "core/signals/DeviceProfileChangedSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/util/DeviceProfileValue.h"
#include "core/util/PopupQueue.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceTypes.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "server/model/LoginModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ILoginService.h"
#include "server/service/IPlayerService.h"

namespace lumi {

void ControlsMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(player_);
    in.fill(login_);
    in.fill(specs_);
    in.fill(facebook_);
    in.fill(loginService_);
    in.fill(playerService_);
    in.fill(resources_);
    in.fill(deviceProfileChanged_, "DeviceProfileChanged");
    in.fill(refreshFacebookConnect_, "RefreshFacebookConnectSignal");
    in.fill(showSpinner_, "ShowSpinnerSignal");
    in.fill(hideSpinner_, "HideSpinnerSignal");
    in.fill(messageBox_);
    in.fill(showStore_, "ShowStoreSignal");
    in.fill(showMenu_, "ShowControlsMenuSignal");
}

std::shared_ptr<BaseLayoutView> ControlsMediator::getView() { return injectedView<ControlsView>(); }

std::shared_ptr<ControlsView> ControlsMediator::controlsView() const {
    return std::dynamic_pointer_cast<ControlsView>(screen());
}

// Wraps a step for a callback that may outlive the mediator. Locking the weak pointer also keeps
// the mediator alive until the step returns. The call goes through a member pointer, so for a
// virtual step a HUD bar's override runs even though the base method was named.
std::function<void()> ControlsMediator::whileAlive(void (ControlsMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step] {
        if (auto self = std::static_pointer_cast<ControlsMediator>(weak.lock())) ((*self).*step)();
    };
}

// The order matters: the level table and the spark's offset must be set before onXpChanged, which
// computes the fraction from the one and places the spark with the other.
void ControlsMediator::layoutComplete() {
    if (specs_) levelSpec_ = specs_->getSpecAs<LevelSpec>("LevelSpec", 1);
    wireButton("SmBuyButton", &ControlsMediator::onBuyButton);
    wireButton("MenuButton", &ControlsMediator::onMenuButton);
    wireButton("HomeButton", &ControlsMediator::onHomeButton);
    wireButton("FacebookConnectButton", &ControlsMediator::onFacebookPressed);
    listen();
    setUpBuyButtons();
    auto view = controlsView();
    if (view && view->xpBarParticle() && view->xpBarFill()) {
        // Keeps the gap between the fill's right edge and the spark as the layout drew it. With a
        // fill at x 10, width 200, and a spark at x 195, the offset is 200 - 195 + 10 = 15;
        // sparkX(200) then gives 200 - 15 + 10 = 195 again. It has to be measured before anything
        // resizes the fill.
        particleOffset_ = view->xpBarFill()->width() - view->xpBarParticle()->x() + view->xpBarFill()->x();
    }
    onChipsChanged(player_ ? player_->chips() : 0);
    onXpChanged(player_ ? player_->xp() : 0);
    onLevelChanged(player_ ? player_->level() : 1);
    // Null picks the current profile. This call comes last and shows the chips once more, now with
    // the formatter in place.
    onDeviceProfileChanged(nullptr);
}

void ControlsMediator::wireButton(const char* name, void (ControlsMediator::*handler)()) {
    addButtonListeners(name, ListenerManager::eventListener([call = whileAlive(handler)](Event&) { call(); }));
}

void ControlsMediator::listen() {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // Turns a step into a signal listener that does nothing once the mediator is gone. The step
    // receives the mediator as an argument, so no listener needs to capture this, which could
    // dangle.
    auto on = [weak](std::function<void(ControlsMediator&, const ValueList&)> step) {
        return ListenerManager::signalListener([weak, step = std::move(step)](const ValueList& values) {
            if (auto self = std::static_pointer_cast<ControlsMediator>(weak.lock())) step(*self, values);
        });
    };
    // A signal sent without a value, or with a nullish one, falls back to the number passed in,
    // here the model's own current value.
    auto number = [](const ValueList& values, double otherwise) {
        return values.empty() || values[0].isNullish() ? otherwise : Coercion::toNumber(values[0]);
    };
    if (deviceProfileChanged_) {
        addControlSignalListener(*deviceProfileChanged_, on([](ControlsMediator& self, const ValueList& values) {
            // The local holds the carried host object for the whole call, since only a raw profile
            // pointer is handed on. A signal without a profile leads to the current one.
            const auto carried = values.empty() ? nullptr : values[0].asHost<DeviceProfileValue>();
            self.onDeviceProfileChanged(carried ? carried->profile : nullptr);
        }));
    }
    if (player_) {
        addControlSignalListener(player_->onChipsChanged(), on([number](ControlsMediator& self, const ValueList& values) {
            self.onChipsChanged(number(values, self.player_->chips()));
        }));
        addControlSignalListener(player_->onXpChanged(), on([number](ControlsMediator& self, const ValueList& values) {
            self.onXpChanged(number(values, self.player_->xp()));
        }));
        addControlSignalListener(player_->onLevelChanged(), on([number](ControlsMediator& self, const ValueList& values) {
            self.onLevelChanged(number(values, self.player_->level()));
        }));
    }
    if (refreshFacebookConnect_) {
        addControlSignalListener(*refreshFacebookConnect_,
                                 on([](ControlsMediator& self, const ValueList&) { self.refreshFacebook(); }));
    }
}

// --- Chips, level and number format ---

void ControlsMediator::onChipsChanged(double) {
    auto view = controlsView();
    if (view && view->playerChipsAmount() && player_) view->playerChipsAmount()->setValue(player_->tableBalance());
}

void ControlsMediator::onLevelChanged(double level) {
    auto view = controlsView();
    if (view && view->levelText()) view->levelText()->setValue(level);
}

void ControlsMediator::onDeviceProfileChanged(const DeviceProfile* profile) {
    if (!profile) profile = DeviceProfile::current();
    auto view = controlsView();
    if (view && view->playerChipsAmount()) {
        auto formatter = std::make_shared<DefaultNumberFormatter>();
        // A missing profile counts as not wide and so gets "Thousand".
        formatter->setAbbreviation(profile && profile->isWide() ? "Billion" : "Thousand");
        view->playerChipsAmount()->setFormatter(formatter);
    }
    onChipsChanged(player_ ? player_->chips() : 0);
}

// --- Buy and menu buttons ---

void ControlsMediator::setUpBuyButtons() {
    playBuyButtonSkeleton();
    auto view = controlsView();
    if (!view) return;
    if (player_ && player_->saleActive) {
        if (!view->saleButtonTexts().empty()) {
            for (const auto& label : view->saleButtonTexts()) label->setVisible(true);
            for (const auto& label : view->buyButtonTexts()) label->setVisible(false);
        } else if (!view->buyButtonTexts().empty()) {
            for (const auto& label : view->buyButtonTexts()) label->setText(SALE_TEXT);
            for (const auto& label : view->saleButtonTexts()) label->setVisible(false);
        } else {
            for (const auto& button : view->buyButtons()) button->setLabel(SALE_TEXT);
        }
    }
    auto pressed = ListenerManager::eventListener([call = whileAlive(&ControlsMediator::onBuyButton)](Event&) { call(); });
    for (const auto& button : view->buyButtons()) listenerManager().addEventListener(*button, ui::Button::TRIGGERED, pressed);
}

void ControlsMediator::playBuyButtonSkeleton() {
    auto view = screen();
    auto scheduler = localProcessManager();
    if (!view) return;
    // An earlier run under this id is completed before the next one is made, so that two runs do
    // not work on the same controls.
    if (scheduler) scheduler->completeTween(BUY_TEASE);
    auto animation = view->playAnimation(BUY_TEASE);
    if (animation && scheduler) scheduler->addTween(BUY_TEASE, animation);
}

void ControlsMediator::onBuyButton() { queuePopup(STORE_POPUP, showStore_); }

void ControlsMediator::onMenuButton() { queuePopup(MENU_POPUP, showMenu_); }

void ControlsMediator::queuePopup(const char* name, const std::shared_ptr<PopupSignal>& signal) {
    if (popupQueue()) popupQueue()->enqueue(name, popupEntry(signal));
}

std::function<void(std::function<void()>)> ControlsMediator::popupEntry(const std::shared_ptr<PopupSignal>& signal) {
    // The entry captures the signal but not the mediator, so it can still take its turn after the
    // bar has gone. The receiver of the signal has to call the done action, or the queue stays on
    // this entry.
    return [signal](std::function<void()> done) {
        // Without the signal nothing would ever close the entry: the queue goes on at once.
        if (!signal) {
            done();
            return;
        }
        signal->dispatch(ValueList{FunctionValue::ofAction(std::move(done))});
    };
}

// --- Experience bar ---

void ControlsMediator::onXpChanged(double xp) {
    // The level comes from the model, not from the signal, so the fraction and the level table's
    // row belong together.
    const double level = player_ ? player_->level() : 1;
    const int32_t whole = static_cast<int32_t>(level);
    const double floor = levelSpec_ ? levelSpec_->getLevelXpFloor(whole) : 0;
    // Used as the experience total at which the level ends, not as the amount still missing: with
    // floor 1000, next 3000 and xp 1500 the fraction is 500 / 2000 = 0.25. Without a level table
    // both bounds are 0 and the bar stays empty.
    const double next = levelSpec_ ? levelSpec_->getXpToNextLevel(whole) : 0;
    onLevelChanged(level);
    auto view = controlsView();
    // A bar without its extent or its fill has nothing to animate.
    if (!view || !view->xpBar() || !view->xpBarFill()) return;
    // While an animation runs, push only queues; that animation's completion picks up the new
    // targets.
    if (xp_.push(ExperienceBarQueue::fraction(xp, floor, next), whole)) animateXpBar();
}

double ControlsMediator::sparkX(double width) const {
    auto view = controlsView();
    const double fillX = view && view->xpBarFill() ? view->xpBarFill()->x() : 0;
    return width - particleOffset_ + fillX;
}

void ControlsMediator::placeFill(double width) {
    auto view = controlsView();
    if (!view) return;
    if (view->xpBarFill()) view->xpBarFill()->setWidth(width);
    if (view->xpBarParticle()) view->xpBarParticle()->setX(sparkX(width));
}

// Takes targets until one needs time, then returns and is called again when that animation
// completes. A gain from 0.8 to 0.1 of the next level queues 1, 0 and 0.1; with a bar 200 wide,
// margin 18 and minimum 0, the widths are 182, 0 and 18.2.
void ControlsMediator::animateXpBar() {
    auto view = controlsView();
    if (!view || !view->xpBar() || !view->xpBarFill()) {
        // Draining until next() gives none also clears the running mark. Left set, it would make
        // every later push report a running animation, and the bar would not start again.
        while (xp_.next()) {
        }
        return;
    }
    auto scheduler = localProcessManager();
    for (;;) {
        const std::optional<double> v = xp_.next();
        if (!v) return;
        const double width = xp_.targetWidth(*v, view->xpBar()->width());
        // A target of exactly 0 is the reset: it is placed at once and the loop goes on, without
        // waiting for the star's animation.
        if (*v == 0) {
            placeFill(width);
            view->playAnimation(STAR_BOUNCE, view->getControl(LEVEL_STAR));
            continue;
        }
        // Both context values are written before the animations are made, so that definitions
        // reading them see this target and not the previous one.
        view->setContextValue(XP_BAR_WIDTH, Value(width));
        view->setContextValue(XP_PARTICLE_X, Value(sparkX(width)));
        if (view->xpBarParticle()) {
            auto spark = view->playAnimation(MOVE_XP_PARTICLE, view->xpBarParticle());
            if (spark && scheduler) scheduler->addUntrackedTween(spark);
        }
        // A bundle without the bar's animation still ends with the bar at its target.
        if (!view->hasAnimation(MOVE_XP_BAR)) placeFill(width);
        auto bar = view->playAnimation(MOVE_XP_BAR, view->xpBarFill());
        // With no animation there is no completion to continue from, so the loop itself moves to
        // the next target.
        if (!bar) {
            placeFill(width);
            continue;
        }
        if (scheduler) scheduler->addUntrackedTween(bar);
        // Setting the callback replaces the one the animation came with, so that one is kept and
        // called first.
        const TweenCallback own = bar->callback(TweenEvent::Complete);
        bar->setCallback(TweenEvent::Complete, [own, call = whileAlive(&ControlsMediator::animateXpBar)](
                                                   Animation& self, const ValueList& params) {
            if (own) own.function(self, params);
            call();
        });
        return;
    }
}

// --- Connect offer and profile picture ---

void ControlsMediator::refreshFacebook() {
    refreshProfilePicture();
    refreshFacebookConnect();
}

bool ControlsMediator::playerIsGuest() const { return login_ && login_->sn() == LoginModel::SN_GUEST; }

// A migratedTo that is NaN means the player has not migrated; without a player the answer is also
// yes.
bool ControlsMediator::playerCanMigrate() const { return !player_ || std::isnan(player_->migratedTo); }

void ControlsMediator::onFacebookPressed() {
    if (!playerIsGuest()) return;
    onWarnGuestAboutMigration(CONNECT_MESSAGE, WELCOME_BACK_MESSAGE);
}

void ControlsMediator::onWarnGuestAboutMigration(const std::string& notMigratedMessage,
                                                 const std::string& migratedMessage) {
    auto box = std::make_shared<MessageBoxData>();
    box->title = NOTICE_TITLE;
    box->messageBoxType = std::string(MessageBoxType::SCROLL_TEXT);
    const bool migrated = playerHasMigrated();
    box->message = migrated ? migratedMessage : notMigratedMessage;
    box->button1Text = migrated ? "OK" : "YES";
    box->button2Text = migrated ? "CANCEL" : "NO";
    // Only the first button gets an action here; the second leaves the player a guest.
    box->callbackAction1 = FunctionValue::ofAction(whileAlive(&ControlsMediator::connectToFacebook));
    if (messageBox_) messageBox_->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
}

void ControlsMediator::connectToFacebook() {
    if (showSpinner_) showSpinner_->dispatch();
    if (playerService_) playerService_->setDisablePlayerUpdate(true);
    // The spinner is already up and updates are paused, so a missing service must go through the
    // failure hook, which undoes both.
    if (!facebook_) {
        onLoginFailure();
        return;
    }
    facebook_->login(ending(&ControlsMediator::onFacebookLoginSuccess), ending(&ControlsMediator::onLoginFailure));
}

std::function<void()> ControlsMediator::ending(void (ControlsMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // The service and the signal are held strongly, because the mediator's own members are out of
    // reach once it is gone. While it lives, the hook alone is responsible: an override of
    // onLoginSuccess or onLoginFailure has to call the base version, or updates stay paused and
    // the spinner stays up.
    return [weak, step, players = playerService_, hide = hideSpinner_] {
        if (auto self = std::static_pointer_cast<ControlsMediator>(weak.lock())) {
            ((*self).*step)();
            return;
        }
        if (players) players->setDisablePlayerUpdate(false);
        if (hide) hide->dispatch();
    };
}

// The middle step of the login: the network's token and user id are exchanged for a game login. It
// ends nothing itself, so each way out leads to one of the two final hooks.
void ControlsMediator::onFacebookLoginSuccess() {
    const auto token = facebook_ ? facebook_->accessToken() : std::nullopt;
    const auto user = facebook_ ? facebook_->userId() : std::nullopt;
    if (!token || token->empty() || !user || !loginService_) {
        onLoginFailure();
        return;
    }
    auto success = ending(&ControlsMediator::onLoginSuccess);
    auto failure = ending(&ControlsMediator::onLoginFailure);
    loginService_->loginWithFacebookAccessToken(
        *token, *user, [success](const std::vector<Value>&) { success(); },
        [failure](const std::vector<Value>&) { failure(); });
}

void ControlsMediator::resumeAndHideSpinner() {
    if (playerService_) playerService_->setDisablePlayerUpdate(false);
    if (hideSpinner_) hideSpinner_->dispatch();
}

void ControlsMediator::onLoginSuccess() {
    resumeAndHideSpinner();
    refreshProfilePicture();
}

void ControlsMediator::onLoginFailure() { resumeAndHideSpinner(); }

void ControlsMediator::refreshProfilePicture() {
    auto view = controlsView();
    const auto bundle = view ? view->resourceBundle() : nullptr;
    const auto url = player_ ? player_->imageUrl() : std::nullopt;
    // These tests come before the removal below, so a player without a usable picture address
    // keeps the picture already in the bundle.
    if (!bundle || !resources_ || !url || url->empty() || url->find("gravatar") != std::string::npos) return;
    const ResourceType& type = ResourceTypes::texture();
    bundle->removeResource(type, PROFILE_PIC);
    std::weak_ptr<ControlsView> weakView = view;
    std::weak_ptr<ResourceBundle> weakBundle = bundle;
    auto resource = resources_->loadResource(
        *url, type, Value::null(),
        [weakView, weakBundle](const std::shared_ptr<IResource>& arrived) {
            // The load may finish after the bar was removed or its bundle released. Weak captures
            // keep the request from holding either alive, and a late picture is then dropped.
            auto owner = weakView.lock();
            auto own = weakBundle.lock();
            if (!owner || owner->removed() || !own) return;
            // The picture must be in the bundle before the view is told to update, as the old
            // entry was removed when the load began.
            own->insertResourceItem(ResourceTypes::texture(), PROFILE_PIC, arrived);
            owner->updateProfilePic();
        },
        {}, ResourceManager::NO_DECORATE_URLS, ResourceManager::PRIORITY_NORMAL);
    if (resource) resource->setIgnoreErrors(true);
}

}  // namespace lumi
