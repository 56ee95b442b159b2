// The chip-spin overlay: its flights to the HUD bar, their timing and path, the turn of its
// elements, and the layouts it cannot fly with.
#include "lobby/view/ChipSpinView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/error/Error.h"
#include "src/lobby/support/ChipSpinBed.h"

namespace lumi::testing {
namespace {

// The fixture adds nothing of its own; the overlay, the clock and the recorded emitters and bars
// come from the bed.
class ChipSpinViewTest : public ChipSpinBed {};

TEST_F(ChipSpinViewTest, a_flight_to_the_bar_starts_lands_and_completes_on_its_marks) {
    struct Case {
        int chips;
        std::vector<double> starts;  // when each chip shows
        std::vector<double> hits;
        double completion;
    };
    const std::vector<Case> cases{
        {5, {0, 0.2, 0.4, 0.6, 0.8}, {1.0, 1.2, 1.4, 1.6}, 1.8},
        {2, {0, 0.5}, {1.0}, 1.5},
    };
    // The list gives each element's chip count. The flights go round the elements in order, so
    // case k flies on spin(k).
    openOverlay({5, 2});
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.chips);
        ChipSpin& element = spin(static_cast<int>(k));
        ASSERT_EQ(element.chipCount(), c.chips);
        RecordingTarget bar(ChipSpinTarget::Rank::SlotBar);
        const double begun = flightClock();
        std::vector<double> completions;
        overlay->playToControls(250000, Point{400, 300}, [&] { completions.push_back(flightClock() - begun); });

        std::vector<double> shown(static_cast<std::size_t>(c.chips), -1);
        auto look = [&] {
            for (int i = 0; i < c.chips; ++i) {
                auto& first = shown[static_cast<std::size_t>(i)];
                if (first < 0 && element.chips()[static_cast<std::size_t>(i)]->visible()) first = flightClock() - begun;
            }
        };
        look();
        // 2.5 s outlasts the longer flight of 1.8 s, so an extra bounce or a second completion
        // would be recorded too.
        run(2.5, look);

        for (int i = 0; i < c.chips; ++i) {
            EXPECT_NEAR(shown[static_cast<std::size_t>(i)], c.starts[static_cast<std::size_t>(i)], 0.0101) << "chip " << i;
        }
        ASSERT_EQ(bar.bounces.size(), c.hits.size());
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_GE(bar.bounces[i] - begun, c.hits[i] - 1e-9) << "landing " << i;
            EXPECT_NEAR(bar.bounces[i] - begun, c.hits[i], 0.0101) << "landing " << i;
        }
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_GE(completions[0], c.completion - 1e-9);
        EXPECT_NEAR(completions[0], c.completion, 0.0101);
        // One count-up per flight, at the first landing, to the new total over a second.
        ASSERT_EQ(bar.bangUps.size(), 1u);
        EXPECT_NEAR(bar.bangUps[0].at - begun, 1.0, 0.0101);
        EXPECT_EQ(bar.bangUps[0].chips, 250000);
        EXPECT_EQ(bar.bangUps[0].duration, 1);
        EXPECT_FALSE(element.visible()) << "idle again";
    }
}

