#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/IDeluxeSideBarView.h"
#include "slotscreen/view/slots/ISlotsProgressiveView.h"
#include "slotscreen/view/slots/ISlotsSideBarView.h"
#include "slotscreen/view/slots/ISlotsTournamentPopupView.h"

namespace lumi {

// Stands for a sub-screen of the control bar whose library comes later (the level-up slide-in,
// the side bars, the progressive banner, the tournament pop-ups, the rating prompt): a screen
// of the given name and layout that shows nothing and records each call the bar makes, in
// order ("onEligible", "resetWinner 2", ...). The owning library replaces it by registering
// the same class name.
class SlotsSubViewStandIn : public BaseLayoutView,
                            public ISlotsSideBarView,
                            public IDeluxeSideBarView,
                            public ISlotsProgressiveView,
                            public ISlotsTournamentPopupView {
public:
    SlotsSubViewStandIn(std::string className, std::string screenName, std::string layout);

    const std::string& standsFor() const { return className_; }
    const std::vector<std::string>& calls() const { return calls_; }
    SlotsTemplateControlsView* slotsControls() const { return slotsControls_; }

    void setSlotsControls(SlotsTemplateControlsView* controls) override;
    void showNonFtueContent() override { calls_.emplace_back("showNonFtueContent"); }
    void hideNonFtueContent() override { calls_.emplace_back("hideNonFtueContent"); }
    void enableButtons() override { calls_.emplace_back("enableButtons"); }
    void disableButtons() override { calls_.emplace_back("disableButtons"); }
    void onEligible() override { calls_.emplace_back("onEligible"); }
    void onNotEligible() override { calls_.emplace_back("onNotEligible"); }
    void showNotEligible() override { calls_.emplace_back("showNotEligible"); }
    void playWinner(int32_t tier) override { calls_.push_back("playWinner " + std::to_string(tier)); }
    void resetWinner(int32_t tier) override { calls_.push_back("resetWinner " + std::to_string(tier)); }
    // A tournament pop-up: "onShow" noted, shown until closed; a second show while shown is
    // ignored.
    void onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) override;
    bool popupVisible() const override { return popupVisible_; }
    void close() override;
    const Value& shownReward() const { return shownReward_; }
    // What the player's close does: hidden, then done and the completion.
    void closeByPlayer();

private:
    std::string className_;
    std::vector<std::string> calls_;
    SlotsTemplateControlsView* slotsControls_ = nullptr;
    bool popupVisible_ = false;
    Value shownReward_;
    std::function<void()> onComplete_, done_;
};

}  // namespace lumi
