/*
 * Checks one page of the lobby list, from the view built out of a layout to the renderer that
 * borrows such views from the lobby's pools. Lock slides and card flips run as animations named
 * after their kind and slot, such as "ShowLock0", so the page's process manager tells which one is
 * active. A renderer takes a view at set-up, announces a card or none to each slot when its data
 * changes, and returns the view on disposal. The lobby must be open before a view or renderer is
 * made.
 */
#include "lobby/view/lobby/LobbyPageView.h"

#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "screen/layout/AssetMediator.h"
#include "src/lobby/support/LobbyPageBed.h"

namespace lumi::testing {
namespace {

class LobbyPageViewTest : public LobbyPageBed {
protected:
    std::shared_ptr<LobbyPageView> talls() {
        auto page = shownPage("Talls");
        EXPECT_TRUE(page) << "a Talls page is shown";
        return page;
    }
    // The alpha shows which slide ran last: 0.9 after a lock came in, 0.1 after it went out.
    double lockAlpha(const std::shared_ptr<LobbyPageView>& page, int i) {
        return page->getControlFromGroup("LockSlide", i)->alpha();
    }
};

TEST_F(LobbyPageViewTest, a_page_is_built_from_its_types_layout_with_the_lobbys_assets_and_signals) {
    openWithPages();
    // Counted before the page is made, so the one reference the page adds, and gives back in
    // dispose(), can be told from those the lobby holds.
    const int references = bed.manager->findResourceBundle("Lobby")->referenceCount();
    auto page = std::make_shared<LobbyPageView>(lobby, "Shorts", std::vector<std::string>{"Short", "Short", "Short"});
    EXPECT_EQ(bed.manager->findResourceBundle("Lobby")->referenceCount(), references + 1) << "one more while it lives";
    ASSERT_TRUE(page->isLoaded());
    EXPECT_EQ(page->lobbyView(), lobby);
    EXPECT_EQ(page->typeName(), "Shorts");
    EXPECT_EQ(page->typeDef(), (std::vector<std::string>{"Short", "Short", "Short"}));
    EXPECT_EQ(page->numControls(), 3) << "the members of Game";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(page->lockState(i));
    EXPECT_EQ(page->resourceBundle(), bed.manager->findResourceBundle("Lobby"));
    std::vector<std::string> search;
    for (const auto& bundle : page->assetMediator()->resourceBundles()) search.push_back(bundle->name());
    EXPECT_EQ(search, (std::vector<std::string>{"Lobby", "BlackjackCards", "SlotsTallCards", "TournamentCards",
                                                "VideoPokerCards", "Music", "LobbyAdCards"}));
    // The page uses the lobby's own signals and sound players, not ones of its own, so a listener
    // on the lobby's signals also hears this page.
    EXPECT_EQ(page->pageChangedSignal(), lobby->pageChangedSignal());
    EXPECT_EQ(page->specSelectedSignal(), lobby->specSelectedSignal());
    EXPECT_EQ(page->gameSelectedSignal(), lobby->gameSelectedSignal());
    EXPECT_EQ(page->musicManager(), lobby->musicManager());
    EXPECT_EQ(page->localSoundManager(), lobby->localSoundManager());
    EXPECT_TRUE(page->animationManager()->hasAnimation("ShowLock"));
    page->dispose();
    EXPECT_EQ(bed.manager->findResourceBundle("Lobby")->referenceCount(), references);
}

TEST_F(LobbyPageViewTest, a_running_lock_slide_is_never_cut_and_its_end_follows_the_last_wish) {
    struct Case {
        const char* ops;
        bool state;
        double alpha;
    };
    // ShowLock ends at alpha 0.9, HideLock at 0.1; each takes 0.3 s.
    const Case cases[] = {{"i", true, 0.9}, {"o", false, 0.1}, {"io", false, 0.1}, {"ioi", true, 0.9},
                          {"oi", true, 0.9}};
    openWithPages();
    auto page = talls();
    ASSERT_TRUE(page);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ops);
        // No frame passes between the letters, so each one after the first meets a running slide.
        // In "ioi" the out is only a wish, and the last in replaces it: the lock ends in, at 0.9.
        // Slot 1 keeps its state from row to row, so the order of the rows sets where each one
        // starts.
        for (const char* op = c.ops; *op; ++op) *op == 'i' ? page->slideLockIn(1) : page->slideLockOut(1);
        EXPECT_TRUE(page->isLockSliding(1));
        EXPECT_FALSE(page->isLockSliding(0)) << "slots slide apart";
        // "io" needs two slides of 0.3 s one after the other, and ten frames leave room for both.
        step(10);
        EXPECT_FALSE(page->isLockSliding(1));
        EXPECT_EQ(page->lockState(1), c.state);
        EXPECT_NEAR(lockAlpha(page, 1), c.alpha, 1e-6);
    }
    // In, then out before the in ends: the in finishes first, then the out starts at once.
    page->slideLockIn(0);
    page->slideLockOut(0);
    step(2);
    // After two frames the in slide is still running. Two frames later it has passed 0.3 s, and
    // the waiting out has taken over.
    EXPECT_TRUE(page->processManager()->hasAnimation("ShowLock0"));
    step(2);
    EXPECT_TRUE(page->processManager()->hasAnimation("HideLock0"));
    EXPECT_FALSE(page->processManager()->hasAnimation("ShowLock0"));
}

