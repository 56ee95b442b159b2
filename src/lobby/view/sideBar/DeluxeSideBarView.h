#pragma once

#include <memory>
#include <string_view>

#include "platform/event/Connection.h"
#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/IDeluxeSideBarView.h"

namespace lumi {

class BaseSignal;
class PopupQueue;
class PopupSignal;
namespace ui {
class Button;
}  // namespace ui

// The in-game side bar of the slot, blackjack and video-poker bars: the super wheel, the bank
// and the missions one press away through the pop-up queue, a tournament button that hands the
// screen edge to the tournament side bar until it has slid back in, and the rewarded-video panel
// ("IronSource", placement "SlotSideBar"). It has no mediator: it handles its own buttons.
// One lives at a time.
class DeluxeSideBarView : public BaseLayoutView, public IDeluxeSideBarView {
public:
    static constexpr const char* CLASS_NAME = "DeluxeSideBarView";
    static constexpr const char* NAME = "SidebarHUD";
    static constexpr const char* LAYOUT = "SidebarHUD_layout";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple DeluxeSideBarView. This is a singleton.";
    static constexpr const char* AD_PANEL_CLASS = "IronSourceAdView";
    static constexpr const char* AD_PANEL_HOST = "IronSource";
    static constexpr const char* AD_PLACEMENT = "SlotSideBar";
    static constexpr const char* ON_SHOW = "OnShow";
    static constexpr const char* ON_HIDE = "OnHide";
    static constexpr const char* SLIDE_OUT_SIGNAL = "TournamentSideBarSlideOutSignal";
    static constexpr const char* SLIDE_IN_SIGNAL = "TournamentSideBarSlideInSignal";

    // The live side bar, or none.
    static DeluxeSideBarView* instance();

    // Throws lumi::Error with SINGLETON_ERROR while another one lives.
    DeluxeSideBarView();
    ~DeluxeSideBarView() override;

    void inject(Injector& in) override;
    void dispose() override;

    void showNonFtueContent() override;
    void hideNonFtueContent() override;
    // The bank, missions and wheel buttons, and the tournament button where the layout has one.
    void disableButtons() override;
    void enableButtons() override;

    std::shared_ptr<ui::Button> wheelButton() const { return wheelButton_; }
    std::shared_ptr<ui::Button> tournamentButton() const { return tournamentButton_; }
    std::shared_ptr<ui::Button> bankButton() const { return bankButton_; }
    std::shared_ptr<ui::Button> missionsButton() const { return missionsButton_; }
    const std::shared_ptr<BaseLayoutView>& adPanel() const { return adPanel_; }

protected:
    void layoutComplete() override;
    void onDispose() override;

private:
    void makeAdPanel(Injector& in);
    std::shared_ptr<ui::Button> takeButton(std::string_view name, void (DeluxeSideBarView::*pressed)());
    void setButtonsEnabled(bool enabled);
    // Stops both show and hide, then plays the one named, tracked under its name.
    void playTracked(std::string_view name);
    void queue(const char* entry, const std::shared_ptr<PopupSignal>& signal);
    void onWheel();
    void onBank();
    void onMissions();
    void onTournament();
    void releaseInstance();

    std::shared_ptr<PopupQueue> popups_;
    std::shared_ptr<PopupSignal> showSuperWheel_, showBank_, showChallenges_;
    std::shared_ptr<BaseSignal> slideOut_, slideIn_;
    std::shared_ptr<ui::Button> wheelButton_, tournamentButton_, bankButton_, missionsButton_;
    std::shared_ptr<BaseLayoutView> adPanel_;
    Connection slidIn_;
    bool subViewsMade_ = false;
};

}  // namespace lumi
