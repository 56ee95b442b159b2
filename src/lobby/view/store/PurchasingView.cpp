/*
 * Pairs products with rows, turns a press on a row into a purchase, and follows that purchase
 * through a PurchaseAttempt. A click makes a new attempt, starts listening and only then calls the
 * store; the answer comes back through onPurchased and, after the collect, onPurchaseConfirmed,
 * provided the screen is still present. Two kinds of attempt share attempt_: those of
 * onPurchaseClick may outlive the screen, while those of listenForPurchase end with it, and
 * attemptOutlivesScreen_ tells them apart at removal and destruction.
 */
#include "lobby/view/store/PurchasingView.h"

#include <algorithm>
#include <cmath>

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

PurchasingView::~PurchasingView() {
    // Covers a screen destroyed without leaving the stage. Letting go of attempt_ would not be
    // enough, because the store's listeners hold the attempt too.
    if (!attemptOutlivesScreen_) dropPurchaseListeners();
}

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
    // Comparing NaN directly would break the strict ordering that the sort requires, hence the
    // mapped price. Prices 4.99, NaN, 19.99, 4.99 come out as 19.99, 4.99, 4.99, NaN, with the two
    // equal ones in their given order.
    std::stable_sort(products.begin(), products.end(),
                     [&](const ProductInfo& a, const ProductInfo& b) { return price(a) > price(b); });
}

void PurchasingView::addProductRows(Products products, bool sort) {
    // The products came in by value, so sorting leaves the caller's list as it was.
    if (sort) sortByPrice(products);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        // A null row still uses up its index: its product is not shown, and the next row gets the
        // next product. With 3 rows and 2 products, row 2 is cleared below.
        if (!row) continue;
        if (i < products.size()) {
            row->productInfo = products[i];
            row->packageSpec = gameSpecs_ ? gameSpecs_->getSpecAs<PackageSpec>("PackageSpec", products[i].specId) : nullptr;
        } else {
            row->productInfo.reset();
            row->packageSpec.reset();
        }
        row->commitData();
        // Cleared rows are hooked as well; their press passes an empty product, which
        // onPurchaseClick ignores.
        hookRow(row);
    }
}

void PurchasingView::hookRow(const std::shared_ptr<StoreRow>& row) {
    std::weak_ptr<DisplayObject> weakSelf = sharedFromThis();
    std::weak_ptr<StoreRow> weakRow = row;
    // The product is read from the row at the time of the press, not when hooking, so a refilled
    // row sells what it shows now. The weak handles keep the listener from holding the screen or
    // the row.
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

PurchaseAttempt::Services PurchasingView::purchaseServices() const {
    // The values are matched to the fields of Services by position, so the order here must follow
    // the declaration there. The store turns into a weak handle on the way.
    return PurchaseAttempt::Services{productStoreService_,  packageUtil_,     showSpinnerSignal_,
                                     hideSpinnerSignal_,    playerDataCommandSignal_, displayMessageBoxSignal_,
                                     playerService_,        tableModel_,      localSoundManager()};
}

const std::shared_ptr<PurchaseAttempt>& PurchasingView::newAttempt() {
    // The old attempt is told to stop because its listeners would otherwise keep it alive and
    // answer for the new purchase as well.
    if (attempt_) attempt_->stopListening();
    attempt_ = std::make_shared<PurchaseAttempt>(purchaseServices());
    return attempt_;
}

std::shared_ptr<PurchasingView> PurchasingView::present(const std::weak_ptr<DisplayObject>& view) {
    // The static cast does no check, so the handle must come from a PurchasingView.
    auto self = std::static_pointer_cast<PurchasingView>(view.lock());
    return self && !self->tornDown() ? self : nullptr;
}

void PurchasingView::showSpinner() {
    if (showSpinnerSignal_) showSpinnerSignal_->dispatch();
}

void PurchasingView::hideSpinner() {
    if (hideSpinnerSignal_) hideSpinnerSignal_->dispatch();
}

void PurchasingView::listenForPurchase(std::function<void()> completed, std::function<void()> canceled) {
    newAttempt()->listen(std::move(completed), std::move(canceled));
    // These steps belong to the screen, so removeFromStage and the destructor must end them.
    attemptOutlivesScreen_ = false;
}

void PurchasingView::dropPurchaseListeners() {
    if (attempt_) attempt_->stopListening();
}

bool PurchasingView::purchaseRunning() const { return attempt_ && attempt_->listening(); }

void PurchasingView::onPurchaseClick(const std::optional<ProductInfo>& productInfo) {
    if (!productInfo || !productStoreService_ || productStoreService_->playerIsCurrentlyPurchasing()) return;
    // Copied because the steps may run after the row has been refilled or destroyed.
    const ProductInfo product = *productInfo;
    // A copy of the pointer, not the returned reference: attempt_ may be replaced while this
    // purchase still needs its own attempt.
    std::shared_ptr<PurchaseAttempt> attempt = newAttempt();
    attempt->showSpinner();
    // The steps hold the attempt, not the screen: a screen gone meanwhile only misses its own.
    std::weak_ptr<DisplayObject> weakSelf = sharedFromThis();
    // Listening starts before makePurchase, so an answer given during that call is heard too.
    attempt->listen(
        [attempt, weakSelf, product] {
            // Runs on both paths, so the spinner goes and updates pause even when the screen has
            // left.
            attempt->completed();
            if (auto self = present(weakSelf)) {
                self->onPurchased(product);
            } else {
                attempt->confirm(product, {});
            }
        },
        [attempt] { attempt->hideSpinner(); });
    // Set before the store is called, so a screen that leaves during the call does not drop the
    // listeners.
    attemptOutlivesScreen_ = true;
    productStoreService_->makePurchase(product.specId, 1);
}

void PurchasingView::onPurchased(const ProductInfo& productInfo) {
    // Reuses the attempt whose completion led here; a new one is made only when this is called
    // without any purchase having been started.
    std::shared_ptr<PurchaseAttempt> attempt = attempt_ ? attempt_ : newAttempt();
    std::weak_ptr<DisplayObject> weakSelf = sharedFromThis();
    attempt->confirm(productInfo, [weakSelf] {
        if (auto self = present(weakSelf)) self->onPurchaseConfirmed();
    });
}

void PurchasingView::collectSteps() {
    // This attempt never listens and collect finishes its work in the call, so a temporary one
    // will do and attempt_ is left alone.
    std::make_shared<PurchaseAttempt>(purchaseServices())->collect();
    onPurchaseConfirmed();
}

void PurchasingView::removeFromStage() {
    // A purchase of the base steps goes on without the screen, as its attempt holds what it
    // needs; a subclass's own steps need their screen and end with it.
    if (!attemptOutlivesScreen_) dropPurchaseListeners();
    unhookRows();
    BaseLayoutView::removeFromStage();
}

}  // namespace lumi
