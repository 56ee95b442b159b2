/*
 * Checks a row of page symbols: which one is drawn as selected, how a tap maps to a page, and how
 * the selection keeps to the page count. The fixture's factories count their calls and make quads
 * in two colours, so the colours read back show the selection as drawn. Symbols follow a new
 * selection or count at the next frame, whereas the index and its change event are immediate.
 */
#include "platform/ui/PageIndicator.h"

#include <gtest/gtest.h>

#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/ExclusiveTouch.h"
#include "platform/ui/KitReport.h"

namespace lumi::ui {
namespace {

constexpr double FRAME = 1.0 / 60;
constexpr uint32_t EMPTY = 0x333333;
constexpr uint32_t FILLED = 0xFFCC00;

class PageIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        indicator = std::make_shared<PageIndicator>();
        indicator->setNormalSymbolFactory([this] {
            ++made;
            return std::make_shared<Quad>(20, 20, EMPTY);
        });
        indicator->setSelectedSymbolFactory([this] {
            ++made;
            return std::make_shared<Quad>(20, 20, FILLED);
        });
        indicator->setGap(10);
        indicator->setPageCount(5);
        // The index is limited by the page count, so the count of 5 has to be set first for 2 to
        // hold.
        indicator->setSelectedIndex(2);
        indicator->setPosition(100, 100);
        // The listener joins after the initial selection, so the change count starts from zero for
        // the test body.
        indicator->addEventListener(Event::CHANGE, [this](Event&) { ++changes; });
        driver.stage().addChild(indicator);
        driver.advance(FRAME);
    }
    std::vector<uint32_t> colours() const {
        std::vector<uint32_t> out;
        // The unchecked cast relies on both factories making quads.
        for (const auto& s : indicator->symbols()) out.push_back(std::static_pointer_cast<Quad>(s)->color());
        return out;
    }
    FrameDriver driver;
    std::shared_ptr<PageIndicator> indicator;
    int changes = 0;
    int made = 0;
};

TEST_F(PageIndicatorTest, the_selected_page_shows_its_own_symbol_and_a_tap_selects_the_symbol_touched) {
    EXPECT_EQ(colours(), (std::vector<uint32_t>{EMPTY, EMPTY, FILLED, EMPTY, EMPTY}));
    EXPECT_DOUBLE_EQ(indicator->width(), 5 * 20 + 4 * 10);
    // Each symbol takes 20 plus a gap of 10, so symbol 3 starts at 3 * 30 = 90.
    EXPECT_DOUBLE_EQ(indicator->symbols()[3]->x(), 90);

    struct Row {
        double x;  // in the indicator
        int page;
    } rows[] = {{100, 3}, {112, 3}, {117, 4}, {2, 0}, {139, 4}};
    // A tap in a gap goes to the nearer symbol. Between 110 and 120 the middle is 115, so 112
    // gives page 3 and 117 gives page 4. Tapping the page already selected, as the second row
    // does, sends no change.
    int expectedChanges = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        const int before = indicator->selectedIndex();
        driver.tap(100 + row.x, 110);
        EXPECT_EQ(indicator->selectedIndex(), row.page);
        if (row.page != before) ++expectedChanges;
        EXPECT_EQ(changes, expectedChanges);
    }
    indicator->setSelectedIndex(3);
    driver.advance(FRAME);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{EMPTY, EMPTY, EMPTY, FILLED, EMPTY}));
}

TEST_F(PageIndicatorTest, a_smaller_page_count_clamps_the_selection_and_a_redraw_makes_the_symbols_afresh) {
    indicator->setPageCount(2);
    // Two pages leave 1 as the highest index, so the selection drops from 2 to 1 with one change,
    // before a frame has run.
    EXPECT_EQ(indicator->selectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    driver.advance(FRAME);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{EMPTY, FILLED}));
    made = 0;
    indicator->redraw();
    // Redrawing calls the factories straight away, once for each of the two symbols, instead of
    // waiting for a frame.
    EXPECT_EQ(made, 2);
    indicator->setPageCount(0);
    indicator->setSelectedIndex(4);
    // With no pages the index rests at 0, whatever was asked for.
    EXPECT_EQ(indicator->selectedIndex(), 0);

    std::vector<std::string> reports;
    auto old = KitReport::setSink([&](std::string_view m, bool) { reports.emplace_back(m); });
    indicator->setPageCount(-1);
    KitReport::setSink(old);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(indicator->pageCount(), 0);
}

TEST_F(PageIndicatorTest, a_touch_another_control_claimed_selects_nothing) {
    auto other = std::make_shared<Quad>(1, 1);
    driver.stage().addChild(other);
    // Stage x 200 is 100 within the indicator, on symbol 3, so an unclaimed release here would
    // move the selection from 2.
    driver.touch(1, TouchPhase::Began, 200, 110);
    driver.advance(FRAME);
    // The claim has to come between press and release, because it is at the release that the
    // indicator must find the touch taken.
    ExclusiveTouch::forStage(driver.stage())->claimTouch(1, other);
    driver.touch(1, TouchPhase::Ended, 200, 110);
    driver.advance(FRAME);
    EXPECT_EQ(indicator->selectedIndex(), 2);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace lumi::ui
