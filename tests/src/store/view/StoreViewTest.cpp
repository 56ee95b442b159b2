/*
 * Runs a StoreView through its whole life: choosing a row layout, filling rows with products,
 * taking its turn in the pop-up queue, selling, and closing. Tests set the player, tags and
 * products first, because the view reads the sale state while it is laid out, then open the store
 * and step frames. Results are read from the view's controls and from a shared log in which the
 * end of the store's turn appears as "store done". The order of the lines after that entry tells
 * what closing has queued behind the store.
 */
#include "store/view/StoreView.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Label.h"
#include "screen/view/LayoutSubView.h"
#include "social/ads/IronSourceAdView.h"
#include "src/store/support/StoreBed.h"

namespace lumi {
namespace {

using testing::Lines;

class StoreViewTest : public testing::StoreBed {
protected:
    // Six "CHIPS" products on display, one hidden from display and a "BANK" one.
    void offerCatalogue() {
        lateStore->offer("CHIPS", 11, 4.99);
        lateStore->offer("CHIPS", 12, 19.99);
        lateStore->offer("CHIPS", 13, 9.99);
        lateStore->offer("CHIPS", 14, 1.99);
        lateStore->offer("CHIPS", 15, 99.99);
        // 15 is the dearest at 99.99, so it would head the rows if the display flag were ignored.
        lateStore->products[15].display = false;
        lateStore->offer("BANK", 30, 49.99);
    }
    // Prices in row order, read from the labels. A row counts as shown when its buy button is
    // visible, so surplus rows drop out.
    std::vector<double> shownPrices() const {
        std::vector<double> out;
        for (const auto& row : storeView->rows()) {
            if (row->buyButton->visible()) out.push_back(row->buyButtonLabel->value());
        }
        return out;
    }
    // A control the layout lacks counts as not shown, so a false result does not prove that the
    // control exists.
    bool shown(const char* name) { return storeControl(name) && storeControl(name)->visible(); }
    std::string saleHeader() { return std::dynamic_pointer_cast<ui::Label>(storeControl("SaleHeader"))->text(); }
    // Opened through the queue and through "OnShow".
    void shownStore() {
        // Opening alone leaves the store hidden. Queueing gives it its turn, and five frames let
        // the showing finish.
        openStore();
        queueStore();
        step(5);
    }
    // Keeps the store's end, the bank and the promotions, from the first "store done" on. A log of
    // "ShowBankSignal", "store done", "showPromotions store_close" yields the last two. A second
    // "store done" would be kept too, so comparing the whole list also catches a turn that ends
    // twice. The prefix test lets "showPromotionsWithGameType" through as well.
    std::vector<std::string> afterStoreDone() const {
        Lines out;
        bool after = false;
        for (const auto& line : log) {
            if (line == "store done") after = true;
            if (after && (line == "store done" || line == "ShowBankSignal" || line.rfind("showPromotions", 0) == 0))
                out.push_back(line);
        }
        return out;
    }
};

TEST_F(StoreViewTest, the_store_is_named_after_its_bundle_and_hidden_with_its_ad_panel_until_its_turn) {
    offerCatalogue();
    openStore();
    ASSERT_TRUE(storeView->isLoaded()) << ::testing::PrintToString(errors());
    EXPECT_EQ(storeView->name(), "DynamicStore");
    EXPECT_EQ(storeView->layoutName(), "CreditStore_layout");
    EXPECT_FALSE(storeView->visible()) << "its controller hides it";
    ASSERT_EQ(storeView->subViews().size(), 1u);
    auto panel = std::dynamic_pointer_cast<IronSourceAdView>(storeView->subViews().begin()->second);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->placement(), "Store");
    EXPECT_EQ(panel->parentPointer(), storeControl("IronSource").get());
}

TEST_F(StoreViewTest, the_row_layout_follows_the_variant_and_the_sale_once_per_store) {
    struct Row {
        const char* name;
        std::vector<std::string> tags;
        bool sale;
        const char* layout;
        size_t rows;
    };
    // The part of the tag after "exp.store_layout." names the variant, and a sale looks for the
    // name with "_Sale" first: Grid becomes Grid_Sale_layout. The default has no such layout, so
    // the last case falls back to Stacked_layout. The row count differs between the layouts, which
    // shows that the named one was really built.
    const Row rows[] = {
        {"default", {}, false, "Stacked_layout", 3},
        {"variant", {"exp.store_layout.Grid"}, false, "Grid_layout", 2},
        {"variant in a sale", {"exp.store_layout.Grid"}, true, "Grid_Sale_layout", 4},
        {"a sale without a sale layout", {}, true, "Stacked_layout", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useTags(row.tags);
        slotsPlayer->saleActive = row.sale;
        openStore();
        EXPECT_EQ(storeView->rowLayoutName(), row.layout);
        EXPECT_EQ(storeView->rows().size(), row.rows);
        ASSERT_TRUE(storeView->rowsView());
        EXPECT_EQ(storeView->rowsView()->parentPointer(), storeControl("StoreContainer").get());
        EXPECT_EQ(shown("SaleOn"), row.sale);
        EXPECT_EQ(shown("SaleOff"), !row.sale);
        // Read at layout time only.
        slotsPlayer->saleActive = !row.sale;
        // Queueing and showing both run after the flag has flipped, so a second reading in either
        // would turn the checks below around.
        queueStore();
        step(5);
        EXPECT_EQ(shown("SaleOn"), row.sale);
        EXPECT_EQ(storeView->rowLayoutName(), row.layout);
        dropStore();
    }
}

TEST_F(StoreViewTest, the_sale_header_speaks_of_the_multiplier_or_the_percentage) {
    struct Row {
        std::vector<std::string> tags;
        bool pmx;
        const char* text;
    };
    // The sale factor is 2, or 1.5 under exp.sale_multiplier.v1. As a percentage it is the extra
    // part, (1.5 - 1) * 100 = 50%; exp.sale_text.v1 prints the factor itself, 1.5X. isPMX changes
    // CHIP to COIN.
    const Row rows[] = {
        {{}, false, "100% CHIP SALE!"},
        {{"exp.sale_text.v1"}, false, "2X CHIP SALE!"},
        {{"exp.sale_multiplier.v1"}, false, "50% CHIP SALE!"},
        {{"exp.sale_multiplier.v1", "exp.sale_text.v1"}, false, "1.5X CHIP SALE!"},
        {{}, true, "100% COIN SALE!"},
    };
    slotsPlayer->saleActive = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        useTags(row.tags);
        injector->mapValue("isPMX", Value(row.pmx));
        openStore();
        EXPECT_EQ(saleHeader(), row.text);
        dropStore();
    }
    // The last case's isPMX value is still mapped here; without a sale the header stays empty all
    // the same.
    slotsPlayer->saleActive = false;
    openStore();
    EXPECT_EQ(saleHeader(), "") << "no sale, no header";
}

TEST_F(StoreViewTest, the_store_shows_its_chips_products_most_expensive_first_and_leaves_the_cheapest_out) {
    offerCatalogue();
    // 12 costs 19.99 and so lands in row 0, where the amount is checked below.
    packages->amount[12] = 2500000;
    openStore();
    EXPECT_EQ(shownPrices(), (std::vector<double>{19.99, 9.99, 4.99})) << "three rows; 1.99 left out";
    // The list keeps 1.99 although no row is left for it; the hidden 15 and the BANK product are
    // not in it.
    EXPECT_EQ(storeView->productChips().size(), 4u) << "displayed chips products only";
    EXPECT_TRUE(shown("StoreContainer"));
    EXPECT_FALSE(shown("LoadingLabel"));
    // With a magnitude label the amount is split: 2500000 / 1000000 = 2.5, with MILLION beside it.
    EXPECT_EQ(storeRow(0).chipAfterLabel->value(), 2.5);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(storeRow(0).chipMagnitudeLabel)->text(), "MILLION");
    dropStore();

