/*
 * Exercises PlayerModel through two doors: direct setters, and fixture.apply, which maps a JSON
 * player object onto the model. The fixture also supplies the specs, experiments and client time
 * that the model uses, and it collects mapper errors and counts settings saves, so tests can check
 * what did not happen as well as what did. A SignalLog turns each dispatched signal into a line of
 * text, and the lines are compared in order. Listeners are therefore attached after a test has
 * prepared its starting state.
 */
#include "server/model/PlayerModel.h"

#include <gtest/gtest.h>

#include "server/dataModel/PlayerDay.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "src/server/support/PlayerModelFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Every test starts with its own fixture and model. The fixture has to stay declared above the
// model, because the model's initialiser calls fixture.make and members are initialised in
// declaration order; they are destroyed in reverse, so this pointer is released while the fixture
// still exists.
class PlayerModelTest : public ::testing::Test {
protected:
    PlayerModelFixture fixture;
    std::shared_ptr<PlayerModel> model = fixture.make<PlayerModel>();

    // Builds a reward that differs from others by its kind and creation time. levelUp has an
    // effect only together with wheel, since the plain branch has nowhere to store it: reward(7,
    // false, true) equals reward(7).
    std::shared_ptr<PendingReward> reward(double created, bool wheel = false, bool levelUp = false) {
        std::shared_ptr<PendingReward> r;
        if (wheel) {
            auto w = std::make_shared<PrizeWheelPendingReward>();
            w->levelUp = levelUp;
            r = w;
        } else {
            r = std::make_shared<PendingReward>();
        }
        r->created = Date{created};
        return r;
    }
};

}  // namespace

// The fixture's own model is still alive when the later one dies, yet the instance becomes null.
// The pointer is not handed back to the earlier model, so code that makes a second model loses the
// first as the instance.
TEST_F(PlayerModelTest, the_instance_is_the_model_constructed_last_while_it_lives) {
    EXPECT_EQ(PlayerModel::instance(), model.get());
    {
        auto later = fixture.make<PlayerModel>();
        EXPECT_EQ(PlayerModel::instance(), later.get());
    }
    EXPECT_EQ(PlayerModel::instance(), nullptr) << "a model that is gone is forgotten";
}

// A level is derived from xp, and its signal follows the xp signal only when the derived number
// differs, in either direction.
TEST_F(PlayerModelTest, xp_announces_itself_and_a_level_it_crosses) {
    struct Row {
        double from, to;
        std::vector<std::string> expected;
    };
    // In the fixture's level table 50 is level 1 and both 120 and 150 are level 2. So 50 to 150
    // gives two lines, 150 to 120 gives only the xp line, and the fall from 750 to 20 announces
    // level 1. Setting the held value gives none.
    const Row rows[] = {
        {150, 150, {}},
        {0, 50, {"xp 50"}},
        {50, 150, {"xp 150", "level 2"}},
        {150, 120, {"xp 120"}},
        {750, 20, {"xp 20", "level 1"}},
    };
    for (const Row& row : rows) {
        auto m = fixture.make<PlayerModel>();
        // The starting xp is set before the log listens, otherwise its own signals would show up
        // among the expected lines.
        m->setXp(row.from);
        SignalLog log;
        log.listen(m->onXpChanged(), "xp").listen(m->onLevelChanged(), "level");
        m->setXp(row.to);
        EXPECT_EQ(log.lines, row.expected) << row.from << " to " << row.to;
    }
    EXPECT_EQ(model->level(), 1);
    model->setXp(300);
    EXPECT_EQ(model->level(), 3);
}

