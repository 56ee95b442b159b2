/*
 * Connects the video poker bar's buttons to their handlers. layoutComplete hands button names to
 * wire, which builds a press listener and a touch listener for each name. Deal and Draw presses go
 * out through the bar's own signals, which the screen's mediator listens to, while the bet presses
 * step the bar's active line within its limits. The hover path shares lastTouched_ across the
 * buttons, so moving from one to another counts as a new arrival.
 */
#include "tables/mediator/VideoPokerControlsMediator.h"

#include <algorithm>

#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/view/VideoPokerControlsView.h"

namespace lumi {

void VideoPokerControlsMediator::inject(Injector& in) {
    ControlsMediator::inject(in);
    in.fill(leave_, "LeaveSignal");
    in.fill(showControlsMenu_, "ShowControlsMenuSignal");
}

void VideoPokerControlsMediator::postConstruct() {
    ControlsMediator::postConstruct();
    xpQueue().minimumWidth = XP_BAR_MIN_WIDTH;
    xpQueue().margin = XP_BAR_MARGIN;
}

std::shared_ptr<BaseLayoutView> VideoPokerControlsMediator::getView() { return injectedView<VideoPokerControlsView>(); }

std::shared_ptr<VideoPokerControlsView> VideoPokerControlsMediator::videoPokerControls() const {
    // Null when there is no screen or it is of another class, so callers test the result before
    // using it.
    return std::dynamic_pointer_cast<VideoPokerControlsView>(screen());
}

void VideoPokerControlsMediator::layoutComplete() {
    ControlsMediator::layoutComplete();
    wire("HelpButton", &VideoPokerControlsMediator::onHelp, BUTTON_ROLLOVER);
    wire("LowerBetButton", &VideoPokerControlsMediator::lowerBet, BUTTON_ROLLOVER);
    wire("RaiseBetButton", &VideoPokerControlsMediator::raiseBet, BUTTON_ROLLOVER);
    wire("DrawButton", &VideoPokerControlsMediator::onDraw, DRAW_ROLLOVER);
    wire("DealButton", &VideoPokerControlsMediator::onDeal, BUTTON_ROLLOVER);
}

void VideoPokerControlsMediator::wire(const char* name, void (VideoPokerControlsMediator::*press)(),
                                      const char* rollover) {
    // The listeners hold the mediator weakly: they neither keep it alive nor call into it once it
    // is gone. weak_from_this gives the base type, hence the downcast in self.
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<VideoPokerControlsMediator>(weak.lock()); };
    auto triggered = ListenerManager::eventListener([self, press](Event&) {
        if (auto m = self()) ((*m).*press)();
    });
    std::weak_ptr<DisplayObject> target = getButton(name, true);
    // rollover is captured as a bare pointer, so the text passed in must outlive the listener, as
    // the class's static constants do.
    auto touch = ListenerManager::eventListener<TouchEvent>([self, target, rollover](TouchEvent& event) {
        if (auto m = self()) m->buttonHover(event, target.lock(), rollover);
    });
    addButtonListeners(name, triggered, touch);
}

void VideoPokerControlsMediator::buttonHover(TouchEvent& event, const std::shared_ptr<DisplayObject>& button,
                                             const char* sound) {
    if (!button) return;
    if (!event.getTouchOver(button.get())) {
        lastTouched_.reset();
        return;
    }
    // Further events from a touch resting on the same button end here, so the sound does not
    // repeat until the touch leaves or reaches another button.
    if (lastTouched_.lock() == button) return;
    lastTouched_ = button;
    playBarSound(sound);
}

void VideoPokerControlsMediator::playBarSound(const std::string& name) {
    auto bar = videoPokerControls();
    if (bar && bar->localSoundManager()) bar->localSoundManager()->playSoundFromList(name);
}

// --- Buttons ---

void VideoPokerControlsMediator::onHomeButton() {
    if (leave_) leave_->dispatch();
}

void VideoPokerControlsMediator::onHelp() { queuePopup(SHOW_CONTROLS_POPUP, showControlsMenu_); }

void VideoPokerControlsMediator::onDeal() {
    if (auto bar = videoPokerControls()) bar->dealButtonSignal().dispatch();
}

void VideoPokerControlsMediator::onDraw() {
    if (auto bar = videoPokerControls()) bar->drawButtonSignal().dispatch();
}

void VideoPokerControlsMediator::lowerBet() { stepCoins(-1); }

void VideoPokerControlsMediator::raiseBet() { stepCoins(1); }

void VideoPokerControlsMediator::stepCoins(int step) {
    auto bar = videoPokerControls();
    if (!bar) return;
    const int32_t before = bar->activeLine();
    // At 1, a lower step gives clamp(0, 1, MAX_LINES) = 1, equal to before, so no sound plays. A
    // raise from 1 gives 2, and the second sound is "IncrBet2".
    const int32_t after = std::clamp(before + step, 1, VideoPokerControlsView::MAX_LINES);
    if (after != before) {
        playBarSound(after == VideoPokerControlsView::MAX_LINES ? "MaxBet" : "Bet");
        playBarSound("IncrBet" + std::to_string(after));
    }
    // Set at the limits too: the screen hears the same total again.
    bar->setActiveLine(after);
}

// --- Balance ---

void VideoPokerControlsMediator::onDeviceProfileChanged(const DeviceProfile*) {
    // Runs the current balance through the ordinary change handler; with no player it shows 0.
    onChipsChanged(player() ? player()->chips() : 0);
}

}  // namespace lumi
