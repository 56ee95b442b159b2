/*
 * Plays touches and frames through a FrameDriver and checks where a ScrollContainer comes to rest
 * and which events it sends on the way. The fixture records its scroller's events, reports and
 * extreme positions; tests clear the event list where only the following motion counts. Each touch
 * helper sends one phase and then runs a frame, and settle runs enough frames for a throw to end.
 * Content of 3000 in a view of 1000 gives positions from 0 to 2000, the range behind the expected
 * numbers.
 */
#include "platform/ui/Scroller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/ScrollContainer.h"

namespace lumi::ui {
namespace {

constexpr double FRAME = 1.0 / 60;
// The driver steps in seconds, but throw speeds are in points per millisecond: 30 points a frame
// are 30 / 16.67 = 1.8.
constexpr double FRAME_MS = 1000.0 / 60;

// The throw's written formula, with the figures it is written with.
double throwDistance(double speedPerMs, double rate) {
    // The speed shrinks by the factor rate each millisecond until it is 0.02, and that path adds
    // up to (s - 0.02) / -ln(rate). At 1.8 and 0.99 this is 1.78 / 0.01005, about 177.1 points.
    const double s = std::abs(speedPerMs);
    // A slower s would give a negative length, a throw against its own direction.
    if (s <= 0.02) return 0;
    return (speedPerMs < 0 ? -1 : 1) * (s - 0.02) / -std::log(rate);
}

// A 1000 x 200 container at the stage's origin over a 3000 x 200 strip of content.
class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is static and this one captures the fixture, so the previous one is kept for
        // TearDown to put back.
        oldSink = KitReport::setSink([this](std::string_view m, bool) { reports.emplace_back(m); });
        scroller = std::make_shared<ScrollContainer>();
        scroller->setSize(1000, 200);
        scroller->addChild(std::make_shared<Quad>(3000, 200));
        scroller->setDecelerationRate(0.99);
        scroller->setScrollBarDisplayMode(ScrollBarDisplayMode::None);
        for (auto type : {Scroller::SCROLL, Scroller::SCROLL_START, Scroller::SCROLL_COMPLETE}) {
            scroller->addEventListener(type, [this, type](Event&) {
                events.emplace_back(type);
                // The extremes are taken at each event, so an overshoot that springs back later
                // still shows.
                lowest = std::min(lowest, scroller->horizontalScrollPosition());
                highest = std::max(highest, scroller->horizontalScrollPosition());
            });
        }
        driver.stage().addChild(scroller);
        driver.advance(FRAME);
    }
    void TearDown() override { KitReport::setSink(oldSink); }

    int count(std::string_view type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), std::string(type)));
    }
    void touch(TouchPhase phase, double x, double y = 100) {
        driver.touch(1, phase, x, y);
        driver.advance(FRAME);
    }
    // A finger that lands at x, moves dx every frame for `frames` frames and lifts a frame later.
    void drag(double x, double dx, int frames) {
        touch(TouchPhase::Began, x);
        for (int i = 1; i <= frames; ++i) touch(TouchPhase::Moved, x + dx * i);
        // The release repeats the last x and adds no distance, but its frame already runs the
        // first step of the throw.
        touch(TouchPhase::Ended, x + dx * frames);
    }
    // Five seconds; the fastest throw here, 9 points per millisecond at a rate of 0.99, needs
    // about 0.61.
    void settle() { driver.advance(FRAME, 300); }

    FrameDriver driver;
    std::shared_ptr<ScrollContainer> scroller;
    std::vector<std::string> events;
    std::vector<std::string> reports;
    double lowest = 1e9, highest = -1e9;
    KitReport::Sink oldSink;
};

// Ten moves, then the throw runs out. For -30 the release is at 270 and the end at 270 + 177.1 =
// 447.1; for 45 the finger takes 1500 back to 1095 and the throw on to about 828.3.
TEST_F(ScrollerTest, a_throw_ends_where_the_deceleration_formula_puts_it) {
    struct Row {
        double start;
        double pointsPerFrame;  // of the finger; a move to the left scrolls forward
        double expectedRelease;
    } rows[] = {
        {0, -30, 270},       // the first move only reveals the drag: nine of ten count
        {0, -12, 108},
        {0, -60, 540},
        {0, -150, 1350},     // the throw meets the edge
        {1500, 45, 1095},    // backwards
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pointsPerFrame);
        scroller->setHorizontalScrollPosition(row.start);
        driver.advance(FRAME);
        events.clear();
        drag(900, row.pointsPerFrame, 10);
        settle();
        const double speed = -row.pointsPerFrame / FRAME_MS;
        // The clamp serves the row of -150, where 1350 + 893.5 would pass the last position, 2000.
        const double expected = std::clamp(row.expectedRelease + throwDistance(speed, 0.99), 0.0, 2000.0);
        EXPECT_NEAR(scroller->horizontalScrollPosition(), expected, 1e-6);
        EXPECT_FALSE(scroller->isScrolling());
        EXPECT_EQ(count(Scroller::SCROLL_START), 1);
        EXPECT_EQ(count(Scroller::SCROLL_COMPLETE), 1);
    }
}

