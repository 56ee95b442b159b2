// The drum reel whose reels stand apart, each in a container of its own.

#include "slots/util/MultipleDrumReel.h"

#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "screen/util/DataModel.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenClock.h"
#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateSymbolAction.h"
#include "slots/util/SymbolSort.h"
#include "src/slots/support/DrumReelBed.h"

namespace lumi {
namespace {

// The drum reel's world with a second clip container "apart" whose children are the reels'
// containers, placed by the test; the engine is a MultipleDrumReel on it.
class MultipleDrumReelTest : public testing::DrumReelBed {
protected:
    // Runs before the base class is torn down, so the engine is destroyed while the bed and its
    // scheduler still exist. The check allows for tests that made no engine or have already
    // dropped it.
    ~MultipleDrumReelTest() override {
        if (multi) multi->destroy();
        TweenClock::global().killAll();
    }

    // Containers at the given places, one per entry, in reel order.
    std::shared_ptr<MultipleDrumReel> makeMulti(std::vector<std::pair<double, double>> places,
                                                double windowHeight = 405,
                                                std::vector<int32_t> columnHeights = {}) {
        // A fresh set of containers on each call, so nothing from an earlier engine is left among
        // the children that tests count.
        apart = std::make_shared<Sprite>();
        reelBoxes.clear();
        for (const auto& [x, y] : places) {
            auto box = std::make_shared<Sprite>();
            box->setPosition(x, y);
            apart->addChild(box);
            reelBoxes.push_back(box);
        }
        multi = std::make_shared<MultipleDrumReel>();
        multi->columnHeights = std::move(columnHeights);
        // The engine reports through the bed's signals, which lets tests follow its landings with
        // the bed's own records.
        multi->signals.reelStopped = reelStopped;
        multi->signals.reelsStopped = reelsStopped;
        multi->initialize({apart}, screen, bed.scheduler, nullptr, nullptr);
        multi->setWindowHeight(windowHeight);
        // The stops and the window height are given before the spec; once the spec is set the
        // cells are filled, and tests read them without running a frame.
        multi->setInitialStop({0, 0, 0, 0, 0});
        multi->setSpec(machine());
        return multi;
    }
    // The step of 200 is wider than a 135 cell and the heights differ, so a position computed from
    // the column number cannot pass for the container's own.
    static std::vector<std::pair<double, double>> fiveApart() {
        return {{0, 0}, {200, 30}, {400, 60}, {600, 30}, {800, 0}};
    }
    // Advances the main clock, the tween clock and the engine by one frame each, in this order.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            bed.mainClock->advanceTime(FRAME);
            TweenClock::global().advance(FRAME);
            multi->advanceTime(FRAME);
        }
    }

    std::shared_ptr<Sprite> apart;
    std::vector<std::shared_ptr<Sprite>> reelBoxes;
    std::shared_ptr<MultipleDrumReel> multi;
};

TEST_F(MultipleDrumReelTest, each_reel_lives_in_its_own_container_at_half_a_cell_across_and_without_a_window_offset) {
    // A 500 px window would shift the drum reel's 405 px columns; here nothing is shifted.
    makeMulti(fiveApart(), 500);
    // The place of a reel is that of its container, here the third entry of fiveApart().
    EXPECT_EQ(multi->getReelX(0, 2), 400);
    EXPECT_EQ(multi->getReelY(0, 2), 60);
    EXPECT_EQ(multi->getClipContainer(0, 2), reelBoxes[2]);
    EXPECT_EQ(multi->getWindowOffset(2), 0);
    EXPECT_EQ(apart->numChildren(), 5) << "the reel containers only";
    for (int reel = 0; reel < 5; ++reel) {
        ASSERT_EQ(reelBoxes[reel]->numChildren(), 5) << "rows -1 to 3";
        for (const auto& child : reelBoxes[reel]->children()) {
            const auto symbol = std::dynamic_pointer_cast<BaseSymbol>(child);
            ASSERT_TRUE(symbol);
            EXPECT_EQ(symbol->reelIndex, reel);
            // Half of 135 on every reel: the container already carries the offset across, so
            // adding reel * 135 would count it twice.
            EXPECT_EQ(symbol->x(), 67.5);
        }
        for (int row = -1; row <= 3; ++row) {
            const auto symbol = multi->getVisibleSymbolDisplayObject(reel, row);
            ASSERT_TRUE(symbol);
            // Rows still count down from the container's top: row -1 is at -67.5 and row 2 at
            // 337.5.
            EXPECT_EQ(symbol->y(), row * 135 + 67.5) << reel << " " << row;
        }
    }
}