TEST_F(PlayerModelTest, before_the_spec_store_is_ready_only_the_xp_is_announced_and_the_level_is_1) {
    SpecStoreFixture empty;
    // The aliasing constructor with an empty owner makes a shared_ptr that points at the local
    // store but never deletes it. The mapping must be in place before the next line, because the
    // model made there is the one meant to receive the empty store.
    fixture.in->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &empty.specs));
    auto m = fixture.make<PlayerModel>();
    SignalLog log;
    log.listen(m->onXpChanged(), "xp").listen(m->onLevelChanged(), "level");
    // With the fixture's usual specs 500 would be past level 1, as 300 already gives level 3. Here
    // no level can be worked out, so the level stays 1 and no level line may appear.
    m->setXp(500);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"xp 500"}));
    EXPECT_EQ(m->level(), 1);
}

TEST_F(PlayerModelTest, the_level_table_is_fetched_once_and_kept) {
    model->setXp(150);
    // Reading the level before the reload makes sure the first table is already in use. Without an
    // earlier use the model could take up the reloaded table and the test would prove nothing.
    EXPECT_EQ(model->level(), 2);
    fixture.specs.initialize(SpecStoreFixture::json(R"([{"_type": "x.LevelSpec", "id": 1, "xpToNextLevel": [0, 1000]}])"));
    EXPECT_EQ(model->level(), 2) << "a reload of the static data does not replace it";
}

TEST_F(PlayerModelTest, a_player_object_applies_xp_first_and_skips_what_names_no_writable_field) {
    SignalLog log;
    log.listen(model->onXpChanged(), "xp").listen(model->onPlayerInfoChanged(), "info");
    // The order of keys in the JSON does not decide the order of work: firstName comes first in
    // the text, but the xp signal is logged before the info signal. The level of 99 is passed
    // over, and level 2 follows from the 150 xp. Keys without a writable field are skipped without
    // an error report.
    fixture.apply(*model, R"({"firstName": "Ann", "level": 99, "competitionPlayer": {}, "noSuchField": 1,
                              "xp": 150, "buyer": true, "migratedTo": 12, "ftueSlotID": "7"})");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"xp 150", "info"}));
    EXPECT_EQ(model->firstName(), "Ann");
    EXPECT_EQ(model->level(), 2);
    EXPECT_TRUE(model->buyer);
    EXPECT_EQ(model->migratedTo, 12);
    EXPECT_EQ(model->ftueSlotID.asString(), "7");
    EXPECT_EQ(model->competitionPlayer(), nullptr);
    EXPECT_TRUE(fixture.mapping.errors.reports.empty());

    SignalLog friends;
    friends.listen(model->onFriendsChanged(), "friends");
    // The switch holds the friends signal back but not the list itself. Turning it off afterwards
    // releases the queued change as a single signal.
    fixture.apply(*model, R"({"suppressFriendsChangedSignal": true, "friends": [{"userId": "4"}]})");
    EXPECT_TRUE(friends.lines.empty()) << "the write-only switch was written first, so the change is queued";
    model->setSuppressFriendsChangedSignal(false);
    EXPECT_EQ(friends.lines.size(), 1u);
}

TEST_F(PlayerModelTest, a_value_the_mapper_cannot_take_leaves_its_field_and_the_rest_applies) {
    model->lastPrizeWheelReward = Date{10};
    model->setXp(40);
    auto lastGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 3, 4);
    model->lastGame = lastGame;
    // Three of the four values have the wrong shape, and each leaves its field as it was, while
    // buyer is still applied. Only the unreadable date is reported; the bad xp and lastGame are
    // dropped without a report, hence exactly one entry below.
    fixture.apply(*model, R"({"lastPrizeWheelReward": "soon", "xp": "lots", "lastGame": "slots", "buyer": true})");
    EXPECT_EQ(model->lastPrizeWheelReward, Date{10});
    EXPECT_EQ(model->xp(), 40);
    EXPECT_EQ(model->lastGame, lastGame);
    // Comparing the pointer alone would not show whether the held reference had been written into,
    // so its content is checked too.
    EXPECT_EQ(lastGame->gameId, 3u);
    EXPECT_TRUE(model->buyer);
    ASSERT_EQ(fixture.mapping.errors.reports.size(), 1u);
    EXPECT_NE(fixture.mapping.errors.reports[0].name.find("lastPrizeWheelReward"), std::string::npos);
}

