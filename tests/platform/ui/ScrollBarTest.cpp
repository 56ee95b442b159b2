/*
 * Checks a scroll bar by itself and as part of a scroll container, using real touches on a
 * simulated stage. The expected figures follow from one relation: the thumb is to the track as the
 * page is to range plus page, and the track left over maps to the range. One test counts calls of
 * a global style provider to tell plainly skinned bars from themed ones, and the last follows a
 * thumb drag through to the container's scroll position.
 */
#include "platform/ui/ScrollBar.h"

#include <gtest/gtest.h>

#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/ScrollContainer.h"

namespace lumi::ui {
namespace {

constexpr double FRAME = 1.0 / 60;

class ScrollBarTest : public ::testing::Test {
protected:
    // A frame follows each phase, so a drag reaches the controls as separate steps and layout is
    // up to date before the next one.
    void touch(int id, TouchPhase phase, double x, double y) {
        driver.touch(id, phase, x, y);
        driver.advance(FRAME);
    }
    FrameDriver driver;
};

TEST_F(ScrollBarTest, the_thumb_follows_page_over_range_and_the_parts_move_the_value) {
    auto bar = ScrollBar::withPlainButtons(std::make_shared<Quad>(10, 20), std::make_shared<Quad>(10, 20),
                                           std::make_shared<Quad>(20, 20), std::make_shared<Quad>(20, 20));
    bar->setPosition(100, 100);
    bar->setWidth(440);  // a track of 400 between the arrows
    bar->setMaximum(600);
    bar->setPage(400);
    bar->setStep(50);
    int changes = 0;
    bar->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    driver.stage().addChild(bar);
    driver.advance(FRAME);
    ASSERT_TRUE(bar->thumb());
    // With a page of 400 and a range of 600, the thumb takes 400 / 1000 of the 400-point track,
    // which is 160.
    EXPECT_DOUBLE_EQ(bar->thumb()->width(), 400.0 * 400 / 1000);
    EXPECT_DOUBLE_EQ(bar->thumb()->currentSkin()->width(), 400.0 * 400 / 1000) << "its skin stretches with it";
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 20);
    EXPECT_DOUBLE_EQ(bar->minimumTrack()->width(), 400);

    struct Row {
        const char* what;
        std::function<void()> act;
        double expected;
    } rows[] = {
        {"increment", [&] { driver.tap(530, 110); }, 50},
        {"track beyond the thumb", [&] { driver.tap(400, 110); }, 450},
        {"decrement", [&] { driver.tap(110, 110); }, 400},
        {"track before the thumb", [&] { driver.tap(130, 110); }, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        EXPECT_DOUBLE_EQ(bar->value(), row.expected);
    }
    EXPECT_EQ(changes, 4);

    // The thumb, 160 long, travels 240 for the range of 600.
    touch(1, TouchPhase::Began, 150, 110);
    touch(1, TouchPhase::Moved, 210, 110);
    // The finger moved 60 of the 240 points of travel, a quarter, which is 150 of the range of
    // 600.
    EXPECT_DOUBLE_EQ(bar->value(), 150);
    touch(1, TouchPhase::Moved, 900, 110);
    touch(1, TouchPhase::Ended, 900, 110);
    EXPECT_DOUBLE_EQ(bar->value(), 600);
    // The pull far past the end stops at the maximum, where the thumb starts at 20 + 240 = 260.
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 260);

