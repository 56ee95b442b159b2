// The drum reel's cells: geometry, the mask of uneven columns, initial positions,
// substitutions, followers, the reel-set switch, building from data and destroy.
#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "platform/value/Array.h"
#include "screen/util/DataModel.h"
#include "platform/value/Object.h"
#include "src/slots/support/DrumReelBed.h"

namespace lumi::testing {
namespace {

using R = ReelRenderData;

class DrumReelLayoutTest : public DrumReelBed {};

// Both cases stand at entry 4 of the strip, so row r shows entry 4 + r, from S3 in row -1 to S7 in
// row 3; the fraction 0.25 moves only the y. With vGap 5 and offset 4.25, o is 1 - 405 / 415,
// about 0.024, and row 0 lies at (0 - 0.25 - 0.024) * 140 + 67.5, about 29.1. Without gaps at
// offset 4 it is the plain 67.5.
TEST_F(DrumReelLayoutTest, rows_lie_at_their_cell_centres_and_rows_minus_1_to_h_plus_padding_are_kept) {
    struct Case {
        int hGap, vGap;
        double offset;
    } cases[] = {{0, 0, 4}, {10, 5, 4.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hGap);
        makeEngine([&](DrumReel& d) {
            d.hGap = c.hGap;
            d.vGap = c.vGap;
        });
        // The position is written straight into the reel's data; refreshReels() then lays the
        // symbols out for it.
        for (int i = 0; i < 5; ++i) reel(i).offset = c.offset;
        engine->refreshReels();
        const double f = c.offset - std::floor(c.offset);
        // A 3-row column in a window of 405 px: o = 1 - 405 / (405 + 2 vGap).
        const double o = 1 - 405.0 / (3 * 135 + 2 * c.vGap);
        for (int i : {0, 3}) {
            for (int r = -1; r <= 3; ++r) {
                auto s = engine->getVisibleSymbolDisplayObject(i, r);
                ASSERT_TRUE(s) << i << "," << r;
                EXPECT_DOUBLE_EQ(s->x(), i * (135 + c.hGap) + 67.5);
                EXPECT_NEAR(s->y(), (r - f - o) * (135 + c.vGap) + 67.5, 1e-9);
                EXPECT_EQ(s->name(), "S" + std::to_string(4 + r));
                EXPECT_EQ(s->rowIndex, r);
            }
            // The kept rows end at -1 and 3. A row outside them gives null instead of an error,
            // and so does reel 5 of five below.
            EXPECT_FALSE(engine->getVisibleSymbolDisplayObject(i, -2));
            EXPECT_FALSE(engine->getVisibleSymbolDisplayObject(i, 4));
        }
        EXPECT_FALSE(engine->getVisibleSymbolDisplayObject(5, 0));
        EXPECT_EQ(engine->getVisibleSymbol(0, 0)->name, "S4");
        EXPECT_FALSE(engine->windowMask(0)) << "equal columns need no mask";
        engine->destroy();
    }
}

// The columns share one 405 px window, but a 2-row reel fills 2 * 135 = 270 of it, which leaves
// (405 - 270) / 2 = 67.5 above and below. The padding rows are drawn into that space, and the
// rectangles keep them out of sight.
TEST_F(DrumReelLayoutTest, uneven_columns_get_a_mask_of_one_rectangle_per_reel) {
    makeEngine([](DrumReel& d) { d.columnHeights = {3, 2, 3, 2, 3}; });
    auto mask = engine->windowMask(0);
    ASSERT_TRUE(mask);
    EXPECT_EQ(clip->mask(), mask);
    ASSERT_EQ(mask->fills().size(), 5u);
    EXPECT_EQ(mask->fills()[0].rect, (Rectangle{0, 0, 135, 405}));
    // A 2-row reel in the 405 px window sits in its middle: offset -0.5.
    EXPECT_EQ(mask->fills()[1].rect, (Rectangle{135, 67.5, 135, 270}));
    EXPECT_FALSE(engine->getVisibleSymbolDisplayObject(1, 3)) << "rows -1 to 2 + 1 - 1";
    EXPECT_TRUE(engine->getVisibleSymbolDisplayObject(1, 2));
}

TEST_F(DrumReelLayoutTest, reels_start_at_the_initial_stops_or_at_random_below_the_reel_count) {
    makeEngine([](DrumReel&) {}, {3, 14, 0, 5, 11});
    EXPECT_EQ(reel(0).offset, 3);
    EXPECT_EQ(reel(1).offset, 2) << "14 on a 12-entry strip";
    EXPECT_EQ(shown(4), (std::vector<std::string>{"S11", "S0", "S1"}));
    // Neither list covers the five reels, so the positions are drawn. They must be whole numbers
    // from 0 to 4: the bound is the reel count, not the strip's 12 entries.
    for (const auto& stops : {std::vector<int32_t>{}, std::vector<int32_t>{1, 2}}) {
        engine->destroy();
        makeEngine([](DrumReel&) {}, stops);
        // Five draws could agree by chance, so this check relies on the seed giving the same draws
        // in every run.
        bool varied = false;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(reel(i).offset, std::floor(reel(i).offset));
            EXPECT_GE(reel(i).offset, 0);
            EXPECT_LT(reel(i).offset, 5);
            varied = varied || reel(i).offset != reel(0).offset;
        }
        EXPECT_TRUE(varied) << "seeded draws";
    }
}

TEST_F(DrumReelLayoutTest, substitutions_apply_on_top_of_the_landed_strip_and_stay_for_later_answers) {
    makeEngine();
    // The last argument ties a substitution to a reel. With -1 it holds on reel 0 and reel 4
    // alike, while 4 limits S3 to reel 4, so the same landed S1, S2, S3 reads differently on the
    // two reels.
    engine->addToMyReplaces("S2", "Wild", -1);
    engine->addToMyReplaces("S3", "F0", 4);
    engine->spin();
    step(60);
    stopAt({1, 1, 1, 1, 1}, true);
    step(3);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"S1", "Wild", "S3"}));
    EXPECT_EQ(shown(4), (std::vector<std::string>{"S1", "Wild", "F0"}));
    engine->refreshReels();
    EXPECT_NE(engine->getVisibleSymbolDisplayObject(0, 1), nullptr);
    EXPECT_EQ(engine->getVisibleSymbolDisplayObject(0, 1)->name(), "Wild") << "fetched anew, the same name";
    // A later answer without substitutions leaves these in force.
    engine->spin();
    step(60);
    // From stop 0 the S2 entry falls in the bottom row instead of the middle one. Wild must move
    // there with it, because the substitution goes by symbol name and not by cell.
    stopAt({0, 0, 0, 0, 0}, true);
    step(3);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"S0", "S1", "Wild"}));
    engine->clearMyReplaces();
    engine->refreshReels();
    EXPECT_EQ(shown(0), (std::vector<std::string>{"S0", "S1", "S2"}));
}

