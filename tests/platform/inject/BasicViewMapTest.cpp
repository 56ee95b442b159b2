/*
 * BasicViewMap injects objects of mapped types when they are placed below its root. Adding a
 * branch through FakeDisplay hands it to the map, which fills each matching node and runs its
 * postConstruct() before the added-to-stage handlers. Injection belongs to the object and not to
 * its stay on the stage, so coming back does not repeat it.
 */
#include "platform/inject/BasicViewMap.h"

#include <gtest/gtest.h>

#include "FakeViewTree.h"

using namespace lumi;
using lumi::testing::FakeDisplay;
using lumi::testing::FakeNode;

namespace {

struct Scheduler {
    int processes = 0;
};

// A step of the start-up chain: injected where it is placed, its set-up after that.
struct Step : FakeNode, Injectable {
    explicit Step(std::string n = "step") : FakeNode(std::move(n)) {}
    void inject(Injector& in) override { in.fill(scheduler); }
    void postConstruct() override { ++postConstructs; }
    std::shared_ptr<Scheduler> scheduler;
    // A count and not a flag, so that a second set-up would show.
    int postConstructs = 0;
};

struct ViewMapTest : ::testing::Test {
    FakeDisplay display;
    std::shared_ptr<Injector> injector = Injector::create();
    BasicViewMap<FakeNode> viewMap{injector, display.root};

    void SetUp() override {
        injector->mapSingleton<Scheduler>();
        viewMap.mapType<Step>();
        display.viewMap = &viewMap;
    }
};

TEST_F(ViewMapTest, the_whole_added_subtree_is_injected_before_any_added_to_stage_handler) {
    // A plain holder (not a mapped type) with two steps, the second holding a third.
    auto holder = std::make_shared<FakeNode>("holder");
    auto a = std::make_shared<Step>("a");
    auto b = std::make_shared<Step>("b");
    auto c = std::make_shared<Step>("c");
    // The links are set by hand in both directions. The walk has to pass through the holder, which
    // is not injectable itself, to reach the steps.
    holder->children = {a, b};
    a->parent = holder.get();
    b->parent = holder.get();
    b->children = {c};
    c->parent = b.get();
    std::vector<bool> injectedWhenFirstHandlerRan;
    holder->onAddedToStage.push_back([&] {
        // The handler sits on the top node and asks about c, two levels down. If injection went
        // along with the events node by node, c would still be empty here and the list would hold
        // a false.
        for (auto* s : {a.get(), b.get(), c.get()}) injectedWhenFirstHandlerRan.push_back(s->scheduler != nullptr);
    });
    display.addChild(display.root, holder);
    EXPECT_EQ(injectedWhenFirstHandlerRan, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(c->postConstructs, 1);
}

TEST_F(ViewMapTest, an_object_is_injected_once) {
    auto s = std::make_shared<Step>("s");
    display.addChild(display.root, s);
    display.removeChild(s);
    display.addChild(display.root, s);
    EXPECT_EQ(s->postConstructs, 1);
    // The injector has already injected and set up this one, so placing it must leave the count at
    // 1.
    auto made = injector->instantiate<Step>();
    display.addChild(display.root, made);
    EXPECT_EQ(made->postConstructs, 1);
}

TEST_F(ViewMapTest, objects_outside_the_root_or_of_other_types_are_left_alone) {
    auto outside = std::make_shared<Step>("outside");
    display.addChild(display.stage, outside);
    EXPECT_FALSE(outside->injected());
    // Being Injectable is not enough: without a mapping for its type the object is passed over.
    struct Other : FakeNode, Injectable {
        void inject(Injector&) override { touched = true; }
        bool touched = false;
    };
    auto other = std::make_shared<Other>();
    display.addChild(display.root, other);
    EXPECT_FALSE(other->touched);
    // Takes effect for objects placed from now on.
    viewMap.unmapType<Step>();
    auto later = std::make_shared<Step>("later");
    display.addChild(display.root, later);
    EXPECT_FALSE(later->injected());
}

TEST_F(ViewMapTest, a_child_taken_off_by_an_earlier_injection_is_skipped) {
    // Injected by way of the mapping for its base, Step. Its set-up changes the tree while the map
    // is still working through the same branch.
    struct Remover : Step {
        Remover(FakeDisplay& d, std::shared_ptr<FakeNode> victim) : Step("remover"), display(d), victim(std::move(victim)) {}
        void postConstruct() override { display.removeChild(victim); }
        FakeDisplay& display;
        std::shared_ptr<FakeNode> victim;
    };
    auto holder = std::make_shared<FakeNode>("holder");
    auto victim = std::make_shared<Step>("victim");
    auto remover = std::make_shared<Remover>(display, victim);
    // The order matters: the remover has to come before the victim, so that the victim is already
    // off the tree when its turn comes.
    for (const std::shared_ptr<FakeNode>& n : {std::shared_ptr<FakeNode>(remover), std::shared_ptr<FakeNode>(victim)}) {
        n->parent = holder.get();
        holder->children.push_back(n);
    }
    display.addChild(display.root, holder);
    EXPECT_FALSE(victim->injected());
}

}  // namespace
