// The tournament pop-ups of the slot control bar: the award's place, chips and share toggle,
// its Collect through the feed post to the chip flight and the hand-back; the refund's claim;
// the finished pop-up's share and close; single instances and the taps while closing.
#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "src/extras/support/TournamentPopupBed.h"

namespace lumi::testing {
namespace {

class SlotsTournamentPopupsTest : public TournamentPopupBed {
protected:
    // The Value wraps a host object; the same pointer goes into the inbox and back to the caller,
    // so hasPendingReward(kept) can later tell whether that very reward was removed.
    std::shared_ptr<TournamentPendingReward> inbox(const Value& shown) {
        auto r = shown.asHost<TournamentPendingReward>();
        slotsPlayer->pendingRewards->push_back(r);
        return r;
    }
};

TEST_F(SlotsTournamentPopupsTest, the_place_reads_as_an_upper_case_ordinal) {
    struct Row {
        int32_t place;
        const char* text;
    };
    // The last two digits decide before the last one: 11, 12, 13 and 112 take TH, while 21 and 22
    // take ST and ND.
    for (const Row& row : {Row{1, "1ST PLACE"}, Row{2, "2ND PLACE"}, Row{3, "3RD PLACE"}, Row{4, "4TH PLACE"},
                           Row{11, "11TH PLACE"}, Row{12, "12TH PLACE"}, Row{13, "13TH PLACE"}, Row{21, "21ST PLACE"},
                           Row{22, "22ND PLACE"}, Row{112, "112TH PLACE"}})
        EXPECT_EQ(SlotsTournamentCompleteView::placeText(row.place), row.text) << row.place;
}

TEST_F(SlotsTournamentPopupsTest, each_pop_up_is_a_single_instance_hidden_until_the_queue_shows_it) {
    auto award = open<SlotsTournamentCompleteView>();
    ASSERT_TRUE(award && award->isLoaded());
    EXPECT_FALSE(award->visible()) << "hidden at layout completion";
    EXPECT_FALSE(award->popupVisible());
    // Constructing another one while award lives has to throw, and the failed attempt must not
    // clear or replace the registered instance.
    try {
        SlotsTournamentCompleteView second;
        ADD_FAILURE() << "a second one was made";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Creating multiple SlotsTournamentCompleteView. This is a singleton.");
    }
    EXPECT_EQ(SlotsTournamentCompleteView::instance(), award.get()) << "the first one kept";
    // In each lambda a registers itself and b throws; unwinding then destroys a, which clears the
    // instance again. The open award does not interfere, as each class keeps an instance of its
    // own.
    for (const auto& [make, message] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[] { SlotsTournamentRefundView a, b; }, "Creating multiple SlotsTournamentRefundView. This is a singleton."},
             {[] { SlotsTournamentFinishedView a, b; }, "Creating multiple SlotsTournamentFinishedView. This is a singleton."}}) {
        try {
            make();
            ADD_FAILURE() << message;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    EXPECT_FALSE(SlotsTournamentRefundView::instance()) << "disposal and destruction clear it";
}

TEST_F(SlotsTournamentPopupsTest, the_award_shows_place_chips_and_a_selected_toggle_when_logged_in) {
    struct Row {
        bool loggedIn;
        double chips;
    };
    for (const Row& row : {Row{true, 2500}, Row{false, 0}}) {
        SCOPED_TRACE(row.loggedIn);
        facebook->loggedIn = row.loggedIn;
        auto award = open<SlotsTournamentCompleteView>();
        ASSERT_TRUE(award);
        show(*award, reward(1, row.chips));
        EXPECT_TRUE(award->popupVisible());
        EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(award->placeLabel())->text(), "1ST PLACE");
        EXPECT_EQ(award->shareToggle()->visible(), row.loggedIn);
        EXPECT_EQ(award->shareToggle()->isSelected(), row.loggedIn);
        EXPECT_EQ(award->getControl("ShareLabel")->visible(), row.loggedIn);
        EXPECT_EQ(award->totalWon()->value(), row.chips) << "at once";
        EXPECT_EQ(logged("play"), (Lines{"play OnShow"}));
        show(*award, reward(2, 5));
        EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(award->placeLabel())->text(), "1ST PLACE") << "ignored while up";
        // Taken down inside the loop because only one instance may live: otherwise the next row's
        // open() would run into the singleton error.
        award->removeFromParent();
        award->dispose();
        popup.reset();
        pickLog().clear();
        frame();
    }
}