TEST_F(DrumReelLayoutTest, a_follower_runs_with_its_leader_and_shows_its_substitutions_until_it_lands) {
    makeEngine();
    // Tied to reel 0 alone, so a Wild on reel 3 can only come from following reel 0.
    engine->addToMyReplaces("S5", "Wild", 0);
    engine->spin();
    step(30);
    // The list of leaders is set up for five reels first, so that entry 3 exists when it is
    // written. The value stored is the leader's index.
    engine->initializeReelMatches(5);
    engine->reelMatches[3] = 0;
    step(7);
    // The leader moved first in the frame; the follower took its new position plus one more
    // step of its own full-speed 0.1.
    double expected = reel(0).offset - 0.1;
    // Positions run down and wrap on the 12-entry strip: a leader at 0.04 puts the follower at
    // -0.06, which is 11.94.
    if (expected < 0) expected += 12;
    EXPECT_NEAR(reel(3).offset, expected, 1e-9) << "the leader's position plus its own step";
    bool wildSeen = false;
    for (int i = 0; i < 40; ++i) {
        // At 0.1 a frame, 40 frames move the strip on by four entries. The padding rows are
        // searched too, and a cell may be empty, hence the null test.
        step();
        for (int r = -1; r <= 3; ++r) {
            auto s = engine->getVisibleSymbolDisplayObject(3, r);
            wildSeen = wildSeen || (s && s->name() == "Wild");
        }
    }
    EXPECT_TRUE(wildSeen) << "the leader's substitutions";
    stopAt({2, 2, 2, 2, 2}, true);
    stepUntil([&] { return reelsStoppedCount > 0; });
    step();
    EXPECT_EQ(engine->reelMatches[3], -1) << "a landed reel follows nobody";
}

