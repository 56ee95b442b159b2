#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "controls/view/ControlsView.h"
#include "core/view/ChipSpinTarget.h"
#include "lobby/view/lobby/ILobbyControls.h"

namespace lumi {

class BaseSignal;
class IOdometer;
class ISkeletalAnimationElement;
class LobbyView;

// The lobby's HUD bar, the lobby's sub-screen "Controls": the shared HUD bar with the hourly
// free chips, the chip bank, the daily challenges, the super wheel, the deals, the daily prize
// and the connect offer. While it lives the chips that fly anywhere land on its "CreditChip".
//
// One lives at a time (instance()); making a second one while it lives is an error. Besides
// the shared bar's six sub-screens it hosts the level-up slide-in ("LevelUp") and the
// rewarded-video offer ("IronSource"), and once injected the tournament side bar ("SideBar"),
// or in the second product variant the competition award ("CompetitionAward"): all made by
// class name, since their libraries come after this one.
//
// Controls the layout may lack are none, and what concerns them is skipped.
class LobbyControlsView : public ControlsView, public ILobbyControls, public ChipSpinTarget {
public:
    static constexpr const char* NAME = "LobbyHUD";
    static constexpr const char* LAYOUT = "LobbyControls_layout";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple LobbyControlsView. This is a singleton.";
    static constexpr const char* LEVEL_UP_CLASS = "SimpleLevelUpView";
    static constexpr const char* AD_CLASS = "IronSourceAdView";
    static constexpr const char* AD_PLACEMENT = "LobbyHUD";
    static constexpr const char* SIDE_BAR_CLASS = "SlotsSideBarView";
    static constexpr const char* COMPETITION_AWARD_CLASS = "CompetitionAwardView";
    static constexpr int SIDE_BAR_SPEC_ID = -1;

    // Throws lumi::Error SINGLETON_ERROR while another lobby HUD lives.
    explicit LobbyControlsView(std::weak_ptr<LobbyView> lobbyView);
    ~LobbyControlsView() override;

    // The live lobby HUD, or none.
    static LobbyControlsView* instance() { return instance_; }

    void inject(Injector& in) override;
    void postConstruct() override;
    // Clears instance() first.
    void dispose() override;

    std::shared_ptr<LobbyView> lobbyView() const { return lobbyView_.lock(); }
    bool isPMX() const { return isPMX_; }
    // Dispatched once the lobby's game list is built.
    const std::shared_ptr<BaseSignal>& onFirstStartSignal() const { return onFirstStart_; }

    // --- The lobby's side (ILobbyControls) ---
    std::shared_ptr<ui::Button> backButton() override { return backButton_; }
    std::shared_ptr<ui::Button> moreSlotsButton() override { return moreSlotsButton_; }
    // Dispatches onFirstStartSignal().
    void onFirstStart() override;
    void showBackButton() override;
    void hideBackButton() override;
    void showMoreSlots() override;
    void hideMoreSlots() override;
    void showTournament() override;
    void hideTournament() override;
    void showMoreGamesButton();
    void hideMoreGamesButton();
    void showBlackjack();
    void hideBlackjack();
    void showHighLimit();
    void hideHighLimit();
    void showVideoPoker();
    void hideVideoPoker();

    // --- The chips' landing (ChipSpinTarget) ---
    std::shared_ptr<DisplayObject> chipSpinTarget() const override { return creditChip_; }
    void playChipBounce() override;
    void bangUpChips(double chips, double duration) override;

