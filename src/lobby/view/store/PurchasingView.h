#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/dataModel/ProductInfo.h"
#include "lobby/view/store/PurchaseAttempt.h"
#include "platform/event/Connection.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class DisplayMessageBoxSignal;
class IGameSpecs;
class IPackageUtil;
class IPlayerService;
class IProductStoreService;
class ITableModel;
class StoreRow;
class VTGSlotsPlayerModel;
namespace ui {
class Button;
}

// The base of every screen that sells store products. It owns the rows of products shown,
// hooks their buttons to the product store, shows the busy spinner while a purchase runs and,
// once a purchase completed, the "THANK YOU!" box whose collect flies the chips to the HUD
// and lets player-data updates run again. Subclasses build `rows_` when their layout is
// complete and override the four purchase steps as they need.
class PurchasingView : public BaseLayoutView {
public:
    using Rows = std::vector<std::shared_ptr<StoreRow>>;
    using Products = std::vector<ProductInfo>;

    PurchasingView();
    ~PurchasingView() override;

    void inject(Injector& in) override;

    const Rows& rows() const { return rows_; }
    // Whether this screen's purchase attempt waits for the store's answer.
    bool purchaseRunning() const;

protected:
    // Fills the rows from the products (sorted by raw price, highest first, when asked): row i
    // gets product i and its package, or none past the end; each row's buttons then buy their
    // product. Earlier listeners of the buttons stay: a screen that fills its rows again drops
    // them first (unhookRows).
    virtual void addProductRows(Products products, bool sort = true);
    // Starts a purchase of the product: nothing without one or while any purchase runs.
    virtual void onPurchaseClick(const std::optional<ProductInfo>& productInfo);
    // The purchase completed: the confirmation box with the chips bought.
    virtual void onPurchased(const ProductInfo& productInfo);
    // After the confirmation's collect steps.
    virtual void onPurchaseConfirmed() {}

    // Products by raw price, highest first.
    static void sortByPrice(Products& products);
    // The row's buy buttons call onPurchaseClick with its product.
    void hookRow(const std::shared_ptr<StoreRow>& row);
    void unhookRows();
    // Listens once to the store's completion and cancel, in a new attempt: whichever comes
    // first ends the attempt and drops the other listener, so a later purchase anywhere
    // reaches neither. The listening ends when the screen leaves the stage.
    void listenForPurchase(std::function<void()> completed, std::function<void()> canceled);
    void dropPurchaseListeners();
    // What the confirmation's collect runs: the table polled again when the player sits at
    // one, updates on again, a full player-data refresh, then onPurchaseConfirmed.
    void collectSteps();
    // What a purchase of this screen uses, for an attempt that may outlive the screen.
    PurchaseAttempt::Services purchaseServices() const;
    // A new attempt in place of the last one, whose listening ends.
    const std::shared_ptr<PurchaseAttempt>& newAttempt();
    // The screen behind the handle while it is on its way (not yet removed), or none.
    static std::shared_ptr<PurchasingView> present(const std::weak_ptr<DisplayObject>& view);
    void hideSpinner();
    void showSpinner();

    void removeFromStage() override;

    std::shared_ptr<IGameSpecs> gameSpecs_;
    std::shared_ptr<IProductStoreService> productStoreService_;
    std::shared_ptr<IPackageUtil> packageUtil_;
    std::shared_ptr<BaseSignal> showSpinnerSignal_;
    std::shared_ptr<BaseSignal> hideSpinnerSignal_;
    std::shared_ptr<BaseSignal> playerDataCommandSignal_;
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayerModel_;
    std::shared_ptr<DisplayMessageBoxSignal> displayMessageBoxSignal_;
    std::shared_ptr<IPlayerService> playerService_;
    std::shared_ptr<ITableModel> tableModel_;
    std::weak_ptr<Injector> injector_;
    Rows rows_;

private:
    std::vector<Connection> rowListeners_;
    std::shared_ptr<PurchaseAttempt> attempt_;
    // Whether the attempt runs the base steps, which do without the screen.
    bool attemptOutlivesScreen_ = false;
};

}  // namespace lumi