    // More rows than products: the surplus rows hide; without a magnitude label the whole amount.
    useTags({"exp.store_layout.Column_Plain"});
    openStore();
    EXPECT_EQ(storeView->rows().size(), 6u);
    EXPECT_EQ(shownPrices(), (std::vector<double>{19.99, 9.99, 4.99, 1.99})) << "rows 5 and 6 hidden";
    EXPECT_FALSE(storeRow(0).chipMagnitudeLabel);
    EXPECT_EQ(storeRow(0).chipAfterLabel->value(), 2500000);
    dropStore();
}

TEST_F(StoreViewTest, products_that_come_late_fill_the_store_once_and_it_opens_and_closes_meanwhile) {
    lateStore->ready = false;
    // The products are there but the store is not ready, and that alone keeps the view on its
    // loading label with no products taken over.
    offerCatalogue();
    shownStore();
    EXPECT_TRUE(storeView->visible());
    EXPECT_TRUE(shown("LoadingLabel"));
    EXPECT_FALSE(shown("StoreContainer"));
    EXPECT_FALSE(storeView->filled());
    EXPECT_TRUE(storeView->productChips().empty());
    lateStore->ready = true;
    lateStore->productsReadySignal()->dispatch();
    EXPECT_EQ(shownPrices(), (std::vector<double>{19.99, 9.99, 4.99}));
    EXPECT_FALSE(shown("LoadingLabel"));
    // At 500 this product would take the first row if the second signal filled the store again.
    lateStore->offer("CHIPS", 16, 500);
    lateStore->productsReadySignal()->dispatch();
    EXPECT_EQ(shownPrices(), (std::vector<double>{19.99, 9.99, 4.99})) << "filled once";
}

