#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/value/ValueList.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class BaseSignal;
class FunctionValue;
class IAppRatingService;
class IPlayerService;
class ISoundManager;
class IViralService;
class MenuView;
class PopupSignal;
class ShowPaytableSignal;
class SystemBrowser;

// The settings menu's controller. At layout it publishes the outside pages to the screen's
// data, applies the player's saved volumes and hides the menu. "ShowControlsMenuSignal" opens
// it (with the player id, "<client version>:<static-data version>", the sound switch, and the
// paytable part at a slot machine, the social-page part elsewhere); its close button, and the
// paytable button after asking for the paytable, close it, and the pop-up queue's done runs
// once at the end of the hide. The sound switch sets sound and music together (0 or 0.6) and
// saves the settings; the page buttons open their addresses in the system's browser; rate-us
// opens the store page, claims the last rating award of the inbox and turns the prompt off.
// The id field cannot be edited: any change puts the player id back.
// Every HUD bar has a menu on the one signal, so while two bars live (a bar being replaced) one
// request reaches both: the menu that hears it last (the newer bar's) serves it and the other
// stays or goes hidden; while any menu serves a request, a new one ends at once.
class MenuMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* SHOW_SIGNAL = "ShowControlsMenuSignal";
    static constexpr const char* ON_SHOW = "OnShow";
    static constexpr const char* ON_HIDE = "OnHide";
    // Both volumes when the player switches sound on, whatever they were before.
    static constexpr double SOUND_ON_VOLUME = 0.6;

    void inject(Injector& in) override;

    // From the show until the queue's done ran.
    bool showing() const { return static_cast<bool>(done_); }

    void close();
    void openPaytable();
    void rateUs();
    // Opens one of the configured outside pages; an address that cannot be opened is logged.
    void openPage(const std::string& url) const;

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

private:
    // --- Showing and closing (MenuMediator.cpp) ---
    void onShow(const ValueList& values);
    void onHidden();
    // Another menu took over the request this one serves: hidden, its done forgotten.
    void yieldRequest();
    bool atSlotMachine() const;
    std::string staticDataVersion() const;
    // Plays the view's animation tracked under its name; false when nothing could play.
    bool playTracked(std::string_view name, std::function<void()> completed = {});
    std::function<void()> whileAlive(void (MenuMediator::*step)());
    // --- Settings and the buttons (MenuMediatorActions.cpp) ---
    void subscribeButtons();
    // Sets the switch from the stored volume without running the player's sound switch.
    void showStoredSound(bool on);
    double storedSoundVolume() const;
    void onSoundToggled();
    void restoreId();

    std::shared_ptr<MenuView> view() const;

    std::weak_ptr<Injector> injector_;
    std::shared_ptr<ISoundManager> sounds_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<IAppRatingService> rating_;
    std::shared_ptr<SystemBrowser> browser_;
    std::shared_ptr<PopupSignal> showSignal_;
    std::shared_ptr<BaseSignal> saveSettings_;
    std::shared_ptr<ShowPaytableSignal> showPaytable_;
    std::string appVersion_;
    std::string staticDataVersion_ = "1";
    std::string appPageUrl_;
    std::string supportUrl_;
    std::string privacyPolicyUrl_;
    std::string termsUrl_;
    std::string appRatingUrl_;

    std::function<void()> done_;
    // The queue's function of the request being served, to know it when it reaches another menu.
    std::weak_ptr<const void> request_;
    bool settingToggle_ = false;
    bool closing_ = false;
};

}  // namespace lumi