// Replacing is different from merging: the reward created at 1 and the play under key 3 are both
// gone after the object is applied, leaving just the entries that it brought.
TEST_F(PlayerModelTest, collections_in_a_player_object_replace_the_held_ones) {
    model->pendingRewards->push_back(reward(1));
    model->lastSpecPlays["3"] = 1;
    // The _type inside the list element selects the subclass, so the reward arrives as a
    // PrizeWheelPendingReward although the list is declared with the base type.
    fixture.apply(*model, R"({
        "pendingRewards": [{"_type": "com.vantrelgames.common.data.PrizeWheelPendingReward", "created": 5, "levelUp": true}],
        "lastSpecPlays": {"12": 99},
        "currency": {"CHIPS": {"amount": 500}},
        "friends": [{"userId": "1", "status": "offline"}, {"userId": "2", "status": "online"}],
        "dailyChallenges": [],
        "permissions": ["email"]
    })");
    ASSERT_TRUE(model->pendingRewards);
    ASSERT_EQ(model->pendingRewards->size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PrizeWheelPendingReward>(model->pendingRewards->at(0)));
    EXPECT_EQ(model->lastSpecPlays, (std::map<std::string, double>{{"12", 99}}));
    ASSERT_TRUE(model->getCurrency("CHIPS"));
    EXPECT_EQ(model->getCurrency("CHIPS")->amount, 500);
    ASSERT_EQ(model->friends().size(), 2u);
    EXPECT_EQ(model->friends()[0]->userId(), "2") << "sorted online first";
    EXPECT_TRUE(model->hasPermission("email"));
    // An explicit null removes the list altogether instead of emptying it. Readers must expect an
    // unset list, and pendingRewardCount treats it as 0.
    fixture.apply(*model, R"({"pendingRewards": null})");
    EXPECT_FALSE(model->pendingRewards);
    EXPECT_EQ(model->pendingRewardCount(), 0);
}

// The first identity goes through the setter, which copies its names and image into the model and
// announces them once. Later identities are written into the object already held, so the pointer
// stays the same and the setter's work is not repeated: the identity says Bea while the model
// still says Ann, with no second signal.
TEST_F(PlayerModelTest, an_identity_is_taken_through_its_setter_once_and_merged_in_place_after) {
    SignalLog log;
    log.listen(model->onPlayerInfoChanged(), "info");
    fixture.apply(*model, R"({"identity": {"userId": "9", "firstName": "Ann", "fullName": "Ann Brown",
                                           "imageUrl": "https://pics/9"}})");
    auto held = model->identity();
    ASSERT_TRUE(held);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info"}));
    EXPECT_EQ(model->firstName(), "Ann");
    EXPECT_EQ(model->name(), "Ann Brown");
    EXPECT_EQ(model->imageUrl(), "https://pics/9");

    fixture.apply(*model, R"({"identity": {"firstName": "Bea", "fullName": "Bea Cole", "imageUrl": "https://pics/x"}})");
    EXPECT_EQ(model->identity(), held);
    EXPECT_EQ(held->firstName, "Bea");
    EXPECT_EQ(model->firstName(), "Ann");
    EXPECT_EQ(model->name(), "Ann Brown");
    EXPECT_EQ(model->imageUrl(), "https://pics/9");
    EXPECT_EQ(log.lines.size(), 1u);
}

// The model's own image and first name are set before the identity arrives, as the test is about
// which side wins. The image already set stays, and an empty first name cannot blank the one held.
TEST_F(PlayerModelTest, an_identity_image_never_overwrites_an_image_already_set) {
    model->setImageUrl(std::string("https://mine"));
    auto identity = std::make_shared<PlayerIdentity>();
    identity->setImageUrl(std::string("https://theirs"));
    identity->firstName = "";
    model->setFirstName(std::string("Kept"));
    model->setIdentity(identity);
    EXPECT_EQ(model->imageUrl(), "https://mine");
    EXPECT_EQ(model->firstName(), "Kept") << "an empty first name is not taken";
}

