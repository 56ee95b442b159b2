/*
 * Covers the listener that ties the events of a real display tree to a ViewMap and a MediatorMap.
 * What is added below the root is injected and gets its mediators before its own added-to-stage
 * handlers run, and leaving the stage removes the mediators. Injection needs just the root, while
 * mediators also need that root to be on the stage. A shared Journal records set-up, registration
 * and removal in one order for the tests to compare.
 */
#include "platform/inject/ContextViewListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/DestructionQueue.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/inject/ViewMediator.h"

using namespace lumi;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

// A step placed by plain construction: injected where it is placed.
struct Step : Sprite, Injectable {
    void inject(Injector& in) override { in.fill(journal); }
    // Writes through the injected journal, so it depends on inject() having run first.
    void postConstruct() override { journal->lines.push_back("postConstruct " + name()); }
    std::shared_ptr<Journal> journal;
};

struct LobbyView : Sprite {};

struct LobbyMediator : ViewMediator<LobbyView> {
    void inject(Injector& in) override {
        ViewMediator::inject(in);
        in.fill(journal);
    }
    void onRegister() override {
        registered = true;
        // The journal is filled by inject(), which must therefore come before registration.
        journal->lines.push_back("register");
    }
    void onRemove() override { journal->lines.push_back("remove"); }
    std::shared_ptr<Journal> journal;
    bool registered = false;
};

struct ContextViewListenerTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    ViewMap viewMap{injector, root};
    MediatorMap mediatorMap{injector, root};
    // Holds pointers to both maps. As the last member it is destroyed first, before the maps it
    // points to.
    ContextViewListener listener{root, &viewMap, &mediatorMap};

    void SetUp() override {
        // The root joins the stage before the mappings exist. Nothing is missed, as it has no
        // children yet.
        stage->addChild(root);
        injector->mapInstance(journal);
        viewMap.mapType<Step>();
        mediatorMap.map<LobbyView, LobbyMediator>();
    }

    // The name is set before the step is placed, because postConstruct() writes it to the journal.
    std::shared_ptr<Step> step(const std::string& name) {
        auto s = std::make_shared<Step>();
        s->setName(name);
        return s;
    }
};

TEST_F(ContextViewListenerTest, mediator_is_created_injected_and_registered_before_the_views_own_added_to_stage_handler) {
    auto view = std::make_shared<LobbyView>();
    bool readyInHandler = false;
    // Runs as the view's own handler, by which time the mediator must be registered, filled and
    // tied to this view.
    view->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        auto m = std::dynamic_pointer_cast<LobbyMediator>(mediatorMap.mediatorOf(view));
        readyInHandler = m && m->registered && m->journal && m->view() == view;
    });
    bool goneInHandler = false;
    // Leaving follows the same rule: the map has dropped the mediator before the view's own
    // handler hears of the removal.
    view->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { goneInHandler = !mediatorMap.hasMediator(view); });
    root->addChild(view);
    EXPECT_TRUE(readyInHandler);
    root->removeChild(view);
    EXPECT_TRUE(goneInHandler);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"register", "remove"}));
}

TEST_F(ContextViewListenerTest, the_view_map_injects_the_whole_added_subtree_before_any_added_to_stage_handler) {
    // A plain holder whose children are steps, one of them holding another.
    auto holder = std::make_shared<Sprite>();
    auto a = step("a");
    auto b = step("b");
    auto c = step("c");
    holder->addChild(a);
    holder->addChild(b);
    b->addChild(c);
    std::vector<std::string> seenByFirstHandler;
    // The same handler goes on all four nodes, so the test need not know which hears the event
    // first. The flag lets the earliest one alone copy the journal.
    bool first = true;
    for (const std::shared_ptr<DisplayObject>& n : {std::shared_ptr<DisplayObject>(holder), std::shared_ptr<DisplayObject>(a),
                                                    std::shared_ptr<DisplayObject>(b), std::shared_ptr<DisplayObject>(c)}) {
        n->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
            if (!first) return;
            first = false;
            seenByFirstHandler = journal->lines;
        });
    }
    root->addChild(holder);
    // All three lines are present at the first event, with b ahead of its child c.
    EXPECT_EQ(seenByFirstHandler, (std::vector<std::string>{"postConstruct a", "postConstruct b", "postConstruct c"}));
}

