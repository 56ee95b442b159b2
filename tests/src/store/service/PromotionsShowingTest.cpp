/*
 * Runs whole promotion showings against a real service, with fake pop-ups that finish loading,
 * answer, skip or vanish only when a test tells them to. A test feeds in promotions as JSON,
 * raises a trigger, completes the newest pop-up's layout, answers it, then runs the delayed calls,
 * which is when the next pop-up gets made. The fixture's factory keeps the pop-ups it makes and
 * writes to the same log as the spinner signals and the completion callback, so order can be
 * checked as well as counts. What the service reports is read back from the requests held by the
 * test bed.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "screen/view/BaseLayoutView.h"
#include "server/dataModel/GameReference.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "platform/http/HttpWireRequest.h"
#include "src/server/support/ServiceTestBed.h"
#include "store/service/PromotionsService.h"
#include "store/util/StoreClasses.h"
#include "store/view/IPromotionPopup.h"

using namespace lumi;
using lumi::testing::ServiceTestBed;

namespace {

// A pop-up screen that never loads by itself: the test completes its layout, answers for it,
// or lets it fail.
class FakePopup : public BaseLayoutView, public IPromotionPopup {
public:
    // The name is the one the service asked the factory for, so madeNames() can later tell which
    // promotion was picked.
    explicit FakePopup(std::string screenName) { setName(std::move(screenName)); }

    // Only stores what it is given. A non-null promotion therefore marks a pop-up that has been
    // asked to show, and the loops in the tests use that to tell a fresh pop-up from one already
    // dealt with.
    void show(std::shared_ptr<PromotionSpec> promotion, Shown shown, Skipped skipped) override {
        this->promotion = std::move(promotion);
        shown_ = std::move(shown);
        skipped_ = std::move(skipped);
    }
    // Needs show() to have run first, since the callback is empty until then; going through
    // laidOut() takes care of that. The callback is kept after the call, so a test can answer
    // twice and check that the second answer is ignored.
    void answer(bool interacted, bool skipRest, std::optional<double> purchaseSpec = std::nullopt) {
        shown_(interacted, skipRest, purchaseSpec);
    }
    void skip() { skipped_(); }
    bool disposed = false;
    std::shared_ptr<PromotionSpec> promotion;

protected:
    void onDispose() override { disposed = true; }

private:
    Shown shown_;
    Skipped skipped_;
};

// Knows just two games: table 40 with a minimum bet of 500 and video poker 70 with a line bet of
// 20. For other ids it returns no value, which stands for a game the specs have no entry for.
class FakeScreenSpecs : public IGameScreenSpecs {
public:
    // Slots have no entry here, so the slot cases can turn busted only through the line bets set
    // on the player.
    std::optional<SlotMachineSpecInfo> getSlotsSpec(int32_t) override { return std::nullopt; }
    std::optional<double> getTableMinBet(int32_t specId) override {
        return specId == 40 ? std::optional<double>(500) : std::nullopt;
    }
    std::optional<int32_t> getVideoPokerLineBet(int32_t specId, uint32_t level) override {
        // Remembered so that a test can check that the player's own level is passed in.
        askedLevel = level;
        return specId == 70 ? std::optional<int32_t>(20) : std::nullopt;
    }
    uint32_t askedLevel = 0;
};

class PromotionsShowingTest : public ::testing::Test {
protected:
    PromotionsShowingTest() {
        registerStoreClasses(ClassRegistry::shared());
        layers->setRootView(root);
        layers->addLayer("popup");
        showSpinner->add([this](const ValueList&) { log.push_back("ShowSpinner"); });
        hideSpinner->add([this](const ValueList&) { log.push_back("HideSpinner"); });
    }

    // The service receives this as a function and not as a finished value. Each call fills a new
    // struct, but the objects in it are the fixture's own, so tests and service look at the same
    // layers and signals.
    PromotionShowingCollaborators collaborators() {
        PromotionShowingCollaborators c;
        c.gameSpecs = specs;
        c.layers = layers;
        c.showSpinner = showSpinner;
        c.hideSpinner = hideSpinner;
        // Records the pop-up before handing it over. The fixture's pointer keeps it alive after
        // the service has let go of it, so its state can still be examined.
        c.makePopup = [this](const std::string& name) -> std::shared_ptr<BaseLayoutView> {
            auto popup = std::make_shared<FakePopup>(name);
            made.push_back(popup);
            log.push_back("made " + name);
            return popup;
        };
        return c;
    }

    // The parse result is used without a check, so the text has to be valid JSON.
    void process(std::string_view text) { service.processPromotions(json::parse(text).value); }
    void show(const std::string& trigger) {
        // Every finished showing adds one "done" to the log, which doneCount() counts.
        service.showPromotions(trigger, [this] { log.push_back("done"); });
    }
    void showWithGameType(const std::string& trigger, bool bust) {
        service.showPromotionsWithGameType(trigger, bust, [this] { log.push_back("done"); });
    }
    // At least one pop-up must have been made, as back() on an empty vector is undefined. The
    // reference points to the newest pop-up at the time of the call; after the delayed calls have
    // run, last() may mean a different one.
    FakePopup& last() { return *made.back(); }
    // The current pop-up's layout completes; it is asked to show.
    FakePopup& laidOut() {
        last().layoutCompleteSignal()->dispatch();
        return last();
    }
    // Counts since the log was last cleared, so in a test that never clears it the number adds up
    // over all showings.
    int doneCount() const { return static_cast<int>(std::count(log.begin(), log.end(), "done")); }
    std::vector<std::string> madeNames() const {
        std::vector<std::string> names;
        for (const auto& p : made) names.push_back(p->name());
        return names;
    }
    // The form fields of the i-th request sent.
    std::string body(std::size_t i = 0) { return bed.sentBody(i); }

    // Declared first and so destroyed last, after the service and the recorder below.
    ErrorReportingReset resetErrors;
    std::shared_ptr<RecordingErrorReporter> errors = RecordingErrorReporter::install();
    ServiceTestBed bed;
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<FakeScreenSpecs> specs = std::make_shared<FakeScreenSpecs>();
    std::shared_ptr<DisplayObjectContainer> root = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
    std::shared_ptr<BaseSignal> showSpinner = std::make_shared<BaseSignal>("ShowSpinnerSignal");
    std::shared_ptr<BaseSignal> hideSpinner = std::make_shared<BaseSignal>("HideSpinnerSignal");
    std::vector<std::shared_ptr<FakePopup>> made;
    std::vector<std::string> log;
    // Has to stay the last member: its initialiser uses the bed and the player, and its callbacks
    // reach into the layers, signals, made and log. Being last, it is built after them and
    // destroyed before them.
    PromotionsService service{bed.dependencies(), player, std::make_shared<BaseSignal>("PromotionsUpdatedSignal"),
                              [this] { return collaborators(); }};
};

// One pop-up per trigger name, its template named as the trigger, so that the screen made tells
// which trigger was asked for.
constexpr std::string_view kTriggerNames = R"({"activePromotions": [
    {"id": 1, "showConditions": {"template": "game_over", "triggers": ["game_over"]}},
    {"id": 2, "showConditions": {"template": "game_over_slot", "triggers": ["game_over_slot"]}},
    {"id": 3, "showConditions": {"template": "game_over_slot_busted", "triggers": ["game_over_slot_busted"]}},
    {"id": 4, "showConditions": {"template": "return_to_lobby_bj", "triggers": ["return_to_lobby_bj"]}},
    {"id": 5, "showConditions": {"template": "return_to_lobby_bj_busted", "triggers": ["return_to_lobby_bj_busted"]}},
    {"id": 6, "showConditions": {"template": "game_over_vp", "triggers": ["game_over_vp"]}},
    {"id": 7, "showConditions": {"template": "game_over_vp_busted", "triggers": ["game_over_vp_busted"]}},
    {"id": 8, "showConditions": {"template": "return_to_lobby", "triggers": ["return_to_lobby"]}}]})";

}  // namespace

TEST_F(PromotionsShowingTest, the_last_game_and_the_bust_test_extend_the_trigger) {
    struct Case {
        std::string_view specClass;  // empty: no last game
        uint32_t specId;
        double chips;
        // Compared with the chips in the slot cases: 50 chips lie below both 100 and 200 and count
        // as busted, 100 chips reach the lower bet and do not. With an empty list there is nothing
        // to fall short of, so the player is not busted.
        std::vector<double> lineBets;
        const char* trigger;
        // Whether the caller wants the bust test at all. When false, the trigger gets the game's
        // suffix but never "_busted", however few chips there are.
        bool bust;
        const char* asked;
    };
    // The limits are tested from both sides: 499 chips against a table minimum of 500 is busted
    // and 500 is not, just as 19 and 20 are for the video poker line bet. A poker table, or no
    // last game, leaves the trigger as it was.
    const std::vector<Case> cases{
        {GameReference::SLOTS_SPEC, 9, 50, {100, 200}, "game_over", true, "game_over_slot_busted"},
        {GameReference::SLOTS_SPEC, 9, 100, {100, 200}, "game_over", true, "game_over_slot"},
        {GameReference::SLOTS_SPEC, 9, 50, {}, "game_over", true, "game_over_slot"},
        {GameReference::SLOTS_SPEC, 9, 50, {100}, "game_over", false, "game_over_slot"},
        {GameReference::TABLE_SPEC, 40, 499, {}, "return_to_lobby", true, "return_to_lobby_bj_busted"},
        {GameReference::TABLE_SPEC, 40, 499, {}, "return_to_lobby", false, "return_to_lobby_bj"},
        {GameReference::TABLE_SPEC, 40, 500, {}, "return_to_lobby", true, "return_to_lobby_bj"},
        // A table the specs do not know is never busted.
        {GameReference::TABLE_SPEC, 41, 0, {}, "return_to_lobby", true, "return_to_lobby_bj"},
        {GameReference::VIDEO_POKER_SPEC, 70, 19, {}, "game_over", true, "game_over_vp_busted"},
        {GameReference::VIDEO_POKER_SPEC, 70, 20, {}, "game_over", true, "game_over_vp"},
        {GameReference::POKER_TABLE_SPEC, 3, 0, {100}, "game_over", true, "game_over"},
        {"", 0, 0, {100}, "return_to_lobby", true, "return_to_lobby"},
    };
    for (const Case& c : cases) {
        made.clear();
        // The empty list goes in first so that a case does not begin with promotions left from the
        // one before.
        process(R"({"activePromotions": []})");
        process(kTriggerNames);
        player->lastGame = c.specClass.empty() ? nullptr : std::make_shared<GameReference>(c.specClass, 1, c.specId);
        player->setChips(c.chips);
        player->validLineBets = c.lineBets;
        showWithGameType(c.trigger, c.bust);
        EXPECT_EQ(madeNames(), std::vector<std::string>{c.asked}) << c.asked;
        // A skip ends the showing without a report, and the delayed calls let it reach its "done"
        // before the next case starts.
        laidOut().skip();
        bed.runDelayedCalls();
    }
    // Holds the level from the latest video poker query, as the fake overwrites it on each call.
    EXPECT_EQ(specs->askedLevel, static_cast<uint32_t>(player->level()));
    EXPECT_EQ(doneCount(), static_cast<int>(cases.size()));
}

TEST_F(PromotionsShowingTest, show_every_lets_matching_triggers_pass_and_the_count_moves_under_the_filter) {
    process(R"({"activePromotions": [
        {"id": 1, "showConditions": {"template": "Every", "triggers": ["deals"], "showEvery": 0}},
        {"id": 2, "showConditions": {"template": "Third", "triggers": ["deals"], "showEvery": 2}},
        {"id": 3, "showConditions": {"template": "Filtered", "triggers": ["deals"], "showEvery": 1, "includedSpecs": [5]}},
        {"id": 4, "showConditions": {"template": "Other", "triggers": ["deals_x", "login"]}}]})");
    // Maps a pop-up's name to the rounds in which it was made.
    std::map<std::string, std::vector<int>> shownAt;
    for (int round = 1; round <= 7; ++round) {
        // From the third trigger on the last game passes the filter of the third pop-up.
        if (round == 3) player->lastGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 1, 5);
        // The list of pop-ups grows over all seven rounds, so this index marks where the current
        // round begins. The loop after the trigger goes on while the newest pop-up is new and has
        // not been asked to show; once an answer brings no successor, the newest one already has
        // its promotion and the loop stops.
        const std::size_t before = made.size();
        show("deals");
        while (made.size() > before && !made.back()->promotion) laidOut().answer(false, false), bed.runDelayedCalls();
        for (std::size_t i = before; i < made.size(); ++i) shownAt[made[i]->name()].push_back(round);
    }
    EXPECT_EQ(shownAt["Every"], (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // With showEvery 2, two matching triggers pass between showings: shown at 1, held at 2 and 3,
    // shown at 4, held at 5 and 6, shown at 7.
    EXPECT_EQ(shownAt["Third"], (std::vector<int>{1, 4, 7}));
    // Chosen at 1 (held back: no last game), then at 3, 5 and 7.
    EXPECT_EQ(shownAt["Filtered"], (std::vector<int>{3, 5, 7}));
    // Uses count() because operator[] would add the missing key.
    EXPECT_EQ(shownAt.count("Other"), 0u) << "triggers match exactly";
    EXPECT_EQ(doneCount(), 7);
}

TEST_F(PromotionsShowingTest, ended_promotions_drop_out_clobber_pushes_aside_and_priority_orders) {
    struct Case {
        const char* promotions;
        std::vector<std::string> shown;
    };
    // The bed's clock supplies the time, so the end dates below sit exactly on the limit: a
    // promotion ending at this very millisecond is over, one ending a millisecond later still
    // shows.
    const double now = static_cast<double>(bed.clock->wallClockMs());
    const std::string ended = std::to_string(static_cast<int64_t>(now));
    const std::string later = std::to_string(static_cast<int64_t>(now + 1));
    // In the third text the ended promotion also has clobber set. It must be dropped before
    // clobber is looked at, or it would push the two live ones aside.
    const std::vector<std::string> texts{
        R"([{"id": 1, "showConditions": {"template": "Three", "triggers": ["login"], "priority": 3}},
            {"id": 2, "showConditions": {"template": "One", "triggers": ["login"], "priority": 1}}])",
        R"([{"id": 1, "showConditions": {"template": "Three", "triggers": ["login"], "priority": 3, "clobber": true}},
            {"id": 2, "showConditions": {"template": "One", "triggers": ["login"], "priority": 1}}])",
        R"([{"id": 1, "endDate": )" + ended + R"(, "showConditions": {"template": "Ended", "triggers": ["login"], "clobber": true}},
            {"id": 2, "endDate": )" + later + R"(, "showConditions": {"template": "Live", "triggers": ["login"], "priority": 2}},
            {"id": 3, "showConditions": {"template": "Plain", "triggers": ["login"], "priority": 2}}])",
    };
    // The lower priority number shows first, so "One" comes before "Three" although it is listed
    // second. "Live" and "Plain" share priority 2 and keep their order in the list.
    const std::vector<std::vector<std::string>> expected{{"One", "Three"}, {"Three"}, {"Live", "Plain"}};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        made.clear();
        process(R"({"activePromotions": []})");
        process(R"({"activePromotions": )" + texts[i] + "}");
        show("login");
        while (!made.empty() && !made.back()->promotion) laidOut().answer(false, false), bed.runDelayedCalls();
        EXPECT_EQ(madeNames(), expected[i]) << texts[i];
    }
}

TEST_F(PromotionsShowingTest, one_pop_up_at_a_time_with_the_spinner_until_its_layout_is_complete) {
    process(R"({"activePromotions": [
        {"id": 11, "showConditions": {"template": "PromoDefault", "layout": "SpringArt", "triggers": ["login"]}},
        {"id": 12, "showConditions": {"template": "PromoTimer", "triggers": ["login"], "priority": 2}}]})");
    show("login");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(last().resourceBundleDependencies(), std::vector<std::string>{"SpringArt"});
    // The pop-up is already in the layer while it loads, before its layout is complete.
    EXPECT_EQ(layers->layerGetChildIndex("popup", &last()), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"made PromoDefault", "ShowSpinner"}));
    EXPECT_EQ(last().promotion, nullptr) << "not asked before its layout is complete";
    laidOut();
    EXPECT_EQ(last().promotion->id, 11);
    EXPECT_EQ(log.back(), "HideSpinner");
    // A repeated layout signal must not take the spinner down again, as by then it could belong to
    // a later pop-up.
    last().layoutCompleteSignal()->dispatch();
    EXPECT_EQ(std::count(log.begin(), log.end(), "HideSpinner"), 1) << "once";

    // Keeps hold of the first pop-up, because last() will mean the second one after the delayed
    // calls.
    auto first = made.back();
    first->answer(false, false);
    EXPECT_EQ(made.size(), 1u) << "the next is made once the answer has returned";
    // The old pop-up's removal and the making of the next are both checked after this call.
    // Without it the chain would stand still.
    bed.runDelayedCalls();
    EXPECT_TRUE(first->disposed);
    EXPECT_EQ(layers->layerGetChildIndex("popup", first.get()), -1);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(last().resourceBundleDependencies().empty()) << "an empty layout adds nothing";
    laidOut().answer(true, false, 3001);
    bed.runDelayedCalls();
    EXPECT_EQ(doneCount(), 1);

    // One request covers the whole chain of two pop-ups, and it goes out at the end.
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_NE(bed.sentUrl(0).find("common/updatePromotions"), std::string::npos);
    EXPECT_NE(body().find("promotionTrigger=login"), std::string::npos) << body();
}

TEST_F(PromotionsShowingTest, the_report_lists_what_was_seen_as_json_and_holds_nothing_up) {
    process(R"({"activePromotions": [
        {"id": 21, "showConditions": {"template": "A", "triggers": ["game_over_bj"]}},
        {"id": 22, "showConditions": {"template": "B", "triggers": ["game_over_bj"]}},
        {"id": 23, "showConditions": {"template": "C", "triggers": ["game_over_bj"]}}]})");
    // Set up before the trigger, so that the report at the end of the chain meets a transport
    // error with no retries allowed.
    service.setMaxErrorRetries(0);
    bed.answerTransportError();
    show("game_over_bj");
    laidOut().answer(false, false);
    bed.runDelayedCalls();
    // The middle pop-up is skipped, which leaves a gap in the report: 21 and 23 are listed, 22 is
    // not.
    laidOut().skip();
    bed.runDelayedCalls();
    laidOut().answer(true, false, 7005);
    bed.runDelayedCalls();
    EXPECT_EQ(doneCount(), 1) << "at once after the report is sent";
    ASSERT_EQ(bed.sentCount(), 1u);
    const std::string expected =
        R"([{"specID":21,"interacted":false,"purchaseSpec":null},{"specID":23,"interacted":true,"purchaseSpec":7005}])";
    EXPECT_NE(body().find("promotionTrigger=game_over_bj"), std::string::npos) << body();
    // The body is form-encoded, so the expected JSON has to be encoded the same way before it is
    // searched for. This also fixes the order of the keys and the null for a missing purchase.
    EXPECT_NE(body().find("promotionData=" + formEncode(expected)), std::string::npos) << body();
    // Runs a few frames so that a retry, if there were one, would have time to appear in the sent
    // count.
    for (int i = 0; i < 3; ++i) bed.frame();
    EXPECT_EQ(bed.sentCount(), 1u) << "a failed report is not retried";
    EXPECT_EQ(doneCount(), 1);
    // Shown at a game over: gone from the list; the skipped one stays.
    std::vector<double> ids;
    for (const auto& p : service.popupPromotions()) ids.push_back(p->id);
    EXPECT_EQ(ids, std::vector<double>{22});
}

TEST_F(PromotionsShowingTest, the_answers_decide_how_the_chain_goes_on) {
    // Per pop-up in turn: 'S' skipped, else shown with (interacted, skipRest): 'n' (false,
    // false), 'i' (true, false), 'r' (false, true), 'x' (true, true).
    struct Case {
        // May be longer than the chain: in "xnn" the first answer ends the showing and the two 'n'
        // are never used.
        const char* answers;
        std::vector<std::string> made;
        const char* report;  // the promotionData sent, or none
    };
    // Only interacted and skipRest together stop the chain. In "rin" skipRest comes without
    // interaction and then interaction without skipRest, and all three pop-ups still appear.
    const std::vector<Case> cases{
        {"xnn", {"A"}, R"([{"specID":1,"interacted":true,"purchaseSpec":null}])"},
        {"rin", {"A", "B", "C"},
         R"([{"specID":1,"interacted":false,"purchaseSpec":null},{"specID":2,"interacted":true,"purchaseSpec":null},)"
         R"({"specID":3,"interacted":false,"purchaseSpec":null}])"},
        {"SSS", {"A", "B", "C"}, nullptr},
        {"Sxn", {"A", "B"}, R"([{"specID":2,"interacted":true,"purchaseSpec":null}])"},
    };
    for (const Case& c : cases) {
        made.clear();
        // The answer loop below runs only while doneCount() is 0, so a "done" left from the
        // previous case would keep it from starting.
        log.clear();
        process(R"({"activePromotions": []})");
        process(R"({"activePromotions": [
            {"id": 1, "showConditions": {"template": "A", "triggers": ["login"]}},
            {"id": 2, "showConditions": {"template": "B", "triggers": ["login"]}},
            {"id": 3, "showConditions": {"template": "C", "triggers": ["login"]}}]})");
        // Requests pile up over the cases, so this count is also the index of the request this
        // case may send.
        const std::size_t sent = bed.sentCount();
        show("login");
        for (const char* a = c.answers; *a && doneCount() == 0; ++a) {
            // The newest pop-up must still be waiting for its layout; one that already has its
            // promotion would mean the previous answer brought no successor.
            ASSERT_FALSE(last().promotion) << c.answers;
            FakePopup& popup = laidOut();
            if (*a == 'S') popup.skip();
            else popup.answer(*a == 'i' || *a == 'x', *a == 'r' || *a == 'x');
            bed.runDelayedCalls();
        }
        EXPECT_EQ(madeNames(), c.made) << c.answers;
        EXPECT_EQ(doneCount(), 1) << c.answers;
        EXPECT_EQ(layers->getLayer("popup")->numChildren(), 0) << c.answers;
        // A showing in which everything was skipped has nothing to tell and sends no request at
        // all.
        ASSERT_EQ(bed.sentCount(), sent + (c.report ? 1 : 0)) << c.answers;
        if (c.report) {
            EXPECT_NE(body(sent).find(formEncode(c.report)), std::string::npos) << body(sent);
        }
        bed.frame();
    }
}

TEST_F(PromotionsShowingTest, each_pop_up_answers_once_and_late_answers_change_nothing) {
    process(R"({"activePromotions": [
        {"id": 1, "showConditions": {"template": "A", "triggers": ["login"]}},
        {"id": 2, "showConditions": {"template": "B", "triggers": ["login"]}}]})");
    show("login");
    auto first = made.back();
    laidOut().answer(false, false);
    // Taken at its word, (true, true) would end the chain here. It arrives before the delayed
    // calls have run, when the first answer is accepted but the next pop-up is not yet made.
    first->answer(true, true);
    first->skip();
    bed.runDelayedCalls();
    ASSERT_EQ(made.size(), 2u) << "the first answer holds";
    // The same again once the second pop-up is up, now with the layout and removal signals too.
    // None of them may touch the pop-up that has taken over, make another or end the showing.
    first->answer(true, true);
    first->layoutCompleteSignal()->dispatch();
    first->removeFromStageSignal()->dispatch();
    bed.runDelayedCalls();
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(doneCount(), 0);
    laidOut().answer(false, false);
    bed.runDelayedCalls();
    EXPECT_EQ(doneCount(), 1);
    // Searched without the list's brackets, so it matches the entry wherever it stands. It holds
    // the values of the first answer, not of the late ones.
    EXPECT_NE(body().find(formEncode(R"({"specID":1,"interacted":false,"purchaseSpec":null})")), std::string::npos);

    // A skip holds as well: a later answer of the same pop-up is not reported and stops nothing.
    process(R"({"activePromotions": [
        {"id": 3, "showConditions": {"template": "C", "triggers": ["deals"]}},
        {"id": 4, "showConditions": {"template": "D", "triggers": ["deals"]}}]})");
    show("deals");
    auto skipped = made.back();
    laidOut().skip();
    skipped->answer(true, true);
    bed.runDelayedCalls();
    // Four in all, as the list still contains A and B from the first half of the test.
    ASSERT_EQ(made.size(), 4u);
    laidOut().answer(false, false);
    bed.runDelayedCalls();
    EXPECT_EQ(doneCount(), 2);
    ASSERT_EQ(bed.sentCount(), 2u);
    // The searched text is the form-encoded shape of "specID":3.
    EXPECT_EQ(body(1).find("%22specID%22%3A3"), std::string::npos) << body(1);
}

TEST_F(PromotionsShowingTest, a_pop_up_that_cannot_load_is_passed_over_with_the_spinner_down) {
    process(R"({"activePromotions": [
        {"id": 1, "showConditions": {"template": "Broken", "triggers": ["login"]}},
        {"id": 2, "showConditions": {"template": "B", "triggers": ["login"]}}]})");
    show("login");
    auto broken = made.back();
    // As a screen that fails to load does: it leaves the layer, disposed, without its layout.
    layers->layerRemoveChild("popup", broken, Dispose::Yes);
    // The spinner comes down during this dispatch, as the log is checked before any delayed call
    // runs. The next pop-up is made only in those delayed calls.
    broken->removeFromStageSignal()->dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"made Broken", "ShowSpinner", "HideSpinner"}));
    bed.runDelayedCalls();
    ASSERT_EQ(made.size(), 2u);
    laidOut().answer(false, false);
    bed.runDelayedCalls();
    EXPECT_EQ(doneCount(), 1);
    EXPECT_EQ(body().find("%22specID%22%3A1"), std::string::npos) << "no entry for it: " << body();
    EXPECT_NE(body().find("%22specID%22%3A2"), std::string::npos) << body();

    // One taken away while it shows (a restart empties the layer) will never answer either.
    made.clear();
    log.clear();
    process(R"({"activePromotions": [
        {"id": 3, "showConditions": {"template": "C", "triggers": ["deals"]}},
        {"id": 4, "showConditions": {"template": "D", "triggers": ["deals"]}}]})");
    show("deals");
    auto gone = made.back();
    // With the layout complete the spinner is already down, so the removal that follows must not
    // hide it a second time. That is why a single "HideSpinner" is expected at the end, while D is
    // still loading.
    laidOut();
    layers->layerRemoveChild("popup", gone, Dispose::Yes);
    gone->removeFromStageSignal()->dispatch();
    bed.runDelayedCalls();
    EXPECT_EQ(madeNames(), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "HideSpinner"), 1);
}

TEST_F(PromotionsShowingTest, template_and_layout_are_taken_only_as_plain_bundle_names) {
    struct Case {
        const char* templateName;
        const char* layout;
        bool made;
    };
    // Letters, digits, underscore and hyphen pass in both names; a slash, a dot or a space is
    // refused. An empty template is refused too, while an empty layout is allowed and simply adds
    // no bundle, so the first rows fail because of their template alone.
    const std::vector<Case> cases{
        {"../x", "", false},        {"a/b", "", false},           {"", "", false},
        {"Promo Default", "", false}, {"PromoDefault", "../../cache", false}, {"PromoDefault", "x.y", false},
        {"Promo_Default-2", "Spring_Art-1", true},
    };
    for (const Case& c : cases) {
        made.clear();
        errors->reports.clear();
        process(R"({"activePromotions": []})");
        // The promotion under test gives no priority and comes first; "Next" has priority 2 and
        // shows whether the chain goes on after a refusal.
        process(std::string(R"({"activePromotions": [{"id": 1, "showConditions": {"triggers": ["login"], "template": ")") +
                c.templateName + R"(", "layout": ")" + c.layout + R"("}},
            {"id": 2, "showConditions": {"template": "Next", "triggers": ["login"], "priority": 2}}]})");
        show("login");
        if (c.made) {
            ASSERT_EQ(madeNames(), std::vector<std::string>{c.templateName}) << c.templateName;
            EXPECT_EQ(last().resourceBundleDependencies(), std::vector<std::string>{c.layout});
            EXPECT_TRUE(errors->reports.empty());
            laidOut().skip();
            bed.runDelayedCalls();
        } else {
            // Checked straight after the trigger, with no delayed calls run: a refused promotion
            // never reaches the factory, and the following one is made within the same call.
            EXPECT_EQ(madeNames(), std::vector<std::string>{"Next"}) << c.templateName << " " << c.layout;
            ASSERT_EQ(errors->reports.size(), 1u) << c.templateName;
            EXPECT_EQ(errors->reports[0].name, "PromotionPopupError");
        }
        // In both branches "Next" is now the newest pop-up, so this ends the showing.
        laidOut().skip();
        bed.runDelayedCalls();
    }
    EXPECT_EQ(doneCount(), static_cast<int>(cases.size()));
    EXPECT_EQ(bed.sentCount(), 0u) << "passed-over pop-ups are not reported";
}

TEST_F(PromotionsShowingTest, without_a_popup_layer_or_anything_to_show_the_showing_ends_at_once) {
    show("login");
    EXPECT_EQ(doneCount(), 1) << "nothing chosen";
    process(R"({"activePromotions": [{"id": 1, "showConditions": {"template": "A", "triggers": ["login"]}}]})");
    // This service has no function to supply collaborators, so it has neither a layer nor a
    // factory. Although a promotion matches, the callback still runs before showPromotions()
    // returns, and callers waiting on it are not left hanging.
    PromotionsService bare{bed.dependencies(), player, nullptr};
    bare.processPromotions(json::parse(R"({"activePromotions": [{"id": 1, "showConditions": {"template": "A", "triggers": ["login"]}}]})").value);
    bare.showPromotions("login", [this] { log.push_back("done"); });
    EXPECT_EQ(doneCount(), 2);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(bed.sentCount(), 0u);
}
