#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/view/PopupPurchasingView.h"

namespace lumi {

class ExperimentModel;
class IClientErrorReporter;
class IPromotionsService;
class LayoutSubView;
class PopupQueue;
class PopupSignal;

// The chip store "DynamicStore" (layout "CreditStore_layout"): every HUD bar holds one as its
// sub-screen "Store", hidden until the pop-up queue's "ShowStoreSignal" turn. It lists the
// "CHIPS" products of the catalogue, most expensive first, in a row layout chosen by the
// player's "store_layout" variant (its sale form during a sale) and built into
// "StoreContainer"; the rewarded-video panel of the placement "Store" sits in "IronSource".
//
// Closing hands over to the "store_close" promotions and, in a game, to the chip bank: both
// are queued behind the store's own turn, which ends when "OnHide" does. A purchase closes the
// store too, but its turn then ends only once the confirmation's chips are collected, so the
// next pop-up never covers the collect.
class StoreView : public PopupPurchasingView {
public:
    static constexpr std::string_view NAME = "DynamicStore";
    static constexpr std::string_view LAYOUT = "CreditStore_layout";
    static constexpr const char* CLASS_NAME = "StoreView";
    static constexpr const char* SHOW_SIGNAL = "ShowStoreSignal";
    static constexpr const char* BANK_SIGNAL = "ShowBankSignal";
    static constexpr const char* AD_HOST = "IronSource";
    static constexpr const char* PROMOTIONS_ENTRY = "PromotionsStoreClosed";
    static constexpr const char* BANK_ENTRY = "ShowBankOnStoreClosed";
    static constexpr const char* TRIGGER = "store_close";
    static constexpr const char* ITEM_TYPE = "CHIPS";
    static constexpr const char* LAYOUT_ERROR = "Store Layout Error";

    StoreView();
    ~StoreView() override;

    void inject(Injector& in) override;

    // --- Controls and state, for the controller and tests ---
    std::shared_ptr<ui::Button> closeButton();
    // The row layout inside "StoreContainer"; none until built, or when it was missing.
    const std::shared_ptr<LayoutSubView>& rowsView() const { return rowsView_; }
    // The name of the row layout built (empty when none was found).
    const std::string& rowLayoutName() const { return rowLayoutName_; }
    // The "CHIPS" products on display, as read when the store was filled.
    const Products& productChips() const { return productChips_; }
    bool filled() const { return filled_; }
    bool purchased() const { return purchased_; }
    // From an opening until its queue turn ended.
    bool holdsTurn() const { return static_cast<bool>(popupCompleteCallback_); }

    // The pop-up queue's turn (at once when the store shows already).
    void onShowStore(std::function<void()> onComplete);
    // The close button: the bank and promotions queued, then hidden.
    void onClose();

    // The sale header's words for a multiplier: "2X CHIP SALE!" with the multiplier form,
    // else "100% CHIP SALE!"; "COIN" in place of "CHIP" for the coin variant.
    static std::string saleText(double multiplier, bool asMultiplier, bool coins);
    // A number in plain decimal with only the digits it needs (2, 1.5, 50).
    static std::string plainNumber(double value);

protected:
    void layoutComplete() override;
    void removeFromStage() override;
    void onDispose() override;

    void onPurchased(const ProductInfo& productInfo) override;
    void onPurchaseConfirmed() override;

private:
    // --- Building (StoreViewLayout.cpp) ---
    void decorateSale();
    std::string rowLayoutBase() const;
    void buildRowLayout(const std::string& base);
    bool buildRowsView(const std::string& name);
    void makeRows();
    void populateProducts();
    void listen();
    const std::vector<std::string>& tags() const;
    void reportLayoutError(const std::string& message) const;

    // --- Showing and closing (StoreView.cpp) ---
    void queueCloseChain();
    void close();
    void hidden();
    void endTurn();
    void stopShowHide();

    std::shared_ptr<PopupSignal> showStoreSignal_;
    std::shared_ptr<PopupSignal> showBankSignal_;
    std::shared_ptr<PopupQueue> popupQueue_;
    std::shared_ptr<IPromotionsService> promotionsService_;
    std::shared_ptr<ExperimentModel> experiments_;
    std::shared_ptr<IClientErrorReporter> errors_;
    bool isPMX_ = false;

    std::shared_ptr<LayoutSubView> rowsView_;
    std::string rowLayoutName_;
    std::map<int32_t, ProductInfo> productInfo_;
    Products productChips_;
    std::function<void()> popupCompleteCallback_;
    bool purchased_ = false;
    bool hiding_ = false;
    bool filled_ = false;
    bool laidOut_ = false;
};

}  // namespace lumi
