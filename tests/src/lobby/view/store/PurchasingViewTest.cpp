/*
 * Tests the selling screen's base class with a four-row shop: how rows take products and amounts,
 * and what a purchase does from the click to the collect. A test opens the shop from a bundle,
 * fills it with addProductRows, presses a button and then gives the store's answer by hand with
 * complete() or cancel(). Effects are read from one ordered log and from the message boxes, whose
 * callbacks stand for the player's collect. The second fixture adds the game's own box queue and
 * screen, so that there the collect is a button press and the chips have to land first.
 */
#include "lobby/view/store/PurchasingView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/command/DisplayMessageBoxCommand.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/view/MessageBoxQueue.h"
#include "lobby/view/store/StoreRow.h"
#include "screen/context/MessageBoxBindings.h"
#include "screen/view/MessageBoxView.h"
#include "platform/ui/Label.h"
#include "server/dataModel/BankData.h"
#include "server/service/NullTableModel.h"
#include "src/lobby/support/SuperWheelBed.h"

namespace lumi {
namespace {

using testing::Lines;

// A selling screen of four rows, each a buy button, a price, the chips after and before a sale
// and the magnitude word; row 0 also has a secondary button.
class FourRowShop : public PurchasingView {
public:
    static constexpr int ROWS = 4;
    FourRowShop() {
        // The name and the layout name must match the bundle that openShop() makes ready.
        setName("Shop");
        setLayoutName("Shop_layout");
    }
    using PurchasingView::addProductRows;
    using PurchasingView::onPurchaseClick;
    int confirmed = 0;
    // Where the screen's own last step writes "confirmed", when given.
    Lines* journal = nullptr;

protected:
    // Rows are built here because their controls can be looked up by name only once the layout
    // exists.
    void layoutComplete() override {
        PurchasingView::layoutComplete();
        for (int i = 0; i < ROWS; ++i) {
            const std::string n = std::to_string(i);
            auto row = std::make_shared<StoreRow>();
            // The injector is held weakly; if it is gone, the row is still built but gets nothing
            // injected.
            if (auto in = injector_.lock()) row->inject(*in);
            row->buyButton = getButton("BuyButton" + n, true);
            // Rows 1 to 3 keep a null secondary button, so code that walks the rows has to allow
            // for it.
            row->secondaryButton = i == 0 ? getButton("SecondaryButton", true) : nullptr;
            row->buyButtonLabel = getOdometer("PriceLabel" + n, true);
            row->chipAfterLabel = getOdometer("AfterLabel" + n, true);
            row->chipBeforeLabel = getOdometer("BeforeLabel" + n, true);
            row->chipMagnitudeLabel = getControl("MagnitudeLabel" + n, true);
            rows_.push_back(row);
        }
    }
    // The count always rises, while the journal line is written only for a test that cares where
    // this step falls among the others.
    void onPurchaseConfirmed() override {
        ++confirmed;
        if (journal) journal->push_back("confirmed");
    }
};

// The table the player sits at (none while its id is 0), writing down each restarted poll.
class RecordingTable : public NullTableModel {
public:
    // Keeps a reference, so the log has to outlive the table.
    explicit RecordingTable(Lines& log) : log_(log) {}
    double tableId() const override { return id; }
    void startTableUpdate() override { log_.push_back("startTableUpdate"); }
    double id = 0;

private:
    Lines& log_;
};

// The super wheel's bed lends its scripted store, package amounts and player updates.
class PurchasingViewTest : public testing::SuperWheelBed {
protected:
    PurchasingViewTest() {
        injector->mapInstance<ITableModel>(table);
        // Id 21 is the one package open to sales, 22 pays from the bank and 23 has a currency that
        // the rows show no amount for. Id 99 is left out on purpose, for the product without a
        // package.
        for (const auto& [id, currency, eligible] :
             {std::tuple{20, "CHIPS", false}, std::tuple{21, "CHIPS", true}, std::tuple{22, "BANK", false},
              std::tuple{23, "SUPER_WHEEL", false}}) {
            auto package = std::make_shared<PackageSpec>();
            package->setId(id);
            package->currency = currency;
            package->eligibleForSales = eligible;
            specs->addSpec(package);
        }
    }
    ~PurchasingViewTest() override {
        // Null when no shop was opened or the test has already let go of it.
        if (shop) shop->removeFromParent();
    }
    // Element names are the ones FourRowShop asks for, built as word plus row number: row 2 gets
    // "BuyButton2", "PriceLabel2" and so on. Renaming one side alone would leave the rows without
    // their controls.
    void openShop() {
        std::string children = element("control.controls.Button", "SecondaryButton");
        for (int i = 0; i < FourRowShop::ROWS; ++i) {
            const std::string n = std::to_string(i);
            children += "," + element("control.controls.Button", "BuyButton" + n);
            children += "," + element("layout.extensions.LabelOdometer", "PriceLabel" + n);
            children += "," + element("layout.extensions.LabelOdometer", "AfterLabel" + n);
            children += "," + element("layout.extensions.LabelOdometer", "BeforeLabel" + n);
            children += "," + element("control.controls.Label", "MagnitudeLabel" + n);
        }
        readyBundle("Shop", {{"Shop_layout", layout(children)}});
        shop = std::make_shared<FourRowShop>();
        add(shop, "popup");
        frameUntil([&] { return shop->isLoaded(); }, 30);
    }
    static ProductInfo product(int32_t specId, double price, const char* type = "CHIPS") {
        ProductInfo p;
        p.initialize(type, "", price, price, std::nullopt, specId, true);
        return p;
    }
    double price(int row) const { return shop->rows()[row]->buyButtonLabel->value(); }
    std::string magnitude(int row) const {
        // A row holds this label as a plain control; the cast works because openShop() builds it
        // as a Label.
        return std::dynamic_pointer_cast<ui::Label>(shop->rows()[row]->chipMagnitudeLabel)->text();
    }