    // --- Controls, from layout completion on ---
    const std::shared_ptr<DisplayObject>& backButtonIcon() const { return backButtonIcon_; }
    const std::shared_ptr<ISkeletalAnimationElement>& moreGamesSkeleton() const { return moreGamesSkeleton_; }
    const std::shared_ptr<ISkeletalAnimationElement>& dailyPrizeSkeleton() const { return dailyPrizeSkeleton_; }
    const std::shared_ptr<DisplayObject>& creditChip() const { return creditChip_; }
    const std::shared_ptr<DisplayObject>& hourlyPrizeBar() const { return hourlyPrizeBar_; }
    const std::shared_ptr<DisplayObject>& hourlyPrizeBarFill() const { return hourlyPrizeBarFill_; }
    const std::shared_ptr<IOdometer>& hourlyPrizeTimerLabel() const { return hourlyPrizeTimerLabel_; }
    const std::shared_ptr<ISkeletalAnimationElement>& hourlyPrizeSkeleton() const { return hourlyPrizeSkeleton_; }
    const std::shared_ptr<ui::Button>& bankButton() const { return bankButton_; }
    const std::shared_ptr<ISkeletalAnimationElement>& bankIcon() const { return bankIcon_; }
    const std::shared_ptr<ui::Button>& missionsButton() const { return missionsButton_; }
    const std::shared_ptr<ISkeletalAnimationElement>& missionsIcon() const { return missionsIcon_; }
    const std::shared_ptr<DisplayObject>& facebookButtonGroup() const { return facebookButtonGroup_; }
    const std::shared_ptr<ui::Button>& facebookConnectButton() const { return facebookConnectButton_; }
    const std::shared_ptr<DisplayObject>& facebookReward() const { return facebookReward_; }
    const std::shared_ptr<IOdometer>& facebookConnectOdometer() const { return facebookConnectOdometer_; }
    const std::shared_ptr<DisplayObject>& dealArea() const { return dealArea_; }
    const std::shared_ptr<DisplayObject>& buyArea() const { return buyArea_; }
    const std::vector<std::shared_ptr<ui::Button>>& dealButtons() const { return dealButtons_; }
    const std::vector<std::shared_ptr<ISkeletalAnimationElement>>& dealButtonSkeletons() const {
        return dealButtonSkeletons_;
    }

    // The hosted screens made by name; none when their class is not registered.
    const std::shared_ptr<BaseLayoutView>& levelUpView() const { return levelUpView_; }
    const std::shared_ptr<BaseLayoutView>& adView() const { return adView_; }
    const std::shared_ptr<BaseLayoutView>& sideBarView() const { return sideBarView_; }
    const std::shared_ptr<BaseLayoutView>& competitionAwardView() const { return competitionAwardView_; }

protected:
    void layoutComplete() override;
    void collectControls() override;
    void onDispose() override;

private:
    // Stops both animations of the pair, then plays and tracks the one named.
    void playOfPair(std::string_view show, std::string_view hide, std::string_view play);
    void setBackButtonVisible(bool visible);
    template <class T>
    std::shared_ptr<T> optional(std::string_view name) {
        return std::dynamic_pointer_cast<T>(getControl(name, true));
    }

    static LobbyControlsView* instance_;

    std::weak_ptr<LobbyView> lobbyView_;
    std::weak_ptr<Injector> injector_;
    std::shared_ptr<BaseSignal> onFirstStart_;
    ChipSpinTarget::Registration chipSpinPlace_;
    bool isPMX_ = false;
    bool subScreensMade_ = false;
    bool postConstructed_ = false;
    bool disposing_ = false;

    std::shared_ptr<BaseLayoutView> levelUpView_;
    std::shared_ptr<BaseLayoutView> adView_;
    std::shared_ptr<BaseLayoutView> sideBarView_;
    std::shared_ptr<BaseLayoutView> competitionAwardView_;

    std::shared_ptr<ui::Button> backButton_;
    std::shared_ptr<DisplayObject> backButtonIcon_;
    std::shared_ptr<ui::Button> moreSlotsButton_;
    std::shared_ptr<ISkeletalAnimationElement> moreGamesSkeleton_;
    std::shared_ptr<ISkeletalAnimationElement> dailyPrizeSkeleton_;
    std::shared_ptr<DisplayObject> creditChip_;
    std::shared_ptr<DisplayObject> hourlyPrizeBar_;
    std::shared_ptr<DisplayObject> hourlyPrizeBarFill_;
    std::shared_ptr<IOdometer> hourlyPrizeTimerLabel_;
    std::shared_ptr<ISkeletalAnimationElement> hourlyPrizeSkeleton_;
    std::shared_ptr<ui::Button> bankButton_;
    std::shared_ptr<ISkeletalAnimationElement> bankIcon_;
    std::shared_ptr<ui::Button> missionsButton_;
    std::shared_ptr<ISkeletalAnimationElement> missionsIcon_;
    std::shared_ptr<DisplayObject> facebookButtonGroup_;
    std::shared_ptr<ui::Button> facebookConnectButton_;
    std::shared_ptr<DisplayObject> facebookReward_;
    std::shared_ptr<IOdometer> facebookConnectOdometer_;
    std::shared_ptr<DisplayObject> dealArea_;
    std::shared_ptr<DisplayObject> buyArea_;
    std::vector<std::shared_ptr<ui::Button>> dealButtons_;
    std::vector<std::shared_ptr<ISkeletalAnimationElement>> dealButtonSkeletons_;
};

}  // namespace lumi