// The drag has covered 270 points, but after about 117 ms of rest the earlier moves no longer
// count towards a speed, so the release ends the motion on the spot.
TEST_F(ScrollerTest, a_finger_that_rests_before_it_lifts_throws_nothing) {
    touch(TouchPhase::Began, 900);
    for (int i = 1; i <= 10; ++i) touch(TouchPhase::Moved, 900 - 30 * i);
    driver.advance(FRAME, 7);  // 7 frames still: more than 100 ms
    touch(TouchPhase::Ended, 600);
    EXPECT_DOUBLE_EQ(scroller->horizontalScrollPosition(), 270);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_EQ(count(Scroller::SCROLL_COMPLETE), 1);
}

TEST_F(ScrollerTest, the_policy_off_moves_nothing_and_rigid_edges_never_overshoot) {
    scroller->setHorizontalScrollPolicy(ScrollPolicy::Off);
    driver.advance(FRAME);
    drag(900, -30, 10);
    settle();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
    EXPECT_TRUE(events.empty());

    scroller->setHorizontalScrollPolicy(ScrollPolicy::Auto);
    scroller->setHasElasticEdges(false);
    driver.advance(FRAME);
    drag(100, 40, 10);  // towards before the start
    settle();
    // From 1900 the finger asks for 720 points more, 2620 in all. Rigid edges hold it at 2000, and
    // the recorded extremes check this at each scroll event, not just at the end.
    scroller->setHorizontalScrollPosition(1900);
    drag(900, -80, 10);  // far past the end
    settle();
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, 2000);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 2000);
}

TEST_F(ScrollerTest, elastic_edges_give_way_under_the_finger_and_come_back_on_release) {
    touch(TouchPhase::Began, 100);
    // The first of the five moves only reveals the drag, so four moves of 40 count.
    for (int i = 1; i <= 5; ++i) touch(TouchPhase::Moved, 100 + 40 * i);
    // 160 points past the start, at a third of that.
    EXPECT_NEAR(scroller->horizontalScrollPosition(), -160 * 0.33, 1e-9);
    touch(TouchPhase::Ended, 300);
    settle();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
    EXPECT_EQ(count(Scroller::SCROLL_COMPLETE), 1);
}

TEST_F(ScrollerTest, with_pages_every_throw_ends_on_a_page_one_page_per_flick) {
    scroller->setSnapToPages(true);
    scroller->setPageWidth(1000);
    // A flick leaves at 1.8 points per millisecond after only 270 points, less than half a page,
    // and still turns one page. The slow rows leave at 0.12 and 0.24 and go to the nearest page.
    // The move that reveals the drag does not count, nor do those before it: 200 - 10 = 190 and
    // 800 - 12 = 788.
    struct Row {
        double start;
        double pointsPerFrame;
        int frames;
        double expected;
    } rows[] = {
        {0, -30, 10, 1000},     // a flick: the next page
        {1000, -30, 10, 2000},
        {2000, -30, 10, 2000},  // no page after the last
        {2000, 30, 10, 1000},   // back one
        {0, -2, 100, 0},        // slow, 190 points: the nearest page
        {0, -4, 200, 1000},     // slow, 788 points: the nearest page
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        scroller->setHorizontalScrollPosition(row.start);
        driver.advance(FRAME);
        drag(900, row.pointsPerFrame, row.frames);
        settle();
        EXPECT_DOUBLE_EQ(scroller->horizontalScrollPosition(), row.expected);
        EXPECT_EQ(scroller->horizontalPageIndex(), static_cast<int>(row.expected / 1000));
    }
}

