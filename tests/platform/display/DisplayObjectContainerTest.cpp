/*
 * Exercises a container's child list, its parent links and the tree events that adding and
 * removing send. Each test builds a small tree of sprites, changes it through the container, and
 * then compares names, indices, parents or a log of events. Helpers turn a child list or an event
 * into strings, so an expectation reads as a plain list of names. Several tests change the tree
 * from inside a running sort or dispatch, where the order of steps matters most. The tests keep
 * their own shared pointers to objects that they look at after removal.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"

using namespace lumi;

namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

std::vector<std::string> names(const DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (const auto& child : c.children()) out.push_back(child->name());
    return out;
}

// Records every tree event that reaches an object, as "type:own" or "type:<target name>".
void record(const std::shared_ptr<DisplayObject>& o, std::vector<std::string>& log) {
    for (auto type : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
        // The listener holds a raw pointer, since a shared one stored in the object's own listener
        // would keep the object alive. The log is captured by reference and must outlive each
        // dispatch that reaches the object.
        DisplayObject* self = o.get();
        o->addEventListener(type, [&log, self, type](Event& e) {
            auto* target = e.targetAs<DisplayObject>();
            // A parent also hears its child's added and removed events, with the child as target.
            // Adding button to screen logs "button added:own" and then "screen added:button".
            log.push_back(self->name() + " " + std::string(type) + ":" + (target == self ? "own" : target->name()));
        });
    }
}

}  // namespace

TEST(DisplayObjectContainerTest, children_keep_order_and_answer_index_queries) {
    auto c = named("c");
    auto a = named("a"), b = named("b"), d = named("d");
    c->addChild(a);
    c->addChild(b);
    // Index 0 pushes the others up by one, so b ends at index 2.
    c->addChildAt(d, 0);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"d", "a", "b"}));
    EXPECT_EQ(c->getChildIndex(b.get()), 2);
    EXPECT_EQ(c->getChildByName("a"), a);
    EXPECT_EQ(c->getChildByName("zz"), nullptr);
    // The index is the child's place in the finished list: with d taken out, a and b remain, and 2
    // puts d behind them.
    c->setChildIndex(d, 2);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"a", "b", "d"}));
    c->swapChildren(a, d);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"d", "b", "a"}));
    c->addChild(d);  // adding again moves to the top
    EXPECT_EQ(names(*c), (std::vector<std::string>{"b", "a", "d"}));
    EXPECT_EQ(c->getChildAt(1), a);
}

TEST(DisplayObjectContainerTest, bad_indices_and_cycles_throw_and_change_nothing) {
    auto root = named("root"), mid = named("mid"), leaf = named("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_THROW(root->getChildAt(5), Error);
    // root holds one child, so 3 lies beyond the end of its list.
    EXPECT_THROW(root->addChildAt(named("x"), 3), Error);
    EXPECT_THROW(root->removeChildAt(-1), Error);
    // root is an ancestor of leaf, so this would close the tree into a ring.
    EXPECT_THROW(leaf->addChild(root), Error);
    EXPECT_THROW(mid->addChild(mid), Error);
    EXPECT_THROW(root->addChild(std::make_shared<Stage>(10, 10)), Error);
    EXPECT_THROW(root->addChild(nullptr), Error);
    // leaf is a grandchild of root, and only a direct child has an index to set.
    EXPECT_THROW(root->setChildIndex(leaf, 0), Error);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"mid"}));
    EXPECT_EQ(leaf->parent(), mid);
}

TEST(DisplayObjectContainerTest, contains_answers_for_every_descendant) {
    auto root = named("root"), mid = named("mid"), leaf = named("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(root->contains(leaf.get()));
    // A container counts as containing itself.
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(mid->contains(root.get()));
}

TEST(DisplayObjectContainerTest, moving_a_child_takes_it_from_its_old_parent) {
    auto a = named("a"), b = named("b"), child = named("child");
    a->addChild(child);
    // No removal is asked for: adding to b is enough to take the child off a's list and point its
    // parent link at b.
    b->addChild(child);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->parent(), b);
}

TEST(DisplayObjectContainerTest, remove_children_takes_an_inclusive_range_and_may_dispose) {
    auto c = named("c");
    std::vector<std::shared_ptr<Sprite>> kids;
    // addChild hands the child back as a base type, hence the cast. The kids vector keeps each
    // sprite alive, so its disposed state can be read after removal.
    for (auto n : {"0", "1", "2", "3", "4"}) kids.push_back(std::static_pointer_cast<Sprite>(c->addChild(named(n))));
    c->removeChildren(1, 2, Dispose::Yes);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"0", "3", "4"}));
    EXPECT_TRUE(kids[1]->isDisposed());
    EXPECT_FALSE(kids[3]->isDisposed());
    // Without arguments the whole list goes, and the children are detached but not disposed.
    c->removeChildren();
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_FALSE(kids[4]->isDisposed());
    EXPECT_EQ(kids[4]->parent(), nullptr);
    c->removeChildren();  // empty: nothing to do
}

TEST(DisplayObjectContainerTest, sort_children_is_stable) {
    auto c = named("c");
    for (auto n : {"b1", "a1", "b2", "a2", "b3"}) c->addChild(named(n));
    // Only the first letter is compared, so a1 and a2 tie, as do b1, b2 and b3, and each group
    // must keep the order in which it was added.
    c->sortChildren([](const DisplayObject& x, const DisplayObject& y) { return x.name()[0] < y.name()[0]; });
    EXPECT_EQ(names(*c), (std::vector<std::string>{"a1", "a2", "b1", "b2", "b3"}));
}

// Comparisons that are no strict weak order, or that throw part-way, over 1 to 300 children:
// every child stays exactly once, linked to its parent; a throwing sort changes nothing.
TEST(DisplayObjectContainerTest, sort_children_survives_any_comparison) {
    using Less = std::function<bool(const DisplayObject&, const DisplayObject&)>;
    struct Row {
        const char* name;
        // Makes a fresh comparison for each run, tied to that run's own call counter.
        std::function<Less(int& calls)> make;
        // Says that the comparison can throw; a run with few comparisons may still finish
        // normally.
        bool throws;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A fixed seed repeats the same number sequence each time the test runs.
    std::mt19937 random(20);
    const std::vector<Row> rows{
        {"random", [&](int&) -> Less { return [&](auto&, auto&) { return random() % 2 == 0; }; }, false},
        {"less or equal", [](int&) -> Less { return [](auto& a, auto& b) { return a.x() <= b.x(); }; }, false},
        {"NaN keys",
         [nan](int&) -> Less {
             return [nan](auto& a, auto& b) {
                 // x runs from 0 to 6, so keys 0, 3 and 6 become NaN. NaN is less than nothing and
                 // nothing is less than it, so 1 and 2 both tie with NaN although 1 < 2, which
                 // breaks the ordering rules.
                 const double ka = static_cast<int>(a.x()) % 3 == 0 ? nan : a.x();
                 const double kb = static_cast<int>(b.x()) % 3 == 0 ? nan : b.x();
                 return ka < kb;
             };
         },
         false},
        {"throws on call 200",
         [](int& calls) -> Less {
             return [&calls](auto& a, auto& b) {
                 if (++calls == 200) throw std::runtime_error("comparison failed");
                 return a.x() > b.x();
             };
         },
         true},
    };
    for (const Row& row : rows) {
        for (int count : {1, 2, 3, 17, 64, 199, 300}) {
            SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(count) + " children");
            auto c = named("c");
            std::vector<DisplayObjectContainer::Child> before;
            for (int i = 0; i < count; ++i) {
                auto child = named("k" + std::to_string(i));
                // Keys repeat every seven children, so the longer lists contain many ties.
                child->setX(i % 7);
                c->addChild(child);
                // Keeps the starting order, and keeps every child alive should the sort lose one.
                before.push_back(child);
            }
            int calls = 0;
            bool threw = false;
            try {
                c->sortChildren(row.make(calls));
            } catch (const std::runtime_error&) {
                threw = true;
            }
            ASSERT_EQ(c->numChildren(), count);
            // The list and the back links are checked separately, as a child could be in the list
            // with a wrong parent.
            for (const auto& child : c->children()) ASSERT_EQ(child->parentPointer(), c.get());
            std::vector<DisplayObjectContainer::Child> after = c->children();
            if (threw) {
                EXPECT_EQ(after, before);
            }
            // A throw is expected only when the sort really reached the 200th comparison; shorter
            // sorts must complete.
            EXPECT_EQ(threw, row.throws && calls >= 200);
            // Ordering both lists by pointer leaves only membership to compare, so a lost or
            // doubled child shows. This must follow the order check above, because it destroys the
            // starting order.
            std::sort(after.begin(), after.end());
            std::sort(before.begin(), before.end());
            EXPECT_EQ(after, before);
        }
    }
}

TEST(DisplayObjectContainerTest, sort_children_keeps_equal_children_in_order_and_refuses_changes) {
    auto c = named("c");
    for (int i = 0; i < 300; ++i) {
        auto child = named(std::to_string(i));
        // Five keys over 300 children give 60 ties for each key.
        child->setX(i % 5);
        c->addChild(child);
    }
    c->sortChildren([](const DisplayObject& a, const DisplayObject& b) { return a.x() < b.x(); });
    for (int i = 1; i < 300; ++i) {
        const auto& prev = *c->getChildAt(i - 1);
        const auto& cur = *c->getChildAt(i);
        // The name is the insertion number, so among equal keys the numbers must rise. This proves
        // stability on a long list.
        ASSERT_TRUE(prev.x() < cur.x() || (prev.x() == cur.x() && std::stoi(prev.name()) < std::stoi(cur.name())));
    }

    // A comparison that removes a child: the sort is refused and nothing is put back.
    auto victim = c->getChildAt(7);
    // victim is a shared pointer, so the child survives its removal and can be looked up
    // afterwards.
    EXPECT_THROW(c->sortChildren([&](const DisplayObject&, const DisplayObject&) {
        victim->removeFromParent();
        return false;
    }),
                 Error);
    EXPECT_EQ(c->numChildren(), 299);
    EXPECT_EQ(c->getChildIndex(victim.get()), -1);
    // An empty function is refused up front, even though no comparison has been made.
    EXPECT_THROW(c->sortChildren(nullptr), Error);
}

TEST(DisplayObjectContainerTest, tree_events_tell_own_changes_from_descendants) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto layer = named("layer"), screen = named("screen"), button = named("button");
    std::vector<std::string> log;
    record(layer, log);
    record(screen, log);
    record(button, log);
    stage->addChild(layer);
    screen->addChild(button);  // off stage: added only
    // layer joins the stage, so it gets both events. screen has no stage yet, so button's arrival
    // is only an added event, heard by button first and then by screen.
    EXPECT_EQ(log, (std::vector<std::string>{"layer added:own", "layer addedToStage:own", "button added:own",
                                             "screen added:button"}));
    log.clear();
    layer->addChild(screen);
    // The added event climbs from screen to layer before the stage news goes down from screen to
    // button. layer was on stage already and gets no second addedToStage.
    EXPECT_EQ(log, (std::vector<std::string>{"screen added:own", "layer added:screen", "screen addedToStage:own",
                                             "button addedToStage:own"}));
    log.clear();
    layer->removeChild(screen);
    // Removal keeps the same order: first the removed event with its climb to the old parent, then
    // removedFromStage down the branch.
    EXPECT_EQ(log, (std::vector<std::string>{"screen removed:own", "layer removed:screen",
                                             "screen removedFromStage:own", "button removedFromStage:own"}));
    EXPECT_FALSE(button->isOnStage());
}

TEST(DisplayObjectContainerTest, a_broadcast_skips_objects_taken_out_by_an_earlier_receiver) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto screen = named("screen"), first = named("first"), second = named("second");
    screen->addChild(first);
    screen->addChild(second);
    std::vector<std::string> log;
    // first is reached before second. By taking second out of the tree it must also stop second's
    // addedToStage, which would otherwise announce a stage that second has left.
    first->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        log.push_back("first");
        second->removeFromParent();
    });
    second->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("second"); });
    stage->addChild(screen);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(DisplayObjectContainerTest, dispose_detaches_disposes_children_and_drops_listeners_after_the_dispatch) {
    auto parent = named("parent"), process = named("process"), child = named("child");
    parent->addChild(process);
    process->addChild(child);
    std::vector<std::string> log;
    process->addEventListener(Event::COMPLETE, [&](Event& e) {
        log.push_back("own completion");
        // The object is taken from the event rather than captured, since a captured shared pointer
        // in its own listener would keep it alive. Disposal happens in mid-dispatch, yet the later
        // listener still runs.
        e.currentTargetAs<DisplayObject>()->removeFromParent(Dispose::Yes);
    });
    process->addEventListener(Event::COMPLETE, [&](Event&) { log.push_back("later listener"); });
    process->dispatchEventWith(Event::COMPLETE);
    EXPECT_EQ(log, (std::vector<std::string>{"own completion", "later listener"}));
    EXPECT_TRUE(process->isDisposed());
    EXPECT_TRUE(child->isDisposed());
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(process->numChildren(), 0);
    EXPECT_FALSE(process->hasEventListener(Event::COMPLETE));
    log.clear();
    // Dispatching on the disposed object is allowed and reaches nobody, as its listeners are gone.
    process->dispatchEventWith(Event::COMPLETE);
    EXPECT_TRUE(log.empty());
}

TEST(DisplayObjectContainerTest, a_child_outliving_its_parent_is_unlinked) {
    auto child = named("child");
    {
        // This is the only owner of parent, so the container is destroyed at the end of the block
        // while child lives on.
        auto parent = named("parent");
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
    // The back link is a raw pointer here, so it would dangle if the dying parent did not clear
    // it.
    EXPECT_EQ(child->parentPointer(), nullptr);
}

TEST(DisplayObjectContainerTest, clip_rect_limits_hits_and_empty_bounds_sit_at_the_origin) {
    auto c = named("c");
    auto q = std::make_shared<Quad>(100, 100);
    c->addChild(q);
    c->setClipRect(Rectangle{0, 0, 50, 50});
    EXPECT_EQ(c->hitTest({10, 10}), q);
    // (60, 60) is inside the 100 x 100 quad but outside the 50 x 50 clip, so the clip alone
    // decides.
    EXPECT_EQ(c->hitTest({60, 60}), nullptr);
    auto empty = named("empty");
    empty->setPosition(7, 8);
    c->addChild(empty);
    // With no content there is nothing to measure, so the result has zero size and sits at the
    // sprite's own position, (7, 8) in c.
    EXPECT_EQ(empty->bounds(c.get()), (Rectangle{7, 8, 0, 0}));
}
