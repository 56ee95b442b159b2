/*
 * Checks how a ViewControls finds the controls of a view: by dotted path through the display
 * children, by group name with an optional bracketed index, and by a static search that counts
 * equally named children. The fixture lays it over an empty root sprite and fills one group
 * through mergeControlGroups; a test that needs display children hangs them under the root itself.
 * Results are compared by pointer, so an equal name on the wrong object still fails. The recording
 * console tells a quiet miss from one that was warned about.
 */
#include "screen/view/ViewControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

std::shared_ptr<Sprite> sprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

std::shared_ptr<DisplayObject> leaf(const std::string& name) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setName(name);
    return q;
}

// The result refers to the argument itself, not to a copy. A caller that passes a temporary must
// copy the pointer in the same statement, as "auto a = add(root, sprite("a"))" does; binding it
// with auto& would leave a dangling reference.
template <class C>
const std::shared_ptr<C>& add(const std::shared_ptr<DisplayObjectContainer>& to, const std::shared_ptr<C>& child) {
    to->addChild(child);
    return child;
}

// A view with a group "BuyButton" of three and a few children by name.
class ViewControlsTest : public ::testing::Test {
protected:
    ViewControlsTest() {
        // These leaves are not put under the root, so a lookup that returns one of them must have
        // gone through the group.
        for (int i = 0; i < 3; ++i) buy.push_back(leaf("buy" + std::to_string(i)));
        fill(controls, "BuyButton", buy);
    }

    // Works through the public merge, so a second call with the same group name appends to that
    // group instead of replacing it.
    static void fill(ViewControls& into, const std::string& group, const std::vector<std::shared_ptr<DisplayObject>>& elements) {
        ControlGroups other{{group, elements}};
        into.mergeControlGroups(other);
    }

    std::vector<std::string> warnings() const { return console->lines; }

    // The root and the console must stay declared above the controls, whose initializer uses both;
    // members are built in the order of declaration.
    std::shared_ptr<Sprite> root = sprite("view");
    std::shared_ptr<testing::RecordingConsole> console = std::make_shared<testing::RecordingConsole>();
    ViewControls controls{*root, ViewControls::GroupWarnings::Logged, console};
    std::vector<std::shared_ptr<DisplayObject>> buy;
};

TEST_F(ViewControlsTest, a_dotted_path_walks_direct_children_and_stops_at_what_is_no_container) {
    auto a = add(root, sprite("a"));
    auto b = add(a, sprite("b"));
    auto c = add(b, leaf("c"));
    add(a, leaf("flat"));
    add(root, leaf("c"));  // not a direct child of b's chain
    struct Row {
        const char* path;
        std::shared_ptr<DisplayObject> expected;
    };
    // Each row breaks the walk at a different step: "a.flat.c" meets a quad, which has no
    // children, "a.x.c" a missing name, "a..b" an empty segment. "b.c" fails at its first step
    // because b hangs under a, not under the root. The extra "c" on the root would show up if a
    // failed walk fell back to the last name alone.
    for (const Row& row : std::vector<Row>{{"a.b.c", c},
                                           {"a.b", b},
                                           {"a.flat.c", nullptr},
                                           {"a.x.c", nullptr},
                                           {"a..b", nullptr},
                                           {"", nullptr},
                                           {"b.c", nullptr}}) {
        EXPECT_EQ(controls.getControl(row.path), row.expected) << row.path;
        EXPECT_EQ(controls.hasControl(row.path), row.expected != nullptr) << row.path;
    }
    EXPECT_TRUE(warnings().empty());
}

// Both a grouped element and a display child answer to this name. The bare group name stands for
// element 0, and the child is not reached.
TEST_F(ViewControlsTest, a_group_wins_over_a_direct_child_of_its_name) {
    add(root, leaf("BuyButton"));
    EXPECT_EQ(controls.getControl("BuyButton"), buy[0]);
}