TEST_F(ScrollerTest, page_jumps_go_at_once_and_clamp_their_index) {
    // No page width is set yet, so a page is as wide as the view: 3000 / 1000 gives indexes 0 to
    // 2.
    EXPECT_EQ(scroller->horizontalPageCount(), 3);
    // Index -3 is taken as 0 and 9 as 2. Each row lands elsewhere than the one before it, so each
    // jump owes one scroll event; being immediate, it sends no start or completion.
    struct Row {
        int page;
        double expected;
    } rows[] = {{2, 2000}, {-3, 0}, {9, 2000}, {1, 1000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        events.clear();
        scroller->scrollToPageIndex(row.page, 0, 0);
        EXPECT_DOUBLE_EQ(scroller->horizontalScrollPosition(), row.expected);
        EXPECT_EQ(events, std::vector<std::string>{"scroll"});
    }
}

TEST_F(ScrollerTest, an_animated_scroll_arrives_on_its_frame_and_scrolls_until_its_completion) {
    scroller->scrollToPosition(1500, 0, 0.5);
    EXPECT_TRUE(scroller->isScrolling());
    // Half a second is 30 frames: the target is still ahead after 29 and reached exactly on the
    // 30th, together with the completion.
    driver.advance(FRAME, 29);
    EXPECT_LT(scroller->horizontalScrollPosition(), 1500);
    EXPECT_TRUE(scroller->isScrolling());
    EXPECT_EQ(count(Scroller::SCROLL_COMPLETE), 0);
    driver.advance(FRAME);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 1500);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_EQ(count(Scroller::SCROLL_START), 1);
    EXPECT_EQ(count(Scroller::SCROLL_COMPLETE), 1);

    // Without a duration: the default page animation, half a second.
    scroller->setPageWidth(1000);
    scroller->scrollToPageIndex(0, 0);
    driver.advance(FRAME, 30);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
    EXPECT_EQ(count(Scroller::SCROLL_COMPLETE), 2);
}

TEST_F(ScrollerTest, every_motion_ends_with_one_completion_also_when_interrupted) {
    struct Row {
        const char* interruption;
        std::function<void()> interrupt;
    } rows[] = {
        {"a touch", [this] { touch(TouchPhase::Began, 500); }},
        {"a jump", [this] { scroller->setHorizontalScrollPosition(100); }},
        {"a page jump", [this] { scroller->scrollToPageIndex(1, 0, 0); }},
        {"another animation", [this] { scroller->scrollToPosition(200, 0, 0.2); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.interruption);
        scroller->setHorizontalScrollPosition(0);
        driver.advance(FRAME);
        events.clear();
        drag(900, -30, 10);
        ASSERT_TRUE(scroller->isScrolling());
        row.interrupt();
        // The throw has to report its end as soon as it is interrupted, not when the next motion
        // settles.
        EXPECT_EQ(count(Scroller::SCROLL_COMPLETE), 1);
        touch(TouchPhase::Ended, 500);
        settle();
        EXPECT_FALSE(scroller->isScrolling());
        // Compared with each other and not with a number, because the last row's animation is a
        // second motion with a start and completion of its own.
        EXPECT_EQ(count(Scroller::SCROLL_START), count(Scroller::SCROLL_COMPLETE));
    }
}

TEST_F(ScrollerTest, a_forced_minimum_stops_a_drag_and_clearing_it_frees_the_range) {
    scroller->setHasElasticEdges(false);
    scroller->setMinHorizontalScrollPosition(370);
    driver.advance(FRAME);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 370) << "the position comes into the range";
    drag(100, 50, 10);
    settle();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 370);
    scroller->setMinHorizontalScrollPosition(0);
    // Nine moves of 30 bring 370 down to 100, and the throw of 177.1 would go on to -77.1; the
    // rigid edge stops it at 0.
    drag(100, 30, 10);
    settle();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
}

TEST_F(ScrollerTest, a_linear_throw_ease_set_and_restored_gives_the_default_curve_again) {
    auto throwAndSample = [this] {
        scroller->setHorizontalScrollPosition(0);
        driver.advance(FRAME);
        drag(900, -30, 10);  // released at 270, the throw's first frame run with the release
        driver.advance(FRAME, 9);
        const double at = scroller->horizontalScrollPosition();
        settle();
        return at;
    };
    const double rate = 0.99, speed = 1.8;
    // The time in which 1.8 shrinks to 0.02, about 447.7 ms. The sample is taken after ten frames,
    // 166.7 ms, well inside the throw.
    const double duration = std::log(0.02 / speed) / std::log(rate);
    const double distance = throwDistance(speed, rate);
    const double t = 10 * FRAME_MS;
    // The covered share of the path is scaled to be 1 at the end of the duration. Here it is
    // 0.8127 / 0.9889 = 0.822, so the default curve stands near 415.6, while the linear one is
    // only near 335.9.
    const double physical = 270 + distance * (1 - std::pow(rate, t)) / (1 - std::pow(rate, duration));
    EXPECT_NEAR(throwAndSample(), physical, 1e-6);
    scroller->setThrowEase(Ease::linear());
    EXPECT_NEAR(throwAndSample(), 270 + distance * t / duration, 1e-6);
    scroller->resetThrowEase();
    EXPECT_NEAR(throwAndSample(), physical, 1e-6);
}