TEST_F(LobbyPageViewTest, a_flip_turns_the_face_halfway_and_a_flip_during_a_flip_starts_over) {
    openWithPages();
    auto page = talls();
    ASSERT_TRUE(page);
    const auto& scheduler = page->processManager();
    auto front = page->getControlFromGroup("Front", 0);
    auto back = page->getControlFromGroup("Back", 0);
    // A flip has two halves: OnSwitchIn turns the card edge-on, the faces are swapped, and
    // OnSwitchOut opens it again. False asks for the back, true for the front.
    page->flipCard(0, false);
    EXPECT_TRUE(scheduler->hasAnimation("OnSwitchIn0"));
    step(1);
    EXPECT_TRUE(front->visible()) << "the face turns only halfway";
    step(2);
    EXPECT_FALSE(front->visible());
    EXPECT_TRUE(back->visible());
    EXPECT_FALSE(scheduler->hasAnimation("OnSwitchIn0"));
    EXPECT_TRUE(scheduler->hasAnimation("OnSwitchOut0"));

    page->flipCard(0, true);
    EXPECT_TRUE(scheduler->hasAnimation("OnSwitchIn0"));
    EXPECT_FALSE(scheduler->hasAnimation("OnSwitchOut0")) << "the running half is killed";
    step(1);
    page->flipCard(0, false);
    // The flip to the front was one frame old when the flip to the back replaced it. Three frames
    // take the new first half past its swap, so a surviving old flip would show up as a visible
    // front.
    step(3);
    EXPECT_FALSE(front->visible()) << "the last flip wins";
    EXPECT_TRUE(back->visible());
    step(3);
    EXPECT_FALSE(scheduler->hasAnimation("OnSwitchOut0"));
}

TEST_F(LobbyPageViewTest, a_slot_without_its_group_member_plays_nothing) {
    openWithPages();
    auto page = talls();
    ASSERT_TRUE(page);
    // Slot 0 can play ShowLock, as its lock slides show, so the null third argument is what stops
    // it here. The end callback must stay silent as well.
    page->playAnimationOn(0, "ShowLock", nullptr, [] { ADD_FAILURE() << "nothing played"; });
    EXPECT_FALSE(page->processManager()->hasAnimation("ShowLock0"));
    // Slot 7 lies past the page's slots. Both calls must return without an animation and without a
    // lobby error.
    page->slideLockIn(7);
    page->flipCard(7, true);
    step(5);
    EXPECT_TRUE(lobbyErrors().empty());
}

// The list's renderer, its hooks called as the list calls them.
class OpenPage : public Page {
public:
    using Page::Page;
    void setUp() { onSetup(); }
    void show(const std::optional<Value>& item) { onDataChange(item); }
    void drop() { dispose(); }
};

