/*
 * Builds the promotion pop-up's controls and supplies what its action needs to run. layoutComplete
 * collects the optional controls, makes the rows, hooks the buttons and finally creates the action
 * runner with this view as its holder. The runner then reads the promotion, the typed address, the
 * button position and the scheduler back through the getters below. Button listeners hold the view
 * weakly, and leaving the stage, disposal and destruction each cut the waiting purchase listener
 * and dispose the runner.
 */
#include "store/view/PromotionPopupView.h"

#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAdService.h"
#include "core/service/IProductStoreService.h"
#include "core/service/IPushNotificationService.h"
#include "lobby/view/store/StoreRow.h"
#include "platform/device/SystemBrowser.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "server/model/ExperimentModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/value/Object.h"
#include "screen/util/IOdometer.h"
#include "screen/view/ScreenServices.h"
#include "server/dataModel/PromotionPendingReward.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "store/action/PromotionActions.h"
#include "store/dataModel/PromotionSpec.h"

namespace lumi {

PromotionPopupView::PromotionPopupView(std::string templateName) {
    setName(std::move(templateName));
    setLayoutName(std::string(DEFAULT_LAYOUT_NAME));
}

PromotionPopupView::~PromotionPopupView() {
    purchaseCanceled_.disconnect();
    // The runner may be null here, either because onDispose has dropped it or because the layout
    // was never completed with an injector.
    if (actions_) actions_->dispose();
}

void PromotionPopupView::inject(Injector& in) {
    PurchasingView::inject(in);
    in.fill(ads_);
    // Push notifications are the one service here that may have no mapping, so push_ can stay null
    // and must be tested before use.
    if (in.hasMapping<IPushNotificationService>()) in.fill(push_);
    in.fill(browser_);
    in.fill(experiments_);
}

std::function<void()> PromotionPopupView::whileAlive(void (PromotionPopupView::*step)()) {
    // The returned step holds the view weakly: a scheduler or tween that keeps it does not keep
    // the view alive, and the step does nothing once the view has gone.
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    return [weak, step] {
        if (auto self = std::static_pointer_cast<PromotionPopupView>(weak.lock())) ((*self).*step)();
    };
}

// --- Building ---

void PromotionPopupView::layoutComplete() {
    PurchasingView::layoutComplete();
    // Cleared first, because the loop appends and a repeated layout would otherwise double the
    // rows.
    rows_.clear();
    const auto in = injector_.lock();
    // The number of "BuyButton" controls sets the number of rows; the other groups are read at the
    // same index. Three buy buttons give rows 0 to 2, even if there are fewer price labels.
    for (int i = 0, n = getControlGroupLength("BuyButton"); i < n; ++i) {
        auto row = std::make_shared<StoreRow>();
        if (in) row->inject(*in);
        row->buyButton = getButtonFromGroup("BuyButton", i, true);
        row->secondaryButton = getButtonFromGroup("AreaButton", i, true);
        row->buyButtonLabel = getOdometerFromGroup("PriceLabel", i, true);
        row->chipAfterLabel = getOdometerFromGroup("ChipLabel", i, true);
        rows_.push_back(row);
    }
    // The first row also serves as the action row: its buy button, area button and chip label
    // become the action button, the secondary button and the reward counter. The pointers are
    // shared, so a change through one name shows through the other.
    if (!rows_.empty()) {
        actionButton_ = rows_[0]->buyButton;
        secondaryActionButton_ = rows_[0]->secondaryButton;
        rewardCounter_ = rows_[0]->chipAfterLabel;
    }
    textInput_ = getTextInput("TextInput", true);
    textVisual_ = getButton("TextVisual", true);
    message_ = getLabel("Message", true);
    saleText_ = getLabel("SaleText", true);
    saleDesc_ = getLabel("SaleDesc", true);
    timer_ = getLabel("Timer", true);
    timerContainer_ = getControl("TimerContainer", true);
    closeButton_ = getButton("CloseButton", true);

    // The action's listener comes before the row's purchase listener, which the products hook
    // when the pop-up shows: a "purchase" action closes the pop-up, then the row buys.
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    // The helper uses this only while layoutComplete runs; the listener it adds captures just the
    // weak pointer and the step. A missing button is skipped.
    auto on = [this, weak](const std::shared_ptr<ui::Button>& button, void (PromotionPopupView::*step)()) {
        if (!button) return;
        addListener(button.get(), ui::Button::TRIGGERED, ListenerManager::eventListener([weak, step](Event&) {
                        if (auto self = std::static_pointer_cast<PromotionPopupView>(weak.lock())) ((*self).*step)();
                    }));
    };
    on(actionButton_, &PromotionPopupView::pressAction);
    on(secondaryActionButton_, &PromotionPopupView::pressSecondary);
    on(closeButton_, &PromotionPopupView::pressClose);
    // The default text is handled only when the layout has both the input and its visual.
    if (textInput_ && textVisual_) {
        addListener(textInput_.get(), ui::FocusManager::FOCUS_IN, ListenerManager::eventListener([weak](Event&) {
                        auto self = std::static_pointer_cast<PromotionPopupView>(weak.lock());
                        // Only an untouched default is cleared on focus, so an address the player
                        // has typed survives when the field is entered again.
                        if (self && self->textInput_->text() == self->defaultText_) self->textInput_->setText("");
                    }));
    }
    if (in) {
        // The cast to the holder interface shares ownership with the view itself, so no second
        // owner is created for the same object.
        std::shared_ptr<IPromotionActionHolder> holder =
            std::static_pointer_cast<PromotionPopupView>(sharedFromThis());
        actions_ = PromotionActions::create(holder, *in);
    }
}

// --- What the promotion's action works with ---

std::shared_ptr<PromotionAction> PromotionPopupView::action() const {
    return promotion_ ? promotion_->action : nullptr;
}

// False as soon as closing starts, although the view remains visible until "OnHide" has ended.
bool PromotionPopupView::showing() const { return promotion_ && visible() && !closing_; }

Point PromotionPopupView::actionButtonCentre() const {
    if (!actionButton_) return Point{0, 0};
    // The centre is taken in the button's own coordinates and then converted, so the button's
    // position and scale are included: a 200 by 80 button converts the point 100, 40.
    return actionButton_->localToGlobal(Point{actionButton_->width() / 2, actionButton_->height() / 2});
}

std::shared_ptr<BaseProcessManager> PromotionPopupView::scheduler() const { return viewProcessManager(); }

// Without an input the address is empty, which a caller cannot tell from a field left blank.
std::string PromotionPopupView::emailAddress() const { return textInput_ ? textInput_->text() : std::string(); }

double PromotionPopupView::nowMs() const { return static_cast<double>(ScreenServices::clock().wallClockMs()); }

std::shared_ptr<GameSettings> PromotionPopupView::gameSettings() const {
    // Looked up at each call and not stored; null when the specs are absent, so callers must test
    // it.
    return gameSpecs_ ? gameSpecs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
}

// --- Leaving ---

void PromotionPopupView::removeFromStage() {
    purchaseCanceled_.disconnect();
    // The runner is disposed here but kept, and onDispose or the destructor may dispose it again,
    // so its dispose must bear repeated calls.
    if (actions_) actions_->dispose();
    PurchasingView::removeFromStage();
}

void PromotionPopupView::onDispose() {
    purchaseCanceled_.disconnect();
    if (actions_) actions_->dispose();
    // Dropping the runner after its disposal makes later button presses do nothing, as pressAction
    // tests the pointer.
    actions_.reset();
    PurchasingView::onDispose();
}

}  // namespace lumi
