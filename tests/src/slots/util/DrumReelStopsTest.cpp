// The drum reel's stop sequence: request timing, stop orders, quick stops, locks, a start the
// stop dropped, the landed window and the single reels-stopped signal.
#include <gtest/gtest.h>

#include "platform/value/Object.h"
#include "src/slots/support/DrumReelBed.h"

namespace lumi::testing {
namespace {

using R = ReelRenderData;

class DrumReelStopsTest : public DrumReelBed {
protected:
    // Frames until every reel has landed and the signal came; the landing frames by reel.
    std::vector<int> landAll(int limit = 2000) {
        // A reel that was not seen STOPPED keeps -1, and one that already stands when the count
        // begins gets frame 1.
        std::vector<int> at(5, -1);
        // The loop ends on the signal count, so a test that stops the reels more than once must
        // set the count back to 0 first, or no frame runs.
        for (int frame = 1; frame <= limit && reelsStoppedCount == 0; ++frame) {
            step();
            for (int i = 0; i < 5; ++i)
                if (at[i] < 0 && reel(i).state == R::REEL_STATE_STOPPED) at[i] = frame;
        }
        return at;
    }
    // Also true before the first spin, since idle reels are STOPPED too; it says something about a
    // landing only once the reels have been moving.
    bool allLanded() {
        for (int i = 0; i < engine->numReels(); ++i)
            if (reel(i).state != R::REEL_STATE_STOPPED) return false;
        return true;
    }
};

TEST_F(DrumReelStopsTest, a_normal_stop_lands_reel_by_reel_on_the_servers_stops_and_signals_once) {
    makeEngine();
    EXPECT_EQ(engine->reelState(), "stopped");
    engine->spin();
    EXPECT_EQ(engine->reelState(), "spinning");
    EXPECT_FALSE(engine->quickStopEnabled());
    step();
    EXPECT_TRUE(engine->quickStopEnabled()) << "the last reel moves";
    step(60);
    // During motion nothing is sorted: the symbols that entered at the top lie on top.
    auto childY = [&](int i) { return clip->getChildAt(i)->y(); };
    // Children are drawn in list order, so the last one lies on top. While the reels run, that is
    // the newest symbol, with the smallest y.
    const int last = clip->numChildren() - 1;
    EXPECT_LT(childY(last), childY(0)) << "the newest symbol, highest up, is drawn last";
    stopAt({2, 5, 11, 0, 7});
    EXPECT_EQ(engine->reelState(), "stopping");
    // The first request 0.5 s after the stop.
    const int requested = stepUntil([&] { return reel(0).state != R::REEL_STATE_SPINNING; });
    EXPECT_NEAR(requested * FRAME, 0.5, FRAME);
    std::vector<int> landedAt(5, -1), requestedAt(5, -1);
    // Reel 0 was already requested before this loop, so its entry is filled in by hand; the checks
    // below need only its landing frame.
    requestedAt[0] = 0;
    for (int frame = 1; frame <= 1000 && reelsStoppedCount == 0; ++frame) {
        step();
        for (int i = 0; i < 5; ++i) {
            if (requestedAt[i] < 0 && reel(i).state != R::REEL_STATE_SPINNING) requestedAt[i] = frame;
            if (landedAt[i] < 0 && reel(i).state == R::REEL_STATE_STOPPED) landedAt[i] = frame;
        }
    }
    EXPECT_EQ(landings, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // The wait of 0.5 s runs from the landing of the reel before, not from the stop, so a slow
    // landing delays all reels after it.
    for (int i = 1; i < 5; ++i) EXPECT_NEAR((requestedAt[i] - landedAt[i - 1]) * FRAME, 0.5, FRAME) << "reel " << i;
    const std::vector<int32_t> stops{2, 5, 11, 0, 7};
    for (int i = 0; i < 5; ++i) {
        std::vector<std::string> expected;
        // Reel 2 stops at 11 and reads on from the start of the strip: S11, S0, S1.
        for (int r = 0; r < 3; ++r) expected.push_back("S" + std::to_string((stops[i] + r) % 12));
        EXPECT_EQ(shown(i), expected) << "reel " << i;
    }
    EXPECT_EQ(engine->reelState(), "stopped");
    EXPECT_FALSE(engine->quickStopEnabled());
    // After the landings the order on display is by y, so a lower symbol now covers the one above
    // it, the reverse of the order in motion.
    for (int i = 1; i < clip->numChildren(); ++i) EXPECT_LE(childY(i - 1), childY(i)) << "sorted after the landings";
    EXPECT_EQ(reelsStoppedCount, 1);
    step(120);
    EXPECT_EQ(reelsStoppedCount, 1) << "once";
}

TEST_F(DrumReelStopsTest, a_quick_stop_lands_every_reel_at_once_also_in_the_middle_of_a_normal_stop) {
    for (const bool afterNormal : {false, true}) {
        SCOPED_TRACE(afterNormal ? "after a normal stop" : "alone");
        // The fixture's records run on through both cases, so they are cleared before each engine.
        landings.clear();
        reelsStoppedCount = 0;
        makeEngine();
        engine->spin();
        step(60);
        if (afterNormal) {
            stopAt({1, 1, 1, 1, 1});
            // Reel 0 has landed on the first answer, and reel 1 waits 0.5 s, or 30 frames, for its
            // request. The quick stop arrives 10 frames into that wait.
            stepUntil([&] { return reel(0).state == R::REEL_STATE_STOPPED; });
            EXPECT_EQ(shown(0), (std::vector<std::string>{"S1", "S2", "S3"}));
            step(10);  // reel 1's request is pending
        }
        stopAt({4, 4, 4, 4, 4}, true);
        step();  // 1/60 s: the requests wait 0.02 s
        EXPECT_FALSE(allLanded());
        const int frames = stepUntil([&] { return allLanded(); });
        EXPECT_LE(frames, 2) << "the frame after the requests";
        // In the second case reel 0 already stands on the first answer, so only the reels from 1
        // on take the quick stop's symbols.
        for (int i = afterNormal ? 1 : 0; i < 5; ++i) {
            EXPECT_EQ(shown(i), (std::vector<std::string>{"S4", "S5", "S6"})) << "reel " << i;
        }
        if (afterNormal) {
            EXPECT_EQ(shown(0), (std::vector<std::string>{"S1", "S2", "S3"})) << "a landed reel keeps its symbols";
        }
        // Longer than the wait that the quick stop cut short: had reel 1's old request survived,
        // or a landing asked the next reel to stop, more than five landings would be counted.
        step(120);
        EXPECT_EQ(landings.size(), 5u) << "nothing passed on";
        EXPECT_EQ(reelsStoppedCount, 1);
        engine->destroy();
    }
}

// One stop order with its expected result. The landings are listed in the order they are reported,
// and reels that share a frame appear by rising index.
struct OrderCase {
    const char* name;
    Value order;  // the list for "BET"
    std::vector<int32_t> landings;
    std::vector<int32_t> together;  // reels landing in one frame at the end
};

// Builds the kind of array value a stop order has in the game's data.
Value list(std::initializer_list<int> entries) {
    auto a = Array::make();
    for (int e : entries) a->push(Value(e));
    return Value(a);
}

// Listed reels land one after another, and the reels left over land together after the last of
// them. An empty list falls back to the usual order from left to right, with no reels landing
// together. For 7, 1, -1, 3 the entries 7 and -1 drop out, which leaves 1, 3 and then 0, 2, 4 in
// one frame.
TEST_F(DrumReelStopsTest, stop_orders_land_their_reels_in_turn_and_the_rest_together) {
    const OrderCase cases[] = {
        {"2, 0, 1 on five reels", list({2, 0, 1}), {2, 0, 1, 3, 4}, {3, 4}},
        {"every reel listed", list({4, 3, 2, 1, 0}), {4, 3, 2, 1, 0}, {}},
        {"an empty list is no order", list({}), {0, 1, 2, 3, 4}, {}},
        {"entries naming no reel are passed over", list({7, 1, -1, 3}), {1, 3, 0, 2, 4}, {0, 2, 4}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        landings.clear();
        reelsStoppedCount = 0;
        auto orders = Object::make();
        // Orders are kept by game mode, so the list counts only for stops made under the same key.
        orders->set("BET", c.order);
        makeEngine([&](DrumReel& d) { d.setReelSetStopOrderValue(Value(orders)); });
        engine->spin();
        step(60);
        stopAt({0, 0, 0, 0, 0});
        const std::vector<int> at = landAll();
        EXPECT_EQ(landings, c.landings);
        // Starting at 1 also covers an empty list, where nothing is compared.
        for (std::size_t i = 1; i < c.together.size(); ++i) EXPECT_EQ(at[c.together[i]], at[c.together[0]]);
        EXPECT_EQ(reelsStoppedCount, 1);
        engine->destroy();
    }
}

TEST_F(DrumReelStopsTest, a_locked_reel_stays_still_and_lands_at_its_turn_and_spins_again_once_free) {
    makeEngine();
    // Locks go in before spin(), so reel 1 is held from the first frame.
    engine->initializeReelLocks(std::vector<int32_t>{1});
    const double before = reel(1).offset;
    engine->spin();
    step(60);
    EXPECT_EQ(reel(1).state, R::REEL_STATE_LOCKED);
    EXPECT_EQ(reel(1).offset, before);
    stopAt({3, 3, 3, 3, 3});
    stepUntil([&] { return landings.size() == 1; });
    // Counted from reel 0's landing to reel 1's. A moving reel would need its travel time on top
    // of the 0.5 s wait; the locked one has nothing to travel.
    const int frames = stepUntil([&] { return landings.size() == 2; });
    EXPECT_NEAR(frames * FRAME, 0.5, 2 * FRAME) << "at once at its turn";
    EXPECT_EQ(landings.back(), 1);
    EXPECT_EQ(reel(1).offset, before) << "where it stood";
    landAll();
    EXPECT_EQ(reelsStoppedCount, 1);

    // Passing no list frees the reels again.
    engine->initializeReelLocks(std::nullopt);
    engine->spin();
    // One frame for the start and the 20 that a reel needs to reach top speed.
    step(21);
    EXPECT_EQ(reel(1).state, R::REEL_STATE_SPINNING);
    EXPECT_NEAR(reel(1).speed, 6, 1e-9) << "full speed, not the locked 0";
}

// The last reel is still idle when the stop comes, yet it must take its turn. If it were left out,
// the sequence would not finish and the signal would be missing.
TEST_F(DrumReelStopsTest, a_reel_whose_start_the_stop_dropped_lands_with_the_servers_symbols_and_passes_the_stop_on) {
    // Reel 4 would start after 3 s; the stop comes after 1 s.
    makeEngine([](DrumReel& d) { d.msDelaysBeforeReelStarts = {0, 0, 0, 0, 3000}; });
    engine->spin();
    step(60);
    EXPECT_EQ(reel(4).state, R::REEL_STATE_STOPPED);
    EXPECT_FALSE(engine->quickStopEnabled()) << "the last reel is not moving";
    std::vector<std::string> stoppedSymbols;
    stopAt({6, 6, 6, 6, 6});
    landAll();
    EXPECT_EQ(landings, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // Reel 4 did not spin, so its symbols do not come from any travel; landing alone has to put
    // the answer's entries into its window.
    EXPECT_EQ(shown(4), (std::vector<std::string>{"S6", "S7", "S8"}));
    EXPECT_EQ(reelsStoppedCount, 1);
    EXPECT_EQ(engine->reelState(), "stopped");
}

// The delays are in milliseconds and given by reel. Reels 2 to 4 have no entry, which counts as no
// delay, so they move before reels 0 and 1.
TEST_F(DrumReelStopsTest, start_delays_shorter_than_the_reels_start_the_rest_at_once) {
    makeEngine([](DrumReel& d) { d.msDelaysBeforeReelStarts = {500, 250}; });
    engine->spin();
    step();
    EXPECT_EQ(reel(0).state, R::REEL_STATE_STOPPED);
    EXPECT_EQ(reel(1).state, R::REEL_STATE_STOPPED);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(reel(i).state, R::REEL_STATE_SPINNING) << i;
    const int second = stepUntil([&] { return reel(1).state == R::REEL_STATE_SPINNING; });
    // The + 1 is the frame already run above; 0.25 s is 15 frames.
    EXPECT_NEAR((second + 1) * FRAME, 0.25, FRAME);
}

TEST_F(DrumReelStopsTest, a_reverse_reel_travels_the_rest_of_its_strip_and_lands_from_above) {
    makeEngine();
    engine->setReelsDirection({-1, 1, 1, 1, 1});
    fullSpin(10);
    stopAt({5, 5, 5, 5, 5});
    engine->stopReelExplicit(0);
    // The target is the same as for a forward reel, 10 - 3 = 7, but here it is reached the long
    // way round: 2 entries up to the strip's end and 8 more to just past position 8, which makes
    // 10, or 12 - 3 + 1.
    ASSERT_EQ(reel(0).stop, 7);
    // Direction -1 moves the position up: 10, 11, 0, ... 7, 8.
    double travelled = 0, farthest = 0, beforeLanding = 0, atStopping = -1;
    for (int frame = 0; frame < 1000 && reel(0).state != R::REEL_STATE_STOPPED; ++frame) {
        const double previous = reel(0).offset;
        const bool wasStopping = reel(0).state == R::REEL_STATE_STOPPING;
        engine->advanceTime(FRAME);
        // The landing sets the position from just above 8 to 7. That jump is not travel, so the
        // loop ends before adding it.
        if (reel(0).state == R::REEL_STATE_STOPPED) {
            beforeLanding = previous;
            break;
        }
        double d = reel(0).offset - previous;
        // A frame moves far less than half the strip, so a drop of more than 6 must be the wrap:
        // from 11.95 to 0.05 the difference is -11.9, which becomes 0.1.
        if (d < -6) d += 12;
        travelled += d;
        farthest = std::max(farthest, travelled);
        if (!wasStopping && reel(0).state == R::REEL_STATE_STOPPING) atStopping = travelled;
    }
    EXPECT_GT(atStopping, 12 - 3 + 1) << "past stop + 1, L - h + 1 steps on";
    EXPECT_LT(atStopping, 12 - 3 + 1 + 0.1);
    EXPECT_LT(farthest, 12 - 3 + 1 + 0.5) << "the overshoot";
    EXPECT_GT(beforeLanding, 8) << "from just above stop + 1";
    EXPECT_LT(beforeLanding, 8.1);
    EXPECT_EQ(reel(0).offset, 7);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"S5", "S6", "S7"}));
}

TEST_F(DrumReelStopsTest, free_spin_directions_are_never_all_alike_and_reset_to_forward) {
    makeEngine();
    // The directions are drawn at random, so one good result proves little; 40 draws make a row of
    // equal ones likely to show.
    for (int i = 0; i < 40; ++i) {
        engine->setReelsDirections();
        const auto& d = engine->reelsDirection();
        ASSERT_EQ(d.size(), 5u);
        EXPECT_TRUE(std::count(d.begin(), d.end(), 1) > 0 && std::count(d.begin(), d.end(), -1) > 0);
        for (int v : d) EXPECT_TRUE(v == 1 || v == -1);
    }
    engine->resetReelsDirections();
    // No directions are stored after the reset, and a reel without an entry reads as 1, forward.
    EXPECT_TRUE(engine->reelsDirection().empty());
    EXPECT_EQ(engine->reelDirection(3), 1);
}

TEST_F(DrumReelStopsTest, a_landed_window_unlike_the_answers_window_writes_a_debug_line_and_keeps_the_strip) {
    makeEngine();
    engine->spin();
    step(60);
    // The answer's window agrees on every reel but reel 2.
    ReelEngine::Window window(3, std::vector<std::string>(5));
    // The window is indexed by row first and reel second, so window[1][2] below is the middle row
    // of reel 2.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 5; ++i) window[r][i] = "S" + std::to_string(1 + r);
    window[1][2] = "Wild";
    engine->stop("BET", window, Value(), {}, {1, 1, 1, 1, 1});
    landAll();
    // The strip decides what is shown. The answer's window is only compared with it, and a
    // difference ends up in the log, not on the reels.
    EXPECT_EQ(shown(2), (std::vector<std::string>{"S1", "S2", "S3"})) << "the strip, not the window";
    int lines = 0;
    for (const auto& line : bed.consoleLines("DEBUG")) {
        // Other debug output is skipped. The count after the loop shows that the four agreeing
        // reels write nothing.
        if (line.find("landed on") != std::string::npos) {
            ++lines;
            EXPECT_EQ(line, "reel 2 landed on S1, S2, S3 where the answer's window shows S1, Wild, S3");
        }
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace lumi::testing