TEST_F(SlotsTournamentPopupsTest, collect_posts_the_feed_then_claims_flies_the_chips_and_hands_back_on_landing) {
    auto award = open<SlotsTournamentCompleteView>();
    ASSERT_TRUE(award);
    const Value shown = reward(1, 2500);
    auto kept = inbox(shown);
    show(*award, shown);
    pickLog().clear();
    // The tap pauses player updates and opens the feed; the claim, the hide and the flight wait
    // for the feed's answer.
    press(award->collectButton());
    EXPECT_TRUE(players->disabled);
    EXPECT_EQ(logged(), (Lines{"feed https://apps.example.com/lumivane/feeds/tournament_win"}));
    press(award->collectButton());
    EXPECT_EQ(logged().size(), 1u) << "a second tap while closing does nothing";
    // Both answers arrive, the cancel first. Either one can continue the flow, but only the first
    // does, so there is one claim and one flight.
    canceled->dispatch(Value::null());
    posted->dispatch(Value::null());
    const Point centre = award->collectButton()->localToGlobal(Point{50, 20});
    // The flight's number is the balance after the win: 1000 chips held plus 2500 won gives 3500.
    // It starts at the Collect button's centre, cut to whole numbers.
    EXPECT_EQ(logged(), (Lines{"feed https://apps.example.com/lumivane/feeds/tournament_win", "claim 77",
                               "play OnHide", "fly 3500 from " + std::to_string(int(centre.x)) + "," + std::to_string(int(centre.y))}))
        << "the cancel continues once; the post after it is dropped";
    EXPECT_FALSE(slotsPlayer->hasPendingReward(kept)) << "removed from the inbox";
    EXPECT_FALSE(award->reward());
    EXPECT_TRUE(award->visible()) << "up while the chips fly";
    // Time alone finishes nothing here: the hand-back hangs on land(), not on the end of OnHide.
    step(10);
    EXPECT_TRUE(logged("done").empty()) << "nothing waits for the hide animation";
    chipSpin->land();
    EXPECT_FALSE(players->disabled) << "updates resume";
    EXPECT_FALSE(award->visible());
    EXPECT_EQ(logged("done").size() + logged("complete").size(), 2u);
    const Lines all = logged();
    EXPECT_EQ(all[all.size() - 2], "done") << "the queue's next pop-up before the leave step";
    EXPECT_EQ(all.back(), "complete");
    EXPECT_EQ(slotsPlayer->chips(), 1000) << "no chips booked by the pop-up";
    // Landing again must not complete a second time.
    chipSpin->land();
    EXPECT_EQ(logged("complete").size(), 1u);
}

TEST_F(SlotsTournamentPopupsTest, without_the_toggle_collect_goes_straight_to_the_flight_and_without_an_overlay_ends_at_once) {
    struct Row {
        const char* name;
        bool loggedIn;
        bool clearToggle;
        bool overlay;
    };
    for (const Row& row : {Row{"not logged in", false, false, true}, Row{"toggle cleared", true, true, true},
                           Row{"no overlay", false, false, false}}) {
        SCOPED_TRACE(row.name);
        facebook->loggedIn = row.loggedIn;
        // The overlay is registered as a weak pointer, so an empty one means that there is no
        // overlay; the pop-up then completes within the tap, with no landing to wait for.
        IChipSpinView::setInstance(row.overlay ? std::weak_ptr<IChipSpinView>(chipSpin) : std::weak_ptr<IChipSpinView>());
        auto award = open<SlotsTournamentCompleteView>();
        ASSERT_TRUE(award);
        show(*award, reward(3, 0));
        if (row.clearToggle) award->shareToggle()->setIsSelected(false);
        pickLog().clear();
        press(award->collectButton());
        EXPECT_TRUE(logged("feed").empty());
        EXPECT_EQ(logged("fly").size(), row.overlay ? 1u : 0u);
        if (row.overlay) {
            // The ninth character is the space after the number, so 10000 would not match.
            // reward(3, 0) adds nothing to the 1000 held.
            EXPECT_EQ(logged("fly")[0].substr(0, 9), "fly 1000 ") << "0 chips: the unchanged balance";
            chipSpin->land();
        }
        EXPECT_EQ(logged("complete").size(), 1u);
        EXPECT_FALSE(award->popupVisible());
        award->removeFromParent();
        award->dispose();
        popup.reset();
        frame();
    }
}

