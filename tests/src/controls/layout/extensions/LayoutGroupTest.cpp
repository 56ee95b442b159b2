// The stacking layout group: measuring, placing along and across its direction, mirrored and
// invisible children, re-placing only when the size was invalid or changed, the inner area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/layout/extensions/LayoutGroup.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace lumi {
namespace {

// The children all start at 0,0, so a position other than that was written by the layout or by the
// test itself.
std::shared_ptr<LayoutGroup> groupOf(int children, double width = 100, double height = 20) {
    auto g = std::make_shared<LayoutGroup>();
    for (int i = 0; i < children; ++i) g->addChild(std::make_shared<Quad>(width, height));
    return g;
}

// Positions come in child order, not from left to right: a reversed row therefore reads 225, 115,
// 5.
std::vector<double> xs(const LayoutGroup& g) {
    std::vector<double> out;
    for (const auto& c : g.children()) out.push_back(c->x());
    return out;
}

std::vector<double> ys(const LayoutGroup& g) {
    std::vector<double> out;
    for (const auto& c : g.children()) out.push_back(c->y());
    return out;
}

// The size check comes first because the loop indexes both vectors by the length of one. ASSERT_EQ
// returns from this helper only, so the calling test goes on after a mismatch.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST(LayoutGroupTest, a_row_is_measured_and_placed_by_its_alignment) {
    // NaN marks a row without a width. It compares unequal even to itself, so the loop below has
    // to ask std::isnan.
    const double none = std::nan("");
    struct Row {
        const char* what;
        std::string align;
        int children;
        double gap, paddingLeft, paddingRight, width;
        bool reverse;
        double contentWidth, measuredWidth;
        std::vector<double> xs;
    };
    // Children are 100 wide. Left: 3 * 100 + 2 * 10 = 320 of content, 330 with the paddings, and
    // steps of 110 from x 5. Flush: 400 - 10 - 300 = 90 is shared by two spaces of 45, so the
    // second child is at 5 + 100 + 45 = 150. Even: 100 is left over, a third of it between
    // neighbours and half of that, 16.67, before the first. Right: 400 - 5 - 320 - 7 = 68. Center:
    // (400 - 320) / 2 = 40, whatever the paddings are.
    const std::vector<Row> rows = {
        {"left, sized to the content", "left", 3, 10, 5, 5, none, false, 320, 330, {5, 115, 225}},
        {"flush leaves the gaps out", "flush", 3, 10, 5, 5, 400, false, 300, 400, {5, 150, 295}},
        {"even", "even", 3, 0, 0, 0, 400, false, 300, 400, {100.0 / 6, 100.0 / 6 + 100 + 100.0 / 3, 100.0 / 6 + 200 + 200.0 / 3}},
        {"flat keeps the gaps", "flat", 3, 10, 5, 5, 400, false, 320, 400, {22.5, 140, 257.5}},
        {"one flush child sits at the padding", "flush", 1, 10, 5, 5, 400, false, 100, 400, {5}},
        {"right leaves both paddings", "right", 3, 10, 7, 5, 400, false, 320, 400, {68, 178, 288}},
        {"center ignores the paddings", "center", 3, 10, 5, 20, 400, false, 320, 400, {40, 150, 260}},
        {"middle is center", "middle", 3, 10, 5, 20, 400, false, 320, 400, {40, 150, 260}},
        {"without a width only left takes a padding", "right", 3, 10, 5, 5, none, false, 320, 330, {0, 110, 220}},
        {"reverse places the last child first", "left", 3, 10, 5, 5, none, true, 320, 330, {225, 115, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto g = groupOf(row.children);
        g->setDirection("horizontal");
        g->setHorizontalAlign(row.align);
        g->setGap(row.gap);
        g->setPaddingLeft(row.paddingLeft);
        g->setPaddingRight(row.paddingRight);
        g->setReverse(row.reverse);
        if (!std::isnan(row.width)) g->setWidth(row.width);
        g->validate();
        // The content width leaves the paddings out. The actual width is the given one, or content
        // plus paddings when none was given: 320 + 5 + 5 = 330.
        EXPECT_DOUBLE_EQ(g->contentWidth(), row.contentWidth);
        EXPECT_DOUBLE_EQ(g->actualWidth(), row.measuredWidth);
        EXPECT_DOUBLE_EQ(g->contentHeight(), 20);
        expectNear(xs(*g), row.xs);
    }
}

TEST(LayoutGroupTest, a_column_is_placed_down_and_across_by_its_alignments) {
    struct Row {
        const char* what;
        std::string horizontal, vertical;
        double height;  // 0: none given
        std::vector<double> xs, ys;
    };
    // Children 40 and 60 wide, 20 high; paddings 4 all round; gap 10; the group 100 wide.
    const std::vector<Row> rows = {
        {"left and top", "left", "top", 0, {4, 4}, {4, 34}},
        {"center across, bottom with a height", "center", "bottom", 100, {30, 20}, {46, 76}},
        {"right across", "right", "top", 0, {56, 36}, {4, 34}},
        {"none across leaves x", "none", "top", 0, {-3, -3}, {4, 34}},
        {"flush down", "left", "flush", 100, {4, 4}, {4, 76}},
        {"even down", "left", "even", 100, {4, 4}, {4 + 13, 4 + 13 + 20 + 26}},
    };
    // Worked from the table: across, center gives (100 - 40) / 2 = 30 and right gives 100 - 4 - 40
    // = 56. Down, top puts the second child at 4 + 20 + 10 = 34, and bottom starts at 100 - 4 - 50
    // = 46. Even has 100 - 8 - 40 = 52 to share, 26 between the two and 13 before the first, hence
    // 17 and 63.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto g = std::make_shared<LayoutGroup>();
        // The odd start of -3 is a value no alignment here produces, so the "none" row can show
        // that x was left untouched.
        g->addChild(std::make_shared<Quad>(40, 20))->setX(-3);
        g->addChild(std::make_shared<Quad>(60, 20))->setX(-3);
        g->setDirection("vertical");
        g->setHorizontalAlign(row.horizontal);
        g->setVerticalAlign(row.vertical);
        g->setGap(10);
        g->setPadding(4);
        g->setWidth(100);
        if (row.height != 0) g->setHeight(row.height);
        g->validate();
        expectNear(xs(*g), row.xs);
        expectNear(ys(*g), row.ys);
        EXPECT_DOUBLE_EQ(g->contentWidth(), 60);
        // Flush and even work out their own spacing, so the gap of 10 is not counted: 2 * 20 = 40
        // against 2 * 20 + 10 = 50.
        const bool spread = row.vertical == "flush" || row.vertical == "even";
        EXPECT_DOUBLE_EQ(g->contentHeight(), spread ? 40 : 50);
    }
}

TEST(LayoutGroupTest, mirrored_children_are_placed_by_their_positive_size) {
    auto g = std::make_shared<LayoutGroup>();
    auto mirrored = std::make_shared<Quad>(100, 20);
    mirrored->setPivot(10, 0);
    mirrored->setScaleX(-1);
    g->addChild(mirrored);
    // A kit control with a negative scale reports a negative width.
    auto control = std::make_shared<LayoutGroup>();
    control->addChild(std::make_shared<Quad>(50, 30));
    control->setScaleY(-1);
    g->addChild(control);
    g->setDirection("vertical");
    g->setPaddingLeft(5);
    g->validate();
    // With pivot 10 and scale -1 the quad is drawn from x - 90 to x + 10. At x = 95 its left edge
    // is therefore at 5, exactly the left padding.
    EXPECT_DOUBLE_EQ(mirrored->x(), 5 - 10 + 100) << "paddingLeft + px + w";
    EXPECT_DOUBLE_EQ(g->contentWidth(), 100);
    EXPECT_DOUBLE_EQ(g->contentHeight(), 50);
    // Flipped about its top, the control is drawn upwards from its y. At 50 it fills 20 to 50,
    // right below the first child, which is 20 high.
    EXPECT_DOUBLE_EQ(control->y(), 20 + 30) << "position + h with a negative y scale";
}

TEST(LayoutGroupTest, a_child_scaled_down_is_no_mirror_and_an_empty_group_is_its_paddings) {
    for (const char* direction : {"horizontal", "vertical"}) {
        SCOPED_TRACE(direction);
        auto g = std::make_shared<LayoutGroup>();
        auto half = std::make_shared<Quad>(40, 40);
        half->setScale(0.5);
        g->addChild(half);
        g->setDirection(direction);
        g->setPadding(3);
        g->validate();
        EXPECT_DOUBLE_EQ(half->x(), 3);
        EXPECT_DOUBLE_EQ(half->y(), 3);
        // The scaled width counts: 40 * 0.5 = 20, plus 3 on either side.
        EXPECT_DOUBLE_EQ(g->actualWidth(), 26);

        auto empty = std::make_shared<LayoutGroup>();
        empty->setDirection(direction);
        // The gap must not show up in the sizes below: counting children minus one would give -1
        // gaps here and a content of -10.
        empty->setGap(10);
        empty->setPadding(3);
        empty->validate();
        EXPECT_DOUBLE_EQ(empty->contentWidth(), 0);
        EXPECT_DOUBLE_EQ(empty->contentHeight(), 0);
        EXPECT_DOUBLE_EQ(empty->actualWidth(), 6);
        EXPECT_DOUBLE_EQ(empty->actualHeight(), 6);
    }
}

TEST(LayoutGroupTest, invisible_children_count_unless_skipped_and_none_keeps_positions) {
    auto g = groupOf(3);
    g->getChildAt(1)->setVisible(false);
    g->setDirection("horizontal");
    g->setGap(10);
    g->validate();
    EXPECT_EQ(g->numVisibleChildren(), 3);
    expectNear(xs(*g), {0, 110, 220});
    g->setSkipInvisible(true);
    g->setGap(0);
    g->validate();
    EXPECT_EQ(g->numVisibleChildren(), 2);
    // The hidden middle child takes no room, so the third follows the first directly at 0 + 100.
    // If it still counted, this would be 200.
    EXPECT_DOUBLE_EQ(g->getChildAt(2)->x(), 100);

    auto free = std::make_shared<LayoutGroup>();
    free->addChild(std::make_shared<Quad>(20, 20))->setPosition(10, 10);
    auto second = std::make_shared<Quad>(20, 20);
    second->setPivot(5, 5);
    free->addChild(second)->setPosition(50, 30);
    free->setPadding(3);
    EXPECT_DOUBLE_EQ(free->padding(), 3);
    // Reading the content size does not measure: until the first validate() it stays NaN.
    EXPECT_TRUE(std::isnan(free->contentWidth()));
    EXPECT_TRUE(std::isnan(free->contentHeight()));
    free->validate();
    EXPECT_DOUBLE_EQ(free->getChildAt(0)->x(), 10) << "direction none places nothing";
    // Without a direction the content is the box around the children. The second one's pivot
    // shifts it to 45..65 across and 25..45 down, so the box runs from 10 to 65 and from 10 to 45,
    // which is 55 by 35. The paddings then add 6 each way.
    EXPECT_DOUBLE_EQ(free->contentWidth(), 55);
    EXPECT_DOUBLE_EQ(free->contentHeight(), 35);
    EXPECT_DOUBLE_EQ(free->actualWidth(), 61);
    EXPECT_DOUBLE_EQ(free->actualHeight(), 41);
}

TEST(LayoutGroupTest, children_are_placed_again_only_when_the_size_was_invalid_or_changed) {
    auto g = groupOf(3);
    g->setDirection("horizontal");
    g->setSize(400, 50);
    g->validate();
    expectNear(xs(*g), {0, 100, 200});

    // A new alignment on its own does not move the children. It waits until something also changes
    // or invalidates the size, as the gap does below.
    g->setHorizontalAlign("right");
    g->validate();
    expectNear(xs(*g), {0, 100, 200});  // the size stayed: nothing re-placed
    g->setGap(1);
    g->validate();
    // The pending right alignment now applies: content is 300 + 2 * 1 = 302, so the row starts at
    // 400 - 302 = 98 and steps by 101.
    expectNear(xs(*g), {98, 199, 300});

    // The remaining children keep their places after a removal until something else marks the
    // size, while adding a child does so at once.
    g->removeChildAt(0);
    EXPECT_FALSE(g->isInvalid()) << "removing marks nothing";
    g->addChild(std::make_shared<Quad>(10, 10));
    EXPECT_TRUE(g->isInvalid("size"));
    g->forceValid();
    EXPECT_FALSE(g->isInvalid());

    auto grows = groupOf(2);
    grows->setDirection("horizontal");
    grows->validate();
    // Three changes meet here: an alignment that places nothing special, a child moved by hand to
    // 7, and a padding that takes the width from 200 to 204. The last one forces the placing,
    // which starts at 0 because only "left" adds the padding.
    grows->setHorizontalAlign("none");
    grows->getChildAt(0)->setX(7);
    grows->setPaddingLeft(4);
    grows->validate();
    EXPECT_DOUBLE_EQ(grows->actualWidth(), 204) << "the padding changed the size";
    EXPECT_DOUBLE_EQ(grows->getChildAt(0)->x(), 0) << "so the children were placed again";

    auto alone = groupOf(2);
    alone->setDirection("horizontal");
    alone->setLeaveChildrenAlone(true);
    alone->getChildAt(1)->setX(33);
    alone->validate();
    EXPECT_DOUBLE_EQ(alone->getChildAt(1)->x(), 33);
    // The width is the sum of the children, 2 * 100, and not their extent, so the child moved to
    // 33 does not alter it.
    EXPECT_DOUBLE_EQ(alone->actualWidth(), 200) << "measured all the same";
}

TEST(LayoutGroupTest, the_inner_bounds_are_the_free_area_in_the_target_space) {
    auto parent = std::make_shared<Sprite>();
    auto g = groupOf(3);
    parent->addChild(g);
    g->setDirection("horizontal");
    g->setGap(10);
    g->setPadding(5);
    g->setScale(2);
    g->setSize(800, 200);  // in the parent's units: 400 by 100 of its own
    g->setPosition(100, 0);
    const Rectangle own = g->getInnerBounds(g.get());
    EXPECT_DOUBLE_EQ(g->contentWidth(), 320) << "measured first";
    // Of the 400 by 100 in its own units, the row leaves 70 across after both paddings, and the
    // height loses 5 at top and bottom.
    EXPECT_EQ(own, (Rectangle{5, 5, 400 - 5 - 320 - 5, 90}));
    Rectangle out;
    g->getInnerBounds(parent.get(), &out);
    // The same area in the parent's space is doubled by the scale and moved by the position: x is
    // 100 + 2 * 5 = 110, the width 2 * 70 = 140 and the height 2 * 90 = 180.
    EXPECT_EQ(out, (Rectangle{110, 10, 140, 180}));
}

}  // namespace
}  // namespace lumi
