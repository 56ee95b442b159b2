#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/mediator/ControlsMediator.h"

namespace lumi {

class BaseSignal;
class DisplayObject;
class GameSettings;
class ISlotsService;
class PopupSignal;
class SlotMachineSpec;
class SlotsBankModel;
class SlotsTemplateControlsView;
class SoundManager;
class TouchEvent;

// The slot control bar's controller, on the HUD bar's. It turns the bar's buttons into the
// bar's signals with their sounds, changes the bet one step down or up, or to the highest line
// bet the table balance covers, keeps the chips display still while a win counts, sizes the
// chips display to its bar, and after a guest connects to the social network from the bar logs
// the player in again and sits them again at the same machine.
//
// Every read of a valid line bet goes through the bar's range-checked accessor, and a player
// without valid line bets gets no bet change, no sound and no signal from any bet press.
//
// The home button leaves the machine and then dispatches "LeaveSignal" a frame later; a player
// who holds no game (the bank's id 0) has nothing to leave, so the signal goes out the same way
// without a request and the flow still returns to the lobby.
//
// The connect and re-seat ends, whatever the answers, with player updates resumed and the
// spinner hidden; when the bar is gone before the sit answers, the answer still does that much.
class SlotsTemplateControlsMediator : public ControlsMediator {
public:
    static constexpr const char* SHOW_CONTROLS_POPUP = "ShowControls";
    static constexpr const char* STOP_SOUND = "UI_Slots_AutoPlay_Stop";
    static constexpr const char* SPIN_ROLLOVER = "spinButtonRollover";
    static constexpr const char* BUTTON_ROLLOVER = "buttonRollover";
    static constexpr const char* CONNECTED_TITLE = "GREAT JOB!";
    static constexpr const char* CONNECTED_MESSAGE = "YOU HAVE CONNECTED TO FACEBOOK!";
    // The part of "PlayerChipsBar" that the chips display leaves to the bar's icon and ends.
    static constexpr double CHIPS_BAR_INSET = 182;
    static constexpr double XP_BAR_MIN_WIDTH = 75;

    void inject(Injector& in) override;
    void postConstruct() override;

    // One step down (-1) or up (+1) the valid line bets, whatever auto play and the bar's lock
    // say. At either end the same bet is written again (the total refreshed), silently.
    void stepBet(int step);
    // The highest line bet at most the table balance (the first one when none is); at the bet
    // already, a spin.
    void maxBet();

    // --- The base's hooks ---
    void onHomeButton() override;
    void onChipsChanged(double chips) override;
    void onDeviceProfileChanged(const DeviceProfile* profile) override;
    void refreshFacebookConnect() override;
    void onFacebookLoginSuccess() override;
    void onLoginSuccess() override;
    void onLoginFailure() override;

    int32_t specId() const { return specId_; }
    const std::string& themeName() const { return themeName_; }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

    std::shared_ptr<SlotsTemplateControlsView> slotsControlsView() const;

private:
    // The bar's button of that name runs the step while this mediator lives; a rollover sound,
    // when given, plays on the first touch that reaches it.
    void wire(const char* name, void (SlotsTemplateControlsMediator::*press)(), const char* rollover = nullptr);
    void onTouch(TouchEvent& event, const std::shared_ptr<DisplayObject>& button, const char* sound);
    // Auto play stops instead; a locked bar does nothing.
    void betPress(const std::function<void()>& change);
    void onSpin();
    void onSkip();
    void onHelp();
    void onStop();
    void onLower();
    void onRaise();
    void onMaxBet();
    // The bar's own lower and raise signals, without the auto-play and lock tests.
    void onLowerSignal();
    void onRaiseSignal();
    void playBarSound(const std::string& name);
    void afterSit();
    void connectedBox();

    std::shared_ptr<SoundManager> sounds_;
    std::shared_ptr<ISlotsService> slots_;
    std::shared_ptr<SlotsBankModel> bank_;
    std::shared_ptr<BaseSignal> leave_;
    std::shared_ptr<BaseSignal> showSpinner_, hideSpinner_;
    std::shared_ptr<BaseSignal> checkChallengeProgress_;
    std::shared_ptr<PopupSignal> showControlsMenu_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<DisplayMessageBoxSignal> box_;

    int32_t specId_ = 0;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::shared_ptr<GameSettings> gameSettings_;
    std::string themeName_;
    // The listened button that a touch reached last; none at start.
    std::weak_ptr<DisplayObject> touched_;
};

}  // namespace lumi
