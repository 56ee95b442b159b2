/*
 * Checks the lobby view itself: the single-instance rule, the factory that makes it, and what its
 * layout builds, namely the scrolling list, the pools of page views and the music player. Most
 * tests set the variant or profile first and then call open(), because the list's geometry, the
 * pools and the bundles are settled while the lobby loads. Teardown follows one order: off the
 * stage, a frame, dispose(), then the last pointer. Page views are either in a pool or held by a
 * list renderer, and disposal has to reach both.
 */
#include <gtest/gtest.h>

#include "lobby/view/lobby/Page.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/ui/LinearLayout.h"
#include "resources/sounds/MiniSoundManager.h"
#include "support/LobbyBed.h"

namespace lumi::testing {
namespace {

class LobbyViewTest : public LobbyBed {};

TEST_F(LobbyViewTest, one_lobby_at_a_time_and_disposal_frees_the_name) {
    auto first = std::make_shared<LobbyView>();
    EXPECT_EQ(LobbyView::instance(), first);
    try {
        LobbyView second;
        ADD_FAILURE() << "a second lobby was made";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Creating multiple LobbyView. This is a singleton.");
    }
    // The name is freed by dispose(), not by the last pointer going away: first still holds the
    // old lobby when the next one is made.
    first->dispose();
    EXPECT_EQ(LobbyView::instance(), nullptr);
    auto next = std::make_shared<LobbyView>("FRONT", 12);
    EXPECT_EQ(next->showSpecific(), "FRONT");
    EXPECT_EQ(next->showSpecId(), 12);
    next->dispose();
}

TEST_F(LobbyViewTest, the_factory_reports_a_second_lobby_and_places_none) {
    auto first = std::make_shared<LobbyView>();
    // The factory turns the constructor's exception into a null result, so its caller has to check
    // for null rather than catch.
    EXPECT_EQ(factories->make("LobbyView", *injector, Value()), nullptr);
    first->dispose();
    // "section" becomes showSpecific() and "specId" becomes showSpecId(), the same two values the
    // constructor takes directly.
    auto arguments = Object::make();
    arguments->set("section", Value("TOURNAMENTS"));
    arguments->set("specId", Value(106));
    auto made = std::dynamic_pointer_cast<LobbyView>(factories->make("LobbyView", *injector, Value(arguments)));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->showSpecific(), "TOURNAMENTS");
    EXPECT_EQ(made->showSpecId(), 106);
    made->dispose();
}

TEST_F(LobbyViewTest, layout_builds_the_list_the_pools_and_the_music_player) {
    open();
    ASSERT_TRUE(lobby->isLoaded());
    // The bundles the lobby loads with it, its own first.
    std::vector<std::string> bundles;
    for (const auto& [name, bundle] : lobby->resourceBundles()) bundles.push_back(name);
    EXPECT_EQ(bundles, (std::vector<std::string>{"Lobby", "BlackjackCards", "SlotsTallCards", "TournamentCards",
                                                 "VideoPokerCards", "Music", "LobbyAdCards"}));
    // Pools {Featured: 1, Item: 2, Shorts: 2, Talls: 4, Tournament: 1}, less the pages shown.
    EXPECT_EQ(lobby->pooledPageViews("Item"), 2);
    EXPECT_EQ(lobby->pooledPageViews("Shorts"), 2);
    EXPECT_EQ(lobby->pooledPageViews("Tournament"), 1);
    const auto& list = lobby->list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->width(), 1600);
    EXPECT_EQ(list->height(), 400);
    EXPECT_FALSE(list->clipContent());
    EXPECT_FALSE(list->isSelectable());
    EXPECT_DOUBLE_EQ(list->decelerationRate(), 0.99);
    EXPECT_EQ(list->horizontalScrollPolicy(), ui::ScrollPolicy::On);
    EXPECT_EQ(list->verticalScrollPolicy(), ui::ScrollPolicy::Off);
    EXPECT_EQ(list->scrollBarDisplayMode(), ui::ScrollBarDisplayMode::None);
    EXPECT_FALSE(list->snapToPages()) << "snapping only on a web profile";
    EXPECT_EQ(list->pageWidth(), 1200);
    EXPECT_EQ(list->pageHeight(), 400);
    // The padding centres one page in the list: (1600 - 1200) / 2 = 200 on each side. With
    // clipping off, the neighbouring pages can show in that margin.
    EXPECT_EQ(list->layout()->paddingLeft(), 200);
    EXPECT_EQ(list->layout()->paddingRight(), 200);
    EXPECT_EQ(list->layout()->gap(), 0);
    EXPECT_EQ(list->layout()->paddingTop(), 0);
    EXPECT_EQ(list->layout()->paddingBottom(), 0);
    // The arrows at the page's edges; neither shows off the web.
    EXPECT_EQ(lobby->leftButton()->x(), 200 + 50);
    // The right arrow sits 50 inside the page's right edge, at 1350, mirroring the left one at
    // 250.
    EXPECT_EQ(lobby->rightButton()->x(), 200 + 1200 - 50);
    EXPECT_FALSE(lobby->leftButton()->visible());
    EXPECT_FALSE(lobby->rightButton()->visible());
    // The music player "Music" with the player's volumes, holding one more reference.
    const auto music = lobby->musicManager();
    ASSERT_TRUE(music);
    EXPECT_EQ(sounds->getMiniSoundManager("Music"), music);
    EXPECT_DOUBLE_EQ(music->soundVolume(), 0.25);
    EXPECT_DOUBLE_EQ(music->musicVolume(), 0.75);
    // Read while the lobby is alive, when the lobby and the music player both hold the bundle.
    // After disposal just one reference has gone, and the player keeps its own.
    const int held = bed.manager->findResourceBundle("Music")->referenceCount();
    lobby->removeFromParent();
    frame();
    lobby->dispose();
    lobby.reset();
    EXPECT_EQ(sounds->getMiniSoundManager("Music"), music) << "the player outlives the lobby";
    EXPECT_EQ(bed.manager->findResourceBundle("Music")->referenceCount(), held - 1) << "and its own reference";
}