TEST_F(ChipSpinViewTest, emitters_start_with_their_chips_and_stop_when_the_last_lands_but_the_burst_runs_on) {
    openOverlay({5});
    overlay->playTo(Point{100, 100}, Point{500, 50}, 1);
    run(2);
    const auto& particles = spin(0).chipParticles();
    ASSERT_EQ(particles.size(), 5u);
    // Chip 4 shows at 0.8 s, but its emitter starts at 0.4 s: the start is drawn from below the
    // chip's own delay, so the particles come first.
    for (std::size_t i = 0; i < particles.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& e = emitter(particles[i]);
        ASSERT_EQ(e.starts.size(), 1u);
        EXPECT_EQ(e.durations, std::vector<double>{0}) << "for the configuration's own time";
        // Half of the chip's own delay, with draws of 0.5: within [0, d(i)).
        EXPECT_NEAR(e.starts[0], 0.5 * static_cast<double>(i) / 5, 0.0101);
        // All five emitters stop together at 1.8 s, when the last chip lands (0.8 + 1), though the
        // first chip landed at 1.0.
        ASSERT_EQ(e.stops.size(), 1u);
        EXPECT_NEAR(e.stops[0], 1.8, 0.0101);
        EXPECT_FALSE(e.cleared) << "live particles fade on their own";
    }
    const auto& burst = emitter(spin(0).burst());
    ASSERT_EQ(burst.starts.size(), 1u);
    EXPECT_EQ(burst.starts[0], 0);
    EXPECT_EQ(burst.durations, std::vector<double>{0}) << "the burst's own configuration decides how long";
    EXPECT_TRUE(burst.stops.empty());
    EXPECT_EQ(spin(0).burst()->x(), 100 - 10) << "the burst moves to the start, in the element's space";
    EXPECT_EQ(spin(0).burst()->y(), 100 - 20);
}

TEST_F(ChipSpinViewTest, each_chip_runs_linear_across_decelerating_down_growing_then_shrinking) {
    openOverlay({5});
    // Stage (110, 220) to (510, 620) is (100, 200) to (500, 600) in the element at (10, 20).
    overlay->playTo(Point{110, 220}, Point{510, 620}, 1);
    // Here at is the time since the flight began, while the expected values use the chip's own
    // time: at 0.5 s chip 2, which set out at 0.4, is only 0.1 s into its path.
    struct Mark {
        double at;
        int chip;
        double x, y, scale;
    };
    // From the element's start (100, 200) to its end (500, 600), chip i setting out at i / 5 s.
    auto x = [](double t) { return 100 + 400 * t; };
    // The height covers more of its way early: at t = 0.5 x is 300, half of the way, and y is 500,
    // three quarters of it.
    auto y = [](double t) { return 200 + 400 * (1 - (1 - t) * (1 - t)); };
    auto grown = [](double t) { return 1 - std::pow(1 - t / 0.15, 5); };
    // The shrinking starts from full size at t = 0.25 and ends at 1 - 0.75 = 0.25. It is slow at
    // first: at 0.5 the scale is still 1 - 0.75 / 243, about 0.997.
    auto shrunk = [](double t) { return 1 - 0.75 * std::pow((t - 0.25) / 0.75, 5); };
    const std::vector<Mark> marks{
        {0.07, 0, x(0.07), y(0.07), grown(0.07)},
        {0.15, 0, x(0.15), y(0.15), 1},
        {0.5, 0, x(0.5), y(0.5), shrunk(0.5)},
        {0.5, 2, x(0.1), y(0.1), grown(0.1)},
        {0.7, 0, x(0.7), y(0.7), shrunk(0.7)},
        {0.7, 2, x(0.3), y(0.3), shrunk(0.3)},
    };
    double previous = 0;
    for (const Mark& m : marks) {
        // The clock only runs forward, so the marks must be in order of time. Two marks at the
        // same moment share one stop, and no frame runs between them.
        if (m.at > previous) run(m.at - previous);
        previous = std::max(previous, m.at);
        SCOPED_TRACE(m.at);
        const auto& chip = spin(0).chips()[static_cast<std::size_t>(m.chip)];
        EXPECT_NEAR(chip->x(), m.x, 1e-6) << "chip " << m.chip;
        EXPECT_NEAR(chip->y(), m.y, 1e-6) << "chip " << m.chip;
        EXPECT_NEAR(chip->scaleX(), m.scale, 1e-6) << "chip " << m.chip;
        EXPECT_TRUE(chip->visible());
    }
    // 0.7 + 0.31 is 1.01 s, just past the first chip's landing at 1.0; the hidden chip keeps its
    // end position and size.
    run(0.31);
    const auto& first = spin(0).chips()[0];
    EXPECT_FALSE(first->visible()) << "landed";
    EXPECT_NEAR(first->x(), 500, 1e-9);
    EXPECT_NEAR(first->y(), 600, 1e-9);
    EXPECT_NEAR(first->scaleX(), 0.25, 1e-9);
}