TEST_F(PlayerModelTest, the_inbox_compares_rewards_by_their_creation_time) {
    auto a = reward(5);
    // Four rewards are held but three are counted, because a wheel reward without levelUp is
    // ignored by the count. The two created at 5 are equal to each other and serve the removal
    // check below.
    model->pendingRewards = std::vector<std::shared_ptr<PendingReward>>{a, reward(5), reward(7, true, false), reward(8)};
    EXPECT_TRUE(model->hasPendingReward(reward(5)));
    EXPECT_FALSE(model->hasPendingReward(reward(6)));
    EXPECT_FALSE(model->hasPendingReward(nullptr));
    EXPECT_FALSE(model->hasPendingReward(reward(7))) << "a daily-wheel reward equals only its own kind";
    EXPECT_EQ(model->pendingRewardCount(), 3);
    EXPECT_TRUE(PlayerModel::isIgnoredPendingReward(model->pendingRewards->at(2)));
    EXPECT_FALSE(PlayerModel::isIgnoredPendingReward(reward(9, true, true)));
    // Asking for the base class matches plain rewards, and asking for the wheel class finds the
    // wheel reward even though the count ignores it.
    EXPECT_TRUE(model->hasPendingRewardType(PendingReward::classInfo()));
    EXPECT_TRUE(model->hasPendingRewardType(PrizeWheelPendingReward::classInfo()));

    // The argument is a new object that only equals the held ones. Removal takes out one match and
    // stops, so the list goes from four to three and an equal reward is still found.
    model->removePendingReward(reward(5));
    ASSERT_EQ(model->pendingRewards->size(), 3u);
    EXPECT_TRUE(model->hasPendingReward(reward(5))) << "one of the two is removed";
    model->removePendingReward(nullptr);
    EXPECT_EQ(model->pendingRewards->size(), 3u);

    // Here the ignored reward stands first, which shows that it is left out wherever it is in the
    // list: three held, two counted.
    model->pendingRewards = std::vector<std::shared_ptr<PendingReward>>{reward(7, true, false), reward(1), reward(2)};
    EXPECT_EQ(model->pendingRewardCount(), 2);
    EXPECT_FALSE(fixture.make<PlayerModel>()->hasPendingRewardType(PrizeWheelPendingReward::classInfo()));
}

// A tournament result without a feed id equals nothing, not even itself: another such record
// never takes it out, but the claimed record itself does.
TEST_F(PlayerModelTest, a_tournament_result_without_a_feed_id_leaves_the_inbox_only_as_itself) {
    // All results share the creation time 5, so a match can depend only on the feed id or on being
    // the same object. A feed id of 0 means that there is none.
    auto result = [](uint32_t feedId) {
        auto r = std::make_shared<TournamentPendingReward>();
        r->created = Date{5};
        r->feedId = feedId;
        return r;
    };
    struct Row {
        const char* name;
        uint32_t heldFeed;
        bool removeTheHeldOne;
        std::size_t left;
    };
    const Row rows[] = {
        {"no feed, another record", 0, false, 2},
        {"no feed, the held record", 0, true, 1},
        {"a feed, an equal record", 9, false, 1},
        {"a feed, the held record", 9, true, 1},
    };
    for (const auto& row : rows) {
        auto held = result(row.heldFeed);
        auto other = reward(6);
        model->pendingRewards = std::vector<std::shared_ptr<PendingReward>>{held, other};
        // The lookup is made with a fresh record, never the held one, so it succeeds for feed 9
        // and fails for feed 0. It has to run before the removal, which may take the held record
        // out.
        EXPECT_EQ(model->hasPendingReward(result(row.heldFeed)), row.heldFeed != 0) << row.name;
        model->removePendingReward(row.removeTheHeldOne ? held : result(row.heldFeed));
        EXPECT_EQ(model->pendingRewards->size(), row.left) << row.name;
        EXPECT_EQ(model->pendingRewards->back(), other) << row.name << ": the other reward stays";
    }
}

