#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/mediator/ExperienceBarQueue.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class BaseSignal;
class ControlsView;
class DeviceProfile;
class DeviceProfileChangedSignal;
class DisplayMessageBoxSignal;
class IFacebookService;
class IGameSpecs;
class ILoginService;
class IPlayerService;
class LevelSpec;
class LoginModel;
class PopupSignal;
class ResourceManager;
class VTGSlotsPlayerModel;

// The controller of every HUD bar's base (ControlsView). When the bar's layout is complete it
// takes the level table, wires the bar's buttons and listens to the player's chips, experience
// and level, the device profile and the connect offer's refresh (all dropped with the screen),
// runs the buy buttons, then shows chips, experience, level and the number format.
//
// Every operation below is virtual: each HUD bar overrides those it needs (its home button,
// its level display, its formatting, its buy buttons, its connect offer).
//
// The experience bar animates one queued fill target at a time; a level gained queues a full
// bar, an instant reset with "StarBounce" on "Level_Star", then the new fraction. A layout
// without the bar or its fill still shows the level, and no bar step runs.
//
// The connect offer (a guest's press on "FacebookConnectButton") ends, whatever happens, with
// the player updates resumed and the spinner hidden; when the bar is gone before an answer
// comes, the answer still does that much. The access token is never written to a log.
class ControlsMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* STORE_POPUP = "ShowStore";
    static constexpr const char* MENU_POPUP = "ShowMenu";
    static constexpr const char* BUY_TEASE = "BuyTease";
    static constexpr const char* STAR_BOUNCE = "StarBounce";
    static constexpr const char* LEVEL_STAR = "Level_Star";
    static constexpr const char* MOVE_XP_PARTICLE = "MoveXpParticle";
    static constexpr const char* MOVE_XP_BAR = "MoveXpBar";
    static constexpr const char* XP_BAR_WIDTH = "XpBarWidth";
    static constexpr const char* XP_PARTICLE_X = "XpParticleX";
    static constexpr const char* SALE_TEXT = "SALE";
    static constexpr const char* PROFILE_PIC = "ProfilePic";
    static constexpr const char* NOTICE_TITLE = "NOTICE!";
    static constexpr const char* CONNECT_MESSAGE = "CONNECT TO FACEBOOK TO COLLECT FREE BONUS CHIPS";
    static constexpr const char* WELCOME_BACK_MESSAGE = "YOU HAVE ALREADY CONNECTED TO FACEBOOK, WELCOME BACK!";

    void inject(Injector& in) override;

    // The bar's state, for HUD bars and tests.
    ExperienceBarQueue& xpQueue() { return xp_; }
    double particleOffset() const { return particleOffset_; }
    const std::shared_ptr<LevelSpec>& levelSpec() const { return levelSpec_; }

    // --- Hooks and operations, each overridable by a HUD bar ---
    virtual void onHomeButton() {}
    virtual void onChipsChanged(double chips);
    virtual void onLevelChanged(double level);
    // None: the profile in force.
    virtual void onDeviceProfileChanged(const DeviceProfile* profile);
    virtual void setUpBuyButtons();
    virtual void onBuyButton();
    virtual void onMenuButton();
    virtual void playBuyButtonSkeleton();
    virtual void onXpChanged(double xp);
    virtual void animateXpBar();
    virtual void refreshFacebookConnect() {}
    virtual void refreshFacebook();
    virtual void onFacebookPressed();
    virtual void onWarnGuestAboutMigration(const std::string& notMigratedMessage, const std::string& migratedMessage);
    // The first button of the offer: spinner up, player updates paused, network login.
    virtual void connectToFacebook();
    virtual void onFacebookLoginSuccess();
    virtual void onLoginSuccess();
    virtual void onLoginFailure();
    virtual void refreshProfilePicture();
    virtual bool playerIsGuest() const;
    virtual bool playerCanMigrate() const;
    virtual bool playerHasMigrated() const { return !playerCanMigrate(); }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

    std::shared_ptr<ControlsView> controlsView() const;
    const std::shared_ptr<VTGSlotsPlayerModel>& player() const { return player_; }
    // Queues the named pop-up, whose turn dispatches the signal with the queue's done callback.
    void queuePopup(const char* name, const std::shared_ptr<PopupSignal>& signal);
    // The queue entry that dispatches the signal with the queue's done callback (and is done at
    // once without the signal).
    static std::function<void(std::function<void()>)> popupEntry(const std::shared_ptr<PopupSignal>& signal);

private:
    void wireButton(const char* name, void (ControlsMediator::*handler)());
    void listen();
    // Places the fill and the spark for a target width at once.
    void placeFill(double width);
    double sparkX(double width) const;
    // The step, run only while the mediator lives.
    std::function<void()> whileAlive(void (ControlsMediator::*step)());
    // An ending of the connect offer: the hook while the mediator lives, else what every
    // ending does (updates resumed, spinner hidden).
    std::function<void()> ending(void (ControlsMediator::*step)());
    void resumeAndHideSpinner();

    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<LoginModel> login_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<ILoginService> loginService_;
    std::shared_ptr<IPlayerService> playerService_;
    std::shared_ptr<ResourceManager> resources_;
    std::shared_ptr<DeviceProfileChangedSignal> deviceProfileChanged_;
    std::shared_ptr<BaseSignal> refreshFacebookConnect_;
    std::shared_ptr<BaseSignal> showSpinner_, hideSpinner_;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox_;
    std::shared_ptr<PopupSignal> showStore_, showMenu_;

    std::shared_ptr<LevelSpec> levelSpec_;
    ExperienceBarQueue xp_;
    double particleOffset_ = 0;
};

}  // namespace lumi