TEST_F(ContextViewListenerTest, under_a_root_off_the_stage_injection_comes_first_and_mediators_with_the_stage) {
    // Undoes the placing done in SetUp, so the nodes below join a root that has no stage.
    root->removeFromParent();
    auto s = step("s");
    auto view = std::make_shared<LobbyView>();
    root->addChild(s);
    root->addChild(view);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"postConstruct s"}));
    EXPECT_FALSE(mediatorMap.hasMediator(view));
    // The view was already below the root when the root reached the stage, so the map has to find
    // it there instead of waiting for it to be added.
    stage->addChild(root);
    EXPECT_TRUE(mediatorMap.hasMediator(view));
    EXPECT_EQ(journal->lines.back(), "register");
}

TEST_F(ContextViewListenerTest, objects_outside_the_root_are_left_alone) {
    auto s = step("outside");
    auto view = std::make_shared<LobbyView>();
    // Both objects are of mapped types and on the stage, but they sit beside the root and not
    // below it.
    stage->addChild(s);
    stage->addChild(view);
    EXPECT_FALSE(s->injected());
    EXPECT_FALSE(mediatorMap.hasMediator(view));
}

TEST_F(ContextViewListenerTest, removing_a_branch_removes_the_mediators_inside_it) {
    auto layer = std::make_shared<Sprite>();
    auto view = std::make_shared<LobbyView>();
    layer->addChild(view);
    root->addChild(layer);
    ASSERT_TRUE(mediatorMap.hasMediator(view));
    // The view itself is not taken off; its mediator has to go because a parent leaves. The parent
    // is disposed in the same call, and the removal must still reach the map.
    layer->removeFromParent(Dispose::Yes);
    EXPECT_FALSE(mediatorMap.hasMediator(view));
}

TEST_F(ContextViewListenerTest, a_view_moved_within_the_frame_keeps_its_mediator_with_a_tear_down_queue) {
    DestructionQueue queue;
    // The map hands its tear-down work to a DestructionQueue, and flush() marks the end of the
    // frame.
    mediatorMap.setTearDownQueue([&](std::function<void()> work) { queue.defer(std::move(work)); });
    auto left = std::make_shared<Sprite>();
    auto right = std::make_shared<Sprite>();
    root->addChild(left);
    root->addChild(right);
    auto view = std::make_shared<LobbyView>();
    left->addChild(view);
    auto mediator = mediatorMap.mediatorOf(view);
    right->addChild(view);  // removed from left and added to right
    // Runs the tear-down queued when the view left its old parent. It finds the view on the stage
    // again and keeps the mediator.
    queue.flush();
    EXPECT_EQ(mediatorMap.mediatorOf(view), mediator);
    view->removeFromParent();
    EXPECT_TRUE(mediatorMap.hasMediator(view));  // until the end of the frame
    queue.flush();
    EXPECT_FALSE(mediatorMap.hasMediator(view));
    // One line of each kind: the move from left to right caused no second registration and no
    // early removal.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"register", "remove"}));
}

TEST_F(ContextViewListenerTest, a_mediator_adding_views_in_its_registration_mediates_them_too) {
    struct ShellMediator : ViewMediator<LobbyView> {
        // Adds a view while the map is still busy registering the shell, so the map has to cope
        // with a nested addition. The child is a plain LobbyView and gets a LobbyMediator; another
        // ShellView here would add children without end.
        void onRegister() override { view()->addChild(std::make_shared<LobbyView>()); }
    };
    struct ShellView : LobbyView {};
    mediatorMap.map<ShellView, ShellMediator>();
    auto shell = std::make_shared<ShellView>();
    root->addChild(shell);
    // Stops the test before getChildAt(0) if the mediator added nothing.
    ASSERT_EQ(shell->numChildren(), 1);
    EXPECT_TRUE(mediatorMap.hasMediator(shell->getChildAt(0)));
    // One mediator for the shell and one for the child it was given.
    EXPECT_EQ(mediatorMap.size(), 2u);
}

}  // namespace
