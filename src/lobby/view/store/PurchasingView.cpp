#include "lobby/view/store/PurchasingView.h"

#include <algorithm>
#include <cmath>

#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/IPackageUtil.h"
#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "lobby/dataModel/spec/PackageSpec.h"
#include "lobby/view/store/StoreRow.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/service/ITableGames.h"

namespace lumi {

PurchasingView::PurchasingView() = default;

PurchasingView::~PurchasingView() { dropPurchaseListeners(); }

void PurchasingView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    injector_ = in.weak_from_this();
    in.fill(gameSpecs_);
    in.fill(productStoreService_);
    in.fill(packageUtil_);
    in.fill(showSpinnerSignal_, "ShowSpinnerSignal");
    in.fill(hideSpinnerSignal_, "HideSpinnerSignal");
    in.fill(playerDataCommandSignal_, "PlayerDataCommandSignal");
    in.fill(slotsPlayerModel_);
    in.fill(displayMessageBoxSignal_);
    in.fill(playerService_);
    in.fill(tableModel_);
}

void PurchasingView::sortByPrice(Products& products) {
    // A price that is not a number sorts last.
    auto price = [](const ProductInfo& p) { return std::isfinite(p.rawPrice) ? p.rawPrice : -INFINITY; };
    std::stable_sort(products.begin(), products.end(),
                     [&](const ProductInfo& a, const ProductInfo& b) { return price(a) > price(b); });
}

void PurchasingView::addProductRows(Products products, bool sort) {
    if (sort) sortByPrice(products);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        if (!row) continue;
        if (i < products.size()) {
            row->productInfo = products[i];
            row->packageSpec = gameSpecs_ ? gameSpecs_->getSpecAs<PackageSpec>("PackageSpec", products[i].specId) : nullptr;
        } else {
            row->productInfo.reset();
            row->packageSpec.reset();
        }
        row->commitData();
        hookRow(row);
    }
}

void PurchasingView::hookRow(const std::shared_ptr<StoreRow>& row) {
    std::weak_ptr<DisplayObject> weakSelf = sharedFromThis();
    std::weak_ptr<StoreRow> weakRow = row;
    auto listener = ListenerManager::eventListener([weakSelf, weakRow](Event&) {
        auto self = std::static_pointer_cast<PurchasingView>(weakSelf.lock());
        auto owned = weakRow.lock();
        if (self && owned) self->onPurchaseClick(owned->productInfo);
    });
    for (const auto& button : {row->buyButton, row->secondaryButton}) {
        if (button) rowListeners_.push_back(addListener(button.get(), ui::Button::TRIGGERED, listener));
    }
}

void PurchasingView::unhookRows() {
    for (auto& connection : rowListeners_) connection.disconnect();
    rowListeners_.clear();
}

void PurchasingView::showSpinner() {
    if (showSpinnerSignal_) showSpinnerSignal_->dispatch();
}

void PurchasingView::hideSpinner() {
    if (hideSpinnerSignal_) hideSpinnerSignal_->dispatch();
}

void PurchasingView::listenForPurchase(std::function<void()> completed, std::function<void()> canceled) {
    dropPurchaseListeners();
    if (!productStoreService_) return;
    std::weak_ptr<DisplayObject> weakSelf = sharedFromThis();
    auto end = [weakSelf] {
        if (auto self = std::static_pointer_cast<PurchasingView>(weakSelf.lock())) self->dropPurchaseListeners();
    };
    if (const auto& signal = productStoreService_->purchaseCompletedSignal()) {
        completed_ = signal->addOnce([end, completed = std::move(completed)](const ValueList&) {
            end();
            if (completed) completed();
        });
    }
    if (const auto& signal = productStoreService_->purchaseCanceledSignal()) {
        canceled_ = signal->addOnce([end, canceled = std::move(canceled)](const ValueList&) {
            end();
            if (canceled) canceled();
        });
    }
}

void PurchasingView::dropPurchaseListeners() {
    completed_.disconnect();
    canceled_.disconnect();
}

void PurchasingView::onPurchaseClick(const std::optional<ProductInfo>& productInfo) {
    if (!productInfo || !productStoreService_ || productStoreService_->playerIsCurrentlyPurchasing()) return;
    showSpinner();
    std::weak_ptr<DisplayObject> weakSelf = sharedFromThis();
    const ProductInfo product = *productInfo;
    listenForPurchase(
        [weakSelf, product] {
            auto self = std::static_pointer_cast<PurchasingView>(weakSelf.lock());
            if (!self) return;
            self->hideSpinner();
            if (self->playerService_) self->playerService_->setDisablePlayerUpdate(true);
            self->onPurchased(product);
        },
        [weakSelf] {
            if (auto self = std::static_pointer_cast<PurchasingView>(weakSelf.lock())) self->hideSpinner();
        });
    productStoreService_->makePurchase(product.specId, 1);
}

void PurchasingView::onPurchased(const ProductInfo& productInfo) {
    auto box = std::make_shared<MessageBoxData>();
    box->title = "THANK YOU!";
    box->message = "YOU PURCHASED";
    box->chipsAmount = packageUtil_ ? packageUtil_->computePurchaseAmount(productInfo.specId) : 0;
    box->messageBoxType = "STORE_CONFIRMATION";
    box->button1Text = "COLLECT";
    std::weak_ptr<DisplayObject> weakSelf = sharedFromThis();
    box->callbackAction1 = FunctionValue::ofAction([weakSelf] {
        auto self = std::static_pointer_cast<PurchasingView>(weakSelf.lock());
        if (self && self->localSoundManager()) self->localSoundManager()->playSoundFromList("UI_Global_Buy");
    });
    box->callbackAction3 = FunctionValue::ofAction([weakSelf] {
        if (auto self = std::static_pointer_cast<PurchasingView>(weakSelf.lock())) self->collectSteps();
    });
    if (displayMessageBoxSignal_) displayMessageBoxSignal_->dispatch(Value(std::shared_ptr<HostObject>(box)));
}

void PurchasingView::collectSteps() {
    if (tableModel_ && tableModel_->tableId() != 0) tableModel_->startTableUpdate();
    if (playerService_) playerService_->setDisablePlayerUpdate(false);
    if (playerDataCommandSignal_) playerDataCommandSignal_->dispatch();
    onPurchaseConfirmed();
}

void PurchasingView::removeFromStage() {
    dropPurchaseListeners();
    unhookRows();
    BaseLayoutView::removeFromStage();
}

}  // namespace lumi
