/*
 * Follows the big win popup from request to dismissal. A request plays the show animation, a
 * touch, the dismiss button or the auto close starts the hide, and the end of the hide takes the
 * popup down and sends the signals. The tests move time with frame() and end the hide themselves
 * with finishHide(), so they can look at the stretch in between. The lists played and heard record
 * animations and signals in order and are cleared where one frame serves several rows.
 */
#include <gtest/gtest.h>

#include "src/slotscreen/support/PayoutFrameBed.h"

namespace lumi::testing {
namespace {

using Names = std::vector<std::string>;

class SlotsTemplatePayoutFrameMediatorTest : public PayoutFrameBed {};

// Frames move both clocks on by 0.1 s.
constexpr int SECOND = 10;

TEST_F(SlotsTemplatePayoutFrameMediatorTest, a_touch_after_one_second_is_ignored_and_one_after_three_dismisses) {
    openFrame();
    request(1234);
    frame(SECOND);
    touchCatcher();
    EXPECT_TRUE(played == Names{"ShowBigWin"}) << "ignored, not kept";
    frame(2 * SECOND);
    touchCatcher();
    // This touch lands while the hide is still playing and must not start another.
    touchCatcher();
    EXPECT_EQ(played, (Names{"ShowBigWin", "HideBigWin"})) << "two quick touches hide once";
    EXPECT_TRUE(popupShown()) << "until the hide ends";

    finishHide();
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(payout->touchArea()->visible());
    EXPECT_EQ(rating->bigWins, std::vector<double>{1234});
    EXPECT_EQ(heard, Names{"complete"}) << "the finished signal comes a scheduler step later";
    frame();
    EXPECT_EQ(heard, (Names{"complete", "finished"}));
    frame(3);
    EXPECT_EQ(heard, (Names{"complete", "finished"}));
}

// The limit lies at frame 20: a touch at 1.9 s is ignored, one at 2.0 s starts the hide.
TEST_F(SlotsTemplatePayoutFrameMediatorTest, a_touch_counts_from_two_whole_seconds_after_the_show) {
    const std::pair<int, bool> rows[] = {{19, false}, {20, true}, {29, true}};
    for (const auto& [frames, dismissed] : rows) {
        SCOPED_TRACE(frames);
        if (!payout) openFrame();
        played.clear();
        request(10);
        frame(frames);
        touchCatcher();
        EXPECT_EQ(std::count(played.begin(), played.end(), "HideBigWin"), dismissed ? 1 : 0);
        // Brings the row with the ignored touch to its end as well, so that the next request finds
        // no popup from this row.
        frame(3 * SECOND);
        touchCatcher();
        finishHide();
    }
}

TEST_F(SlotsTemplatePayoutFrameMediatorTest, a_request_before_the_layout_closes_itself_under_auto_spin) {
    // The request reaches the frame before it is added and loaded, so it has to be kept until the
    // layout is there.
    makeFrame();
    request(50, true, false, 0, 1, true);
    add(payout);
    frameUntil([&] { return payout->isLoaded(); }, 20);
    ASSERT_TRUE(popupShown());
    frame(3 * SECOND + 1);
    EXPECT_EQ(played, (Names{"ShowBigWin", "HideBigWin"}));
}

TEST_F(SlotsTemplatePayoutFrameMediatorTest, under_auto_spin_the_frame_closes_itself_after_three_seconds_or_earlier_by_touch) {
    struct Row {
        int touchAtFrame;  // 0: none
        int hiddenAtFrame;
    };
    const Row rows[] = {{0, 3 * SECOND}, {25, 25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.touchAtFrame);
        played.clear();
        heard.clear();
        if (!payout) openFrame();
        request(50, true, false, 0, 1, true);
        int hideAt = -1;
        // Sixty frames run well past the auto close at frame 30. A timer left over after the touch
        // at frame 25 would show as a second hide.
        for (int f = 1; f <= 6 * SECOND; ++f) {
            frame();
            if (f == row.touchAtFrame) touchCatcher();
            if (hideAt < 0 && std::count(played.begin(), played.end(), "HideBigWin")) {
                hideAt = f;
                finishHide();
            }
        }
        EXPECT_NEAR(hideAt, row.hiddenAtFrame, 1);
        EXPECT_EQ(std::count(played.begin(), played.end(), "HideBigWin"), 1) << "the auto close was removed";
        EXPECT_EQ(heard, (Names{"complete", "finished"}));
    }
}

TEST_F(SlotsTemplatePayoutFrameMediatorTest, without_a_hide_animation_the_dismiss_button_hides_at_once) {
    // Set before openFrame(), so the frame is built without the animation. With no hide to wait
    // for, the popup is down and "complete" is sent without finishHide().
    without = {"HideBigWin"};
    openFrame();
    request(99);
    frame(3 * SECOND);
    dispatchOn("popup.dismiss", "triggered");
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(heard, Names{"complete"});
}

TEST_F(SlotsTemplatePayoutFrameMediatorTest, a_jackpot_hides_its_animation_and_forgets_its_tier) {
    openFrame();
    request(0, true, true, 1, 3);
    frame(3 * SECOND);
    touchCatcher();
    finishHide();
    EXPECT_EQ(played, (Names{"ShowMysteryJackpot", "HideBigWin", "HideMysteryJackpot", "HideProgressiveJackpot"}));
    EXPECT_FALSE(payout->mysteryJackpotWin());
    EXPECT_EQ(payout->progressiveTier(), -1);
}

TEST_F(SlotsTemplatePayoutFrameMediatorTest, dismissed_while_the_bar_counts_the_spray_goes_on_until_the_count_ends) {
    openFrame();
    request(800);
    controlBar->bangingUp = true;
    frame(3 * SECOND);
    touchCatcher();
    finishHide();
    // The popup is gone but the emitter has not been stopped, because the bar still counts;
    // onBangupComplete() is what stops it.
    EXPECT_EQ(emitterProbe().stops, 0);
    frame(SECOND);
    EXPECT_EQ(payout->coinSpraySounds(), (Names{"coinSpraySmall", "coinSprayMedium"}));
    payout->onBangupComplete();
    EXPECT_EQ(emitterProbe().stops, 1);
}

TEST_F(SlotsTemplatePayoutFrameMediatorTest, another_holders_keep_alive_survives_a_frame_shown_and_dismissed_meanwhile) {
    openFrame();
    slots->startAutoKeepAlive();  // the bonus view's hold
    request(800);
    // Holds are counted: the frame adds its own to the one already there and gives back just that
    // one, 1 to 2 to 1.
    EXPECT_EQ(slots->holds, 2);
    frame(3 * SECOND);
    touchCatcher();
    finishHide();
    frame();
    EXPECT_EQ(slots->holds, 1);
}

}  // namespace
}  // namespace lumi::testing
