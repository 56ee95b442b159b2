#pragma once

#include <memory>
#include <string>

#include "controls/mediator/ControlsMediator.h"

namespace lumi {

class BaseSignal;
class DisplayObject;
class PopupSignal;
class TouchEvent;
class VideoPokerControlsView;

// The controller of the video poker control bar, on the HUD bar's. It wires the machine's
// buttons (help opens the settings menu through the pop-up queue, raise and lower step the
// coins with their sounds, Deal and Draw go to the screen through the bar's signals), sends
// the home button's press as "LeaveSignal", plays each button's rollover sound once per
// arrival of a touch on it, and fills the experience bar between its own bounds.
class VideoPokerControlsMediator : public ControlsMediator {
public:
    static constexpr double XP_BAR_MIN_WIDTH = 20;
    static constexpr double XP_BAR_MARGIN = 364;
    static constexpr const char* SHOW_CONTROLS_POPUP = "ShowControls";
    static constexpr const char* BUTTON_ROLLOVER = "buttonRollover";
    static constexpr const char* DRAW_ROLLOVER = "drawButtonRollover";

    void inject(Injector& in) override;
    void postConstruct() override;

    // --- The base's hooks ---
    void onHomeButton() override;
    // Only the balance is shown again; the balance's number format stays as the layout set it.
    void onDeviceProfileChanged(const DeviceProfile* profile) override;

    // --- The bar's own steps ---
    void lowerBet();
    void raiseBet();
    void onHelp();
    void onDeal();
    void onDraw();
    // The rollover of one button: its sound when a touch arrives on it, forgetting the last
    // touched button when the event holds no touch on it.
    void buttonHover(TouchEvent& event, const std::shared_ptr<DisplayObject>& button, const char* sound);

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

    std::shared_ptr<VideoPokerControlsView> videoPokerControls() const;

private:
    void stepCoins(int step);
    void playBarSound(const std::string& name);
    void wire(const char* name, void (VideoPokerControlsMediator::*press)(), const char* rollover);

    std::shared_ptr<BaseSignal> leave_;
    std::shared_ptr<PopupSignal> showControlsMenu_;
    std::weak_ptr<DisplayObject> lastTouched_;
};

}  // namespace lumi
