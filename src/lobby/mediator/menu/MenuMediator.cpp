#include "lobby/mediator/menu/MenuMediator.h"

#include <utility>

#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAppRatingService.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "lobby/view/menu/MenuView.h"
#include "platform/device/SystemBrowser.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "server/dataModel/GameReference.h"
#include "server/model/PlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

// A named text, or the fallback when it is missing or null.
std::string textOf(const Value& value, std::string fallback = {}) {
    return value.isNullish() ? std::move(fallback) : Coercion::toText(value);
}

// The menu serving the pop-up queue's current menu request, of all HUD bars' menus.
std::weak_ptr<MenuMediator>& servingMenu() {
    static std::weak_ptr<MenuMediator> serving;
    return serving;
}

}  // namespace

void MenuMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(injector_);
    in.fill(sounds_);
    in.fill(players_);
    in.fill(viral_);
    in.fill(rating_);
    in.fill(browser_);
    in.fill(showSignal_, SHOW_SIGNAL);
    in.fill(saveSettings_, "SaveSettingsSignal");
    in.fill(showPaytable_, "ShowPaytableSignal");
    const auto named = [&in](std::string_view name, std::string fallback = {}) {
        Value value;
        in.fill(value, name);
        return textOf(value, std::move(fallback));
    };
    appVersion_ = named("appVersion");
    staticDataVersion_ = named("staticDataVersion", "1");
    appPageUrl_ = named("appPageUrl");
    supportUrl_ = named("supportUrl");
    privacyPolicyUrl_ = named("privacyPolicyUrl");
    termsUrl_ = named("termsUrl");
    appRatingUrl_ = named("appRatingURL");
}

std::shared_ptr<BaseLayoutView> MenuMediator::getView() { return injectedView<MenuView>(); }

std::shared_ptr<MenuView> MenuMediator::view() const { return std::dynamic_pointer_cast<MenuView>(screen()); }

std::function<void()> MenuMediator::whileAlive(void (MenuMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step] {
        if (auto self = std::static_pointer_cast<MenuMediator>(weak.lock())) ((*self).*step)();
    };
}

void MenuMediator::layoutComplete() {
    auto menu = view();
    if (!menu) return;
    setContextValue("likeUrl", Value(appPageUrl_));
    setContextValue("supportUrl", Value(supportUrl_));
    setContextValue("privacyPolicyUrl", Value(privacyPolicyUrl_));
    setContextValue("termsUrl", Value(termsUrl_));
    if (showSignal_) {
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        addNamedSignal(*showSignal_, ListenerManager::signalListener([weak](const ValueList& values) {
                           if (auto self = std::static_pointer_cast<MenuMediator>(weak.lock())) self->onShow(values);
                       }),
                       SHOW_SIGNAL);
    }
    subscribeButtons();
    showStoredSound(storedSoundVolume() > 0);
    if (const auto& player = playerModel(); player && player->settings() && sounds_) {
        // Every HUD that is built brings the player's saved volumes back.
        sounds_->setSoundVolume(player->settings()->soundVolume());
        sounds_->setMusicVolume(player->settings()->musicVolume());
    }
    menu->setVisible(false);
}

void MenuMediator::onShow(const ValueList& values) {
    std::shared_ptr<FunctionValue> given = values.empty() ? nullptr : values.back().asHost<FunctionValue>();
    auto menu = view();
    auto serving = servingMenu().lock();
    if (serving && serving.get() != this && serving->showing() && given && serving->request_.lock() == given) {
        // The same request reached an older bar's menu first: this one serves it instead.
        serving->yieldRequest();
        serving.reset();
    }
    // Another menu is up: that one lets the request go.
    if (serving && serving.get() != this && serving->showing()) return;
    if (!menu || menu->visible() || done_) {
        // The queue moves on only when done runs: a request while the menu is up would hold
        // every later pop-up for good, so it ends at once and changes nothing.
        if (given) given->call({});
        return;
    }
    done_ = [given] {
        if (given) given->call({});
    };
    const auto& player = playerModel();
    if (auto id = menu->vantId()) id->setText(player && player->playerId() ? *player->playerId() : std::string());
    if (auto label = menu->versionNumber()) label->setText(appVersion_ + ":" + staticDataVersion());
    showStoredSound(storedSoundVolume() != 0);
    const bool slots = atSlotMachine();
    if (auto like = menu->like()) like->setVisible(!slots);
    if (auto paytable = menu->paytable()) paytable->setVisible(slots);
    request_ = given;
    servingMenu() = std::static_pointer_cast<MenuMediator>(shared_from_this());
    menu->setVisible(true);
    playTracked(ON_SHOW);
}

void MenuMediator::yieldRequest() {
    if (auto scheduler = localProcessManager()) {
        scheduler->killTween(ON_SHOW);
        scheduler->killTween(ON_HIDE);
    }
    if (auto menu = view()) menu->setVisible(false);
    done_ = nullptr;
    request_.reset();
    closing_ = false;
}

std::string MenuMediator::staticDataVersion() const {
    // The latest version that the network check or the version refresh mapped.
    auto in = injector_.lock();
    if (in && in->hasValue("staticDataVersion")) return textOf(in->value("staticDataVersion"), staticDataVersion_);
    return staticDataVersion_;
}

bool MenuMediator::atSlotMachine() const {
    const auto& player = playerModel();
    return player && player->inGame && player->inGame->gameSpecClass == GameReference::SLOTS_SPEC;
}

bool MenuMediator::playTracked(std::string_view name, std::function<void()> completed) {
    auto menu = view();
    auto scheduler = localProcessManager();
    if (!menu || !scheduler) return false;
    auto played = menu->playAnimation(name);
    if (!played) return false;
    if (completed) played->setCallback(TweenEvent::Complete, [completed](Animation&, const ValueList&) { completed(); });
    scheduler->addTween(std::string(name), played);
    return true;
}

void MenuMediator::close() {
    if (!done_ || closing_) return;
    closing_ = true;
    if (auto scheduler = localProcessManager()) scheduler->killTween(ON_SHOW);
    // A bundle without "OnHide" still closes: a missing animation completes on the next frame,
    // and where nothing can play at all the menu hides at once.
    if (!playTracked(ON_HIDE, whileAlive(&MenuMediator::onHidden))) onHidden();
}

void MenuMediator::onHidden() {
    closing_ = false;
    if (auto menu = view()) menu->setVisible(false);
    auto done = std::move(done_);
    done_ = nullptr;
    request_.reset();
    if (done) done();
}

}  // namespace lumi