// Without settings the call does nothing, and the title is not remembered for later. Once settings
// exist the first call stores and saves; the second finds the title present and saves nothing, so
// the save count stops at 1.
TEST_F(PlayerModelTest, saw_help_saves_a_title_once) {
    model->sawHelp("Slots");
    EXPECT_EQ(fixture.settingsSaves, 0) << "nothing to save into before the settings arrive";
    model->setSettings(std::make_shared<PlayerSettingsData>());
    model->sawHelp("Slots");
    model->sawHelp("Slots");
    EXPECT_TRUE(model->hasSeenHelp("Slots"));
    EXPECT_FALSE(model->hasSeenHelp("Poker"));
    EXPECT_EQ(model->settings()->seenHelp(), (std::vector<std::string>{"Slots"}));
    EXPECT_EQ(fixture.settingsSaves, 1);
}

TEST_F(PlayerModelTest, currencies_tracking_permissions_open_graph_and_big_wins) {
    EXPECT_EQ(model->getCurrency("CHIPS"), nullptr);
    // Without a record for the currency both calls return 0 whatever amount is passed. Once a
    // record exists, adding gives 100 + 50 = 150, while updating replaces the amount with 7 in
    // that same record.
    EXPECT_EQ(model->addCurrency("CHIPS", 5), 0);
    EXPECT_EQ(model->updateCurrency("CHIPS", 5), 0);
    auto chips = std::make_shared<PlayerCurrency>();
    chips->amount = 100;
    model->currency["CHIPS"] = chips;
    EXPECT_EQ(model->addCurrency("CHIPS", 50), 150);
    EXPECT_EQ(model->updateCurrency("CHIPS", 7), 7);
    EXPECT_EQ(chips->amount, 7);

    auto record = [](std::optional<std::string> id) {
        auto r = std::make_shared<ViralRequestTrackingRecord>();
        r->id = std::move(id);
        return r;
    };
    // The list may contain null entries, and the search has to step over them to reach r1. Records
    // match by id, since the one asked for is a different object.
    model->acceptRequestTrackingRecords = {nullptr, record("r1")};
    EXPECT_TRUE(model->hasAcceptTrackingRecord(record("r1")));
    EXPECT_FALSE(model->hasAcceptTrackingRecord(record("r2")));
    EXPECT_FALSE(model->hasAcceptTrackingRecord(nullptr));

    EXPECT_FALSE(model->hasPermission("email"));
    model->setPermissions(std::vector<std::string>{"email", "user_friends"});
    EXPECT_TRUE(model->hasPermission("user_friends"));

    EXPECT_EQ(model->getLastOpenGraphSentById(4), std::nullopt);
    model->addOpenGraphSentById(4);
    EXPECT_EQ(model->getLastOpenGraphSentById(4), Date{PlayerModelFixture::CLIENT_NOW});

    // bigWins counts the calls, not the distinct ids, so the same id given twice makes 2.
    model->setBigWinAchieved(12);
    model->setBigWinAchieved(12);
    EXPECT_EQ(model->bigWins, 2);
    EXPECT_TRUE(model->getBigWinAchieved(12));
    EXPECT_FALSE(model->getBigWinAchieved(13));
}