TEST_F(LobbyViewTest, scroll_position_counts_card_slots_from_the_first_page) {
    open();
    lobby->list()->setMinHorizontalScrollPosition(0);
    lobby->list()->setHorizontalScrollPosition(0);
    step();
    // The position is that of the page's centre, counted in card slots of 400 (three to a page of
    // 1200). At scroll 0 it is 600 / 400 = 1.5; at scroll 400 it is 1000 / 400 = 2.5.
    EXPECT_DOUBLE_EQ(lobby->horizontalScrollPosition(), 1.5);
    lobby->list()->setHorizontalScrollPosition(400);
    step();
    EXPECT_DOUBLE_EQ(lobby->horizontalScrollPosition(), 2.5);
}

TEST_F(LobbyViewTest, on_the_web_snapping_is_on_and_the_right_arrow_shows) {
    // The profile is chosen before open(), since snapping and the arrows depend on it while the
    // lobby is set up.
    useWebProfile();
    open();
    EXPECT_TRUE(lobby->list()->snapToPages());
    EXPECT_FALSE(lobby->leftButton()->visible());
    EXPECT_TRUE(lobby->rightButton()->visible());
}

TEST_F(LobbyViewTest, disposal_empties_the_pools_and_disposes_the_shown_pages) {
    open();
    std::vector<std::shared_ptr<LobbyPageView>> shown;
    for (const auto& renderer : lobby->list()->itemRenderers()) {
        // A renderer counts only if it is a Page that has a view at the moment, hence the cast and
        // the check on contents().
        if (auto page = dynamic_cast<Page*>(renderer.get()); page && page->contents())
            shown.push_back(page->contents());
    }
    // Without this check, an empty list would let the loop over the shown pages pass without
    // testing anything.
    ASSERT_FALSE(shown.empty());
    // Taking a view and returning it leaves the test with a pointer to something that is in the
    // pool when the lobby is disposed.
    auto pooled = lobby->takePageView("Item");
    lobby->returnPageView(pooled);
    lobby->removeFromParent();
    frame();
    lobby->dispose();
    EXPECT_EQ(LobbyView::instance(), nullptr);
    EXPECT_TRUE(pooled->isDisposed());
    for (const auto& page : shown) EXPECT_TRUE(page->isDisposed());
    lobby.reset();
}

}  // namespace
}  // namespace lumi::testing

namespace lumi::testing {
namespace {

TEST_F(LobbyViewTest, the_second_variant_pages_by_two_cards_of_880_with_its_own_pools_and_bundles) {
    injector->mapValue("isPMX", Value(true));
    int tournamentsMade = 0;
    // This maker only counts its calls and returns null, so a count of 0 proves that the variant
    // never asked for the pop-up.
    factories->add(std::string(LobbyView::MY_TOURNAMENTS_CLASS), [&](Injector&, const Value&) {
        ++tournamentsMade;
        return std::shared_ptr<DisplayObject>();
    });
    open();
    ASSERT_TRUE(lobby->isLoaded());
    EXPECT_EQ(tournamentsMade, 0) << "no my-tournaments pop-up";
    std::vector<std::string> bundles;
    for (const auto& [name, bundle] : lobby->resourceBundles()) bundles.push_back(name);
    EXPECT_EQ(bundles, (std::vector<std::string>{"Lobby", "Music", "LobbyAdCards"}));
    EXPECT_EQ(lobby->pageWidth(), 880);
    EXPECT_EQ(lobby->itemsPerPage(), 2);
    EXPECT_EQ(lobby->list()->pageWidth(), 880);
    // The same centring with a narrower page: (1600 - 880) / 2 = 360.
    EXPECT_EQ(lobby->list()->layout()->paddingLeft(), 360);
    EXPECT_EQ(lobby->leftButton()->x(), 0) << "the arrows stay where the layout put them";
    EXPECT_EQ(lobby->rightButton()->x(), 0);
    EXPECT_EQ(lobby->pooledPageViews("Front"), 1);
    EXPECT_EQ(lobby->pooledPageViews("Skeletons"), 4);
    // Item is not a page type of this variant, and asking for its pool gives 0 rather than an
    // error.
    EXPECT_EQ(lobby->pooledPageViews("Item"), 0);
    EXPECT_DOUBLE_EQ(lobby->list()->horizontalScrollPosition(), 200.5);
}

}  // namespace
}  // namespace lumi::testing
