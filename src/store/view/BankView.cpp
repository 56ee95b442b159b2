/*
 * Runs the chip bank as a chain of steps in which the end of an animation starts the next one. A
 * queue turn enters at onShowBank, which stores the done callback; the close button or a finished
 * purchase leads through close to hidden, which hands the turn back. A purchase runs from
 * onPurchaseClick through onPurchased and onPurchaseConfirmed to the landing of the chips. The row
 * made in layoutComplete must exist before an opening can fill it, and purchased_ carries the
 * outcome of one opening to its end.
 */
#include "store/view/BankView.h"

#include <string>

#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/view/IChipSpinView.h"
#include "lobby/view/store/StoreRow.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/BankData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/service/ITableGames.h"

namespace lumi {

BankView::BankView() {
    setName(std::string(NAME));
    setLayoutName(std::string(DEFAULT_LAYOUT_NAME));
}

BankView::~BankView() { closeListener_.disconnect(); }

void BankView::inject(Injector& in) {
    PurchasingView::inject(in);
    in.fill(showSignal_, SHOW_SIGNAL);
    in.fill(bankPurchasedSignal_, PURCHASED_SIGNAL);
}

std::shared_ptr<ui::Button> BankView::closeButton() { return getButton("CloseButton", true); }

void BankView::layoutComplete() {
    PurchasingView::layoutComplete();
    auto row = std::make_shared<StoreRow>();
    // The injector is held weakly; when it has gone, the row is still built but gets no services.
    if (auto in = injector_.lock()) row->inject(*in);
    row->buyButton = getButton("BuyButton", true);
    row->secondaryButton = getButton("SecondaryButton", true);
    row->buyButtonLabel = getOdometer("PriceLabel", true);
    row->chipAfterLabel = getOdometer("ChipLabel", true);
    rows_ = {row};
    // Without the signal no queue turn can reach this bank, so there is nothing to listen to.
    if (!showSignal_) return;
    listenForTurn(*showSignal_, "onShowBank", [](PopupPurchasingView& self, std::function<void()> done) {
        static_cast<BankView&>(self).onShowBank(std::move(done));
    });
}

// --- Opening and closing ---

void BankView::onShowBank(std::function<void()> onComplete) {
    // A second turn while the bank shows is ended at once. The stored callback stays untouched,
    // because it still belongs to the opening in progress.
    if (visible()) {
        if (onComplete) onComplete();
        return;
    }
    onCompleteCallback_ = std::move(onComplete);
    setVisible(true);
    // Reset for each opening, so that hidden reports only a purchase made during this one.
    purchased_ = false;
    disableClose();
    addProductRows(bankProducts());
    // An "OnHide" left running from before would end in hidden and take the new opening off the
    // screen.
    stopAnimations({"OnPurchaseSuccessful", "OnPurchaseCanceled", "OnShow", "OnHide"});
    playThen("OnShow", whileAlive(&BankView::enableClose));
}

PurchasingView::Products BankView::bankProducts() const {
    Products products;
    const auto& bank = slotsPlayerModel_ ? slotsPlayerModel_->chipBank() : nullptr;
    if (!bank || !productStoreService_) return products;
    for (const auto& [id, product] : productStoreService_->getProductsList()) {
        // The sign is tested before the cast: a specId of -1 would turn into 4294967295 and could
        // match an unsigned productID.
        if (product.itemType == ITEM_TYPE && product.specId >= 0 && uint32_t(product.specId) == bank->productID) {
            products.push_back(product);
        }
    }
    return products;
}

void BankView::addProductRows(Products products, bool sort) {
    // Filled at every opening: the buttons' earlier listeners go first, so one press buys
    // this opening's product once.
    unhookRows();
    PurchasingView::addProductRows(std::move(products), sort);
}

void BankView::enableClose() {
    // Reached after "OnShow" and again after a cancelled purchase; dropping the old connection
    // first leaves one listener, so one press closes once.
    closeListener_.disconnect();
    const auto button = closeButton();
    if (!button) return;
    auto step = whileAlive(&BankView::close);
    closeListener_ = addListener(button.get(), ui::Button::TRIGGERED, ListenerManager::eventListener([step](Event&) { step(); }));
}

void BankView::disableClose() { closeListener_.disconnect(); }

void BankView::hookRows() {
    // Unhooking first keeps a row from holding two purchase listeners when this follows an earlier
    // hook.
    unhookRows();
    for (const auto& row : rows_) {
        if (row) hookRow(row);
    }
}

void BankView::close() {
    disableClose();
    // Stopping "OnShow" also drops its step enableClose, which would otherwise make the close
    // button listen again while the bank is leaving.
    stopAnimations({"OnPurchaseSuccessful", "OnPurchaseCanceled", "OnShow", "OnHide"});
    playThen("OnHide", whileAlive(&BankView::hidden));
}

void BankView::hidden() {
    // The order matters: ending the turn may bring the next one straight back to onShowBank, which
    // would turn it away if the bank still counted as visible. The purchase signal goes out before
    // the queue moves on.
    setVisible(false);
    if (purchased_ && bankPurchasedSignal_) bankPurchasedSignal_->dispatch();
    endTurn();
}

void BankView::endTurn() {
    // The member is emptied before the call, so a callback that opens the bank again can store a
    // new one without losing it. A later endTurn, such as the one in removeFromStage, then finds
    // nothing and does not end the turn twice.
    auto done = std::move(onCompleteCallback_);
    onCompleteCallback_ = nullptr;
    if (done) done();
}

void BankView::removeFromStage() {
    closeListener_.disconnect();
    PurchasingView::removeFromStage();
    // A bank that leaves with its HUD bar while it shows would hold the pop-up queue.
    endTurn();
}

// --- Buying ---

void BankView::onPurchaseClick(const std::optional<ProductInfo>& productInfo) {
    if (!productInfo || !productStoreService_ || productStoreService_->playerIsCurrentlyPurchasing()) return;
    showSpinner();
    // Closing and buying stay off while the purchase runs. Only the cancel path below turns them
    // on again; after a success the bank closes by itself.
    disableClose();
    unhookRows();
    // Copied because the listener outlives this call, while the reference may not.
    const ProductInfo product = *productInfo;
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    // The listeners are set before makePurchase, so an answer that arrives during that call is not
    // missed.
    listenForPurchase(
        [weak, product] {
            auto self = std::static_pointer_cast<BankView>(weak.lock());
            if (!self) return;
            self->hideSpinner();
            // Player updates stay off from here until the chips are booked in onPurchaseConfirmed,
            // which turns them on again.
            if (self->playerService_) self->playerService_->setDisablePlayerUpdate(true);
            self->onPurchased(product);
        },
        [weak] {
            auto self = std::static_pointer_cast<BankView>(weak.lock());
            if (!self) return;
            self->hideSpinner();
            self->enableClose();
            self->hookRows();
        });
    productStoreService_->makePurchase(product.specId, 1);
}

void BankView::onPurchased(const ProductInfo&) {
    purchased_ = true;
    stopAnimations({"OnPurchaseSuccessful", "OnPurchaseCanceled"});
    playThen("OnPurchaseSuccessful", whileAlive(&BankView::onPurchaseConfirmed));
}

void BankView::onPurchaseConfirmed() {
    const auto& row = rows_.empty() ? nullptr : rows_.front();
    // The amount is read from the chip label, so it is what the player saw; without a row or label
    // it is 0 and the rest of the flow still runs.
    const double amount = row && row->chipAfterLabel ? row->chipAfterLabel->value() : 0;
    Point start;
    if (const auto label = getControl("ChipLabel", true)) {
        start = label->localToGlobal(Point{0, 0});
        start.x += label->width() / 2;
        start.y += label->height() / 2;
    }
    // The booking holds what it needs itself: chips bought are booked and updates resume even
    // when the bank has gone by the time the flight lands.
    auto player = slotsPlayerModel_;
    auto players = playerService_;
    auto table = tableModel_;
    auto refresh = playerDataCommandSignal_;
    auto closeAfter = whileAlive(&BankView::close);
    // The chips are booked before updates resume and fresh data is requested. The amount is added
    // to the chips held at landing, so a change made during the flight is kept: with 1000 at the
    // start, 1100 at landing and 250 bought, the player ends with 1350.
    auto landed = [player, players, table, refresh, closeAfter, amount] {
        if (player) player->setChips(player->chips() + amount);
        if (table && table->tableId() != 0) table->startTableUpdate();
        if (players) players->setDisablePlayerUpdate(false);
        if (refresh) refresh->dispatch();
        closeAfter();
    };
    const auto chipSpin = IChipSpinView::instance();
    // With no chip view to fly to, the booking is done at once; returning without it would lose
    // the chips and leave updates off.
    if (!chipSpin) {
        landed();
        return;
    }
    // The counter gets the new total, not the gain: 1000 chips and 250 bought give 1250.
    chipSpin->playToControls((player ? player->chips() : 0) + amount, start, landed);
}

}  // namespace lumi
