// The lobby's promotion cards: which promotion a card shows, its texture and labels, its
// once-a-second refresh, and what choosing it runs (the one-tap purchase or an action).
#include "store/mediator/PersistentPromotionMediator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/IAdService.h"
#include "core/service/IPackageUtil.h"
#include "platform/ui/ImageSkin.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/model/ExperimentModel.h"
#include "server/service/NullTableModel.h"
#include "src/lobby/support/LobbyPageBed.h"
#include "src/lobby/support/ScriptedProductStore.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/server/support/SessionServiceFakes.h"
#include "store/service/PromotionsService.h"
#include "store/util/StoreClasses.h"

namespace lumi::testing {
namespace {

// A store whose readiness the test switches by hand, apart from which products it offers.
class CardStore : public ScriptedProductStore {
public:
    using ScriptedProductStore::ScriptedProductStore;
    bool productsReady() const override { return ready; }
    bool ready = true;
};

// An ad service that knows which placements have a video, which is what decides whether a video
// card may be shown. The other calls do nothing.
class Placements : public IAdService {
public:
    bool initialized() const override { return true; }
    void init(const AdPlayer&) override {}
    bool isAdAvailable(const std::string& placement) const override { return available.count(placement) > 0; }
    void registerCallback(const std::string&, Callback) override {}
    void removeCallback(const std::string&, const Callback&) override {}
    void showAd(const std::string&, ErrorCallback) override {}
    double getAdReward(const std::string&) const override { return 0; }
    std::set<std::string> available;
};

// Package n grants n thousand chips.
class Packages : public IPackageUtil {
public:
    double getBaseAmount(int32_t id) override { return id * 1000.0; }
    double computePurchaseAmount(int32_t id) override { return id * 1000.0; }
};

// Table 0 means that the player sits nowhere. With another id, collecting a purchase is expected
// to start the table updates again, which the log shows.
class SeatedTable : public NullTableModel {
public:
    explicit SeatedTable(Lines& log) : log_(log) {}
    double tableId() const override { return id; }
    void startTableUpdate() override { log_.push_back("startTableUpdate"); }
    double id = 0;

private:
    // A reference to the fixture's log, so the table writes into the same ordered list as the
    // other fakes.
    Lines& log_;
};

// Opens a lobby page with promotion slots and maps the fakes the cards need. A test feeds
// promotions in with answer(), makes a card with card() and then looks at the page's controls, the
// message boxes or the shared log.
class PersistentPromotionMediatorTest : public LobbyPageBed {
protected:
    void SetUp() override {
        registerStoreClasses(ClassRegistry::shared());
        // Has to be set before the page opens, as do the textures below, because the page is built
        // from them. LC_Unknown_Lg is left out on purpose; a later test asks for it.
        slotParts.promotion = true;
        readyTexture("LobbyAdCards", "LC_Deal_Lg");
        readyTexture("LobbyAdCards", "LC_Sale_Lg");
        readyTexture("SlotsTallCards", "LC_ComingSoon_Lg");
        openWithPages();
        injector->mapInstance<IPromotionsService>(promotions);
        injector->mapInstance<IProductStoreService>(store);
        injector->mapInstance<IPackageUtil>(packages);
        injector->mapInstance<IAdService>(ads);
        injector->mapInstance<ITableModel>(table);
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<ExperimentModel>(experiments);
        // Both signals have the same type, so they are mapped under their names. A dispatch adds
        // the name to the log, where its order among the store's and the table's lines can be
        // checked.
        for (const char* name : {"HideSpinnerSignal", "PlayerDataCommandSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            injector->mapInstance<BaseSignal>(signal, name);
            connections.push_back(signal->add([this, name](const ValueList&) { log.push_back(name); }));
        }
        // The very signal the service was built with; a separate one would leave the cards deaf to
        // new answers.
        injector->mapInstance<BaseSignal>(updated, "PromotionsUpdatedSignal");
        page = lobby->takePageView("Featured");
        layers->getLayer("game")->addChild(page);
        step(2);
        // Opening the page has written lines of its own; the tests compare the whole log, so it
        // starts empty.
        log.clear();
    }
    void TearDown() override {
        // The cards hold the page, so they go before it is removed.
        cards.clear();
        page->removeFromParent();
        step();
    }

    // The card at its position, set up as the page does.
    PersistentPromotionMediator& card(int position) {
        // The injector is read in supply(), before onSetup() shows the promotion. Replace a
        // mapping before calling card(). The reference returned stays good while more cards are
        // added, because the list holds pointers, and ends with cards.clear().
        cards.push_back(std::make_unique<PersistentPromotionMediator>(page, position, LobbyPageBed::card("PersistentPromotion", 0)));
        cards.back()->supply(*injector);
        cards.back()->onSetup();
        return *cards.back();
    }
    void answer(const std::string& promotions) {
        // Takes the place of a server answer: the text becomes the whole list of active
        // promotions, so an empty text removes those of the answer before.
        service->processPromotions(json::parse(R"({"activePromotions": [)" + promotions + "]}").value);
    }
    // A lobby-card promotion; `extra` adds keys to its conditions, `action` is its action.
    static std::string promo(int id, const std::string& triggers, double priority, const std::string& conditions = "",
                             const std::string& action = "") {
        // `triggers` is a list of quoted names and `conditions` has to begin with its own comma,
        // as kPurchase12 does, since both are pasted in as they are. promo(2, "right" in quotes,
        // 3) gives id 2, triggers ["right"] and priority 3.000000, with no action key at all.
        return R"({"id": )" + std::to_string(id) + R"(, "promotionType": "persistent", "showConditions": {"triggers": [)" +
               triggers + R"(], "priority": )" + std::to_string(priority) + conditions + "}" +
               (action.empty() ? "" : R"(, "action": )" + action) + "}";
    }
    bool shows(const std::string& texture) const {
        // Asks about the card made last, so there must be one. Its index picks the button in the
        // group.
        auto button = page->getButtonFromGroup("GameButton", cards.back()->index());
        auto skin = button ? std::dynamic_pointer_cast<ui::ImageSkin>(button->defaultSkin()) : nullptr;
        // Compares the texture objects themselves. The test for null comes first, because a button
        // without a texture would otherwise match a name the page does not know.
        return skin && skin->defaultTexture() && skin->defaultTexture() == page->getTexture(texture);
    }
    // Member position − 1 of the group.
    std::shared_ptr<DisplayObject> control(const char* group, int position = 1) const {
        return page->getControlFromGroup(group, position - 1);
    }
    bool visible(const char* group, int position = 1) const { return control(group, position)->visible(); }
    double counted(const char* group) const { return std::dynamic_pointer_cast<IOdometer>(control(group))->value(); }
    // Sets the first member of each group; controls of the second card have to be set one by one.
    void setVisible(const std::vector<const char*>& groups, bool visible) {
        for (const char* group : groups) control(group)->setVisible(visible);
    }
    std::shared_ptr<MessageBoxData> lastBox() const { return boxes.empty() ? nullptr : boxes.back(); }
    // Calls a box's button callback as pressing the button would, with no arguments.
    static void run(const Value& callback) { callback.asHost<FunctionValue>()->call({}); }

    ServiceTestBed services;
    std::shared_ptr<BaseSignal> updated = std::make_shared<BaseSignal>("PromotionsUpdatedSignal");
    std::shared_ptr<PromotionsService> service =
        std::make_shared<PromotionsService>(services.dependencies(), slotsPlayer, updated);
    // The same object as `service`, held by its interface for the injector. The tests use
    // `service` for calls the interface may not have. It is initialized from the member above, so
    // the order of the two counts.
    std::shared_ptr<IPromotionsService> promotions = service;
    std::shared_ptr<CardStore> store = std::make_shared<CardStore>(log);
    std::shared_ptr<Packages> packages = std::make_shared<Packages>();
    std::shared_ptr<Placements> ads = std::make_shared<Placements>();
    std::shared_ptr<SeatedTable> table = std::make_shared<SeatedTable>(log);
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(log);
    std::shared_ptr<ExperimentModel> experiments = std::make_shared<ExperimentModel>();
    std::shared_ptr<LobbyPageView> page;
    std::vector<std::unique_ptr<PersistentPromotionMediator>> cards;
};

// Begins with a comma because it is appended to the conditions that promo() writes.
constexpr const char* kPurchase12 = R"(, "layout": "LC_Deal_Lg", "productSpecs": [12])";

// The promotions the server lists, the placements that have a video, and the id of the promotion
// the card should show.
struct TargetCase {
    const char* name;
    int position;
    std::vector<std::string> promotions;
    std::set<std::string> videos;
    double shown;  // 0: none
};

TEST_F(PersistentPromotionMediatorTest, each_position_shows_the_first_of_its_triggers_in_order) {
    const std::string ad = R"({"type": "show_ad", "data": {"placement": "CardVideo"}})";
    const std::string bareAd = R"({"type": "show_ad"})";
    // The first card collects the promotions of "login", then those of "left"; within a trigger
    // the lower priority number leads, so 2 beats 4. If the first found is a video that cannot
    // play, the second is taken without testing it. A promotion listed under both triggers fills
    // both places, which is why a video that cannot play still shows there, while the same one
    // listed once gives no card.
    const TargetCase cases[] = {
        {"login before left, whatever the priority", 1, {promo(1, R"("left")", 1), promo(2, R"("login")", 5)}, {}, 2},
        {"left when no login", 1, {promo(1, R"("left")", 1), promo(2, R"("right")", 0)}, {}, 1},
        {"the second card reads right only", 2, {promo(1, R"("login")", 1), promo(2, R"("right")", 3)}, {}, 2},
        {"by priority within a trigger", 2, {promo(1, R"("right")", 4), promo(2, R"("right")", 2)}, {}, 2},
        {"no promotion of the position", 2, {promo(1, R"("login", "left")", 1)}, {}, 0},
        {"a video without a video gives way", 1, {promo(1, R"("login")", 1, "", ad), promo(2, R"("left")", 1)}, {}, 2},
        {"a video with its video shows", 1, {promo(1, R"("login")", 1, "", ad), promo(2, R"("left")", 1)}, {"CardVideo"}, 1},
        {"a video without data gives way", 1, {promo(1, R"("login")", 1, "", bareAd), promo(2, R"("left")", 1)}, {"CardVideo"}, 2},
        {"the second is taken untested", 1, {promo(1, R"("login")", 1, "", ad), promo(2, R"("left")", 1, "", ad)}, {}, 2},
        {"a lone unplayable video: none", 1, {promo(1, R"("login")", 1, "", ad)}, {}, 0},
        {"listed under both triggers: twice", 1, {promo(1, R"("login", "left")", 1, "", ad)}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string list;
        for (const auto& p : c.promotions) list += (list.empty() ? "" : ",") + p;
        answer(list);
        // Set before the card is made, because the choice already falls during its setup.
        ads->available = c.videos;
        auto& shown = card(c.position);
        // No target counts as id 0, the value the table uses for an empty card.
        EXPECT_EQ(shown.target() ? shown.target()->id : 0, c.shown);
        // The card goes before the list is emptied, so it does not refresh for the next case's
        // preparation.
        cards.clear();
        answer("");
    }
}

TEST_F(PersistentPromotionMediatorTest, the_texture_is_the_promotions_layout_when_the_lobby_has_it) {
    store->offer("CHIPS", 12, 4.99);
    answer(promo(1, R"("login")", 1, kPurchase12));
    card(1);
    EXPECT_TRUE(shows("LC_Deal_Lg"));

    answer(promo(2, R"("login")", 1, R"(, "layout": "LC_Unknown_Lg", "productSpecs": [12])"));
    // About ten steps make a second, so eleven are sure to include a refresh.
    step(11);
    EXPECT_TRUE(shows("LC_ComingSoon_Lg")) << "a layout of no bundle";
    EXPECT_TRUE(visible("PriceLabelContainer")) << "still with its labels";

    // With no promotion left, the card falls back to the same texture, but a tap must not buy the
    // package it showed before.
    answer("");
    step(11);
    EXPECT_TRUE(shows("LC_ComingSoon_Lg"));
    cards.back()->onSelection();
    EXPECT_TRUE(only("makePurchase").empty());
}

TEST_F(PersistentPromotionMediatorTest, a_purchase_card_shows_the_price_and_chips_of_its_first_package) {
    store->offer("CHIPS", 12, 4.99);
    store->offer("GOLD", 13, 9.99);
    store->offer("CHIPS", 1, 0.99);
    struct Case {
        const char* name;
        const char* conditions;
        bool framesBefore;
        bool frames;
    };
    // A card looks at the first id of the list, so [12, 13] shows package 12. An id the store does
    // not offer, one that is not a chips package, 0 and no list at all hide the frames. An empty
    // list changes nothing, so it has one row starting visible and one starting hidden.
    const Case cases[] = {
        {"package 12", R"(, "productSpecs": [12, 13])", false, true},
        {"not a chips package", R"(, "productSpecs": [13])", true, false},
        {"a package the store lacks", R"(, "productSpecs": [14])", true, false},
        {"no list", "", true, false},
        {"an empty list leaves them", R"(, "productSpecs": [])", true, true},
        {"an empty list leaves them hidden", R"(, "productSpecs": [])", false, false},
        {"id 0", R"(, "productSpecs": [0])", true, false},
        {"id 1", R"(, "productSpecs": [1])", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Where a change is expected, the frames start in the opposite state, so a card that did
        // nothing would fail.
        setVisible({"PriceLabelContainer", "ChipsLabelContainer"}, c.framesBefore);
        // Shown beforehand for the same reason: a purchase card has to hide both.
        setVisible({"SaleLabelContainer", "ComingSoonContainer"}, true);
        answer(promo(1, R"("login")", 1, c.conditions));
        card(1);
        EXPECT_EQ(visible("PriceLabelContainer"), c.frames);
        EXPECT_EQ(visible("ChipsLabelContainer"), c.frames);
        EXPECT_FALSE(visible("SaleLabelContainer"));
        EXPECT_FALSE(visible("ComingSoonContainer"));
        cards.clear();
        answer("");
    }
    answer(promo(1, R"("login")", 1, kPurchase12));
    card(1);
    // The price comes from the store's product and the chips from the package amounts, 12 × 1000.
    EXPECT_DOUBLE_EQ(counted("PriceLabel"), 4.99);
    EXPECT_DOUBLE_EQ(counted("ChipsLabel"), 12000);

    // The second card fills the second member of each group.
    setVisible({"PriceLabelContainer"}, false);
    // setVisible() above reached the first member only.
    control("PriceLabelContainer", 2)->setVisible(false);
    answer(promo(2, R"("right")", 1, kPurchase12));
    card(2);
    // Both were hidden, so the second card must have shown its own frame and left its neighbour's
    // alone.
    EXPECT_TRUE(visible("PriceLabelContainer", 2));
    EXPECT_FALSE(visible("PriceLabelContainer", 1));
}

TEST_F(PersistentPromotionMediatorTest, products_not_ready_show_no_frames_ignore_taps_then_fill_once_with_one_listener) {
    store->offer("CHIPS", 12, 4.99);
    store->ready = false;
    // The offer is taken back as well, so the card finds neither a ready store nor a product to
    // price.
    store->products.clear();
    answer(promo(1, R"("login")", 1, kPurchase12));
    auto& shown = card(1);
    EXPECT_FALSE(visible("PriceLabelContainer"));
    // Counted after the setup, which has already added the card's listener.
    const auto listeners = store->productsReadySignal()->numListeners();
    // Enough for about three refreshes, each of which finds the store still not ready.
    step(35);
    EXPECT_EQ(store->productsReadySignal()->numListeners(), listeners) << "one listener however many refreshes";
    shown.onSelection();
    EXPECT_TRUE(only("makePurchase").empty());

    store->offer("CHIPS", 12, 4.99);
    // The product and the flag are set before the dispatch, because the listener reads the store
    // during it.
    store->ready = true;
    store->productsReadySignal()->dispatch();
    EXPECT_TRUE(visible("PriceLabelContainer"));
    EXPECT_DOUBLE_EQ(counted("PriceLabel"), 4.99);

    // A card torn down with its listener pending leaves none behind.
    store->ready = false;
    // Not ready again, so that the new card also starts to listen. Clearing the list ends the
    // first card; `shown` must not be used after this.
    cards.clear();
    card(1).onTearDown();
    cards.clear();
    // Zero also covers the first card, which was destroyed without onTearDown().
    EXPECT_EQ(store->productsReadySignal()->numListeners(), 0u);
    store->productsReadySignal()->dispatch();
}

TEST_F(PersistentPromotionMediatorTest, other_actions_show_the_sale_or_coming_soon_badge) {
    // With the multiplier 3 the badge reads "3X " when the experiment tag is set, and otherwise
    // the extra share, (3 - 1) × 100 = "200% ".
    slotsPlayer->saleActive = true;
    settings->saleMultiplier = json::parse(R"({"default": 3})").value;
    struct Case {
        const char* name;
        const char* type;
        bool sale;
        std::vector<std::string> tags;
        const char* saleText;
        bool comingSoon;
    };
    // The sale badge belongs to open_store: open_bank does not show it although the sale is on.
    // The coming-soon badge depends on the action type and not on the sale.
    const Case cases[] = {
        {"times text", "open_store", true, {"exp.sale_text.v1"}, "3X ", false},
        {"percent text", "open_store", true, {}, "200% ", false},
        {"no sale", "open_store", false, {}, "", false},
        {"coming soon", "coming_soon", true, {}, "", true},
        {"any other", "open_bank", true, {}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setVisible({"PriceLabelContainer", "ChipsLabelContainer", "SaleLabelContainer", "ComingSoonContainer"}, true);
        // Emptied so that a text left by the row before cannot pass for this row's.
        std::dynamic_pointer_cast<ui::Label>(control("SaleLabel"))->setText("");
        slotsPlayer->saleActive = c.sale;
        // A fresh model for each row, mapped before the card is made, so no tag stays on from the
        // row before.
        experiments = std::make_shared<ExperimentModel>();
        experiments->setTags(c.tags);
        injector->mapInstance<ExperimentModel>(experiments);
        // The promotion lists package 12, yet the price and chips frames must be hidden, because
        // its action is not a purchase.
        answer(promo(1, R"("login")", 1, R"(, "productSpecs": [12])", std::string(R"({"type": ")") + c.type + "\"}"));
        card(1);
        EXPECT_FALSE(visible("PriceLabelContainer"));
        EXPECT_FALSE(visible("ChipsLabelContainer"));
        // An empty text in the table stands for a hidden badge. The conversion to a string makes
        // this compare the characters, not the pointers.
        EXPECT_EQ(visible("SaleLabelContainer"), std::string(c.saleText) != "");
        EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(control("SaleLabel"))->text(), c.saleText);
        EXPECT_EQ(visible("ComingSoonContainer"), c.comingSoon);
        cards.clear();
        answer("");
    }
}

// Counts the refreshes by the chips amounts they ask for.
class Counting : public IPackageUtil {
public:
    double getBaseAmount(int32_t) override { return 0; }
    // A purchase card asks once in each refresh, so the count of calls is the count of refreshes.
    double computePurchaseAmount(int32_t) override { return ++asks; }
    int asks = 0;
};

TEST_F(PersistentPromotionMediatorTest, one_refresh_a_second_however_many_updates_and_none_after_tear_down) {
    auto counting = std::make_shared<Counting>();
    // Has to replace the mapping before the card reads it.
    injector->mapInstance<IPackageUtil>(counting);
    answer(promo(1, R"("login")", 1, kPurchase12));
    auto& shown = card(1);
    EXPECT_EQ(counting->asks, 1);
    for (int i = 0; i < 5; ++i) updated->dispatch();
    // One from the setup and one for each of the five updates, which refresh at once.
    EXPECT_EQ(counting->asks, 6);
    step(9);
    // An update starts the second anew. After 9 steps nothing is due, after 11 exactly one refresh
    // is; if the updates had each left a timer running, there would be more than 7.
    EXPECT_EQ(counting->asks, 6) << "the updates replaced the pending refresh";
    step(2);
    EXPECT_EQ(counting->asks, 7);
    step(11);
    EXPECT_EQ(counting->asks, 8);

    // An expired promotion still shows until an answer drops it.
    service->persistentPromotions()[0]->endDate = Date{1};
    step(10);
    ASSERT_NE(shown.target(), nullptr);
    EXPECT_EQ(shown.target()->id, 1);
    const int before = counting->asks;

    shown.onTearDown();
    // Tries both ways to a refresh after the tear-down: the signal now, and the timer over the
    // next 30 steps, about three seconds.
    updated->dispatch();
    step(30);
    EXPECT_EQ(counting->asks, before);
}

TEST_F(PersistentPromotionMediatorTest, a_tap_buys_the_first_package_and_collect_reports_the_promotion) {
    store->offer("CHIPS", 12, 4.99);
    // A table other than 0, so that collecting has updates to start again.
    table->id = 77;
    answer(promo(5, R"("login")", 1, kPurchase12));
    card(1).onSelection();
    EXPECT_EQ(log, (Lines{"ShowSpinnerSignal", "makePurchase 12 x1"}));
    log.clear();

    // The first purchase is still open, so this tap must not show a spinner or buy again.
    cards.back()->onSelection();
    EXPECT_TRUE(log.empty()) << "a purchase runs";
    store->complete();
    ASSERT_NE(lastBox(), nullptr);
    EXPECT_EQ(lastBox()->title, "THANK YOU!");
    EXPECT_EQ(lastBox()->message, "YOU PURCHASED");
    EXPECT_EQ(lastBox()->chipsAmount, 12000);
    EXPECT_EQ(lastBox()->messageBoxType, "STORE_CONFIRMATION");
    EXPECT_EQ(lastBox()->button1Text, "COLLECT");
    // Player updates are switched off before the box appears and stay off until the player
    // collects.
    EXPECT_EQ(log, (Lines{"HideSpinnerSignal", "disablePlayerUpdate on", "box THANK YOU!"}));
    log.clear();

    // Requests are numbered from 0, so the count before collecting is also the number of the next
    // request.
    const auto sent = services.sentCount();
    run(lastBox()->callbackAction1);
    // Both callbacks run, and together they must send a single report and write each line once.
    run(lastBox()->callbackAction3);
    EXPECT_EQ(log, (Lines{"startTableUpdate", "disablePlayerUpdate off", "PlayerDataCommandSignal"}));
    ASSERT_EQ(services.sentCount(), sent + 1);
    EXPECT_NE(services.sentUrl(sent).find("common/updatePromotions"), std::string::npos);
    const std::string body = services.sentBody(sent);
    EXPECT_NE(body.find("promotionTrigger=Persistent"), std::string::npos) << body;
    // The id of the promotion, not of package 12.
    EXPECT_NE(body.find("promotionPurchased=5"), std::string::npos) << body;
}

TEST_F(PersistentPromotionMediatorTest, a_cancel_hides_the_spinner_and_a_later_store_purchase_is_not_this_cards) {
    store->offer("CHIPS", 12, 4.99);
    answer(promo(5, R"("login")", 1, kPurchase12));
    card(1).onSelection();
    store->cancel();
    EXPECT_EQ(only("HideSpinnerSignal").size(), 1u);
    log.clear();
    const auto sent = services.sentCount();
    // The store finishes a purchase after the cancel, as when the player buys elsewhere. The card
    // must have let go of it, or it would thank for it and report promotion 5.
    store->complete();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(services.sentCount(), sent);
}

TEST_F(PersistentPromotionMediatorTest, a_card_gone_during_the_purchase_still_confirms_collects_and_reports) {
    store->offer("CHIPS", 12, 4.99);
    answer(promo(5, R"("login")", 1, kPurchase12));
    card(1).onSelection();
    cards.back()->onTearDown();
    // The card is destroyed with the purchase still open, so what the confirmation and the report
    // need must not live in the card.
    cards.clear();
    store->complete();
    ASSERT_NE(lastBox(), nullptr);
    log.clear();
    const auto sent = services.sentCount();
    run(lastBox()->callbackAction3);
    EXPECT_EQ(log, (Lines{"disablePlayerUpdate off", "PlayerDataCommandSignal"})) << "no table: no polling";
    // The promotion is still reported after its card is gone.
    EXPECT_EQ(services.sentCount(), sent + 1);
}

TEST_F(PersistentPromotionMediatorTest, a_tap_runs_the_action_of_the_promotion_shown_at_that_moment) {
    answer(promo(1, R"("login")", 1, "", R"({"type": "play_blackjack", "data": {"theme": "Classic"}})"));
    card(1);
    // The list changes after the card was made, with no step in between, so the tap cannot rely on
    // a later refresh.
    answer(promo(2, R"("login")", 1, "", R"({"type": "play_videopoker", "data": {"specId": 12}})"));
    cards.back()->onSelection();
    // The exact list also shows that the blackjack action of the first promotion did not run.
    EXPECT_EQ(only("Play"), (Lines{"PlayVideoPokerSignal"}));

    // "purchase" as an action type buys like a promotion without one.
    store->offer("CHIPS", 12, 4.99);
    answer(promo(3, R"("login")", 1, kPurchase12, R"({"type": "purchase"})"));
    log.clear();
    cards.back()->onSelection();
    EXPECT_EQ(log, (Lines{"ShowSpinnerSignal", "makePurchase 12 x1"}));
    // Ends the purchase, so that none is open when the fixture is taken down.
    store->cancel();
}

}  // namespace
}  // namespace lumi::testing