TEST_F(ChipSpinViewTest, flights_take_the_elements_in_turn_and_a_busy_one_completes_at_once_and_passes_the_turn) {
    // Three chips set out at 0, 1/3 and 2/3 s, so each flight makes two hits, at 1 and 1.33 s, and
    // completes at 1.67 s.
    openOverlay({3, 3});
    std::vector<std::string> heard;
    auto note = [&](std::string what) { return [&heard, what] { heard.push_back(what); }; };
    overlay->playTo(Point{0, 0}, Point{100, 0}, 1, note("hit A"), note("done A"));
    EXPECT_TRUE(spin(0).busy());
    EXPECT_EQ(overlay->nextIndex(), 1);
    overlay->playTo(Point{0, 0}, Point{100, 0}, 1, note("hit B"), note("done B"));
    EXPECT_TRUE(spin(1).busy());
    EXPECT_EQ(overlay->nextIndex(), 0) << "wraps after the last";
    overlay->playTo(Point{0, 0}, Point{100, 0}, 1, note("hit C"), note("done C"));
    EXPECT_EQ(heard, std::vector<std::string>{"done C"}) << "the busy element completes at once";
    EXPECT_EQ(overlay->nextIndex(), 1) << "and still passes the turn";
    overlay->playTo(Point{0, 0}, Point{100, 0}, 1, note("hit D"), note("done D"));
    EXPECT_EQ(overlay->nextIndex(), 0);
    run(2);
    // A and B began at the same moment, so their events alternate in the order they were started.
    // C and D come first, since they completed before any time passed, and their hits are never
    // heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"done C", "done D", "hit A", "hit B", "hit A", "hit B", "done A", "done B"}));

    // A second play of an element shows every chip during its flight again, the first included.
    heard.clear();
    overlay->playTo(Point{0, 0}, Point{100, 0}, 1, {}, note("done E"));
    std::vector<bool> seen(3, false);
    // The flight ends at 1.67 s, inside the 1.7 s run. Each flag latches, so a chip seen in one
    // frame counts even though it is hidden again once it lands.
    run(1.7, [&] {
        for (std::size_t i = 0; i < 3; ++i) seen[i] = seen[i] || spin(0).chips()[i]->visible();
    });
    EXPECT_EQ(seen, std::vector<bool>(3, true));
    EXPECT_EQ(heard, std::vector<std::string>{"done E"});
}

TEST_F(ChipSpinViewTest, the_flight_aims_at_the_first_live_bar_and_without_one_completes_at_once) {
    openOverlay({5, 5});
    int done = 0;
    overlay->playToControls(1000, Point{400, 300}, [&] { ++done; });
    EXPECT_EQ(done, 1) << "no bar: at once";
    EXPECT_FALSE(spin(0).busy()) << "nothing flies";
    // With no bar the turn is not passed on, unlike the call that meets a busy element.
    EXPECT_EQ(overlay->nextIndex(), 0);

    // The slot bar is made first, so order of creation would pick it; the rank decides for the
    // lobby HUD.
    RecordingTarget slots(ChipSpinTarget::Rank::SlotBar, Point{50, 500});
    RecordingTarget lobby(ChipSpinTarget::Rank::LobbyHud, Point{710, 40});
    overlay->playToControls(1000, Point{410, 320}, [&] { ++done; });
    run(0.5);
    // Halfway across, linearly: (400, 300) to (700, 20) in the element's space.
    EXPECT_NEAR(spin(0).chips()[0]->x(), 550, 1e-6);
    EXPECT_NEAR(spin(0).chips()[0]->y(), 300 + (20 - 300) * 0.75, 1e-6);
    run(1.5);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(lobby.bounces.size(), 4u) << "the lobby HUD over the slot bar";
    EXPECT_TRUE(slots.bounces.empty());
}