TEST_F(SlotsTournamentPopupsTest, on_ios_coming_back_to_the_app_counts_as_posted_until_the_pop_up_completes) {
    // Mapped before open(), so that the platform is already known when the pop-up is made and
    // shown.
    injector->mapValue("platform", Value("IOS"));
    auto finished = open<SlotsTournamentFinishedView>();
    ASSERT_TRUE(finished);
    show(*finished, Value());
    press(finished->closeButton());
    ASSERT_EQ(gate->waiting.size(), 1u);
    gate->activate();
    step(6);
    EXPECT_EQ(logged("complete").size(), 1u) << "closed as posted, after OnHide";
    // The same pop-up goes round again, this time closed by the cancel; the later activation would
    // add a third "complete" if its listener were still in place.
    show(*finished, Value());
    press(finished->closeButton());
    canceled->dispatch(Value::null());
    step(6);
    EXPECT_EQ(logged("complete").size(), 2u);
    gate->activate();
    EXPECT_EQ(logged("complete").size(), 2u) << "the activation listener was dropped";
}

// Each pop-up's bundle is ready once per test, so each row is a test of its own.
class SlotsTournamentRefundTest : public SlotsTournamentPopupsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SlotsTournamentRefundTest, the_refund_claims_and_removes_then_hides_after_on_hide) {
    const bool onHide = GetParam();
    // Chosen before open(), so that the pop-up loads with or without its OnHide animation.
    withOnHide = onHide;
    auto refund = open<SlotsTournamentRefundView>();
    ASSERT_TRUE(refund);
    const Value shown = reward(5, 100, true);
    auto kept = inbox(shown);
    show(*refund, shown);
    pickLog().clear();
    press(refund->closeButton());
    // The second tap comes while the pop-up is closing, or already closed in the run without
    // OnHide, and must not claim 77 again.
    press(refund->closeButton());
    EXPECT_EQ(logged("claim"), (Lines{"claim 77"})) << "once";
    EXPECT_FALSE(slotsPlayer->hasPendingReward(kept));
    EXPECT_TRUE(playerLog.empty()) << "no pause of player updates";
    EXPECT_TRUE(logged("fly").empty());
    if (onHide) {
        EXPECT_TRUE(logged("done").empty()) << "waits for OnHide";
        step(6);
    }
    // With OnHide, "done" and "complete" come only after it has ended; without it they come within
    // the tap, which is why no time is stepped in that run.
    EXPECT_EQ(logged(), onHide ? (Lines{"claim 77", "play OnHide", "done", "complete"}) : (Lines{"claim 77", "done", "complete"}));
    EXPECT_FALSE(refund->popupVisible());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutOnHide, SlotsTournamentRefundTest, ::testing::Bool());

TEST_F(SlotsTournamentPopupsTest, closing_the_finished_pop_up_in_code_drops_the_leave_step_but_still_posts) {
    auto finished = open<SlotsTournamentFinishedView>();
    ASSERT_TRUE(finished);
    show(*finished, Value());
    EXPECT_TRUE(finished->getControl("ShareToggle")->visible());
    pickLog().clear();
    // close() still opens the feed, but the run ends in "done" without "complete". Closing by the
    // button, as the iOS test does, ends in "complete".
    finished->close();
    EXPECT_EQ(logged(), (Lines{"feed https://apps.example.com/lumivane/feeds/tournament_win"}));
    // The post's answer starts OnHide, so the tap that follows falls in the middle of the closing.
    posted->dispatch(Value::null());
    press(finished->closeButton());
    step(6);
    EXPECT_EQ(logged(), (Lines{"feed https://apps.example.com/lumivane/feeds/tournament_win", "play OnHide", "done"}))
        << "no leave step, and the tap while closing does nothing";
    EXPECT_FALSE(finished->popupVisible());
}

}  // namespace
}  // namespace lumi::testing
