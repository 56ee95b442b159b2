/*
 * Fills a video poker paytable from machine specs and checks its rows, prizes, bet markers and
 * highlight. The bed builds the display tree a layout would give and keeps its own pointers to the
 * rows, so tests can inspect a row even after the table has dropped it. Specs come from a small
 * helper, go in through setPaytable together with a multiplier, and the results are read from the
 * labels and fake odometers. The first fill fixes how many rows remain, and later fills and
 * highlight calls work within that number.
 */
#include "tables/layout/extensions/VideoPokerPaytable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/layout/extensions/Label.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "src/controls/support/FakeOdometer.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"

namespace lumi {
namespace {

using testing::FakeOdometer;

template <typename T>
std::shared_ptr<T> named(std::shared_ptr<T> object, const std::string& name) {
    object->setName(name);
    return object;
}

// A paytable as a machine's layout makes it: "Frame" holds "RuleLines" at y 20 with `rows`
// rows 30 apart (each a holder of "Name", then five odometers), "Highlight" and
// "ActiveBetBackground" with five "ActiveBet" markers and a glow that is none of them.
struct PaytableBed {
    // The tree is finished before the table goes on the stage in the last step, so the parts are
    // in place when it arrives there.
    explicit PaytableBed(int rows = 5) {
        auto frame = named(std::make_shared<Sprite>(), "Frame");
        ruleLines = named(std::make_shared<Sprite>(), "RuleLines");
        ruleLines->setY(20);
        for (int r = 0; r < rows; ++r) {
            auto row = named(std::make_shared<Sprite>(), "Row" + std::to_string(r));
            row->setY(30.0 * r);
            // The label sits one level down, which makes the holder child 0 of a row and the
            // odometers children 1 to 5. The readers below rely on that order.
            auto holder = std::make_shared<Sprite>();
            holder->addChild(named(std::make_shared<Label>(), "Name"));
            row->addChild(holder);
            for (int c = 0; c < 5; ++c) row->addChild(std::make_shared<FakeOdometer>());
            ruleLines->addChild(row);
            layoutRows.push_back(row);
        }
        frame->addChild(ruleLines);
        frame->addChild(named(std::make_shared<Quad>(300, 30), "Highlight"));
        auto background = named(std::make_shared<Sprite>(), "ActiveBetBackground");
        // The glow comes first, so a marker's child index is not its number: the first "ActiveBet"
        // is child 1. Markers have to be told apart by name.
        background->addChild(named(std::make_shared<Quad>(10, 10), "Glow"));
        for (int c = 0; c < 5; ++c) background->addChild(named(std::make_shared<Quad>(60, 300), "ActiveBet"));
        frame->addChild(background);
        table->addChild(frame);
        stage->addChild(table);
    }

