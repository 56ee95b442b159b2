#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lobby/view/store/PurchasingView.h"
#include "platform/event/Connection.h"
#include "store/action/IPromotionActionHolder.h"
#include "store/view/IPromotionPopup.h"

namespace lumi {

class ExperimentModel;
class GameSettings;
class IAdService;
class IPushNotificationService;
class PromotionAction;
class PromotionActions;
class SystemBrowser;
namespace ui {
class Button;
class Label;
class TextInput;
}  // namespace ui

// The screen of one pop-up promotion, named by the promotion's template (its bundle, whose
// "Default_layout" it builds). It shows the promotion's message, up to one chip product per
// "BuyButton" row (bought as in the store), an optional timer and an action button that runs
// the promotion's action. Every control is optional: a missing one switches its feature off
// (without a "BuyButton" there is no action button).
//
// It stays hidden until `show` finds that the promotion can show here; otherwise it answers
// `skipped` at once. Once shown it answers `shown` exactly once: when "OnHide" has ended (with
// whether the player acted and whether the action leads elsewhere), or, after a product bought
// here, once the player has collected it (interacted, the product's spec id). A purchase still
// running when "OnHide" ends holds the answer until it ends, so that its confirmation is not
// lost with the screen.
class PromotionPopupView : public PurchasingView, public IPromotionPopup, public IPromotionActionHolder {
public:
    static constexpr const char* CLASS_NAME = "PromotionPopupView";
    static constexpr const char* ON_SHOW = "OnShow";
    static constexpr const char* ON_HIDE = "OnHide";
    static constexpr const char* ON_TICK = "OnTick";
    static constexpr const char* CHIPS_GRANT = "com.vantrelgames.slots.ChipsGrant";

    explicit PromotionPopupView(std::string templateName);
    ~PromotionPopupView() override;

    void inject(Injector& in) override;

    void show(std::shared_ptr<PromotionSpec> promotion, Shown shown, Skipped skipped) override;
    // Writes the time left into "Timer"; at its end the pop-up closes (not while acting),
    // otherwise the next tick comes in 1 s.
    void onTick();

    // --- what the promotion's action works with ---
    Kind holderKind() const override { return Kind::Popup; }
    std::shared_ptr<PromotionSpec> promotion() const override { return promotion_; }
    std::shared_ptr<PromotionAction> action() const override;
    bool acting() const override { return acting_; }
    void setActing(bool acting) override { acting_ = acting; }
    // Closes the pop-up, once; the close button and the timer's end do so only while no action
    // is under way, the action itself when it is done.
    void close() override;
    bool showing() const override;
    Point actionButtonCentre() const override;
    std::shared_ptr<BaseProcessManager> scheduler() const override;
    std::string emailAddress() const override;

    bool closing() const { return closing_; }
    bool purchased() const { return purchased_; }
    const std::shared_ptr<ui::Button>& actionButton() const { return actionButton_; }
    const std::shared_ptr<ui::Button>& secondaryActionButton() const { return secondaryActionButton_; }
    const std::shared_ptr<IOdometer>& rewardCounter() const { return rewardCounter_; }

protected:
    void layoutComplete() override;
    void onPurchased(const ProductInfo& productInfo) override;
    void onPurchaseConfirmed() override;
    void removeFromStage() override;
    void onDispose() override;

private:
    bool canShow(const PromotionSpec& promotion) const;
    void fillRows();
    void showActionParts(const PromotionAction& action);
    void showSaleHeader();
    void showReward(double chips);
    double pendingRewardChips() const;
    void setUpTextInput();
    void startTimer();
    void playTracked(const char* name, void (PromotionPopupView::*then)());
    void opened();
    void hidden();
    void pressClose();
    void pressAction();
    void pressSecondary();
    // The one answer of a shown pop-up.
    void answer(bool interacted, bool skipRest, std::optional<double> purchaseSpec);
    std::function<void()> whileAlive(void (PromotionPopupView::*step)());
    double nowMs() const;
    std::shared_ptr<GameSettings> gameSettings() const;
    // The value of the player's variant of the experiment over the dictionary, else its
    // "default" entry; NaN when neither is a number.
    double experimentNumber(std::string_view experiment, const Value& dictionary) const;
    bool hasTag(std::string_view tag) const;

    // Injected.
    std::shared_ptr<IAdService> ads_;
    std::shared_ptr<IPushNotificationService> push_;
    std::shared_ptr<SystemBrowser> browser_;
    std::shared_ptr<ExperimentModel> experiments_;

    std::shared_ptr<PromotionActions> actions_;
    std::shared_ptr<ui::Button> actionButton_;
    std::shared_ptr<ui::Button> secondaryActionButton_;
    std::shared_ptr<IOdometer> rewardCounter_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<ui::TextInput> textInput_;
    std::shared_ptr<ui::Button> textVisual_;
    std::shared_ptr<ui::Label> message_;
    std::shared_ptr<ui::Label> saleText_;
    std::shared_ptr<ui::Label> saleDesc_;
    std::shared_ptr<ui::Label> timer_;
    std::shared_ptr<DisplayObject> timerContainer_;

    std::shared_ptr<PromotionSpec> promotion_;
    Shown shown_;
    bool purchased_ = false;
    std::optional<int32_t> boughtSpecId_;
    bool closing_ = false;
    bool acting_ = false;
    // The close button listens from the end of "OnShow".
    bool closeListening_ = false;
    std::string defaultText_;
    // A purchase still running when "OnHide" ended: the answer waits for its end.
    Connection purchaseCanceled_;
    bool answerWaits_ = false;
};

}  // namespace lumi
