#pragma once

#include <memory>

#include "extras/view/slots/SlotsTournamentPopupView.h"

namespace lumi {

class IGameSpecs;
class IOdometer;
class TournamentPendingReward;
namespace ui {
class Button;
class ToggleButton;
}  // namespace ui

// The award pop-up of a tournament machine: the machine's icon, the place ("1ST PLACE") and the
// chips won. Collect (once per showing) pauses player-data updates, posts the feed when the
// share toggle is selected, then claims the reward without callbacks, removes it from the inbox
// and flies the chips to the control bar, which counts its display up to the balance plus the
// chips; the model is not credited (the next player update brings it). When the last chip has
// landed, updates resume, the pop-up hides and the queue's done callback runs before the
// completion. One at a time.
class SlotsTournamentCompleteView : public SlotsTournamentPopupView {
public:
    static constexpr const char* NAME = "TournamentAward";
    static constexpr const char* CLASS_NAME = "SlotsTournamentCompleteView";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple SlotsTournamentCompleteView. This is a singleton.";

    static SlotsTournamentCompleteView* instance() { return static_cast<SlotsTournamentCompleteView*>(liveInstance(NAME)); }

    SlotsTournamentCompleteView();

    void inject(Injector& in) override;
    void onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) override;
    // "<place><suffix> PLACE", the suffix in upper case.
    static std::string placeText(int32_t place);

    std::shared_ptr<DisplayObject> gameIcon();
    std::shared_ptr<DisplayObject> placeLabel();
    std::shared_ptr<IOdometer> totalWon();
    std::shared_ptr<ui::ToggleButton> shareToggle();
    std::shared_ptr<ui::Button> collectButton();
    const std::shared_ptr<TournamentPendingReward>& reward() const { return reward_; }

protected:
    void layoutComplete() override;

private:
    void onCollect();
    void hide();
    void onChipSpinComplete();
    void showGameIcon();

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<TournamentPendingReward> reward_;
    bool landed_ = true;
};

}  // namespace lumi