    // Entries keep the order given, which is the order they land in the rows. Pay lists may have
    // different lengths.
    static std::shared_ptr<VideoPokerSpec> machine(std::vector<std::pair<std::string, std::vector<int32_t>>> rows) {
        auto spec = std::make_shared<VideoPokerSpec>();
        for (auto& [desc, pay] : rows) {
            auto entry = std::make_shared<VideoPokerPaytableEntry>();
            entry->desc = desc;
            entry->pay = pay;
            spec->paytable.push_back(entry);
        }
        return spec;
    }
    // Reads the row the bed made, not the table's list, and needs its holder and label in place:
    // the casts are not checked, so a row emptied by a test must not be read.
    std::string name(int row) const {
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(layoutRows[row]->getChildAt(0));
        return std::dynamic_pointer_cast<Label>(holder->getChildAt(0))->text();
    }
    // Starts at 1 to step over the holder. The result is as long as the row has odometers, so a
    // row cut down to three gives three values.
    std::vector<double> prizes(int row) const {
        std::vector<double> values;
        for (int c = 1; c < layoutRows[row]->numChildren(); ++c)
            values.push_back(std::dynamic_pointer_cast<FakeOdometer>(layoutRows[row]->getChildAt(c))->value());
        return values;
    }
    std::vector<bool> markersShown() const {
        std::vector<bool> shown;
        for (const auto& marker : table->activeBetMarkers()) shown.push_back(marker->visible());
        return shown;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<VideoPokerPaytable> table = std::make_shared<VideoPokerPaytable>();
    std::shared_ptr<Sprite> ruleLines;
    // Holds shared ownership of the rows in layout order, including those the table later lets go.
    std::vector<std::shared_ptr<Sprite>> layoutRows;
};

TEST(VideoPokerPaytableTest, at_start_the_highlight_is_hidden_and_the_first_coin_marker_shown) {
    PaytableBed bed;
    // Asserted rather than expected, because front() below needs a list that is not empty.
    ASSERT_EQ(bed.table->activeBetMarkers().size(), 5u) << "the glow is not a marker";
    EXPECT_FALSE(bed.table->highlight()->visible());
    EXPECT_TRUE(bed.table->activeBetMarkers().front()->visible());
}

TEST(VideoPokerPaytableTest, the_active_bet_shows_only_its_marker_and_none_outside_the_markers) {
    PaytableBed bed;
    struct Row {
        // Coins count from 1: 3 coins light the marker at index 2. 0, 6 and -1 fall outside the
        // five markers and light none.
        int32_t coins;
        std::vector<bool> shown;
    };
    for (const Row& row : std::vector<Row>{{3, {false, false, true, false, false}},
                                           {1, {true, false, false, false, false}},
                                           {5, {false, false, false, false, true}},
                                           {0, {false, false, false, false, false}},
                                           {6, {false, false, false, false, false}},
                                           {-1, {false, false, false, false, false}}}) {
        SCOPED_TRACE(row.coins);
        // The same table takes each bet in turn, so the previous marker has to go out as well as
        // the new one come on.
        bed.table->setActiveBetLine(row.coins);
        EXPECT_EQ(bed.markersShown(), row.shown);
    }
}

TEST(VideoPokerPaytableTest, a_fill_writes_names_and_prizes_and_drops_the_rows_the_machine_lacks) {
    PaytableBed bed;
    // Taken before the fill, so the row outlives its removal and can be asked whether it was
    // disposed.
    auto dropped = bed.layoutRows[3];
    const auto spec = PaytableBed::machine(
        {{"ROYAL FLUSH", {250, 500, 750, 1000, 4000}}, {"STRAIGHT FLUSH", {50, 100, 150, 200, 250}}, {"JACKS OR BETTER", {1, 2, 3}}});
    bed.table->setPaytable(spec, 100);
    EXPECT_EQ(bed.name(0), "ROYAL FLUSH");
    // Each prize is the pay times the second argument: 250 * 100 = 25000 up to 4000 * 100 =
    // 400000.
    EXPECT_EQ(bed.prizes(0), (std::vector<double>{25000, 50000, 75000, 100000, 400000}));
    EXPECT_EQ(bed.name(2), "JACKS OR BETTER");
    // Three pays reach three odometers. The last two are not written and still stand at 0.
    EXPECT_EQ(bed.prizes(2), (std::vector<double>{100, 200, 300, 0, 0})) << "a shorter pay list leaves the rest";
    ASSERT_EQ(bed.table->rows().size(), 3u);
    EXPECT_TRUE(dropped->isDisposed());
    EXPECT_FALSE(dropped->parent());

    bed.table->setPaytable(spec, 250);
    // The same spec with another multiplier overwrites the earlier prizes: 50 * 250 = 12500.
    EXPECT_EQ(bed.prizes(1), (std::vector<double>{12500, 25000, 37500, 50000, 62500})) << "a later fill refills the rest";
    EXPECT_EQ(bed.table->rows().size(), 3u);

    // Five entries now meet three rows, so "D" and "E" have nowhere to go and "C" lands in the
    // last one with 3 * 10 = 30.
    bed.table->setPaytable(PaytableBed::machine({{"A", {1}}, {"B", {2}}, {"C", {3}}, {"D", {4}}, {"E", {5}}}), 10);
    EXPECT_EQ(bed.table->rows().size(), 3u) << "rows once dropped do not come back";
    EXPECT_EQ(bed.name(2), "C");
    EXPECT_EQ(bed.prizes(2)[0], 30);
}

TEST(VideoPokerPaytableTest, more_machine_rows_than_layout_rows_fill_those_there_are) {
    PaytableBed bed(2);
    bed.table->setPaytable(PaytableBed::machine({{"A", {1}}, {"B", {2}}, {"C", {3}}}), 5);
    EXPECT_EQ(bed.table->rows().size(), 2u);
    EXPECT_EQ(bed.name(1), "B");
    EXPECT_EQ(bed.prizes(1)[0], 10);
}

TEST(VideoPokerPaytableTest, rows_short_of_odometers_or_of_every_part_take_what_they_can_hold) {
    PaytableBed bed(3);
    // Row 0 keeps three odometers, row 1 only its name, row 2 nothing at all.
    for (int c = 0; c < 2; ++c) bed.layoutRows[0]->removeChildAt(bed.layoutRows[0]->numChildren() - 1);
    // Removes from child 1 to the end, which leaves the holder with the name.
    bed.layoutRows[1]->removeChildren(1);
    bed.layoutRows[2]->removeChildren();
    bed.table->setPaytable(PaytableBed::machine({{"A", {1, 2, 3, 4, 5}}, {"B", {6, 7}}, {"C", {8}}}), 10);
    // Five pays meet three odometers, so the fourth and fifth are passed over.
    EXPECT_EQ(bed.prizes(0), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(bed.name(0), "A");
    EXPECT_EQ(bed.name(1), "B") << "a row of a name alone still shows it";
    // The emptied row still counts: rows are dropped for lack of a machine entry, not for lack of
    // parts.
    EXPECT_EQ(bed.table->rows().size(), 3u);
}

TEST(VideoPokerPaytableTest, the_highlight_moves_onto_a_row_present_and_ignores_others) {
    PaytableBed bed;
    // Three entries leave rows 0 to 2, which are the indexes the highlight accepts.
    bed.table->setPaytable(PaytableBed::machine({{"A", {1}}, {"B", {2}}, {"C", {3}}}), 1);
    struct Row {
        int32_t row;
        bool shown;
        double y;
    };
    // Rows at 0, 30 and 60 inside "RuleLines" at y 20.
    for (const Row& row : std::vector<Row>{{1, true, 50}, {3, true, 50}, {-1, true, 50}, {0, true, 20}, {2, true, 80}}) {
        SCOPED_TRACE(row.row);
        bed.table->setHighlightIndex(row.row);
        EXPECT_EQ(bed.table->highlight()->visible(), row.shown);
        // The highlight lies in "Frame" beside "RuleLines", so the container's offset is added to
        // the row's: 20 + 30 * 1 = 50. Indexes 3 and -1 follow row 1 and leave the highlight where
        // it was, still visible.
        EXPECT_DOUBLE_EQ(bed.table->highlight()->y(), row.y);
    }
    bed.table->hideHighlight();
    EXPECT_FALSE(bed.table->highlight()->visible());
    // Called while the highlight is hidden, to show that an ignored index does not bring it back.
    // The layout had a row 4, but the fill removed it.
    bed.table->setHighlightIndex(4);
    EXPECT_FALSE(bed.table->highlight()->visible()) << "a dropped row is outside";
}

TEST(VideoPokerPaytableTest, a_table_without_its_parts_takes_every_call) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto table = std::make_shared<VideoPokerPaytable>();
    stage->addChild(table);
    table->setPaytable(PaytableBed::machine({{"A", {1}}}), 1);
    // A missing spec is accepted too, not just missing parts.
    table->setPaytable(nullptr, 1);
    table->setActiveBetLine(1);
    table->setHighlightIndex(0);
    table->hideHighlight();
    EXPECT_TRUE(table->rows().empty());
}

}  // namespace
}  // namespace lumi