TEST_F(ViewControlsTest, group_references_name_an_element_and_never_warn_through_getControl) {
    auto wholeEmpty = leaf("e");
    auto wholeReversed = leaf("r");
    // These two groups carry brackets in their own names, so the rows below can tell a whole name
    // from a group name with an index.
    fill(controls, "X[]", {wholeEmpty});
    fill(controls, "]X[", {wholeReversed});
    struct Row {
        const char* name;
        std::shared_ptr<DisplayObject> expected;
    };
    // The index text is read leniently: "x" counts as 0 and "1.7" is cut to 1, while 9 and -1 are
    // numbers outside 0 to 2 and give null. "X[]" and "]X[" hold no index and match a group by
    // their whole text.
    for (const Row& row : std::vector<Row>{{"BuyButton[2]", buy[2]},
                                           {"BuyButton[9]", nullptr},
                                           {"BuyButton[x]", buy[0]},
                                           {"BuyButton[1.7]", buy[1]},
                                           {"BuyButton[-1]", nullptr},
                                           {"X[]", wholeEmpty},
                                           {"]X[", wholeReversed},
                                           {"Nothing[1]", nullptr}}) {
        EXPECT_EQ(controls.getControl(row.name), row.expected) << row.name;
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ViewControlsTest, group_lookups_warn_unless_told_not_to_or_the_view_is_silent) {
    EXPECT_EQ(controls.getControlFromGroup("BuyButton", 9), nullptr);
    EXPECT_EQ(controls.getControlFromGroup("Missing", 0), nullptr);
    // The tag form splits the text into name and index first, so it ends in the same range warning
    // as the lookup by number. The upper bound in the message is the last valid index, 2 for three
    // elements.
    EXPECT_EQ(controls.getControlByTag("BuyButton[-1]"), nullptr);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"WARNING Control group BuyButton index 9 not between 0 and 2",
                                                    "WARNING No group named Missing found.",
                                                    "WARNING Control group BuyButton index -1 not between 0 and 2"}));
    console->lines.clear();
    // The third argument silences the warning for this one call; a valid index still returns its
    // element. The emptiness check at the end of the test covers these calls as well as the silent
    // view's.
    EXPECT_EQ(controls.getControlFromGroup("BuyButton", 9, true), nullptr);
    EXPECT_EQ(controls.getControlFromGroup("BuyButton", 1, true), buy[1]);

    auto subRoot = sprite("sub");
    ViewControls silent(*subRoot, ViewControls::GroupWarnings::Silent, console);
    fill(silent, "Game", buy);
    EXPECT_EQ(silent.getControlFromGroup("Game", 3), nullptr);
    EXPECT_EQ(silent.getControlFromGroup("Other", 0), nullptr);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ViewControlsTest, a_silent_view_reads_game_with_empty_brackets_as_a_group_then_as_a_child) {
    auto subRoot = sprite("sub");
    ViewControls silent(*subRoot, ViewControls::GroupWarnings::Silent, console);
    fill(silent, "Game", buy);
    // The child is literally named "Game[]". While no group has that name the lookup falls through
    // to the child; once such a group is filled, the same lookup returns the group's element.
    auto child = add(subRoot, leaf("Game[]"));
    EXPECT_EQ(silent.getControl("Game[2]"), buy[2]);
    EXPECT_EQ(silent.getControl("Game[x]"), buy[0]);
    EXPECT_EQ(silent.getControl("Game[]"), child);
    auto grouped = leaf("g");
    fill(silent, "Game[]", {grouped});
    EXPECT_EQ(silent.getControl("Game[]"), grouped);
}

TEST_F(ViewControlsTest, lengths_and_indexes_of_what_no_group_holds) {
    EXPECT_EQ(controls.getControlGroupLength("BuyButton"), 3);
    EXPECT_EQ(controls.getControlGroupLength("Missing"), 0);
    EXPECT_TRUE(controls.tagHasControls("BuyButton"));
    EXPECT_FALSE(controls.tagHasControls("Missing"));
    // The reverse lookup takes an object and gives its place within its own group, or -1 for an
    // object that is in no group, such as the root.
    EXPECT_EQ(controls.getControlGroupIndex(buy[2].get()), 2);
    EXPECT_EQ(controls.getControlGroupIndex(root.get()), -1);
}

TEST_F(ViewControlsTest, merging_appends_the_others_elements_in_order_at_their_new_places) {
    auto more1 = leaf("m1");
    auto more2 = leaf("m2");
    auto row = leaf("row");
    ControlGroups other{{"BuyButton", {more1, more2}}, {"Row", {row}}, {"Empty", {}}};
    controls.mergeControlGroups(other);
    const ControlGroups& groups = *controls.controlGroups();
    EXPECT_EQ(groups.at("BuyButton"), (std::vector<std::shared_ptr<DisplayObject>>{buy[0], buy[1], buy[2], more1, more2}));
    // The reverse index has to follow the merge: more2 was at 1 in its own group and lands at 3 +
    // 1 = 4 here.
    EXPECT_EQ(controls.getControlGroupIndex(more2.get()), 4);
    EXPECT_EQ(controls.getControlGroupIndex(row.get()), 0);
    EXPECT_EQ(groups.count("Empty"), 0u);  // a group exists only with an element

    // Source and target are the same maps. The merge has to finish and double what was there, so
    // Row goes from one element to two.
    controls.mergeControlGroups(*controls.controlGroups());
    EXPECT_EQ(controls.getControlGroupLength("Row"), 2);
}

TEST_F(ViewControlsTest, clearing_puts_fresh_maps_in_place_of_those_an_earlier_build_filled) {
    // Holding the old map shows that clear swaps in a new one instead of emptying it. The element
    // pushed afterwards through the old pointer must not appear in the view.
    const auto earlier = controls.controlGroups();
    controls.clear();
    (*earlier)["Late"].push_back(leaf("late"));
    EXPECT_EQ(controls.getControlGroupLength("BuyButton"), 0);
    EXPECT_EQ(controls.getControlGroupLength("Late"), 0);
    EXPECT_EQ(controls.getControlGroupIndex(buy[0].get()), -1);
}

TEST_F(ViewControlsTest, the_indexed_search_counts_direct_children_first_then_subtree_by_subtree) {
    auto direct = add(root, leaf("Star"));
    auto box = add(root, sprite("box"));
    auto inner1 = add(box, leaf("Star"));
    auto inner2 = add(box, leaf("Star"));
    auto later = add(root, sprite("later"));
    auto deep = add(later, leaf("Star"));
    struct Row {
        int index;
        std::shared_ptr<DisplayObject> expected;
    };
    // The root's own Star is 0, the two in box are 1 and 2, and the one in later is 3. A negative
    // index is taken as 0, and 4 is past the last match.
    for (const Row& row : std::vector<Row>{{-3, direct}, {0, direct}, {1, inner1}, {2, inner2}, {3, deep}, {4, nullptr}}) {
        EXPECT_EQ(ViewControls::findChild(*root, "Star", row.index), row.expected) << row.index;
    }
}

}  // namespace
}  // namespace lumi