TEST_F(StoreViewTest, an_opening_while_the_store_shows_ends_that_turn_at_once_and_changes_nothing) {
    offerCatalogue();
    shownStore();
    int early = 0;
    // The second request's done callback runs within the dispatch, so the caller is not left
    // waiting, while the first request's "store done" is still to come.
    showStore->dispatch(ValueList{PopupSignal::doneValue([&] { ++early; })});
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(storeView->visible());
    EXPECT_TRUE(storeView->holdsTurn()) << "the first turn still runs";
    EXPECT_EQ(count("store done"), 0);
}

TEST_F(StoreViewTest, closing_queues_the_bank_and_the_promotions_behind_the_store_by_place_and_tag) {
    struct Row {
        const char* name;
        bool inGame;
        std::vector<std::string> tags;
        Lines after;
    };
    // In the lobby only the promotions follow. In a game the promotions call carries the game type
    // and the bank comes too, last by default and first under exp.bank_popup.Before.
    const Row rows[] = {
        {"lobby", false, {}, {"store done", "showPromotions store_close"}},
        {"in a game", true, {}, {"store done", "showPromotionsWithGameType store_close true", "ShowBankSignal"}},
        {"in a game, bank first",
         true,
         {"exp.bank_popup.Before"},
         {"store done", "ShowBankSignal", "showPromotionsWithGameType store_close true"}},
    };
    offerCatalogue();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        useTags(row.tags);
        slotsPlayer->inGame = row.inGame ? std::make_shared<GameReference>() : nullptr;
        shownStore();
        press(storeView->closeButton());
        step(2);
        EXPECT_TRUE(storeView->visible()) << "while OnHide plays";
        EXPECT_EQ(count("store done"), 0);
        // OnHide lasts longer than two frames and is over by the fourth. Had this press restarted
        // it, only two frames would have passed by the next check and the store would still be
        // visible.
        press(storeView->closeButton());
        step(2);
        EXPECT_FALSE(storeView->visible()) << "a second press neither restarts OnHide nor queues again";
        step(5);
        EXPECT_EQ(afterStoreDone(), row.after) << "each queued once, after the store's turn";
        EXPECT_FALSE(popups->waitingForModalPopup());
        dropStore();
    }
}