TEST_F(MultipleDrumReelTest, a_landing_sorts_each_reels_container_among_itself) {
    makeMulti(fiveApart());
    multi->spin();
    // Lets the reels turn for a while before the stop is asked for.
    tick(30);
    multi->stop("BET", {}, Value(), {}, {3, 5, 7, 9, 11}, true);
    // The limit of 200 frames makes a reel that does not land fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 200 && landings.size() < 5; ++i) tick();
    ASSERT_EQ(landings.size(), 5u);
    for (int reel = 0; reel < 5; ++reel) {
        const auto& children = reelBoxes[reel]->children();
        ASSERT_FALSE(children.empty());
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(std::dynamic_pointer_cast<BaseSymbol>(children[i])->reelIndex, reel);
            if (i > 0) {
                // A result of 0 or less for each pair of neighbours means the container is in
                // ascending order; equal depths are allowed.
                EXPECT_LE(multi->sort(*children[i - 1], *children[i]), 0) << reel << " " << i;
            }
        }
    }
    EXPECT_EQ(apart->numChildren(), 5);
    // Reel 2 was sent to stop 7, so row 0 shows strip entry 7.
    EXPECT_EQ(multi->getVisibleSymbol(2, 0)->name, "S7");
}

TEST_F(MultipleDrumReelTest, a_sort_puts_every_reels_container_in_depth_order_the_first_included) {
    makeMulti(fiveApart());
    for (const auto& box : reelBoxes) {
        // The reel's symbols reversed: the bottom row behind the rest.
        const std::vector<std::shared_ptr<DisplayObject>> symbols(box->children().begin(), box->children().end());
        // Adding a child that is already there moves it to the end, so going backwards through the
        // list reverses the order. It runs over a copy because each call reorders the container's
        // own children.
        for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) box->addChild(*it);
        ASSERT_GE(box->numChildren(), 2);
        // Makes sure the order really is wrong beforehand; otherwise the check after the sort
        // would prove nothing.
        ASSERT_GT(multi->sort(*box->getChildAt(0), *box->getChildAt(1)), 0);
    }
    // The index names the clip container, not a reel, so one call has to sort all five reel
    // containers.
    multi->sortClipContainer(0);
    for (int reel = 0; reel < 5; ++reel) {
        const auto& children = reelBoxes[reel]->children();
        for (std::size_t i = 1; i < children.size(); ++i) {
            EXPECT_LE(multi->sort(*children[i - 1], *children[i]), 0) << reel << " " << i;
        }
    }
}

TEST_F(MultipleDrumReelTest, an_inserted_symbol_and_a_style_without_parent_sit_in_their_reels_container) {
    multi = makeMulti(fiveApart());
    // Two different gaps, so that a mix-up of the directions would show: the pitch is 145 across
    // and 140 down.
    multi->hGap = 10;
    multi->vGap = 5;
    multi->setScriptEngine(nullptr);
    const auto before = multi->getVisibleSymbolDisplayObject(2, 1);
    // Taken while the old symbol is still a child; the new one has to appear at this same index.
    const int depth = reelBoxes[2]->getChildIndex(before.get());
    ASSERT_GE(depth, 0);

    SEInstantiateSymbolAction insert;
    insert.symbol = "Wild";
    multi->scriptInstantiateSymbolAtPosition(insert, "BET", "", 2, 1);
    const auto wild = multi->getVisibleSymbolDisplayObject(2, 1);
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->name(), "Wild");
    EXPECT_EQ(wild->parentPointer(), reelBoxes[2].get());
    EXPECT_EQ(reelBoxes[2]->getChildIndex(wild.get()), depth) << "the replaced symbol's depth";
    EXPECT_EQ(wild->x(), 67.5);
    // 1 * 140 + 67.5 = 207.5. The gap counts downwards, while x above has neither column nor gap
    // in it.
    EXPECT_EQ(wild->y(), 1 * (135 + 5) + 67.5);
    // The clip container's children are still the reel containers, in reel order.
    ASSERT_EQ(apart->numChildren(), 5);
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(apart->getChildAt(reel), reelBoxes[reel]);

    SEInstantiateStyleAction style;
    style.style = "cell";
    multi->scriptInstantiateStyleAtPosition(style, "BET", "", 2, 1);
    // Placed styles are appended to the list, so the last entry is the one just made.
    const auto placed = multi->instantiatedStyles.back();
    EXPECT_EQ(placed->parentPointer(), reelBoxes[2].get());
    // A style is set by its corner and not by its centre, hence 0 and 140 without the half cell
    // that symbols get.
    EXPECT_EQ(placed->x(), 0);
    EXPECT_EQ(placed->y(), 1 * (135 + 5));
    // With a parent of the screen's the cell's column offset stays.
    style.parent = "clip";
    multi->scriptInstantiateStyleAtPosition(style, "BET", "", 2, 1);
    EXPECT_EQ(multi->instantiatedStyles.back()->parentPointer(), clip.get());
    // 2 * 145 = 290: outside the reel's container nothing else supplies the column offset.
    EXPECT_EQ(multi->instantiatedStyles.back()->x(), 2 * (135 + 10));
}