    std::shared_ptr<FourRowShop> shop;
    // The log belongs to the base fixture, which is constructed first, so it exists when the table
    // takes its reference.
    std::shared_ptr<RecordingTable> table = std::make_shared<RecordingTable>(log);
};

TEST_F(PurchasingViewTest, rows_take_the_products_by_price_highest_first_and_rows_past_the_end_hide) {
    openShop();
    shop->addProductRows({product(20, 4.99), product(21, 19.99), product(22, 9.99)});
    EXPECT_EQ((std::vector<double>{price(0), price(1), price(2)}), (std::vector<double>{19.99, 9.99, 4.99}));
    EXPECT_FALSE(shop->rows()[3]->buyButton->visible());
    EXPECT_FALSE(shop->rows()[3]->buyButtonLabel->visible());

    // With false the given order stands, so 4.99 lands in row 0. Row 2 showed 4.99 after the first
    // fill, which makes this also a check that old figures are wiped when a row loses its product.
    shop->addProductRows({product(20, 4.99), product(21, 19.99)}, false);
    EXPECT_EQ((std::vector<double>{price(0), price(1)}), (std::vector<double>{4.99, 19.99})) << "unsorted";
    EXPECT_TRUE(shop->rows()[0]->secondaryButton->visible());
    for (int row : {2, 3}) {
        const auto& r = *shop->rows()[row];
        EXPECT_FALSE(r.buyButton->visible());
        EXPECT_FALSE(r.buyButtonLabel->visible());
        EXPECT_EQ(r.buyButtonLabel->value(), 0);
        EXPECT_EQ(r.chipAfterLabel->value(), 0);
        EXPECT_EQ(magnitude(row), "");
    }
    // Row 3 got no product in either fill, so its button has nothing to hand to the store.
    press(shop->rows()[3]->buyButton);
    EXPECT_TRUE(only("makePurchase").empty()) << "a row without a product buys nothing";

    // A product without a package hides its row like none; a later fill shows it again.
    shop->addProductRows({product(99, 2.99)});
    // Row 0 is the one with a secondary button, which has to hide and return together with the buy
    // button.
    EXPECT_FALSE(shop->rows()[0]->buyButton->visible());
    EXPECT_FALSE(shop->rows()[0]->secondaryButton->visible());
    EXPECT_FALSE(shop->rows()[0]->buyButtonLabel->visible());
    shop->addProductRows({product(20, 4.99)});
    EXPECT_TRUE(shop->rows()[0]->buyButton->visible());
    EXPECT_TRUE(shop->rows()[0]->secondaryButton->visible());
    EXPECT_TRUE(shop->rows()[0]->buyButtonLabel->visible());
}

TEST_F(PurchasingViewTest, a_row_shows_the_amounts_of_its_package_currency_split_by_magnitude) {
    // `amount` and `base` are the package's chips after and before a sale, `bank` the chips in the
    // player's bank. A negative `bank` stands for no bank at all, unlike NAN, which is a bank
    // without a figure.
    struct Row {
        const char* name;
        int32_t specId;
        double amount, base, bank;
        double after;
        const char* word;
        double before;
        bool beforeShown;
    };
    // The after label is scaled and the before label is not: 2500000 becomes 2.5 with "MILLION"
    // while the before label holds 2500000 in full. In the sale row 2000 becomes 2 with
    // "THOUSAND", and the 1000 before it is shown. A bank of 5000 reads 5 "THOUSAND", with a
    // visible before figure of 0.
    const Row rows[] = {
        {"chips, no sale", 20, 2500000, 2500000, 0, 2.5, "MILLION", 2500000, false},
        {"chips during a sale of 2", 21, 2000, 1000, 0, 2, "THOUSAND", 1000, true},
        {"chips below a thousand", 20, 999, 999, 0, 999, "", 999, false},
        {"the bank's chips", 22, 0, 0, 5000, 5, "THOUSAND", 0, true},
        {"an empty bank", 22, 0, 0, 0, 0, "", 0, false},
        {"a bank without a figure", 22, 0, 0, NAN, 0, "", 0, false},
        {"no bank", 22, 0, 0, -1, 0, "", 0, false},
        {"another currency", 23, 700, 700, 0, 0, "", 0, false},
    };
    openShop();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written anew for each row, since several rows share an id and would otherwise keep the
        // earlier figures.
        packages->amount[row.specId] = row.amount;
        packages->base[row.specId] = row.base;
        auto bank = std::make_shared<BankData>();
        bank->chips = row.bank;
        slotsPlayer->setChipBank(row.bank < 0 ? nullptr : bank);
        // The same open shop is refilled each time, so a figure, word or visibility left over from
        // the row before would fail here.
        shop->addProductRows({product(row.specId, 1.99)});
        const auto& r = *shop->rows()[0];
        EXPECT_EQ(r.chipAfterLabel->value(), row.after);
        EXPECT_EQ(magnitude(0), row.word);
        EXPECT_EQ(r.chipBeforeLabel->value(), row.before);
        EXPECT_EQ(r.chipBeforeLabel->visible(), row.beforeShown);
        EXPECT_DOUBLE_EQ(price(0), 1.99);
    }
}

TEST_F(PurchasingViewTest, a_completed_purchase_confirms_the_product_clicked_and_collect_runs_the_steps_in_order) {
    // Table id 0 means the player sits nowhere, so the collect restarts no table poll; with id 12
    // the poll comes first.
    struct Row {
        double tableId;
        Lines collect;
    };
    const Row rows[] = {
        {0, {"disablePlayerUpdate off", "PlayerDataCommandSignal", "confirmed"}},
        {12, {"startTableUpdate", "disablePlayerUpdate off", "PlayerDataCommandSignal", "confirmed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tableId);
        // From the second row on, the previous shop has to leave before another is opened; the
        // frame lets the removal take effect.
        if (shop) shop->removeFromParent();
        frame();
        log.clear();
        boxes.clear();
        table->id = row.tableId;
        packages->amount = {{20, 5000}, {21, 12000}};
        openShop();
        // Sorting puts product 21 at 9.99 in row 0 and product 20 at 4.99 in row 1, so the press
        // on row 1 asks for 20.
        shop->addProductRows({product(20, 4.99), product(21, 9.99)});
        // Cancel, then buy the other product: one confirmation, for the second.
        press(shop->rows()[1]->buyButton);
        store->cancel();
        EXPECT_EQ(only("makePurchase"), (Lines{"makePurchase 20 x1"}));
        EXPECT_EQ(count("HideSpinnerSignal"), 1);
        // Player updates are paused by a completed purchase only; a cancel must not touch them.
        EXPECT_EQ(count("disablePlayerUpdate on"), 0);
        // The secondary button buys the same product as the row's buy button, here 21.
        press(shop->rows()[0]->secondaryButton);
        // Set by hand to mimic a store that is busy, so the next press must be dropped and the
        // count of requests stays at 2.
        store->purchasing = true;
        press(shop->rows()[0]->buyButton);
        EXPECT_EQ(only("makePurchase").size(), 2u) << "nothing while a purchase runs";
        store->complete();
        EXPECT_EQ(count("ShowSpinnerSignal"), 2);
        EXPECT_EQ(count("HideSpinnerSignal"), 2);
        // Two purchases were started but one box appears, so the cancelled one no longer listens.
        // Its 12000 chips belong to product 21; a mix-up would show 5000.
        ASSERT_EQ(boxes.size(), 1u);
        const auto& box = *boxes[0];
        EXPECT_EQ(box.title, "THANK YOU!");
        EXPECT_EQ(box.message, "YOU PURCHASED");
        EXPECT_EQ(box.chipsAmount, 12000);
        EXPECT_EQ(box.messageBoxType, "STORE_CONFIRMATION");
        EXPECT_EQ(box.button1Text, "COLLECT");
        EXPECT_TRUE(players->disabled) << "paused until the collect";
        log.clear();
        box.callbackAction3.asHost<FunctionValue>()->call({});
        Lines collect = log;
        // Only the number of confirmations is compared here, since they are appended after the log
        // was copied. Their place among the steps is checked with the journal in the next test.
        for (int i = 0; i < shop->confirmed; ++i) collect.push_back("confirmed");
        EXPECT_EQ(collect, row.collect);
    }
}

TEST_F(PurchasingViewTest, a_purchase_outlives_its_screen_and_only_the_screen_own_step_is_skipped) {
    // Says when the screen goes: never, between the click and the store's answer, or between the
    // box and its collect.
    enum class Fate { Hidden, LeftBeforeTheAnswer, LeftBeforeTheCollect };
    struct Row {
        const char* name;
        Fate fate;
        Lines collect;
    };
    const Row rows[] = {
        {"hidden meanwhile", Fate::Hidden,
         {"startTableUpdate", "disablePlayerUpdate off", "PlayerDataCommandSignal", "confirmed"}},
        {"left while the store verifies", Fate::LeftBeforeTheAnswer,
         {"startTableUpdate", "disablePlayerUpdate off", "PlayerDataCommandSignal"}},
        {"left while the box shows", Fate::LeftBeforeTheCollect,
         {"startTableUpdate", "disablePlayerUpdate off", "PlayerDataCommandSignal"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        boxes.clear();
        table->id = 7;
        packages->amount = {{21, 12000}};
        openShop();
        shop->addProductRows({product(21, 9.99)});
        // Lets the shop write "confirmed" into the common log, so its position after the other
        // steps is compared too.
        shop->journal = &log;
        press(shop->rows()[0]->buyButton);
        // Watches the shop without owning it, so that its destruction can be observed.
        std::weak_ptr<FourRowShop> gone = shop;
        // Once the layer has dropped the shop and `shop` is reset, no owner may be left. A pending
        // purchase or box callback that held the screen strongly would keep the weak pointer
        // alive.
        auto leave = [&] {
            shop->removeFromParent();
            frame();
            shop.reset();
            EXPECT_TRUE(gone.expired()) << "nothing but the screen's owner holds it";
        };
        if (row.fate == Fate::Hidden) shop->setVisible(false);
        if (row.fate == Fate::LeftBeforeTheAnswer) leave();
        // In the second row the shop is already destroyed here, yet the spinner, the pause and the
        // box must all still be handled.
        store->complete();
        EXPECT_EQ(count("HideSpinnerSignal"), 1);
        EXPECT_TRUE(players->disabled) << "paused until the collect";
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->title, "THANK YOU!");
        EXPECT_EQ(boxes[0]->chipsAmount, 12000);
        if (row.fate == Fate::LeftBeforeTheCollect) leave();
        log.clear();
        boxes[0]->callbackAction1.asHost<FunctionValue>()->call({});
        // Both callbacks are called, but the expected lines list each step once: the second call
        // must add nothing.
        boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
        EXPECT_EQ(log, row.collect);
        EXPECT_FALSE(players->disabled);
        // Only the hidden shop is still there; in the other rows `shop` is already null.
        if (shop) shop->removeFromParent();
        frame();
        shop.reset();
    }
}

TEST_F(PurchasingViewTest, a_cancel_after_the_screen_left_only_hides_the_spinner_and_a_later_purchase_elsewhere_shows_nothing) {
    packages->amount = {{20, 5000}};
    openShop();
    shop->addProductRows({product(20, 4.99)});
    press(shop->rows()[0]->buyButton);
    // The screen goes with the purchase still unanswered, so the cancel below finds no shop to
    // report to.
    shop->removeFromParent();
    frame();
    shop.reset();
    log.clear();
    store->cancel();
    EXPECT_EQ(log, Lines{"HideSpinnerSignal"});
    store->complete();  // another screen's purchase
    // The log has not grown: the cancel ended the purchase's interest in the store's answers, even
    // with its screen gone.
    EXPECT_EQ(log, Lines{"HideSpinnerSignal"});
    EXPECT_TRUE(boxes.empty());
}

// The game's own message boxes on "popup": the command, its queue and the box screen with its
// controller, built from the demo bundle's layout (no animations: a box shows and leaves at once).
class PurchasingWithBoxesTest : public PurchasingViewTest {
protected:
    PurchasingWithBoxesTest() {
        MessageBoxBindings::registerScreen(*factories);
        MessageBoxBindings::pairMediator(mediatorMap);
        injector->mapSingleton<MessageBoxQueue>();
        // From here on, dispatching the box signal runs the real command, which is what brings a
        // box onto "popup".
        commands.mapSignalClass<DisplayMessageBoxSignal, DisplayMessageBoxCommand>();
        readyMessageBoxBundle();
    }
    // Kept apart from the constructor because a test has to call it again after a closed box
    // released the bundle.
    void readyMessageBoxBundle() { readyBundle("MessageBox", {{"MessageBox_layout", demoFile("MessageBox_layout.json")}}); }
    // Runs ahead of the base destructor, so boxes still on the layer go while the commands and the
    // shop pointer exist.
    ~PurchasingWithBoxesTest() override { layers->layerRemoveChildren("popup", 0, -1, Dispose::Yes); }
    // A file that cannot be opened gives an empty string, not an error, so a wrong path shows up
    // later as a layout problem.
    static std::string demoFile(const std::string& name) {
        std::ifstream in(std::filesystem::path(LUMI_SOURCE_DIR) / "tools/devserver/bundles/MessageBox" / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Null covers both no box and a box still loading, which lets callers simply poll it.
    std::shared_ptr<MessageBoxView> openBox() {
        auto box = std::dynamic_pointer_cast<MessageBoxView>(layers->layerGetChildByName("popup", "MessageBox"));
        return box && box->isLoaded() ? box : nullptr;
    }
    // The title of the box that shows next: steps until a box other than `before` is loaded.
    std::string nextTitle(const std::shared_ptr<MessageBoxView>& before = nullptr) {
        // Passing the old box in `before` keeps it from being taken for the next one while it is
        // still on the layer. The loop gives up after 30 steps.
        for (int i = 0; i < 30 && !(openBox() && openBox() != before); ++i) step();
        auto box = openBox();
        // The placeholder makes a box that never came fail as a plain text mismatch, with no null
        // pointer followed.
        return box && box != before && box->titleLabel() ? box->titleLabel()->text() : "<no box>";
    }
    NamedSignalCommandMap commands{injector};
};

TEST_F(PurchasingWithBoxesTest, a_confirmation_that_comes_while_a_notice_is_open_shows_after_it_and_collect_resumes_updates) {
    packages->amount = {{21, 12000}};
    openShop();
    shop->journal = &log;
    shop->addProductRows({product(21, 9.99)});
    auto notice = std::make_shared<MessageBoxData>();
    notice->title = "NOTICE!";
    notice->button1Text = "OK";
    messageBox->dispatch(Value(std::shared_ptr<HostObject>(notice)));
    ASSERT_EQ(nextTitle(), "NOTICE!");
    // Kept so that later checks can tell this very box from the confirmation.
    const auto noticeBox = openBox();

    press(shop->rows()[0]->buyButton);
    store->complete();
    step(3);
    EXPECT_EQ(openBox(), noticeBox) << "the confirmation waits";
    // Updates are already paused although the confirmation is still waiting in the queue.
    EXPECT_TRUE(players->disabled);

    press(noticeBox->messageButton3());
    step();
    ASSERT_FALSE(layers->layerGetChildByName("popup", "MessageBox")) << "the notice has left";
    // The bed fetches no bundles: the one the notice released is made ready again.
    readyMessageBoxBundle();
    ASSERT_EQ(nextTitle(noticeBox), "THANK YOU!");
    EXPECT_EQ(openBox()->chipsLabel()->text(), "12,000");
    EXPECT_EQ(count("landed"), 0);
    log.clear();
    press(openBox()->messageButton3());
    // The press starts the flight and nothing else; the remaining steps have to wait for the
    // landing.
    ASSERT_EQ(log.size(), 1u);
    // rfind at position 0 tests for a prefix, leaving the origin of the flight open. The figure is
    // a balance of 10000 plus 12000 chips.
    EXPECT_EQ(log[0].rfind("fly 22000 from ", 0), 0u) << log[0] << ": the balance plus the chips bought";
    chipSpin->land();
    // The first line is compared with itself because its origin is not fixed. No
    // "startTableUpdate" is expected, as the table id is still 0.
    EXPECT_EQ(log, (Lines{log[0], "landed", "disablePlayerUpdate off", "PlayerDataCommandSignal", "confirmed"}));
    step(3);
    EXPECT_FALSE(layers->layerGetChildByName("popup", "MessageBox"));
}

}  // namespace
}  // namespace lumi