TEST_F(ChipSpinViewTest, a_bar_that_leaves_mid_flight_gets_no_more_landings_and_the_flight_still_completes) {
    openOverlay({5});
    int done = 0;
    // Held by pointer so that the bar can be destroyed mid-flight: the landing at 1.0 s reaches
    // it, those at 1.2, 1.4 and 1.6 s find no bar, and the completion still comes by the end of
    // the run.
    auto bar = std::make_unique<RecordingTarget>(ChipSpinTarget::Rank::SlotBar);
    overlay->playToControls(1000, Point{400, 300}, [&] { ++done; });
    run(1.1);
    EXPECT_EQ(bar->bounces.size(), 1u);
    bar.reset();
    run(1);
    EXPECT_EQ(done, 1);
}

// A flight that cannot fly completes at once, as one without a bar: no bounce, no count-up.
TEST_F(ChipSpinViewTest, a_layout_without_chip_spin_elements_is_reported_once_and_its_flights_complete_at_once) {
    openOverlay({});
    ASSERT_TRUE(overlay->isLoaded());
    RecordingTarget bar(ChipSpinTarget::Rank::SlotBar);
    int done = 0;
    overlay->playToControls(1000, Point{400, 300}, [&] { ++done; });
    overlay->playTo(Point{0, 0}, Point{1, 1}, 1, {}, [&] { ++done; });
    EXPECT_EQ(done, 2);
    run(2);
    EXPECT_TRUE(bar.bounces.empty());
    EXPECT_TRUE(bar.bangUps.empty());
    EXPECT_EQ(reportsNamed("ChipSpinView"), 1);
}

TEST_F(ChipSpinViewTest, an_element_with_fewer_than_two_chips_is_reported_once_and_its_flights_complete_at_once) {
    // Elements 0 and 1 are too short and element 2 has just enough chips. Each pass makes three
    // calls, so the turn is back at element 0 when the next pass begins.
    openOverlay({1, 0, 2});
    RecordingTarget bar(ChipSpinTarget::Rank::SlotBar);
    int done = 0;
    for (int i = 0; i < 2; ++i) {
        overlay->playToControls(1000, Point{400, 300}, [&] { ++done; });
        overlay->playToControls(1000, Point{400, 300}, [&] { ++done; });
        EXPECT_EQ(done, 2 * (i + 1)) << "both short elements, at once";
        EXPECT_FALSE(spin(0).busy());
        EXPECT_FALSE(spin(1).busy());
        // This flight takes element 2. The run of 2 s outlasts its 1.5 s, so the element is idle
        // before its next turn.
        overlay->playTo(Point{0, 0}, Point{1, 1});
        run(2);
    }
    EXPECT_TRUE(bar.bounces.empty());
    EXPECT_TRUE(bar.bangUps.empty());
    EXPECT_EQ(reportsNamed("ChipSpin"), 2) << "once for each short element";
}

TEST_F(ChipSpinViewTest, a_second_overlay_is_refused_and_the_first_stays_until_it_is_disposed) {
    openOverlay({2});
    try {
        ChipSpinView second;
        ADD_FAILURE() << "a second overlay was made";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Creating multiple ChipSpinView. This is a singleton.");
    }
    EXPECT_EQ(ChipSpinView::instance(), overlay);
    EXPECT_EQ(overlay->name(), "ChipSpin");
    EXPECT_EQ(overlay->layoutName(), "Default_layout");
    EXPECT_FALSE(overlay->touchable()) << "chips never take a touch from the screens beneath";
    EXPECT_TRUE(only("activity").empty()) << "it loads without a spinner of its own";
    overlay->removeFromParent();
    frame();
    overlay->dispose();
    // The test still holds the object through overlay here, so it is disposal and not destruction
    // that frees the singleton's place.
    EXPECT_EQ(ChipSpinView::instance(), nullptr);
    EXPECT_EQ(IChipSpinView::instance(), nullptr);
    // The new overlay is built before the old one is released, so the old one's destructor must
    // leave the new instance registered.
    overlay = std::make_shared<ChipSpinView>();
    EXPECT_EQ(ChipSpinView::instance(), overlay);
}

}  // namespace
}  // namespace lumi::testing
