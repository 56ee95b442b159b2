/*
 * Declares the adapter between the screen's control interface and the concrete bar: the overrides
 * are calls on one held bar, and make() creates that bar and wraps it in one step.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "tables/view/IVideoPokerControls.h"
#include "tables/view/VideoPokerView.h"

namespace lumi {

class VideoPokerControlsView;

// The machine's real control bar as the video poker screen calls it.
class VideoPokerControlsLink : public IVideoPokerControls {
public:
    explicit VideoPokerControlsLink(std::shared_ptr<VideoPokerControlsView> bar);
    ~VideoPokerControlsLink() override;

    // A new bar for the machine with its link.
    static VideoPokerView::Controls make(int32_t specId);

    int32_t lineBet() const override;
    int32_t activeLine() const override;
    void setActiveLine(int32_t coins) override;
    void initLineBetFromLevel(uint32_t level) override;
    void showDealButton() override;
    void hideDealButton() override;
    void enablePlayButtons() override;
    void disablePlayButtons() override;
    void enableBetButtons() override;
    void disableBetButtons() override;
    BaseSignal& betAmountSetSignal() override;
    BaseSignal& dealButtonSignal() override;
    BaseSignal& drawButtonSignal() override;
    std::shared_ptr<ui::Button> raiseButton() const override;
    std::shared_ptr<ui::Button> lowerButton() const override;

private:
    // Shared with the other entry of the pair that make() returns, so the bar lives at least as
    // long as this link.
    std::shared_ptr<VideoPokerControlsView> bar_;
};

}  // namespace lumi
