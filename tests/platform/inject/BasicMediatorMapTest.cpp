/*
 * BasicMediatorMap pairs views with mediators as the views enter and leave the stage, shown here
 * on a fake tree. A test maps a view class to a mediator class, adds a view through FakeDisplay,
 * which notifies the map it points to, and looks the mediator up by its view. The shared
 * LobbyService logs registrations and removals in order. Removal is immediate unless a tear-down
 * queue is set; then it waits until the queued work runs.
 */
#include "platform/inject/BasicMediatorMap.h"

#include <gtest/gtest.h>

#include "FakeViewTree.h"
#include "platform/inject/ViewMediator.h"

using namespace lumi;
using lumi::testing::FakeDisplay;
using lumi::testing::FakeNode;

namespace {

// One instance is given to each LobbyMediator, so the log keeps the order across mediators and
// outlives them.
struct LobbyService {
    std::vector<std::string> log;
};

struct LobbyView : FakeNode {
    LobbyView() : FakeNode("lobby") {}
};
struct TournamentLobbyView : LobbyView {};

struct LobbyMediator : ViewMediator<LobbyView, FakeNode> {
    void inject(Injector& in) override {
        // An override replaces the base version, so the base injection runs only because it is
        // called here.
        ViewMediator::inject(in);
        in.fill(service);
    }
    void onRegister() override {
        registered = true;
        // Uses the injected service and the view, so both have to be in place before registration.
        service->log.push_back("register " + view()->name);
    }
    void onRemove() override { service->log.push_back("remove"); }
    std::shared_ptr<LobbyService> service;
    bool registered = false;
};

struct TournamentLobbyMediator : ViewMediator<TournamentLobbyView, FakeNode> {};

// A mediator of the base view class mapped for a subclass still receives its view.
struct PlainMediatorOfSubclass : ViewMediator<LobbyView, FakeNode> {};

struct MediatorMapTest : ::testing::Test {
    FakeDisplay display;
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<LobbyService> service = std::make_shared<LobbyService>();
    // Its initialiser reads injector and display, which is why they are declared above it.
    BasicMediatorMap<FakeNode> mediators{injector, display.root};

    void SetUp() override {
        // Must happen before a view is added, because building a LobbyMediator asks the injector
        // for this service.
        injector->mapInstance(service);
        mediators.map<LobbyView, LobbyMediator>();
        // From here on, adding or removing nodes through display reaches this map.
        display.mediatorMap = &mediators;
    }
};

TEST_F(MediatorMapTest, mediator_is_created_injected_and_registered_before_the_views_own_handler) {
    auto view = std::make_shared<LobbyView>();
    bool readyInHandler = false;
    view->onAddedToStage.push_back([&] {
        auto m = std::dynamic_pointer_cast<LobbyMediator>(mediators.mediatorOf(view));
        // Evaluated inside the view's own handler, so each part must already hold: the mediator
        // exists, has registered, has its service and resolves to this view.
        readyInHandler = m && m->registered && m->service && m->view() == view;
    });
    display.addChild(display.root, view);
    EXPECT_TRUE(readyInHandler);
    EXPECT_EQ(service->log, (std::vector<std::string>{"register lobby"}));
}

TEST_F(MediatorMapTest, mediator_is_removed_when_the_view_leaves_the_stage) {
    auto view = std::make_shared<LobbyView>();
    display.addChild(display.root, view);
    // A weak pointer does not prolong the mediator's life, so its expiry below shows that the map
    // let go of the last reference.
    std::weak_ptr<Mediator> mediator = mediators.mediatorOf(view);
    display.removeChild(view);
    EXPECT_FALSE(mediators.hasMediator(view));
    EXPECT_TRUE(mediator.expired());
    EXPECT_EQ(service->log.back(), "remove");
    display.addChild(display.root, view);  // a new stay, a new mediator
    EXPECT_EQ(service->log.back(), "register lobby");
}

TEST_F(MediatorMapTest, a_mediator_does_not_keep_its_view_alive) {
    auto view = std::make_shared<LobbyView>();
    display.addChild(display.root, view);
    // This strong reference keeps the mediator past its removal, so that it can still be asked for
    // its view after the view is freed.
    auto mediator = std::dynamic_pointer_cast<LobbyMediator>(mediators.mediatorOf(view));
    display.removeChild(view);
    view.reset();
    EXPECT_EQ(mediator->view(), nullptr);
}

TEST_F(MediatorMapTest, the_exact_class_wins_over_a_mapped_base) {
    // SetUp mapped the base class first, and a TournamentLobbyView is also a LobbyView. A search
    // that took the first fitting entry would pick the wrong mediator.
    mediators.map<TournamentLobbyView, TournamentLobbyMediator>();
    auto plain = std::make_shared<LobbyView>();
    auto tournament = std::make_shared<TournamentLobbyView>();
    display.addChild(display.root, plain);
    display.addChild(display.root, tournament);
    EXPECT_TRUE(std::dynamic_pointer_cast<TournamentLobbyMediator>(mediators.mediatorOf(tournament)));
    EXPECT_FALSE(std::dynamic_pointer_cast<TournamentLobbyMediator>(mediators.mediatorOf(plain)));
    // Drops the exact entry and leaves the one for LobbyView in place.
    mediators.unmap<TournamentLobbyView>();
    auto another = std::make_shared<TournamentLobbyView>();
    display.addChild(display.root, another);  // falls back to the base mapping
    EXPECT_TRUE(std::dynamic_pointer_cast<LobbyMediator>(mediators.mediatorOf(another)));
}

TEST_F(MediatorMapTest, a_base_class_mediator_mapped_for_a_subclass_gets_its_view) {
    mediators.map<TournamentLobbyView, PlainMediatorOfSubclass>();
    auto view = std::make_shared<TournamentLobbyView>();
    display.addChild(display.root, view);
    auto m = std::dynamic_pointer_cast<PlainMediatorOfSubclass>(mediators.mediatorOf(view));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->view(), view);
}

