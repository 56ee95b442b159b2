// The challenge slide-in: what it shows, the claim it makes, and how it shares the slide-in
// slot with the other slide-ins.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/lobby/support/ChallengeBed.h"

namespace lumi {
namespace {

using testing::Lines;

// The fixture's slide-in, slot, signals and claim service come from the bed. A test calls
// openSlideIn() before it uses slideIn, and time moves only through step() and frame(), so the 6 s
// of display are counted in frames.
class ChallengeSlideInViewTest : public testing::ChallengeBed {
protected:
    ChallengeSlideInViewTest() { closePopups = false; }
    std::string title() { return text(*slideIn, "TitleLabel"); }
    // Frames past the 6 s and the slide-out.
    void untilClosed() { step(63); }
};

TEST_F(ChallengeSlideInViewTest, a_request_shows_the_challenge_titled_by_its_state_and_slides_out_after_six_seconds) {
    struct Case {
        const char* label;
        double progress;
        bool reward;
        const char* title;
        bool meter;
    };
    // All three rows aim at 10. The last has reached it and still carries a prize of 500, so the
    // chip amount takes the place of the meter.
    const Case cases[] = {{"new", 0, false, "NEW CHALLENGE", true},
                          {"in progress", 4, false, "DAILY CHALLENGES", true},
                          {"complete with its prize", 10, true, "COMPLETE!", false}};
    openSlideIn();
    EXPECT_FALSE(slideIn->visible()) << "its controller hides it";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        slotsPlayer->dailyChallenges = {challenge(1, 10, c.progress, c.reward ? 500 : 0)};
        Lines dones;
        // The dispatched value is the index into dailyChallenges. The done callback fires within
        // the dispatch, so whatever waits on it is not held up for the 6 s of display.
        named["ShowChallengeProgressSignal"]->dispatch(Value(0), doneFor(dones, "done"));
        EXPECT_EQ(dones, Lines{"done"}) << "at once";
        EXPECT_TRUE(slideIn->visible());
        EXPECT_EQ(title(), c.title);
        // remaining() acts as the occupancy of the shared slot: 1 while a slide-in holds it, 0
        // once it is free.
        EXPECT_EQ(slot->remaining(), 1) << "the slot held";
        EXPECT_EQ(slideIn->challengeDisplay()->meterContainer()->visible(), c.meter);
        EXPECT_EQ(slideIn->challengeDisplay()->chipAmountContainer()->visible(), !c.meter);
        step(59);
        EXPECT_TRUE(slideIn->visible()) << "6 s";
        untilClosed();
        EXPECT_FALSE(slideIn->visible());
        EXPECT_EQ(slot->remaining(), 0) << "the slot given back";
        // Only the complete row makes a claim. It is answered here, and the callback is cleared so
        // that an old answer cannot be played a second time.
        if (viral->success) viral->success({});
        viral->success = nullptr;
    }
}

TEST_F(ChallengeSlideInViewTest, requests_that_cannot_show_call_done_and_show_nothing) {
    openSlideIn();
    slotsPlayer->dailyChallenges = {challenge(1, 10, 10)};
    Lines dones;
    // The list has one entry, so -1 and 1 fall on either side of it. Index 0 exists, but its
    // challenge is at 10 of 10 with no reward left to claim.
    for (int index : {-1, 1, 0}) {
        SCOPED_TRACE(index);
        named["ShowChallengeProgressSignal"]->dispatch(Value(index), doneFor(dones, "done"));
        EXPECT_FALSE(slideIn->visible()) << "outside the list, or complete with its prize collected";
    }
    // Three requests give three dones. A refusal has to call back too, or a caller that waits for
    // done would hang.
    EXPECT_EQ(dones.size(), 3u);
    EXPECT_EQ(slot->remaining(), 0);
}

TEST_F(ChallengeSlideInViewTest, a_complete_challenge_claims_its_prize_and_books_it_on_the_answer) {
    struct Case {
        const char* label;
        bool succeeds;
        double balance;
    };
    openSlideIn();
    for (const Case& c : {Case{"granted", true, 1500}, Case{"refused", false, 1000}}) {
        SCOPED_TRACE(c.label);
        // The balance is set again for each row, because the granted one leaves 1500 behind (1000
        // + 500).
        slotsPlayer->setChips(1000);
        auto done = challenge(1, 10, 10, 500);
        slotsPlayer->dailyChallenges = {done};
        // The same reward object sits in the challenge and in the pending list, which lets the
        // test see the claim take it out.
        slotsPlayer->pendingRewards->push_back(done->reward);
        log.clear();
        slideIn->showChallenge(0);
        // Player updates are switched off before the claim goes out. The reward has already left
        // the pending list by then, before any answer.
        EXPECT_EQ(log, (Lines{"disablePlayerUpdate on", "claim 1 with callbacks"}));
        EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
        if (c.succeeds) viral->success({});
        else viral->failure({});
        step(1);
        EXPECT_EQ(slotsPlayer->chips(), c.balance);
        // Both answers must switch player updates back on, the refusal included.
        EXPECT_EQ(log.back(), "disablePlayerUpdate off");
        EXPECT_TRUE(slotsPlayer->pendingRewards->empty()) << "the reward stays removed";
        untilClosed();
    }
}

TEST_F(ChallengeSlideInViewTest, indexes_wait_while_it_shows_each_once_and_show_one_after_another) {
    openSlideIn();
    slotsPlayer->dailyChallenges = {challenge(1, 10, 0), challenge(2, 10, 0), challenge(3, 10, 0)};
    slideIn->showChallenge(0);
    slideIn->showChallenge(1);
    slideIn->showChallenge(1);
    slideIn->showChallenge(2);
    // Index 0 is on show, so it does not wait. The second request for 1 is dropped, and the order
    // of arrival is kept.
    EXPECT_EQ(slideIn->waiting(), (std::deque<int>{1, 2}));
    untilClosed();
    step(1);
    EXPECT_TRUE(slideIn->visible());
    // Index 1 is the challenge with ID 2. It left the queue when it was shown, so only index 2
    // still waits.
    EXPECT_EQ(slideIn->challengeDisplay()->challenge()->challengeID, 2);
    EXPECT_EQ(slideIn->waiting(), (std::deque<int>{2}));
    untilClosed();
    step(1);
    EXPECT_EQ(slideIn->challengeDisplay()->challenge()->challengeID, 3);
    untilClosed();
    step(2);
    EXPECT_FALSE(slideIn->visible());
    EXPECT_EQ(slot->remaining(), 0);
}

TEST_F(ChallengeSlideInViewTest, while_another_slide_in_holds_the_slot_it_waits_and_never_shows_beside_another) {
    openSlideIn();
    slotsPlayer->dailyChallenges = {challenge(1, 10, 0)};
    // The level-up slide-in shows.
    slot->setThreshold(1);
    // A threshold of 1 set from outside stands for another slide-in's hold, so this request can
    // only queue its index.
    slideIn->showChallenge(0);
    EXPECT_FALSE(slideIn->visible());
    EXPECT_EQ(slideIn->waiting(), (std::deque<int>{0}));
    // It slides out, and a third slide-in takes the slot inside the same frame.
    slot->dispatch();
    slot->setThreshold(1);
    // The release and the new hold happen with no frame between them. A view that remembered the
    // release without looking at the slot again would now show beside the third slide-in.
    step(2);
    EXPECT_FALSE(slideIn->visible()) << "the slot was taken again: it waits";
    EXPECT_EQ(slideIn->waiting(), (std::deque<int>{0}));
    slot->dispatch();
    step(2);
    EXPECT_TRUE(slideIn->visible());
    EXPECT_EQ(slot->remaining(), 1);
}

TEST_F(ChallengeSlideInViewTest, leaving_the_screen_while_it_shows_frees_the_slot_and_its_close_does_nothing) {
    openSlideIn();
    slotsPlayer->dailyChallenges = {challenge(1, 10, 0), challenge(2, 10, 0)};
    slideIn->showChallenge(0);
    slideIn->showChallenge(1);
    ASSERT_EQ(slot->remaining(), 1);
    slideIn->removeFromParent();
    frame();
    EXPECT_EQ(slot->remaining(), 0);
    EXPECT_TRUE(slideIn->waiting().empty());
    // These 80 frames outlast the 6 s and the slide-out, so a close still pending from before the
    // removal would run here.
    step(80);
    EXPECT_EQ(slot->remaining(), 0) << "no second release, no next index";
}

TEST_F(ChallengeSlideInViewTest, a_bundle_without_its_slide_out_still_gives_the_slot_back) {
    // With false the bed's bundle lacks the slide-out animation, so the close cannot depend on
    // that animation ending to release the slot.
    openSlideIn(false);
    slotsPlayer->dailyChallenges = {challenge(1, 10, 0)};
    slideIn->showChallenge(0);
    untilClosed();
    EXPECT_FALSE(slideIn->visible());
    EXPECT_EQ(slot->remaining(), 0);
}

}  // namespace
}  // namespace lumi
