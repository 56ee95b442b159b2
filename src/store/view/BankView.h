#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "store/view/PopupPurchasingView.h"
#include "platform/event/Connection.h"

namespace lumi {

class PopupSignal;

// The chip bank "PiggyBank" (the screen's default layout): every HUD bar holds one as its
// sub-screen "Bank", hidden until the pop-up queue's "ShowBankSignal" turn. Its one row offers
// the "BANK" product that buys out the player's chip bank ("BuyButton", "SecondaryButton",
// "PriceLabel") and shows the bank's chips in "ChipLabel"; the row is filled afresh at every
// opening, so it always shows the bank of that moment.
//
// A purchase plays "OnPurchaseSuccessful" instead of a confirmation box, flies the chips shown
// from "ChipLabel" to the HUD, books them, lets player updates run again, asks for fresh
// player data and closes; "BankPurchasedSignal" then tells the lobby HUD. The close button
// listens only once "OnShow" has ended and not while a purchase runs.
class BankView : public PopupPurchasingView {
public:
    static constexpr std::string_view NAME = "PiggyBank";
    static constexpr const char* CLASS_NAME = "BankView";
    static constexpr const char* SHOW_SIGNAL = "ShowBankSignal";
    static constexpr const char* PURCHASED_SIGNAL = "BankPurchasedSignal";
    static constexpr const char* ITEM_TYPE = "BANK";

    BankView();
    ~BankView() override;

    void inject(Injector& in) override;

    std::shared_ptr<ui::Button> closeButton();
    bool purchased() const { return purchased_; }
    bool closeListening() const { return closeListener_.connected(); }
    // From an opening until its queue turn ended.
    bool holdsTurn() const { return static_cast<bool>(onCompleteCallback_); }

    // The pop-up queue's turn (at once when the bank shows already).
    void onShowBank(std::function<void()> onComplete);

protected:
    void layoutComplete() override;
    void removeFromStage() override;

    void addProductRows(Products products, bool sort = true) override;
    void onPurchaseClick(const std::optional<ProductInfo>& productInfo) override;
    void onPurchased(const ProductInfo& productInfo) override;
    void onPurchaseConfirmed() override;

private:
    Products bankProducts() const;
    void enableClose();
    void disableClose();
    void hookRows();
    void close();
    void hidden();
    void endTurn();

    std::shared_ptr<PopupSignal> showSignal_;
    std::shared_ptr<BaseSignal> bankPurchasedSignal_;
    std::function<void()> onCompleteCallback_;
    Connection closeListener_;
    bool purchased_ = false;
};

}  // namespace lumi