TEST_F(MediatorMapTest, views_outside_the_root_or_unmapped_get_none) {
    auto outside = std::make_shared<LobbyView>();
    // The class is mapped but the place is wrong; the node below is the reverse, in the right
    // place but of a class without a mapping.
    display.addChild(display.stage, outside);
    auto other = std::make_shared<FakeNode>("other");
    display.addChild(display.root, other);
    EXPECT_EQ(mediators.size(), 0u);
}

TEST_F(MediatorMapTest, views_deep_in_an_added_subtree_get_theirs) {
    auto holder = std::make_shared<FakeNode>("holder");
    auto view = std::make_shared<LobbyView>();
    // Both links are set by hand while the branch is off the stage. The single addChild() of the
    // unmapped holder must then lead the map down to the view.
    view->parent = holder.get();
    holder->children.push_back(view);
    display.addChild(display.root, holder);
    EXPECT_TRUE(mediators.hasMediator(view));
    display.removeChild(holder);
    EXPECT_FALSE(mediators.hasMediator(view));
}

TEST_F(MediatorMapTest, a_queued_tear_down_spares_a_view_that_came_back) {
    std::vector<std::function<void()>> queue;
    // Collecting the work in a vector lets the test decide when the frame ends.
    mediators.setTearDownQueue([&](std::function<void()> f) { queue.push_back(std::move(f)); });
    auto view = std::make_shared<LobbyView>();
    display.addChild(display.root, view);
    auto first = mediators.mediatorOf(view);
    display.removeChild(view);
    EXPECT_TRUE(mediators.hasMediator(view));  // not yet: at the end of the frame
    display.addChild(display.root, view);       // moved within the frame
    // Runs the tear-down queued by the first removal. The view is on the stage again, so the work
    // has to check that anew and leave the mediator alone.
    for (auto& f : queue) f();
    queue.clear();
    EXPECT_EQ(mediators.mediatorOf(view), first);
    display.removeChild(view);
    for (auto& f : queue) f();
    EXPECT_FALSE(mediators.hasMediator(view));
    // Two additions and two removals, yet one line of each kind: the move within the frame reached
    // neither onRegister() nor onRemove().
    EXPECT_EQ(service->log, (std::vector<std::string>{"register lobby", "remove"}));
}

TEST_F(MediatorMapTest, a_queued_tear_down_after_the_map_is_gone_does_nothing) {
    std::vector<std::function<void()>> queue;
    auto view = std::make_shared<LobbyView>();
    {
        // Destroyed at the end of the block while its tear-down still waits in the queue, which is
        // declared outside and lives on. The queued function must notice that its map is gone.
        BasicMediatorMap<FakeNode> local(injector, display.root);
        local.map<LobbyView, LobbyMediator>();
        local.setTearDownQueue([&](std::function<void()> f) { queue.push_back(std::move(f)); });
        display.mediatorMap = &local;
        display.addChild(display.root, view);
        display.removeChild(view);
        // Puts the fixture's map back so that display does not keep a pointer to the local one.
        display.mediatorMap = &mediators;
    }
    for (auto& f : queue) f();
    SUCCEED();
}

TEST_F(MediatorMapTest, a_view_freed_without_leaving_releases_its_mediator) {
    auto view = std::make_shared<LobbyView>();
    display.addChild(display.root, view);
    // Dropped from the tree behind the map's back.
    std::erase(display.root->children, std::shared_ptr<FakeNode>(view));
    view.reset();
    // The map was not told that the first view is gone. By the time this new view registers, the
    // stale mediator has been removed, so the log has "remove" between the two registrations and
    // the size is 1.
    display.addChild(display.root, std::make_shared<LobbyView>());
    EXPECT_EQ(mediators.size(), 1u);
    EXPECT_EQ(service->log, (std::vector<std::string>{"register lobby", "remove", "register lobby"}));
}

TEST_F(MediatorMapTest, a_mediator_failing_to_build_is_reported_and_skipped) {
    struct Broken : Mediator {
        void postConstruct() override { throw std::runtime_error("mediator broke"); }
    };
    // Takes the place of the mapping made in SetUp for the same view class.
    mediators.map<LobbyView, Broken>();
    std::vector<std::string> reported;
    UncaughtErrors::setHook([&](const UncaughtError& e) { reported.push_back(e.message); });
    auto view = std::make_shared<LobbyView>();
    bool handlerRan = false;
    // The view must still be added and hear its event, although no mediator could be built for it.
    view->onAddedToStage.push_back([&] { handlerRan = true; });
    display.addChild(display.root, view);
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"mediator broke"}));
    EXPECT_FALSE(mediators.hasMediator(view));
    EXPECT_TRUE(handlerRan);
}

}  // namespace
