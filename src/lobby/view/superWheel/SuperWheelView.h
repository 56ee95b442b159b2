#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "lobby/view/store/PurchasingView.h"
#include "platform/event/Connection.h"
#include "platform/value/Value.h"

namespace lumi {

class DelayedEventsModel;
class ExperimentModel;
class IClientErrorReporter;
class IViralService;
class LayoutSubView;
class PopupSignal;
class SuperWheelPendingReward;
class SuperWheelSettings;

// The super wheel "SuperWheel" (layout "SuperWheel_layout"), the prize wheel the player buys
// spins of: every HUD bar holds it as a sub-screen and opens it through the pop-up queue with
// "ShowSuperWheelSignal". Its wheel comes from a second layout named after the wedge count
// ("8slices_layout" for eight wedges), found in any bundle of the screen and built into
// "Wheel_Container". The one store row sells the product of the wheel's settings through
// "BuyButton", "SecondaryButton" and "PriceLabel".
//
// A bought spin makes the server put a super-wheel reward in the inbox; the screen asks for
// fresh player data until it is there (five more times, a second apart), grows the wheel,
// spins it to the server's wedge, claims the reward and flies its chips to the HUD from the
// origin of "WheelBackground". Every wait is a delayed call or tween of the screen's own
// scheduler, so it ends with the screen.
class SuperWheelView : public PurchasingView {
public:
    static constexpr std::string_view NAME = "SuperWheel";
    static constexpr std::string_view LAYOUT = "SuperWheel_layout";
    static constexpr const char* CLASS_NAME = "SuperWheelView";
    static constexpr const char* SHOW_SIGNAL = "ShowSuperWheelSignal";
    static constexpr const char* ITEM_TYPE = "SUPER_WHEEL";
    static constexpr const char* SPIN = "Spin";
    static constexpr const char* RETRY = "RetryPlayerData";
    static constexpr const char* READY_AGAIN = "ReadyAgain";
    static constexpr const char* BAD_REWARD_ERROR = "Super Wheel Reward Error";
    // Player-data requests after the first one of a purchase.
    static constexpr int MAX_RETRIES = 5;
    static constexpr double RETRY_SECONDS = 1;
    static constexpr unsigned SPIN_LOOPS = 4;
    static constexpr double SPIN_SECONDS = 7.5;
    static constexpr double READY_AGAIN_SECONDS = 0.5;

    SuperWheelView();
    ~SuperWheelView() override;

    void inject(Injector& in) override;

    // --- Controls ---
    std::shared_ptr<ui::Button> closeButton();
    std::shared_ptr<ui::Button> buyButton();
    std::shared_ptr<ui::Button> secondaryButton();
    // "Wheel", from the screen's layout or the wheel layout.
    std::shared_ptr<DisplayObject> wheelControl();
    std::shared_ptr<DisplayObject> wheelBackground();
    const std::shared_ptr<LayoutSubView>& wheelLayout() const { return wheelLayout_; }

    // --- State, for the controller and tests ---
    // The wedges and product in force: the server's settings, else the static data's by
    // experiment (worked out once, when the layout is complete).
    const std::vector<double>& slices() const { return slices_; }
    int32_t productId() const { return productId_; }
    const std::shared_ptr<SuperWheelPendingReward>& reward() const { return reward_; }
    int retries() const { return retries_; }
    const std::vector<double>& sliceStarts() const { return starts_; }
    // From the show until the done callback ran.
    bool showing() const { return static_cast<bool>(done_); }

    // The pop-up's turn: the done callback runs when it closes (at once when already shown).
    void show(std::function<void()> done);
    // The close button's, and the error box's "OK".
    void close();
    // The spin to the reward's wedge (nothing while one runs).
    void spin();

    // The number of slice starts strictly below the angle.
    static int sliceIndex(const std::vector<double>& starts, double angle);

    // The screen's sound manager, by name; overridden where the sounds are to be heard.
    virtual void playSound(std::string_view sound);

protected:
    void layoutComplete() override;
    void removeFromStage() override;
    void onDispose() override;

    void addProductRows(Products products, bool sort = true) override;
    void onPurchaseClick(const std::optional<ProductInfo>& productInfo) override;
    void onPurchased(const ProductInfo& productInfo) override;
    void onPurchaseConfirmed() override;

private:
    // --- Building (SuperWheelView.cpp) ---
    void effectiveSettings();
    void buildWheelLayout();
    void formatLabels();
    void fillStoreRow();
    void setButtonsEnabled(bool on);
    void opened();
    void hidden();
    // --- Purchase and reward search (SuperWheelViewPurchase.cpp) ---
    void requestPlayerData();
    void searchReward();
    void showError();
    // --- Spin and grant (SuperWheelViewSpin.cpp) ---
    void onWheelFrame();
    void stopTicks();
    void spinEnded();
    void grant();
    void landed();
    void readyAgain();

    // Plays a screen animation tracked by its name, then the step (at once when nothing plays).
    void playTracked(const char* name, void (SuperWheelView::*then)() = nullptr);
    void killTweens(std::initializer_list<const char*> names);
    std::function<void()> whileAlive(void (SuperWheelView::*step)());

    std::shared_ptr<PopupSignal> showSignal_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<BaseSignal> checkChallengeProgress_;
    std::shared_ptr<BaseSignal> getTableCommand_;
    std::shared_ptr<IClientErrorReporter> errors_;
    std::shared_ptr<ExperimentModel> experiments_;

    std::shared_ptr<LayoutSubView> wheelLayout_;
    std::vector<double> slices_;
    int32_t productId_ = 0;
    std::shared_ptr<SuperWheelPendingReward> reward_;
    std::vector<double> starts_;
    double lastAngle_ = 0;
    int retries_ = 0;
    bool closing_ = false;
    std::function<void()> done_;
    Connection wheelFrame_;
};

}  // namespace lumi