// Changing the strip under a standing reel must not change what the player sees. The visible
// entries are therefore written into the new set's strip, and the display objects stay in their
// cells.
TEST_F(DrumReelLayoutTest, switching_reel_sets_leaves_the_window_as_it_was_until_the_strip_is_restored) {
    makeEngine([](DrumReel&) {}, {4, 4, 4, 4, 4});
    const auto before = shown(2);
    const auto object = engine->getVisibleSymbolDisplayObject(2, 0);
    engine->setReelSet(1);
    EXPECT_EQ(engine->getReelSetIndex(), 1);
    EXPECT_EQ(shown(2), before);
    EXPECT_EQ(engine->getVisibleSymbolDisplayObject(2, 0), object) << "the same object carried over";
    engine->setReelSet(0);
    EXPECT_EQ(shown(2), before);
    // An index without a reel set is ignored, and the current set stays selected.
    engine->setReelSet(7);
    EXPECT_EQ(engine->getReelSetIndex(), 0) << "no such set";

    // The carried entries stay through a landing; the spin after it restores the strip.
    engine->setReelSet(1);
    // The new set's own entries are named F, so an S4 at index 4 shows that the old window was
    // copied into its strip.
    EXPECT_EQ(reel(2).symbols[4], "S4");
    engine->spin();
    step(60);
    stopAt({0, 0, 0, 0, 0}, true);
    step(3);
    engine->spin();
    step(120);
    EXPECT_TRUE(reel(2).restored);
    EXPECT_EQ(reel(2).symbols, strip("F", 10));
}

TEST_F(DrumReelLayoutTest, the_data_model_builds_it_from_a_reel_engine_entry_with_its_settings) {
    // The entry's "_type" picks the class to build, and its other keys become settings of the
    // object. The key it stands under, "reelEngine", is the name for looking it up and for
    // expressions.
    auto entry = Object::make();
    entry->set("_type", Value("util.DrumReel"));
    entry->set("maxSpeed", Value(9));
    entry->set("cockbackAcceleration", Value(0.2));
    entry->set("symbolWidth", Value(60));
    auto delays = Array::make();
    delays->push(Value(100));
    entry->set("msDelaysBeforeReelStarts", Value(delays));
    auto data = Object::make();
    data->set("reelEngine", Value(entry));
    screen->data().createDataModels(Value(data));
    // The cast gives null if nothing was built or the object has another type, so the test ends
    // here before any setting is read.
    auto made = std::dynamic_pointer_cast<DrumReel>(screen->getDataModel("reelEngine"));
    ASSERT_TRUE(made) << ::testing::PrintToString(errors());
    EXPECT_EQ(made->maxSpeed, 9);
    EXPECT_EQ(made->cockbackAcceleration, 0.2);
    EXPECT_EQ(made->symbolWidth(), 60);
    EXPECT_EQ(made->halfSymbolWidth(), 30);
    EXPECT_EQ(made->msDelaysBeforeReelStarts, (std::vector<double>{100}));
    EXPECT_EQ(made->deceleration, 0.75) << "the default stays";
    // An expression that yields no number turns into -1, which cannot pass for the expected 9.
    EXPECT_EQ(screen->evaluate(Value("{reelEngine.maxSpeed}")).asNumber().value_or(-1), 9);
}

// This is a normal stop, whose first request waits 0.5 s, so destroy() comes while that request is
// still pending.
TEST_F(DrumReelLayoutTest, destroy_releases_every_symbol_and_stops_the_pending_requests) {
    makeEngine();
    engine->spin();
    step(60);
    stopAt({1, 1, 1, 1, 1});
    EXPECT_GT(clip->numChildren(), 0);
    // These shared pointers keep the symbols alive past destroy(), so that their disposed state
    // can still be read.
    std::vector<std::shared_ptr<BaseSymbol>> held;
    for (int i = 0; i < 5; ++i) held.push_back(engine->getVisibleSymbolDisplayObject(i, 0));
    engine->destroy();
    EXPECT_EQ(clip->numChildren(), 0);
    for (const auto& s : held) EXPECT_TRUE(s->isDisposed());
    // Both ways time could still reach the engine are tried, a frame of its own and the main
    // clock. A request that survived destroy() would show up as a landing.
    engine->advanceTime(FRAME);
    bed.mainClock->advanceTime(1);
    EXPECT_TRUE(landings.empty());
    engine.reset();
}

}  // namespace
}  // namespace lumi::testing