    bar->setValue(-5);
    EXPECT_EQ(bar->value(), 0) << "the value keeps to the range";
    bar->setMaximum(0);
    driver.advance(FRAME);
    // The page of 400 is then the whole of range plus page, so the ratio is 1.
    EXPECT_DOUBLE_EQ(bar->thumb()->width(), 400) << "no range: the whole track";
}

TEST_F(ScrollBarTest, plain_bars_show_the_given_skins_and_none_of_the_themes_styling) {
    int styled = 0;
    // The provider applies to buttons everywhere and refers to a local counter, so it is removed
    // again before the assertions and the end of the test.
    Button::globalStyles().setGlobalProvider(std::make_shared<FunctionStyleProvider>([&](Control&) { ++styled; }));
    std::shared_ptr<DisplayObject> skins[] = {std::make_shared<Quad>(12, 51), std::make_shared<Quad>(12, 51),
                                              std::make_shared<Quad>(51, 51), std::make_shared<Quad>(51, 51)};
    // The increment arrow mirrored, its pivot at its far edge so that it stays in place.
    skins[3]->setScaleX(-1);
    skins[3]->setPivotX(51);
    // The skins go in as thumb, track, decrement arrow and increment arrow, an order the
    // comparisons below confirm.
    auto bar = ScrollBar::withPlainButtons(skins[0], skins[1], skins[2], skins[3]);
    bar->setWidth(300);
    driver.stage().addChild(bar);
    auto themed = std::make_shared<ScrollBar>();
    driver.stage().addChild(themed);
    driver.advance(FRAME);
    Button::globalStyles().setGlobalProvider(nullptr);

    EXPECT_EQ(bar->thumb()->currentSkin(), skins[0]);
    EXPECT_EQ(bar->minimumTrack()->currentSkin(), skins[1]);
    EXPECT_EQ(bar->decrementButton()->currentSkin(), skins[2]);
    EXPECT_EQ(bar->incrementButton()->currentSkin(), skins[3]);
    EXPECT_DOUBLE_EQ(bar->height(), 51);
    EXPECT_DOUBLE_EQ(bar->incrementButton()->x(), 249);
    const Rectangle arrow = skins[3]->bounds(bar.get());
    // The mirrored skin maps x to 51 - x and so still covers 0 to 51 of its button. The button
    // begins at 300 - 51 = 249.
    EXPECT_DOUBLE_EQ(arrow.x, 249);
    EXPECT_DOUBLE_EQ(arrow.width, 51);
    EXPECT_EQ(styled, 2) << "only the kit's own bar's thumb and track take the theme";
    EXPECT_FALSE(themed->decrementButton()) << "the kit's plain bar has no arrows";
}

TEST_F(ScrollBarTest, a_fixed_bar_takes_its_room_from_the_view_and_its_thumb_scrolls_the_content) {
    auto container = std::make_shared<ScrollContainer>();
    container->setSize(300, 400);
    auto layout = std::make_shared<VerticalLayout>();
    layout->setHorizontalAlign(HorizontalAlign::Justify);
    container->setLayout(layout);
    container->setScrollBarDisplayMode(ScrollBarDisplayMode::Fixed);
    container->setInteractionMode(ScrollInteractionMode::TouchAndScrollBars);
    container->setVerticalScrollBarFactory(
        [] { return ScrollBar::withPlainButtons(std::make_shared<Quad>(20, 20), std::make_shared<Quad>(20, 20), nullptr, nullptr); });
    auto row = std::make_shared<Quad>(10, 1000);
    container->addChild(row);
    driver.stage().addChild(container);
    driver.advance(FRAME);

    auto bar = container->verticalScrollBar();
    ASSERT_TRUE(bar);
    // Either no horizontal bar exists or it is hidden, because the justified content is never
    // wider than the view.
    EXPECT_FALSE(container->horizontalScrollBar() && container->horizontalScrollBar()->visible());
    EXPECT_DOUBLE_EQ(container->viewWidth(), 280);
    EXPECT_DOUBLE_EQ(row->width(), 280) << "the content is laid out in the narrower view";
    EXPECT_DOUBLE_EQ(bar->x(), 280);
    EXPECT_DOUBLE_EQ(bar->height(), 400);
    // The content of 1000 exceeds the 400 in view by 600, so the thumb is 400 / 1000 of the track,
    // 160 long with 240 to travel.
    EXPECT_DOUBLE_EQ(bar->thumb()->height(), 400.0 * 400 / 1000);

    touch(1, TouchPhase::Began, 290, 20);
    touch(1, TouchPhase::Moved, 290, 120);
    // The thumb cannot follow the finger this far, so the content stops at its maximum of 600.
    touch(1, TouchPhase::Moved, 290, 700);
    touch(1, TouchPhase::Ended, 290, 700);
    EXPECT_DOUBLE_EQ(container->verticalScrollPosition(), 600);
    EXPECT_DOUBLE_EQ(container->maxVerticalScrollPosition(), 600);

    // In touch mode the bar only shows where the view stands.
    container->setInteractionMode(ScrollInteractionMode::Touch);
    driver.advance(FRAME);
    // The thumb now stands at the bottom, so this tap meets the track before it, which would page
    // back if the bar still took touches.
    driver.tap(290, 20);
    EXPECT_DOUBLE_EQ(container->verticalScrollPosition(), 600);
    EXPECT_DOUBLE_EQ(container->verticalScrollBar()->value(), 600);
}

}  // namespace
}  // namespace lumi::ui