TEST_F(StoreViewTest, a_purchase_hides_the_store_alone_and_its_turn_ends_after_the_collect) {
    offerCatalogue();
    // In a game a normal close would queue both the bank and the promotions, so their absence
    // below shows that the purchase skipped the whole close chain.
    slotsPlayer->inGame = std::make_shared<GameReference>();
    packages->amount[13] = 7000;
    shownStore();
    // Rows run 19.99, 9.99, 4.99, so row 1 is product 13. Its secondary button buys the same
    // product, hence two equal log lines.
    press(storeRow(1).buyButton);
    lateStore->cancel();
    EXPECT_TRUE(storeView->visible()) << "a cancel leaves the store open";
    press(storeRow(1).secondaryButton);
    EXPECT_EQ(only("makePurchase"), (Lines{"makePurchase 13 x1", "makePurchase 13 x1"}));
    lateStore->complete();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->chipsAmount, 7000);
    step(5);
    EXPECT_FALSE(storeView->visible());
    EXPECT_EQ(count("store done"), 0) << "the queue waits for the collect";
    EXPECT_EQ(count("ShowBankSignal"), 0);
    EXPECT_EQ(only("showPromotions"), Lines{});
    // The collect ends the store's turn. Until then the store is hidden but still holds the queue.
    boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
    EXPECT_EQ(count("store done"), 1);
    EXPECT_EQ(count("PlayerDataCommandSignal"), 1);
    EXPECT_EQ(only("showPromotions"), Lines{}) << "no close chain after a purchase";
}

TEST_F(StoreViewTest, a_close_during_the_verification_ends_the_turn_once_and_the_confirmation_still_shows) {
    // The verification ends after the store has hidden, or while its OnHide still plays.
    for (int framesBeforeAnswer : {5, 1}) {
        SCOPED_TRACE(framesBeforeAnswer);
        log.clear();
        // Each round expects exactly one box and reads the log from its start, so both are emptied
        // first.
        boxes.clear();
        offerCatalogue();
        shownStore();
        press(storeRow(0).buyButton);
        press(storeView->closeButton());
        step(framesBeforeAnswer);
        lateStore->complete();
        ASSERT_EQ(boxes.size(), 1u) << "the confirmation of a closed store";
        step(5);
        EXPECT_FALSE(storeView->visible());
        EXPECT_EQ(afterStoreDone(), (Lines{"store done", "showPromotions store_close"})) << "before the collect";
        // The close has already ended the turn, so this collect must not end it a second time.
        boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
        EXPECT_EQ(count("store done"), 1);
        dropStore();
    }
}

TEST_F(StoreViewTest, a_missing_row_layout_is_reported_by_both_names_and_the_store_still_closes) {
    offerCatalogue();
    // With a sale on, Column_Sale_layout is tried and then Column_layout. Neither can be used, and
    // one report names both in that order.
    useTags({"exp.store_layout.Column"});
    slotsPlayer->saleActive = true;
    shownStore();
    ASSERT_EQ(reports->reports.size(), 1u);
    EXPECT_EQ(reports->reports[0].name, "Store Layout Error");
    EXPECT_NE(reports->reports[0].message.find("\"Column_Sale_layout\", \"Column_layout\""), std::string::npos)
        << reports->reports[0].message;
    // Without rows the loading label stays up although the products are ready.
    EXPECT_TRUE(storeView->rows().empty());
    EXPECT_TRUE(shown("LoadingLabel"));
    EXPECT_FALSE(shown("StoreContainer"));
    press(storeView->closeButton());
    step(5);
    EXPECT_FALSE(storeView->visible());
    EXPECT_EQ(afterStoreDone(), (Lines{"store done", "showPromotions store_close"}));
}

TEST_F(StoreViewTest, a_store_without_its_animations_still_opens_and_closes) {
    parts.animations = false;
    offerCatalogue();
    shownStore();
    EXPECT_TRUE(storeView->visible());
    press(storeView->closeButton());
    // Two frames are too few when OnHide plays; with no animation to wait for, the store is
    // already hidden and its turn over.
    step(2);
    EXPECT_FALSE(storeView->visible());
    EXPECT_EQ(count("store done"), 1);
}

TEST_F(StoreViewTest, a_store_that_leaves_with_its_hud_while_it_shows_lets_the_queue_go_on) {
    offerCatalogue();
    shownStore();
    // The store goes without a press on its close button, yet its turn must end, or the pop-ups
    // behind it would wait for good.
    dropStore();
    EXPECT_EQ(count("store done"), 1);
    EXPECT_FALSE(popups->waitingForModalPopup());
}

}  // namespace
}  // namespace lumi