TEST_F(MultipleDrumReelTest, reels_without_a_container_and_an_engine_without_containers_have_nothing_to_show) {
    // The machine has five reels but there are only three containers, so reels 3 and 4 have
    // nowhere to put symbols. Their getters answer with null and 0.
    makeMulti({{0, 0}, {200, 0}, {400, 0}});
    EXPECT_EQ(multi->getClipContainer(0, 3), nullptr);
    EXPECT_EQ(multi->getClipContainer(0, 4), nullptr);
    EXPECT_EQ(multi->getReelX(0, 4), 0);
    EXPECT_EQ(reelBoxes[2]->numChildren(), 5);
    EXPECT_EQ(apart->numChildren(), 3) << "nothing is added for the missing reels";
    SEInstantiateSymbolAction insert;
    insert.symbol = "Wild";
    // An insert on a reel without a container must do nothing, and in particular must not fall
    // back to the outer container.
    multi->scriptInstantiateSymbolAtPosition(insert, "BET", "", 4, 1);
    EXPECT_EQ(apart->numChildren(), 3);

    // After destroy() the getters still answer, with null and 0, and a sort finds nothing to do.
    multi->destroy();
    EXPECT_EQ(multi->getClipContainer(0, 1), nullptr);
    EXPECT_EQ(multi->getReelX(0, 1), 0);
    EXPECT_EQ(multi->getReelY(0, 1), 0);
    multi->sortClipContainer(0);
    // Emptied so that the fixture's destructor does not destroy the engine again.
    multi.reset();
}

TEST_F(MultipleDrumReelTest, uneven_columns_are_masked_side_by_side_without_offset) {
    makeMulti(fiveApart(), 405, {3, 2, 3, 2, 3});
    auto mask = multi->windowMask(0);
    ASSERT_TRUE(mask);
    EXPECT_EQ(apart->mask(), mask);
    ASSERT_EQ(mask->fills().size(), 5u);
    // Column 1 starts at 1 * 135 and is 2 * 135 = 270 high for its two rows. The 135 comes from
    // the cell width and not from the container's place at 200, and the shorter column is not
    // moved down.
    EXPECT_EQ(mask->fills()[1].rect, (Rectangle{135, 0, 135, 270}));
}

TEST_F(MultipleDrumReelTest, the_data_model_builds_it_from_a_reel_engine_entry) {
    auto entry = Object::make();
    // The type name picks the class to build; the other entries become its settings.
    entry->set("_type", Value("util.MultipleDrumReel"));
    entry->set("maxSpeed", Value(9));
    auto data = Object::make();
    data->set("reelEngine", Value(entry));
    screen->data().createDataModels(Value(data));
    auto made = std::dynamic_pointer_cast<MultipleDrumReel>(screen->getDataModel("reelEngine"));
    // The cast gives null both when nothing was built and when another class was, so the collected
    // errors are printed with the failure.
    ASSERT_TRUE(made) << ::testing::PrintToString(errors());
    EXPECT_EQ(made->maxSpeed, 9) << "the drum reel's settings";
}

}  // namespace
}  // namespace lumi