TEST_F(ScrollerTest, a_button_under_a_drag_does_not_trigger_and_a_short_tap_does) {
    auto button = std::make_shared<Button>();
    button->setDefaultSkin(std::make_shared<Quad>(200, 100));
    button->setPosition(400, 50);
    int triggered = 0;
    button->addEventListener(Button::TRIGGERED, [&](Event&) { ++triggered; });
    scroller->addChild(button);
    driver.advance(FRAME);
    // addChild puts the button into the moving content, so its place on the stage shifts with the
    // scroll position; the touches below subtract that position to hit it.
    ASSERT_EQ(button->parentPointer(), scroller->content().get());

    touch(TouchPhase::Began, 500);
    touch(TouchPhase::Moved, 488);  // 12 points: a drag
    EXPECT_EQ(button->currentState(), "up");
    touch(TouchPhase::Moved, 480);
    touch(TouchPhase::Ended, 480);
    EXPECT_EQ(triggered, 0);
    settle();

    const double x = 500 - scroller->horizontalScrollPosition();
    touch(TouchPhase::Began, x);
    touch(TouchPhase::Moved, x - 6);  // 6 points: still a tap
    touch(TouchPhase::Ended, x - 6);
    EXPECT_EQ(triggered, 1);

    // A tap on content that is still moving only stops it.
    scroller->setHorizontalScrollPosition(0);
    drag(900, -30, 10);
    ASSERT_TRUE(scroller->isScrolling());
    const double over = 500 - scroller->horizontalScrollPosition();
    touch(TouchPhase::Began, over);
    touch(TouchPhase::Ended, over);
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(scroller->isScrolling());
}

TEST_F(ScrollerTest, bad_positions_durations_and_page_sizes_are_refused_and_a_zero_page_turns_paging_off) {
    scroller->setHorizontalScrollPosition(500);
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    scroller->setHorizontalScrollPosition(nan);
    scroller->scrollToPosition(inf, 0);
    scroller->scrollToPosition(100, 0, nan);
    scroller->scrollToPosition(100, 0, -1);
    scroller->setPageWidth(inf);
    scroller->setPageHeight(nan);
    scroller->setMinHorizontalScrollPosition(nan);
    // With a rate of 1 a throw would not slow down: the logarithm is 0, and both distance and
    // duration divide by it.
    scroller->setDecelerationRate(1);
    EXPECT_EQ(reports.size(), 8u);
    driver.advance(FRAME);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 500);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_EQ(scroller->pageWidth(), 1000) << "the view's width";

    // Zero is accepted, unlike infinity. It leaves a single page, and a jump to page 2 then moves
    // nothing.
    scroller->setPageWidth(0);
    scroller->setSnapToPages(true);
    driver.advance(FRAME);
    EXPECT_EQ(scroller->horizontalPageCount(), 1);
    EXPECT_EQ(scroller->horizontalPageIndex(), 0);
    scroller->scrollToPageIndex(2, 0, 0);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 500);
    drag(900, -30, 10);
    settle();
    EXPECT_NEAR(scroller->horizontalScrollPosition(), 770 + throwDistance(1.8, 0.99), 1e-6) << "an unsnapped throw";
}

TEST_F(ScrollerTest, a_scroller_disposed_while_it_moves_runs_nothing_of_it_afterwards) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        // The test holds its own pointer, so the object outlives the removal and the silence must
        // come from the disposal, not from destruction.
        auto own = std::make_shared<ScrollContainer>();
        own->setSize(1000, 200);
        own->addChild(std::make_shared<Quad>(3000, 200));
        int heard = 0;
        own->addEventListener(Scroller::SCROLL, [&](Event&) { ++heard; });
        own->addEventListener(Scroller::SCROLL_COMPLETE, [&](Event&) { ++heard; });
        driver.stage().addChild(own);
        driver.advance(FRAME);
        if (animated) {
            own->scrollToPosition(1800, 0, 1);
        } else {
            driver.touch(2, TouchPhase::Began, 900, 100);
            for (int i = 1; i <= 10; ++i) {
                driver.advance(FRAME);
                driver.touch(2, TouchPhase::Moved, 900 - 40 * i, 100);
            }
            driver.advance(FRAME);
            driver.touch(2, TouchPhase::Ended, 500, 100);
        }
        driver.advance(FRAME, 3);
        ASSERT_TRUE(own->isScrolling());
        own->removeFromParent(Dispose::Yes);
        // Events sent by the removal itself are let pass; only the two seconds after it must be
        // silent.
        heard = 0;
        driver.advance(FRAME, 120);
        EXPECT_EQ(heard, 0);
    }
}

TEST_F(ScrollerTest, leaving_the_stage_finishes_the_motion_where_it_was_going) {
    scroller->scrollToPosition(1200, 0, 1);
    driver.advance(FRAME, 5);
    // Five frames into a motion of 60. No frame runs after this, so the jump to 1200 and the
    // completion must happen inside the removal.
    scroller->removeFromParent();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 1200);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_EQ(count(Scroller::SCROLL_COMPLETE), 1);
}

}  // namespace
}  // namespace lumi::ui