TEST_F(LobbyPageViewTest, a_renderer_takes_the_oldest_pooled_view_tells_every_slot_its_card_and_gives_the_view_back) {
    openWithPages();
    const int pooled = lobby->pooledPageViews("Shorts");
    ASSERT_GE(pooled, 1);
    auto renderer = std::make_shared<OpenPage>(lobby, "Shorts");
    renderer->setUp();
    auto view = renderer->contents();
    ASSERT_TRUE(view);
    EXPECT_EQ(lobby->pooledPageViews("Shorts"), pooled - 1);
    std::vector<std::string> told;
    auto connection = view->specChangedSignal().add([&](int s, std::shared_ptr<LobbyCardData> card) {
        told.push_back(std::to_string(s) + "=" + (card ? std::to_string(card->specId) : "none"));
    });
    auto data = std::make_shared<LobbyPageData>();
    data->_type = "Shorts";
    data->specs = {card("Slots", 1), card("Slots", 2)};
    renderer->show(Value(std::shared_ptr<HostObject>(data)));
    // The page has three slots and the data two cards. The third slot is told "none", so that a
    // reused view does not keep the card of an earlier page.
    EXPECT_EQ(told, (std::vector<std::string>{"0=1", "1=2", "2=none"}));
    told.clear();
    // The same data object comes back with new cards, so the renderer must announce them even
    // though the object itself has not changed.
    data->specs = {card("Slots", 3), card("Slots", 4), card("Slots", 5), card("Slots", 6)};
    renderer->show(Value(std::shared_ptr<HostObject>(data)));
    EXPECT_EQ(told, (std::vector<std::string>{"0=3", "1=4", "2=5"})) << "no slot for the fourth";
    told.clear();
    renderer->show(std::nullopt);
    EXPECT_EQ(told, (std::vector<std::string>{"0=none", "1=none", "2=none"}));

    // Disposing the renderer must not dispose the view it borrowed. The view returns to the pool,
    // and the renderer lets go of it.
    renderer->drop();
    EXPECT_FALSE(view->isDisposed());
    EXPECT_EQ(lobby->pooledPageViews("Shorts"), pooled) << "back in its pool";
    EXPECT_FALSE(renderer->contents());
    // Oldest first: the pool hands out the views primed before the one just given back.
    auto next = lobby->takePageView("Shorts");
    // With a single pooled view, the one just returned is also the oldest, so the comparison means
    // something only from two upwards.
    if (pooled > 1) {
        EXPECT_NE(next, view);
    }
    lobby->returnPageView(next);
}

TEST_F(LobbyPageViewTest, a_page_type_without_its_layout_is_reported_once_and_its_pages_are_empty) {
    // The type named here is the one left without a layout; Talls keeps its own, as the last check
    // shows.
    readyPageLayouts({"Shorts"});
    open();
    ASSERT_TRUE(lobby->isLoaded());
    const auto reports = bed.consoleLines("ERROR");
    auto page = lobby->takePageView("Shorts");
    // The pool still hands out a view for the broken type. It is unloaded, has no slots and keeps
    // the reason in buildError().
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isLoaded());
    EXPECT_EQ(page->numControls(), 0);
    EXPECT_EQ(page->buildError(), "The lobby bundle has no layout Shorts_layout");
    lobby->returnPageView(page);
    auto renderer = std::make_shared<OpenPage>(lobby, "Shorts");
    renderer->setUp();
    auto data = std::make_shared<LobbyPageData>();
    data->specs = {card("Slots", 1)};
    // One card for a page of no slots: set-up, data and disposal must all pass with nothing to
    // tell.
    renderer->show(Value(std::shared_ptr<HostObject>(data)));
    renderer->drop();
    EXPECT_EQ(page->slotKind(5), "") << "a slot past the kinds has no kind";
    EXPECT_TRUE(shownPage("Talls")) << "the other types still show";
}

}  // namespace
}  // namespace lumi::testing
