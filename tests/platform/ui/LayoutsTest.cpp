/*
 * Checks the arithmetic of the anchor and linear layouts with children of fixed measured sizes. No
 * stage is involved: the group is validated directly, which measures the children, places them
 * and, where it has no explicit size, sizes the group from them. The helpers build a child and its
 * anchor data in one expression, and the expected numbers follow from the sizes, gaps, paddings
 * and offsets written in each test.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "ProbeControl.h"

namespace lumi::ui {
namespace {

using testing::ProbeControl;

// Without layout data the child carries no anchors, which is how the linear layouts use it.
std::shared_ptr<ProbeControl> item(double w, double h, std::shared_ptr<AnchorLayoutData> data = nullptr) {
    auto c = std::make_shared<ProbeControl>();
    c->measuredW = w;
    c->measuredH = h;
    if (data) c->setLayoutData(data);
    return c;
}

std::shared_ptr<AnchorLayoutData> anchors(double top, double right, double bottom, double left) {
    return std::make_shared<AnchorLayoutData>(top, right, bottom, left);
}

class AnchorLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The explicit size gives edges, centres and percentages a fixed frame to refer to.
        group->setLayout(std::make_shared<AnchorLayout>());
        group->setSize(1280, 720);
    }
    void lay() { group->validate(); }
    std::shared_ptr<LayoutGroup> group = std::make_shared<LayoutGroup>();
    static constexpr double N = AnchorLayoutData::NONE;
};

// Centring gives (1280 - 100) / 2 = 590 and (720 - 40) / 2 = 340, and the offsets are added to
// that: 630 and 320. Percentages are taken of the group, so 50 and 25 become 640 and 180. From the
// right and bottom, 1280 - 10 - 100 = 1170 and 720 - 5 - 40 = 675.
TEST_F(AnchorLayoutTest, edges_centres_and_percentages_place_and_size_the_children) {
    struct Row {
        double top, right, bottom, left, hCenter, vCenter, pW, pH;
        double x, y, w, h;
    } rows[] = {
        {0, 0, 0, 0, N, N, N, N, 0, 0, 1280, 720},
        {N, N, N, N, 0, 0, N, N, 590, 340, 100, 40},     // centred
        {N, N, N, N, 40, -20, N, N, 630, 320, 100, 40},  // centre offsets
        {N, N, N, N, N, N, 50, 25, 0, 0, 640, 180},      // percentages
        {N, 10, 5, N, N, N, N, N, 1170, 675, 100, 40},   // from the right and bottom
        {20, N, N, 30, N, N, 50, N, 30, 20, 640, 40},
    };
    for (const auto& r : rows) {
        auto d = anchors(r.top, r.right, r.bottom, r.left);
        d->setHorizontalCenter(r.hCenter);
        d->setVerticalCenter(r.vCenter);
        d->setPercentWidth(r.pW);
        d->setPercentHeight(r.pH);
        auto c = item(100, 40, d);
        group->addChild(c);
        lay();
        EXPECT_EQ(c->x(), r.x) << r.x;
        EXPECT_EQ(c->y(), r.y) << r.y;
        EXPECT_EQ(c->width(), r.w) << r.x;
        EXPECT_EQ(c->height(), r.h) << r.x;
        // Each row is laid out with a single child in the group.
        c->removeFromParent();
    }
}

TEST_F(AnchorLayoutTest, an_edge_can_be_measured_from_a_sibling_and_a_cycle_is_reported_not_looped) {
    auto first = item(100, 40, anchors(10, N, N, 10));
    auto d = anchors(5, N, N, 20);
    d->setTopAnchor(first);
    d->setLeftAnchor(first);
    auto second = item(50, 50, d);
    group->addChild(second);  // placed after its anchor whatever the order
    group->addChild(first);
    lay();
    // The first child ends at x 10 + 100 = 110 and y 10 + 40 = 50, and the distances of 20 and 5
    // are counted from there.
    EXPECT_EQ(second->x(), 130);
    EXPECT_EQ(second->y(), 55);

    std::vector<std::string> warnings;
    auto old = KitReport::setSink([&](std::string_view m, bool) { warnings.emplace_back(m); });
    auto a = anchors(N, N, N, 1);
    auto b = anchors(N, N, N, 2);
    auto ca = item(10, 10, a), cb = item(10, 10, b);
    // Each of the two takes its left edge from the other, so neither can be placed first. One
    // warning is expected for the pair, not one per child.
    a->setLeftAnchor(cb);
    b->setLeftAnchor(ca);
    group->addChild(ca);
    group->addChild(cb);
    lay();
    // Put back before the local vector, which the sink writes to, goes out of scope.
    KitReport::setSink(std::move(old));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnchorLayoutTest, a_change_of_layout_data_lays_the_group_out_again) {
    auto d = anchors(N, N, N, 10);
    auto c = item(100, 40, d);
    group->addChild(c);
    lay();
    EXPECT_EQ(c->x(), 10);
    d->setLeft(50);
    // The change reaches the group through the child's data alone, before any validation.
    EXPECT_TRUE(group->isInvalid("layout"));
    lay();
    EXPECT_EQ(c->x(), 50);
}

TEST(AnchorLayoutMeasureTest, without_an_explicit_size_the_group_measures_what_its_children_need) {
    auto group = std::make_shared<LayoutGroup>();
    group->setLayout(std::make_shared<AnchorLayout>());
    group->addChild(item(100, 40, anchors(10, 20, AnchorLayoutData::NONE, 30)));
    auto plain = std::make_shared<Quad>(60, 60);
    plain->setPosition(200, 5);
    group->addChild(plain);
    group->validate();
    // The anchored child needs 30 + 100 + 20 = 150 by 10 + 40 = 50. The plain quad, which has no
    // layout data, reaches 200 + 60 = 260 and 5 + 60 = 65, and the larger value counts on each
    // axis.
    EXPECT_EQ(group->width(), 260);
    EXPECT_EQ(group->height(), 65);
}

TEST(LinearLayoutTest, a_horizontal_row_has_gaps_paddings_and_aligns_across_and_along) {
    auto group = std::make_shared<LayoutGroup>();
    auto layout = std::make_shared<HorizontalLayout>();
    layout->setGap(10);
    layout->setPadding(5);
    layout->setVerticalAlign(VerticalAlign::Middle);
    group->setLayout(layout);
    auto a = item(100, 20), b = item(100, 40), c = item(100, 30);
    for (auto& i : {a, b, c}) group->addChild(i);
    group->validate();
    // Three times 100, two gaps of 10 and two paddings of 5 make 330. The tallest child sets the
    // height: 40 + 10 = 50.
    EXPECT_EQ(group->width(), 330);
    EXPECT_EQ(group->height(), 50);
    EXPECT_EQ(a->x(), 5);
    EXPECT_EQ(b->x(), 115);
    EXPECT_EQ(c->x(), 225);
    // Centred in the inner height of 40: 5 + (40 - 20) / 2 = 15. The tallest child fills that
    // height and stays at the padding.
    EXPECT_EQ(a->y(), 15);
    EXPECT_EQ(b->y(), 5);
    layout->setHorizontalAlign(HorizontalAlign::Center);
    group->setWidth(430);
    group->validate();
    // The group is 100 wider than the row needs, and half of that shifts the start from 5 to 55.
    EXPECT_EQ(a->x(), 55) << "the row moves as a whole in a wider group";
    layout->setVerticalAlign(VerticalAlign::Justify);
    group->validate();
    // Justify stretches the child from 20 to the inner height of 40.
    EXPECT_EQ(a->height(), 40);
    EXPECT_EQ(a->y(), 5);
}

TEST(LinearLayoutTest, a_vertical_column_stacks_from_the_top_and_a_mirrored_child_takes_its_room) {
    auto group = std::make_shared<LayoutGroup>();
    auto layout = std::make_shared<VerticalLayout>();
    layout->setGap(4);
    layout->setPaddingTop(2);
    layout->setHorizontalAlign(HorizontalAlign::Right);
    group->setLayout(layout);
    auto a = item(50, 10), b = item(80, 20);
    b->setScaleX(-1);
    group->addChild(a);
    group->addChild(b);
    group->validate();
    EXPECT_EQ(a->y(), 2);
    // Padding 2, the first child's 10 and the gap of 4 give 16; the second child's 20 brings the
    // height to 36.
    EXPECT_EQ(b->y(), 16);
    EXPECT_EQ(group->width(), 80);
    // Aligned right in the width of 80 set by the wider child: 80 - 50 = 30.
    EXPECT_EQ(a->x(), 30);
    // At scale -1 the child extends to the left of its origin, so x has to be 80 for it to cover 0
    // to 80.
    EXPECT_EQ(b->x(), 80) << "a mirrored child is placed by its left edge";
    EXPECT_EQ(group->height(), 36);
}

}  // namespace
}  // namespace lumi::ui