TEST_F(PlayerModelTest, a_sale_runs_while_the_players_multiplier_is_above_one) {
    // Each entry is a multiplier, and a sale needs more than 1. The default of 1 gives no sale,
    // the player's variant with 2 starts one, and a default of 1.5 keeps it going when the variant
    // has no entry. Null data ends a running sale.
    const Value multipliers = RecordMapping::json(R"({"exp.sale_multiplier.v1": 2, "default": 1})");
    model->updateSaleActive(multipliers);
    EXPECT_FALSE(model->saleActive) << "no variant: the default entry";
    fixture.experiments->setTags({"exp.sale_multiplier.v1"});
    model->updateSaleActive(multipliers);
    EXPECT_TRUE(model->saleActive);
    model->updateSaleActive(RecordMapping::json(R"({"default": 1.5})"));
    EXPECT_TRUE(model->saleActive) << "the variant's key is missing: the default entry";
    model->updateSaleActive(Value::null());
    EXPECT_FALSE(model->saleActive);
}

TEST_F(PlayerModelTest, clear_returns_names_identity_settings_and_xp_to_the_signed_out_state_silently) {
    fixture.apply(*model, R"({"playerId": "9", "firstName": "Ann", "name": "Ann B", "imageUrl": "u", "facebookId": "f",
                              "identity": {"userId": "9"}, "settings": {"soundVolume": 0}, "xp": 150, "buyer": true})");
    model->saleActive = true;
    SignalLog log;
    log.listen(model->onXpChanged(), "xp").listen(model->onPlayerInfoChanged(), "info");
    model->clear();
    EXPECT_TRUE(log.lines.empty());
    // Taking these addresses compiles only while the accessors return references; returning the
    // strings by value would break this loop.
    for (const auto* text : {&model->playerId(), &model->firstName(), &model->name(), &model->imageUrl(),
                             &model->facebookId()}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(model->identity(), nullptr);
    // Settings are replaced with a default object rather than removed, so readers still find one
    // after clear. The volume of 0 applied above has returned to the default 0.6.
    ASSERT_TRUE(model->settings());
    EXPECT_EQ(model->settings()->soundVolume(), 0.6);
    EXPECT_EQ(model->xp(), 0);
    EXPECT_FALSE(model->saleActive);
    EXPECT_TRUE(model->buyer) << "other fields wait for the next login";
}

TEST_F(PlayerModelTest, payment_info_counts_buy_n_get_m_free_by_currency_and_tier) {
    fixture.apply(*model, R"({"subInfo": {"numberOfActiveSubscriptions": 1,
                                          "buyNGetMFreeCounterData": {"CHIPS": {"2": -1, "3": 4}}}})");
    // A missing currency and a missing tier differ: GEMS is absent altogether and counts 0, while
    // CHIPS exists without tier 9 and gives NaN. NaN equals nothing, so callers have to test for
    // it with isnan. A stored -1 marks the next buy as free; 4 does not.
    const auto& info = *model->subInfo;
    EXPECT_EQ(info.buyCount("CHIPS", "3"), 4);
    EXPECT_TRUE(std::isnan(info.buyCount("CHIPS", "9")));
    EXPECT_EQ(info.buyCount("GEMS", "3"), 0);
    EXPECT_TRUE(info.isFreeBuy("CHIPS", "2"));
    EXPECT_FALSE(info.isFreeBuy("CHIPS", "3"));
    EXPECT_TRUE(info.hasActiveSubscription());
    EXPECT_FALSE(PlayerPaymentInfo().hasActiveSubscription());
    EXPECT_EQ(PlayerPaymentInfo().buyCount("CHIPS", "2"), 0);
}

TEST_F(PlayerModelTest, payment_days_and_orders_are_built_by_name) {
    // The _type name alone decides the class here, as no expected class is passed. The order
    // inside has no _type and is still built as a typed record.
    const Value day = fixture.mapping.mapper.fromObject(RecordMapping::json(R"({"_type": "com.vantrelgames.data.PlayerDay",
        "chipsPurchased": 5000, "orders": [{"currency": "USD", "price": 4.99, "quantity": 2}]})"));
    auto record = day.asHost<PlayerDay>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->chipsPurchased, 5000);
    ASSERT_EQ(record->orders.size(), 1u);
    EXPECT_EQ(record->orders[0]->currency, "USD");
    EXPECT_EQ(record->orders[0]->quantity, 2);
}
