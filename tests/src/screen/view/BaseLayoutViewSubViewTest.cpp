/*
 * Checks how a screen loads other screens inside itself. addSubView ties a sub-view to the name of
 * a host control; when the parent is added, the sub-view starts loading on the "hidden" layer, and
 * once the parent's layout is built it moves into its host. The parent shows only after its
 * remaining sub-views have completed. The other cases cover what can break that wait: a host that
 * is absent or can't take children, a sub-view whose load fails, a removal while parked, and a
 * parent whose own hook throws as the last sub-view completes.
 */
#include <gtest/gtest.h>

#include "core/signals/SignalArray.h"
#include "core/view/GameIsRestarting.h"
#include "screen/view/BaseLayoutView.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {
namespace {

class BaseLayoutViewSubViewTest : public ScreenTest {
protected:
    // A parent "Lobby" with the host controls "top" and "side" in its layout.
    std::shared_ptr<JournalScreen> parentWith(const std::vector<std::pair<std::string, std::shared_ptr<JournalScreen>>>& subs) {
        // The two sprites can take children and so can be hosts. The quad "flat" can't, which the
        // test of unusable hosts relies on.
        layoutBundle("Lobby", sprite("top") + "," + sprite("side") + "," + quad("flat"));
        auto parent = std::make_shared<JournalScreen>("Lobby");
        // Keeps the "activity on" and "activity off" lines out of the journal, which is compared
        // line by line.
        parent->_showActivity = false;
        for (const auto& [host, view] : subs) {
            view->_showActivity = false;
            // Sub-views are joined before the parent is added, because adding it is what starts
            // them.
            parent->addSubView(host, view);
        }
        return parent;
    }
};

TEST_F(BaseLayoutViewSubViewTest, a_sub_view_loads_in_hidden_and_ignores_its_move_into_the_host) {
    layoutBundle("Badge", quad("star"));
    auto badge = std::make_shared<JournalScreen>("Badge");
    auto parent = parentWith({{"top", badge}});
    add(parent);
    EXPECT_EQ(layers->getLayer("hidden")->getChildIndex(badge.get()), 0);
    // Both mediators register before either screen starts; then the sub-view runs through its
    // start, and the parent's follows.
    EXPECT_EQ(journal(), (Lines{"LobbyMediator.onRegister", "BadgeMediator.onRegister", "Badge.addedToStage",
                                "Badge.registerResources", "BadgeMediator.onAddedToStage", "Lobby.addedToStage",
                                "Lobby.registerResources", "LobbyMediator.onAddedToStage"}))
        << "the sub-view's own start runs inside its parent's";
    // While parked, the sub-view ignores stage events. Leaving "hidden" for the host would
    // otherwise count as a removal and release it, and arriving would start it a second time. The
    // flag is down again once the move is done, so that a later real removal works.
    EXPECT_TRUE(badge->suppressesStageEvents());
    frame(2);
    EXPECT_EQ(badge->parent(), parent->getControl("top"));
    EXPECT_FALSE(badge->suppressesStageEvents());
    EXPECT_FALSE(badge->removed()) << "the move was not a removal";
    EXPECT_TRUE(parent->isLoaded());
    EXPECT_EQ(only("Badge.addedToStage").size(), 1u);
    EXPECT_EQ(only("BadgeMediator.onRegister").size(), 1u) << "the move keeps its mediator";
    // The parent and the sub-view add one progress step each, and both are completed.
    EXPECT_EQ(progress->loadSteps(), 2u);
    EXPECT_EQ(progress->loadStep(), 2u);
}

TEST_F(BaseLayoutViewSubViewTest, the_parent_shows_after_its_last_sub_view_and_after_every_sub_view_mediator) {
    layoutBundle("Early", quad("e"));
    auto early = std::make_shared<JournalScreen>("Early");
    auto late = std::make_shared<JournalScreen>("Late");
    auto parent = parentWith({{"top", early}, {"side", late}});
    // "Late" has no ready bundle, so its request gets this scripted answer, while "Early" and the
    // parent can load at once.
    scriptBundle(layout(quad("l")), 4);  // the late one's data file comes later
    add(parent);
    ASSERT_TRUE(frameUntil([&] { return early->isLoaded(); }));
    EXPECT_TRUE(early->visible());
    EXPECT_EQ(early->parentAtLayoutComplete, layers->getLayer("hidden").get()) << "shown while still parked";
    EXPECT_EQ(only("EarlyMediator.layoutComplete").size(), 1u);
    // Stops between the parent's build and its showing: the early sub-view is already in its host,
    // but the parent stays hidden until the late one is done.
    ASSERT_TRUE(frameUntil([&] { return only("Lobby.viewLoaded").size() == 1; }));
    EXPECT_EQ(early->parent(), parent->getControl("top"));
    EXPECT_FALSE(parent->isLoaded());
    EXPECT_FALSE(parent->visible());
    ASSERT_TRUE(frameUntil([&] { return parent->isLoaded(); }));
    EXPECT_EQ(late->parent(), parent->getControl("side"));
    const Lines order = journal();
    // Gives the place of a line's first occurrence. A line that is absent gives the size of the
    // journal and so counts as later than all others.
    auto at = [&](const std::string& line) { return std::find(order.begin(), order.end(), line) - order.begin(); };
    EXPECT_LT(at("LateMediator.layoutComplete"), at("Lobby.layoutComplete visible=0"));
    EXPECT_LT(at("EarlyMediator.layoutComplete"), at("Lobby.layoutComplete visible=0"));
    EXPECT_LT(at("Lobby.layoutComplete visible=0"), at("LobbyMediator.layoutComplete"));
}

TEST_F(BaseLayoutViewSubViewTest, a_sub_view_without_its_host_is_released_and_the_parent_shows_without_it) {
    layoutBundle("Badge", quad("star"));
    layoutBundle("Ribbon", quad("r"));
    auto badge = std::make_shared<JournalScreen>("Badge");
    auto ribbon = std::make_shared<JournalScreen>("Ribbon");
    // "nowhere" names no control and "flat" names one that can't hold children; both count as a
    // missing host. The third sub-view has a proper host and must be kept.
    auto parent = parentWith({{"nowhere", badge}, {"flat", ribbon}, {"top", std::make_shared<JournalScreen>("Kept")}});
    layoutBundle("Kept");
    add(parent);
    ASSERT_TRUE(frameUntil([&] { return parent->isLoaded(); }, 10));
    EXPECT_EQ(errors(), (Lines{"Could not find sub view parent \"nowhere\".", "Could not find sub view parent \"flat\"."}));
    for (const auto& dropped : {badge, ribbon}) {
        EXPECT_TRUE(dropped->tornDown()) << dropped->name();
        EXPECT_FALSE(dropped->parent());
        EXPECT_TRUE(dropped->isDisposed());
        EXPECT_FALSE(bed.manager->findResourceBundle(dropped->name()));
        // All these screens share one class name, so the manager found may belong to another of
        // them; what matters is that it isn't the dropped one's.
        EXPECT_FALSE(sounds->getMiniSoundManager(dropped->qualifiedClassName()) == dropped->localSoundManager());
    }
    // Three were added and two dropped, which leaves "Kept".
    EXPECT_EQ(parent->subViews().size(), 1u);
}

TEST_F(BaseLayoutViewSubViewTest, a_sub_view_whose_load_fails_is_not_waited_for) {
    // The first hook fails while the parent is still being added, the others in later frames. In
    // each case the parent must stop counting the badge, or it would wait for a completion that
    // can't come.
    for (const char* failIn : {"registerResources", "processLoadedResources", "layoutComplete"}) {
        SCOPED_TRACE(failIn);
        journal().clear();
        layoutBundle("Badge", quad("star"));
        auto badge = std::make_shared<JournalScreen>("Badge", failIn);
        auto parent = parentWith({{"top", badge}});
        add(parent);
        ASSERT_TRUE(frameUntil([&] { return parent->isLoaded(); }, 10));
        EXPECT_TRUE(badge->tornDown());
        EXPECT_TRUE(parent->subViews().empty());
        EXPECT_FALSE(bed.manager->findResourceBundle("Badge"));
        parent->removeFromParent();
        frame();
    }
}

TEST_F(BaseLayoutViewSubViewTest, a_parked_sub_view_is_only_released_by_a_removal_during_a_restart) {
    for (bool restarting : {false, true}) {
        SCOPED_TRACE(restarting ? "during a restart" : "outside a restart");
        auto badge = std::make_shared<JournalScreen>("Badge");
        scriptSilence();  // the badge stays parked, loading
        auto parent = parentWith({{"top", badge}});
        add(parent);
        GameIsRestarting::set(restarting);
        // The badge is still on the "hidden" layer. Outside a restart, leaving it is taken for a
        // move, so the screen keeps its state and its bundle; during a restart the same call
        // releases both.
        badge->removeFromParent();
        GameIsRestarting::set(false);
        EXPECT_EQ(badge->tornDown(), restarting);
        EXPECT_EQ(bed.manager->findResourceBundle("Badge") == nullptr, restarting);
        parent->removeFromParent();
        badge->dispose();
        frame();
    }
}

// The parent's layoutComplete hook runs as part of the late sub-view's completion. Its error must
// fail the parent without reaching back into the sub-view's load.
TEST_F(BaseLayoutViewSubViewTest, a_parent_whose_layout_hook_fails_when_a_sub_view_completes_it_fails_alone) {
    layoutBundle("Lobby", sprite("top"));
    auto parent = std::make_shared<JournalScreen>("Lobby", "layoutComplete");
    auto late = std::make_shared<JournalScreen>("Late");
    parent->addSubView("top", late);
    scriptBundle(layout(quad("l")), 4);
    add(parent);
    // Waits for either outcome, so the loop ends whichever screen finishes first; the checks below
    // then ask for both.
    ASSERT_TRUE(frameUntil([&] { return late->isLoaded() || parent->tornDown(); }));
    EXPECT_TRUE(late->isLoaded()) << "the sub-view's own load went on";
    EXPECT_TRUE(parent->tornDown());
    EXPECT_FALSE(parent->isLoaded());
    EXPECT_TRUE(only("LobbyMediator.layoutComplete").empty());
    EXPECT_EQ(only("Lobby.onViewLoadFailed").size(), 1u);
}

}  // namespace
}  // namespace lumi::testing
